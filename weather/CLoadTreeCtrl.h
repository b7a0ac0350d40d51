// CLoadTreeCtrl.h - the tree of the weather year with its image list: bitmap 112 of the module,
// images 16 pixels wide, white transparent. Images (normal, selected): 1 and 2 the year, 3 and 4 a
// month, 5 and 6 a day, 7 and 8 a weekend day, 9 and 10 a holiday; image 0 is blank.
#pragma once

#include "ui/CImageList.h"
#include "ui/CTreeCtrl.h"

class CLoadTreeCtrl : public CTreeCtrl {
public:
  static constexpr UINT IDB_TREE = 112;
  static constexpr int kImageCount = 11;

  // Registers the bitmap with the module's resources (once).
  static void EnsureBitmap();
  // Makes the image list and gives it to the tree; false when the bitmap cannot be found.
  bool SetupImages();
  const CImageList& Images() const { return m_images; }

private:
  CImageList m_images;
};
