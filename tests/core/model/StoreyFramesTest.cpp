// StoreyFramesTest.cpp - storeys set up from floor-table rows and natural storeys, the building's
// storey makers, the shape coefficient, and the small model objects beside the storeys: dormers,
// dwelling-unit codes, outlines of other buildings and 3D obstacles with their copies.
#include "model/SEBuilding.h"
#include "model/SEFloorSetting1.h"
#include "model/SEFloorSetting2.h"

#include "draftkernel/FloorTable.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class TestStorey : public SEStorey {};

// A building whose factory makes its own storey class, or none.
class FactoryBuilding : public SEBuilding {
public:
  explicit FactoryBuilding(bool makes) : m_makes(makes) {}
  SEStorey* NewStorey() const override { return m_makes ? new TestStorey : nullptr; }

private:
  bool m_makes;
};

template <class Row> void FillRow(Row& row, std::initializer_list<int> numbers) {
  row.SetHeight(3000);
  row.SetFlag(1);
  for (int n : numbers)
    row.AddFloorIndex(n);
}

// A dormer with its computed values set, as the dormer's shape calculation leaves them.
class SizedDormer : public SEDormer {
public:
  SizedDormer(double frontWall, double window) {
    m_dFrontWallArea = frontWall;
    m_dWinArea = window;
    m_sLabel = "老虎窗";
    auto* roof = new AcDbPolyline;
    roof->addVertexAt(0, AcGePoint2d(0, 0));
    roof->addVertexAt(1, AcGePoint2d(2, 0));
    roof->addVertexAt(2, AcGePoint2d(1, 1));
    m_roofFaces.Append(roof);
    m_window.addVertexAt(0, AcGePoint2d(0.5, 0.5));
    m_window.addVertexAt(1, AcGePoint2d(1.5, 0.5));
  }
};

} // namespace

TEST(StoreyFrames, storey_from_a_row_of_a_storey_file) {
  SEFloorSetting1 row;
  FillRow(row, {3, 4, 5});
  row.SetFileName("标准层.dwx");
  SEStorey storey;
  EXPECT_EQ(storey.InitFrom(row, 6000.0), 1);
  EXPECT_EQ(storey.GetElevation(), 6000.0);
  EXPECT_EQ(storey.GetHeight(), 3000.0);
  EXPECT_EQ(storey.GetStoreyCount(), 3);
  EXPECT_EQ(storey.GetStoreyIndex(), 3) << "the row's first number";
  EXPECT_EQ(storey.GetFloorIndexLst(), &row.GetFloorIndexLst()) << "kept, not copied";
  EXPECT_TRUE(storey.IsRepeated());
  EXPECT_EQ(storey.GetFileName(), "标准层.dwx");
  EXPECT_TRUE(storey.GetBasePoint().IsEqual(XPoint(0, 0, 0)));
}

TEST(StoreyFrames, storey_from_a_row_of_a_frame) {
  SEFloorSetting2 row;
  FillRow(row, {-1});
  row.SetFlag(0);
  row.SetBasePoint(XPoint(50000, 20000, 0));
  SEStorey storey;
  storey.SetFileName("old");
  EXPECT_EQ(storey.InitFrom(row, -3000.0), 1);
  EXPECT_EQ(storey.GetStoreyIndex(), -1);
  EXPECT_EQ(storey.GetStoreyCount(), 1);
  EXPECT_FALSE(storey.IsRepeated());
  EXPECT_TRUE(storey.GetBasePoint().IsEqual(XPoint(50000, 20000, 0)));
  EXPECT_EQ(storey.GetFileName(), "old") << "a frame row names no file";

  SEFloorSetting2 empty;
  SEStorey none;
  none.InitFrom(empty, 0.0);
  EXPECT_EQ(none.GetStoreyCount(), 0);
  EXPECT_EQ(none.GetStoreyIndex(), 0) << "no number to take";
}

TEST(StoreyFrames, storey_from_one_natural_storey) {
  XFloorData file;
  file.m_nFloor = 4;
  file.m_sFile = "4层.dwx";
  file.m_dHeight = 3300;
  file.m_dElevation = 9900;
  SEStorey a;
  a.SetStoreyCount(7);
  EXPECT_EQ(a.InitFrom(file), 1);
  EXPECT_EQ(a.GetStoreyCount(), 1);
  EXPECT_TRUE(a.IsRepeated()) << "flag 1";
  EXPECT_EQ(a.GetFloorIndexLst(), nullptr);
  EXPECT_EQ(a.GetStoreyIndex(), 4);
  EXPECT_EQ(a.GetFileName(), "4层.dwx");
  EXPECT_EQ(a.GetElevation(), 9900);
  EXPECT_EQ(a.GetHeight(), 3300);

  SFloorData3 frame;
  frame.m_nFloor = 2;
  frame.m_ptBase = XPoint(1000, 2000, 0);
  frame.m_dHeight = 2900;
  frame.m_dElevation = 3000;
  SEStorey b;
  EXPECT_EQ(b.InitFrom(frame), 1);
  EXPECT_EQ(b.GetStoreyCount(), 1);
  EXPECT_TRUE(b.IsRepeated());
  EXPECT_EQ(b.GetStoreyIndex(), 2);
  EXPECT_TRUE(b.GetBasePoint().IsEqual(XPoint(1000, 2000, 0)));
  EXPECT_EQ(b.GetElevation(), 3000);
}

