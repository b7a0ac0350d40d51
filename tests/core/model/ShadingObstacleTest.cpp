// ShadingObstacleTest.cpp - 3D shading obstacles: the one-sided face test, range, extents,
// conversion and the faces of a polyline.
#include "model/SEComplexObject3d.h"

#include "cad/AcDbExtents.h"
#include "cad/AcDbFace.h"
#include "cad/AcDbLine.h"
#include "core/records/RecordTestUtil.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/Entity.h"
#include "draftkernel/TDbBalcony.h"
#include "cad/AcDbPolyline.h"
#include "cad/AcGeMatrix3d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const XPoint kDown(0, 0, -1); // sun straight above

// Counter-clockwise seen from above: its normal faces the sun overhead.
X3DFace* UpTriangle(double z) {
  auto* f = new X3DFace(XPoint(0, 0, z), XPoint(1000, 0, z), XPoint(0, 1000, z), XPoint(0, 0, z));
  f->SetFlags(X3DFace::kTriangle);
  return f;
}

TEST(SEComplexObject3d, one_sided_face_test) {
  struct Case {
    const char* what;
    bool reversed;  // face wound clockwise seen from above
    double faceZ;
    XPoint p;
    XPoint light;
    int expected;
  };
  const Case cases[] = {
      {"inside, face towards the sun", false, 3000, XPoint(200, 200, 0), kDown, 1},
      {"same face wound the other way", true, 3000, XPoint(200, 200, 0), kDown, 0},
      {"on an edge", false, 3000, XPoint(500, 0, 0), kDown, 1},
      {"on the hypotenuse", false, 3000, XPoint(500, 500, 0), kDown, 1},
      {"on a corner", false, 3000, XPoint(0, 0, 0), kDown, 1},
      {"just outside the hypotenuse", false, 3000, XPoint(501, 500, 0), kDown, 0},
      {"face below the point", false, -3000, XPoint(200, 200, 0), kDown, 0},
      {"point in the face's plane", false, 0, XPoint(200, 200, 0), kDown, 1},
      // Sun towards (1, 0, 3): the ray climbs 3000 while moving 1000 in x.
      {"oblique ray through the face", false, 3000, XPoint(-800, 200, 0), XPoint(-1, 0, -3), 1},
      {"oblique ray meeting the face's edge", false, 3000, XPoint(-1000, 200, 0), XPoint(-1, 0, -3), 1},
      {"oblique ray passing beside it", false, 3000, XPoint(-1100, 200, 0), XPoint(-1, 0, -3), 0},
      {"oblique sun from the other side", false, 3000, XPoint(-500, 200, 0), XPoint(1, 0, -3), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SEComplexObject3d o;
    X3DFace* f = UpTriangle(c.faceZ);
    if (c.reversed)
      f->Reverse();
    o.AddFace(f);
    EXPECT_EQ(o.IsPointShadowed(c.p, c.light), c.expected);
    // A reversed copy beside the face makes the object two-sided.
    auto* back = new X3DFace(o.GetFaces()[0]);
    back->Reverse();
    o.AddFace(back);
    const bool above = c.faceZ >= c.p.z;
    EXPECT_EQ(o.IsPointShadowed(c.p, c.light), c.reversed && above ? 1 : c.expected);
  }
}

TEST(SEComplexObject3d, a_quadrilateral_shades_through_both_halves) {
  SEComplexObject3d o;
  o.AddFace(new X3DFace(XPoint(0, 0, 10), XPoint(100, 0, 10), XPoint(100, 100, 10), XPoint(0, 100, 10)));
  struct Case {
    XPoint p;
    int expected;
  };
  const Case cases[] = {{XPoint(90, 10, 0), 1}, {XPoint(10, 90, 0), 1}, {XPoint(101, 50, 0), 0}};
  for (const Case& c : cases)
    EXPECT_EQ(o.IsPointShadowed(c.p, kDown), c.expected) << c.p.x << " " << c.p.y;
  // Flagged as a triangle, only (A, B, C) counts.
  o.GetFaces()[0].SetFlags(X3DFace::kTriangle);
  EXPECT_EQ(o.IsPointShadowed(XPoint(90, 10, 0), kDown), 1);
  EXPECT_EQ(o.IsPointShadowed(XPoint(10, 90, 0), kDown), 0);
}

TEST(SEComplexObject3d, range_extents_and_conversion) {
  SEComplexObject3d empty;
  double lo = 0, hi = 0;
  EXPECT_FALSE(empty.GetMinMaxElevOn(XPoint(1, 0, 0), lo, hi));
  EXPECT_EQ(empty.IsPointShadowed(XPoint(0, 0, 0), kDown), 0);
  AcDbExtents ext(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 5, 6));
  empty.GetExtend(ext);
  EXPECT_EQ(ext.minPoint(), AcGePoint3d(1, 2, 3));
  EXPECT_EQ(ext.maxPoint(), AcGePoint3d(4, 5, 6));

  SEComplexObject3d o;
  o.AddFace(new X3DFace(XPoint(1000, 0, 3000), XPoint(2000, 0, 3000), XPoint(2000, 500, 3500), XPoint(1000, 500, 3500)));
  ASSERT_TRUE(o.GetMinMaxElevOn(XPoint(-1, 0, 0), lo, hi));
  EXPECT_DOUBLE_EQ(lo, -2000);
  EXPECT_DOUBLE_EQ(hi, -1000);
  AcDbExtents box;
  o.GetExtend(box);
  EXPECT_EQ(box.minPoint(), AcGePoint3d(1000, 0, 3000));
  EXPECT_EQ(box.maxPoint(), AcGePoint3d(2000, 500, 3500));

  o.UnitConvert(0.001);
  EXPECT_DOUBLE_EQ(o.GetFaces()[0][0].z, 3.0);
  EXPECT_DOUBLE_EQ(o.GetFaces()[0][2].y, 0.5);
  o.TransformBy(AcGeMatrix3d().setToTranslation(AcGeVector3d(0, 0, 1)));
  EXPECT_DOUBLE_EQ(o.GetFaces()[0][0].z, 4.0);
  std::string desc;
  o.GetObjDesc(desc);
  EXPECT_EQ(desc, "遮挡物");
}

