// CDlgExRouEdit.cpp - the absorptance dialog: data exchange, the default switch, the picker and
// the placement beside the cell.
#include "grids/CDlgExRouEdit.h"

#include "app/CurWorkSet.h"
#include "foundation/CDlgSelectAbsorbCo.h"
#include "library/TMatStruct.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CStructDatEx.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "ui/CDataExchange.h"
#include "ui/CDialogTemplate.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"
#include "ui/SystemMetrics.h"

namespace {

// Edits the outer-surface absorptance of a construction through three fields: the default flag,
// the value and the description. LoadFromStruct fills them from the construction's extra data,
// DoDataExchange moves them to and from the controls, and StoreToStruct writes them back as one
// text. OnCommand handles the default box and the picker button, and the default flag decides
// which controls are enabled.
void EnsureExRouEditTemplate() {
  // A template already registered under this id is kept, so creating the dialog again does not
  // register a second one.
  if (CUiResources::Find(CUiResources::CurrentModule(), CDlgExRouEdit::IDD))
    return;
  CDialogTemplate t;
  t.id = CDlgExRouEdit::IDD;
  t.caption = "外表面太阳辐射吸收系数";
  t.rect = DialogUnitsRect(0, 0, 220, 92);
  t.Add("check", CDlgExRouEdit::IDC_DEFAULT, "取工程设置中的默认值", DialogUnitsRect(7, 7, 150, 10));
  t.Add("static", 0, "外表面太阳辐射吸收系数", DialogUnitsRect(7, 24, 96, 8));
  t.Add("edit", CDlgExRouEdit::IDC_VALUE, "", DialogUnitsRect(106, 22, 80, 13));
  t.Add("button", CDlgExRouEdit::IDC_PICK, "...", DialogUnitsRect(190, 22, 22, 13));
  t.Add("static", 0, "说明", DialogUnitsRect(7, 42, 30, 8));
  t.Add("edit", CDlgExRouEdit::IDC_DESC, "", DialogUnitsRect(40, 40, 172, 13));
  t.Add("default", IDOK, "确定", DialogUnitsRect(106, 71, 50, 14));
  t.Add("button", IDCANCEL, "取消", DialogUnitsRect(162, 71, 50, 14));
  CUiResources::Register(CUiResources::CurrentModule(), t);
}

} // namespace

CDlgExRouEdit::CDlgExRouEdit(CWnd* parent) : CDialog(IDD, parent) { EnsureExRouEditTemplate(); }

void CDlgExRouEdit::LoadFromStruct(const TMatStruct& st) {
  const CStructDatEx* ex = st.GetExData();
  if (!ex)
    return;
  m_bUseDefault = ex->IsDefRou() ? 1 : 0;
  m_dRou = ex->GetRouValue();
  m_sDesc = ex->GetRouDesc();
}

// A value of 0.5 with the default on and the description "brick" is stored as "0.5[默认](brick)".
// Seventeen digits are enough for a double to be read back unchanged.
void CDlgExRouEdit::StoreToStruct(TMatStruct& st) const {
  CStructDatEx* ex = st.GetExData();
  if (!ex)
    return;
  // The record's text form: the value, "[默认]" when the project default applies, "(description)".
  std::string text = StrFormat("%.17g", m_dRou);
  if (m_bUseDefault)
    text += "[默认]";
  if (!m_sDesc.empty())
    text += "(" + m_sDesc + ")";
  ex->SetRou(text);
}

void CDlgExRouEdit::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_DEFAULT, m_bUseDefault);
  DDX_Text(pDX, IDC_DESC, m_sDesc);
  DDX_Text(pDX, IDC_VALUE, m_dRou);
}

// On a 1920 x 1080 screen, take a cell from (1000, 600) to (1100, 620) and a window of 400 x 200.
// The centre 1050 is right of 960, so the window's right edge goes to 1116 and its left to 716.
// The centre 610 is below 540, so its bottom goes to 636 and its top to 436.
CRect CDlgExRouEdit::PlaceBeside(const CRect& cell, CRect wnd, int screenW, int screenH) {
  if (cell.Width() <= 0 || cell.Height() <= 0)
    return wnd;
  const int cx = (cell.left + cell.right) / 2;
  const int cy = (cell.top + cell.bottom) / 2;
  if (cx > screenW / 2)
    wnd.OffsetRect(cell.right + 16 - wnd.right, 0);
  else
    wnd.OffsetRect(cell.left + 16 - wnd.left, 0);
  wnd.OffsetRect(0, cell.top + 48 - wnd.top);
  // Each shift is measured from the window's present position, so this one replaces the vertical
  // placement made just before it.
  if (cy > screenH / 2)
    wnd.OffsetRect(0, cell.bottom + 16 - wnd.bottom);
  return wnd;
}

bool CDlgExRouEdit::OnInitDialog() {
  CDialog::OnInitDialog();
  CRect wnd;
  GetWindowRect(&wnd);
  const CRect placed = PlaceBeside(m_cellRect, wnd, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  if (!(placed == wnd))
    MoveWindow(placed);
  // Has to follow the base call, since the controls must exist before they can be enabled or
  // disabled.
  EnableByDefault();
  return true;
}

void CDlgExRouEdit::EnableByDefault() {
  for (int id : {IDC_VALUE, IDC_PICK, IDC_DESC})
    if (CWnd* w = GetDlgItem(id))
      w->EnableWindow(m_bUseDefault == 0);
}

void CDlgExRouEdit::OnPick() {
  // The string goes in as a comma followed by the city and comes back with the picked value, which
  // is read as a number below. Cancelling leaves the fields as they were.
  std::string value = "," + GetCurEnvSetting().GetCity();
  std::string desc;
  if (!SelectAbsorbCo(value, desc, this))
    return;
  m_dRou = AtofC(value);
  m_sDesc = desc;
  // Rewrites all the controls from the fields. The check box keeps its state because OnCommand
  // read it into m_bUseDefault at its last click.
  UpdateData(false);
}

bool CDlgExRouEdit::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = static_cast<int>(LOWORD(wParam));
  // lParam is the control's handle for a control notification and zero for a menu or accelerator
  // command, which is passed on to the base class.
  if (id == IDC_DEFAULT && lParam) {
    // The new check state must be in m_bUseDefault before EnableByDefault looks at it.
    UpdateData(true);
    EnableByDefault();
    return true;
  }
  if (id == IDC_PICK && lParam) {
    OnPick();
    return true;
  }
  return CDialog::OnCommand(wParam, lParam);
}

bool CDlgExRouEdit::PreTranslateMessage(MSG* msg) {
  // A system-timer message posted to the dialog itself confirms it, as OK does.
  if (msg && msg->message == WM_SYSTIMER && msg->hwnd == this)
    OnOK();
  return CDialog::PreTranslateMessage(msg);
}
