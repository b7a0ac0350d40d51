// ClipboardBitmap.h - bitmaps on the process's clipboard (base/Clipboard.h) as the bitmap format.
//
// The clipboard owns the bitmap handed to it; a paste gets a shared, read-only view of it that stays
// valid after the clipboard is emptied.
#pragma once

#include "ui/CBitmap.h"

#include <memory>

// The format name of bitmap entries.
inline constexpr const char* CF_BITMAP = "Bitmap";

// Whether the clipboard holds an entry of `format`.
bool IsClipboardFormatAvailable(const char* format);
// Replaces the clipboard's content with `bitmap` (a bitmap not made empties it). The clipboard must
// be open by the caller (OpenClipboard): false, changing nothing, when it is not.
bool SetClipboardBitmap(CBitmap&& bitmap);
// The bitmap entry; null when there is none.
std::shared_ptr<const CBitmap> GetClipboardBitmap();
