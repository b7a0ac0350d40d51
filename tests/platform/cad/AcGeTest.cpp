// AcGeTest.cpp - points, vectors, matrices, planes, straight curves and extents of the host geometry.
#include "cad/AcDbExtents.h"
#include "cad/AcGeLine3d.h"
#include "cad/AcGeLineSeg2d.h"
#include "cad/AcGeLineSeg3d.h"
#include "cad/AcGeMatrix3d.h"
#include "cad/AcGePlane.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kEps = 1e-9;

void ExpectPoint(const AcGePoint3d& p, double x, double y, double z) {
  EXPECT_NEAR(p.x, x, kEps);
  EXPECT_NEAR(p.y, y, kEps);
  EXPECT_NEAR(p.z, z, kEps);
}

void ExpectVector(const AcGeVector3d& v, double x, double y, double z) {
  EXPECT_NEAR(v.x, x, kEps);
  EXPECT_NEAR(v.y, y, kEps);
  EXPECT_NEAR(v.z, z, kEps);
}

TEST(AcGeVector3d, angle_to_with_reference_runs_the_full_turn) {
  struct Case {
    AcGeVector3d to;
    double expected;
  } cases[] = {
      {{1, 0, 0}, 0.0},          {{0, 1, 0}, kPi / 2},     {{-1, 0, 0}, kPi},
      {{0, -1, 0}, 3 * kPi / 2}, {{1, -1e-12, 0}, 2 * kPi - 1e-12},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(AcGeVector3d::kXAxis.angleTo(c.to, AcGeVector3d::kZAxis), c.expected, 1e-12);
    // Seen from below, the turn goes the other way.
    const double mirrored = c.expected == 0.0 ? 0.0 : 2 * kPi - c.expected;
    EXPECT_NEAR(AcGeVector3d::kXAxis.angleTo(c.to, -AcGeVector3d::kZAxis), mirrored, 1e-12);
  }
  EXPECT_NEAR(AcGeVector3d(1, 0, 0).angleTo(AcGeVector3d(-1, 1e-9, 0)), kPi - 1e-9, 1e-15);
}

TEST(AcGeVector3d, angle_on_plane_is_measured_from_the_planes_first_axis) {
  const AcGePlane xy(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis);
  EXPECT_NEAR(AcGeVector3d(0, 1, 5).angleOnPlane(xy), kPi / 2, 1e-12); // z component ignored
  EXPECT_NEAR(AcGeVector3d(1, -1, 0).angleOnPlane(xy), 7 * kPi / 4, 1e-12);
  EXPECT_NEAR(AcGeVector3d(0, 0, 1).angleOnPlane(xy), 0.0, 1e-12);
}

TEST(AcGeVector3d, normal_of_zero_vector_stays_zero_and_parallel_needs_length) {
  EXPECT_TRUE(AcGeVector3d().normal().isZeroLength());
  EXPECT_FALSE(AcGeVector3d().isParallelTo(AcGeVector3d::kXAxis));
  EXPECT_TRUE(AcGeVector3d(2, 0, 0).isParallelTo(AcGeVector3d(-3, 0, 0)));
  EXPECT_FALSE(AcGeVector3d(2, 0, 0).isCodirectionalTo(AcGeVector3d(-3, 0, 0)));
  EXPECT_TRUE(AcGeVector3d(1, 1, 0).isPerpendicularTo(AcGeVector3d(-1, 1, 7)));
  EXPECT_FALSE(AcGeVector3d(1, 1, 0).isPerpendicularTo(AcGeVector3d(1, 0, 0)));
}

TEST(AcGeMatrix3d, rotation_about_a_centre_keeps_the_centre) {
  const AcGeMatrix3d r = AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis, AcGePoint3d(1, 1, 0));
  ExpectPoint(r * AcGePoint3d(1, 1, 0), 1, 1, 0);
  ExpectPoint(r * AcGePoint3d(2, 1, 3), 1, 2, 3);
  AcGeVector3d v(1, 0, 0);
  ExpectVector(v.transformBy(r), 0, 1, 0); // vectors ignore the translation
  ExpectVector(r * AcGeVector3d(0, 2, 0), -2, 0, 0);
}

TEST(AcGeMatrix3d, product_applies_the_right_factor_first) {
  const AcGeMatrix3d t = AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0));
  const AcGeMatrix3d s = AcGeMatrix3d::scaling(2.0);
  ExpectPoint((t * s) * AcGePoint3d(1, 1, 1), 12, 2, 2);
  ExpectPoint((s * t) * AcGePoint3d(1, 1, 1), 22, 2, 2);
  AcGeMatrix3d m = s;
  m.preMultBy(t);
  EXPECT_TRUE(m.isEqualTo(t * s));
  EXPECT_NEAR((t * s).scale(), 2.0, kEps);
  ExpectPoint(AcGeMatrix3d::scaling(3.0, AcGePoint3d(1, 2, 3)) * AcGePoint3d(2, 2, 3), 4, 2, 3);
}

