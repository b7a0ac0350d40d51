// IcoDecode.cpp - icon files (".ico"), read by hand.
//
// Layout: a 6-byte header (0, type 1, the number of images), a 16-byte directory entry per image
// (width and height, 0 meaning 256; colours; reserved; planes; bits per pixel; the image's size
// and offset), then each image as a device-independent bitmap without file header: a 40-byte
// information header whose height counts the colour rows and the mask rows together, the colour
// table (1, 4 and 8 bits per pixel), the colour rows from the bottom, then the 1-bit transparency
// mask rows, every row padded to 4 bytes. A 32-bit image is transparent where its alpha is 0 (the
// mask then only counts when every alpha is 0). The image nearest to the wanted size is taken (the
// first of the largest without a wish); images stored as PNG are refused. Every offset and size is
// checked against the data before it is read.
#include "ui/PictureDecode.h"

#include <cstdlib>

namespace {

std::uint32_t U16(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

} // namespace

bool DecodeIco(const std::uint8_t* data, std::size_t size, SDecodedPicture& out, std::string& error, int wantCx) {
  if (size < 6 || U16(data) != 0 || U16(data + 2) != 1) {
    error = "not an icon file";
    return false;
  }
  const std::uint32_t count = U16(data + 4);
  if (count == 0 || size < 6 + 16 * static_cast<std::size_t>(count)) {
    error = "icon file without images";
    return false;
  }
  // The image nearest to the wanted width (the largest without a wish).
  std::size_t pick = 0;
  int best = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint8_t* e = data + 6 + 16 * i;
    const int w = e[0] ? e[0] : 256;
    const int score = wantCx > 0 ? -std::abs(w - wantCx) : w;
    if (i == 0 || score > best) {
      best = score;
      pick = i;
    }
  }
  const std::uint8_t* e = data + 6 + 16 * pick;
  const std::size_t bytes = U32(e + 8);
  const std::size_t offset = U32(e + 12);
  if (offset > size || bytes > size - offset || bytes < 40) {
    error = "icon image outside the file";
    return false;
  }
  const std::uint8_t* dib = data + offset;
  if (bytes >= 8 && dib[0] == 0x89 && dib[1] == 'P' && dib[2] == 'N' && dib[3] == 'G') {
    error = "icon image stored as PNG";
    return false;
  }
  const std::uint32_t header = U32(dib);
  const auto width = static_cast<std::int32_t>(U32(dib + 4));
  const auto fullHeight = static_cast<std::int32_t>(U32(dib + 8));
  const std::uint32_t bpp = U16(dib + 14);
  const std::uint32_t compression = U32(dib + 16);
  if (header < 40 || header > bytes || width <= 0 || width > 256 || fullHeight <= 0 || fullHeight > 512 ||
      fullHeight % 2 != 0 || compression != 0 || (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)) {
    error = "unsupported icon image";
    return false;
  }
  const int height = fullHeight / 2;
  std::size_t colours = 0;
  if (bpp <= 8) {
    colours = U32(dib + 32);
    if (colours == 0 || colours > (1u << bpp))
      colours = 1u << bpp;
  }
  const std::size_t rowBytes = ((static_cast<std::size_t>(width) * bpp + 31) / 32) * 4;
  const std::size_t maskRow = ((static_cast<std::size_t>(width) + 31) / 32) * 4;
  const std::size_t tableAt = header;
  const std::size_t pixelsAt = tableAt + colours * 4;
  const std::size_t maskAt = pixelsAt + rowBytes * static_cast<std::size_t>(height);
  if (maskAt + maskRow * static_cast<std::size_t>(height) > bytes) {
    error = "icon image cut short";
    return false;
  }
  out.pixels.CreateBitmap(width, height);
  out.transparent.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), false);
  bool anyAlpha = false;
  std::vector<int> alpha(out.transparent.size(), 255);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = dib + pixelsAt + rowBytes * static_cast<std::size_t>(height - 1 - y);
    const std::uint8_t* mrow = dib + maskAt + maskRow * static_cast<std::size_t>(height - 1 - y);
    for (int x = 0; x < width; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
      COLORREF c = 0;
      if (bpp == 32 || bpp == 24) {
        const std::uint8_t* p = row + static_cast<std::size_t>(x) * (bpp / 8);
        c = RGB(p[2], p[1], p[0]);
        if (bpp == 32) {
          alpha[at] = p[3];
          anyAlpha = anyAlpha || p[3] != 0;
        }
      } else {
        const std::size_t bit = static_cast<std::size_t>(x) * bpp;
        const unsigned index = (row[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
        const std::uint8_t* entry = dib + tableAt + 4 * std::min<std::size_t>(index, colours - 1);
        c = RGB(entry[2], entry[1], entry[0]);
      }
      out.pixels.SetPixel(x, y, c);
      out.transparent[at] = (mrow[x / 8] >> (7 - x % 8)) & 1;
    }
  }
  if (anyAlpha)
    for (std::size_t i = 0; i < alpha.size(); ++i)
      out.transparent[i] = alpha[i] == 0;
  return true;
}
