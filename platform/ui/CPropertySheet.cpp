// CPropertySheet.cpp - pages, page changes and the OK, Cancel and Apply of a sheet.
#include "ui/CPropertySheet.h"

#include "ui/UiActionArgs.h"

CPropertySheet::CPropertySheet(std::string_view caption, CWnd* parent, UINT startPage)
    : CDialog(0, parent), m_caption(caption), m_startPage(startPage) {}

// Pages belong to their owner and may be gone already; each page leaves the sheet's children as it
// is destroyed.
CPropertySheet::~CPropertySheet() = default;

void CPropertySheet::AddPage(CPropertyPage* page) {
  if (!page)
    return;
  page->m_sheet = this;
  m_pages.push_back(page);
  m_shown.push_back(false);
  if (IsWindow())
    m_tab.InsertItem(GetPageCount() - 1, page->GetTitle());
}

void CPropertySheet::RemovePage(int index) {
  if (index < 0 || index >= GetPageCount())
    return;
  CPropertyPage* page = m_pages[static_cast<std::size_t>(index)];
  if (page->IsWindow())
    page->DestroyWindow();
  page->m_sheet = nullptr;
  m_pages.erase(m_pages.begin() + index);
  m_shown.erase(m_shown.begin() + index);
  if (IsWindow())
    m_tab.DeleteItem(index);
  if (m_active >= GetPageCount())
    m_active = GetPageCount() - 1;
  if (IsWindow() && m_active >= 0 && !GetActivePage()->IsWindow())
    ShowPage(m_active);
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
  return index >= 0 && index < GetPageCount() ? m_pages[static_cast<std::size_t>(index)] : nullptr;
}

int CPropertySheet::GetPageIndex(const CPropertyPage* page) const {
  for (int i = 0; i < GetPageCount(); ++i)
    if (m_pages[static_cast<std::size_t>(i)] == page)
      return i;
  return -1;
}

bool CPropertySheet::ShowPage(int index) {
  CPropertyPage* page = GetPage(index);
  if (!page)
    return false;
  if (!page->IsWindow()) {
    page->CreateDialogWindow(this);
    page->SendMessage(WM_INITDIALOG);
    m_shown[static_cast<std::size_t>(index)] = true;
  }
  if (!page->OnSetActive())
    return false;
  for (CPropertyPage* p : m_pages)
    if (p != page && p->IsWindow())
      p->ShowWindow(SW_HIDE);
  page->ShowWindow(SW_SHOW);
  m_active = index;
  m_tab.SetCurSel(index);
  return true;
}

bool CPropertySheet::SetActivePage(int index) {
  if (!GetPage(index))
    return false;
  if (!IsWindow()) {
    m_startPage = static_cast<UINT>(index);
    return true;
  }
  if (index == m_active)
    return true;
  if (CPropertyPage* current = GetActivePage(); current && !current->OnKillActive())
    return false;
  return ShowPage(index);
}

bool CPropertySheet::OnInitDialog() {
  for (int i = 0; i < GetPageCount(); ++i)
    m_tab.InsertItem(i, m_pages[static_cast<std::size_t>(i)]->GetTitle());
  ShowPage(m_startPage < static_cast<UINT>(GetPageCount()) ? static_cast<int>(m_startPage) : 0);
  return true;
}

bool CPropertySheet::CreateModalWindow() {
  if (!CreateDialogWindow(nullptr))
    return false;
  SetWindowText(m_caption);
  m_tab.CreateChild(this, AFX_IDC_TAB_CONTROL);
  m_ok.CreateChild(this, IDOK, {}, "确定");
  m_cancel.CreateChild(this, IDCANCEL, {}, "取消");
  m_apply.CreateChild(this, ID_APPLY_NOW, {}, "应用(&A)");
  m_active = -1;
  m_shown.assign(m_pages.size(), false);
  return true;
}

bool CPropertySheet::Create(CWnd* parent) {
  SetChildDialog(true);
  if (!CreateDialogWindow(parent))
    return false;
  SetWindowText(m_caption);
  m_tab.CreateChild(this, AFX_IDC_TAB_CONTROL);
  m_active = -1;
  m_shown.assign(m_pages.size(), false);
  SendMessage(WM_INITDIALOG);
  return true;
}

