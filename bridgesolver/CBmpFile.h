// CBmpFile.h - an off-screen 24-bit picture with a device context to draw on, saved as a picture
// file.
//
// InitBmpFile makes the picture: a memory device context with the picture's bitmap selected, in
// transparent background mode with a white background colour. The pixels start black; callers fill
// the picture first. SaveFile writes a Windows bitmap file of 24 bits per pixel (rows bottom-up,
// each padded to a multiple of 4 bytes: a 3 x 2 picture is 54 + 24 bytes), or a PNG file for a name
// ending in ".png". A picture is never copied: its context and bitmap are its own.
#pragma once

#include "ui/UiDefs.h"

#include <cstdint>
#include <memory>
#include <string>

class CBitmap;
class CDC;

// The info header of a picture, as the bitmap file holds it.
struct SBmpInfoHeader {
  std::uint32_t biSize = 40;
  std::int32_t biWidth = 0;
  std::int32_t biHeight = 0; // positive: rows bottom-up
  std::uint16_t biPlanes = 1;
  std::uint16_t biBitCount = 24;
  std::uint32_t biCompression = 0; // BI_RGB
  std::uint32_t biSizeImage = 0;
  std::int32_t biXPelsPerMeter = 0;
  std::int32_t biYPelsPerMeter = 0;
  std::uint32_t biClrUsed = 0;
  std::uint32_t biClrImportant = 0;
};

class CBmpFile {
public:
  explicit CBmpFile(int width = 512, int height = 512);
  virtual ~CBmpFile();
  CBmpFile(const CBmpFile&) = delete;
  CBmpFile& operator=(const CBmpFile&) = delete;

  // Makes the header, the context and the bitmap for width x height pixels. False when the size is
  // not one a bitmap may have (nothing is made then).
  bool InitBmpFile(int width, int height);
  // The context to draw on; null before InitBmpFile.
  CDC* GetDc() const { return m_pDC.get(); }
  CRect GetDcRect() const { return CRect(0, 0, m_nWidth, m_nHeight); }
  const SBmpInfoHeader* GetInfoHeader() const { return m_pInfo.get(); }
  const CBitmap* GetBitmap() const { return m_pBitmap.get(); }
  int GetWidth() const { return m_nWidth; }
  int GetHeight() const { return m_nHeight; }
  int GetBitsPerPixel() const { return m_nBitsPerPixel; }

  // Writes the picture whole, through a temporary file. False, with the file as it was, when the
  // picture is not made or the file cannot be written.
  bool SaveFile(const std::string& path) const;

private:
  std::unique_ptr<CDC> m_pDC;
  std::unique_ptr<CBitmap> m_pBitmap;
  std::unique_ptr<SBmpInfoHeader> m_pInfo;
  int m_nWidth;
  int m_nHeight;
  int m_nBitsPerPixel = 24;
};
