// CAdUiTabMainDialog.cpp - tab changes, OK and Cancel of the host's tabbed dialog.
#include "ui/CAdUiTabMainDialog.h"

#include "ui/UiActionArgs.h"

void CAdUiTabMainDialog::OnOK() {
  if (m_tab)
    if (CAdUiTabChildDialog* page = m_tab->GetActiveDialog(); page && !page->OnTabChanging())
      return;
  if (!UpdateData(true))
    return;
  if (m_tab)
    for (int i = 0; i < m_tab->GetTabCount(); ++i)
      m_tab->GetDialogPtr(i)->OnMainDialogOK();
  EndDialog(IDOK);
}

void CAdUiTabMainDialog::OnCancel() {
  if (m_tab)
    for (int i = 0; i < m_tab->GetTabCount(); ++i)
      m_tab->GetDialogPtr(i)->OnMainDialogCancel();
  EndDialog(IDCANCEL);
}

bool CAdUiTabMainDialog::OnNotify(WPARAM, LPARAM lParam, LRESULT* result) {
  const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (!m_tab || !hdr || hdr->hwndFrom != m_tab)
    return false;
  if (hdr->code == TCN_SELCHANGING) {
    CAdUiTabChildDialog* page = m_tab->GetActiveDialog();
    *result = page && !page->OnTabChanging() ? 1 : 0;
    return true;
  }
  if (hdr->code == TCN_SELCHANGE) {
    m_tab->Show(m_tab->GetCurSel());
    return true;
  }
  return false;
}

CWnd* CAdUiTabMainDialog::FindActionTarget(int id) {
  CWnd* own = GetDlgItem(id);
  if (own && !dynamic_cast<CAdUiTabChildDialog*>(own))
    return own;
  CAdUiTabChildDialog* page = m_tab ? m_tab->GetActiveDialog() : nullptr;
  return page ? page->FindActionTarget(id) : nullptr;
}

bool CAdUiTabMainDialog::ApplyAction(const CUiAction& action, std::string& error) {
  if (action.verb == "page") {
    int index = -1;
    if (!m_tab || !UiArgInt(action, 0, index) || !m_tab->GetDialogPtr(index)) {
      error = "the dialog has no page " + (action.args.empty() ? std::string() : action.args[0]);
      return false;
    }
    m_tab->UserSelect(index);
    return true;
  }
  return CAdUiDialog::ApplyAction(action, error);
}

std::string CAdUiTabMainDialog::DescribeDialog() const {
  std::string s = CAdUiDialog::DescribeDialog();
  if (CAdUiTabChildDialog* page = m_tab ? m_tab->GetActiveDialog() : nullptr)
    s += "\n  -- page " + std::to_string(m_tab->GetCurSel()) + " --\n" + page->DescribeDialog();
  return s;
}