int CPropertySheet::DoModal() {
  const int result = CDialog::DoModal();
  DestroyPages();
  return result;
}

void CPropertySheet::DestroyPages() {
  for (CPropertyPage* p : m_pages)
    if (p->IsWindow())
      p->DestroyWindow();
  m_active = -1;
}

void CPropertySheet::OnSheetOK() {
  if (CPropertyPage* current = GetActivePage(); current && !current->OnKillActive())
    return;
  for (int i = 0; i < GetPageCount(); ++i) {
    if (!m_shown[static_cast<std::size_t>(i)])
      continue;
    if (!m_pages[static_cast<std::size_t>(i)]->OnApply()) {
      ShowPage(i);
      return;
    }
  }
  EndDialog(IDOK);
}

void CPropertySheet::OnSheetCancel() {
  for (int i = 0; i < GetPageCount(); ++i)
    if (m_shown[static_cast<std::size_t>(i)])
      m_pages[static_cast<std::size_t>(i)]->OnCancel();
  EndDialog(IDCANCEL);
}

bool CPropertySheet::OnSheetApply() {
  if (CPropertyPage* current = GetActivePage(); current && !current->OnKillActive())
    return false;
  for (int i = 0; i < GetPageCount(); ++i)
    if (m_shown[static_cast<std::size_t>(i)] && !m_pages[static_cast<std::size_t>(i)]->OnApply())
      return false;
  return true;
}

bool CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
    case IDOK:
      OnSheetOK();
      return true;
    case IDCANCEL:
      OnSheetCancel();
      return true;
    case ID_APPLY_NOW:
      OnSheetApply();
      return true;
    default:
      break;
    }
  }
  // Commands of the active page's controls reach the page.
  if (CPropertyPage* page = GetActivePage(); page && lParam) {
    CWnd* from = reinterpret_cast<CWnd*>(lParam);
    if (from->GetParent() == page)
      return page->SendMessage(WM_COMMAND, wParam, lParam) != 0;
  }
  return false;
}

bool CPropertySheet::OnNotify(WPARAM, LPARAM lParam, LRESULT* result) {
  const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (!hdr || hdr->idFrom != AFX_IDC_TAB_CONTROL)
    return false;
  if (hdr->code == TCN_SELCHANGING) {
    CPropertyPage* current = GetActivePage();
    *result = current && !current->OnKillActive() ? 1 : 0;
    return true;
  }
  if (hdr->code == TCN_SELCHANGE) {
    ShowPage(m_tab.GetCurSel());
    return true;
  }
  return false;
}

LRESULT CPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == PSM_SETCURSEL)
    return SetActivePage(static_cast<int>(wParam)) ? 1 : 0;
  return CDialog::WindowProc(message, wParam, lParam);
}

CWnd* CPropertySheet::FindActionTarget(int id) {
  if (CWnd* own = GetDlgItem(id); own && own != GetActivePage())
    return own;
  CPropertyPage* page = GetActivePage();
  return page ? page->FindActionTarget(id) : nullptr;
}

bool CPropertySheet::ApplyAction(const CUiAction& action, std::string& error) {
  if (action.verb == "page") {
    int index = -1;
    if (!UiArgInt(action, 0, index) || !GetPage(index)) {
      error = "the sheet has no page " + (action.args.empty() ? std::string() : action.args[0]);
      return false;
    }
    m_tab.UserSelect(index); // a page that keeps the user stays active
    return true;
  }
  return CDialog::ApplyAction(action, error);
}

std::string CPropertySheet::DescribeDialog() const {
  std::string s = "sheet \"" + GetText() + "\"";
  for (int i = 0; i < GetPageCount(); ++i)
    s += std::string("\n  page ") + std::to_string(i) + (i == m_active ? " * " : "   ") + m_pages[static_cast<std::size_t>(i)]->GetTitle();
  if (const CPropertyPage* page = GetActivePage())
    for (const CWnd* c : page->GetChildren())
      if (c->IsWindowVisible())
        s += "\n  " + c->Describe();
  return s;
}
