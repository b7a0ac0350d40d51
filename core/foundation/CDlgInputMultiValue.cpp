// CDlgInputMultiValue.cpp - the multi-value popup's template, start, placement and OK.
#include "foundation/CDlgInputMultiValue.h"

#include "ui/Beep.h"
#include "ui/CAcModuleResourceOverride.h"
#include "ui/CUiResources.h"
#include "ui/SystemMetrics.h"

#include <string>

namespace {

// Horizontal and vertical distances of the popup from the cell (pixels).
constexpr int kOffsetX = 16;
constexpr int kOffsetY = 32;

// Template 131 in pixels (9-point "宋体": 1.5 pixels a dialog unit either way): a 150 x 300 unit
// popup without caption, wholly covered by the grid's placeholder; OK and Cancel are never shown
// and only give Enter and Escape their meaning.
CDialogTemplate InputMultiValueTemplate() {
  CDialogTemplate t;
  t.id = CDlgInputMultiValue::IDD;
  t.rect = DialogUnitsRect(0, 0, 150, 300);
  t.Add("default", IDOK, "确定", DialogUnitsRect(15, 20, 50, 14));
  t.controls.back().hidden = true;
  t.Add("button", IDCANCEL, "取消", DialogUnitsRect(71, 20, 50, 14));
  t.controls.back().hidden = true;
  t.Add("listctrl", CDlgInputMultiValue::IDC_GRID, "List1", DialogUnitsRect(0, 0, 150, 300));
  return t;
}

void EnsureInputMultiValueTemplate() {
  if (!CUiResources::Find(VESK_MODULE_NAME, CDlgInputMultiValue::IDD))
    CUiResources::Register(VESK_MODULE_NAME, InputMultiValueTemplate());
}

} // namespace

CDlgInputMultiValue::CDlgInputMultiValue(CWnd* parent) : CDialog(IDD, parent) { EnsureInputMultiValueTemplate(); }

int CDlgInputMultiValue::DoModal() {
  EnsureInputMultiValueTemplate();
  CAcModuleResourceOverride resources;
  return CDialog::DoModal();
}

bool CDlgInputMultiValue::OnInitDialog() {
  CDialog::OnInitDialog();
  m_grid.Create(this, IDC_GRID, kGridStyle);
  m_grid.Init(m_pRowDatas); // without row data the grid stays empty
  ResizeWindowHeight();
  InitWindowPosition();
  return true;
}

int CDlgInputMultiValue::ResizeWindowHeight() {
  long diff = 0;
  if (!m_grid.ResizeWindowHeight(diff))
    return 0;
  CRect rect;
  GetWindowRect(&rect);
  MoveWindow(rect.left, rect.top, rect.Width(), rect.Height() - static_cast<int>(diff), true);
  return 1;
}

int CDlgInputMultiValue::InitWindowPosition() {
  if (m_rectCell == CRect())
    return 0;
  CRect rect;
  GetWindowRect(&rect);
  const int width = rect.Width();
  const int height = rect.Height();
  const int left = (m_rectCell.left + m_rectCell.right) / 2 > GetSystemMetrics(SM_CXSCREEN) / 2
                       ? m_rectCell.right + kOffsetX - width // right edge beside the cell's right
                       : m_rectCell.left + kOffsetX;
  int top = m_rectCell.top + kOffsetY;
  if ((m_rectCell.top + m_rectCell.bottom) / 2 > GetSystemMetrics(SM_CYSCREEN) / 2)
    top = m_rectCell.bottom - height; // the lower half: the popup ends on the cell's bottom
  MoveWindow(CRect(left, top, left + width, top + height), true);
  return 1;
}

void CDlgInputMultiValue::OnOK() {
  m_grid.EndEdit(); // the open editor's text reaches its cell first
  std::string text;
  m_grid.CombString(text);
  if (m_pRowDatas && !m_pRowDatas->SetValueByDisplay(text.c_str()))
    Beep(kBeepFrequency, kBeepDuration);
  EndDialog(IDOK);
}

bool CDlgInputMultiValue::PreTranslateMessage(MSG* msg) {
  if (msg && msg->message == WM_SYSTIMER && msg->hwnd == this)
    OnOK();
  return CDialog::PreTranslateMessage(msg);
}
