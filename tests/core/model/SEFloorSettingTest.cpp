// SEFloorSettingTest.cpp - floor-table rows: copies with their storey-number lists, unit
// conversion, storey outlines from spaces and frames, and the exposed-floor and roof tests.
#include "model/SEFloorSetting1.h"
#include "model/SEFloorSetting2.h"

#include "model/CPtrMap.h"

#include "cad/AcApDocManager.h"
#include "cad/AcDbDatabase.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/TDbSpace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Nodes run anticlockwise from the corner (x, y) when w and h are positive. All four share z, so
// the outline is level at that elevation.
XPoly2D SEFloorSettingRect(double x, double y, double w, double h, double z = 0) {
  XPoly2D p;
  p.AppendNode(XPoint(x, y, z));
  p.AppendNode(XPoint(x + w, y, z));
  p.AppendNode(XPoint(x + w, y + h, z));
  p.AppendNode(XPoint(x, y + h, z));
  return p;
}

// The caller owns the space. Tests that pass get() on the returned temporary keep it alive only to
// the end of that statement, so a row must take what it needs during the call.
std::unique_ptr<TDbSpace> Space(int kind, const XPoly2D& outline) {
  auto s = std::make_unique<TDbSpace>();
  s->SetKind(kind);
  s->SetOutline(outline);
  return s;
}

// Copies the list in order, so that one comparison checks both the numbers and their sequence.
std::vector<int> Numbers(const XList<int>& list) {
  std::vector<int> out;
  for (int i = 0; i < list.Length(); ++i)
    out.push_back(list[i]);
  return out;
}

} // namespace

TEST(SEFloorSetting1, copy_makes_its_own_storey_numbers_and_maps_the_list) {
  SEFloorSetting1 src;
  src.SetFileName("3-5层.dwx");
  src.SetHeight(3000);
  src.SetFlag(1);
  for (int n : {3, 4, 5})
    src.AddFloorIndex(n);
  SEFloorSetting1 dst;
  dst.AddFloorIndex(99); // replaced
  CPtrMap map;
  src.CopyTo(dst, map);
  EXPECT_EQ(dst.GetFileName(), "3-5层.dwx");
  EXPECT_EQ(dst.GetHeight(), 3000);
  EXPECT_EQ(dst.GetFlag(), 1);
  EXPECT_EQ(Numbers(dst.GetFloorIndexLst()), (std::vector<int>{3, 4, 5}));
  // Equal numbers alone would not show a deep copy; two lists sharing cells would give the same
  // address here.
  EXPECT_NE(&dst.GetFloorIndexLst()[0], &src.GetFloorIndexLst()[0]) << "new cells";
  // The map is keyed by the address of the list object itself, not of its cells.
  EXPECT_EQ(map.MapPtr(&src.GetFloorIndexLst()), &dst.GetFloorIndexLst());
  src.UnitConvert(0.001);
  EXPECT_DOUBLE_EQ(src.GetHeight(), 3.0);
}

TEST(SEFloorSetting2, copy_and_unit_conversion) {
  SEFloorSetting2 src;
  src.SetCorners(XPoint(-1000, -1000), XPoint(30000, 20000));
  src.SetBasePoint(XPoint(2000, 1000, 0));
  src.SetHeight(2900);
  src.AddFloorIndex(2);
  src.AddOutline(SEFloorSettingRect(0, 0, 12000, 8000));
  CPtrMap map;
  SEFloorSetting2 dst;
  src.CopyTo(dst, map);
  EXPECT_TRUE(dst.GetCorner2().IsEqual(XPoint(30000, 20000)));
  EXPECT_TRUE(dst.GetBasePoint().IsEqual(XPoint(2000, 1000)));
  ASSERT_EQ(dst.GetOutlineLst().Length(), 1);
  EXPECT_NE(&dst.GetOutlineLst()[0], &src.GetOutlineLst()[0]) << "outlines are copies";
  EXPECT_EQ(map.MapPtr(&src.GetFloorIndexLst()), &dst.GetFloorIndexLst());

  SEFloorSetting2 alone;
  src.CopyTo(alone); // a map of its own
  EXPECT_EQ(Numbers(alone.GetFloorIndexLst()), std::vector<int>{2});

  // The base reference matters: corners and outlines belong to the derived row, so they are
  // converted only if the call reaches the derived override.
  SEFloorSetting& row = dst;
  row.UnitConvert(0.001); // through the base, as the building converts its rows
  EXPECT_DOUBLE_EQ(dst.GetHeight(), 2.9);
  EXPECT_TRUE(dst.GetCorner1().IsEqual(XPoint(-1, -1), 1e-12));
  EXPECT_TRUE(dst.GetBasePoint().IsEqual(XPoint(2, 1), 1e-12));
  // Area scales with the square of the factor: 12000 × 8000 becomes 12 × 8 = 96.
  EXPECT_NEAR(dst.GetOutlineLst()[0].Area(), 96.0, 1e-9);
  EXPECT_EQ(dst.GetOutlineLst()[0].GetElevation(), 0.0);
}

