// CEtaStarHelpDlg.cpp - the η* help dialogs.
#include "tools/CEtaStarHelpDlg.h"

#include "tools/ShadePageTemplates.h"

#include "settings/CVesStdSetting.h"

#include "ui/CAcModuleResourceOverride.h"

UINT CEtaStarHelpDlg::TemplateFor(int method) {
  if (method == 1)
    return IDD_METHOD1;
  if (method == 2)
    return IDD_METHOD2;
  return IDD_TEXT;
}

int CEtaStarHelpDlg::DoModal() {
  CAcModuleResourceOverride resources;
  EnsureShadeTemplates();
  return CDialog::DoModal();
}

void ShowEtaStarHelp(CWnd* parent) {
  CEtaStarHelpDlg dlg(CEtaStarHelpDlg::TemplateFor(CVesStdSetting::g_stdSet.GetExtShadeCalcMethod()), parent);
  dlg.DoModal();
}