TEST(SEComplexObject3d, faces_of_a_polyline) {
  struct Case {
    const char* what;
    AcGeVector3d normal;
    bool closed;
  };
  const Case cases[] = {{"horizontal", AcGeVector3d(0, 0, 1), true},
                        {"open polyline counts as closed", AcGeVector3d(0, 0, 1), false},
                        {"tilted plane", AcGeVector3d(0, 0.6, 0.8), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An L of area 3 000 000 mm^2 (2000 x 2000 less a 1000 x 1000 corner).
    AcDbPolyline pl;
    const double xy[][2] = {{0, 0}, {2000, 0}, {2000, 1000}, {1000, 1000}, {1000, 2000}, {0, 2000}};
    for (unsigned i = 0; i < 6; ++i)
      pl.addVertexAt(i, AcGePoint2d(xy[i][0], xy[i][1]));
    pl.setClosed(c.closed);
    pl.setNormal(c.normal);
    pl.setElevation(500);
    SEComplexObject3d o;
    o.AddFace(UpTriangle(0)); // replaced
    ASSERT_EQ(o.InitFrom(&pl), 1);
    ASSERT_EQ(o.GetFaces().Length(), 4); // n - 2 triangles
    double area = 0;
    for (int i = 0; i < o.GetFaces().Length(); ++i) {
      const X3DFace& f = o.GetFaces()[i];
      EXPECT_NE(f.GetFlags() & X3DFace::kTriangle, 0u);
      EXPECT_EQ(f[3], f[0]);
      area += f.Area();
      // Every corner lies in the polyline's plane at its elevation and faces its normal.
      for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(f[k].Dot(XPoint(c.normal)), 500.0, 1e-6);
      EXPECT_NEAR(f.GetNormal().Dot(XPoint(c.normal)), 1.0, 1e-9);
    }
    EXPECT_NEAR(area, 3e6, 1e-3);
  }
  SEComplexObject3d o;
  EXPECT_EQ(o.InitFrom(static_cast<const AcDbPolyline*>(nullptr)), 0);
  AcDbPolyline two;
  two.addVertexAt(0, AcGePoint2d(0, 0));
  two.addVertexAt(1, AcGePoint2d(1, 0));
  EXPECT_EQ(o.InitFrom(&two), 0);
  EXPECT_FALSE(o.IsValid());
}

} // namespace

