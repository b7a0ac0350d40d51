// WcsToEcsTest.cpp - world points into entity coordinate systems.
#include "foundation/WcsToEcs.h"

#include "cad/AcApDocManager.h"

#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(WcsToEcsTest, points_and_displacements_by_the_arbitrary_axis_rule) {
  acDocManager->closeAll();
  ASSERT_NE(acDocManager->newDocument(), nullptr); // a fresh drawing: the world system is current
  OnScopeExit close([] { acDocManager->closeAll(); });
  struct Case {
    XPoint point, normal;
    int displacement;
    XPoint expected;
    const char* what;
  };
  // For a normal along world x the entity x axis is Wz x N = +y and its y axis N x Ax = +z; so the
  // world point (5, 1, 2) has entity coordinates (1, 2, 5). A world z normal changes nothing; the
  // flipped one mirrors x and z.
  const Case cases[] = {
      {{5, 1, 2}, {1, 0, 0}, 0, {1, 2, 5}, "x normal"},
      {{5, 1, 2}, {0, 0, 1}, 0, {5, 1, 2}, "z normal"},
      {{5, 1, 2}, {0, 0, -1}, 0, {-5, 1, -2}, "flipped z normal"},
      {{5, 1, 2}, {1, 0, 0}, 1, {1, 2, 5}, "a displacement converts alike (the origins coincide)"},
      {{5, 1, 2}, {0, 0, 0}, 0, {5, 1, 2}, "zero normal: unchanged"},
  };
  for (const Case& c : cases) {
    const XPoint r = WcsToEcs(c.point, c.normal, c.displacement);
    EXPECT_NEAR(r.x, c.expected.x, 1e-9) << c.what;
    EXPECT_NEAR(r.y, c.expected.y, 1e-9) << c.what;
    EXPECT_NEAR(r.z, c.expected.z, 1e-9) << c.what;
  }
}

} // namespace
