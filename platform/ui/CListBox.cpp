// CListBox.cpp - items, single and multiple selection of a list box.
#include "ui/CListBox.h"

#include "ui/UiActionArgs.h"

#include <algorithm>

void CListBox::Shift(int from, int by) {
  for (int& i : m_sel)
    if (i >= from)
      i += by;
}

int CListBox::AddString(std::string_view text) {
  const int i = m_items.Add(text);
  Shift(i, 1);
  return i;
}

int CListBox::InsertString(int index, std::string_view text) {
  const int i = m_items.Insert(index, text);
  if (i < 0)
    return LB_ERR;
  Shift(i, 1);
  return i;
}

int CListBox::DeleteString(int index) {
  const int left = m_items.Delete(index);
  if (left < 0)
    return LB_ERR;
  std::erase(m_sel, index);
  Shift(index + 1, -1);
  return left;
}

void CListBox::ResetContent() {
  m_items.Clear();
  m_sel.clear();
}

int CListBox::GetText(int index, std::string& text) const {
  if (!m_items.Valid(index))
    return LB_ERR;
  text = m_items.Text(index);
  return static_cast<int>(text.size());
}

int CListBox::SetItemData(int index, std::uintptr_t data) {
  if (!m_items.Valid(index))
    return LB_ERR;
  m_items.SetData(index, data);
  return 0;
}

std::uintptr_t CListBox::GetItemData(int index) const {
  return m_items.Valid(index) ? m_items.Data(index) : static_cast<std::uintptr_t>(LB_ERR);
}

int CListBox::GetCurSel() const { return m_sel.empty() ? LB_ERR : m_sel.front(); }

int CListBox::SetCurSel(int index) {
  m_sel.clear();
  if (!m_items.Valid(index))
    return LB_ERR;
  m_sel.push_back(index);
  return index;
}

int CListBox::SetSel(int index, bool select) {
  if (index == -1) {
    m_sel.clear();
    if (select)
      for (int i = 0; i < m_items.Count(); ++i)
        m_sel.push_back(i);
    return 0;
  }
  if (!m_items.Valid(index))
    return LB_ERR;
  if (!m_multi)
    m_sel.clear();
  std::erase(m_sel, index);
  if (select) {
    m_sel.push_back(index);
    std::sort(m_sel.begin(), m_sel.end());
  }
  return 0;
}

int CListBox::GetSel(int index) const {
  return std::find(m_sel.begin(), m_sel.end(), index) != m_sel.end() ? 1 : 0;
}

int CListBox::GetSelCount() const { return static_cast<int>(m_sel.size()); }

std::vector<int> CListBox::GetSelItems() const { return m_sel; }

bool CListBox::UserSelect(int index) {
  if (!IsWindowEnabled() || !m_items.Valid(index))
    return false;
  if (m_multi)
    SetSel(index, !GetSel(index));
  else
    SetCurSel(index);
  NotifyParent(LBN_SELCHANGE);
  return true;
}

bool CListBox::UserDoubleClick(int index) {
  if (!IsWindowEnabled() || !m_items.Valid(index))
    return false;
  if (!GetSel(index))
    UserSelect(index);
  NotifyParent(LBN_DBLCLK);
  return true;
}

bool CListBox::DoUserAction(const CUiAction& action, std::string& error) {
  if (action.verb == "select" || action.verb == "dblclick") {
    int index = -1;
    if (!UiArgInt(action, 0, index))
      index = FindStringExact(-1, UiRestText(action, 0));
    const bool ok = action.verb == "select" ? UserSelect(index) : UserDoubleClick(index);
    if (!ok)
      error = "list " + std::to_string(GetDlgCtrlID()) + ": no such item or disabled";
    return ok;
  }
  return CWnd::DoUserAction(action, error);
}

std::string CListBox::Describe() const {
  std::string s = "list " + std::to_string(GetDlgCtrlID()) + " [";
  for (std::size_t k = 0; k < m_sel.size(); ++k)
    s += (k ? "," : "") + std::to_string(m_sel[k]);
  s += "]";
  for (int i = 0; i < m_items.Count(); ++i)
    s += (i ? " | " : " ") + std::to_string(i) + ":" + m_items.Text(i);
  return s;
}
