// Clipboard.h - the process's one clipboard, shared by every module that copies and pastes.
//
// The clipboard holds at most one item per format name (a text such as "WordFragment"); a copy
// replaces the whole content with its item, so a paste of another format finds nothing. Items are
// held by shared pointer: a paste reads an item that stays valid even if the clipboard is emptied
// meanwhile. Opening follows the system's protocol: one opener at a time; emptying needs it open.
// Used on the host's user-interface thread only.
#pragma once

#include <memory>
#include <string>

// Opens the clipboard; false when it is open already.
bool OpenClipboard();
// Drops all content; false (nothing dropped) when the clipboard is not open.
bool EmptyClipboard();
// Closes it; false when it was not open.
bool CloseClipboard();
// Whether it is open now.
bool IsClipboardOpen();

// Replaces the whole content with one item of the format (a null item leaves the clipboard empty).
// A copy does this: it needs no open clipboard of its caller's own.
void ClipboardReplace(const std::string& format, std::shared_ptr<const void> item);
// The item of that format, null when there is none.
std::shared_ptr<const void> ClipboardItem(const std::string& format);
// How many items the clipboard holds (0 after EmptyClipboard).
int ClipboardItemCount();
