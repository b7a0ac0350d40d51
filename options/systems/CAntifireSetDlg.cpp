// CAntifireSetDlg.cpp - the fire compartment dialog: millimetres shown, metres stored.
#include "systems/CAntifireSetDlg.h"

#include "draftkernel/XPushPrec.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

namespace {

// Shows a band width and two sizes, taken from the stored setting, and writes them back when OK
// finds all three large enough. The constructor loads the setting, DoDataExchange moves the values
// between members and edits, and OnOK checks, stores and saves before it closes the dialog.
void EnsureAntifireSetDlgTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CAntifireSetDlg::IDD))
    return;
  CDialogTemplate t;
  t.id = CAntifireSetDlg::IDD;
  t.caption = "防火分仓参数设置";
  t.rect = DialogUnitsRect(0, 0, 160, 100);
  t.Add("static", -1, "隔离带宽", DialogUnitsRect(7, 10, 50, 10));
  t.Add("edit", CAntifireSetDlg::IDC_BAND, "", DialogUnitsRect(60, 8, 90, 14));
  t.Add("static", -1, "横向尺寸", DialogUnitsRect(7, 30, 50, 10));
  t.Add("edit", CAntifireSetDlg::IDC_SIZE_H, "", DialogUnitsRect(60, 28, 90, 14));
  t.Add("static", -1, "纵向尺寸", DialogUnitsRect(7, 50, 50, 10));
  t.Add("edit", CAntifireSetDlg::IDC_SIZE_V, "", DialogUnitsRect(60, 48, 90, 14));
  t.Add("default", IDOK, "确 定", DialogUnitsRect(30, 76, 50, 14));
  t.Add("button", IDCANCEL, "取 消", DialogUnitsRect(100, 76, 50, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

} // namespace

CAntifireSetDlg::CAntifireSetDlg(CWnd* parent) : CDialog(IDD, parent) {
  m_setting.Load();
  // Only the east values are read, since they stand for all four orientations; a stored 0.3 shows
  // as 300.
  m_dBandWidth = m_setting.m_east.GapWid(true) * 1000;
  m_dSizeH = m_setting.m_east.SizeH(true) * 1000;
  m_dSizeV = m_setting.m_east.SizeV(true) * 1000;
}

int CAntifireSetDlg::DoModal() {
  CAcModuleResourceOverride resources;
  EnsureAntifireSetDlgTemplate();
  return CDialog::DoModal();
}

void CAntifireSetDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_BAND, m_dBandWidth);
  DDX_Text(pDX, IDC_SIZE_H, m_dSizeH);
  DDX_Text(pDX, IDC_SIZE_V, m_dSizeV);
}

void CAntifireSetDlg::OnOK() {
  if (!UpdateData(true))
    return;
  // The limit is compared with the millimetre values. A value equal to it passes; a smaller one
  // leaves the dialog open for correction.
  if (m_dBandWidth < _distSnap || m_dSizeH < _distSnap || m_dSizeV < _distSnap) {
    MessageBox("数据无效，请确认", "提醒");
    return;
  }
  // The sizes go first and the band last, unlike the order of the fields in the dialog.
  m_setting.SetValue(m_dSizeH, m_dSizeV, m_dBandWidth, false);
  m_setting.Save();
  EndDialog(IDOK);
}
