// SEStoreyTest.cpp - plan hit tests, roof planes, the frame origin and the way back to the drawing.
#include "model/SEStorey.h"

#include "model/SEBuilding.h"

#include "settings/TWorkSet.h"

#include "cad/AcDbPolyline.h"
#include "cad/AcGePlane.h"
#include "draftkernel/XPointList.h"
#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Corners run counter-clockwise from the lower left (x0, y0), all at height z: (0, 0, 10000, 3000)
// gives (0, 0), (10000, 0), (10000, 10000), (0, 10000), each with z = 3000. The ring is not closed
// by a repeated first corner.
XPointList SEStoreySquare(double x0, double y0, double size, double z = 0.0) {
  return {{x0, y0, z}, {x0 + size, y0, z}, {x0 + size, y0 + size, z}, {x0, y0 + size, z}};
}

// Only the outline is filled in; the normal keeps its default. The caller hands the pointer to a
// storey's roof list, and no test deletes it.
SRoofGeom* Roof(const XPointList& pts) {
  auto* g = new SRoofGeom;
  g->m_outline = pts;
  return g;
}

// The list is taken by value, so the caller's outline keeps its own order and can be used again in
// later cases.
XPointList Reversed(XPointList pts) {
  pts.Reverse();
  return pts;
}

// Each case gets a storey of its own with a single roof, so a hit or a miss can only come from
// that outline.
TEST(StoreyRoofHit, a_roof_that_spans_a_plane_gives_its_upward_plane_whatever_its_run) {
  // A roof rising 5 m over 10 m towards +y: its upward normal is (0, -1, 2) / sqrt(5).
  const XPointList slope = {{0, 0, 0}, {10000, 0, 0}, {10000, 10000, 5000}, {0, 10000, 5000}};
  // The same with a repeated first corner and a corner in the middle of the first edge: the plane
  // is still found through three points that span it.
  const XPointList noisy = {{0, 0, 0},         {0.0004, 0, 0},         {5000, 0, 0},
                            {10000, 0, 0},     {10000, 10000, 5000},   {0, 10000, 5000}};
  // The edges from the first corner of the slope, (10000, 0, 0) and (10000, 10000, 5000), have the
  // cross product (0, -5e7, 1e8), which is along (0, -1, 2). The clockwise run gives the opposite
  // vector, so the result has to be turned to positive z to match.
  const XPoint up = XPoint(0, -1, 2).Normalized();
  const struct {
    const char* name;
    XPointList outline;
    // Plan position to test; its z must make no difference, as the case with -99999 shows.
    XPoint p;
    bool hit;
  } cases[] = {
      {"counter-clockwise", slope, {5000, 5000, 0}, true},
      {"clockwise", Reversed(slope), {5000, 5000, 0}, true},
      {"repeated and collinear corners", noisy, {5000, 5000, 0}, true},
      {"point beside it", slope, {15000, 5000, 0}, false},
      {"point on its edge", slope, {10000, 5000, 0}, false},
      {"point's own height ignored", slope, {5000, 5000, -99999}, true},
      {"corners on one line", {{0, 0, 0}, {5000, 0, 0}, {10000, 0, 0}}, {5000, 0, 0}, false},
      {"corners within the snap distance", {{0, 0, 0}, {0.0005, 0, 0}, {0, 0.0005, 0}}, {0.0001, 0.0001, 0}, false},
      {"vertical face", {{0, 0, 0}, {10000, 0, 0}, {10000, 0, 3000}, {0, 0, 3000}}, {5000, 0, 0}, false},
  };
  for (const auto& c : cases) {
    SEStorey s;
    s.GetRoofGeoms().Append(Roof(c.outline));
    AcGePlane plane;
    // A non-null address that is only compared, never dereferenced. Had the pointer started as
    // null, the check after a miss would pass even if the call never wrote to it.
    auto* junk = reinterpret_cast<SRoofGeom*>(&s);
    SRoofGeom* geom = junk;
    EXPECT_EQ(s.HitRoofPlane(c.p, plane, geom), c.hit) << c.name;
    if (!c.hit) {
      EXPECT_EQ(geom, nullptr) << c.name << ": the result is cleared first";
      // After a miss nothing is expected of the plane, so its normal and point are not looked at.
      continue;
    }
    // Comparing addresses shows that the storey's own record is returned and not a copy.
    EXPECT_EQ(geom, &s.GetRoofGeoms()[0]) << c.name;
    const XPoint n(plane.normal());
    EXPECT_TRUE(n.IsEqual(up, 1e-9)) << c.name << " normal " << n.x << " " << n.y << " " << n.z;
    // The plane is anchored at the first corner as stored, so for the clockwise case this is (0,
    // 10000, 5000) and not the origin.
    EXPECT_TRUE(XPoint(plane.pointOnPlane()).IsEqual(c.outline[0], 1e-9)) << c.name;
  }
}

