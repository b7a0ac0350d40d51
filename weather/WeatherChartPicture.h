// WeatherChartPicture.h - the picture of the weather chart: the window's pixels as a bitmap entry of
// the clipboard, and the clipboard's bitmap written as a picture file.
#pragma once

#include <string>

class CBitmap;
class CGraphObject;

// The colour depth a bitmap file gets for a bitmap of `planes` x `bitsPerPixel`: 1, 4, 8, 16, 24 or
// 32; depths below 24 carry a colour table of 2^depth entries.
int BitmapFileDepth(int planes, int bitsPerPixel);

// The bytes of the bitmap file of `bmp`: the 14-byte file header, the 40-byte information header
// with the depth of BitmapFileDepth raised to at least 24 (the pixels are written as colours, so
// there is never a colour table), and the rows bottom-up padded to four bytes. Empty for a bitmap
// not made.
std::string EncodeClipboardBmp(const CBitmap& bmp);

// Copies the chart window's client pixels into a new bitmap and hands it to the clipboard as its
// bitmap entry; false when the window has no picture or the clipboard is busy.
bool CopyChartPicture(CGraphObject& chart);

// Writes the clipboard's bitmap to `path`: a PNG file for a name ending in ".png", else the bitmap
// file above. "CF_BITMAP not available" without a bitmap entry; a busy clipboard does nothing. A
// file that cannot be written, or a bitmap entry with no picture, is reported and nothing of it is
// left. True when the file was written.
bool SaveClipboardBitmap(const std::string& path);
