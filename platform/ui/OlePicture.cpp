// OlePicture.cpp - decoded pictures: their size in hundredths of a millimetre and their drawing.
#include "ui/OlePicture.h"

#include "ui/CDC.h"
#include "ui/PictureDecode.h"

#include <cstring>
#include <utility>

IPicture::IPicture(CBitmap pixels, std::vector<bool> transparent)
    : m_pixels(std::move(pixels)), m_transparent(std::move(transparent)),
      m_himetricWidth(MulDiv(m_pixels.Width(), kHimetricPerInch, kScreenPixelsPerInch)),
      m_himetricHeight(MulDiv(m_pixels.Height(), kHimetricPerInch, kScreenPixelsPerInch)) {
  if (m_transparent.size() != m_pixels.Pixels().size())
    m_transparent.clear();
}

bool IPicture::IsTransparent(int x, int y) const {
  if (m_transparent.empty() || x < 0 || y < 0 || x >= PixelWidth() || y >= PixelHeight())
    return false;
  return m_transparent[static_cast<std::size_t>(y) * static_cast<std::size_t>(PixelWidth()) + static_cast<std::size_t>(x)];
}

bool IPicture::Render(CDC* dc, int x, int y, int cx, int cy, long xSrc, long ySrc, long cxSrc, long cySrc) const {
  CBitmap* target = dc ? dc->GetCurrentBitmap() : nullptr;
  if (!target || cx <= 0 || cy <= 0 || cxSrc <= 0 || cySrc <= 0 || m_himetricWidth <= 0 || m_himetricHeight <= 0)
    return false;
  // The source point under the centre of target pixel i, first in hundredths of a millimetre, then
  // in the picture's pixels (64-bit: the products pass 2^31 for large pictures).
  auto sourcePixel = [](int i, int extent, long from, long span, int pixels, long himetric) {
    const std::int64_t h = from + (std::int64_t{2} * i + 1) * span / (std::int64_t{2} * extent);
    return static_cast<int>(h * pixels / himetric);
  };
  for (int j = 0; j < cy; ++j) {
    const int sy = sourcePixel(j, cy, ySrc, cySrc, PixelHeight(), m_himetricHeight);
    if (sy < 0 || sy >= PixelHeight())
      continue;
    for (int i = 0; i < cx; ++i) {
      const int sx = sourcePixel(i, cx, xSrc, cxSrc, PixelWidth(), m_himetricWidth);
      if (sx < 0 || sx >= PixelWidth() || IsTransparent(sx, sy))
        continue;
      target->SetPixel(x + i, y + j, m_pixels.GetPixel(sx, sy));
    }
  }
  return true;
}

std::unique_ptr<IPicture> OleLoadPicture(IStream& stream, std::string* error) {
  const std::uint8_t* data = stream.Data();
  const std::size_t size = stream.Size();
  SDecodedPicture decoded;
  std::string why;
  bool ok = false;
  if (size >= 4 && std::memcmp(data, "GIF8", 4) == 0)
    ok = DecodeGif(data, size, decoded, why);
  else if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
    ok = DecodeJpeg(data, size, decoded, why);
  else if (size >= 2 && data[0] == 'B' && data[1] == 'M')
    ok = DecodeBmp(data, size, decoded, why);
  else if (size >= 4 && data[0] == 0 && data[1] == 0 && data[2] == 1 && data[3] == 0)
    ok = DecodeIco(data, size, decoded, why);
  else
    why = size == 0 ? "no data" : "not a GIF, JPEG, BMP or icon picture";
  if (!ok) {
    if (error)
      *error = why;
    return nullptr;
  }
  stream.Seek(size);
  return std::make_unique<IPicture>(std::move(decoded.pixels), std::move(decoded.transparent));
}
