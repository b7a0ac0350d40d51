// WidgetKitBitmaps.cpp - drawing and registering WidgetKit's bitmaps.
#include "WidgetKitBitmaps.h"

#ifndef VESK_MODULE_NAME
#define VESK_MODULE_NAME "WidgetKit"
#endif

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255); // transparent in the image lists
constexpr COLORREF kFrame = RGB(51, 51, 51);
constexpr COLORREF kFace = RGB(254, 254, 254); // not the transparent white
constexpr COLORREF kMark = RGB(0, 0, 0);
constexpr COLORREF kPartly = RGB(128, 128, 128);

struct Canvas {
  CUiBitmap& b;
  void Set(int x, int y, COLORREF c) {
    if (x >= 0 && x < b.width && y >= 0 && y < b.height)
      b.pixels[static_cast<std::size_t>(y * b.width + x)] = c;
  }
  void Fill(int x0, int y0, int x1, int y1, COLORREF c) { // inclusive corners
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        Set(x, y, c);
  }
  void Frame(int x0, int y0, int x1, int y1, COLORREF c) {
    for (int x = x0; x <= x1; ++x) {
      Set(x, y0, c);
      Set(x, y1, c);
    }
    for (int y = y0; y <= y1; ++y) {
      Set(x0, y, c);
      Set(x1, y, c);
    }
  }
};

CUiBitmap Blank(UINT id, int width, int height) {
  CUiBitmap b;
  b.id = id;
  b.width = width;
  b.height = height;
  b.pixels.assign(static_cast<std::size_t>(width * height), kWhite);
  return b;
}

// Registers the bitmaps when the library is loaded.
const bool s_registered = [] {
  CUiResources::RegisterBitmap(VESK_MODULE_NAME, MakeTreeStateBitmap());
  CUiResources::RegisterBitmap(VESK_MODULE_NAME, MakeTreeItemBitmap());
  return true;
}();

} // namespace

const char* WidgetKitModuleName() { return VESK_MODULE_NAME; }

CUiBitmap MakeTreeStateBitmap() {
  CUiBitmap b = Blank(129, 4 * 13, 13);
  Canvas c{b};
  for (int image = 1; image < 4; ++image) {
    const int x = image * 13;
    c.Fill(x + 1, 1, x + 11, 11, kFace);
    c.Frame(x + 1, 1, x + 11, 11, kFrame);
  }
  // Partly checked: a grey square inside the box.
  c.Fill(2 * 13 + 4, 4, 2 * 13 + 8, 8, kPartly);
  // Checked: a tick, two pixels thick, from (3, 6) down to (5, 8) and up to (9, 4).
  const int x = 3 * 13;
  const int tick[][2] = {{3, 6}, {4, 7}, {5, 8}, {6, 7}, {7, 6}, {8, 5}, {9, 4}};
  for (const auto& p : tick) {
    c.Set(x + p[0], p[1], kMark);
    c.Set(x + p[0], p[1] + 1, kMark);
  }
  return b;
}

CUiBitmap MakeTreeItemBitmap() {
  CUiBitmap b = Blank(130, 2 * 16, 16);
  Canvas c{b};
  // A folder: tab and body in yellow with a brown outline.
  const COLORREF yellow = RGB(255, 204, 64), brown = RGB(153, 102, 0);
  c.Fill(1, 3, 6, 4, yellow);
  c.Frame(1, 3, 6, 4, brown);
  c.Fill(1, 5, 14, 13, yellow);
  c.Frame(1, 5, 14, 13, brown);
  // A sheet: a white-faced page with a grey outline and three lines of text.
  const COLORREF grey = RGB(96, 96, 96), blue = RGB(64, 96, 192);
  c.Fill(16 + 3, 1, 16 + 12, 14, kFace);
  c.Frame(16 + 3, 1, 16 + 12, 14, grey);
  for (int y : {4, 7, 10})
    c.Fill(16 + 5, y, 16 + 10, y, blue);
  return b;
}