TEST(AcGeMatrix3d, inverse_undoes_and_singular_gives_identity) {
  AcGeMatrix3d m = AcGeMatrix3d::rotation(0.7, AcGeVector3d(1, 2, 3), AcGePoint3d(4, -5, 6)) *
                   AcGeMatrix3d::scaling(2.5, AcGePoint3d(1, 1, 1));
  EXPECT_TRUE((m * m.inverse()).isEqualTo(AcGeMatrix3d::kIdentity, AcGeTol(1e-10, 1e-10)));
  EXPECT_NEAR(m.det(), 2.5 * 2.5 * 2.5, 1e-9);
  AcGeMatrix3d flat = AcGeMatrix3d::scaling(0.0);
  EXPECT_TRUE(flat.isSingular());
  EXPECT_TRUE(flat.inverse().isEqualTo(AcGeMatrix3d::kIdentity));
}

TEST(AcGeMatrix3d, plane_to_world_follows_the_arbitrary_axis_rule) {
  // Normal +z: the identity. Normal -z: x axis turns to -x, y stays (a mirror view from below).
  EXPECT_TRUE(AcGeMatrix3d::planeToWorld(AcGeVector3d::kZAxis).isEqualTo(AcGeMatrix3d::kIdentity));
  const AcGeMatrix3d down = AcGeMatrix3d::planeToWorld(AcGeVector3d(0, 0, -2));
  ExpectPoint(down * AcGePoint3d(1, 2, 3), -1, 2, -3);
  // A wall normal along +y: the first axis is z x N = -x, the second N x Ax = +z.
  const AcGeMatrix3d wall = AcGeMatrix3d::planeToWorld(AcGeVector3d::kYAxis);
  ExpectPoint(wall * AcGePoint3d(1, 2, 0), -1, 0, 2);
  const AcGeMatrix3d back = AcGeMatrix3d::worldToPlane(AcGeVector3d::kYAxis);
  ExpectPoint(back * AcGePoint3d(-1, 0, 2), 1, 2, 0);
  // Just inside the 1/64 band around the z axis the y axis rule applies.
  const AcGeMatrix3d nearZ = AcGeMatrix3d::planeToWorld(AcGeVector3d(0.015, 0, 1));
  AcGeVector3d ax(1, 0, 0);
  ax.transformBy(nearZ);
  EXPECT_GT(ax.x, 0.99);
}

TEST(AcGeMatrix3d, mirroring_about_a_plane) {
  const AcGePlane p(AcGePoint3d(0, 0, 5), AcGeVector3d::kZAxis);
  ExpectPoint(AcGeMatrix3d::mirroring(p) * AcGePoint3d(1, 2, 7), 1, 2, 3);
}

TEST(AcGeMatrix3d, align_coord_sys_maps_one_frame_onto_another) {
  const AcGeMatrix3d m =
      AcGeMatrix3d::alignCoordSys(AcGePoint3d(0, 0, 0), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                  AcGeVector3d::kZAxis, AcGePoint3d(10, 0, 0), AcGeVector3d::kYAxis,
                                  -AcGeVector3d::kXAxis, AcGeVector3d::kZAxis);
  ExpectPoint(m * AcGePoint3d(1, 0, 0), 10, 1, 0);
  ExpectPoint(m * AcGePoint3d(0, 1, 0), 9, 0, 0);
}

TEST(AcGePlane, parameters_round_trip_and_distance_is_signed) {
  const AcGePlane p(AcGePoint3d(1, 2, 3), AcGeVector3d(1, 1, 0), AcGeVector3d(0, 0, 2));
  const AcGePoint3d q = p.evalPoint(AcGePoint2d(2.0, -1.5));
  ExpectPoint(q, 3, 4, 0);
  const AcGePoint2d uv = p.paramOf(q + p.normal() * 7.0);
  EXPECT_NEAR(uv.x, 2.0, kEps);
  EXPECT_NEAR(uv.y, -1.5, kEps);
  EXPECT_NEAR(p.signedDistanceTo(q + p.normal() * 7.0), 7.0, kEps);
  EXPECT_NEAR(p.signedDistanceTo(q - p.normal() * 7.0), -7.0, kEps);
  EXPECT_TRUE(p.isOn(q));
  EXPECT_FALSE(AcGePlane(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 1), AcGePoint3d(2, 2, 2)).isValid());
}

