// GeomTolTest.cpp - tolerance scopes, standard angles, frames from axes and arc division counts.
#include "cad/AcGeMatrix3d.h"
#include "draftkernel/ArcDivision.h"
#include "draftkernel/CoordFrame.h"
#include "draftkernel/StdAngle.h"
#include "draftkernel/XPoint.h"
#include "draftkernel/XPushPrec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

namespace {

TEST(XPushPrec, restores_both_tolerances_on_every_way_out) {
  const double d = _distSnap, a = _angSnap;
  {
    XPushPrec outer(5.0, 0.1);
    EXPECT_EQ(_distSnap, 5.0);
    {
      XPushPrec inner(0.05, -1.0); // negative: keep the angle
      EXPECT_EQ(_distSnap, 0.05);
      EXPECT_EQ(_angSnap, 0.1);
    }
    EXPECT_EQ(_distSnap, 5.0);
  }
  EXPECT_EQ(_distSnap, d);
  try {
    XPushPrec p(7.0, 0.2);
    throw std::runtime_error("abandoned");
  } catch (const std::exception&) {
  }
  EXPECT_EQ(_distSnap, d);
  EXPECT_EQ(_angSnap, a);
  {
    XPushPrec nan(std::numeric_limits<double>::quiet_NaN(), 0.3);
    EXPECT_EQ(_distSnap, d);
  }
}

TEST(StdAngle, brings_angles_into_zero_to_two_pi) {
  struct Case {
    double in, out;
  } cases[] = {
      {0.0, 0.0},          {std::numbers::pi, std::numbers::pi},          {-std::numbers::pi / 2, 3 * std::numbers::pi / 2}, {2 * std::numbers::pi, 0.0},
      {5 * std::numbers::pi, std::numbers::pi},      {-4 * std::numbers::pi, 0.0},     {2 * std::numbers::pi - 1e-7, 0.0}, // within the angle snap of a full turn
      {2 * std::numbers::pi - 1e-3, 2 * std::numbers::pi - 1e-3},         {std::numeric_limits<double>::infinity(), 0.0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(AsStdAngle(c.in), c.out, 1e-12) << c.in;
    EXPECT_GE(AsStdAngle(c.in), 0.0);
    EXPECT_LT(AsStdAngle(c.in), 2 * std::numbers::pi);
  }
  EXPECT_EQ(CT_std_angle(-std::numbers::pi), AsStdAngle(-std::numbers::pi));
}

TEST(CoordFrame, get_matrix_carries_world_points_into_the_frame) {
  AcGeMatrix3d m;
  // A window frame facing south: x along the facade (east), y up, origin at (100, 0, 0).
  ASSERT_TRUE(get_matrix(XPoint(100, 0, 0), XPoint(1, 0, 0), XPoint(0, 0, 1), m));
  XPoint p(103, -2, 4);
  p.TransformBy(m);
  EXPECT_NEAR(p.x, 3, 1e-12);
  EXPECT_NEAR(p.y, 4, 1e-12);
  EXPECT_NEAR(p.z, 2, 1e-12); // z = x cross y points out of the facade, to -y (south)
  EXPECT_FALSE(get_matrix(XPoint(), XPoint(1, 0, 0), XPoint(2, 0, 0), m));
  EXPECT_TRUE(m.isEqualTo(AcGeMatrix3d::kIdentity));
}

TEST(ArcDivision, circle_division_count_is_clamped_and_meets_the_tolerance) {
  EXPECT_EQ(GetCirDivNum(1000.0, std::numbers::pi / 2, 1e9), 1);
  EXPECT_EQ(GetCirDivNum(1000.0, 2 * std::numbers::pi, 1e-9), 30);
  EXPECT_EQ(GetCirDivNum(0.0, std::numbers::pi, 1.0), 1);
  const int n = GetCirDivNum(1000.0, std::numbers::pi, 10.0);
  const double sagitta = 1000.0 * (1 - std::cos(std::numbers::pi / n / 2));
  EXPECT_LE(sagitta, 10.0);
  const double coarser = 1000.0 * (1 - std::cos(std::numbers::pi / (n - 1) / 2));
  EXPECT_GT(coarser, 10.0);
}

TEST(ArcDivision, divisions_of_the_whole_circle_are_not_clamped_and_meet_the_tolerance) {
  EXPECT_EQ(CirDivPerCircle(1000.0, 1e9), 2.0); // one chord across each half
  EXPECT_EQ(CirDivPerCircle(0.0, 1.0), 1.0);
  const double n = CirDivPerCircle(5000.0, 1.0); // finer than 30 pieces a circle
  EXPECT_GT(n, 30.0);
  EXPECT_LE(5000.0 * (1 - std::cos(std::numbers::pi / n)), 1.0);
  EXPECT_GT(5000.0 * (1 - std::cos(std::numbers::pi / (n - 1))), 1.0);
}

TEST(XPoint, rotation_about_itself_and_plan_distances) {
  const XPoint c(1, 1, 0);
  XPoint p(2, 1, 5);
  p.TransformBy(c.GetRotationMatrix(std::numbers::pi / 2));
  EXPECT_NEAR(p.x, 1, 1e-12);
  EXPECT_NEAR(p.y, 2, 1e-12);
  EXPECT_NEAR(p.z, 5, 1e-12);
  EXPECT_DOUBLE_EQ(XPoint(0, 0, 0).Distance2d(XPoint(3, 4, 100)), 5.0);
  XPoint zero;
  EXPECT_FALSE(zero.Normalize());
  EXPECT_NEAR(XPoint(0, -1).Angle2d(), 3 * std::numbers::pi / 2, 1e-12);
  EXPECT_TRUE(XPoint(1, 1, 1) == XPoint(1.0005, 1, 1));
  EXPECT_FALSE(XPoint(1, 1, 1) == XPoint(1.002, 1, 1));
}

} // namespace
