// CBitmap.cpp - the pixels of a bitmap, its fills and copies.
#include "ui/CBitmap.h"

#include "ui/CUiResources.h"

#include <algorithm>
#include <utility>

CBitmap::CBitmap(CBitmap&& other) noexcept
    : m_made(std::exchange(other.m_made, false)), m_width(std::exchange(other.m_width, 0)),
      m_height(std::exchange(other.m_height, 0)), m_pixels(std::move(other.m_pixels)) {
  other.m_pixels.clear();
}

CBitmap& CBitmap::operator=(CBitmap&& other) noexcept {
  if (this != &other) {
    m_made = std::exchange(other.m_made, false);
    m_width = std::exchange(other.m_width, 0);
    m_height = std::exchange(other.m_height, 0);
    m_pixels = std::move(other.m_pixels);
    other.m_pixels.clear();
  }
  return *this;
}

bool CBitmap::IsValidSize(int width, int height) {
  return width >= 1 && height >= 1 && width <= kMaxBitmapSide && height <= kMaxBitmapSide &&
         std::int64_t{width} * height <= kMaxBitmapPixels;
}

bool CBitmap::CreateBitmap(int width, int height) {
  if (m_made || !IsValidSize(width, height))
    return false;
  m_pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), RGB(0, 0, 0));
  m_width = width;
  m_height = height;
  m_made = true;
  return true;
}

bool CBitmap::CreateCompatibleBitmap(const CDC* dc, int width, int height) {
  (void)dc;
  return CreateBitmap(width, height);
}

bool CBitmap::LoadBitmap(UINT id) {
  const CUiBitmap* b = CUiResources::FindBitmap(id);
  if (m_made || !b || !IsValidSize(b->width, b->height) ||
      b->pixels.size() != static_cast<std::size_t>(b->width) * static_cast<std::size_t>(b->height))
    return false;
  m_pixels = b->pixels;
  m_width = b->width;
  m_height = b->height;
  m_made = true;
  return true;
}

bool CBitmap::DeleteObject() {
  if (!m_made)
    return false;
  m_made = false;
  m_width = m_height = 0;
  m_pixels.clear();
  m_pixels.shrink_to_fit();
  return true;
}

int CBitmap::GetBitmap(BITMAP* bm) const {
  if (!m_made || !bm)
    return 0;
  *bm = BITMAP{};
  bm->bmWidth = m_width;
  bm->bmHeight = m_height;
  bm->bmWidthBytes = m_width * 4;
  bm->bmBits = m_pixels.data();
  return static_cast<int>(sizeof(BITMAP));
}

COLORREF CBitmap::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height)
    return CLR_INVALID;
  return m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)];
}

bool CBitmap::SetPixel(int x, int y, COLORREF color) {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height)
    return false;
  m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)] = color;
  return true;
}

void CBitmap::FillRect(const CRect& rect, COLORREF color) {
  const int left = std::max(rect.left, 0), right = std::min(rect.right, m_width);
  const int top = std::max(rect.top, 0), bottom = std::min(rect.bottom, m_height);
  for (int y = top; y < bottom; ++y) {
    auto row = m_pixels.begin() + static_cast<std::ptrdiff_t>(y) * m_width;
    std::fill(row + left, row + std::max(left, right), color);
  }
}

void CBitmap::CopyFrom(int x, int y, int cx, int cy, const CBitmap& source, int xSrc, int ySrc,
                       const COLORREF* skip) {
  // Clip the source rectangle to the source, then the target rectangle to this bitmap, moving the
  // other corner along with each cut.
  auto clip = [](int& at, int& other, int& extent, int limit) {
    if (at < 0) {
      other -= at;
      extent += at;
      at = 0;
    }
    extent = std::min(extent, limit - at);
  };
  clip(xSrc, x, cx, source.m_width);
  clip(ySrc, y, cy, source.m_height);
  clip(x, xSrc, cx, m_width);
  clip(y, ySrc, cy, m_height);
  if (cx <= 0 || cy <= 0)
    return;
  // Rows go through a buffer, so an overlapping copy within one bitmap reads the old pixels.
  std::vector<COLORREF> rows(static_cast<std::size_t>(cx) * static_cast<std::size_t>(cy));
  for (int r = 0; r < cy; ++r)
    for (int c = 0; c < cx; ++c)
      rows[static_cast<std::size_t>(r) * cx + c] = source.GetPixel(xSrc + c, ySrc + r);
  for (int r = 0; r < cy; ++r)
    for (int c = 0; c < cx; ++c) {
      const COLORREF px = rows[static_cast<std::size_t>(r) * cx + c];
      if (!skip || px != *skip)
        SetPixel(x + c, y + r, px);
    }
}