// The point (5000, 5000) lies in both squares, so list order decides and the one at 3000 is taken;
// (15000, 15000) lies only in the larger one. Swapping the Append calls would change the first
// answer.
TEST(StoreyRoofHit, the_first_roof_that_qualifies_wins_and_degenerate_ones_are_passed_over) {
  SEStorey s;
  s.GetRoofGeoms().Append(Roof({{0, 0, 0}, {5000, 0, 0}, {10000, 0, 0}}));
  s.GetRoofGeoms().Append(Roof(SEStoreySquare(0, 0, 10000, 3000)));
  s.GetRoofGeoms().Append(Roof(SEStoreySquare(0, 0, 20000, 6000)));
  AcGePlane plane;
  SRoofGeom* geom = nullptr;
  ASSERT_TRUE(s.HitRoofPlane({5000, 5000, 0}, plane, geom));
  EXPECT_EQ(geom, &s.GetRoofGeoms()[1]);
  EXPECT_DOUBLE_EQ(plane.pointOnPlane().z, 3000.0);
  ASSERT_TRUE(s.HitRoofPlane({15000, 15000, 0}, plane, geom));
  EXPECT_EQ(geom, &s.GetRoofGeoms()[2]);
  SEStorey empty;
  // The pointer still holds the third roof from the call before, so the null check also proves
  // clearing when the storey has no roofs at all.
  EXPECT_FALSE(empty.HitRoofPlane({0, 0, 0}, plane, geom));
  EXPECT_EQ(geom, nullptr);
}

// Scaling comes first, then a quarter turn that takes (x, y) to (-y, x). The third corner goes
// from (10000, 10000, 5000) to (10, 10, 5) and then to (-10, 10, 5). The normal only turns, from
// (0, -1, 2) to (1, 0, 2) before normalizing; scaling it by 0.001 would break its unit length.
TEST(StoreyRoofHit, roof_records_turn_and_scale_with_the_storey_and_their_normals_stay_unit_and_turn_along) {
  SEStorey s;
  s.SetElevation(3000.0);
  auto* plane = new SWallRoofPlane;
  plane->m_outline = {{0, 0, 0}, {10000, 0, 0}, {10000, 10000, 5000}};
  plane->m_normal = XPoint(0, -1, 2).Normalized();
  s.GetRoofPlanes().Append(plane);
  // One corner spans no plane, and the normal is left at its zero default, which both steps must
  // keep.
  auto* unknown = Roof({{1000, 0, 0}});
  s.GetRoofGeoms().Append(unknown);
  s.UnitConvert(0.001);
  s.TransformBy(AcGeMatrix3d::rotation(std::numbers::pi / 2, AcGeVector3d(0, 0, 1)));
  EXPECT_TRUE(plane->m_outline[2].IsEqual(XPoint(-10, 10, 5), 1e-9));
  EXPECT_TRUE(plane->m_normal.IsEqual(XPoint(1, 0, 2).Normalized(), 1e-9));
  EXPECT_TRUE(unknown->m_outline[0].IsEqual(XPoint(0, 1, 0), 1e-9));
  EXPECT_TRUE(unknown->m_normal.IsEqual(XPoint(), 0.0)) << "an unknown normal stays unknown";
  EXPECT_DOUBLE_EQ(s.GetElevation(), 3.0);
}

