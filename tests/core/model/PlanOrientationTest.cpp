// PlanOrientationTest.cpp - the turning sense of plan polygons as model code reads it.
#include "model/PlanOrientation.h"

#include "draftkernel/XPointList.h"
#include "draftkernel/XPoly2D.h"

#include <gtest/gtest.h>

namespace {

// A 10 x 10 square running counter-clockwise seen from above (x right, y up).
XPointList CcwSquare() { return {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}; }

TEST(PlanOrientation, a_counter_clockwise_square_reads_counter_clockwise_whatever_the_platform_sign) {
  const XPoly2D ccw(CcwSquare());
  // The geometry library counts this square's area negative; the helpers hide that sign.
  ASSERT_LT(ccw.PathArea(), 0.0);
  EXPECT_TRUE(IsCounterClockwiseInPlan(ccw));
  EXPECT_FALSE(IsClockwiseInPlan(ccw));
  XPoly2D cw = ccw;
  cw.Reverse();
  EXPECT_TRUE(IsClockwiseInPlan(cw));
  EXPECT_FALSE(IsCounterClockwiseInPlan(cw));
  // The point-list form projects on the plan: a raised, tilted copy keeps its sense.
  XPointList tilted = CcwSquare();
  for (auto& p : tilted)
    p.z = 3000.0 + p.x;
  EXPECT_TRUE(IsCounterClockwiseInPlan(tilted));
  EXPECT_FALSE(IsClockwiseInPlan(tilted));
}

TEST(PlanOrientation, a_polygon_without_area_runs_neither_way) {
  const XPointList cases[] = {
      {},
      {{0, 0, 0}, {10, 0, 0}},
      {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}},       // on one line
      {{0, 0, 0}, {0, 0, 100}, {0, 0, 200}},   // vertical: nothing in plan
  };
  for (const auto& pts : cases) {
    EXPECT_FALSE(IsClockwiseInPlan(pts)) << pts.GetCount();
    EXPECT_FALSE(IsCounterClockwiseInPlan(pts)) << pts.GetCount();
  }
}

} // namespace
