// BuildingOutlineTest.cpp - outlines of neighbouring buildings: set-up from slabs, circles and
// polylines, range along a direction, extents, and the swept-prism shadow test checked against
// rays cast at the prism's faces.
#include "model/PlanOrientation.h"
#include "model/SEBuildingOutline.h"

#include "core/records/RecordTestUtil.h"

#include "cad/AcDbCircle.h"
#include "cad/AcDbExtents.h"
#include "cad/AcDbLine.h"
#include "cad/AcDbPolyline.h"
#include "cad/AcGeMatrix3d.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/Entity.h"
#include "draftkernel/TDbSlab.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

namespace {

XPoly2D BuildingOutlineRect(double x0, double y0, double x1, double y1) {
  XPoly2D p;
  p.AppendNode(XPoint(x0, y0));
  p.AppendNode(XPoint(x1, y0));
  p.AppendNode(XPoint(x1, y1));
  p.AppendNode(XPoint(x0, y1));
  return p;
}

class OutlineFromDrawing : public RecordDrawing {
protected:
  AcDbObjectId Circle(double z, double thickness, AcGeVector3d normal = AcGeVector3d::kZAxis) {
    auto* c = new AcDbCircle(AcGePoint3d(1000, 2000, z), normal, 500);
    c->setThickness(thickness);
    return AddToModelSpace(c, 1, db);
  }
  AcDbObjectId Slab(double elev, double thick, XPoint normal = XPoint(0, 0, 1)) {
    auto* s = new TDbSlab;
    s->SetOutline(BuildingOutlineRect(0, 0, 4000, 3000)); // counter-clockwise
    s->SetNormal(normal);
    s->SetElevation(elev);
    s->SetThickness(thick);
    return AddToModelSpace(s, 1, db);
  }
  AcDbObjectId Polyline(bool closed) {
    auto* p = new AcDbPolyline;
    p->addVertexAt(0, AcGePoint2d(0, 0));
    p->addVertexAt(1, AcGePoint2d(1000, 0));
    p->addVertexAt(2, AcGePoint2d(1000, 1000));
    p->setClosed(closed);
    p->setElevation(3000);
    return AddToModelSpace(p, 1, db);
  }
};

TEST_F(OutlineFromDrawing, slabs_and_circles_become_clockwise_prisms) {
  struct Case {
    const char* what;
    AcDbObjectId id;
    double bottom, height, area;
  };
  const Case cases[] = {
      {"circle with elevation and thickness", Circle(3000, 24000), 3000, 24000, std::numbers::pi * 500 * 500},
      {"horizontal slab", Slab(6000, 200), 6000, 200, 4000.0 * 3000.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SEBuildingOutline o;
    ASSERT_EQ(o.InitFrom(c.id), 1);
    EXPECT_FALSE(o.IsEmptyHandle());
    EXPECT_TRUE(o.IsValid());
    EXPECT_DOUBLE_EQ(o.GetBottom(), c.bottom);
    EXPECT_DOUBLE_EQ(o.GetHeight(), c.height);
    EXPECT_DOUBLE_EQ(o.GetTopElev(), c.bottom + c.height);
    EXPECT_TRUE(IsClockwiseInPlan(o.GetOutline())); // both were drawn counter-clockwise
    EXPECT_NEAR(o.GetOutline().Area(), c.area, 1e-6 * c.area);
    EXPECT_DOUBLE_EQ(o.GetOutline()[0].z, 0.0);
    // The wrapper form reads the same.
    SEBuildingOutline w;
    ASSERT_EQ(w.InitFrom(Entity(c.id)), 1);
    EXPECT_DOUBLE_EQ(w.GetHeight(), c.height);
  }
}

TEST_F(OutlineFromDrawing, unusable_entities_give_no_outline) {
  struct Case {
    const char* what;
    AcDbObjectId id;
  };
  const Case cases[] = {
      {"circle without thickness", Circle(0, 0)},
      {"circle facing down", Circle(0, 3000, AcGeVector3d(0, 0, -1))},
      {"slab tilted away from the z axis", Slab(0, 200, XPoint(0, 0.6, 0.8))},
      {"slab without thickness", Slab(0, 0)},
      {"open polyline", Polyline(false)},
      {"closed polyline: lightweight polylines carry no thickness", Polyline(true)},
      {"a line", AddToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), 1, db)},
      {"not an entity", db->layerTableId()},
      {"no object", AcDbObjectId()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SEBuildingOutline o;
    o.GetOutline() = BuildingOutlineRect(0, 0, 1, 1); // left from an earlier use: must not survive
    EXPECT_EQ(o.InitFrom(c.id), 0);
    EXPECT_FALSE(o.IsValid());
    EXPECT_TRUE(o.GetOutline().IsEmpty());
  }
  SEBuildingOutline o;
  EXPECT_EQ(o.InitFrom(static_cast<const AcDbEntity*>(nullptr)), 0);
  EXPECT_EQ(o.InitFrom(Entity()), 0);
}

// An outline made in code: clockwise polygon, bottom, height.
class PlacedOutline : public SEBuildingOutline {
public:
  PlacedOutline(XPoly2D poly, double bottom, double height) {
    if (IsCounterClockwiseInPlan(poly))
      poly.Reverse();
    m_outline = poly;
    m_dBottom = bottom;
    m_dHeight = height;
  }
};

TEST(SEBuildingOutline, range_along_a_direction_and_extents) {
  PlacedOutline o(BuildingOutlineRect(1000, 0, 2000, 500), 100, 900);
  struct Case {
    XPoint dir;
    double low, high;
  };
  const Case cases[] = {{XPoint(-1, 0, 0), -2000, -1000}, {XPoint(1, 0, 0), 1000, 2000},
                        {XPoint(0, 0, 1), 100, 1000},     {XPoint(0, 1, 1), 100, 1500}};
  for (const Case& c : cases) {
    double lo = 0, hi = 0;
    ASSERT_TRUE(o.GetMinMaxElevOn(c.dir, lo, hi));
    EXPECT_DOUBLE_EQ(lo, c.low);
    EXPECT_DOUBLE_EQ(hi, c.high);
  }
  AcDbExtents ext;
  o.GetExtend(ext);
  EXPECT_EQ(ext.minPoint(), AcGePoint3d(1000, 0, 100));
  EXPECT_EQ(ext.maxPoint(), AcGePoint3d(2000, 500, 1000));

  SEBuildingOutline empty;
  double lo = 0, hi = 0;
  EXPECT_FALSE(empty.GetMinMaxElevOn(XPoint(1, 0, 0), lo, hi));
  AcDbExtents none;
  empty.GetExtend(none);
  EXPECT_TRUE(none.isEmpty());
  EXPECT_EQ(empty.IsPointShadowed(XPoint(0, 0, 0), XPoint(0, 0, -1)), 0);
}

TEST(SEBuildingOutline, conversion_and_transform_scale_the_heights) {
  PlacedOutline o(BuildingOutlineRect(0, 0, 2000, 1000), 3000, 6000);
  o.UnitConvert(0.001);
  EXPECT_DOUBLE_EQ(o.GetBottom(), 3.0);
  EXPECT_DOUBLE_EQ(o.GetHeight(), 6.0);
  EXPECT_NEAR(o.GetOutline().Area(), 2.0, 1e-12);
  o.TransformBy(AcGeMatrix3d::scaling(2.0));
  EXPECT_DOUBLE_EQ(o.GetBottom(), 6.0);
  EXPECT_DOUBLE_EQ(o.GetHeight(), 12.0);
  std::string desc;
  o.GetObjDesc(desc);
  EXPECT_EQ(desc, "其它建筑物");
}

// ---- shadow test against an independent reference ----

// Ray from p towards the sun (direction d) against triangle (a, b, c), either side; true when it
// meets the triangle at a positive distance.
bool RayHitsTriangle(const XPoint& p, const XPoint& d, const XPoint& a, const XPoint& b, const XPoint& c) {
  const XPoint e1 = b - a, e2 = c - a;
  const XPoint h = d.Cross(e2);
  const double det = e1.Dot(h);
  if (std::fabs(det) < 1e-12)
    return false;
  const XPoint s = p - a;
  const double u = s.Dot(h) / det;
  if (u < 0 || u > 1)
    return false;
  const XPoint q = s.Cross(e1);
  const double v = d.Dot(q) / det;
  if (v < 0 || u + v > 1)
    return false;
  return e2.Dot(q) / det > 0;
}

// The prism's faces as triangles: sides, bottom and top (fan from the first node; the test
// polygons are star-shaped about it).
std::vector<std::array<XPoint, 3>> PrismTriangles(const std::vector<XPoint>& ring, double z0, double z1) {
  std::vector<std::array<XPoint, 3>> t;
  const size_t n = ring.size();
  for (size_t i = 0; i < n; ++i) {
    const XPoint& a = ring[i];
    const XPoint& b = ring[(i + 1) % n];
    t.push_back({XPoint(a.x, a.y, z0), XPoint(b.x, b.y, z0), XPoint(b.x, b.y, z1)});
    t.push_back({XPoint(a.x, a.y, z0), XPoint(b.x, b.y, z1), XPoint(a.x, a.y, z1)});
  }
  for (size_t i = 1; i + 1 < n; ++i)
    for (double z : {z0, z1})
      t.push_back({XPoint(ring[0].x, ring[0].y, z), XPoint(ring[i].x, ring[i].y, z),
                   XPoint(ring[i + 1].x, ring[i + 1].y, z)});
  return t;
}

bool RefShadowed(const std::vector<std::array<XPoint, 3>>& tris, const XPoint& p, const XPoint& light) {
  const XPoint toSun = -light;
  for (const auto& t : tris)
    if (RayHitsTriangle(p, toSun, t[0], t[1], t[2]))
      return true;
  return false;
}

struct ShadowCase {
  const char* what;
  XPoly2D outline;          // as the outline keeps it
  std::vector<XPoint> ring; // the same boundary as straight pieces, for the reference
};

ShadowCase LShape() {
  // An L, not convex; the reference fans from the corner (0, 0), about which it is star-shaped.
  std::vector<XPoint> ring = {XPoint(0, 0), XPoint(6000, 0), XPoint(6000, 2000), XPoint(2000, 2000),
                              XPoint(2000, 5000), XPoint(0, 5000)};
  XPoly2D p;
  for (const XPoint& q : ring)
    p.AppendNode(q);
  return {"L-shaped outline", p, ring};
}

ShadowCase Disc() {
  XPoly2D p;
  p.AppendNode(XPoint(5000, 0), std::numbers::pi);
  p.AppendNode(XPoint(-5000, 0), std::numbers::pi);
  std::vector<XPoint> ring;
  const int n = 2048; // chords within 0.01 mm of the circle
  for (int i = 0; i < n; ++i) {
    const double t = 2 * std::numbers::pi * i / n;
    ring.emplace_back(5000 * std::cos(t), 5000 * std::sin(t));
  }
  return {"round outline", p, ring};
}

TEST(SEBuildingOutline, shadow_agrees_with_rays_cast_at_the_prism) {
  std::mt19937 rng(12345);
  std::uniform_real_distribution<double> xy(-15000, 15000), z(-2000, 20000), azimuth(0, 2 * std::numbers::pi),
      altitude(0.15, 1.5);
  for (const ShadowCase& c : {LShape(), Disc()}) {
    SCOPED_TRACE(c.what);
    for (const double bottom : {0.0, 4000.0}) {
      const double height = 12000;
      PlacedOutline o(c.outline, bottom, height);
      const auto tris = PrismTriangles(c.ring, bottom, bottom + height);
      int compared = 0, shadowed = 0;
      for (int k = 0; k < 1500; ++k) {
        const XPoint p(xy(rng), xy(rng), z(rng));
        const double az = azimuth(rng), alt = altitude(rng);
        const XPoint light(-std::cos(alt) * std::cos(az), -std::cos(alt) * std::sin(az), -std::sin(alt));
        // Near the shadow's boundary the answer may go either way: compare only where moving the
        // point by 1 mm in plan does not change the reference.
        const bool ref = RefShadowed(tris, p, light);
        bool stable = true;
        for (const XPoint& dp : {XPoint(1, 0), XPoint(-1, 0), XPoint(0, 1), XPoint(0, -1), XPoint(0, 0, 1), XPoint(0, 0, -1)})
          stable = stable && RefShadowed(tris, p + dp, light) == ref;
        if (!stable)
          continue;
        ++compared;
        shadowed += ref ? 1 : 0;
        ASSERT_EQ(o.IsPointShadowed(p, light) != 0, ref)
            << "point " << p.x << " " << p.y << " " << p.z << " light " << light.x << " " << light.y << " " << light.z;
      }
      EXPECT_GT(compared, 1450);
      EXPECT_GT(shadowed, 50); // the sample meets the shadow often enough to mean something
    }
  }
}

TEST(SEBuildingOutline, sun_overhead_and_points_above_the_top) {
  PlacedOutline o(LShape().outline, 0, 10000);
  struct Case {
    XPoint p, light;
    int expected;
  };
  const Case cases[] = {
      {XPoint(1000, 4000, 0), XPoint(0, 0, -1), 1},      // inside the plan, below the top
      {XPoint(4000, 4000, 0), XPoint(0, 0, -1), 0},      // in the L's notch
      {XPoint(1000, 4000, 9999), XPoint(0, 0, -1), 1},   // just below the top
      {XPoint(1000, 4000, 10000), XPoint(0, 0, -1), 0},  // level with the top
      {XPoint(1000, 4000, 10001), XPoint(0, 0, -1), 0},  // above it
      {XPoint(8000, 1000, 10001), XPoint(-1, 0, -0.01), 0}, // above the top, sun almost level
  };
  for (const Case& c : cases)
    EXPECT_EQ(o.IsPointShadowed(c.p, c.light), c.expected) << c.p.x << " " << c.p.y << " " << c.p.z;
}

} // namespace
