// StoreyRoofsTest.cpp - roof slab outlines over the storey below, roof planes turned into roofs,
// walls and skylights, shading faces, skylights hung into the floor above, and the roof band.
#include "model/SEStorey.h"

#include "StoreyTestUtil.h"

#include "model/SEBuilding.h"
#include "model/SEComplexObject3d.h"
#include "model/SEFloor.h"
#include "model/SESpace.h"
#include "model/SEOpening.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"

#include "settings/TWorkSet.h"

#include "cad/AcDbPolyline.h"
#include "cad/AcGePoint2d.h"

#include <polyclipping/clipper.hpp>

#include <gtest/gtest.h>

#include <cmath>

// The tests of this file and the names they take from their suite's namespace.
namespace StoreyRoofsCases {

namespace {

using namespace StoreyTest;

// The status of getArea is not looked at, so the result starts at 0 and the caller only ever sees
// an area.
double PolylineArea(const AcDbPolyline& pl) {
  double a = 0.0;
  pl.getArea(a);
  return a;
}

// The four corners run counter-clockwise at one height, and the first is not repeated at the end.
// The object comes back as a raw pointer, which the caller hands on to a storey's list.
SRoofGeom* FlatRoof(const Rect& r, double z, int border = 0) {
  auto* g = new SRoofGeom;
  g->m_outline = {{r.x0, r.y0, z}, {r.x1, r.y0, z}, {r.x1, r.y1, z}, {r.x0, r.y1, z}};
  g->m_nBordType = border;
  return g;
}

TEST(StoreyRoofSlabs, slabs_lie_only_over_the_storey_below_and_not_over_its_courtyard) {
  const struct {
    const char* name;
    Rect roof;
    bool courtyard;
    // Expected sum in mm². The storey below covers 10000 × 8000 = 80e6, so a 12000 × 9000 roof is
    // still cut down to 80e6. The courtyard takes 2000 × 2000 = 4e6 away, which leaves 76e6.
    double area;
  } cases[] = {
      {"roof over the outline", {0, 0, 10000, 8000}, false, 80e6},
      {"roof overhanging the outline", {0, 0, 12000, 9000}, false, 80e6},
      {"courtyard left out", {0, 0, 10000, 8000}, true, 76e6},
  };
  for (const auto& c : cases) {
    SEBuilding b;
    SEStorey* below = AddStorey(b, 1);
    below->AddOutline(new XPoly2D(RectPoly({0, 0, 10000, 8000}, true)));
    if (c.courtyard) {
      // The courtyard is entered twice: as a clockwise outline, against the counter-clockwise
      // outer one, and as a counter-clockwise sky space.
      below->AddOutline(new XPoly2D(RectPoly({4000, 3000, 6000, 5000}, false)));
      below->GetSkySpaces().Append(new XPoly2D(RectPoly({4000, 3000, 6000, 5000}, true)));
    }
    SEStorey* t = AddStorey(b, 2);
    t->GetRoofGeoms().Append(FlatRoof(c.roof, 3000, 1));
    ASSERT_TRUE(t->CalRoofSlabs(below)) << c.name;
    // The areas are summed over the slabs because the number of pieces is left open; only their
    // total, height and colour are fixed.
    double area = 0.0;
    for (int i = 0; i < t->GetRoofSlabs().Length(); ++i) {
      const AcDbPolyline& pl = t->GetRoofSlabs()[i];
      area += PolylineArea(pl);
      EXPECT_NEAR(pl.elevation(), 3000.0, 1e-6) << c.name;
      EXPECT_EQ(pl.colorIndex(), 1) << c.name << ": border 1 marks the slab";
    }
    EXPECT_NEAR(area, c.area, 10.0) << c.name;
    // A second run replaces the outlines; without a storey below there are none.
    EXPECT_FALSE(t->CalRoofSlabs(nullptr));
    // The call without a storey below must also clear what the first call left, so the length is
    // checked as well as the return value.
    EXPECT_EQ(t->GetRoofSlabs().Length(), 0);
  }
}

// A building with one room "101" on storey 1 and a roof storey 2 holding one roof plane.
struct PlaneOver {
  SEBuilding b;
  SEStorey* s1 = nullptr;
  SEStorey* s2 = nullptr;
  SESpace* room = nullptr;

