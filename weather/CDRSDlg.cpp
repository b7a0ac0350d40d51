// CDRSDlg.cpp - the dialog "度日数统计".
#include "weather/CDRSDlg.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CEdit.h"
#include "ui/CUiResources.h"

#include "base/StrFormat.h"

namespace {

// Builds and registers the dialog's layout on first use; later calls find it by its id and return.
// The captions and units share the id -1 because the code does not address them, while the edits
// need their own ids for OnInitDialog.
void EnsureDRSDlgTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CDRSDlg::IDD))
    return;
  CDialogTemplate t;
  t.id = CDRSDlg::IDD;
  t.caption = "度日数统计";
  t.rect = DialogUnitsRect(0, 0, 150, 80);
  t.Add("static", -1, "HDD18:", DialogUnitsRect(10, 12, 30, 10));
  t.Add("edit", CDRSDlg::IDC_HDD18, "", DialogUnitsRect(42, 10, 60, 12));
  t.Add("static", -1, "℃·日", DialogUnitsRect(106, 12, 30, 10));
  t.Add("static", -1, "CDD26:", DialogUnitsRect(10, 30, 30, 10));
  t.Add("edit", CDRSDlg::IDC_CDD26, "", DialogUnitsRect(42, 28, 60, 12));
  t.Add("static", -1, "℃·日", DialogUnitsRect(106, 30, 30, 10));
  t.Add("default", IDOK, "确定", DialogUnitsRect(50, 55, 50, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

} // namespace

CDRSDlg::CDRSDlg(double hdd18, double cdd26, CWnd* parent)
    : CDialog(IDD, parent), m_dHDD18(hdd18), m_dCDD26(cdd26) {}

// The override object has to live until the modal loop ends, and the template has to be registered
// before the base class opens the dialog by its id.
int CDRSDlg::DoModal() {
  CAcModuleResourceOverride resources;
  EnsureDRSDlgTemplate();
  return CDialog::DoModal();
}

bool CDRSDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // A control that is missing or is not an edit gives null from the cast and is skipped.
  for (int id : {IDC_HDD18, IDC_CDD26})
    if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(id)))
      edit->SetReadOnly();
  SetDlgItemText(IDC_HDD18, StrFormat("%.4f", m_dHDD18));
  SetDlgItemText(IDC_CDD26, StrFormat("%.4f", m_dCDD26));
  return true;
}
