// CMatPage.h - "材料": the last page of the project construction sheet, the project's materials in
// a TWorkMatGrid. The page cannot be left while a construction page waits for a material from it.
#pragma once

#include "project/TWorkMatGrid.h"

#include "ui/ETSLayout.h"
#include "ui/ETSLayoutMgr.h"

class CMatPage : public ETSLayoutPropertyPage, public ETSLayoutMgr {
public:
  enum { IDD = 1022, IDC_GRID = 1059 };
  // The sheet's check box "参数检查", shown while this page is active.
  static constexpr int IDC_PARAM_CHECK = 12040;

  // The grid is loaded from the working set's material library at once.
  explicit CMatPage(TWorkSet* ws);
  ~CMatPage() override;

  TWorkMatGrid& Grid() { return m_grid; }
  // The grid again from the working set's material library.
  void ReloadMaterials();
  // Ends the cell edit; whether the materials were changed.
  bool IsPageModified();

  bool OnSetActive() override;
  bool OnKillActive() override;

protected:
  bool OnInitDialog() override;
  void OnSize(UINT type, int cx, int cy) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  void ShowParamCheck(bool show);

  TWorkMatGrid m_grid;
  TWorkSet* m_ws;
};
