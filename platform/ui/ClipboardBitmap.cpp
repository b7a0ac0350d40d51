// ClipboardBitmap.cpp - bitmap entries of the clipboard.
#include "ui/ClipboardBitmap.h"

#include "base/Clipboard.h"

bool IsClipboardFormatAvailable(const char* format) { return format && ClipboardItem(format) != nullptr; }

bool SetClipboardBitmap(CBitmap&& bitmap) {
  if (!IsClipboardOpen())
    return false;
  if (!bitmap.GetSafeHandle()) {
    EmptyClipboard();
    return true;
  }
  ClipboardReplace(CF_BITMAP, std::make_shared<const CBitmap>(std::move(bitmap)));
  return true;
}

std::shared_ptr<const CBitmap> GetClipboardBitmap() {
  return std::static_pointer_cast<const CBitmap>(ClipboardItem(CF_BITMAP));
}
