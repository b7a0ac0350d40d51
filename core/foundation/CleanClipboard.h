// CleanClipboard.h - emptying the process's clipboard (base/Clipboard.h).
#pragma once

// Opens the clipboard without an owner, empties it and closes it; does nothing when another user
// holds it open.
void CleanClipboard();
