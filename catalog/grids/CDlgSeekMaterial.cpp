// CDlgSeekMaterial.cpp - the find dialog of the library grids: plain data exchange, no handlers.
#include "grids/CDlgSeekMaterial.h"

#include "ui/CDataExchange.h"
#include "ui/CDialogTemplate.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

namespace {

// Provides a small find dialog whose texts are public fields, set before it is shown and, for the
// search text, read after OK. DoDataExchange copies them between fields and controls, and the
// constructor registers the code-built template if it is not there yet.
void EnsureSeekMaterialTemplate() {
  if (CUiResources::Find(CUiResources::CurrentModule(), CDlgSeekMaterial::IDD))
    return;
  CDialogTemplate t;
  t.id = CDlgSeekMaterial::IDD;
  t.caption = "查找";
  t.rect = DialogUnitsRect(0, 0, 220, 74);
  t.Add("static", CDlgSeekMaterial::IDC_LABEL, "", DialogUnitsRect(7, 9, 80, 8));
  t.Add("edit", CDlgSeekMaterial::IDC_TEXT, "", DialogUnitsRect(88, 7, 125, 13));
  t.Add("static", CDlgSeekMaterial::IDC_HINT, "", DialogUnitsRect(7, 30, 206, 8));
  t.Add("default", IDOK, "查找", DialogUnitsRect(106, 53, 50, 14));
  t.Add("button", IDCANCEL, "取消", DialogUnitsRect(163, 53, 50, 14));
  CUiResources::Register(CUiResources::CurrentModule(), t);
}

} // namespace

CDlgSeekMaterial::CDlgSeekMaterial(CWnd* parent) : CDialog(IDD, parent) { EnsureSeekMaterialTemplate(); }

void CDlgSeekMaterial::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_TEXT, m_sText);
  // The label and the hint are static controls with no text in the template; this exchange is what
  // fills them from the fields.
  DDX_Text(pDX, IDC_LABEL, m_sLabel);
  DDX_Text(pDX, IDC_HINT, m_sHint);
}
