// EnclosureGeoCacheTest.cpp - an element's own face in the geometry cache blocks light that comes
// onto its front, whichever way its outline runs about its normal.
#include "model/SEMainEnclosure.h"

#include "model/FaceGeometry.h"
#include "model/SESpace.h"
#include "model/SEWall.h"

#include "cad/AcDbPolyline.h"
#include "draftkernel/XPoint.h"

#include <gtest/gtest.h>

namespace {

// A 10 m x 3 m upright wall along y = 0 from x = 0 to x = 10000 (mm) whose normal looks to +Y or
// -Y. The face is written from start to end as a wall writes it, so with the normal to +Y (on the
// left of the run) the outline turns clockwise about the normal, with -Y counter-clockwise.
void MakeWall(SEWall& w, double normalY, SESpace* left, SESpace* right) {
  AcDbPolyline face;
  MakeVerticalFacePoly(XPoint(0, 0, 0), XPoint(10000, 0, 0), 3000, XPoint(0, normalY, 0), face);
  ASSERT_TRUE(w.SetPolygon(face));
  w.SetLeftSpace(left);
  w.SetRightSpace(right);
}

// Signed area of the outline in its own plane: positive counter-clockwise about its normal.
double PlaneArea(const AcDbPolyline& p) {
  double a = 0.0;
  for (unsigned i = 0; i < p.numVerts(); ++i) {
    AcGePoint2d q0, q1;
    p.getPointAt(i, q0);
    p.getPointAt((i + 1) % p.numVerts(), q1);
    a += q0.x * q1.y - q1.x * q0.y;
  }
  return a / 2;
}

TEST(EnclosureGeoCache, the_face_blocks_light_onto_its_front_whatever_its_winding) {
  struct Case {
    const char* what;
    double normalY;     // the wall's normal (0, normalY, 0)
    double lightY;      // light direction (0, lightY, 0), from the sun to the point
    double pointY;      // the point (5000, pointY, 1500)
    int expected;
  };
  const Case cases[] = {
      {"clockwise outline, sun in front, point behind", 1, -1, -1000, 1},
      {"counter-clockwise outline, sun in front, point behind", -1, 1, 1000, 1},
      {"clockwise outline, sun behind", 1, 1, 1000, 0},
      {"counter-clockwise outline, sun behind", -1, -1, -1000, 0},
      {"clockwise outline, point in front of the face", 1, -1, 1000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SESpace room;
    SEWall w;
    MakeWall(w, c.normalY, &room, nullptr);
    EXPECT_EQ(PlaneArea(w.GetPolygon()) > 0, c.normalY < 0) << "the fixture's winding";
    const XPoint p(5000, c.pointY, 1500), light(0, c.lightY, 0);
    EXPECT_EQ(w.IsPointShadowed(p, light), 0) << "no cache yet";
    w.RefreshGeoCache();
    ASSERT_TRUE(w.GetGeoCach().IsValid());
    EXPECT_EQ(w.IsPointShadowed(p, light), c.expected);
    // Every cached face looks where the element does.
    for (int i = 0; i < w.GetGeoCach().GetFaces().Length(); ++i)
      EXPECT_GT(w.GetGeoCach().GetFaces()[i].GetNormal().y * c.normalY, 0.99);
    // Past the wall's end the ray passes by.
    EXPECT_EQ(w.IsPointShadowed(XPoint(12000, c.pointY, 1500), light), 0);
    w.ClearGeoCache();
    EXPECT_EQ(w.IsPointShadowed(p, light), 0);
  }
}

TEST(EnclosureGeoCache, only_a_face_with_a_space_on_one_side_is_cached) {
  struct Case {
    const char* what;
    bool left, right, empty;
    bool cached;
  };
  const Case cases[] = {
      {"one space on the left", true, false, false, true},
      {"one space on the right", false, true, false, true},
      {"spaces on both sides", true, true, false, false},
      {"no space", false, false, false, false},
      {"an empty element", true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SESpace a, b;
    SEWall w;
    w.SetHandle("3F");
    w.SetID(17);
    MakeWall(w, 1, c.left ? &a : nullptr, c.right ? &b : nullptr);
    w.SetEmpty(c.empty);
    w.RefreshGeoCache();
    EXPECT_EQ(w.GetGeoCach().IsValid(), c.cached);
    if (c.cached) {
      EXPECT_EQ(w.GetGeoCach().GetHandle(), "3F");
      EXPECT_EQ(w.GetGeoCach().GetID(), 17);
    }
  }
}

} // namespace
