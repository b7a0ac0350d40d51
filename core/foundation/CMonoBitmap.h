// CMonoBitmap.h - a monochrome picture of one bit per pixel and its Windows BMP file form.
//
// The QR Code stamp draws its symbol into such a picture and stores it as a 1-bit BMP file
// (BITMAPFILEHEADER, BITMAPINFOHEADER of 40 bytes, BI_RGB, a two-entry colour table: index 0 black,
// index 1 white, rows bottom-up and padded to four bytes), the format every picture viewer and the
// report templates read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class CMonoBitmap {
public:
  // A white picture of the given size in pixels; a size below 1 gives an empty picture.
  CMonoBitmap(int width, int height);

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  bool IsEmpty() const { return m_width == 0 || m_height == 0; }

  // Pixel (x, y), x to the right and y downwards from the top-left corner. Out of range: reads white,
  // writes nothing.
  bool IsBlack(int x, int y) const;
  void SetPixel(int x, int y, bool black);
  void Fill(bool black);

  // Copies `source` scaled to this picture's size, each target pixel taking the source pixel it falls
  // on (nearest pixel, no smoothing): an integer scale turns each source pixel into a square block.
  void StretchFrom(const CMonoBitmap& source);

  // The BMP file bytes of the picture.
  std::string BmpBytes() const;
  // Writes the BMP file whole or not at all. On failure returns false with the reason in `error`.
  bool SaveBmp(std::string_view path, std::string* error = nullptr) const;

private:
  int m_width = 0;
  int m_height = 0;
  std::vector<unsigned char> m_black; // one byte per pixel, row-major from the top: 1 black, 0 white
};