TEST(SEFloorSetting2, storey_outline_from_a_space) {
  SEFloorSetting2 row;
  row.SetBasePoint(XPoint(10000, 5000, 300));
  // A 4000 × 2000 outline whose right side is a half circle of radius 1000.
  XPoly2D outline = SEFloorSettingRect(10000, 5000, 4000, 2000, 300);
  // Segment 1 runs from (14000, 5000) to (14000, 7000). An included angle of π over that 2000
  // chord gives radius 1000 about (14000, 6000), which is (4000, 1000) once the base point is
  // subtracted.
  outline.SetAngle(1, M_PI);
  row.AddOutline(Space(TDbSpace::kStoreyOutline, outline).get());
  ASSERT_EQ(row.GetOutlineLst().Length(), 1);
  const XPoly2D& got = row.GetOutlineLst()[0];
  EXPECT_FALSE(got.HasArc()) << "cut into straight pieces";
  EXPECT_GT(got.GetCount(), 5u);
  XPoint lo, hi;
  got.GetExtend(lo, hi);
  EXPECT_NEAR(lo.x, 0, 1e-9) << "moved from the base point to the origin";
  EXPECT_NEAR(lo.y, 0, 1e-9);
  EXPECT_EQ(got.GetElevation(), 0.0);
  // Chords of the default arc precision 0.1 m stray at most 100 mm from the arc.
  const double exact = 4000 * 2000 + M_PI * 1000 * 1000 / 2;
  // The chords of an outward arc lie inside it, so cutting can only lose area.
  EXPECT_LT(got.Area(), exact);
  // The lost strip is at most 100 deep along an arc of length π × 1000, about 314159 in all, out
  // of an exact area of about 9570796.
  EXPECT_GT(got.Area(), exact - 100 * M_PI * 1000);
  for (size_t i = 0; i < got.GetCount(); ++i) {
    // Only nodes beyond the straight part are tested; the margin keeps rounding at x = 4000 from
    // letting the arc's end points in.
    if (got[i].x > 4000 + 1e-6) {
      EXPECT_NEAR(got[i].Distance2d(XPoint(4000, 1000)), 1000, 1e-6) << "nodes on the arc";
    }
  }
}

TEST(SEFloorSetting2, spaces_that_give_no_outline) {
  SEFloorSetting2 row;
  XPoly2D two;
  two.AppendNode(XPoint(0, 0));
  two.AppendNode(XPoint(1000, 0));
  // AddOutline also takes a polygon, so the cast names the space overload. A null space is
  // ignored.
  row.AddOutline(static_cast<const TDbSpace*>(nullptr));
  row.AddOutline(Space(TDbSpace::kRoom, SEFloorSettingRect(0, 0, 1000, 1000)).get());
  row.AddOutline(Space(TDbSpace::kDwelling, SEFloorSettingRect(0, 0, 1000, 1000)).get());
  row.AddOutline(Space(TDbSpace::kStoreyOutline, two).get());
  EXPECT_EQ(row.GetOutlineLst().Length(), 0);
}

TEST(SEFloorSetting2, a_crossed_outline_is_trimmed) {
  // The edges (0, 0)-(4000, 3000) and (4000, 0)-(0, 3000) cross at (2000, 1500), leaving two
  // triangles that meet at a point. The test asks for one outline without a crossing and leaves
  // open which part survives.
  XPoly2D bowTie;
  for (XPoint p : {XPoint(0, 0), XPoint(4000, 3000), XPoint(4000, 0), XPoint(0, 3000)})
    bowTie.AppendNode(p);
  SEFloorSetting2 row;
  row.AddOutline(Space(TDbSpace::kStoreyOutline, bowTie).get());
  ASSERT_EQ(row.GetOutlineLst().Length(), 1);
  EXPECT_FALSE(row.GetOutlineLst()[0].IsSelfIntersect());
}

