// COtherParaPage.h - the page "其他设置" of the project settings sheet: the building parameters only
// some standards use, in the grid of COtherParaGrid.h, written back on the sheet's OK.
#pragma once

#include "project/COtherParaGrid.h"

#include "ui/CAcUiTabChildDialog.h"

class CCurEnvSetting;
class CVesStdSetting;

class COtherParaPage : public CAcUiTabChildDialog {
public:
  static constexpr UINT IDD = 10053;
  static constexpr int IDC_PLACE = 10179;
  static constexpr int IDC_GRID = 10180;

  explicit COtherParaPage(CCurEnvSetting* settings, CWnd* parent = nullptr);

  void Refresh(const CVesStdSetting& std);
  bool CheckApply();
  COtherParaGrid& Grid() { return m_grid; }

protected:
  bool OnInitDialog() override;
  bool OnTabChanging() override;
  void OnMainDialogOK() override;
  void OnOK() override {}

private:
  CCurEnvSetting* m_pSettings = nullptr;
  COtherParaGrid m_grid;
};
