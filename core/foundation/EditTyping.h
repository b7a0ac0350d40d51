// EditTyping.h - giving an edit control a text as keystrokes, the way a user types it.
#pragma once

#include <string_view>

class CEdit;

// Selects the edit's whole text, then sends each character of `text` (UTF-8) as WM_CHAR, so that
// the edit's character handling (and a numeric editor's checks) sees every keystroke. True when the
// edit shows `text` afterwards; false when a keystroke was refused or undone.
bool TypeIntoEdit(CEdit& edit, std::string_view text);

// The numeric editors' window hooks, one home for all of them:
// selects characters [first, last) of the edit (-1 as last: to the end) and scrolls the caret into
// view;
void SelectEditRange(CEdit& edit, long first, long last);
// drops every character message waiting for the edit (typed ahead); messages for other windows and
// the edit's other messages stay.
void DropTypedAhead(CEdit& edit);
