// EditTyping.cpp - keystrokes into an edit control.
#include "foundation/EditTyping.h"

#include "ui/CEdit.h"

namespace {

// The code point starting at `i` (advanced past it); a byte that starts no valid sequence is taken
// as it is.
unsigned NextCodePoint(std::string_view s, std::size_t& i) {
  const unsigned char c = static_cast<unsigned char>(s[i++]);
  int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  unsigned cp = more == 3 ? c & 0x07 : more == 2 ? c & 0x0F : more == 1 ? c & 0x1F : c;
  for (; more > 0 && i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80; --more)
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  return cp;
}

} // namespace

bool TypeIntoEdit(CEdit& edit, std::string_view text) {
  edit.SetSel(0, -1);
  if (text.empty())
    edit.SendMessage(WM_CHAR, VK_BACK, 1); // typing nothing over the selection erases it
  for (std::size_t i = 0; i < text.size();) {
    const unsigned cp = NextCodePoint(text, i);
    edit.SendMessage(WM_CHAR, cp, 1);
  }
  return edit.GetText() == text;
}

void SelectEditRange(CEdit& edit, long first, long last) {
  edit.SetSel(static_cast<int>(first), static_cast<int>(last), true);
  edit.ScrollCaret();
}

void DropTypedAhead(CEdit& edit) { edit.RemovePostedMessages(WM_CHAR, WM_CHAR); }
