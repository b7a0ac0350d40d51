// CComboBox.cpp - items, selection and user actions of a combo box.
#include "ui/CComboBox.h"

#include "ui/UiActionArgs.h"

#include <algorithm>

namespace {

int CharCount(const std::string& s) {
  return static_cast<int>(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

} // namespace

int CComboBox::AddString(std::string_view text) {
  const int i = m_items.Add(text);
  if (m_curSel >= i)
    ++m_curSel;
  return i;
}

int CComboBox::InsertString(int index, std::string_view text) {
  const int i = m_items.Insert(index, text);
  if (i >= 0 && m_curSel >= i)
    ++m_curSel;
  return i < 0 ? CB_ERR : i;
}

int CComboBox::DeleteString(int index) {
  const int left = m_items.Delete(index);
  if (left < 0)
    return CB_ERR;
  if (m_curSel == index)
    m_curSel = -1;
  else if (m_curSel > index)
    --m_curSel;
  return left;
}

void CComboBox::ResetContent() {
  m_items.Clear();
  m_curSel = -1;
  m_edit.clear();
}

int CComboBox::SetCurSel(int index) {
  if (!m_items.Valid(index)) {
    m_curSel = -1;
    return CB_ERR;
  }
  m_curSel = index;
  m_edit = m_items.Text(index);
  m_editSelStart = 0; // the chosen text is selected whole
  m_editSelEnd = CharCount(m_edit);
  return index;
}

int CComboBox::GetLBText(int index, std::string& text) const {
  if (!m_items.Valid(index))
    return CB_ERR;
  text = m_items.Text(index);
  return static_cast<int>(text.size());
}

std::string CComboBox::GetLBText(int index) const { return m_items.Valid(index) ? m_items.Text(index) : std::string(); }

int CComboBox::SelectString(int startAfter, std::string_view text) {
  const int i = FindString(startAfter, text);
  return i < 0 ? CB_ERR : SetCurSel(i);
}

int CComboBox::SetItemData(int index, std::uintptr_t data) {
  if (!m_items.Valid(index))
    return CB_ERR;
  m_items.SetData(index, data);
  return 0;
}

std::uintptr_t CComboBox::GetItemData(int index) const {
  return m_items.Valid(index) ? m_items.Data(index) : static_cast<std::uintptr_t>(CB_ERR);
}

std::string CComboBox::GetText() const {
  if (m_dropDown)
    return m_edit;
  return m_items.Valid(m_curSel) ? m_items.Text(m_curSel) : std::string();
}

void CComboBox::SetWindowText(std::string_view text) {
  if (m_dropDown) {
    m_edit = std::string(text);
    m_editSelStart = m_editSelEnd = 0;
    m_curSel = m_items.Find(-1, text, true);
  } else {
    SetCurSel(m_items.Find(-1, text, true));
  }
}

bool CComboBox::UserSelect(int index) {
  if (!IsWindowEnabled() || !m_items.Valid(index))
    return false;
  SetCurSel(index);
  NotifyParent(CBN_SELCHANGE);
  return true;
}

bool CComboBox::UserType(std::string_view text) {
  if (!IsWindowEnabled() || !m_dropDown)
    return false;
  m_edit = std::string(text);
  m_editSelStart = m_editSelEnd = CharCount(m_edit);
  m_curSel = m_items.Find(-1, text, true);
  NotifyParent(CBN_EDITCHANGE);
  return true;
}

int CComboBox::GetDroppedWidth() const {
  CRect r;
  GetWindowRect(&r);
  return std::max(m_droppedWidth, r.Width());
}

int CComboBox::SetDroppedWidth(UINT width) {
  m_droppedWidth = static_cast<int>(width);
  return GetDroppedWidth();
}

int CComboBox::SetItemHeight(int index, UINT height) {
  if (index == -1)
    m_fieldHeight = static_cast<int>(height);
  else
    m_itemHeight = static_cast<int>(height);
  return 0;
}

int CComboBox::GetItemHeight(int index) const { return index == -1 ? m_fieldHeight : m_itemHeight; }

std::uint32_t CComboBox::GetEditSel() const {
  if (!m_dropDown)
    return static_cast<std::uint32_t>(CB_ERR);
  return (static_cast<std::uint32_t>(m_editSelEnd) << 16) | static_cast<std::uint32_t>(m_editSelStart);
}

bool CComboBox::SetEditSel(int start, int end) {
  if (!m_dropDown)
    return false;
  const int n = CharCount(m_edit);
  if (start < 0) {
    m_editSelStart = m_editSelEnd = n;
    return true;
  }
  if (end < 0)
    end = n;
  m_editSelStart = std::clamp(std::min(start, end), 0, n);
  m_editSelEnd = std::clamp(std::max(start, end), 0, n);
  return true;
}

LRESULT CComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETFOCUS || message == WM_KILLFOCUS) {
    LRESULT r = CWnd::WindowProc(message, wParam, lParam);
    NotifyParent(message == WM_SETFOCUS ? CBN_SETFOCUS : CBN_KILLFOCUS);
    return r;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

bool CComboBox::DoUserAction(const CUiAction& action, std::string& error) {
  const std::string who = "combo " + std::to_string(GetDlgCtrlID());
  if (action.verb == "select") {
    int index = -1;
    if (!UiArgInt(action, 0, index)) {
      std::string text = UiRestText(action, 0);
      index = FindStringExact(-1, text);
      if (index < 0) {
        error = who + " has no item \"" + text + "\"";
        return false;
      }
    }
    if (!UserSelect(index)) {
      error = who + ": no item " + std::to_string(index) + " or disabled";
      return false;
    }
    return true;
  }
  if (action.verb == "type") {
    if (!UserType(UiRestText(action, 0))) {
      error = who + " takes no typed text";
      return false;
    }
    return true;
  }
  return CWnd::DoUserAction(action, error);
}

std::string CComboBox::Describe() const {
  std::string s = "combo " + std::to_string(GetDlgCtrlID()) + " [" + std::to_string(m_curSel) + "]";
  for (int i = 0; i < m_items.Count(); ++i)
    s += (i ? " | " : " ") + std::to_string(i) + ":" + m_items.Text(i);
  return s;
}
