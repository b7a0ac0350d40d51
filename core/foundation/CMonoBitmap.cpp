// CMonoBitmap.cpp - monochrome picture and its 1-bit BMP file form.
#include "foundation/CMonoBitmap.h"

#include "base/FileIO.h"

#include <algorithm>
#include <cstdint>

namespace {

void PutLE(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

} // namespace

CMonoBitmap::CMonoBitmap(int width, int height) {
  if (width < 1 || height < 1)
    return;
  m_width = width;
  m_height = height;
  m_black.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
}

bool CMonoBitmap::IsBlack(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height)
    return false;
  return m_black[static_cast<size_t>(y) * m_width + x] != 0;
}

void CMonoBitmap::SetPixel(int x, int y, bool black) {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height)
    return;
  m_black[static_cast<size_t>(y) * m_width + x] = black ? 1 : 0;
}

void CMonoBitmap::Fill(bool black) {
  std::fill(m_black.begin(), m_black.end(), black ? 1 : 0);
}

void CMonoBitmap::StretchFrom(const CMonoBitmap& source) {
  if (IsEmpty())
    return;
  if (source.IsEmpty()) {
    Fill(false);
    return;
  }
  for (int y = 0; y < m_height; ++y) {
    const int sy = static_cast<int>(static_cast<int64_t>(y) * source.m_height / m_height);
    for (int x = 0; x < m_width; ++x) {
      const int sx = static_cast<int>(static_cast<int64_t>(x) * source.m_width / m_width);
      m_black[static_cast<size_t>(y) * m_width + x] = source.IsBlack(sx, sy) ? 1 : 0;
    }
  }
}

std::string CMonoBitmap::BmpBytes() const {
  const uint32_t stride = ((static_cast<uint32_t>(m_width) + 31) / 32) * 4;
  const uint32_t headerSize = 14 + 40 + 8;
  const uint32_t imageSize = stride * static_cast<uint32_t>(m_height);
  std::string out;
  out.reserve(headerSize + imageSize);
  // BITMAPFILEHEADER
  out += "BM";
  PutLE(out, headerSize + imageSize, 4);
  PutLE(out, 0, 4); // reserved
  PutLE(out, headerSize, 4);
  // BITMAPINFOHEADER
  PutLE(out, 40, 4);
  PutLE(out, static_cast<uint32_t>(m_width), 4);
  PutLE(out, static_cast<uint32_t>(m_height), 4); // positive: rows stored bottom-up
  PutLE(out, 1, 2);                               // planes
  PutLE(out, 1, 2);                               // bits per pixel
  PutLE(out, 0, 4);                               // BI_RGB
  PutLE(out, imageSize, 4);
  PutLE(out, 3780, 4); // 96 dots per inch, in pixels per metre
  PutLE(out, 3780, 4);
  PutLE(out, 2, 4); // colours used
  PutLE(out, 2, 4); // colours important
  // Colour table (blue, green, red, reserved): index 0 black, index 1 white.
  PutLE(out, 0x00000000, 4);
  PutLE(out, 0x00FFFFFF, 4);
  for (int y = m_height - 1; y >= 0; --y) {
    std::string row(stride, '\0');
    for (int x = 0; x < m_width; ++x)
      if (!IsBlack(x, y))
        row[static_cast<size_t>(x) / 8] = static_cast<char>(row[static_cast<size_t>(x) / 8] | (0x80 >> (x % 8)));
    out += row;
  }
  return out;
}

bool CMonoBitmap::SaveBmp(std::string_view path, std::string* error) const {
  if (IsEmpty()) {
    if (error)
      *error = std::string(path) + ": the picture is empty";
    return false;
  }
  return WriteFileAtomic(path, BmpBytes(), error);
}
