// BuildingRoofVolumeTest.cpp - roof areas and volumes of box buildings against closed forms: the
// gable prism, raised floors, the adiabatic top's slabs, the small-area limit, and the two roads
// of the uncovered roof (polygon engine, drawing regions) on the same storeys.
#include "QuantityFixture.h"

#include "model/BuildingAreaFigures.h"
#include "model/ModelSetupSettings.h"
#include "model/SEFloor.h"
#include "model/SRoofGeom.h"

#include "base/AdsOut.h"
#include "core/CoreTestContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace {

// A roof plane through the points (model coordinates).
SRoofPlane* Plane(std::initializer_list<XPoint> pts) {
  auto* p = new SRoofPlane;
  for (const XPoint& q : pts)
    p->m_outline.Append(q);
  return p;
}

// A slab outline of the plan rectangle at elevation z, tilted about the X axis by `tilt` radians
// about its edge y = y0 (the plan projection shrinks by cos tilt), of colour `colour`.
AcDbPolyline* Slab(double x0, double y0, double w, double d, double z, double tilt, int colour) {
  auto* p = new AcDbPolyline;
  Face f = PlanRect(0, 0, w, d / std::cos(tilt), 0.0);
  f.aboutX = tilt;
  BuildFace(f, *p);
  AcGeMatrix3d m;
  m.setToTranslation(AcGeVector3d(x0, y0, z));
  p->transformBy(m);
  p->setColorIndex(colour);
  return p;
}

TEST(BuildingRoofVolume, GableRoofVolumeIsTheTrianglePrism) {
  // A roof storey (no spaces) at 3 m over a 10 m × 8 m box: two slopes from the eaves at 3 m to a
  // ridge at 5 m along y = 4. Volume ½ · 8 · 2 · 10 = 80 m³.
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  QuantityBuilding qb;
  SEStorey* s1 = qb.AddStorey(1, 1, 0.0, 3.0);
  s1->AddOutline(PlanBox(0, 0, 10, 8));
  qb.AddSpace(s1);
  SEStorey* roof = qb.AddStorey(2, 1, 3.0, 2.0);
  roof->GetRoofPlanes().Append(Plane({{0, 0, 3}, {10, 0, 3}, {10, 4, 5}, {0, 4, 5}}));
  roof->GetRoofPlanes().Append(Plane({{0, 4, 5}, {10, 4, 5}, {10, 8, 3}, {0, 8, 3}}));
  EXPECT_NEAR(roof->CalRoofAddVolume(), 0.5 * 8 * 2 * 10, 1e-6);
  EXPECT_NEAR(roof->CalBuildingVolume(), 80.0, 1e-6) << "no spaces: only the roof volume";
  // Storey 1: 3 m × 80 m²; the building above ground adds both.
  EXPECT_NEAR(s1->CalBuildingVolume(), 240.0, 1e-6);
  EXPECT_NEAR(qb.Building().CalVolumeAboveGround(), 320.0, 1e-6);
  // A roof plane with wall data stands on the storey's top, 2 m higher here.
  auto* walled = new SWallRoofPlane;
  for (XPoint q : {XPoint(0, 0, 7), XPoint(1, 0, 7), XPoint(1, 1, 7), XPoint(0, 1, 7)})
    walled->m_outline.Append(q);
  roof->GetRoofPlanes().Append(walled);
  EXPECT_NEAR(roof->CalRoofAddVolume(), 80.0 + 1.0 * (7 - 5), 1e-6);
}

TEST(BuildingRoofVolume, VolumeTakesRaisedFloorsOffAndCountsStoreys) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  QuantityBuilding qb;
  SEStorey* base = qb.AddStorey(-1, 1, -3.0, 3.0);
  base->AddOutline(PlanBox(0, 0, 10, 8));
  qb.AddSpace(base);
  SEStorey* st = qb.AddStorey(1, 3, 0.0, 3.0);
  st->AddOutline(PlanBox(0, 0, 10, 8));
  qb.AddSpace(st);
  // A 2 m × 2 m floor raised 0.5 m with nothing below it.
  SEFloor* raised = NewFloor(&qb.Building());
  raised->SetStorey(st);
  raised->SetUpSpace(&st->GetSpaces()[0]);
  SetFace(*raised, PlanRect(1, 1, 2, 2, 0.5));
  st->GetFloors().Append(raised);
  EXPECT_NEAR(st->CalBuildingVolume(), 240.0 - 4.0 * 0.5, 1e-6);
  EXPECT_NEAR(qb.Building().CalVolumeAboveGround(), 3 * 238.0, 1e-6) << "count 3; the basement adds none";
  EXPECT_NEAR(qb.Building().CalVolume(), 3 * 238.0, 1e-6);
}

