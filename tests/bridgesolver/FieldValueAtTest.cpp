// FieldValueAtTest.cpp - the read-out of a gridded field against bilinear values worked by hand.
#include "FieldValueAt.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

XPoly2D Rect(double x0, double y0, double x1, double y1) {
  XPoly2D p;
  p.AppendNode(XPoint(x0, y0));
  p.AppendNode(XPoint(x1, y0));
  p.AppendNode(XPoint(x1, y1));
  p.AppendNode(XPoint(x0, y1));
  return p;
}

// x = 0, 10, 30; y = 0, 20. Values (i, j): row 0: 10, 14, 30; row 1: 18, 22, -100.
SurfaceGrid FieldValueAtField() {
  SurfaceGrid g(3, 2);
  g.xset(0, 0.0f);
  g.xset(1, 10.0f);
  g.xset(2, 30.0f);
  g.yset(0, 0.0f);
  g.yset(1, 20.0f);
  const float row0[] = {10.0f, 14.0f, 30.0f}, row1[] = {18.0f, 22.0f, -100.0f};
  for (int i = 0; i < 3; ++i) {
    g.zset(i, 0, row0[i]);
    g.zset(i, 1, row1[i]);
  }
  return g;
}

TEST(FieldValueAt, BilinearInsideAndNoValueElsewhere) {
  const SurfaceGrid g = FieldValueAtField();
  const XPoly2D outline = Rect(0, 0, 30, 20);
  struct Case {
    XPoint p;
    double want;
  };
  const std::vector<Case> cases{
      // Cell (0..10, 0..20): a = 10 + 8 * 0.25 = 12, b = 14 + 8 * 0.25 = 16, at x = 2.5: 12 + 4 * 0.25 = 13.
      {XPoint(2.5, 5), 13.0},
      {XPoint(0, 0), 10.0},    // a corner, on the outline
      {XPoint(10, 20), 22.0},  // a shared node: the first cell holding it
      // Cell (10..30, 0..20) with its -100 corner counted as -100: at (20, 10): a = 18, b = -35,
      // 18 + (-53) * 0.5 = -8.5.
      {XPoint(20, 10), -8.5},
      {XPoint(30, 20), kNoFieldValue}, // exactly the -100 node
      {XPoint(31, 10), kNoFieldValue}, // outside the outline
      {XPoint(-0.5, 10), kNoFieldValue},
  };
  for (const Case& c : cases) EXPECT_NEAR(FieldValueAt(c.p, outline, g), c.want, 1e-5) << c.p.x << ", " << c.p.y;
}

TEST(FieldValueAt, CellsWithoutValuesAndGridsWithoutCells) {
  SurfaceGrid g = FieldValueAtField();
  for (int i = 1; i < 3; ++i)
    for (int j = 0; j < 2; ++j) g.zset(i, j, -100.0f);
  // The outline reaches beyond the grid.
  const XPoly2D outline = Rect(0, 0, 40, 20);
  EXPECT_EQ(FieldValueAt(XPoint(20, 10), outline, g), kNoFieldValue); // all four corners without value
  EXPECT_EQ(FieldValueAt(XPoint(35, 10), outline, g), kNoFieldValue); // inside the outline, in no cell
  EXPECT_NEAR(FieldValueAt(XPoint(5, 10), outline, g), (10 + 18 - 100 - 100) / 4.0, 1e-5);

  SurfaceGrid single(1, 1);
  single.zset(0, 0, 5.0f);
  EXPECT_EQ(FieldValueAt(XPoint(0, 0), outline, single), kNoFieldValue);
  EXPECT_EQ(FieldValueAt(XPoint(5, 5), outline, SurfaceGrid()), kNoFieldValue);
  EXPECT_EQ(FieldValueAt(XPoint(5, 10), XPoly2D(), FieldValueAtField()), kNoFieldValue);
}

}  // namespace