TEST(StoreyFrames, an_outline_is_added_as_a_copy) {
  SEStorey storey;
  XPoly2D outline;
  outline.AppendNode(XPoint(0, 0));
  outline.AppendNode(XPoint(1000, 0));
  outline.AppendNode(XPoint(0, 1000));
  storey.AddOutline(outline);
  outline.Reset();
  ASSERT_EQ(storey.GetOutlines().Length(), 1);
  EXPECT_EQ(storey.GetOutlines()[0].GetCount(), 3u);
  EXPECT_FALSE(storey.HasSpace());
  EXPECT_FALSE(storey.HasApartment());
  storey.AddApartment(new SEApartment);
  EXPECT_TRUE(storey.HasApartment());
}

TEST(StoreyFrames, the_building_makes_and_appends_its_storeys) {
  FactoryBuilding building(true);
  SEFloorSetting1 row;
  FillRow(row, {1, 2});
  XFloorData file;
  file.m_nFloor = 3;
  SFloorData3 frame;
  frame.m_nFloor = 4;
  SEStorey* s1 = building.AddStorey(row, 0.0);
  SEStorey* s2 = building.AddStorey(file);
  SEStorey* s3 = building.AddStorey(frame);
  ASSERT_EQ(building.GetStoreys().Length(), 3);
  int i = 0;
  for (SEStorey* s : {s1, s2, s3}) {
    EXPECT_EQ(&building.GetStoreys()[i], s) << "appended in order";
    EXPECT_NE(dynamic_cast<TestStorey*>(s), nullptr) << "made by the building's factory";
    EXPECT_EQ(s->GetBuilding(), &building);
    EXPECT_EQ(s->GetStoreyIndex(), i + (i == 0 ? 1 : 2));
    ++i;
  }
  EXPECT_EQ(s1->GetStoreyCount(), 2);

  FactoryBuilding barren(false);
  EXPECT_EQ(barren.AddStorey(row, 0.0), nullptr);
  EXPECT_EQ(barren.AddStorey(file), nullptr);
  EXPECT_EQ(barren.AddStorey(frame), nullptr);
  EXPECT_EQ(barren.GetStoreys().Length(), 0);
}

TEST(ShapeCoefficient, exposed_surface_per_volume) {
  struct Case {
    double volume, surface, expected;
    const char* what;
  } cases[] = {
      {300, 220, 220.0 / 300.0, "roofs 100 and side walls 120 over 300"},
      {0.00005, 220, 0, "no volume to speak of"},
      {-0.00005, 220, 0, "nor below zero"},
      {0.0001, 220, 0, "the limit itself is no volume"},
      {0.0002, 0.0001, 0.5, "just above the limit"},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(ShapeCoefficient(c.volume, c.surface), c.expected) << c.what;
  EXPECT_NEAR(ShapeCoefficient(300, 100 + 120), 0.7333, 5e-5);
}

TEST(SEDormer, front_wall_less_window_and_deep_copies) {
  SizedDormer dormer(4.0, 1.5);
  EXPECT_DOUBLE_EQ(dormer.FWallArea1(), 4.0);
  EXPECT_DOUBLE_EQ(dormer.FWallArea2(), 2.5);

  std::unique_ptr<SEObject> clone(dormer.Clone());
  auto* copy = dynamic_cast<SEDormer*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_DOUBLE_EQ(copy->FWallArea2(), 2.5);
  EXPECT_EQ(copy->GetLabel(), "老虎窗");
  ASSERT_EQ(copy->GetPolyRoof().Length(), 1);
  EXPECT_NE(&copy->GetPolyRoof()[0], &dormer.GetPolyRoof()[0]) << "roof faces are copies";
  EXPECT_EQ(copy->GetPolyRoof()[0].numVerts(), 3u);
  EXPECT_EQ(copy->GetPolyWin().numVerts(), 2u);

  SEDormer assigned;
  assigned = dormer;
  assigned = dormer; // a second assignment replaces, never adds
  EXPECT_EQ(assigned.GetPolyRoof().Length(), 1);
  EXPECT_EQ(assigned.GetPolyWin().numVerts(), 2u);
}

TEST(SEApartment, code_text) {
  SEApartment unit;
  unit.SetCode("A-101");
  EXPECT_EQ(unit.GetCode(), "A-101");
  unit.SetCode(nullptr);
  EXPECT_EQ(unit.GetCode(), "");
}

TEST(SEComplexObject3d, valid_with_a_face_and_copied_deep) {
  SEComplexObject3d obstacle;
  EXPECT_FALSE(obstacle.IsValid());
  obstacle.AddFace(new X3DFace(XPoint(0, 0, 0), XPoint(1, 0, 0), XPoint(0, 1, 0)));
  EXPECT_TRUE(obstacle.IsValid());
  std::unique_ptr<SEObject> clone(obstacle.Clone());
  auto* copy = dynamic_cast<SEComplexObject3d*>(clone.get());
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->GetFaces().Length(), 1);
  EXPECT_NE(&copy->GetFaces()[0], &obstacle.GetFaces()[0]);
  EXPECT_TRUE(copy->GetFaces()[0][1].IsEqual(XPoint(1, 0, 0)));
  SEComplexObject3d assigned;
  assigned = obstacle;
  assigned = obstacle;
  EXPECT_EQ(assigned.GetFaces().Length(), 1);
}

TEST(SEBuildingOutline, copies_its_outline) {
  SEBuildingOutline outline;
  outline.GetOutline().AppendNode(XPoint(0, 0));
  outline.GetOutline().AppendNode(XPoint(10, 0));
  outline.GetOutline().AppendNode(XPoint(10, 10));
  std::unique_ptr<SEObject> clone(outline.Clone());
  auto* copy = dynamic_cast<SEBuildingOutline*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetOutline().GetCount(), 3u);
  EXPECT_EQ(copy->GetBottom(), 0.0);
  EXPECT_EQ(copy->GetHeight(), 0.0);
}