TEST(BuildingRoofVolume, TopAdiabaticStoreyGivesItsSlabArea) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  QuantityBuilding qb;
  qb.Building().SetTopInsulate(1);
  SEStorey* s1 = qb.AddStorey(1, 1, 0.0, 3.0);
  s1->AddOutline(PlanBox(0, 0, 10, 8));
  SEStorey* top = qb.AddStorey(2, 1, 3.0, 3.0);
  top->AddOutline(PlanBox(0, 0, 10, 4));
  // Flat slabs at the roof storey's level: nothing closes a space under them.
  top->GetRoofSlabs().Append(Slab(0, 0, 10, 4, 3.0, 0.0, 7));
  top->GetRoofSlabs().Append(Slab(0, 4, 5, 4, 3.0, 0.0, 1));
  EXPECT_TRUE(top->IsTopStorey());
  EXPECT_FALSE(s1->IsTopStorey());
  EXPECT_NEAR(top->CalRoofArea().value(), 40.0, 1e-6) << "the slab of colour 1 adds nothing";
  qb.Building().SetTopInsulate(0);
  // Not adiabatic: the 40 m² storey 1 leaves uncovered, less the colour-1 slab's 20 m² projection,
  // plus the other slab, which lies over this storey's own outline (40 m² taken off where it covers
  // storey 1, 40 m² added).
  EXPECT_NEAR(top->CalRoofArea().value(), 40.0 - 20.0 - 40.0 + 40.0, 1e-6);
  EXPECT_EQ(s1->CalRoofArea().value(), 0.0) << "storey 1 has no uncovered roof";
}

// The uncovered roof of storey 2 over storey 1 by both roads, with a tilted slab lying inside the
// uncovered part: 10 × 8 below, 10 × 4 above, a 4 × 4 plan slab tilted 30° (area 16 / cos 30°)
// rising from the storey's level, with the faces closing the wedge under it: two upright
// triangles 4 × 4 tan 30° / 2 and the 4 × 4 tan 30° face under its high edge.
TEST(BuildingRoofVolume, BothRoadsAgreeAndSmallAreasAreNoRoof) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  const double tilt = std::numbers::pi / 6;
  const struct Case {
    const char* what;
    double upperDepth;
    bool slab;
    double area;
  } cases[] = {
      {"half covered", 4.0, false, 40.0},
      {"half covered, tilted slab", 4.0, true,
       40.0 - 16.0 + 16.0 / std::cos(tilt) + 2 * (4.0 * 4.0 * std::tan(tilt) / 2) + 4.0 * 4.0 * std::tan(tilt)},
      {"0.05 m² uncovered", 7.995, false, 0.0},
      {"1 m² uncovered", 7.9, false, 1.0},
  };
  for (const Case& c : cases)
    for (int road : {1, 0}) {
      SCOPED_TRACE(testing::Message() << c.what << (road ? ", polygon engine" : ", drawing regions"));
      ScopedValue<int> noDbRegion(g_iNoDbRegion, road);
      QuantityBuilding qb;
      SEStorey* s1 = qb.AddStorey(1, 1, 0.0, 3.0);
      s1->AddOutline(PlanBox(0, 0, 10, 8));
      SEStorey* s2 = qb.AddStorey(2, 2, 3.0, 3.0);
      s2->AddOutline(PlanBox(0, 0, 10, c.upperDepth));
      if (c.slab)
        s2->GetRoofSlabs().Append(Slab(3, 4, 4, 4, 3.0, tilt, 7));
      EXPECT_NEAR(s2->CalRoofArea().value(), c.area, 1e-6);
      EXPECT_NEAR(qb.Building().CalRoofSurfArea().value(), 2 * c.area, 1e-6) << "count 2";
    }
}

