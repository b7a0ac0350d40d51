// FaceGeometryTest.cpp - volumes under planar faces against closed forms, and the face coordinate
// transforms against the arbitrary-axis rule of the drawing exchange format, computed here.
#include "model/FaceGeometry.h"

#include "cad/AcDbPolyline.h"
#include "cad/AcGePoint3d.h"
#include "draftkernel/XPoly2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct Vec {
  double x, y, z;
};
Vec Cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
Vec Unit(Vec v) {
  const double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return {v.x / l, v.y / l, v.z / l};
}

// The arbitrary-axis rule: below 1/64 in x and y the x axis is world y × N, else world z × N; the y
// axis is N × x axis.
struct Frame {
  Vec ax, ay, n;
  explicit Frame(Vec normal) {
    n = Unit(normal);
    const double limit = 1.0 / 64.0;
    ax = Unit(std::fabs(n.x) < limit && std::fabs(n.y) < limit ? Cross({0, 1, 0}, n) : Cross({0, 0, 1}, n));
    ay = Unit(Cross(n, ax));
  }
  XPoint ToWorld(const XPoint& e) const {
    return XPoint(e.x * ax.x + e.y * ay.x + e.z * n.x, e.x * ax.y + e.y * ay.y + e.z * n.y,
                  e.x * ax.z + e.y * ay.z + e.z * n.z);
  }
  XPoint ToEcs(const XPoint& w) const {
    return XPoint(w.x * ax.x + w.y * ax.y + w.z * ax.z, w.x * ay.x + w.y * ay.y + w.z * ay.z,
                  w.x * n.x + w.y * n.y + w.z * n.z);
  }
};

const Vec kNormals[] = {
    {0, 0, 1},      {0, 0, -1},     {1, 0, 0},   {0, -1, 0},    {1, 2, 3},
    {0.01, 0.01, 1}, // both below 1/64: the x axis comes from world y
    {0.02, 0, 1},    // x above 1/64: from world z
    {-1, -1, 0.2},
};

void ExpectNear(const XPoint& a, const XPoint& b, double tol, const char* what) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

// A face polygon in the coordinate system of `normal` from world points that lie in one plane
// perpendicular to it.
XPoly2D FaceFromWorld(const std::vector<XPoint>& world, const Frame& f) {
  XPoly2D face;
  for (const XPoint& w : world)
    face.AppendNode(f.ToEcs(w));
  const double elevation = face[0].z;
  face.SetElevation(elevation);
  return face;
}

} // namespace

TEST(EcsToWcs, agrees_with_the_arbitrary_axis_rule) {
  const XPoint points[] = {{0, 0, 0}, {1000, 0, 0}, {0, 2500, 0}, {120.5, -340.25, 75}};
  for (const Vec& n : kNormals) {
    const Frame f(n);
    const XPoint normal(n.x, n.y, n.z);
    for (const XPoint& p : points) {
      ExpectNear(EcsToWcs(p, normal, 0), f.ToWorld(p), 1e-9, "point");
      ExpectNear(EcsToWcs(p, normal, 1), f.ToWorld(p), 1e-9, "vector");
    }
  }
}

TEST(PolyWcsToEcs, carries_every_node_into_the_face_system) {
  XPoly2D outline;
  outline.AppendNode(XPoint(0, 0, 0));
  outline.AppendNode(XPoint(4000, 0, 300));
  outline.AppendNode(XPoint(4000, 3000, 900), 0.5);
  for (const Vec& n : kNormals) {
    const Frame f(n);
    XPoly2D ecs(outline);
    PolyWcsToEcs(ecs, XPoint(n.x, n.y, n.z));
    ASSERT_EQ(ecs.GetCount(), outline.GetCount());
    for (size_t i = 0; i < ecs.GetCount(); ++i)
      ExpectNear(ecs[i], f.ToEcs(outline[i]), 1e-8, "node");
    EXPECT_EQ(ecs.GetAngle(2), 0.5) << "curves stay";
  }
}

TEST(MakeVerticalFacePoly, the_quadrilateral_over_the_base_line_in_the_face_system) {
  // The normal is that of the vertical face: horizontal and perpendicular to the base line.
  struct Case {
    XPoint p1, p2, normal;
  } cases[] = {
      {{1000, 2000, 300}, {5000, 2000, 300}, {0, -1, 0}},
      {{5000, 2000, 300}, {1000, 2000, 300}, {0, 1, 0}},
      {{0, 0, -450}, {2400, 1800, -450}, {0.6, -0.8, 0}},
  };
  const double height = 2800;
  for (const Case& k : cases) {
    AcDbPolyline face;
    face.addVertexAt(0, AcGePoint2d(9, 9)); // replaced
    MakeVerticalFacePoly(k.p1, k.p2, height, k.normal, face);
    ASSERT_EQ(face.numVerts(), 4u);
    EXPECT_TRUE(face.isClosed());
    EXPECT_FALSE(face.hasBulges());
    EXPECT_NEAR(face.normal().x, k.normal.x, 1e-12);
    EXPECT_NEAR(face.normal().y, k.normal.y, 1e-12);
    const Frame f({k.normal.x, k.normal.y, k.normal.z});
    const XPoint expected[4] = {k.p1, k.p2, XPoint(k.p2.x, k.p2.y, k.p2.z + height),
                                XPoint(k.p1.x, k.p1.y, k.p1.z + height)};
    EXPECT_NEAR(face.elevation(), f.ToEcs(k.p1).z, 1e-8);
    for (unsigned i = 0; i < 4; ++i) {
      AcGePoint2d v;
      face.getPointAt(i, v);
      ExpectNear(f.ToWorld(XPoint(v.x, v.y, face.elevation())), expected[i], 1e-7, "vertex");
    }
  }
}

