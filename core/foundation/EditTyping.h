// EditTyping.h - giving an edit control a text as keystrokes, the way a user types it.
#pragma once

#include <string_view>

class CEdit;

// Selects the edit's whole text, then sends each character of `text` (UTF-8) as WM_CHAR, so that
// the edit's character handling (and a numeric editor's checks) sees every keystroke. True when the
// edit shows `text` afterwards; false when a keystroke was refused or undone.
bool TypeIntoEdit(CEdit& edit, std::string_view text);
