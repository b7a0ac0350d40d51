// CBitmap.h - a bitmap of colour pixels in memory, drawn on through a memory device context.
//
// Pixels are 0x00BBGGRR colours, row by row from the top. A new bitmap is black, as a new bitmap
// compatible with a desktop screen is; every device context here is one of 32-bit colour, so a
// compatible bitmap is simply a bitmap of that size. A bitmap resource of the current module
// (CUiResources) loads into one with LoadBitmap. Selected into a memory device context
// (CDC::CreateCompatibleDC, CDC::SelectObject), it takes the fills and copies made on the context.
//
// Sizes are bounded: a side of at most kMaxBitmapSide pixels and at most kMaxBitmapPixels pixels
// in all, so that a damaged picture header cannot ask for gigabytes; a larger request fails.
// A bitmap is not locked: code that draws into one from two threads holds its own lock.
#pragma once

#include "ui/UiDefs.h"

#include <cstdint>
#include <vector>

class CDC;

// What GetBitmap reports of a bitmap.
struct BITMAP {
  int bmType = 0;
  int bmWidth = 0;          // pixels
  int bmHeight = 0;         // pixels
  int bmWidthBytes = 0;     // bytes of one row
  unsigned short bmPlanes = 1;
  unsigned short bmBitsPixel = 32;
  const void* bmBits = nullptr; // the first pixel of the top row
};

// The colour GetPixel answers for a point outside the bitmap.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// Largest side and largest pixel count of a bitmap: 64 Mi pixels are 256 MiB of colours, far more
// than any window or picture of the suite shows.
constexpr int kMaxBitmapSide = 16384;
constexpr std::int64_t kMaxBitmapPixels = std::int64_t{64} * 1024 * 1024;

class CBitmap {
public:
  CBitmap() = default;
  CBitmap(const CBitmap&) = delete;
  CBitmap& operator=(const CBitmap&) = delete;
  CBitmap(CBitmap&& other) noexcept;
  CBitmap& operator=(CBitmap&& other) noexcept;

  // A black bitmap of width x height pixels. False, leaving the bitmap as it was, when it is
  // already made, a side is below 1 or the size is over the limits above.
  bool CreateBitmap(int width, int height);
  // A bitmap for drawing on `dc` (any context: all are 32-bit colour); as CreateBitmap otherwise.
  bool CreateCompatibleBitmap(const CDC* dc, int width, int height);
  // The bitmap resource `id` of the current module, else of the host. False when neither has it,
  // its pixels do not match its size, or the bitmap is already made.
  bool LoadBitmap(UINT id);
  // Frees the pixels; the bitmap can be made again. False when it was not made.
  bool DeleteObject();
  // Non-null once the bitmap is made.
  const void* GetSafeHandle() const { return m_made ? this : nullptr; }

  // Fills `bm` with the size and layout; the size of BITMAP, or 0 when the bitmap is not made.
  int GetBitmap(BITMAP* bm) const;
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  CSize GetSize() const { return {m_width, m_height}; }

  // The pixel at (x, y); CLR_INVALID outside the bitmap.
  COLORREF GetPixel(int x, int y) const;
  // Sets the pixel; false outside the bitmap.
  bool SetPixel(int x, int y, COLORREF color);
  // Fills the part of `rect` that lies on the bitmap.
  void FillRect(const CRect& rect, COLORREF color);
  // Copies the cx x cy pixels at (xSrc, ySrc) of `source` to (x, y), clipped to both bitmaps; a copy
  // within one bitmap may overlap. Pixels of `skip`, when given, are not copied (a transparent colour).
  void CopyFrom(int x, int y, int cx, int cy, const CBitmap& source, int xSrc, int ySrc,
                const COLORREF* skip = nullptr);
  // All pixels, row by row from the top (empty when not made).
  const std::vector<COLORREF>& Pixels() const { return m_pixels; }
  // The pixels for drawing into them (the raster canvas); null when not made.
  COLORREF* Bits() { return m_made ? m_pixels.data() : nullptr; }

  // Whether width x height is a size a bitmap may have.
  static bool IsValidSize(int width, int height);

private:
  bool m_made = false;
  int m_width = 0;
  int m_height = 0;
  std::vector<COLORREF> m_pixels;
};