// A storey of 2 x 2 rooms `room` m wide under a storey of one of them (the north-east): the roof the
// upper storey leaves uncovered is the other three rooms, 3·room². The boolean measures on a
// millimetre grid from the first outline: 600 m rooms span 1.2·10^6 units (beyond the 727,000 the
// engine once took; then it failed and a figure was printed all the same), 300 km rooms 6·10^8
// (beyond today's 2^29). The roof is the closed form, or none with the reason said once; the shape
// coefficient over it likewise. Never the area a failed boolean leaves behind.
TEST(BuildingRoofVolume, a_roof_a_kilometre_wide_is_its_closed_form_and_one_beyond_the_grid_is_none) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  const struct Case {
    const char* what;
    double room; // m
    bool measured;
    const char* said;
  } cases[] = {
      {"600 m rooms", 600.0, true, ""},
      {"300 km rooms", 300000.0, false, "\n 面域运算中输入输出错误!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedValue<int> noDbRegion(g_iNoDbRegion, 1);
    QuantityBuilding qb;
    const double r = c.room;
    SEStorey* s1 = qb.AddStorey(1, 1, 0.0, 3.0);
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j)
        s1->AddOutline(PlanBox(i * r, j * r, (i + 1) * r, (j + 1) * r));
    qb.AddSpace(s1);
    SEStorey* s2 = qb.AddStorey(2, 1, 3.0, 3.0);
    s2->AddOutline(PlanBox(r, r, 2 * r, 2 * r));
    qb.AddSpace(s2);
    std::optional<double> roof;
    {
      AdsOutCapture out;
      roof = s2->CalRoofArea();
      EXPECT_EQ(out.Text(), c.said);
    }
    ASSERT_EQ(roof.has_value(), c.measured) << (roof ? *roof : 0.0);
    // The figures measure two regions through the boolean: the roof, and what the upper storey
    // stands out over the lower by (the floors over outdoor air). Both fail alike on the one storey,
    // and the figures say so once.
    SBuildingAreaFigures f;
    {
      AdsOutCapture out;
      f = BuildingAreaFiguresOf(qb.Building());
      EXPECT_EQ(out.Text(), c.said);
    }
    ASSERT_EQ(f.roofArea.has_value(), c.measured);
    ASSERT_EQ(f.extFloorArea.has_value(), c.measured);
    EXPECT_EQ(f.shapeCoef.has_value(), c.measured) << f.why;
    if (c.measured) {
      EXPECT_NEAR(*roof, 3 * r * r, 1e-9 * r * r);
      EXPECT_NEAR(*f.roofArea, 3 * r * r, 1e-9 * r * r);
      EXPECT_EQ(*f.extFloorArea, 0.0) << "the upper storey stands within the lower";
      EXPECT_EQ(f.why, "");
    } else {
      AdsOutCapture out;
      EXPECT_EQ(qb.Building().CalExtSurfArea(), std::nullopt);
      EXPECT_NE(f.why.find("屋面面积无法计算"), std::string::npos) << f.why;
    }
  }
}

