// ArchGeometryTest.cpp - derived geometry of the architecture entities against hand-computed
// values: wall side areas with openings, opening outlines, space areas, roof faces, slabs.
#include "ArchTestUtil.h"

#include "buildings/BuildingBuilder.h"
#include "cad/AcDbFace.h"
#include "cad/AcGeVector3d.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/Entity.h"
#include "draftkernel/QelExtrudeRoof.h"
#include "draftkernel/TDbCornerWin.h"
#include "draftkernel/TDbOpening.h"
#include "draftkernel/TDbSlab.h"
#include "draftkernel/TDbSlopeRoof.h"
#include "draftkernel/TDbSpace.h"
#include "draftkernel/TDbStdRoof.h"
#include "draftkernel/TDbWall.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

TEST(WallGeometry, SideAreasCountTheWallsWindowsAsSurface) {
  auto db = NewArchDrawing();
  BuildingBuilder b(*db);
  // 6000 x 3000 wall with two 1500 x 1500 windows: each side presents 18.0e6 mm² to the outside,
  // windows included (they are envelope surface like the wall around them).
  const AcDbObjectId wall = b.AddWall(XPoint(0, 0), XPoint(6000, 0), TDbWall::kExterior, 3000.0, 240.0, 1);
  b.AddWindow(wall, 1500.0, 1500.0, 1500.0, 900.0, "C1");
  b.AddWindow(wall, 4500.0, 1500.0, 1500.0, 900.0, "C2");
  ReadOpen<TDbWall> w(wall);
  for (int side : {0, 1}) {
    EXPECT_DOUBLE_EQ(w->GetStdSideArea(side), 18.0e6);
    EXPECT_DOUBLE_EQ(w->GetStdSideArea1(side), 18.0e6);
  }
  EXPECT_DOUBLE_EQ(w->GetWallArea(), 18.0e6);
  EXPECT_DOUBLE_EQ(w->GetStdSideArea(2), 0.0) << "only sides 0 and 1 have side areas";
}

TEST(WallGeometry, OpeningsOfOtherWallsOrErasedAreNotListed) {
  auto db = NewArchDrawing();
  BuildingBuilder b(*db);
  const AcDbObjectId wall = b.AddWall(XPoint(0, 0), XPoint(6000, 0), TDbWall::kExterior);
  const AcDbObjectId other = b.AddWall(XPoint(0, 0), XPoint(0, 6000), TDbWall::kExterior);
  const AcDbObjectId kept = b.AddWindow(wall, 1500.0, 1000.0, 1000.0, 900.0, "C1");
  const AcDbObjectId erased = b.AddWindow(wall, 4500.0, 1000.0, 1000.0, 900.0, "C2");
  const AcDbObjectId foreign = b.AddWindow(other, 3000.0, 1000.0, 1000.0, 900.0, "C3");
  {
    TDbWall* w = nullptr;
    ASSERT_EQ(acdbOpenObject(w, wall, AcDb::kForWrite), Acad::eOk);
    w->AddOpening(foreign); // a stale link to an opening that sits in another wall
    w->close();
  }
  Entity(erased).Delete();
  ReadOpen<TDbWall> w(wall);
  std::vector<AcDbObjectId> all, live;
  EXPECT_EQ(w->GetStdOpenings(all, 0), 3);
  EXPECT_EQ(w->GetStdOpenings(live, 1), 1);
  EXPECT_EQ(live, std::vector<AcDbObjectId>{kept});
}

TEST(WallGeometry, ArcWallSidesRunAtTheirOwnRadius) {
  // Quarter circle of radius 5000 turning counter-clockwise: the centre is on the left, so the
  // left face (120 in) has radius 4880 and the right face (180 out) 5180.
  TDbWall w;
  w.SetBaseCurve(SWallBase(XPoint(5000, 0), XPoint(0, 5000), kPi / 2.0));
  w.SetWidths(120.0, 180.0);
  w.SetHeight(3000.0);
  EXPECT_NEAR(w.GetStdSideArea(0), kPi / 2.0 * 4880.0 * 3000.0, 1e-3);
  EXPECT_NEAR(w.GetStdSideArea(1), kPi / 2.0 * 5180.0 * 3000.0, 1e-3);
  XPoly2D plan;
  ASSERT_TRUE(w.GetPlanOutline(plan));
  // Quarter ring between radii 4880 and 5180.
  EXPECT_NEAR(plan.Area(), kPi / 4.0 * (5180.0 * 5180.0 - 4880.0 * 4880.0), 1.0);
}

