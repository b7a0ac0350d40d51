// CDlgOutputText.cpp - the output window's template, text and size.
#include "foundation/CDlgOutputText.h"

#include "base/Text.h"
#include "ui/CAcModuleResourceOverride.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

#include <algorithm>

CDlgOutputText* g_pDlgOutputText = nullptr;

namespace {

// Template 217 in pixels. Its 352 x 150 dialog units become 528 x 225 pixels in the 9-point
// "宋体" of the template, whose characters average 6 pixels wide and 12 high (a dialog unit is a
// quarter of the one and an eighth of the other).
CDialogTemplate OutputTemplate() {
  CDialogTemplate t;
  t.id = CDlgOutputText::IDD;
  t.caption = "输出";
  t.rect = CRect(0, 0, 528, 225);
  t.Add("editmulti", CDlgOutputText::IDC_EDIT_OUTPUT, "", CRect(0, 0, 528, 225));
  return t;
}

void EnsureOutputTextTemplate() {
  if (!CUiResources::Find(VESK_MODULE_NAME, CDlgOutputText::IDD))
    CUiResources::Register(VESK_MODULE_NAME, OutputTemplate());
}

int CharCount(const std::string& s) {
  return static_cast<int>(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

} // namespace

CDlgOutputText::CDlgOutputText(CWnd* parent) : CDialog(IDD, parent) {
  EnsureOutputTextTemplate();
  g_pDlgOutputText = this;
}

CDlgOutputText::~CDlgOutputText() {
  // Only this instance's own name is cleared: a newer instance keeps taking the texts.
  if (g_pDlgOutputText == this)
    g_pDlgOutputText = nullptr;
}

int CDlgOutputText::DoModal() {
  EnsureOutputTextTemplate();
  CAcModuleResourceOverride resources;
  return CDialog::DoModal();
}

bool CDlgOutputText::CreateModeless(CWnd* parent) {
  EnsureOutputTextTemplate();
  CAcModuleResourceOverride resources;
  return Create(IDD, parent);
}

void CDlgOutputText::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_EDIT_OUTPUT, m_edit);
}

bool CDlgOutputText::OnInitDialog() {
  CDialog::OnInitDialog();
  CRect client;
  GetClientRect(&client);
  m_cx = client.Width();
  m_cy = client.Height();
  // The template's text area: read-only, scrolling both ways, keeping Enter.
  m_edit.SetReadOnly(true);
  m_edit.ModifyStyle(0, WS_BORDER | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN);
  m_edit.SetWindowText(m_initText);
  return true;
}

void CDlgOutputText::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  if (type == SIZE_MINIMIZED)
    return;
  if (m_cx < 0) { // a size before initialisation only tells the size to start from
    m_cx = cx;
    m_cy = cy;
    return;
  }
  const int dx = cx - m_cx, dy = cy - m_cy;
  m_cx = cx;
  m_cy = cy;
  if (!m_edit.IsWindow())
    return;
  CRect r;
  m_edit.GetWindowRect(&r); // the dialog's client coordinates
  m_edit.MoveWindow(r.left, r.top, r.Width() + dx, r.Height() + dy, true);
}

void CDlgOutputText::AppendText(const char* text) {
  if (!text || !m_edit.IsWindow())
    return;
  const std::string old = m_edit.GetText();
  int start = 0, end = 0;
  m_edit.GetSel(start, end);
  const std::string all = old + Replaced(text, "\n", "\r\n");
  m_edit.SetWindowText(all);
  const int oldEnd = CharCount(old);
  if (start == end && end == oldEnd)
    start = end = CharCount(all); // the caret at the end follows the text
  m_edit.SetSel(start, end); // and is scrolled into view
  m_edit.RedrawWindow(nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

LRESULT CDlgOutputText::OnAppendText(WPARAM, LPARAM lParam) {
  AppendText(reinterpret_cast<const char*>(lParam));
  return 0;
}

void CDlgOutputText::OnDestroy() {
  // A destroyed window takes no more texts: the senders find no instance.
  if (g_pDlgOutputText == this)
    g_pDlgOutputText = nullptr;
  CDialog::OnDestroy();
}

LRESULT CDlgOutputText::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_OUTPUTTEXT_APPEND)
    return OnAppendText(wParam, lParam);
  return CDialog::WindowProc(message, wParam, lParam);
}
