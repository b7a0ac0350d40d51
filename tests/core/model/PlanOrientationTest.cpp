// PlanOrientationTest.cpp - the turning sense of plan polygons as model code reads it, and the
// region of a storey's outlines drawn either way round.
#include "model/PlanOrientation.h"

#include "model/SEStorey.h"

#include "cad/AcDbRegion.h"

#include "draftkernel/XPointList.h"
#include "draftkernel/XPoly2D.h"

#include <gtest/gtest.h>

#include <memory>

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

namespace {

// An outer outline of 20 x 20 with a 4 x 4 courtyard, drawn either way round.
XPoly2D PlanOrientationSquare(double x, double y, double size, bool clockwise) {
  XPoly2D p(XPointList{{x, y, 0}, {x + size, y, 0}, {x + size, y + size, 0}, {x, y + size, 0}});
  if (clockwise)
    p.Reverse();
  return p;
}

TEST(PlanOrientation, outline_sets_make_the_same_region_whichever_way_their_outlines_run) {
  const struct {
    const char* what;
    bool outerClockwise, courtyardClockwise;
  } cases[] = {
      {"model sense: outer clockwise, courtyard counter-clockwise", true, false},
      {"geometry sense: outer counter-clockwise, courtyard clockwise", false, true},
      {"both clockwise", true, true},
      {"both counter-clockwise", false, false},
  };
  for (const auto& c : cases) {
    SEStorey storey;
    storey.AddOutline(PlanOrientationSquare(0, 0, 20, c.outerClockwise));
    storey.AddOutline(PlanOrientationSquare(8, 8, 4, c.courtyardClockwise));
    // A second building part apart from the first.
    storey.AddOutline(PlanOrientationSquare(30, 0, 10, c.outerClockwise));
    std::unique_ptr<AcDbRegion> region(storey.GetRegion());
    ASSERT_NE(region, nullptr) << c.what;
    double area = 0.0;
    ASSERT_EQ(region->getArea(area), Acad::eOk) << c.what;
    EXPECT_NEAR(area, 400.0 - 16.0 + 100.0, 1e-6) << c.what;
    // The storey's own outlines are left as they were drawn.
    EXPECT_EQ(IsClockwiseInPlan(storey.GetOutlines()[0]), c.outerClockwise) << c.what;
  }
}

} // namespace