TEST(WallGeometry, ProfileStandsOnTheElevationUpToTheGirder) {
  TDbWall w;
  w.SetBaseCurve(SWallBase(XPoint(0, 0), XPoint(4000, 0)));
  w.SetHeight(3000.0);
  w.SetElevation(100.0);
  w.SetGirder(true);
  w.SetGirderHeight(400.0);
  XPoly2D face;
  ASSERT_TRUE(w.GetProfileOutline(2, face));
  ASSERT_EQ(face.GetCount(), 4u);
  EXPECT_DOUBLE_EQ(face[0].z, 100.0);
  EXPECT_DOUBLE_EQ(face[2].z, 2700.0) << "top = elevation + height - girder";
  EXPECT_DOUBLE_EQ(face[1].x, 4000.0);
  w.SetGirderHeight(0.0);
  ASSERT_TRUE(w.GetProfileOutline(1, face));
  EXPECT_DOUBLE_EQ(face[2].z, 3100.0);
  EXPECT_DOUBLE_EQ(face[0].y, -120.0) << "the right face lies 120 to the right of the base line";
  EXPECT_FALSE(w.GetProfileOutline(3, face));
  w.SetHeight(0.0);
  EXPECT_FALSE(w.GetProfileOutline(2, face));
}

TEST(OpeningGeometry, OutlineAreaByKind) {
  const struct {
    int kind;
    int flag;
    double depth;
    double area;
  } cases[] = {
      {TDbOpening::kWindow, 0, 0.0, 1800.0 * 1500.0},
      {TDbOpening::kDoor, 0, 0.0, 1800.0 * 1500.0},
      // Bay with depth: the front plus each glazed side panel (600 x 1500).
      {TDbOpening::kBayWithDepth, TDbOpening::kBaySide1 | TDbOpening::kBaySide2, 600.0, 2.7e6 + 1.8e6},
      {TDbOpening::kBayWithDepth, TDbOpening::kBaySide2, 600.0, 2.7e6 + 0.9e6},
      {TDbOpening::kBayWindow, TDbOpening::kBaySide1, 600.0, 2.7e6},
  };
  for (const auto& c : cases) {
    TDbOpening op;
    op.SetKind(c.kind);
    op.SetWidth(1800.0);
    op.SetHeight(1500.0);
    op.SetFlag(c.flag);
    SBaywinData bay;
    bay.m_dDepth = c.depth;
    op.SetBayData(bay);
    EXPECT_DOUBLE_EQ(op.GetOutlineArea(), c.area) << "kind " << c.kind << " flag " << c.flag;
  }
  TDbOpening empty;
  empty.SetWidth(0.0);
  EXPECT_DOUBLE_EQ(empty.GetOutlineArea(), 0.0);
}

TEST(OpeningGeometry, SidePointsAndOutlineFollowTheWall) {
  TDbOpening op;
  op.SetInsertPoint(XPoint(1000, 2000));
  op.SetDirection(kPi / 2.0); // along +y
  op.SetWidth(1200.0);
  op.SetHeight(1500.0);
  op.SetElevation(900.0);
  XPoint p1, p2;
  op.GetSidePoints(p1, p2);
  EXPECT_NEAR(p1.x, 1000.0, 1e-9);
  EXPECT_NEAR(p1.y, 1400.0, 1e-9);
  EXPECT_NEAR(p2.y, 2600.0, 1e-9);
  EXPECT_DOUBLE_EQ(p1.z, 0.0);
  XPoly2D outline;
  ASSERT_TRUE(op.GetOutlinePoly(outline));
  EXPECT_DOUBLE_EQ(outline[0].z, 900.0);
  EXPECT_DOUBLE_EQ(outline[2].z, 2400.0);
  EXPECT_NEAR(outline[2].y, 2600.0, 1e-9);
}

