// CImageList.h - a list of equally wide images cut from a bitmap resource.
#pragma once

#include "ui/CUiResources.h"

class CImageList {
public:
  // Cuts bitmap `bitmapId` (current module, else host) into images `cx` pixels wide; `grow` is how
  // many images the list grows by (kept, not used) and `mask` the colour that shows as transparent.
  // False when no module has the bitmap, `cx` is not positive or the list is already made.
  bool Create(UINT bitmapId, int cx, int grow, COLORREF mask);
  // The same with the bitmap given.
  bool Create(const CUiBitmap& bitmap, int cx, int grow, COLORREF mask);
  bool DeleteImageList();
  const void* GetSafeHandle() const { return m_made ? this : nullptr; }

  int GetImageCount() const { return m_made ? m_bitmap.width / m_cx : 0; }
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
};
