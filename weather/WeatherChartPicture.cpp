// WeatherChartPicture.cpp - chart pictures through the clipboard.
#include "weather/WeatherChartPicture.h"

#include "weather/CGraphObject.h"

#include "base/Clipboard.h"
#include "base/FileIO.h"
#include "draftkernel/BitmapFile.h"
#include "ui/ClipboardBitmap.h"
#include "ui/MessageBoxService.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace {

void Put16(std::string& s, unsigned v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void Put32(std::string& s, std::uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}

bool EndsWithPng(const std::string& path) {
  if (path.size() < 4)
    return false;
  std::string ext = path.substr(path.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".png";
}

} // namespace

int BitmapFileDepth(int planes, int bitsPerPixel) {
  const int bits = planes * bitsPerPixel;
  if (bits == 1)
    return 1;
  for (int depth : {4, 8, 16, 24})
    if (bits <= depth)
      return depth;
  return 32;
}

std::string EncodeClipboardBmp(const CBitmap& bmp) {
  BITMAP info;
  if (!bmp.GetSafeHandle() || !bmp.GetBitmap(&info))
    return {};
  // Pixels are written as colours: a bitmap shallower than 24 bits is written at 24 bits, without a
  // colour table.
  const int depth = std::max(BitmapFileDepth(info.bmPlanes, info.bmBitsPixel), 24);
  const std::uint32_t colours = 0;
  const int w = info.bmWidth, h = info.bmHeight;
  const std::uint32_t rowBytes = ((static_cast<std::uint32_t>(w) * static_cast<std::uint32_t>(depth) + 31) / 32) * 4;
  const std::uint32_t imageSize = rowBytes * static_cast<std::uint32_t>(h);
  const std::uint32_t offset = 14 + 40 + 4 * colours;
  std::string s;
  s.reserve(offset + imageSize);
  s += "BM";
  Put32(s, offset + imageSize);
  Put16(s, 0);
  Put16(s, 0);
  Put32(s, offset);
  Put32(s, 40);
  Put32(s, static_cast<std::uint32_t>(w));
  Put32(s, static_cast<std::uint32_t>(h));
  Put16(s, 1);
  Put16(s, static_cast<unsigned>(depth));
  Put32(s, 0); // uncompressed
  Put32(s, imageSize);
  Put32(s, 0);
  Put32(s, 0);
  Put32(s, colours);
  Put32(s, 0);
  for (int y = h - 1; y >= 0; --y) {
    std::string row;
    row.reserve(rowBytes);
    for (int x = 0; x < w; ++x) {
      const COLORREF c = bmp.GetPixel(x, y);
      row.push_back(static_cast<char>(GetBValue(c)));
      row.push_back(static_cast<char>(GetGValue(c)));
      row.push_back(static_cast<char>(GetRValue(c)));
      if (depth == 32)
        row.push_back(0);
    }
    row.resize(rowBytes, '\0');
    s += row;
  }
  return s;
}

bool CopyChartPicture(CGraphObject& chart) {
  if (!chart.IsWindow())
    return false;
  chart.UpdateWindow(); // a pending repaint first: the picture is what the window shows
  CDC* buffer = chart.DrawingBuffer();
  if (!buffer)
    return false;
  CRect client;
  chart.GetClientRect(&client);
  CClientDC windowDC(&chart);
  CBitmap bitmap;
  if (!bitmap.CreateCompatibleBitmap(&windowDC, client.Width(), client.Height()))
    return false;
  CDC memory;
  memory.CreateCompatibleDC(&windowDC);
  CBitmap* old = memory.SelectObject(&bitmap);
  // The window shows its drawing buffer; the buffer holds its pixels.
  memory.BitBlt(0, 0, client.Width(), client.Height(), buffer, 0, 0, SRCCOPY);
  memory.SelectObject(old);
  memory.DeleteDC();
  if (!OpenClipboard())
    return false;
  EmptyClipboard();
  SetClipboardBitmap(std::move(bitmap));
  CloseClipboard();
  return true;
}

bool SaveClipboardBitmap(const std::string& path) {
  if (!OpenClipboard())
    return false;
  if (!IsClipboardFormatAvailable(CF_BITMAP)) {
    AfxMessageBox("CF_BITMAP not available");
    CloseClipboard();
    return false;
  }
  const std::shared_ptr<const CBitmap> bitmap = GetClipboardBitmap();
  CloseClipboard();
  std::string error;
  bool written = false;
  if (bitmap && EndsWithPng(path)) {
    written = SaveBitmapToFile(*bitmap, path, &error);
  } else if (bitmap) {
    const std::string bytes = EncodeClipboardBmp(*bitmap);
    written = !bytes.empty() && WriteFileAtomic(path, bytes, &error);
  }
  if (!written)
    AfxMessageBox("图形文件写入失败:" + path + (error.empty() ? "" : "\n" + error));
  return written;
}