TEST(CornerWindowGeometry, EachLegBecomesAWindowAlongItsWall) {
  auto db = NewArchDrawing();
  BuildingBuilder b(*db);
  const AcDbObjectId south = b.AddWall(XPoint(0, 0), XPoint(6000, 0), TDbWall::kExterior);
  const AcDbObjectId east = b.AddWall(XPoint(6000, 0), XPoint(6000, 4000), TDbWall::kExterior);
  const AcDbObjectId stray = b.AddWall(XPoint(0, 0), XPoint(0, 4000), TDbWall::kExterior);
  const AcDbObjectId cw = b.AddCornerWindow(south, east, XPoint(6000, 0), 900.0, 1200.0, 1500.0, 900.0, "ZJC1");
  ReadOpen<TDbCornerWin> c(cw);
  std::unique_ptr<TDbOpening> a(c->AsOpening(south)), e(c->AsOpening(east));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(e, nullptr);
  EXPECT_DOUBLE_EQ(a->GetWidth(), 900.0);
  EXPECT_NEAR(a->GetInsertPoint().x, 5550.0, 1e-9) << "middle of the leg, from the corner toward the wall's far end";
  EXPECT_NEAR(e->GetInsertPoint().y, 600.0, 1e-9);
  EXPECT_DOUBLE_EQ(e->GetOutlineArea(), 1200.0 * 1500.0);
  EXPECT_EQ(e->GetWallId(), east);
  // Both legs take their wall's direction, so each faces its wall's outside (the right-hand side of
  // the direction): the south leg, on a wall that ends at the corner, faces south, not north.
  EXPECT_NEAR(a->GetDirection(), 0.0, 1e-12);
  EXPECT_NEAR(e->GetDirection(), kPi / 2.0, 1e-12);
  XPoly2D southLeg;
  ASSERT_TRUE(a->GetOutlinePoly(southLeg));
  EXPECT_NEAR(southLeg.GetNormal().y, -1.0, 1e-12);
  EXPECT_EQ(c->AsOpening(stray), nullptr);
  EXPECT_EQ(c->AsOpening(AcDbObjectId()), nullptr);
}

TEST(SpaceGeometry, AreaIsTheOutlinesIncludingArcs) {
  const double semicircle = kPi * 2000.0 * 2000.0 / 2.0;
  const struct {
    XPoly2D outline;
    double area;
  } cases[] = {
      {MakeRectPoly(0, 0, 3600, 4800), 3600.0 * 4800.0},
      // Clockwise outlines have the same area.
      {[] { XPoly2D p = MakeRectPoly(0, 0, 3600, 4800); p.Reverse(); return p; }(), 3600.0 * 4800.0},
      // 4000 x 2000 with its top edge bulging out as a half circle of radius 2000.
      {[] {
         XPoly2D p;
         p.AppendNode(XPoint(0, 0));
         p.AppendNode(XPoint(4000, 0));
         p.AppendNode(XPoint(4000, 2000), kPi);
         p.AppendNode(XPoint(0, 2000));
         return p;
       }(),
       8.0e6 + semicircle},
  };
  for (const auto& c : cases) {
    auto db = NewArchDrawing();
    BuildingBuilder b(*db);
    const AcDbObjectId id = b.AddSpace(c.outline, "房间");
    auto copy = RoundTrip(*db);
    ASSERT_NE(copy, nullptr);
    AcDbObjectId cid;
    ASSERT_EQ(copy->getAcDbObjectId(cid, false, id.handle()), Acad::eOk);
    ReadOpen<TDbSpace> sp(cid);
    EXPECT_NEAR(sp->GetArea(), c.area, 1e-6 * c.area);
    EXPECT_DOUBLE_EQ(sp->GetArea(), sp->GetOutline().Area());
  }
}

double FaceSum(const std::vector<X3DFace>& faces) {
  double s = 0.0;
  for (const X3DFace& f : faces)
    s += f.Area();
  return s;
}

