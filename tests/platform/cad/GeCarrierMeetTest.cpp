// GeCarrierMeetTest.cpp - meeting points of lines and circles in the plane, within a tolerance.
#include "cad/GeCarrierMeet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using P = AcGePoint2d;
using GeCarrierMeetV = AcGeVector2d;

// How far a point lies from a carrier (drawing units): the independent check of every answer.
double Off(const GeCarrier& c, const P& q) {
  if (c.circular)
    return std::fabs(q.distanceTo(c.point) - c.radius);
  return std::fabs((q - c.point).crossProduct(c.dir)) / c.dir.length();
}

TEST(GeCarrierMeet, lines_and_circles_meet_where_both_pass_within_the_tolerance) {
  constexpr double tol = 1e-6;
  const GeCarrier axisX = GeCarrier::Line(P(-10, 0), GeCarrierMeetV(2, 0));
  const GeCarrier circle5 = GeCarrier::Circle(P(0, 0), 5);
  const struct {
    const char* name;
    GeCarrier a, b;
    std::vector<P> expected;
  } cases[] = {
      {"crossing lines", axisX, GeCarrier::Line(P(5, -1), GeCarrierMeetV(0, 2)), {P(5, 0)}},
      {"parallel lines", axisX, GeCarrier::Line(P(0, 1), GeCarrierMeetV(3, 0)), {}},
      {"a line without direction", axisX, GeCarrier::Line(P(1, 1), GeCarrierMeetV(0, 0)), {}},
      {"a secant, crossings along the line", GeCarrier::Line(P(-10, 3), GeCarrierMeetV(2, 0)), circle5, {P(-4, 3), P(4, 3)}},
      {"the circle first", circle5, GeCarrier::Line(P(10, 3), GeCarrierMeetV(-1, 0)), {P(4, 3), P(-4, 3)}},
      {"an exact tangent gives one point", GeCarrier::Line(P(-10, 5), GeCarrierMeetV(1, 0)), circle5, {P(0, 5)}},
      // Missing by half the tolerance still touches; missing by twice it does not.
      {"a near miss touches", GeCarrier::Line(P(-10, 5 + tol / 2), GeCarrierMeetV(1, 0)), circle5, {P(0, 5 + tol / 2)}},
      {"a clear miss", GeCarrier::Line(P(-10, 5 + 2 * tol), GeCarrierMeetV(1, 0)), circle5, {}},
      // Cutting by half the tolerance: the crossings lie ~sqrt(5 tol) from the foot, far beyond tol.
      {"a shallow cut gives the foot and both crossings",
       GeCarrier::Line(P(-10, 5 - tol / 2), GeCarrierMeetV(1, 0)),
       circle5,
       {P(0, 5 - tol / 2), P(-std::sqrt(25 - (5 - tol / 2) * (5 - tol / 2)), 5 - tol / 2),
        P(std::sqrt(25 - (5 - tol / 2) * (5 - tol / 2)), 5 - tol / 2)}},
      {"crossing circles, the left one first", circle5, GeCarrier::Circle(P(8, 0), 5), {P(4, 3), P(4, -3)}},
      {"touching circles", circle5, GeCarrier::Circle(P(10, 0), 5), {P(5, 0)}},
      {"a circle inside the other", circle5, GeCarrier::Circle(P(1, 0), 2), {}},
      {"concentric circles", circle5, GeCarrier::Circle(P(0, 0), 5), {}},
  };
  for (const auto& c : cases) {
    std::vector<P> got;
    GeCarrierMeetings(c.a, c.b, tol, got);
    ASSERT_EQ(got.size(), c.expected.size()) << c.name;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].x, c.expected[i].x, 1e-9) << c.name << " point " << i;
      EXPECT_NEAR(got[i].y, c.expected[i].y, 1e-9) << c.name << " point " << i;
      EXPECT_LE(Off(c.a, got[i]), tol) << c.name << " point " << i;
      EXPECT_LE(Off(c.b, got[i]), tol) << c.name << " point " << i;
    }
  }
}

TEST(GeCarrierMeet, points_are_appended) {
  std::vector<P> out{P(9, 9)};
  GeCarrierMeetings(GeCarrier::Line(P(0, 0), GeCarrierMeetV(1, 1)), GeCarrier::Line(P(2, 0), GeCarrierMeetV(0, 1)), 1e-10, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].x, 9);
  EXPECT_NEAR(out[1].x, 2, 1e-12);
  EXPECT_NEAR(out[1].y, 2, 1e-12);
}

} // namespace
