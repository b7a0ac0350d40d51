// CDlgLinHeatTransResShow.cpp - the linear heat-transfer read-out dialog.
#include "CDlgLinHeatTransResShow.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CDialogTemplate.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

namespace {

// Shows a prepared text in a multi-line edit with a single OK button. DoModal registers the
// template if it is not there yet, then lets the base class run the dialog, which fills the edit
// from m_sText through DoDataExchange.
void EnsureLinHeatTransResShowTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CDlgLinHeatTransResShow::IDD))
    return;
  CDialogTemplate t;
  t.id = CDlgLinHeatTransResShow::IDD;
  t.caption = "线性传热系数";
  t.rect = DialogUnitsRect(0, 0, 260, 170);
  t.Add("editmulti", CDlgLinHeatTransResShow::IDC_TEXT, "", DialogUnitsRect(8, 8, 244, 130));
  t.Add("default", IDOK, "确定", DialogUnitsRect(105, 146, 50, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

} // namespace

int CDlgLinHeatTransResShow::DoModal() {
  CAcModuleResourceOverride resources;
  EnsureLinHeatTransResShowTemplate();
  return CDialog::DoModal();
}

void CDlgLinHeatTransResShow::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // The exchange fills the edit when the dialog opens, so the caller must set m_sText before
  // DoModal.
  DDX_Text(pDX, IDC_TEXT, m_sText);
}
