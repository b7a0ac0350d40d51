// CImageList.cpp - cutting a bitmap into images.
#include "ui/CImageList.h"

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
