// AssemblyUtilitiesTest.cpp - a segment's slope angle in its three point forms.
#include "model/AssemblyUtilities.h"

#include "cad/AcGePoint2d.h"
#include "cad/AcGePoint3d.h"
#include "draftkernel/XPoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

TEST(SegmentSlopeAngle, slope_of_a_segment_in_plan) {
  constexpr double pi = std::numbers::pi;
  struct Case {
    double x1, y1, x2, y2, angle;
  } cases[] = {
      {0, 0, 0, 5, pi / 2},     {0, 0, 2, 2, pi / 4},       {0, 0, -2, 2, -pi / 4},  {0, 0, 0, -5, pi / 2},
      {0, 0, 3, 0, 0.0},        {1, 1, 1 + 5e-6, 9, pi / 2}, {0, 0, -3, 0, 0.0},     {5, 5, 3, 3, pi / 4},
      // At the vertical tolerance of 1e-5 in x: just below it the segment counts as vertical, from it
      // on its slope is the arc tangent, which differs from pi/2 by 8/dx's reciprocal (about 1e-6),
      // far more than the comparison's 1e-12.
      {0, 0, 0.99e-5, 8, pi / 2},
      {0, 0, 1e-5, 8, std::atan(8 / 1e-5)},
      {0, 0, -1e-5, 8, std::atan(8 / -1e-5)},
      {0, 0, 2e-5, 8, std::atan(8 / 2e-5)},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(SegmentSlopeAngle(XPoint(c.x1, c.y1), XPoint(c.x2, c.y2)), c.angle, 1e-12);
    EXPECT_NEAR(SegmentSlopeAngle(AcGePoint2d(c.x1, c.y1), AcGePoint2d(c.x2, c.y2)), c.angle, 1e-12);
    EXPECT_NEAR(SegmentSlopeAngle(AcGePoint3d(c.x1, c.y1, 7), AcGePoint3d(c.x2, c.y2, -7)), c.angle, 1e-12)
        << "z is ignored";
  }
}
