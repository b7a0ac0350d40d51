// CPrjSettingSheet.h - the project settings sheet "工程设置" of the command GCSZ: the project page
// "工程信息" and the other-parameters page "其他设置".
//
// OK checks the project page (city, standard, label standard, and that the chosen standards load)
// and the other page (a current working set), then both pages write their fields. Cancel writes
// nothing beyond what the project page writes at once (see CProjectSettingPage.h) and what the
// dialogs opened from it store themselves.
#pragma once

#include "ui/CAcUiTabMainDialog.h"
#include "ui/CAdUiTab.h"

class COtherParaPage;
class CProjectSettingPage;
class CVesStdSetting;

class CPrjSettingSheet : public CAcUiTabMainDialog {
public:
  static constexpr UINT IDD = 1058;
  static constexpr int IDC_TAB = 1087;

  explicit CPrjSettingSheet(CWnd* parent = nullptr);
  ~CPrjSettingSheet() override;
  int DoModal() override;

  CProjectSettingPage& ProjectPage() { return *m_pPrjPage; }
  COtherParaPage& OtherPage() { return *m_pOtherPage; }
  // Rebuilds the other page's grid for the standard (nothing while that page has no window).
  void RefreshOtherPage(const CVesStdSetting& std);

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

private:
  CAdUiTab m_tab;
  CProjectSettingPage* m_pPrjPage = nullptr;
  COtherParaPage* m_pOtherPage = nullptr;
};

// The command GCSZ.
void CmdProjectSetting();
