// CImageList.h - a list of equally wide images cut from a bitmap resource, or filled with icons
// read from icon files.
#pragma once

#include "ui/CUiResources.h"

#include <string>

// Colour depth flag of an image list made empty (kept; every list holds 32-bit colours).
constexpr UINT ILC_COLOR32 = 0x0020;

class CImageList {
public:
  // Cuts bitmap `bitmapId` (current module, else host) into images `cx` pixels wide; `grow` is how
  // many images the list grows by (kept, not used) and `mask` the colour that shows as transparent.
  // False when no module has the bitmap, `cx` is not positive or the list is already made.
  bool Create(UINT bitmapId, int cx, int grow, COLORREF mask);
  // The same with the bitmap given.
  bool Create(const CUiBitmap& bitmap, int cx, int grow, COLORREF mask);
  // An empty list of cx x cy images; the mask colour kIconMask marks transparent pixels of the
  // icons added. `initial` is the room asked for (kept, not used).
  bool Create(int cx, int cy, UINT flags, int initial, int grow);
  // Appends the image of an icon file (the one nearest to the list's width, scaled to the list's
  // size); its index, or -1 when the list is not made or the file is no readable icon.
  int AddIconFile(const std::string& path);
  static constexpr COLORREF kIconMask = RGB(255, 0, 255);
  UINT GetFlags() const { return m_flags; }
  bool DeleteImageList();
  const void* GetSafeHandle() const { return m_made ? this : nullptr; }

  int GetImageCount() const { return m_made && m_cx > 0 ? m_bitmap.width / m_cx : 0; }
  CSize GetImageSize() const { return m_made ? CSize(m_cx, m_bitmap.height) : CSize(); }
  COLORREF GetMaskColor() const { return m_mask; }
  int GetGrow() const { return m_grow; }
  // The colour of pixel (x, y) of image `index`; `transparent` tells whether it is the mask colour.
  COLORREF GetPixel(int index, int x, int y, bool* transparent = nullptr) const;

private:
  bool m_made = false;
  CUiBitmap m_bitmap;
  int m_cx = 0;
  int m_grow = 0;
  COLORREF m_mask = 0;
  UINT m_flags = 0;
};