TEST(AcGePlane, meets_a_segment_only_within_its_bounds) {
  const AcGePlane floor(AcGePoint3d(0, 0, 1), AcGeVector3d::kZAxis);
  AcGePoint3d hit;
  EXPECT_TRUE(floor.intersectWith(AcGeLineSeg3d(AcGePoint3d(1, 1, 0), AcGePoint3d(1, 1, 4)), hit));
  ExpectPoint(hit, 1, 1, 1);
  EXPECT_FALSE(floor.intersectWith(AcGeLineSeg3d(AcGePoint3d(1, 1, 2), AcGePoint3d(1, 1, 4)), hit));
  EXPECT_TRUE(floor.intersectWith(AcGeLine3d(AcGePoint3d(1, 1, 2), AcGeVector3d(0, 0, 1)), hit));
  EXPECT_FALSE(floor.intersectWith(AcGeLine3d(AcGePoint3d(1, 1, 2), AcGeVector3d(1, 0, 0)), hit));
}

TEST(AcGeLinearEnt3d, intersections_and_on_tests_with_tolerance) {
  const AcGeTol tol(1e-4, 1e-4);
  const AcGeLineSeg3d a(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  struct Case {
    AcGePoint3d s, e;
    bool meets;
    double x;
  } cases[] = {
      {{5, -5, 0}, {5, 5, 0}, true, 5},           // crossing
      {{10, 0, 0}, {10, 5, 0}, true, 10},         // touching at the end point
      {{11, -5, 0}, {11, 5, 0}, false, 0},        // beyond the end: the lines meet, the segments do not
      {{5, -5, 0.001}, {5, 5, 0.001}, false, 0},  // skew by more than the tolerance
      {{5, -5, 0.00001}, {5, 5, 0.00001}, true, 5},
      {{0, 1, 0}, {10, 1, 0}, false, 0},          // parallel
  };
  for (const Case& c : cases) {
    AcGePoint3d hit;
    EXPECT_EQ(a.intersectWith(AcGeLineSeg3d(c.s, c.e), hit, tol), c.meets) << c.s.x << "," << c.s.z;
    if (c.meets) {
      EXPECT_NEAR(hit.x, c.x, 1e-6);
    }
  }
  EXPECT_TRUE(a.isOn(AcGePoint3d(3, 0.00005, 0), tol));
  EXPECT_FALSE(a.isOn(AcGePoint3d(10.001, 0, 0), tol));
  EXPECT_NEAR(a.distanceTo(AcGePoint3d(13, 4, 0)), 5.0, kEps);
  EXPECT_NEAR(AcGeLine3d(a.startPoint(), a.endPoint()).distanceTo(AcGePoint3d(13, 4, 0)), 4.0, kEps);
}

TEST(AcGeLineSeg2d, meeting_point_distance_and_parameter) {
  const AcGeLineSeg2d s(AcGePoint2d(0, 0), AcGePoint2d(4, 0));
  AcGePoint2d hit;
  EXPECT_TRUE(s.intersectWith(AcGeLineSeg2d(AcGePoint2d(1, -1), AcGePoint2d(1, 1)), hit));
  EXPECT_NEAR(hit.x, 1.0, kEps);
  EXPECT_FALSE(s.intersectWith(AcGeLineSeg2d(AcGePoint2d(5, -1), AcGePoint2d(5, 1)), hit));
  EXPECT_FALSE(s.intersectWith(AcGeLineSeg2d(AcGePoint2d(1, 0), AcGePoint2d(3, 0)), hit)); // overlap
  EXPECT_NEAR(s.paramOf(AcGePoint2d(6, 3)), 1.5, kEps);
  EXPECT_NEAR(s.distanceTo(AcGePoint2d(6, 0)), 2.0, kEps);
  EXPECT_NEAR(s.midPoint().x, 2.0, kEps);
}

TEST(AcDbExtents, grows_merges_and_transforms) {
  AcDbExtents e;
  EXPECT_TRUE(e.isEmpty());
  e.addPoint(AcGePoint3d(1, 2, 3));
  e.addPoint(AcGePoint3d(-1, 5, 0));
  ExpectPoint(e.minPoint(), -1, 2, 0);
  ExpectPoint(e.maxPoint(), 1, 5, 3);
  AcDbExtents empty;
  e.addExt(empty);
  ExpectPoint(e.minPoint(), -1, 2, 0);
  e.transformBy(AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis));
  ExpectPoint(e.minPoint(), -5, -1, 0);
  ExpectPoint(e.maxPoint(), -2, 1, 3);
  EXPECT_FALSE(e.set(AcGePoint3d(1, 0, 0), AcGePoint3d(0, 0, 0)));
  EXPECT_TRUE(e.contains(AcGePoint3d(-3, 0, 1)));
}

} // namespace
