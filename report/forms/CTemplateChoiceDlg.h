// CTemplateChoiceDlg.h - "选择模版": which of the standard's review-form templates to fill.
//
// Lists the audit items of the applied standard (display texts), shows the selected item's hint and
// hands back the template file name of the chosen item.
#pragma once

#include "ui/CDialog.h"
#include "ui/CListBox.h"

#include <string>

class CTemplateChoiceDlg : public CDialog {
public:
  static constexpr UINT IDD = 104;
  static constexpr int IDC_LIST = 1014;
  static constexpr int IDC_HINT = 1026;

  explicit CTemplateChoiceDlg(CWnd* parent = nullptr);
  // Shown with the plug-in's own resources; IDOK when an item was chosen.
  int DoModal() override;

  // The template file name of the chosen item; empty until OK succeeds.
  const std::string& GetChosenTemplate() const { return m_sTemplate; }

  CListBox m_list;
  std::string m_sTemplate;

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

private:
  void UpdateHint();
};