TEST(SEFloorSetting2, exposed_floor_and_roof_by_the_area_left_over) {
  // Square millimetres: 10000 is the threshold, strictly exceeded.
  struct Case {
    // The area of other is taken away from mine, so the order counts: the 5000 square inside the
    // larger one leaves nothing, while the reverse would leave 75000000.
    std::vector<XPoly2D> mine, other;
    // Holds for both predicates. In the 10098.9 case the unrounded remainder would be 10000 × 1.1
    // = 11000, above the threshold, so false depends on the rounding.
    bool expected;
    const char* what;
  } cases[] = {
      {{SEFloorSettingRect(0, 0, 10000, 10000)}, {SEFloorSettingRect(0, 0, 10000, 10000)}, false, "the same outline"},
      {{SEFloorSettingRect(1000, 1000, 5000, 5000)}, {SEFloorSettingRect(0, 0, 10000, 10000)}, false, "wholly inside the other"},
      {{SEFloorSettingRect(0, 0, 10000, 10000), SEFloorSettingRect(10000, 0, 1000, 500)}, {SEFloorSettingRect(0, 0, 10000, 10000)}, true,
       "0.5 m² beyond the other"},
      {{SEFloorSettingRect(0, 0, 10000, 10100)}, {SEFloorSettingRect(0, 0, 10000, 10099)}, false, "exactly 10000 left: not more"},
      {{SEFloorSettingRect(0, 0, 10000, 10100)}, {SEFloorSettingRect(0, 0, 10000, 10098)}, true, "one millimetre more: 20000"},
      {{SEFloorSettingRect(0, 0, 10000, 10100)}, {SEFloorSettingRect(0, 0, 10000, 10098.9)}, false,
       "the boolean works on the whole-millimetre grid: 10098.9 counts as 10099"},
      {{SEFloorSettingRect(0, 0, 200, 200)}, {}, true, "nothing below or above"},
      {{}, {SEFloorSettingRect(0, 0, 200, 200)}, false, "no outline of its own"},
  };
  for (Case& c : cases) {
    // Fresh rows for each case, because AddOutline appends to what a row already holds.
    SEFloorSetting2 mine, other;
    for (XPoly2D& p : c.mine)
      mine.AddOutline(p);
    for (XPoly2D& p : c.other) {
      // Only other is turned round, so the two operands reach the boolean with opposite
      // orientations.
      p.Reverse(); // a clockwise outline counts as an outline all the same
      other.AddOutline(p);
    }
    EXPECT_EQ(mine.HasExFloor(other), c.expected) << c.what;
    EXPECT_EQ(mine.HasRoof(other), c.expected) << c.what;
  }
}

// Gives each test a document of its own, so spaces added by one test cannot be found by another.
class SEFloorSetting2Frame : public ::testing::Test {
protected:
  void SetUp() override {
    // Read before the new document is created, so that TearDown can make this one current again.
    m_previous = acDocManager->curDocument();
    m_doc = acDocManager->newDocument();
    // A fatal failure here keeps the test body from running, and Add dereferences m_doc without a
    // check.
    ASSERT_NE(m_doc, nullptr);
  }
  void TearDown() override {
    acDocManager->closeDocument(m_doc);
    // Null when no document was open before the test; then there is nothing to restore.
    if (m_previous)
      acDocManager->setCurDocument(m_previous);
  }
  void Add(int kind, const XPoly2D& outline) {
    // release() hands the space over to the document's database, so the unique_ptr must not delete
    // it as well.
    AddToModelSpace(Space(kind, outline).release(), 1, m_doc->database());
  }
  AcApDocument* m_previous = nullptr;
  AcApDocument* m_doc = nullptr;
};

TEST_F(SEFloorSetting2Frame, storey_outlines_of_the_spaces_in_the_frame) {
  Add(TDbSpace::kStoreyOutline, SEFloorSettingRect(1000, 1000, 8000, 6000));
  // It lies within both the frame and the first outline, so only its kind can keep it out.
  Add(TDbSpace::kRoom, SEFloorSettingRect(2000, 2000, 3000, 3000));           // a room: no storey outline
  Add(TDbSpace::kStoreyOutline, SEFloorSettingRect(50000, 1000, 8000, 6000)); // outside the frame
  SEFloorSetting2 row;
  // Frame and base point have to be set before GetOutlines, which selects by the one and shifts by
  // the other.
  row.SetCorners(XPoint(0, 0), XPoint(20000, 10000));
  row.SetBasePoint(XPoint(1000, 1000));
  row.GetOutlines();
  ASSERT_EQ(row.GetOutlineLst().Length(), 1);
  EXPECT_NEAR(row.GetOutlineLst()[0].Area(), 8000.0 * 6000.0, 1e-3);
  XPoint lo, hi;
  row.GetOutlineLst()[0].GetExtend(lo, hi);
  // The corner (1000, 1000) less the base point (1000, 1000) lands on the origin.
  EXPECT_TRUE(lo.IsEqual(XPoint(0, 0)));
}