TEST(CalFaceVolumeToPlane, planar_faces_against_the_prism_volume) {
  // The plane z = c + p x + q y over the plan rectangle [0, a] × [0, b]: the prism down to z = base
  // holds a b (c + p a / 2 + q b / 2 - base).
  struct Case {
    double a, b, c, p, q, base;
  } cases[] = {
      {4000, 3000, 2800, 0, 0, 0},       {4000, 3000, 2800, 0, 0, 1000},
      {4000, 3000, 2800, 0.5, 0, 0},     {6000, 2500, 3000, 0.3, -0.2, 500},
      {1000, 1000, 100, 0.01, 0.005, 0}, // nearly flat: the face system comes from world y
  };
  for (const Case& k : cases) {
    const auto z = [&](double x, double y) { return k.c + k.p * x + k.q * y; };
    const Frame f({-k.p, -k.q, 1});
    const XPoly2D face = FaceFromWorld({XPoint(0, 0, z(0, 0)), XPoint(k.a, 0, z(k.a, 0)), XPoint(k.a, k.b, z(k.a, k.b)),
                                        XPoint(0, k.b, z(0, k.b))},
                                       f);
    const double expected = k.a * k.b * (k.c + k.p * k.a / 2 + k.q * k.b / 2 - k.base);
    const XPoint normal(-k.p, -k.q, 1);
    EXPECT_NEAR(CalFaceVolumeToPlane(face, normal, k.base), expected, std::fabs(expected) * 1e-9);
    XPoly2D reversed(face);
    reversed.Reverse();
    EXPECT_NEAR(CalFaceVolumeToPlane(reversed, normal, k.base), -expected, std::fabs(expected) * 1e-9)
        << "a face turning the other way counts negative";
  }
}

TEST(CalFaceVolumeToPlane, arcs_count_as_thirty_pieces) {
  const double r = 1000, h = 2500;
  // A horizontal half disc: the arc becomes half of a 60-gon.
  XPoly2D half;
  half.AppendNode(XPoint(r, 0, h), M_PI);
  half.AppendNode(XPoint(-r, 0, h));
  const double halfArea = 15 * r * r * std::sin(M_PI / 30);
  EXPECT_NEAR(CalFaceVolumeToPlane(half, XPoint(0, 0, 1), 0), halfArea * h, halfArea * h * 1e-9);
  EXPECT_NEAR(CalFaceVolumeToPlane(half, XPoint(0, 0, 1), 0), M_PI * r * r / 2 * h, M_PI * r * r / 2 * h * 0.01)
      << "and within the approximation of the true half disc";

  // A disc of two arcs on a tilted plane: a 60-gon whose plan area is its own area × n.z, under
  // its centre's height.
  const Vec n{0.3, -0.4, 1};
  const Frame f(n);
  const XPoint centreEcs(2000, 1000, 3000);
  XPoly2D disc;
  disc.AppendNode(XPoint(centreEcs.x + r, centreEcs.y, centreEcs.z), M_PI);
  disc.AppendNode(XPoint(centreEcs.x - r, centreEcs.y, centreEcs.z), M_PI);
  const double discArea = 30 * r * r * std::sin(M_PI / 30);
  const double expected = discArea * f.n.z * (f.ToWorld(centreEcs).z - 200);
  EXPECT_NEAR(CalFaceVolumeToPlane(disc, XPoint(n.x, n.y, n.z), 200), expected, expected * 1e-9);
}

TEST(CalFaceVolumeToPlane, nothing_to_triangulate_gives_zero) {
  XPoly2D empty;
  EXPECT_EQ(CalFaceVolumeToPlane(empty, XPoint(0, 0, 1), 0), 0.0);
  XPoly2D line;
  line.AppendNode(XPoint(0, 0, 100));
  line.AppendNode(XPoint(1000, 0, 100));
  line.AppendNode(XPoint(2000, 0, 100));
  EXPECT_EQ(CalFaceVolumeToPlane(line, XPoint(0, 0, 1), 0), 0.0);
}

TEST(CrossProduct, right_handed_and_orthogonal) {
  ExpectNear(CrossProduct(XPoint(1, 0, 0), XPoint(0, 1, 0)), XPoint(0, 0, 1), 0, "x × y");
  ExpectNear(CrossProduct(XPoint(0, 1, 0), XPoint(0, 0, 1)), XPoint(1, 0, 0), 0, "y × z");
  const XPoint a(1, 2, 3), b(-4, 0.5, 2);
  const XPoint c = CrossProduct(a, b);
  ExpectNear(c, XPoint(2.5, -14, 8.5), 1e-12, "worked example");
  EXPECT_NEAR(c.x * a.x + c.y * a.y + c.z * a.z, 0, 1e-12);
  ExpectNear(CrossProduct(b, a), XPoint(-c.x, -c.y, -c.z), 1e-12, "anticommutative");
}
