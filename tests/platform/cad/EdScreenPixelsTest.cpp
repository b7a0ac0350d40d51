// EdScreenPixelsTest.cpp - world points as pixels of the virtual drawing window under a zoom.
#include "cad/EdScreenPixels.h"

#include "cad/AcApDocManager.h"
#include "cad/EdViewState.h"

#include <gtest/gtest.h>

TEST(EdScreenPixels, the_zoom_fills_the_window_height_and_y_points_down) {
  AcApDocument* previous = acDocManager->curDocument();
  AcApDocument* doc = acDocManager->newDocument();
  ASSERT_NE(doc, nullptr);
  // 800 pixels show 2000 mm: 0.4 pixel per mm around the centre (1000, 500).
  doc->viewState().zoomCentre(AcGePoint3d(1000, 500, 0), 2000.0 * kEdScreenHeightPx / 800);
  const double scale = 800.0 / 2000.0;
  const struct {
    double x, y;
    int px, py;
  } cases[] = {
      {1000, 500, kEdScreenWidthPx / 2, kEdScreenHeightPx / 2},
      {1000 + 100 / scale, 500, kEdScreenWidthPx / 2 + 100, kEdScreenHeightPx / 2},
      {1000, 500 + 100 / scale, kEdScreenWidthPx / 2, kEdScreenHeightPx / 2 - 100},
      {1000 + 1.25 / scale, 500, kEdScreenWidthPx / 2 + 1, kEdScreenHeightPx / 2}, // 1.25 px rounds to 1
      {1000 + 1.5 / scale, 500, kEdScreenWidthPx / 2 + 2, kEdScreenHeightPx / 2},  // half away from zero
  };
  for (const auto& c : cases) {
    const ads_point w = {c.x, c.y, 0};
    int px[2] = {-1, -1};
    ASSERT_TRUE(acedCoordFromWorldToPixel(2, w, px));
    EXPECT_EQ(px[0], c.px) << c.x << "," << c.y;
    EXPECT_EQ(px[1], c.py) << c.x << "," << c.y;
  }
  acDocManager->closeDocument(doc);
  if (previous)
    acDocManager->setCurDocument(previous);
}
