// OlePicture.h - pictures read from a stream (GIF, JPEG, BMP) and drawn into a device context.
//
// OleLoadPicture reads the whole stream and decodes it by its signature: "GIF8" (the first image of
// the file, with its transparent colour), the JPEG start marker FF D8 FF, or "BM" (Windows bitmaps
// with 1, 4, 8, 16, 24 or 32 bits a pixel, uncompressed or with bit fields). Anything else, a file
// that is cut short or damaged, or a picture larger than a bitmap may be (CBitmap.h) is refused.
// GIF decoding uses giflib, JPEG decoding libjpeg; bitmaps are read here.
//
// A picture's size is reported in hundredths of a millimetre, as its pixels measure on a screen of
// 96 pixels per inch (a resolution stored in the file is not used). A GIF's picture is its first
// image at that image's own size, whatever the logical screen around it.
#pragma once

#include "ui/CBitmap.h"
#include "ui/GlobalMemory.h"

#include <memory>
#include <string>
#include <vector>

class CDC;

// Hundredths of a millimetre in an inch.
constexpr int kHimetricPerInch = 2540;

class IPicture {
public:
  IPicture(CBitmap pixels, std::vector<bool> transparent);

  // Size in hundredths of a millimetre.
  long get_Width() const { return m_himetricWidth; }
  long get_Height() const { return m_himetricHeight; }
  // Size in pixels.
  int PixelWidth() const { return m_pixels.Width(); }
  int PixelHeight() const { return m_pixels.Height(); }
  // The decoded pixel (x, y) and whether it is transparent.
  COLORREF GetPixel(int x, int y) const { return m_pixels.GetPixel(x, y); }
  bool IsTransparent(int x, int y) const;

  // Draws the part (xSrc, ySrc, cxSrc, cySrc) of the picture, in hundredths of a millimetre from its
  // top-left corner, into the rectangle (x, y, cx, cy) of `dc` (pixels), scaled to it (each target
  // pixel takes the source pixel under its centre). Transparent pixels leave the target as it was.
  // False when `dc` holds no pixels (not a memory context with a bitmap) or a size is not positive.
  bool Render(CDC* dc, int x, int y, int cx, int cy, long xSrc, long ySrc, long cxSrc, long cySrc) const;

private:
  CBitmap m_pixels;
  std::vector<bool> m_transparent; // per pixel, row by row; empty: none is
  long m_himetricWidth;
  long m_himetricHeight;
};

// Reads the stream from its start and decodes the picture; null when it cannot, with the reason in
// `error` when asked.
std::unique_ptr<IPicture> OleLoadPicture(IStream& stream, std::string* error = nullptr);
