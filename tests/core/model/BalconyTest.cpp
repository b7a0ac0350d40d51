// BalconyTest.cpp - balconies: reading the drawing entity, rail edges, the edges against the
// building, axis and use areas before and after the building's conversion.
#include "model/SEBalcony.h"
#include "model/SEBuilding.h"
#include "model/SEStorey.h"

#include "core/records/RecordTestUtil.h"
#include "support/ScopedGlobals.h"

#include "cad/AcGeMatrix3d.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/TDbBalcony.h"

#include <gtest/gtest.h>

namespace {

XPoly2D Rect(double w, double h) {
  XPoly2D p;
  p.AppendNode(XPoint(0, 0));
  p.AppendNode(XPoint(w, 0));
  p.AppendNode(XPoint(w, h));
  p.AppendNode(XPoint(0, h));
  return p;
}

TEST(SEBalcony, rails_and_edges_against_the_building) {
  struct Case {
    const char* what;
    std::uint32_t mask;
    std::vector<bool> rails;      // HasRailAt for -1, 0 .. 3, 4
    double linear;                // length against the building
    std::vector<XLine> virtuals;  // in edge order
  };
  const Case cases[] = {
      {"edge 0 against the building", 0b0001, {false, false, true, true, true, false}, 3000,
       {XLine(XPoint(0, 0), XPoint(3000, 0))}},
      {"last edge closes the outline", 0b1000, {false, true, true, true, false, false}, 1500,
       {XLine(XPoint(0, 1500), XPoint(0, 0))}},
      {"two edges", 0b0101, {false, false, true, false, true, false}, 6000,
       {XLine(XPoint(0, 0), XPoint(3000, 0)), XLine(XPoint(3000, 1500), XPoint(0, 1500))}},
      {"free-standing", 0, {false, true, true, true, true, false}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SEBalcony b;
    b.SetOutline2d(Rect(3000, 1500));
    b.SetRailEdge(c.mask);
    for (int i = -1; i <= 4; ++i)
      EXPECT_EQ(b.HasRailAt(i), c.rails[static_cast<size_t>(i + 1)]) << "edge " << i;
    EXPECT_DOUBLE_EQ(b.GetLinearLength(), c.linear);
    XList<XLine> lines(1);
    lines.Append(new XLine(XPoint(9, 9), XPoint(8, 8))); // emptied first
    b.GetVirtualEdges(lines);
    ASSERT_EQ(lines.Length(), static_cast<int>(c.virtuals.size()));
    for (int i = 0; i < lines.Length(); ++i) {
      EXPECT_EQ(lines[i].StartPoint(), c.virtuals[static_cast<size_t>(i)].StartPoint());
      EXPECT_EQ(lines[i].EndPoint(), c.virtuals[static_cast<size_t>(i)].EndPoint());
    }
  }
}

TEST(SEBalcony, areas_in_square_metres_before_and_after_conversion) {
  ScopedValue limit(g_dLowStoreyMaxH); // the building sets it
  SEBuilding building;
  SEStorey storey;
  storey.SetBuilding(&building);
  SEBalcony b;
  b.SetOutline2d(Rect(3000, 1500));
  b.SetRailWidth(100);
  // Without a storey, and in a building still in millimetres: mm^2 to m^2.
  EXPECT_NEAR(b.GetBalcSpaceAxisArea(), 4.5, 1e-12);
  b.SetStorey(&storey);
  EXPECT_NEAR(b.GetBalcSpaceAxisArea(), 4.5, 1e-12);
  EXPECT_NEAR(b.GetBalcSpaceUseArea(), 3.6, 1e-12); // 4.5 - 9 x 0.1
  building.UnitConvert(0.001);
  ASSERT_EQ(building.GetUnitMode(), SEBuilding::kUnitMeter);
  b.UnitConvert(0.001);
  EXPECT_NEAR(b.GetBalcSpaceAxisArea(), 4.5, 1e-12);
  EXPECT_NEAR(b.GetBalcSpaceUseArea(), 3.6, 1e-12);
  EXPECT_DOUBLE_EQ(b.GetRailWidth(), 0.1);
  EXPECT_DOUBLE_EQ(b.GetRailHeight(), 1.5);
  EXPECT_DOUBLE_EQ(b.GetWallHeight(), 0.3);
}

TEST(SEBalcony, transform_moves_only_the_outline) {
  SEBalcony b;
  b.SetOutline2d(Rect(3000, 1500));
  b.TransformBy(AcGeMatrix3d::scaling(2.0));
  EXPECT_DOUBLE_EQ(b.GetOutline2d().Area(), 4 * 4.5e6);
  EXPECT_DOUBLE_EQ(b.GetRailHeight(), 1500);
}

class BalconyFromDrawing : public RecordDrawing {};

TEST_F(BalconyFromDrawing, reads_the_entity) {
  auto* e = new TDbBalcony;
  XPoly2D outline = Rect(3000, 1500);
  outline.SetElevation(2800);
  ASSERT_EQ(e->SetOutline(outline), Acad::eOk);
  TDbBalcony::SBalconyStyle style;
  style.SetFlagBit(TDbBalcony::SBalconyStyle::kEnclosed, true);
  e->SetStyle(style);
  e->SetOpenEdgeMask(0b0001);
  e->SetHeights(1100, 1400, 400);
  e->SetRailWidth(120);
  e->SetSlabThickness(150);
  e->SetWindowText("C1");
  const AcDbObjectId id = AddToModelSpace(e, 1, db);
  WithRead(id, [&](AcDbEntity* ent) {
    const auto* tb = TDbBalcony::cast(ent);
    ASSERT_NE(tb, nullptr);
    SEBalcony b;
    ASSERT_EQ(b.InitFrom(tb), 1);
    EXPECT_FALSE(b.IsEmptyHandle());
    EXPECT_TRUE(b.IsClosed());
    EXPECT_EQ(b.GetRailEdgeMask(), 0b0001u);
    EXPECT_DOUBLE_EQ(b.GetRailHeight(), 1100);
    EXPECT_DOUBLE_EQ(b.GetWinHeight(), 1400);
    EXPECT_DOUBLE_EQ(b.GetWallHeight(), 400);
    EXPECT_DOUBLE_EQ(b.GetRailWidth(), 120);
    EXPECT_DOUBLE_EQ(b.GetSlabThickness(), 150);
    EXPECT_EQ(b.GetWinText(), "C1");
    EXPECT_EQ(b.GetEntity(), tb);
    EXPECT_EQ(b.GetEdgeNum(), 4);
    EXPECT_DOUBLE_EQ(b.GetOutline2d()[2].z, 0.0);
    EXPECT_EQ(b.GetRailPart().GetGroupKey(), "栏板");
    EXPECT_EQ(b.GetWinPart().GetGroupKey(), "阳台外窗");
    EXPECT_EQ(b.GetRailPart().GetStructureId(), -1); // the record holds none
    EXPECT_EQ(b.GetWinPart().GetStructureId(), -1);
  });
  SEBalcony none;
  EXPECT_EQ(none.InitFrom(nullptr), 0);
  EXPECT_DOUBLE_EQ(none.GetRailHeight(), 1500);
  EXPECT_TRUE(none.GetOutline2d().IsEmpty());
}

} // namespace