TEST(StoreyHits, outlines_sky_spaces_and_roof_planes_hold_a_point_only_strictly_inside) {
  SEStorey s;
  auto* outline = new XPoly2D(SEStoreySquare(0, 0, 10000, 3000)); // a raised copy still tests in plan
  s.AddOutline(outline);
  s.GetSkySpaces().Append(new XPoly2D(SEStoreySquare(20000, 0, 5000)));
  auto* plane = new SWallRoofPlane;
  // The footprint covers x 0 to 10000 and y 20000 to 30000, apart from the outline and the sky
  // space, so no point of the table can hit two kinds at once.
  plane->m_outline = {{0, 20000, 0}, {10000, 20000, 0}, {10000, 30000, 4000}, {0, 30000, 4000}};
  s.GetRoofPlanes().Append(plane);
  // Each kind has one point inside and one exactly on an edge: x = 10000 for the outline, x =
  // 25000 for the sky space, y = 20000 for the roof plane. The last point lies outside all three.
  const struct {
    XPoint p;
    bool outline, sky, roofPlane;
  } cases[] = {
      {{5000, 5000, 0}, true, false, false},   {{10000, 5000, 0}, false, false, false},
      {{22000, 1000, 0}, false, true, false},  {{25000, 1000, 0}, false, false, false},
      {{5000, 25000, 0}, false, false, true},  {{5000, 20000, 0}, false, false, false},
      {{-1, -1, 0}, false, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(s.HitOutline(c.p), c.outline) << c.p.x << "," << c.p.y;
    EXPECT_EQ(s.HitSkySpace(c.p), c.sky) << c.p.x << "," << c.p.y;
    EXPECT_EQ(s.HitRoofPlane2(c.p), c.roofPlane) << c.p.x << "," << c.p.y;
  }
  EXPECT_DOUBLE_EQ((*outline)[0].z, 3000.0) << "the stored outline is not changed by the test";

  // Floors: an upward face raised to 3 m, and a face looking down whose own coordinates run
  // along -x in the world (the arbitrary-axis frame of the normal -z).
  auto floorOf = [&s](double elevation, const AcGeVector3d& normal) {
    AcDbPolyline pl;
    // These are coordinates in the polyline's own frame. With the normal -z the local x axis is
    // the world's -x and y stays, so local (5000, 5000) is world (-5000, 5000) and the two floors
    // share only the edge x = 0.
    for (const auto& p : {AcGePoint2d(0, 0), AcGePoint2d(10000, 0), AcGePoint2d(10000, 10000), AcGePoint2d(0, 10000)})
      pl.addVertexAt(pl.numVerts(), p);
    pl.setClosed(true);
    pl.setNormal(normal);
    // Elevation is measured along the normal, so the downward face lies at world z = -3000. The
    // plan test must find it all the same.
    pl.setElevation(elevation);
    SEFloor* f = new SEFloor;
    // A fatal ASSERT cannot be used here, since it returns without a value and the lambda returns
    // a pointer.
    EXPECT_TRUE(f->SetPolygon(pl));
    s.GetFloors().Append(f);
    return f;
  };
  SEFloor* up = floorOf(3000.0, AcGeVector3d(0, 0, 1));
  SEFloor* down = floorOf(3000.0, AcGeVector3d(0, 0, -1));
  EXPECT_EQ(s.HitFloor({5000, 5000, 0}), up);
  EXPECT_EQ(s.HitFloor({-5000, 5000, 0}), down);
  EXPECT_EQ(s.HitFloor({10000, 5000, 0}), nullptr) << "on the edge";
  SEStorey empty;
  EXPECT_FALSE(empty.HitOutline({0, 0, 0}));
  EXPECT_EQ(empty.HitFloor({0, 0, 0}), nullptr);
  EXPECT_EQ(empty.GetRegion(), nullptr);
}

// A building in frame mode whose floor table has the lines "1" and "2~3" (base points (100000, 0)
// and (200000, 50000)) and a line whose storey text does not parse.
struct FrameModel {
  SEBuilding building;
  TWorkSet ws;

  // Rows are kept in call order, which matters because both the match and the fallback depend on
  // it. The frame is a square of 40000 that starts 1000 left of and below the base: base (100000,
  // 0) gives x 99000 to 139000 and y -1000 to 39000.
  void AddRow(const std::string& floors, const XPoint& base, int floor, double elevation) {
    auto* d = new SFloorData3;
    d->m_nFloor = floor;
    d->m_sFloors = floors;
    d->m_ptBase = base;
    d->m_dHeight = 3000.0;
    d->m_dElevation = elevation;
    d->m_frame = XPoly2D(SEStoreySquare(base.x - 1000, base.y - 1000, 40000));
    building.GetLstNatureFloor2().Append(d);
  }
  // The storey is created for this building and also appended to its list, so conversions made on
  // the building reach it. Callers go on using the returned pointer.
  SEStorey* AddStorey(int index, double elevation) {
    SEStorey* s = NewStorey(&building);
    s->SetStoreyIndex(index);
    s->SetElevation(elevation);
    s->SetHeight(3000.0);
    building.GetStoreys().Append(s);
    return s;
  }
  // The line "2~3" is stored once per floor with the same base point, so either row gives the same
  // origin.
  FrameModel() {
    building.SetWorkSet(&ws);
    AddRow("1", {100000, 0, 0}, 1, 0.0);
    AddRow("2~3", {200000, 50000, 0}, 2, 3000.0);
    AddRow("2~3", {200000, 50000, 0}, 3, 6000.0);
  }
};

// Storey 3 is found through the range "2~3"; storey 7 is in no line and falls back to the last one
// that parses.
TEST(StoreyFrame, the_first_line_listing_the_storey_gives_the_origin_else_the_last_parseable_line) {
  FrameModel m;
  const struct {
    int index;
    double x, y;
  } cases[] = {{1, 100000, 0}, {3, 200000, 50000}, {7, 200000, 50000}};
  for (const auto& c : cases) {
    SEStorey* s = m.AddStorey(c.index, 0.0);
    XPoint origin;
    XPoly2D frame;
    ASSERT_TRUE(s->GetStoreyOrgInf(origin, frame)) << c.index;
    EXPECT_DOUBLE_EQ(origin.x, c.x) << c.index;
    EXPECT_DOUBLE_EQ(origin.y, c.y) << c.index;
    EXPECT_EQ(frame.GetCount(), 4u) << c.index;
  }
  // A line whose text does not parse is passed over when the fallback is chosen.
  m.AddRow("楼层", {900000, 0, 0}, 4, 9000.0);
  // The unreadable row is now the last in the table, so an x of 900000 here would mean that the
  // fallback took it.
  SEStorey* unlisted = m.AddStorey(9, 0.0);
  XPoint origin;
  XPoly2D frame;
  ASSERT_TRUE(unlisted->GetStoreyOrgInf(origin, frame));
  EXPECT_DOUBLE_EQ(origin.x, 200000.0);

  SEBuilding onlyBad;
  auto* bad = new SFloorData3;
  bad->m_sFloors = "x";
  bad->m_ptBase = XPoint(5, 5, 0);
  onlyBad.GetLstNatureFloor2().Append(bad);
  SEStorey* s = NewStorey(&onlyBad);
  onlyBad.GetStoreys().Append(s);
  // Both outputs start with other values, so the checks below show that they are overwritten even
  // when no line can be read.
  origin = XPoint(1, 1, 1);
  frame = XPoly2D(SEStoreySquare(0, 0, 1));
  ASSERT_TRUE(s->GetStoreyOrgInf(origin, frame)) << "no parseable line: default point, empty frame";
  EXPECT_TRUE(origin.IsEqual(XPoint()));
  EXPECT_TRUE(frame.IsEmpty());
}

TEST(StoreyFrame, no_building_no_frame_rows_or_no_working_set_give_false) {
  XPoint origin;
  XPoly2D frame;
  AcGeMatrix3d m;
  SEStorey lone;
  EXPECT_FALSE(lone.GetStoreyOrgInf(origin, frame));
  EXPECT_FALSE(lone.InverseMat(m, true, false));
  SEBuilding fileMode;
  SEStorey* s = NewStorey(&fileMode);
  fileMode.GetStoreys().Append(s);
  EXPECT_FALSE(s->GetStoreyOrgInf(origin, frame));
  EXPECT_FALSE(s->InverseMat(m, true, false));
  FrameModel noSet;
  // The floor table stays in place and only the working set is taken away, which is why the call
  // without the north turn still succeeds.
  noSet.building.SetWorkSet(nullptr);
  SEStorey* t = noSet.AddStorey(1, 0.0);
  EXPECT_TRUE(t->InverseMat(m, true, false));
  EXPECT_FALSE(t->InverseMat(m, true, true)) << "turning back from north needs the project's north";
}

// A drawing point is carried into the model the way the set-up does it (storey transform, metres,
// north turn) and back with InverseMat; it must land where it began.
TEST(StoreyFrame, a_drawing_point_goes_into_the_converted_turned_model_and_back_to_where_it_began) {
  ScopedValue limit(g_dLowStoreyMaxH);
  // In order, the angles need no turn, a quarter turn, a turn of about -0.43, and again none,
  // because the last is the first plus a full circle.
  for (const double north : {std::numbers::pi / 2, 0.0, 2.0, std::numbers::pi / 2 + 2 * std::numbers::pi}) {
    FrameModel m;
    m.ws.m_curEnvSetting.SetAngle(north);
    m.building.SetNorthAngle(north);
    SEStorey* s = m.AddStorey(3, 6000.0);
    // This must equal the base point of the "2~3" row, since InverseMat finds the origin through
    // storey index 3.
    const XPoint base(200000, 50000, 0);
    const XPoint drawn(203456.5, 61234.25, 1500.0);
    // The storey transform carries the frame's base point to (0, 0, elevation).
    const AcGeMatrix3d toModel = AcGeMatrix3d::translation((XPoint(0, 0, 6000.0) - base).AsVector());
    XPointList outline = {drawn, drawn + XPoint(1000, 0, 0), drawn + XPoint(0, 1000, 0)};
    outline.TransformBy(toModel);
    // The roof serves as a carrier: its first corner goes through the same unit change and turn as
    // the rest of the model. It starts at (3456.5, 11234.25, 7500).
    s->GetRoofGeoms().Append(Roof(outline));

    m.building.UnitConvert(0.001);
    ASSERT_EQ(m.building.GetUnitMode(), SEBuilding::kUnitMeter);
    // The remainder brings the turn into the range -pi to pi, so a north angle with an extra full
    // circle gives the same rotation.
    const double turn = std::remainder(std::numbers::pi / 2 - north, 2 * std::numbers::pi);
    m.building.TransformByNo0Storey(AcGeMatrix3d::rotation(turn, AcGeVector3d(0, 0, 1)));

    AcGeMatrix3d back;
    ASSERT_TRUE(s->InverseMat(back, true, true)) << north;
    // A copy is moved back, so the stored corner stays in model coordinates for the second check.
    // With north 0 it is about (-11.23425, 3.4565, 7.5) here.
    XPoint p = s->GetRoofGeoms()[0].m_outline[0];
    p.TransformBy(back);
    EXPECT_NEAR(p.x, drawn.x, 1e-6) << north;
    EXPECT_NEAR(p.y, drawn.y, 1e-6) << north;
    // The model height of 7.5 m becomes 7500 mm, and the storey's 6000 is taken off to give the
    // drawn 1500.
    EXPECT_NEAR(p.z, drawn.z, 1e-6) << north;
    // Without the elevation flag the point stays at its model height (in millimetres).
    ASSERT_TRUE(s->InverseMat(back, false, true));
    XPoint q = s->GetRoofGeoms()[0].m_outline[0];
    q.TransformBy(back);
    EXPECT_NEAR(q.z, drawn.z + 6000.0, 1e-6) << north;
  }
}

} // namespace
