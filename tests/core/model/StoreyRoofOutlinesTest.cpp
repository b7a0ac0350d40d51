// StoreyRoofOutlinesTest.cpp - roof entities entering a storey as roof outlines and roof planes:
// the least slab area, the clockwise outlines of the first family, wall-roof border types, faces
// taken as they are or merged, slabs with holes, the standard roof.
#include "model/SEBuilding.h"

#include "model/ModelSetupSettings.h"
#include "model/PlanOrientation.h"
#include "model/SEStorey.h"

#include "cad/AcDbFace.h"
#include "cad/AcGeMatrix3d.h"
#include "draftkernel/TDbSlab.h"
#include "draftkernel/TDbStdRoof.h"
#include "records/CPrRoof.h"
#include "records/CPrWall.h"

#include "base/AdsOut.h"
#include "support/ScopedGlobals.h"

#include "buildings/BuildingBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A counter-clockwise rectangle (as the geometry draws them).
XPoly2D StoreyRoofOutlinesRect(double x, double y, double w, double h) { return MakeRectPoly(x, y, w, h); }

// Elevation is kept apart from the outline, so the height a test expects is this value plus the
// storey's lift. The caller keeps the returned pointer alive across the building call, which gets
// only the raw slab.
std::unique_ptr<TDbSlab> StoreyRoofOutlinesSlab(const XPoly2D& outline, double elevation, const std::vector<XPoly2D>& holes = {}) {
  auto slab = std::make_unique<TDbSlab>();
  slab->SetOutline(outline, holes);
  slab->SetElevation(elevation);
  return slab;
}

// The two structure ids differ, 7 and 9, so a mix-up of the fields shows in the checks. The space
// code is passed only where the second family is called.
CPrRoof StoreyRoofOutlinesRecord(int bordType, const char* spaceCode = "") {
  CPrRoof r;
  r.m_lStructID = 7;
  r.m_lSideStructID = 9;
  r.m_iBordType = bordType;
  r.m_sSpaceCode = spaceCode;
  return r;
}

// The storey frame carried into the model: 100 m east, 3 m up.
AcGeMatrix3d StoreyTransform() { return AcGeMatrix3d::translation(AcGeVector3d(100000.0, 0.0, 3000.0)); }

// gtest builds a new fixture for each test, so the building starts afresh and outline counts can
// be compared with absolute numbers.
class RoofOutlines : public ::testing::Test {
protected:
  void SetUp() override {
    m_storey = NewStorey(&m_building);
    m_storey->SetBuilding(&m_building);
    m_building.GetStoreys().Append(m_storey);
  }

  SEBuilding m_building;
  SEStorey* m_storey = nullptr;
};

// The bound is strict and applies to both families: an area equal to the least one, 10 x 10 = 100
// mm², still adds nothing.
TEST_F(RoofOutlines, a_slab_must_exceed_the_least_area_of_the_units) {
  const struct {
    const char* what;
    double height; // of a 10 mm wide slab
    bool metres;
    int added;
  } cases[] = {
      {"99 mm² in millimetres", 9.9, false, 0},
      {"exactly 100 mm²", 10.0, false, 0},
      {"101 mm²", 10.1, false, 1},
      // In metres the least area is 0.01: 0.1 x 0.099 is below, 0.1 x 0.101 above.
      {"0.0099 in metres", 0.0099, true, 0},
      {"0.0101 in metres", 0.0101, true, 1},
  };
  for (const auto& c : cases) {
    // Must stand before the unit conversion. It restores the global at the end of each pass;
    // otherwise the second metre case would scale an already scaled value.
    ScopedValue<double> lowStorey(g_dLowStoreyMaxH); // scaled with the model's units
    // A separate building for each case keeps the conversion to metres, and the outlines already
    // added, from reaching the next one.
    SEBuilding b;
    if (c.metres)
      b.UnitConvert(0.001);
    SEStorey* s = NewStorey(&b);
    b.GetStoreys().Append(s);
    // The width turns the height column into an area: 10.0 x 9.9 = 99 in millimetres, and 1.0 x
    // 0.0101 = 0.0101 in metres.
    const double w = c.metres ? 1.0 : 10.0;
    std::unique_ptr<TDbSlab> slab = StoreyRoofOutlinesSlab(StoreyRoofOutlinesRect(0, 0, w, c.height), 0.0);
    b.AddRoofOutlines(slab.get(), s, StoreyRoofOutlinesRecord(0), AcGeMatrix3d::kIdentity);
    b.AddRoofOutlines2(slab.get(), s, StoreyRoofOutlinesRecord(0, "R1"), AcGeMatrix3d::kIdentity, nullptr, AcDbObjectId());
    EXPECT_EQ(s->GetRoofGeoms().Length(), c.added) << c.what;
    EXPECT_EQ(s->GetRoofPlanes().Length(), c.added) << c.what;
  }
}

