// CLoadTreeCtrl.cpp - the weather tree's images, drawn here: a book for the year, a calendar sheet
// for a month, a page for a day (a blue corner on weekends, a red one on holidays); the selected
// image of each has a dark frame.
#include "weather/CLoadTreeCtrl.h"

#include "ui/CUiResources.h"

namespace {

// Draws the tree's icons pixel by pixel into one strip of square cells, registers the strip as a
// bitmap of the module and cuts the image list from it. Book, Calendar and Page each draw into a
// single cell through Image, and MakeBitmap decides which cell holds which icon.
constexpr int kSize = 16;
constexpr COLORREF kWhite = RGB(255, 255, 255); // transparent
constexpr COLORREF kOutline = RGB(64, 64, 64);
constexpr COLORREF kSelected = RGB(0, 0, 128);

struct Image {
  CUiBitmap& b;
  int index;
  void Fill(int x0, int y0, int x1, int y1, COLORREF c) { // inclusive corners
    // Cells lie side by side, so x in cell 3 is column 48 + x of the strip. Nothing is clipped:
    // coordinates must stay within 0 to 15.
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        b.pixels[static_cast<std::size_t>(y * b.width + index * kSize + x)] = c;
  }
  void Frame(int x0, int y0, int x1, int y1, COLORREF c) {
    Fill(x0, y0, x1, y0, c);
    Fill(x0, y1, x1, y1, c);
    Fill(x0, y0, x0, y1, c);
    Fill(x1, y0, x1, y1, c);
  }
};

void Book(Image im, bool selected) {
  im.Fill(3, 2, 12, 13, RGB(0, 128, 128));
  im.Fill(4, 3, 5, 12, RGB(0, 96, 96));
  im.Frame(3, 2, 12, 13, selected ? kSelected : kOutline);
}

void Calendar(Image im, bool selected) {
  im.Fill(2, 3, 13, 13, RGB(250, 250, 240));
  im.Fill(2, 3, 13, 5, RGB(200, 60, 60));
  // Gives three rows (7, 9, 11) of three marks (4, 7, 10), each two pixels wide.
  for (int y = 7; y <= 11; y += 2)
    for (int x = 4; x <= 11; x += 3)
      im.Fill(x, y, x + 1, y, RGB(96, 96, 96));
  im.Frame(2, 3, 13, 13, selected ? kSelected : kOutline);
}

void Page(Image im, bool selected, COLORREF corner) {
  // Slightly off white, because pure white would become transparent.
  im.Fill(4, 2, 11, 13, RGB(250, 250, 250));
  for (int y = 5; y <= 11; y += 2)
    im.Fill(6, y, 9, y, RGB(128, 128, 128));
  if (corner != kWhite)
    im.Fill(8, 2, 11, 4, corner);
  im.Frame(4, 2, 11, 13, selected ? kSelected : kOutline);
}

CUiBitmap MakeBitmap() {
  CUiBitmap b;
  b.id = CLoadTreeCtrl::IDB_TREE;
  b.width = kSize * CLoadTreeCtrl::kImageCount;
  b.height = kSize;
  b.pixels.assign(static_cast<std::size_t>(b.width * b.height), kWhite);
  for (bool selected : {false, true}) {
    // Plain images get the odd indices 1 to 9, each selected one the index after it. Cell 0 stays
    // transparent, and kImageCount must be at least 11.
    const int s = selected ? 1 : 0;
    Book({b, 1 + s}, selected);
    Calendar({b, 3 + s}, selected);
    Page({b, 5 + s}, selected, kWhite);
    Page({b, 7 + s}, selected, RGB(0, 0, 255));
    Page({b, 9 + s}, selected, RGB(255, 0, 0));
  }
  return b;
}

} // namespace

void CLoadTreeCtrl::EnsureBitmap() {
  // A bitmap already registered under this id is kept.
  if (!CUiResources::FindBitmap(VESK_MODULE_NAME, IDB_TREE))
    CUiResources::RegisterBitmap(VESK_MODULE_NAME, MakeBitmap());
}

bool CLoadTreeCtrl::SetupImages() {
  EnsureBitmap();
  const CUiBitmap* bitmap = CUiResources::FindBitmap(VESK_MODULE_NAME, IDB_TREE);
  if (!bitmap || !m_images.Create(*bitmap, kSize, 24, kWhite))
    return false;
  SetImageList(&m_images, TVSIL_NORMAL);
  return true;
}
