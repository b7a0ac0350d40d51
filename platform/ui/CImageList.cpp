// CImageList.cpp - cutting a bitmap into images.
#include "ui/CImageList.h"

#include "ui/PictureDecode.h"

#include <fstream>
#include <iterator>
#include <vector>

bool CImageList::Create(UINT bitmapId, int cx, int grow, COLORREF mask) {
  const CUiBitmap* b = CUiResources::FindBitmap(bitmapId);
  return b && Create(*b, cx, grow, mask);
}

bool CImageList::Create(const CUiBitmap& bitmap, int cx, int grow, COLORREF mask) {
  if (m_made || cx <= 0 || bitmap.width < cx ||
      bitmap.pixels.size() != static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height))
    return false;
  m_bitmap = bitmap;
  m_cx = cx;
  m_grow = grow;
  m_mask = mask;
  m_made = true;
  return true;
}

bool CImageList::Create(int cx, int cy, UINT flags, int initial, int grow) {
  (void)initial;
  if (m_made || cx <= 0 || cy <= 0)
    return false;
  m_bitmap = CUiBitmap{};
  m_bitmap.height = cy;
  m_cx = cx;
  m_grow = grow;
  m_mask = kIconMask;
  m_flags = flags;
  m_made = true;
  return true;
}

int CImageList::AddIconFile(const std::string& path) {
  if (!m_made)
    return -1;
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return -1;
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  SDecodedPicture icon;
  std::string error;
  if (!DecodeIco(bytes.data(), bytes.size(), icon, error, m_cx))
    return -1;
  const int w = icon.pixels.Width();
  const int h = icon.pixels.Height();
  const int cy = m_bitmap.height;
  // The new image goes right of the others: every row grows by m_cx pixels.
  std::vector<COLORREF> pixels(static_cast<std::size_t>(m_bitmap.width + m_cx) * static_cast<std::size_t>(cy));
  for (int y = 0; y < cy; ++y) {
    for (int x = 0; x < m_bitmap.width; ++x)
      pixels[static_cast<std::size_t>(y * (m_bitmap.width + m_cx) + x)] = m_bitmap.Pixel(x, y);
    for (int x = 0; x < m_cx; ++x) {
      const int sx = x * w / m_cx; // nearest pixel when the sizes differ
      const int sy = y * h / cy;
      const bool clear = icon.transparent[static_cast<std::size_t>(sy * w + sx)];
      pixels[static_cast<std::size_t>(y * (m_bitmap.width + m_cx) + m_bitmap.width + x)] =
          clear ? m_mask : icon.pixels.GetPixel(sx, sy);
    }
  }
  m_bitmap.width += m_cx;
  m_bitmap.pixels = std::move(pixels);
  return GetImageCount() - 1;
}

bool CImageList::DeleteImageList() {
  if (!m_made)
    return false;
  m_made = false;
  m_bitmap = CUiBitmap{};
  return true;
}

COLORREF CImageList::GetPixel(int index, int x, int y, bool* transparent) const {
  if (!m_made || index < 0 || index >= GetImageCount() || x < 0 || x >= m_cx || y < 0 || y >= m_bitmap.height) {
    if (transparent)
      *transparent = true;
    return m_mask;
  }
  const COLORREF c = m_bitmap.Pixel(index * m_cx + x, y);
  if (transparent)
    *transparent = c == m_mask;
  return c;
}