// The same rectangle goes in with both runs, so the clockwise result can't come from the input
// alone: one run has to be turned and the other left as it is.
TEST_F(RoofOutlines, the_first_family_stores_slabs_clockwise_and_the_second_keeps_their_run) {
  std::unique_ptr<TDbSlab> ccw = StoreyRoofOutlinesSlab(StoreyRoofOutlinesRect(0, 0, 6000, 4000), 2800.0);
  XPoly2D cwOutline = StoreyRoofOutlinesRect(0, 0, 6000, 4000);
  cwOutline.Reverse();
  std::unique_ptr<TDbSlab> cw = StoreyRoofOutlinesSlab(cwOutline, 2800.0);
  const CPrRoof record = StoreyRoofOutlinesRecord(3);
  m_building.AddRoofOutlines(ccw.get(), m_storey, record, StoreyTransform());
  m_building.AddRoofOutlines(cw.get(), m_storey, record, StoreyTransform());
  m_building.AddRoofOutlines2(ccw.get(), m_storey, StoreyRoofOutlinesRecord(3, "R1"), StoreyTransform(), nullptr, AcDbObjectId());
  // Stops the test here if the count is wrong, since the loop below indexes both entries.
  ASSERT_EQ(m_storey->GetRoofGeoms().Length(), 2);
  for (int i = 0; i < 2; ++i) {
    const SRoofGeom& g = m_storey->GetRoofGeoms()[i];
    EXPECT_TRUE(IsClockwiseInPlan(g.m_outline)) << i;
    ASSERT_EQ(g.m_outline.GetCount(), 4u);
    for (const XPoint& p : g.m_outline) {
      // 2800 from the slab plus 3000 from the storey transform gives 5800 at each corner.
      EXPECT_DOUBLE_EQ(p.z, 5800.0) << "slab elevation plus the storey's 3 m";
      EXPECT_GE(p.x, 100000.0) << "moved with the storey";
    }
    EXPECT_EQ(g.m_nStructId, 7);
    EXPECT_EQ(g.m_nSideStructId, 9);
    EXPECT_EQ(g.m_nBordType, 3);
  }
  ASSERT_EQ(m_storey->GetRoofPlanes().Length(), 1);
  const SRoofPlane& plane = m_storey->GetRoofPlanes()[0];
  EXPECT_TRUE(IsCounterClockwiseInPlan(plane.m_outline)) << "the second family keeps the slab's run";
  EXPECT_FALSE(plane.HasWallData());
  EXPECT_EQ(plane.m_sSpaceCode, "R1");
  EXPECT_EQ(plane.m_nFaceUsage, 0);
  // A flat counter-clockwise outline has its normal pointing straight up, so the sign is checked
  // here as well as the length.
  EXPECT_DOUBLE_EQ(plane.m_normal.z, 1.0);
}

TEST_F(RoofOutlines, a_slab_with_holes_is_reported_and_left_out_of_the_roof_planes) {
  std::unique_ptr<TDbSlab> slab = StoreyRoofOutlinesSlab(StoreyRoofOutlinesRect(0, 0, 6000, 4000), 0.0, {StoreyRoofOutlinesRect(1000, 1000, 500, 500)});
  // Has to exist before the call whose message it collects. The text is compared whole, so a
  // second message or a repeat would fail the test too.
  AdsOutCapture out;
  m_building.AddRoofOutlines2(slab.get(), m_storey, StoreyRoofOutlinesRecord(0, "R1"), StoreyTransform(), nullptr, AcDbObjectId());
  EXPECT_EQ(m_storey->GetRoofPlanes().Length(), 0);
  EXPECT_EQ(out.Text(), "\n 已经忽略一个有洞的板!");
  // The first family takes it by its outer outline.
  m_building.AddRoofOutlines(slab.get(), m_storey, StoreyRoofOutlinesRecord(0), StoreyTransform());
  EXPECT_EQ(m_storey->GetRoofGeoms().Length(), 1);
}