TEST(RoofGeometry, SlopedFacesSumToPlanAreaOverCosineOfSlope) {
  const struct {
    XPoly2D outline;
    double slope;
    int eave;
  } cases[] = {
      {MakeRectPoly(0, 0, 3600, 9600), kPi / 6.0, 0},
      {MakeRectPoly(1000, 500, 7200, 4800), kPi / 4.0, 1},
      // An L-shaped outline rising from its long south edge.
      {[] {
         XPoly2D p;
         for (auto [x, y] : {std::pair{0.0, 0.0}, {8000.0, 0.0}, {8000.0, 3000.0}, {3000.0, 3000.0}, {3000.0, 6000.0},
                             {0.0, 6000.0}})
           p.AppendNode(XPoint(x, y));
         return p;
       }(),
       0.35, 0},
      {MakeRectPoly(0, 0, 3000, 3000), 0.0, 2},
  };
  for (const auto& c : cases) {
    TDbSlopeRoof r;
    r.SetBaseOutline(c.outline);
    r.SetElevation(6000.0);
    ASSERT_EQ(r.SetSlope(c.slope), Acad::eOk);
    r.SetEaveEdge(c.eave);
    std::vector<X3DFace> faces;
    ASSERT_GT(r.GetFaces(faces), 0);
    EXPECT_NEAR(FaceSum(faces), c.outline.Area() / std::cos(c.slope), 1e-6 * c.outline.Area());
    for (const X3DFace& f : faces)
      EXPECT_GT(f.GetNormal().z, 0.0) << "faces look up";
  }
  TDbSlopeRoof r;
  EXPECT_EQ(r.SetSlope(kPi / 2.0), Acad::eInvalidInput);
  EXPECT_EQ(r.SetSlope(-0.1), Acad::eInvalidInput);
}

TEST(RoofGeometry, ExplodeGivesFacesRisingFromTheEave) {
  TDbSlopeRoof r;
  r.SetBaseOutline(MakeRectPoly(0, 0, 3600, 9600));
  r.SetElevation(3000.0);
  r.SetSlope(kPi / 6.0);
  r.SetEaveEdge(0);
  AcDbVoidPtrArray pieces;
  ASSERT_EQ(r.explode(pieces), Acad::eOk);
  ASSERT_EQ(pieces.length(), 2);
  double zmin = 1e300, zmax = -1e300;
  for (int i = 0; i < pieces.length(); ++i) {
    std::unique_ptr<AcDbFace> f(static_cast<AcDbFace*>(pieces[i]));
    for (int k = 0; k < 4; ++k) {
      AcGePoint3d p;
      f->getVertexAt(k, p);
      zmin = std::min(zmin, p.z);
      zmax = std::max(zmax, p.z);
    }
  }
  EXPECT_DOUBLE_EQ(zmin, 3000.0);
  EXPECT_NEAR(zmax, 3000.0 + 9600.0 * std::tan(kPi / 6.0), 1e-6);
}

TEST(RoofGeometry, FlatAndExtrudedRoofs) {
  TDbStdRoof flat;
  flat.SetBaseOutline(MakeRectPoly(0, 0, 7200, 9600));
  flat.SetElevation(6000.0);
  EXPECT_NEAR(flat.GetFaceArea(), 7200.0 * 9600.0, 1e-3);
  std::vector<XPointList> base;
  ASSERT_EQ(flat.CalBaseOutline3d(base), 1);
  EXPECT_DOUBLE_EQ(base[0][2].z, 6000.0);

  // A gable: profile 3000 either side of the ridge, 1000 high, swept 10000 along x: two faces of
  // hypot(3000, 1000) x 10000.
  QelExtrudeRoof gable;
  ASSERT_EQ(gable.SetAxis(XPoint(0, 3000), XPoint(1, 0), 10000.0), Acad::eOk);
  ASSERT_EQ(gable.SetProfile(XPointList{XPoint(-3000, 0), XPoint(0, 1000), XPoint(3000, 0)}), Acad::eOk);
  std::vector<X3DFace> faces;
  EXPECT_EQ(gable.GetFaces(faces), 2);
  EXPECT_EQ(gable.GetFaceKindCount(), 2);
  EXPECT_NEAR(FaceSum(faces), 2.0 * std::hypot(3000.0, 1000.0) * 10000.0, 1e-3);
  EXPECT_NEAR(gable.GetPlanArea(), 6000.0 * 10000.0, 1e-6) << "base outline follows axis and profile";
  EXPECT_EQ(gable.SetAxis(XPoint(), XPoint(0, 0, 1), 100.0), Acad::eInvalidInput);
  EXPECT_EQ(gable.SetProfile(XPointList{XPoint()}), Acad::eInvalidInput);
}

TEST(SlabGeometry, HolesAreLeftOutOfAreaAndFaces) {
  TDbSlab slab;
  slab.SetOutline(MakeRectPoly(0, 0, 6000, 4000), {MakeRectPoly(1000, 1000, 1000, 2000)});
  slab.SetElevation(3000.0);
  EXPECT_DOUBLE_EQ(slab.GetArea(), 24.0e6 - 2.0e6);
  std::vector<X3DFace> faces;
  ASSERT_GT(slab.GetFaces(faces), 0);
  EXPECT_NEAR(FaceSum(faces), 22.0e6, 1.0);
  for (const X3DFace& f : faces)
    EXPECT_DOUBLE_EQ(f[0].z, 3000.0);
  EXPECT_EQ(slab.SetNormal(XPoint()), Acad::eInvalidInput);
}

