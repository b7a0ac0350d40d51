// BmpDecode.cpp - Windows bitmap files (uncompressed or with bit fields), read by hand.
//
// Layout: a 14-byte file header ("BM", size, reserved, offset of the pixels), an information
// header (12 bytes for the old core form, 40 or more otherwise), the bit masks (bit fields with a
// 40-byte header), the colour table, and the rows from the bottom (a negative height: from the
// top), each padded to a multiple of 4 bytes. Every offset and size is checked against the data
// before it is read; run-length compressed bitmaps are refused.
#include "ui/PictureDecode.h"

#include <bit>

namespace {

constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;

std::uint32_t U16(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// A channel taken out of a pixel by its mask and scaled to 0..255.
struct SChannel {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint32_t max = 0;
  explicit SChannel(std::uint32_t m) : mask(m) {
    if (m) {
      shift = std::countr_zero(m);
      max = m >> shift;
    }
  }
  int Of(std::uint32_t v) const {
    if (!max)
      return 0;
    return static_cast<int>((((v & mask) >> shift) * 255 + max / 2) / max);
  }
};

} // namespace

bool DecodeBmp(const std::uint8_t* data, std::size_t size, SDecodedPicture& out, std::string& error) {
  auto fail = [&](const char* why) {
    error = std::string("BMP: ") + why;
    return false;
  };
  if (size < 14 + 12 || data[0] != 'B' || data[1] != 'M')
    return fail("the headers are cut short");
  const std::size_t pixelOffset = U32(data + 10);
  const std::size_t infoSize = U32(data + 14);
  if (infoSize != 12 && infoSize < 40)
    return fail("an unknown information header");
  if (14 + infoSize > size)
    return fail("the headers are cut short");
  const std::uint8_t* info = data + 14;
  std::int64_t width, height;
  std::uint32_t bits, compression = kBiRgb, used = 0;
  if (infoSize == 12) {
    width = U16(info + 4);
    height = U16(info + 6);
    bits = U16(info + 10);
  } else {
    width = static_cast<std::int32_t>(U32(info + 4));
    height = static_cast<std::int32_t>(U32(info + 8));
    bits = U16(info + 14);
    compression = U32(info + 16);
    used = U32(info + 32);
  }
  const bool topDown = height < 0;
  if (topDown)
    height = -height;
  if (width < 1 || height < 1 || width > kMaxBitmapSide || height > kMaxBitmapSide ||
      !CBitmap::IsValidSize(static_cast<int>(width), static_cast<int>(height)))
    return fail("the picture size is empty or too large");
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
    return fail("an unsupported number of bits a pixel");
  if (compression != kBiRgb && !(compression == kBiBitfields && (bits == 16 || bits == 32)))
    return fail("compressed bitmaps are not read");

  std::size_t pos = 14 + infoSize;
  // Bit masks of 16- and 32-bit pixels: 5-5-5 and 8-8-8 unless bit fields give them.
  std::uint32_t masks[3] = {bits == 16 ? 0x7C00u : 0xFF0000u, bits == 16 ? 0x03E0u : 0x00FF00u,
                            bits == 16 ? 0x001Fu : 0x0000FFu};
  if (compression == kBiBitfields) {
    const std::uint8_t* m = infoSize >= 52 ? info + 40 : data + pos;
    if (infoSize < 52) {
      if (pos + 12 > size)
        return fail("the bit masks are cut short");
      pos += 12;
    }
    for (int i = 0; i < 3; ++i)
      masks[i] = U32(m + 4 * i);
  }
  std::vector<COLORREF> palette;
  if (bits <= 8) {
    const std::size_t entry = infoSize == 12 ? 3 : 4;
    const std::size_t full = std::size_t{1} << bits;
    const std::size_t count = used == 0 || used > full ? full : used;
    if (pos + count * entry > size)
      return fail("the colour table is cut short");
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint8_t* e = data + pos + i * entry;
      palette.push_back(RGB(e[2], e[1], e[0]));
    }
  }
  const std::size_t stride = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
  if (pixelOffset > size || (size - pixelOffset) / stride < static_cast<std::size_t>(height))
    return fail("the pixels are cut short");

  const int w = static_cast<int>(width), h = static_cast<int>(height);
  CBitmap pixels;
  if (!pixels.CreateBitmap(w, h))
    return fail("no memory for the picture");
  const SChannel red(masks[0]), green(masks[1]), blue(masks[2]);
  for (int row = 0; row < h; ++row) {
    const std::uint8_t* p = data + pixelOffset + static_cast<std::size_t>(row) * stride;
    const int y = topDown ? row : h - 1 - row;
    for (int x = 0; x < w; ++x) {
      COLORREF c = 0;
      if (bits <= 8) {
        const std::size_t bit = static_cast<std::size_t>(x) * bits;
        const unsigned index = (p[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
        // An index past the colour table is drawn black.
        c = index < palette.size() ? palette[index] : RGB(0, 0, 0);
      } else if (bits == 24) {
        const std::uint8_t* q = p + 3 * static_cast<std::size_t>(x);
        c = RGB(q[2], q[1], q[0]);
      } else {
        const std::uint32_t v = bits == 16 ? U16(p + 2 * static_cast<std::size_t>(x)) : U32(p + 4 * static_cast<std::size_t>(x));
        c = RGB(red.Of(v), green.Of(v), blue.Of(v));
      }
      pixels.SetPixel(x, y, c);
    }
  }
  out.pixels = std::move(pixels);
  out.transparent.clear();
  return true;
}