// Heights and ids differ between the two girders, so swapping the first with the second would be
// noticed.
TEST_F(RoofOutlines, a_slab_with_a_wall_record_carries_the_girders) {
  std::unique_ptr<TDbSlab> slab = StoreyRoofOutlinesSlab(StoreyRoofOutlinesRect(0, 0, 6000, 4000), 0.0);
  CPrWall wall;
  wall.m_lBorderType = 2;
  wall.m_dGirderHeight1 = 400.0;
  wall.m_lGirderStructID1 = 11;
  wall.m_dGirderHeight2 = 300.0;
  wall.m_lGirderStructID2 = 12;
  m_building.AddRoofOutlines2(slab.get(), m_storey, StoreyRoofOutlinesRecord(3, "R1"), StoreyTransform(), &wall, AcDbObjectId());
  ASSERT_EQ(m_storey->GetRoofPlanes().Length(), 1);
  const SRoofPlane& plane = m_storey->GetRoofPlanes()[0];
  // Guards the static_cast below, which is valid only for a plane that really is a SWallRoofPlane.
  ASSERT_TRUE(plane.HasWallData());
  const auto& wp = static_cast<const SWallRoofPlane&>(plane);
  // The wall's border type 2 has no effect here: the result stays 3, whereas merged faces with the
  // same pair give 203.
  EXPECT_EQ(wp.m_nBordType, 3) << "a slab keeps the roof's border type";
  EXPECT_FLOAT_EQ(wp.m_fGirderHeight1, 400.0f);
  EXPECT_EQ(wp.m_nGirderId1, 11);
  EXPECT_FLOAT_EQ(wp.m_fGirderHeight2, 300.0f);
  EXPECT_EQ(wp.m_nGirderId2, 12);
}

// The pieces of a flat 4 x 3 m roof at 3000: two triangles, and a degenerate face whose corners lie
// on one line.
struct FacePieces {
  // A triangle is written as a four-corner face by repeating its third corner.
  AcDbFace a{AcGePoint3d(0, 0, 3000), AcGePoint3d(4000, 0, 3000), AcGePoint3d(4000, 3000, 3000),
             AcGePoint3d(4000, 3000, 3000)};
  AcDbFace b{AcGePoint3d(0, 0, 3000), AcGePoint3d(4000, 3000, 3000), AcGePoint3d(0, 3000, 3000),
             AcGePoint3d(0, 3000, 3000)};
  AcDbFace line{AcGePoint3d(0, 0, 3000), AcGePoint3d(1000, 0, 3000), AcGePoint3d(2000, 0, 3000),
                AcGePoint3d(3000, 0, 3000)};
  // The array holds plain pointers to this object's own members, so the FacePieces must outlive
  // every use of the array.
  AcDbVoidPtrArray Array(bool withLine) {
    AcDbVoidPtrArray arr;
    arr.append(&a);
    arr.append(&b);
    if (withLine)
      arr.append(&line);
    return arr;
  }
};

TEST_F(RoofOutlines, faces_are_taken_one_by_one_without_merging_and_a_degenerate_one_adds_nothing) {
  ScopedValue<int> merge(g_bMergeFaces, 0);
  FacePieces f;
  m_building.AddRoofOutlines2(f.Array(false), m_storey, StoreyRoofOutlinesRecord(0, "R1"), StoreyTransform(), nullptr, AcDbObjectId(), 1);
  ASSERT_EQ(m_storey->GetRoofPlanes().Length(), 2);
  const SRoofPlane& p = m_storey->GetRoofPlanes()[0];
  // The repeated corner of the triangle is kept, hence four points and not three.
  EXPECT_EQ(p.m_outline.GetCount(), 4u) << "the face's four corners";
  EXPECT_DOUBLE_EQ(p.m_outline[0].x, 100000.0);
  EXPECT_DOUBLE_EQ(p.m_outline[0].z, 6000.0);
  // Only the tilt is checked; the normal may point up or down.
  EXPECT_NEAR(std::abs(p.m_normal.z), 1.0, 1e-12);
  EXPECT_EQ(p.m_nFaceUsage, 1);
  EXPECT_EQ(p.m_sSpaceCode, "R1");

  // A second, empty storey lets the degenerate face be judged by a count of zero.
  SEStorey* other = NewStorey(&m_building);
  m_building.GetStoreys().Append(other);
  AcDbVoidPtrArray onlyLine;
  onlyLine.append(&f.line);
  m_building.AddRoofOutlines2(onlyLine, other, StoreyRoofOutlinesRecord(0, "R1"), StoreyTransform(), nullptr, AcDbObjectId(), 1);
  EXPECT_EQ(other->GetRoofPlanes().Length(), 0) << "corners on one line";
}

