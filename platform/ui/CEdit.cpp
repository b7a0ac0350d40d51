// CEdit.cpp - text, limit and selection of an edit control.
#include "ui/CEdit.h"

#include "ui/CDC.h"
#include "ui/UiActionArgs.h"

#include "base/Utf32Text.h"

#include <algorithm>

namespace {

int CharCount(const std::string& s) {
  int n = 0;
  for (unsigned char c : s)
    n += (c & 0xC0) != 0x80;
  return n;
}

// The UTF-8 form of a character code.
std::string Utf8Of(UINT c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x110000) {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

} // namespace

void CEdit::SetWindowText(std::string_view text) {
  CWnd::SetWindowText(text);
  m_selStart = m_selEnd = 0;
  m_firstLine = 0;
}

bool CEdit::SetReadOnly(bool readOnly) {
  m_readOnly = readOnly;
  ModifyStyle(ES_READONLY, readOnly ? ES_READONLY : 0);
  return true;
}

void CEdit::SetSel(int start, int end, bool noScroll) {
  const int n = CharCount(GetText());
  if (start < 0) {
    m_selStart = m_selEnd = n;
  } else {
    if (end < 0)
      end = n;
    m_selStart = std::clamp(std::min(start, end), 0, n);
    m_selEnd = std::clamp(std::max(start, end), 0, n);
  }
  if (!noScroll)
    ScrollCaret();
}

void CEdit::LineScroll(int lines) { m_firstLine = std::clamp(m_firstLine + lines, 0, std::max(0, GetLineCount() - 1)); }

void CEdit::ScrollCaret() {
  const std::string t = GetText();
  const std::size_t caret = Utf8ByteOfChar(t, m_selEnd);
  const int line = static_cast<int>(std::count(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(caret), '\n'));
  CRect client;
  GetClientRect(&client);
  const int shown = std::max(1, client.Height() / kTextLineHeight);
  if (line < m_firstLine)
    m_firstLine = line;
  else if (line >= m_firstLine + shown)
    m_firstLine = line - shown + 1;
}

void CEdit::OnChar(UINT nChar, UINT, UINT) {
  if (m_readOnly || !IsWindowEnabled())
    return;
  std::string t = GetText();
  int a = m_selStart, b = m_selEnd;
  std::string insert;
  if (nChar == VK_BACK) {
    if (a == b && a == 0)
      return; // nothing before the caret
    if (a == b)
      --a;
  } else if (nChar == VK_RETURN) {
    if (!m_multiLine)
      return;
    insert = "\r\n";
  } else if (nChar >= 0x20) {
    insert = Utf8Of(nChar);
  } else {
    return;
  }
  if (m_limit > 0 && CharCount(t) - (b - a) + CharCount(insert) > m_limit)
    return;
  const std::size_t from = Utf8ByteOfChar(t, a), to = Utf8ByteOfChar(t, b);
  t.replace(from, to - from, insert);
  CWnd::SetWindowText(t);
  m_selStart = m_selEnd = a + CharCount(insert);
  ScrollCaret();
  NotifyParent(EN_CHANGE);
}

LRESULT CEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CHAR) {
    LRESULT result = 0;
    if (GetMessageMap().Dispatch(message, wParam, lParam, result))
      return result; // the owner's handler comes first, as for every message
    OnChar(static_cast<UINT>(wParam), static_cast<UINT>(lParam & 0xFFFF), static_cast<UINT>((lParam >> 16) & 0xFFFF));
    return 0;
  }
  if (message == WM_SETFOCUS || message == WM_KILLFOCUS) {
    // The parent hears of the focus coming and going, as of every other change of an edit.
    const LRESULT r = CWnd::WindowProc(message, wParam, lParam);
    NotifyParent(message == WM_SETFOCUS ? EN_SETFOCUS : EN_KILLFOCUS);
    return r;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void CEdit::GetSel(int& start, int& end) const {
  start = m_selStart;
  end = m_selEnd;
}

void CEdit::ReplaceSel(std::string_view text, bool) {
  std::string t = GetText();
  const std::size_t a = Utf8ByteOfChar(t, m_selStart), b = Utf8ByteOfChar(t, m_selEnd);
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
    t.resize(Utf8ByteOfChar(t, m_limit));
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
