// CEdit.cpp - text, limit and selection of an edit control.
#include "ui/CEdit.h"

#include "ui/UiActionArgs.h"

#include <algorithm>

namespace {

// Byte offset of character `n` in UTF-8 text (the size when past the end).
std::size_t ByteOfChar(const std::string& s, int n) {
  std::size_t i = 0;
  for (int c = 0; i < s.size() && c < n; ++c) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
      ++i;
  }
  return i;
}

int CharCount(const std::string& s) {
  int n = 0;
  for (unsigned char c : s)
    n += (c & 0xC0) != 0x80;
  return n;
}

} // namespace

void CEdit::SetWindowText(std::string_view text) {
  CWnd::SetWindowText(text);
  m_selStart = m_selEnd = 0;
}

bool CEdit::SetReadOnly(bool readOnly) {
  m_readOnly = readOnly;
  return true;
}

void CEdit::SetSel(int start, int end, bool) {
  const int n = CharCount(GetText());
  if (start < 0) {
    m_selStart = m_selEnd = n;
    return;
  }
  if (end < 0)
    end = n;
  m_selStart = std::clamp(std::min(start, end), 0, n);
  m_selEnd = std::clamp(std::max(start, end), 0, n);
}

void CEdit::GetSel(int& start, int& end) const {
  start = m_selStart;
  end = m_selEnd;
}

void CEdit::ReplaceSel(std::string_view text, bool) {
  std::string t = GetText();
  const std::size_t a = ByteOfChar(t, m_selStart), b = ByteOfChar(t, m_selEnd);
  t.replace(a, b - a, text);
  const int caret = m_selStart + CharCount(std::string(text));
  CWnd::SetWindowText(t);
  m_selStart = m_selEnd = caret;
}

int CEdit::GetLineCount() const {
  const std::string t = GetText();
  return 1 + static_cast<int>(std::count(t.begin(), t.end(), '\n'));
}

bool CEdit::Type(std::string_view text) {
  if (m_readOnly || !IsWindowEnabled())
    return false;
  std::string t(text);
  if (m_limit > 0)
    t.resize(ByteOfChar(t, m_limit));
  SetWindowText(t);
  m_selStart = m_selEnd = CharCount(t);
  NotifyParent(EN_CHANGE);
  return true;
}

bool CEdit::DoUserAction(const CUiAction& action, std::string& error) {
  if (action.verb == "type") {
    std::string text = UiRestText(action, 0);
    if (m_multiLine) {
      // "\n" in a script line stands for a line break in a multi-line edit.
      for (std::size_t p = 0; (p = text.find("\\n", p)) != std::string::npos;)
        text.replace(p, 2, "\r\n");
    }
    if (!Type(text)) {
      error = "edit " + std::to_string(GetDlgCtrlID()) + " is read-only or disabled";
      return false;
    }
    return true;
  }
  return CWnd::DoUserAction(action, error);
}

std::string CEdit::Describe() const {
  std::string s = "edit " + std::to_string(GetDlgCtrlID()) + " \"" + GetText() + "\"";
  if (m_readOnly)
    s += " read-only";
  if (!IsWindowEnabled())
    s += " disabled";
  return s;
}