TEST_F(RoofOutlines, merged_faces_give_one_plane_and_a_wall_adds_its_girder_kind_in_hundreds) {
  FacePieces f;
  AdsOutCapture quiet; // the merge prints its counts
  {
    // The inner block ends the override before the opposite value is set further down.
    ScopedValue<int> merge(g_bMergeFaces, 1);
    // The degenerate face goes in as well and must neither add a plane nor spoil the merge of the
    // two triangles.
    m_building.AddRoofOutlines2(f.Array(true), m_storey, StoreyRoofOutlinesRecord(3, "R1"), StoreyTransform(), nullptr, AcDbObjectId(), 2);
  }
  ASSERT_EQ(m_storey->GetRoofPlanes().Length(), 1) << "two triangles of one plane";
  const SRoofPlane& merged = m_storey->GetRoofPlanes()[0];
  EXPECT_FALSE(merged.HasWallData());
  EXPECT_EQ(merged.m_nBordType, 3) << "unchanged without a wall";
  EXPECT_EQ(merged.m_nFaceUsage, 2);
  // The least x is sought over all corners, so the check doesn't depend on where the merged
  // outline starts.
  double minX = 1e300;
  for (const XPoint& p : merged.m_outline) {
    minX = std::min(minX, p.x);
    EXPECT_NEAR(p.z, 6000.0, 1e-6);
  }
  EXPECT_NEAR(minX, 100000.0, 1e-6);

  // With a wall record the faces are merged whatever the switch.
  ScopedValue<int> merge(g_bMergeFaces, 0);
  // A positive girder kind is added in hundreds to the roof's border type: 2 * 100 + 3 = 203. Zero
  // and -1 leave the 3 alone.
  const struct {
    long girderKind;
    int bordType;
  } walls[] = {{2, 203}, {-1, 3}, {0, 3}};
  for (const auto& w : walls) {
    SEStorey* s = NewStorey(&m_building);
    m_building.GetStoreys().Append(s);
    CPrWall wall;
    wall.m_lBorderType = w.girderKind;
    wall.m_lGirderStructID1 = 5;
    m_building.AddRoofOutlines2(f.Array(false), s, StoreyRoofOutlinesRecord(3, "R1"), StoreyTransform(), &wall, AcDbObjectId(), 5);
    ASSERT_EQ(s->GetRoofPlanes().Length(), 1) << w.girderKind;
    // Wall data is expected even for kinds 0 and -1, so it follows from passing a wall record and
    // not from the kind.
    ASSERT_TRUE(s->GetRoofPlanes()[0].HasWallData());
    EXPECT_EQ(s->GetRoofPlanes()[0].m_nBordType, w.bordType) << w.girderKind;
    EXPECT_EQ(static_cast<const SWallRoofPlane&>(s->GetRoofPlanes()[0]).m_nGirderId1, 5);
  }
}

TEST_F(RoofOutlines, pieces_of_the_first_family_become_outlines_in_the_model) {
  // One quadrilateral face of the flat 4 x 3 m roof at 3000.
  AcDbFace quad(AcGePoint3d(0, 0, 3000), AcGePoint3d(4000, 0, 3000), AcGePoint3d(4000, 3000, 3000),
                AcGePoint3d(0, 3000, 3000));
  AcDbVoidPtrArray pieces;
  pieces.append(&quad);
  AdsOutCapture quiet;
  m_building.AddRoofOutlines(pieces, m_storey, StoreyRoofOutlinesRecord(0), StoreyTransform(), false, AcDbObjectId());
  ASSERT_EQ(m_storey->GetRoofGeoms().Length(), 1);
  const SRoofGeom& g = m_storey->GetRoofGeoms()[0];
  XPoly2D plan(g.m_outline);
  // 4000 x 3000 = 12e6 mm², so the face must arrive at full size, with neither a corner lost nor
  // an edge moved.
  EXPECT_NEAR(plan.Area(), 12e6, 1.0);
  for (const XPoint& p : g.m_outline) {
    EXPECT_NEAR(p.z, 6000.0, 1e-6);
    EXPECT_GE(p.x, 100000.0 - 1e-6);
  }
}

TEST_F(RoofOutlines, a_standard_roof_gives_its_base_outline_with_its_record) {
  TDbStdRoof roof;
  roof.SetBaseOutline(StoreyRoofOutlinesRect(0, 0, 5000, 5000));
  roof.SetElevation(2900.0);
  // This overload takes no record; the ids come from the roof itself, and -1 stands for a roof
  // without a construction.
  m_building.AddRoofOutlines(&roof, m_storey, StoreyTransform());
  // At least one outline is enough, as only the first is examined. Its height is 2900 + 3000 =
  // 5900.
  ASSERT_GE(m_storey->GetRoofGeoms().Length(), 1);
  for (const XPoint& p : m_storey->GetRoofGeoms()[0].m_outline) {
    EXPECT_DOUBLE_EQ(p.z, 5900.0);
    EXPECT_GE(p.x, 100000.0);
  }
  EXPECT_EQ(m_storey->GetRoofGeoms()[0].m_nStructId, -1) << "no construction on the roof";
}

} // namespace
