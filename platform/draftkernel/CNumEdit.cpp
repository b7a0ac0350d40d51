// CNumEdit.cpp - the numeric edit's checks.
#include "draftkernel/CNumEdit.h"

#include "base/NumberText.h"
#include "ui/CUiAction.h"
#include "ui/UiActionArgs.h"

#include "base/Utf32Text.h"

#include <algorithm>
#include <string>

namespace {

// Sign, digits and one point; `digits` counts the digits seen.
bool Scan(std::string_view text, int& digits) {
  digits = 0;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+'))
    ++i;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return true;
}

} // namespace

bool CNumEdit::IsNumberText(std::string_view text) {
  int digits = 0;
  return Scan(text, digits) && digits > 0;
}

bool CNumEdit::IsNumberStart(std::string_view text) {
  int digits = 0;
  return Scan(text, digits);
}

void CNumEdit::SetNumber(double value, int decimals) { SetWindowText(FormatFixed(value, std::clamp(decimals, 0, 15))); }

bool CNumEdit::GetNumber(double& value) const {
  const std::string text = GetText();
  double v = 0;
  if (!IsNumberText(text) || !ParseDouble(text, v))
    return false;
  value = v;
  return true;
}

void CNumEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar >= 0x20) {
    // The text as it would read after the keystroke.
    int a = 0, b = 0;
    GetSel(a, b);
    if (nChar >= 0x80)
      return;
    std::string t = GetText();
    const std::size_t from = Utf8ByteOfChar(t, a), to = Utf8ByteOfChar(t, b);
    t.replace(from, to - from, 1, static_cast<char>(nChar));
    if (!IsNumberStart(t))
      return;
  }
  CEdit::OnChar(nChar, nRepCnt, nFlags);
}

bool CNumEdit::DoUserAction(const CUiAction& action, std::string& error) {
  if (action.verb == "type") {
    const std::string text = UiRestText(action, 0);
    if (!IsNumberText(text)) {
      error = "edit " + std::to_string(GetDlgCtrlID()) + " takes a number, not \"" + text + "\"";
      return false;
    }
  }
  return CEdit::DoUserAction(action, error);
}