TEST(EntityTransform, MovingAndMirroringKeepsShapes) {
  TDbWall w;
  w.SetBaseCurve(SWallBase(XPoint(5000, 0), XPoint(0, 5000), kPi / 2.0, 1));
  w.SetWidths(100.0, 250.0);
  ASSERT_EQ(w.transformBy(AcGeMatrix3d::translation(AcGeVector3d(1000, 0, 0))), Acad::eOk);
  EXPECT_DOUBLE_EQ(w.GetStartPoint().x, 6000.0);
  // Mirroring in the y axis turns the arc the other way; its length stays.
  AcGeMatrix3d mirror;
  mirror(0, 0) = -1.0;
  const double before = w.GetLength();
  ASSERT_EQ(w.transformBy(mirror), Acad::eOk);
  EXPECT_DOUBLE_EQ(w.GetBaseCurve().GetAngle(), -kPi / 2.0);
  EXPECT_NEAR(w.GetLength(), before, 1e-6);
  // The outside and the thicker part stay where they were relative to the body: left and right
  // trade places.
  EXPECT_EQ(w.GetBaseCurve().GetExtSide(), 0);
  EXPECT_DOUBLE_EQ(w.GetLeftWidth(), 250.0);
  EXPECT_DOUBLE_EQ(w.GetRightWidth(), 100.0);

  TDbOpening op;
  op.SetDirection(0.0);
  ASSERT_EQ(op.transformBy(AcGeMatrix3d::rotation(kPi / 2.0, AcGeVector3d(0, 0, 1))), Acad::eOk);
  EXPECT_NEAR(op.GetDirection(), kPi / 2.0, 1e-12);
}

TEST(OpeningGeometry, BayOutlineRunsOutAcrossAndBack) {
  // A 1800 wide window at the origin whose wall faces east (angle 0): the right of the normal is
  // south, so the outline starts at the south end.
  SBaywinData bay;
  bay.m_dDepth = 600.0;
  const struct {
    bool omitLeft, omitRight;
    double third;
    std::vector<XPoint> nodes;
  } cases[] = {
      {false, false, 0.0, {{0, -900, 50}, {600, -900, 50}, {600, 900, 50}, {0, 900, 50}}},
      // The ends start `third` behind the wall face and reach the same depth past it plus third.
      {false, false, 100.0, {{-100, -900, 50}, {600, -900, 50}, {600, 900, 50}, {-100, 900, 50}}},
      {true, false, 0.0, {{0, -900, 50}, {600, -900, 50}, {600, 900, 50}}},
      {false, true, 0.0, {{600, -900, 50}, {600, 900, 50}, {0, 900, 50}}},
  };
  for (const auto& c : cases) {
    std::vector<XPoly2D> out;
    ASSERT_EQ(bay.GetPolyCurve(c.omitLeft, c.omitRight, XPoint(0, 0, 50), 0.0, 1800.0, c.third, out), 1);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_FALSE(out[0].IsClosed());
    ASSERT_EQ(out[0].GetCount(), c.nodes.size());
    for (size_t i = 0; i < c.nodes.size(); ++i) {
      EXPECT_NEAR(out[0][i].x, c.nodes[i].x, 1e-9) << i;
      EXPECT_NEAR(out[0][i].y, c.nodes[i].y, 1e-9) << i;
      EXPECT_NEAR(out[0][i].z, c.nodes[i].z, 1e-9) << i;
      EXPECT_EQ(out[0].GetAngle(i), 0.0);
    }
  }
  // Without depth or width: no outline.
  std::vector<XPoly2D> none;
  bay.m_dDepth = 0.0;
  EXPECT_EQ(bay.GetPolyCurve(false, false, XPoint(0, 0, 0), 0.0, 1800.0, 0.0, none), 0);
  bay.m_dDepth = 600.0;
  EXPECT_EQ(bay.GetPolyCurve(false, false, XPoint(0, 0, 0), 0.0, 0.0, 0.0, none), 0);
  EXPECT_TRUE(none.empty());
}

} // namespace
