// AcGeRay3dTest.cpp - a half-line meets lines and segments only ahead of its start.
#include "cad/AcGeLine3d.h"
#include "cad/AcGeLineSeg3d.h"
#include "cad/AcGeRay3d.h"

#include <gtest/gtest.h>

namespace {

TEST(AcGeRay3d, meets_a_line_only_ahead_of_its_start) {
  const AcGeRay3d ray(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 1, 0));
  struct Case {
    AcGeLine3d line;
    bool meets;
    double x, y;
  } cases[] = {
      {AcGeLine3d(AcGePoint3d(5, 0, 0), AcGeVector3d(0, 1, 0)), true, 5, 5},    // ahead
      {AcGeLine3d(AcGePoint3d(-5, 0, 0), AcGeVector3d(0, 1, 0)), false, 0, 0}, // behind the start
      {AcGeLine3d(AcGePoint3d(0, 3, 0), AcGeVector3d(1, 0, 0)), true, 3, 3},
      {AcGeLine3d(AcGePoint3d(0, 0, 0), AcGeVector3d(1, -1, 0)), true, 0, 0},  // at the start itself
      {AcGeLine3d(AcGePoint3d(1, 0, 0), AcGeVector3d(1, 1, 0)), false, 0, 0},  // parallel
  };
  for (const Case& c : cases) {
    AcGePoint3d p;
    ASSERT_EQ(ray.intersectWith(c.line, p), c.meets) << c.line.pointOnLine().x << "," << c.line.pointOnLine().y;
    if (c.meets) {
      EXPECT_NEAR(p.x, c.x, 1e-12);
      EXPECT_NEAR(p.y, c.y, 1e-12);
    }
    // The answer does not depend on which operand asks.
    AcGePoint3d q;
    EXPECT_EQ(c.line.intersectWith(ray, q), c.meets);
  }
}

TEST(AcGeRay3d, through_point_form_continues_beyond_that_point) {
  // A ray from (10, 0) through (8, 0) runs on to negative x and meets the y axis there.
  const AcGeRay3d ray(AcGePoint3d(10, 0, 0), AcGePoint3d(8, 0, 0));
  AcGePoint3d p;
  ASSERT_TRUE(ray.intersectWith(AcGeLine3d(AcGePoint3d(0, -1, 0), AcGeVector3d(0, 1, 0)), p));
  EXPECT_NEAR(p.x, 0.0, 1e-12);
  // A segment that lies wholly behind the start is not met.
  EXPECT_FALSE(ray.intersectWith(AcGeLineSeg3d(AcGePoint3d(12, -1, 0), AcGePoint3d(12, 1, 0)), p));
}

TEST(AcGeRay3d, closest_point_behind_the_start_is_the_start) {
  const AcGeRay3d ray(AcGePoint3d(1, 1, 0), AcGeVector3d(1, 0, 0));
  const AcGePoint3d behind = ray.closestPointTo(AcGePoint3d(-4, 3, 0));
  EXPECT_DOUBLE_EQ(behind.x, 1.0);
  EXPECT_DOUBLE_EQ(behind.y, 1.0);
  const AcGePoint3d ahead = ray.closestPointTo(AcGePoint3d(4, 3, 0));
  EXPECT_DOUBLE_EQ(ahead.x, 4.0);
  EXPECT_DOUBLE_EQ(ahead.y, 1.0);
}

} // namespace
