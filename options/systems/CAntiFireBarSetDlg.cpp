// CAntiFireBarSetDlg.cpp - the band width dialog and the way to the fire-barrier library.
#include "systems/CAntiFireBarSetDlg.h"

#include "cad/AcutResbuf.h"
#include "cad/AdsCodes.h"
#include "cad/EdLisp.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"
#include "ui/MessageBoxService.h"

#include "base/NumberText.h"

namespace {

// Runs a modal dialog that edits two band widths as texts and, on saving, accepts them only if
// both read as numbers. DoModal registers the template on first use and then runs the base dialog,
// whose data exchange moves the texts between the edits and the members. Either "..." button calls
// a LISP function and leaves the dialog open.
void EnsureAntiFireBarSetDlgTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CAntiFireBarSetDlg::IDD))
    return;
  CDialogTemplate t;
  t.id = CAntiFireBarSetDlg::IDD;
  t.caption = "防火隔离带设置";
  t.rect = DialogUnitsRect(0, 0, 170, 80);
  t.Add("static", -1, "外墙隔离带宽", DialogUnitsRect(7, 10, 55, 10));
  t.Add("edit", CAntiFireBarSetDlg::IDC_WALL_WIDTH, "", DialogUnitsRect(64, 8, 70, 14));
  t.Add("button", CAntiFireBarSetDlg::IDC_WALL_LIB, "...", DialogUnitsRect(138, 8, 20, 14));
  t.Add("static", -1, "屋顶隔离带宽", DialogUnitsRect(7, 30, 55, 10));
  t.Add("edit", CAntiFireBarSetDlg::IDC_ROOF_WIDTH, "", DialogUnitsRect(64, 28, 70, 14));
  t.Add("button", CAntiFireBarSetDlg::IDC_ROOF_LIB, "...", DialogUnitsRect(138, 28, 20, 14));
  t.Add("default", IDOK, "确 定", DialogUnitsRect(40, 56, 50, 14));
  t.Add("button", IDCANCEL, "取 消", DialogUnitsRect(108, 56, 50, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

} // namespace

CAntiFireBarSetDlg::CAntiFireBarSetDlg(CWnd* parent) : CDialog(IDD, parent) {}

int CAntiFireBarSetDlg::DoModal() {
  CAcModuleResourceOverride resources;
  EnsureAntiFireBarSetDlgTemplate();
  return CDialog::DoModal();
}

void CAntiFireBarSetDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // On saving, the members take the raw texts before the check below, so after a refusal they hold
  // the bad text; a caller can rely on them only once the dialog has ended with OK.
  DDX_Text(pDX, IDC_ROOF_WIDTH, roofBandWidth);
  DDX_Text(pDX, IDC_WALL_WIDTH, wallBandWidth);
  // The widths are numbers read whole: a text that is not keeps the dialog open, named.
  if (pDX->m_bSaveAndValidate && !pDX->Failed()) {
    // One reader takes both fields before the test, so a single message can cover two bad texts.
    FieldNumberReader read;
    read.Number("外墙隔离带宽", wallBandWidth);
    read.Number("屋顶隔离带宽", roofBandWidth);
    if (read.Refused()) {
      AfxMessageBox(read.Joined("\n") + "\n请输入数值。", MB_OK | MB_ICONEXCLAMATION);
      pDX->Fail();
    }
  }
}

bool CAntiFireBarSetDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED && (LOWORD(wParam) == IDC_ROOF_LIB || LOWORD(wParam) == IDC_WALL_LIB)) {
    OpenFireBarrierLibrary();
    return true;
  }
  return CDialog::OnCommand(wParam, lParam);
}

bool CAntiFireBarSetDlg::OpenFireBarrierLibrary() {
  // The closing 0 ends the variable list of type and value pairs; without it acutBuildList would
  // read past the arguments.
  resbuf* args = acutBuildList(RTSTR, "DoWorkStructLibActivePage", RTSTR, "防火隔离带", 0);
  resbuf* result = nullptr;
  acedInvoke(args, &result);
  acutRelRb(args);
  if (result)
    acutRelRb(result);
  return true;
}
