// CTabCtrl.cpp - tabs and their selection.
#include "ui/CTabCtrl.h"

#include "ui/UiActionArgs.h"

int CTabCtrl::InsertItem(int index, std::string_view title) {
  if (index < 0 || index > GetItemCount())
    index = GetItemCount();
  m_titles.insert(m_titles.begin() + index, std::string(title));
  if (m_cur < 0)
    m_cur = 0;
  else if (m_cur >= index && GetItemCount() > 1)
    ++m_cur;
  return index;
}

bool CTabCtrl::DeleteItem(int index) {
  if (index < 0 || index >= GetItemCount())
    return false;
  m_titles.erase(m_titles.begin() + index);
  if (m_cur >= GetItemCount())
    m_cur = GetItemCount() - 1;
  return true;
}

bool CTabCtrl::DeleteAllItems() {
  m_titles.clear();
  m_cur = -1;
  return true;
}

std::string CTabCtrl::GetItemText(int index) const {
  return index >= 0 && index < GetItemCount() ? m_titles[static_cast<std::size_t>(index)] : std::string();
}

int CTabCtrl::SetCurSel(int index) {
  if (index < 0 || index >= GetItemCount())
    return -1;
  const int old = m_cur;
  m_cur = index;
  return old;
}

bool CTabCtrl::UserSelect(int index) {
  if (!IsWindowEnabled() || index < 0 || index >= GetItemCount())
    return false;
  if (index == m_cur)
    return true;
  NMHDR changing;
  changing.code = TCN_SELCHANGING;
  if (NotifyParent(changing) != 0)
    return true; // the owner keeps the tab (e.g. the page failed its check)
  m_cur = index;
  NMHDR changed;
  changed.code = TCN_SELCHANGE;
  NotifyParent(changed);
  return true;
}

bool CTabCtrl::DoUserAction(const CUiAction& action, std::string& error) {
  if (action.verb == "select") {
    int index = -1;
    if (!UiArgInt(action, 0, index)) {
      const std::string title = UiRestText(action, 0);
      for (int i = 0; i < GetItemCount(); ++i)
        if (m_titles[static_cast<std::size_t>(i)] == title)
          index = i;
    }
    if (!UserSelect(index)) {
      error = "tab " + std::to_string(GetDlgCtrlID()) + ": no such tab or disabled";
      return false;
    }
    return true;
  }
  return CWnd::DoUserAction(action, error);
}

std::string CTabCtrl::Describe() const {
  std::string s = "tab " + std::to_string(GetDlgCtrlID()) + " [" + std::to_string(m_cur) + "]";
  for (int i = 0; i < GetItemCount(); ++i)
    s += (i ? " | " : " ") + std::to_string(i) + ":" + m_titles[static_cast<std::size_t>(i)];
  return s;
}