// The upright faces that close the volume under roof slabs (CalRoofGableArea), against the faces
// of the solids the slabs bound. Heights are measured from the roof storey's level (3 m).
TEST(BuildingRoofVolume, faces_under_roof_slabs_close_the_volume_they_add) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  const double tilt = std::numbers::pi / 6, t = std::tan(tilt);
  // A shed slab x0..x0+w, y0..y0+d rising north by tan 30° from height h0 above the level.
  struct SSlab {
    double x0, y0, w, d, h0, tilt;
  };
  const struct Case {
    const char* what;
    std::vector<SSlab> slabs;
    double faces;
  } cases[] = {
      {"flat at the level", {{0, 0, 10, 4, 0, 0}}, 0.0},
      {"flat, 2 m up: its four sides", {{0, 0, 10, 4, 2, 0}}, 28.0 * 2},
      // Two triangles under the sloping sides, the rectangle under the high edge, nothing under
      // the eave.
      {"one shed", {{0, 0, 4, 6, 0, tilt}}, 2 * (6 * 6 * t / 2) + 4 * 6 * t},
      // Cut in two along the slope: the faces under the shared edge are inside.
      {"one shed in two pieces", {{0, 0, 2, 6, 0, tilt}, {2, 0, 2, 6, 0, tilt}}, 2 * (6 * 6 * t / 2) + 4 * 6 * t},
      // Cut in two across the slope: the second piece starts at the first one's high edge.
      {"one shed in two bands", {{0, 0, 4, 3, 0, tilt}, {0, 3, 4, 3, 3 * t, tilt}}, 2 * (6 * 6 * t / 2) + 4 * 6 * t},
      // A shed beside a flat slab at the level: the triangle above the flat slab is outside.
      {"shed beside a flat roof", {{0, 0, 4, 6, 0, 0}, {4, 0, 4, 6, 0, tilt}}, 2 * (6 * 6 * t / 2) + 4 * 6 * t},
      // Flat slabs 1 m and 2 m up, side by side: their outer sides and, between them, the step.
      {"a step", {{0, 0, 4, 6, 1, 0}, {4, 0, 4, 6, 2, 0}}, (4 + 6 + 4) * 1 + (4 + 6 + 4) * 2 + 6 * (2 - 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QuantityBuilding qb;
    SEStorey* s1 = qb.AddStorey(1, 1, 0.0, 3.0);
    s1->AddOutline(PlanBox(0, 0, 10, 8));
    qb.AddSpace(s1);
    SEStorey* roof = qb.AddStorey(2, 1, 3.0, 3.0);
    for (const SSlab& sl : c.slabs) {
      AcDbPolyline* p = Slab(sl.x0, sl.y0, sl.w, sl.d, 3.0 + sl.h0, sl.tilt, 7);
      roof->GetRoofSlabs().Append(p);
    }
    EXPECT_NEAR(roof->CalRoofGableArea(), c.faces, 1e-6);
    // The faces themselves: upright, between the level and the slabs, turned away from the slab
    // they close, their areas adding up to the same closed form.
    double area = 0.0;
    for (const SRoofGableFace& f : roof->GetRoofGableFaces()) {
      ASSERT_GE(f.corners.size(), 3u);
      EXPECT_NEAR(f.normal.z, 0.0, 1e-12);
      EXPECT_NEAR(f.normal.Length(), 1.0, 1e-12);
      XPoint twice; // twice the vector area, by the corners' cross products
      XPoint centre;
      for (size_t k = 0; k < f.corners.size(); ++k) {
        const XPoint& p = f.corners[k];
        const XPoint& q = f.corners[(k + 1) % f.corners.size()];
        twice = twice + XPoint(p.y * q.z - p.z * q.y, p.z * q.x - p.x * q.z, p.x * q.y - p.y * q.x);
        centre = centre + p * (1.0 / f.corners.size());
        EXPECT_GE(p.z, 3.0 - 1e-9) << "no face hangs under the level";
        EXPECT_LE(p.z, 3.0 + 2.0 + 6 * t + 1e-9);
        EXPECT_NEAR((p - f.corners[0]).Dot(f.normal), 0.0, 1e-9) << "in one upright plane";
      }
      EXPECT_GT(twice.Dot(f.normal), 0.0) << "counter-clockwise seen from outside";
      area += twice.Length() / 2;
      // Just outside the face, in plan: outside every slab that has an edge there, or over the
      // lower of two slabs that meet there.
      const XPoint out = centre + f.normal * 0.01;
      const XPoint in = centre - f.normal * 0.01;
      auto under = [&](const XPoint& p) { // the highest slab over p, -1 for none
        double best = -1.0;
        for (const SSlab& sl : c.slabs)
          if (p.x > sl.x0 && p.x < sl.x0 + sl.w && p.y > sl.y0 && p.y < sl.y0 + sl.d)
            best = std::max(best, sl.h0 + (p.y - sl.y0) * std::tan(sl.tilt));
        return best;
      };
      EXPECT_GT(under(in), under(out)) << "the face closes the higher side";
    }
    EXPECT_NEAR(area, c.faces, 1e-6);
  }
}

} // namespace
