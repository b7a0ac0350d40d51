// WindRoseTest.cpp - the geometry of the wind rose: the scale, the rings, the north-up clockwise
// placement, and lines for a lone direction against triangles for neighbours.
#include "weather/WindRose.h"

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