  PlaneOver() {
    s1 = AddStorey(b, 1);
    room = AddRoom(*s1, {0, 0, 10000, 8000}, "101");
    s2 = AddStorey(b, 2);
  }
  // Serves roof planes and wall roof planes alike, as both have the fields set here. The border
  // and usage numbers decide what the storey makes of the plane, and the code names the room it
  // belongs to.
  template <class P> P* Add(const std::string& code, int border, int usage) {
    auto* p = new P;
    // The plane rises from 3000 at y = 0 to 7000 at y = 8000, so slope and plan differ in area and
    // the tests can tell which of them was measured.
    p->m_outline = {{0, 0, 3000}, {10000, 0, 3000}, {10000, 8000, 7000}, {0, 8000, 7000}};
    // Square to the slope: the edge going up is (0, 8000, 4000), and its product with (0, -4000,
    // 8000) is -32e6 + 32e6 = 0. Change it together with the outline.
    p->m_normal = XPoint(0, -4000, 8000).Normalized();
    p->m_sSpaceCode = code;
    p->m_nBordType = border;
    p->m_nFaceUsage = usage;
    // The two construction ids differ so that a mix-up of the face and its side strip shows in the
    // results.
    p->m_nStructId = 51;
    p->m_nSideStructId = 52;
    s2->GetRoofPlanes().Append(p);
    return p;
  }
};

// The only room has the code "101", so "999" finds nothing. The storey's own pass and the
// building's pass must both report false, and no floor may be left behind.
TEST(StoreyRoofs, a_roof_plane_naming_no_space_makes_nothing) {
  PlaneOver t;
  t.Add<SRoofPlane>("999", 0, 1);
  EXPECT_FALSE(t.s2->AddRoofs2());
  EXPECT_FALSE(t.b.AddStoreyRoofs2());
  EXPECT_EQ(t.s2->GetFloors().Length(), 0);
  EXPECT_EQ(t.b.IsHasRoofGeomEx(), 0);
}

TEST(StoreyRoofs, a_roof_plane_becomes_a_roof_of_its_space_and_a_glazed_one_a_skylight) {
  for (int border : {0, 1, 2, 3}) {
    // Each border gets a fresh building, since the counts below expect exactly one floor, one
    // ceiling and at most one skylight.
    PlaneOver t;
    t.Add<SRoofPlane>("101", border, 1);
    EXPECT_TRUE(t.b.AddStoreyRoofs2()) << border;
    EXPECT_EQ(t.b.IsHasRoofGeomEx(), 1);
    ASSERT_EQ(t.s2->GetFloors().Length(), 1);
    SEFloor& f = t.s2->GetFloors()[0];
    EXPECT_EQ(f.GetDownSpace(), t.room);
    EXPECT_EQ(f.GetUpSpace(), nullptr);
    EXPECT_EQ(f.GetSideStructId(), 52);
    EXPECT_EQ(f.IsInsulate(), border == 1);
    EXPECT_EQ(f.HasFeature(SEEnclosure::kSlabMode2), border == 2);
    // Area measured on the slope: hypot(8000, 4000) is about 8944.27, giving about 89.44e6, not
    // the 80e6 of the plan.
    EXPECT_NEAR(f.GetBaseArea(), 10000 * std::hypot(8000, 4000), 10.0);
    ASSERT_EQ(t.room->GetCeilings().Length(), 1);
    EXPECT_EQ(t.room->GetCeilings()[0], &f);
    // With border 3 the construction moves from the face to the skylight: the floor shows -1 and
    // the window carries the 51.
    EXPECT_EQ(f.GetStructureId(), border == 3 ? -1 : 51) << border;
    EXPECT_EQ(t.s2->GetLouvers().Length(), border == 3 ? 1 : 0);
    if (border != 3)
      continue;
    SEWindow& w = t.s2->GetLouvers()[0];
    EXPECT_EQ(w.GetHost(), &f);
    EXPECT_TRUE(w.HasFeature(SEEnclosure::kLouver)) << "a skylight of a roof face";
    EXPECT_EQ(w.GetStructureId(), 51);
    // The middle of the plane: x 10000 / 2, y 8000 / 2, and z halfway between 3000 and 7000.
    EXPECT_TRUE(w.GetLocation().IsEqual(XPoint(5000, 4000, 5000), 1e-6));
  }
}

// Usage 8 swaps the sides compared with usage 1: the room becomes the up space and the down space
// stays empty. The room still lists the face among its ceilings.
TEST(StoreyRoofs, an_overhanging_floor_plane_lies_under_its_space) {
  PlaneOver t;
  t.Add<SRoofPlane>("101", 0, 8);
  EXPECT_TRUE(t.s2->AddRoofs2());
  SEFloor& f = t.s2->GetFloors()[0];
  EXPECT_EQ(f.GetUpSpace(), t.room);
  EXPECT_EQ(f.GetDownSpace(), nullptr);
  EXPECT_TRUE(f.HasFeature(SEEnclosure::kOverhangFace));
  EXPECT_EQ(t.room->GetCeilings().Length(), 1);
}

TEST(StoreyRoofs, a_wall_roof_plane_becomes_a_wall_with_its_girders_and_border) {
  const struct {
    int border, usage;
    // The wall border does not equal the plane's number: in these rows 402 gives 4 and 600 gives
    // 6, while 100, 103 and 800 all give 8.
    int wallBorder;
    double groundRatio;
    bool insulated;
    int windows, doors;
    bool curtain;
  } cases[] = {
      {402, 1, 4, 1.0, false, 0, 0, false}, // girder kind 4: under ground
      {600, 1, 6, 0.0, true, 0, 0, false},  // adiabatic
      {103, 1, 8, 0.0, false, 1, 0, false}, // glazed: a roof face glazed whole
      {103, 6, 8, 0.0, false, 1, 0, true},  // glazed, used as glass curtain wall
      {100, 3, 8, 0.0, false, 0, 1, false}, // a door face: one door over it
      {800, 1, 8, 0.0, false, 0, 0, false},
  };
  for (const auto& c : cases) {
    PlaneOver t;
    auto* p = t.Add<SWallRoofPlane>("101", c.border, c.usage);
    p->m_nGirderId1 = 7;
    p->m_fGirderHeight1 = 400;
    // Girder 2 has a height but construction 0, which shows that the height alone does not make a
    // girder present.
    p->m_nGirderId2 = 0;
    p->m_fGirderHeight2 = 300;
    EXPECT_TRUE(t.s2->AddRoofs2()) << c.border;
    EXPECT_EQ(t.b.IsHasRoofGeomEx(), 0) << "walls are no roof floors";
    ASSERT_EQ(t.s2->GetWalls().Length(), 1);
    SEWall& w = t.s2->GetWalls()[0];
    EXPECT_EQ(w.GetBorder(), c.wallBorder) << c.border;
    EXPECT_DOUBLE_EQ(w.GetGroundRatio(), c.groundRatio) << c.border;
    EXPECT_EQ(w.IsInsulate(), c.insulated) << c.border;
    EXPECT_EQ(w.GetCatalog(), SEWall::kCatalogExterior);
    // A face glazed or used as a door whole keeps no construction of its own: its opening does.
    EXPECT_EQ(w.GetStructureId(), c.windows + c.doors > 0 ? -1 : 51) << c.border;
    EXPECT_EQ(w.GetLeftSpace(), t.room);
    EXPECT_EQ(w.GetRightSpace(), nullptr);
    EXPECT_TRUE(w.GetGirder1().IsPresent());
    EXPECT_EQ(w.GetGirder1().GetStructureId(), 7);
    // The girder runs along the whole wall, so its length has to follow the wall's width.
    EXPECT_NEAR(w.GetGirder1().GetLength(), w.GetWidth(), 1e-3);
    EXPECT_FALSE(w.GetGirder2().IsPresent()) << "no construction, no girder";
    EXPECT_NEAR(w.GetExtSurfArea(), 10000 * std::hypot(8000, 4000), 100.0);
    // The lower edge of the face, from its start to its end.
    EXPECT_NEAR(w.GetStartPoint().z, 3000.0, 1e-6);
    EXPECT_NEAR(w.GetEndPoint().z, 3000.0, 1e-6);
    EXPECT_NEAR(w.GetStartPoint().Distance(w.GetEndPoint()), 10000.0, 1e-6);
    ASSERT_EQ(t.room->GetWalls().Length(), 1);
    int windows = 0, doors = 0;
    // Openings are counted by kind, so a door made where a window belongs fails even though the
    // total would be right.
    for (int i = 0; i < w.GetOpenings().Length(); ++i) {
      SEOpening& o = w.GetOpenings()[i];
      windows += o.IsWindow() ? 1 : 0;
      doors += o.IsDoor() ? 1 : 0;
      if (o.IsWindow()) {
        EXPECT_EQ(o.HasFeature(SEEnclosure::kCurtainWall), c.curtain) << c.border;
      }
    }
    EXPECT_EQ(windows, c.windows) << c.border << " usage " << c.usage;
    EXPECT_EQ(doors, c.doors) << c.border << " usage " << c.usage;
  }
}

TEST(StoreyRoofs, a_triangle_gives_one_shading_face_and_a_larger_polygon_its_triangles) {
  SEStorey s;
  AcDbPolyline tri, hexagon;
  BuildFace(PlanFace({{0, 0}, {4000, 0}, {0, 3000}}, 2000), tri);
  s.AddShadeFace(tri);
  ASSERT_EQ(s.GetShades().Length(), 1);
  const XList<X3DFace>& faces = s.GetShades()[0]->GetFaces();
  ASSERT_EQ(faces.Length(), 1);
  EXPECT_TRUE(faces[0][3].IsEqual(faces[0][0])) << "the fourth corner repeats the first";
  EXPECT_NEAR(faces[0][0].z, 2000.0, 1e-9);
  // Upright stands the plan hexagon up in the plane y = 0. The loop at the end relies on that:
  // corners left in the polyline's own plane coordinates would give other y values.
  BuildFace(Upright(PlanFace({{0, 0}, {2000, 0}, {3000, 1000}, {2000, 2000}, {0, 2000}, {-1000, 1000}})), hexagon);
  s.AddShadeFace(hexagon);
  ASSERT_EQ(s.GetShades().Length(), 2);
  // A polygon of n corners splits into n - 2 triangles, here 6 - 2 = 4.
  EXPECT_EQ(s.GetShades()[1]->GetFaces().Length(), 4);
  for (int i = 0; i < s.GetShades()[1]->GetFaces().Length(); ++i)
    for (int k = 0; k < 4; ++k)
      EXPECT_NEAR(s.GetShades()[1]->GetFaces()[i][k].y, 0.0, 1e-6) << "in the upright plane, world coordinates";
}

TEST(StoreyRoofs, a_skylight_is_hung_into_the_floor_above_it) {
  SEBuilding b;
  SEStorey* s1 = AddStorey(b, 1);
  SEStorey* s2 = AddStorey(b, 2);
  AddRoom(*s1, {0, 0, 10000, 8000}, "101");
  AddWalls(*s1, {0, 0, 10000, 8000});
  // The roof over storey 1 is stored among the floors of storey 2, so this has to run before a
  // skylight can find its host there.
  b.CalStoreyFloors();
  ASSERT_EQ(s2->GetFloors().Length(), 1);
  SEFloor& roof = s2->GetFloors()[0];
  // Skylights of the lower storey drawn at 2900: one under the roof, one beside the building.
  SEWindow* under = NewWindow(&b);
  SEWindow* beside = NewWindow(&b);
  for (SEWindow* w : {under, beside})
    SetFace(*w, PlanRect(w == under ? 4000 : 20000, 3000, 1000, 1000, 2900));
  // The location is set apart from the face and must match its middle: 4000 + 1000 / 2 = 4500 and
  // 3000 + 1000 / 2 = 3500.
  under->SetLocation({4500, 3500, 2900});
  beside->SetLocation({20500, 3500, 2900});
  s1->AddLouver(under);
  s1->AddLouver(beside);
  // Called on the storey that holds the skylights, with the storey whose floors may take them as
  // the argument.
  s1->SetLouverShip(s2);
  EXPECT_EQ(under->GetHost(), &roof);
  EXPECT_NEAR(under->GetPolygon().elevation(), roof.GetPolygon().elevation(), 1e-6) << "moved up to the roof";
  ASSERT_EQ(roof.GetOpenings().Length(), 1);
  // Compares addresses: the floor must hold the very window that was added to the storey, not a
  // copy.
  EXPECT_EQ(&roof.GetOpenings()[0], under);
  // This skylight starts at x = 20000, beyond the building's 10000, so it gets no host and keeps
  // its height.
  EXPECT_EQ(beside->GetHost(), nullptr);
  EXPECT_NEAR(beside->GetPolygon().elevation(), 2900.0, 1e-6);
}

// A skylight centred on the wall between two rooms lies on the edge where their two roof floors
// meet: it goes into the first of them, once.
TEST(StoreyRoofs, a_skylight_over_a_wall_axis_is_hung_into_one_roof_floor) {
  SEBuilding b;
  SEStorey* s1 = AddStorey(b, 1);
  SEStorey* s2 = AddStorey(b, 2);
  AddRoom(*s1, {0, 0, 5000, 8000}, "101");
  AddRoom(*s1, {5000, 0, 10000, 8000}, "102");
  AddWalls(*s1, {0, 0, 10000, 8000});
  AddWall(*s1, {5000, 0}, {5000, 8000});
  b.CalStoreyFloors();
  ASSERT_EQ(s2->GetFloors().Length(), 2);
  SEWindow* sky = NewWindow(&b);
  // Covers x 4000 to 6000, half over each room, with its centre exactly on the shared edge x =
  // 5000.
  SetFace(*sky, PlanRect(4000, 3000, 2000, 2000, 2900));
  sky->SetLocation({5000, 4000, 2900});
  s1->AddLouver(sky);
  s1->SetLouverShip(s2);
  ASSERT_NE(sky->GetHost(), nullptr);
  // Both floors are added up, so a skylight hung into the two of them gives 2 and fails.
  const int held = s2->GetFloors()[0].GetOpenings().Length() + s2->GetFloors()[1].GetOpenings().Length();
  EXPECT_EQ(held, 1);
  // One skylight of 2000 × 2000 is 4.0e6; counted in both floors it would be 8.0e6.
  EXPECT_NEAR(s2->CalWinArea(Vesk::kUp), 4.0e6, 1e-3);
}

// Area of a outside b, worked out by Clipper as a check independent of the model code. Order
// matters: a is cut, b is the cutter.
double ClipperDiff(const Rect& a, const Rect& b) {
  using ClipperLib::cInt;
  // Clipper works on integers and the cast drops fractions, which costs nothing for the whole
  // millimetres used here.
  auto path = [](const Rect& r) {
    return ClipperLib::Path{{cInt(r.x0), cInt(r.y0)}, {cInt(r.x1), cInt(r.y0)}, {cInt(r.x1), cInt(r.y1)}, {cInt(r.x0), cInt(r.y1)}};
  };
  ClipperLib::Clipper c;
  c.AddPath(path(a), ClipperLib::ptSubject, true);
  c.AddPath(path(b), ClipperLib::ptClip, true);
  ClipperLib::Paths out;
  c.Execute(ClipperLib::ctDifference, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  double area = 0.0;
  // Signed areas: when b lies inside a, the result is an outer path and a hole of opposite sign,
  // so the plain sum already subtracts the hole.
  for (const auto& p : out)
    area += ClipperLib::Area(p);
  return std::fabs(area);
}

TEST(StoreyRoofs, roofs_over_rooms_with_exterior_walls_get_the_fire_barrier_band) {
  // Only the first row splits. Each other row changes one condition: the switch is off, the width
  // is next to nothing, or the roof belongs to storey 1.
  const struct {
    bool on;
    double width;
    int storey;
    bool split;
  } cases[] = {{true, 600, 2, true}, {false, 600, 2, false}, {true, 0.0005, 2, false}, {true, 600, 1, false}};
  for (const auto& c : cases) {
    TWorkSet ws;
    ws.SetUseAntiFireBar(c.on);
    ws.SetRoofAFBarWidth(c.width);
    SEBuilding b;
    b.SetWorkSet(&ws);
    SEStorey* s = AddStorey(b, c.storey - 1);
    SEStorey* top = AddStorey(b, c.storey);
    // For a roof on storey 1 the storey below would get number 0, so it is turned into basement
    // -1.
    if (c.storey - 1 == 0)
      s->SetStoreyIndex(-1);
    const Rect plan{0, 0, 10000, 8000};
    SESpace* room = AddRoom(*s, plan, "R");
    AddWalls(*s, plan);
    for (int i = 0; i < 4; ++i) {
      SEWall& w = s->GetWalls()[i];
      // The walls run counter-clockwise round the plan, so the room is on their left. Each wall is
      // also marked exterior and listed in the room, which links the roof's edges to outside
      // walls.
      w.SetLeftSpace(room);
      w.SetEnclosureType(SEEnclosure::kExtWall);
      room->AddWall(&w);
    }
    ASSERT_TRUE(top->CalFloors(s));
    ASSERT_EQ(top->GetFloors().Length(), 1);
    top->GetFloors()[0].SetStructId(61);
    top->GetFloors()[0].SetSideStructId(62);
    b.SplitSideRoof();
    // The building holds a pointer to the local settings, so it is detached once the split has
    // used them.
    b.SetWorkSet(nullptr);
    if (!c.split) {
      EXPECT_EQ(top->GetFloors().Length(), 1) << c.on << c.width << c.storey;
      EXPECT_EQ(top->GetFloors()[0].GetStructureId(), 61);
      continue;
    }
    ASSERT_EQ(top->GetFloors().Length(), 2);
    SEFloor& inner = top->GetFloors()[0];
    SEFloor& band = top->GetFloors()[1];
    // The plan moved in by the band width of 600 on each side: 10000 - 1200 = 8800 and 8000 - 1200
    // = 6800. The band keeps 80e6 - 59.84e6 = 20.16e6.
    const Rect in{600, 600, 9400, 7400};
    EXPECT_NEAR(inner.GetBaseArea(), 8800.0 * 6800.0, 1.0);
    EXPECT_EQ(inner.GetStructureId(), 61);
    EXPECT_TRUE(band.HasFeature(SEEnclosure::kSideBand));
    EXPECT_EQ(band.GetStructureId(), 62);
    EXPECT_NEAR(band.GetBaseArea(), ClipperDiff(plan, in), 1.0);
    // The room must list the new band as well as the inner roof, or it would lose that part of its
    // ceiling.
    EXPECT_EQ(room->GetCeilings().Length(), 2);
  }
}

} // namespace

} // namespace StoreyRoofsCases
