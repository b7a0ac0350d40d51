// WindRoseTest.cpp - the geometry of the wind rose: the scale, the rings, the north-up clockwise
// placement, and lines for a lone direction against triangles for neighbours; the rose's pixels.
#include "weather/WindRose.h"

#include "ui/CBitmap.h"
#include "ui/CDC.h"

#include <gtest/gtest.h>

namespace {

const CRect kGroup{0, 0, 630, 485}; // area 600 × 425: R = 127, centre (295, 247)

TEST(WindRose, scale_rings_and_centre) {
  SWindStats s;
  s.frequency[0] = 0.37; // 37 % outweighs the speed: 8 rings, scale 40
  s.speed[0] = 3.2;
  const SWindRoseLayout l = LayoutWindRose(kGroup, s);
  EXPECT_EQ(l.area, (CRect{15, 45, 615, 470}));
  EXPECT_EQ(l.legend, (CRect{485, 340, 615, 470}));
  EXPECT_EQ(l.radius, 127);
  EXPECT_EQ(l.centre, (CPoint{295, 247}));
  EXPECT_EQ(l.rings, 8);
  EXPECT_EQ(l.scaleMax, 40);
  ASSERT_EQ(l.webs.size(), 8u);
  EXPECT_EQ(l.webs[0][0], (CPoint{295 + 127, 247})); // the outermost ring's east corner
  EXPECT_EQ(l.webs[0][4], (CPoint{295, 247 - 127})); // a quarter turn on: north, up on the screen
  EXPECT_EQ(l.webs[7][0], (CPoint{295 + 16, 247})); // the innermost, 1/8 of R
}

TEST(WindRose, a_lone_direction_is_a_thick_line_and_neighbours_make_triangles) {
  SWindStats s;
  s.frequency[4] = 0.5; // east alone: a line to the right
  s.frequency[8] = 0.25; // south and south-south-west: triangles
  s.frequency[9] = 0.25;
  const SWindRoseLayout l = LayoutWindRose(kGroup, s);
  ASSERT_EQ(l.shapes.size(), 3u);
  EXPECT_EQ(l.shapes[0].kind, SWindRoseShape::kLine);
  EXPECT_EQ(l.shapes[0].penWidth, 2);
  EXPECT_EQ(l.shapes[0].color, kWindRoseFrequencyColor);
  EXPECT_EQ(l.shapes[0].point, (CPoint{295 + 127, 247})); // 50 % is the scale maximum
  EXPECT_EQ(l.shapes[1].kind, SWindRoseShape::kTriangle);
  EXPECT_EQ(l.shapes[1].point, (CPoint{295, 247 + 64})); // south, half the radius, down
  EXPECT_EQ(l.shapes[1].neighbour, l.shapes[2].point);
  EXPECT_EQ(l.shapes[2].kind, SWindRoseShape::kTriangle);
  EXPECT_EQ(l.shapes[2].neighbour, l.shapes[1].point); // the next is empty: the previous one
}

TEST(WindRose, calm_only_has_no_scale_and_nothing_drawn) {
  SWindStats s;
  s.calm = 1;
  const SWindRoseLayout l = LayoutWindRose(kGroup, s);
  EXPECT_EQ(l.rings, 0);
  EXPECT_TRUE(l.webs.empty());
  EXPECT_TRUE(l.shapes.empty());
}

} // namespace

namespace {

TEST(WindRose, labels_sit_beside_their_corners_and_are_the_hit_areas) {
  SWindStats s;
  s.frequency[2] = 0.4;
  s.speed[2] = 2.5;
  s.calm = 0.125;
  const SWindRoseLayout l = LayoutWindRose(kGroup, s);
  // 北 (one double-byte character, 12 × 12 pixels) centred above the north corner (295, 120).
  EXPECT_EQ(l.labels[0], (CRect{289, 108, 301, 120}));
  // 南 centred below the south corner.
  EXPECT_EQ(l.labels[8], (CRect{289, 374, 301, 386}));
  EXPECT_GT(l.labels[4].left, l.centre.x + l.radius); // east to the right
  EXPECT_LT(l.labels[12].right, l.centre.x - l.radius); // west to the left
  EXPECT_EQ(HitWindRoseLabel(l, CPoint{295, 115}), 0);
  EXPECT_EQ(HitWindRoseLabel(l, l.centre), -1);
  const auto lines = WindRoseLegendLines(s, 2, "m/s");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "当前风向=东北");
  EXPECT_EQ(lines[1], "当前风频=40.0%");
  EXPECT_EQ(lines[2], "平均风速=2.5m/s");
  EXPECT_EQ(lines[3], "静风=12.5%");
}

} // namespace