namespace {

TEST(SEComplexObject3dFromEntities, faces_of_the_entities_and_two_sided_copies) {
  // A horizontal square at z 3000 wound clockwise seen from above (its normal points down), and a
  // triangle given as a face with a repeated corner.
  AcDbFace down(AcGePoint3d(0, 0, 3000), AcGePoint3d(0, 1000, 3000), AcGePoint3d(1000, 1000, 3000),
                AcGePoint3d(1000, 0, 3000));
  AcDbFace tri(AcGePoint3d(0, 0, 5000), AcGePoint3d(500, 0, 5000), AcGePoint3d(0, 500, 5000));
  AcDbPolyline notAFace;
  notAFace.addVertexAt(0, AcGePoint2d(0, 0));
  notAFace.addVertexAt(1, AcGePoint2d(10, 0));
  struct Case {
    const char* what;
    bool twoSided;
    int faces;
    int shadowsBelowSquare; // point (800, 800, 0): only the square is above it
  };
  const Case cases[] = {{"one-sided", false, 2, 0}, {"two-sided", true, 4, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SEComplexObject3d o;
    ASSERT_EQ(o.InitFrom({&down, &notAFace, &tri}, c.twoSided), 1);
    ASSERT_EQ(o.GetFaces().Length(), c.faces);
    EXPECT_TRUE(o.IsEmptyHandle()); // not bound
    const X3DFace& t = o.GetFaces()[c.twoSided ? 2 : 1];
    EXPECT_NE(t.GetFlags() & X3DFace::kTriangle, 0u);
    EXPECT_EQ(o.GetFaces()[0].GetFlags() & X3DFace::kTriangle, 0u);
    EXPECT_EQ(o.IsPointShadowed(XPoint(800, 800, 0), kDown), c.shadowsBelowSquare);
    EXPECT_EQ(o.IsPointShadowed(XPoint(100, 100, 0), kDown), 1); // the triangle faces up
  }
  SEComplexObject3d none;
  EXPECT_EQ(none.InitFrom({&notAFace}, true), 0);
  EXPECT_EQ(none.InitFrom(std::vector<const AcDbEntity*>{}, false), 0);
  EXPECT_EQ(none.InitFrom(static_cast<const AcDbEntity*>(nullptr)), 0);
}

} // namespace

namespace {

class ObstacleFromDrawing : public RecordDrawing {};

TEST_F(ObstacleFromDrawing, binds_to_the_entity_and_marks_balconies) {
  const AcDbObjectId face = AddToModelSpace(
      new AcDbFace(AcGePoint3d(0, 0, 10), AcGePoint3d(10, 0, 10), AcGePoint3d(0, 10, 10)), 1, db);
  SEComplexObject3d o;
  ASSERT_EQ(o.InitFrom(face), 1);
  EXPECT_FALSE(o.IsEmptyHandle());
  EXPECT_FALSE(o.IsBalcony());
  EXPECT_EQ(o.GetFaces().Length(), 1);
  SEComplexObject3d w;
  EXPECT_EQ(w.InitFrom(Entity(face)), 1);

  auto* balcony = new TDbBalcony;
  XPoly2D outline;
  for (const XPoint& p : {XPoint(0, 0), XPoint(3000, 0), XPoint(3000, 1500), XPoint(0, 1500)})
    outline.AppendNode(p);
  balcony->SetOutline(outline);
  SEComplexObject3d b;
  b.InitFrom(AddToModelSpace(balcony, 1, db)); // faces as the balcony's model gives them
  EXPECT_TRUE(b.IsBalcony());

  const AcDbObjectId line = AddToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), 1, db);
  SEComplexObject3d l;
  l.AddFace(new X3DFace(XPoint(0, 0, 0), XPoint(1, 0, 0), XPoint(0, 1, 0)));
  EXPECT_EQ(l.InitFrom(line), 0);
  EXPECT_FALSE(l.IsValid());
}

} // namespace
