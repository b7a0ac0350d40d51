// OpeningShadeAhTest.cpp - the balcony slab in front of a window as an overhang, and the
// closed-balcony shading record made from it.
#include "model/OpeningShadeAh.h"

#include "records/CPrExtShadeData.h"

#include "base/AdsOut.h"
#include "cad/AcDbObjectId.h"
#include "draftkernel/XPoly2D.h"
#include "draftkernel/XPushPrec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <utility>

namespace {

XPoly2D OpeningShadeAhPoly(std::initializer_list<std::pair<double, double>> pts) {
  XPoly2D p;
  for (const auto& q : pts)
    p.AppendNode(XPoint(q.first, q.second));
  return p;
}

// Outlines in drawing millimetres; the window sits in the edge on y = 0 (or x = 0) and its wall
// faces the balcony. Expected values worked out by hand.
TEST(MeasureOpeningShadeAh, overhang_and_width_of_balcony_outlines) {
  struct Case {
    const char* name;
    XPoly2D outline;
    XPoint window;
    double theta;
    double meanDepth, ah, width;
    XPoint mid;
  };
  const Case cases[] = {
      // 4000 × 1500 in front of the wall: depth 1500 all along.
      {"rectangle", OpeningShadeAhPoly({{0, 0}, {4000, 0}, {4000, 1500}, {0, 1500}}), XPoint(2000, 0), std::numbers::pi / 2, 1500, 1500, 4000,
       XPoint(2000, 0)},
      // The same, listed clockwise and starting elsewhere.
      {"rectangle, clockwise", OpeningShadeAhPoly({{4000, 1500}, {4000, 0}, {0, 0}, {0, 1500}}), XPoint(1000, 0), std::numbers::pi / 2, 1500,
       1500, 4000, XPoint(2000, 0)},
      // A wall facing east: the outline lies at x > 0.
      {"rectangle facing east", OpeningShadeAhPoly({{0, 0}, {1200, 0}, {1200, 3000}, {0, 3000}}), XPoint(0, 1000), 0.0, 1200,
       1200, 3000, XPoint(0, 1500)},
      // L wrapping round the room's corner: the wall edge (0..4000) is stretched to x = -1000 where its
      // line meets the far side of the wrap; the part in front is 5000 × 1500, the wrap below is cut off.
      {"L round the corner", OpeningShadeAhPoly({{0, 0}, {4000, 0}, {4000, 1500}, {-1000, 1500}, {-1000, -2000}, {0, -2000}}),
       XPoint(2000, 0), std::numbers::pi / 2, 1500, 1500, 5000, XPoint(1500, 0)},
      // L deeper at one end: area 6e6 over 4000 gives 1500, shallower than its 2000 reach.
      {"L, deeper at one end", OpeningShadeAhPoly({{0, 0}, {4000, 0}, {4000, 1000}, {2000, 1000}, {2000, 2000}, {0, 2000}}),
       XPoint(1000, 0), std::numbers::pi / 2, 1500, 1500, 4000, XPoint(2000, 0)},
      // Window edge 1000 long in a slab 5000 wide and 1000 deep: the mean depth 5000 passes the reach,
      // so the reach is the overhang.
      // A repeated node at the window gives an edge of no length; the last edge at the same distance
      // (2000..4000) is taken and stretched back to the far side at x = 0.
      {"repeated node at the window", OpeningShadeAhPoly({{0, 0}, {2000, 0}, {2000, 0}, {4000, 0}, {4000, 1500}, {0, 1500}}),
       XPoint(2000, 0), std::numbers::pi / 2, 1500, 1500, 4000, XPoint(2000, 0)},
      {"short edge under a wide slab",
       OpeningShadeAhPoly({{0, 0}, {1000, 0}, {1000, -200}, {3000, -200}, {3000, 1000}, {-2000, 1000}, {-2000, -200}, {0, -200}}),
       XPoint(500, 0), std::numbers::pi / 2, 5000, 1000, 5000, XPoint(500, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SOpeningShadeAh m;
    ASSERT_TRUE(MeasureOpeningShadeAh(c.outline, c.window, c.theta, m));
    EXPECT_NEAR(m.dMeanDepth, c.meanDepth, 1e-6);
    EXPECT_NEAR(m.dAh, c.ah, 1e-6);
    EXPECT_NEAR(m.dWidth, c.width, 1e-6);
    EXPECT_NEAR(m.midPoint.x, c.mid.x, 1e-6);
    EXPECT_NEAR(m.midPoint.y, c.mid.y, 1e-6);
    EXPECT_DOUBLE_EQ(m.dDirection, c.theta);
  }
}

// Outlines that give nothing to measure come out 0, never infinite or NaN.
TEST(MeasureOpeningShadeAh, degenerate_outlines_measure_zero) {
  struct Case {
    const char* name;
    XPoly2D outline;
  };
  const Case cases[] = {
      {"empty", XPoly2D()},
      {"one point", OpeningShadeAhPoly({{0, 0}})},
      {"all on one line", OpeningShadeAhPoly({{0, 0}, {2000, 0}, {4000, 0}})},
      // A slab thinner than the snap distance: an overhang below it has no width.
      {"sliver in front of the wall", OpeningShadeAhPoly({{0, 0}, {4000, 0}, {4000, 0.0004}, {0, 0.0004}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SOpeningShadeAh m;
    MeasureOpeningShadeAh(c.outline, XPoint(2000, 0), std::numbers::pi / 2, m);
    EXPECT_TRUE(std::isfinite(m.dAh) && std::isfinite(m.dWidth) && std::isfinite(m.dMeanDepth));
    EXPECT_GE(m.dAh, 0.0);
    EXPECT_LT(m.dAh, _distSnap);
    EXPECT_EQ(m.dWidth, 0.0);
  }
}

// Without a window entity (or its wall) the overhang is 0, and the record is still the balcony's.
TEST(GetOpeningShadeAh, missing_window_gives_overhang_zero_in_a_filled_record) {
  CPrExtShadeData record;
  record.Name = "left over";
  AdsOutCapture out;
  GetOpeningShadeAh(OpeningShadeAhPoly({{0, 0}, {4000, 0}, {4000, 1500}, {0, 1500}}), AcDbObjectId(), record, true);
  EXPECT_EQ(out.Text(), "遮阳挑出距离Ah: 0");
  EXPECT_EQ(record.Type, SEExtShading::kSlab);
  EXPECT_EQ(record.Name, "封闭阳台近似");
  EXPECT_EQ(record.GetSlabShading().Ah, 0.0);
  EXPECT_EQ(record.GetSlabShading().BalcShad, 1);
}

} // namespace