namespace {

// The rose of `stats` drawn on a memory context covering its area, as the dialog paints it.
struct RosePicture {
  CDC dc;
  CBitmap bmp;
  SWindRoseLayout layout;
  CPoint origin;
  RosePicture(const SWindStats& stats, int current) : layout(LayoutWindRose(kGroup, stats)) {
    origin = CPoint{layout.area.left, layout.area.top};
    dc.CreateCompatibleDC(nullptr);
    bmp.CreateBitmap(layout.area.Width(), layout.area.Height());
    dc.SelectObject(&bmp);
    CFont font;
    MakeWindRoseFont(nullptr, font);
    DrawWindRose(dc, layout, stats, current, "m/s", &font, origin);
    dc.DeleteDC();
  }
  // The pixel at a point of the layout (client pixels).
  COLORREF At(CPoint p) const { return bmp.GetPixel(p.x - origin.x, p.y - origin.y); }
  COLORREF At(int x, int y) const { return At(CPoint{x, y}); }
  int Count(const CRect& r, COLORREF c) const {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        n += At(x, y) == c;
    return n;
  }
};

TEST(WindRosePixels, a_lone_direction_is_a_two_pixel_line_and_neighbours_a_filled_triangle) {
  SWindStats s;
  s.frequency[4] = 0.5;  // east alone
  s.frequency[8] = 0.25; // south and south-south-west, neighbours
  s.frequency[9] = 0.25;
  const RosePicture p(s, 4);
  const CPoint c = p.layout.centre; // (295, 247); 50 % reaches R = 127
  // East: every column between the centre and the point holds exactly two pixels of the line,
  // on the centre's row and one beside it.
  for (int x = c.x + 3; x < c.x + 124; ++x) {
    EXPECT_EQ(p.Count(CRect{x, c.y - 6, x + 1, c.y + 7}, kWindRoseFrequencyColor), 2) << "column " << x;
    EXPECT_EQ(p.At(x, c.y), kWindRoseFrequencyColor) << x;
  }
  EXPECT_NE(p.At(c.x + 131, c.y), kWindRoseFrequencyColor) << "the line ends at its value";
  // South and south-south-west: the triangle between the centre and their points, filled.
  const CPoint south = p.layout.shapes[1].point, ssw = p.layout.shapes[2].point;
  const CPoint centroid{(c.x + south.x + ssw.x) / 3, (c.y + south.y + ssw.y) / 3};
  for (int dy = -4; dy <= 4; ++dy)
    for (int dx = -2; dx <= 2; ++dx)
      EXPECT_EQ(p.At(centroid.x + dx, centroid.y + dy), kWindRoseFrequencyColor) << dx << "," << dy;
  // Its outline is black: the edge from the centre down to the south point.
  for (int y = c.y + 10; y < south.y - 2; y += 7)
    EXPECT_EQ(p.At(c.x, y), RGB(0, 0, 0)) << y;
  // Nothing is filled east of that edge nor in the other quarters.
  EXPECT_EQ(p.Count(CRect{c.x + 1, c.y + 3, c.x + 60, c.y + 127}, kWindRoseFrequencyColor), 0);
  EXPECT_EQ(p.Count(CRect{c.x - 127, c.y - 127, c.x - 1, c.y - 3}, kWindRoseFrequencyColor), 0);
  // The area is white where nothing is drawn, and its corners too.
  EXPECT_EQ(p.At(p.layout.area.left, p.layout.area.top), RGB(255, 255, 255));
  EXPECT_EQ(p.At(c.x - 100, c.y - 100), RGB(255, 255, 255));
}

TEST(WindRosePixels, speeds_follow_frequencies_and_the_current_name_is_green) {
  SWindStats s;
  s.frequency[0] = 0.2; // north: 20 % of the 40 scale, 63 pixels up
  s.speed[0] = 40;      // 40 m/s: the whole radius, drawn over the frequency
  s.speed[12] = 10;     // west alone in speed
  const RosePicture p(s, 12);
  const CPoint c = p.layout.centre;
  ASSERT_EQ(p.layout.scaleMax, 40);
  EXPECT_EQ(p.At(c.x, c.y - 30), kWindRoseSpeedColor) << "the speed line lies over the frequency line";
  EXPECT_EQ(p.At(c.x, c.y - 100), kWindRoseSpeedColor);
  EXPECT_EQ(p.Count(CRect{c.x - 8, c.y - 60, c.x + 8, c.y - 10}, kWindRoseFrequencyColor), 0);
  EXPECT_EQ(p.At(c.x - 20, c.y), kWindRoseSpeedColor) << "west, a quarter of the radius";
  EXPECT_NE(p.At(c.x - 40, c.y), kWindRoseSpeedColor);
  // The names: the current one (西) green, the others black.
  EXPECT_GT(p.Count(p.layout.labels[12], RGB(0, 128, 0)), 10);
  EXPECT_EQ(p.Count(p.layout.labels[0], RGB(0, 128, 0)), 0);
  EXPECT_GT(p.Count(p.layout.labels[0], RGB(0, 0, 0)), 10);
  // The legend's colour squares and lines.
  EXPECT_GT(p.Count(p.layout.legend, kWindRoseFrequencyColor), 100);
  EXPECT_GT(p.Count(p.layout.legend, kWindRoseSpeedColor), 100);
  EXPECT_GT(p.Count(CRect{p.layout.legend.left, p.layout.legend.top, p.layout.legend.right,
                          p.layout.legend.bottom - 50}, RGB(0, 0, 0)), 100);
}

} // namespace
