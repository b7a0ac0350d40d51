// MatRectSplitTest.cpp - placing a rectangle into a section: overlap and corner contact at the
// tolerance, cuts along each other's edges (one position for edges closer than the tolerance),
// the kinds of shared sides by material, the cell sizes taken from neighbours, which piece keeps
// the old number, and a rectangle that cannot be opened for write, which must not be left lying
// under a piece cut from it.
#include "CMatRectsSpliter.h"
#include "MatRectContacts.h"
#include "MatRectTestUtil.h"
#include "MaterialRect.h"

#include "base/AdsOut.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

class MatRectSplit : public MatRectDrawing {
protected:
  void SetUp() override {
    MatRectDrawing::SetUp();
    ResetMatRectNumber();
  }
  void TearDown() override {
    ResetMatRectNumber();
    MatRectDrawing::TearDown();
  }
  // Places the new rectangle among the others as the drawing command does.
  bool Place(AcDbObjectId placed) {
    CMatRectsSpliter spliter(AllRects(), placed);
    AdsOutCapture out;
    const bool ok = spliter.Run();
    said = out.Text();
    uncut = spliter.Uncut();
    return ok;
  }
  std::string said;
  std::vector<AcDbObjectId> uncut;
};

// The rectangle of the drawing with these edges (within 1e-9); null when none.
AcDbObjectId Find(const Edges& e) {
  for (const AcDbObjectId& id : AllRects()) {
    const Edges f = EdgesOf(id);
    if (std::fabs(f.x0 - e.x0) < 1e-9 && std::fabs(f.y0 - e.y0) < 1e-9 && std::fabs(f.x1 - e.x1) < 1e-9 &&
        std::fabs(f.y1 - e.y1) < 1e-9)
      return id;
  }
  return AcDbObjectId();
}

// No two rectangles of the drawing overlap.
void ExpectNoOverlap() {
  const std::vector<AcDbObjectId> ids = AllRects();
  for (size_t i = 0; i < ids.size(); ++i)
    for (size_t j = i + 1; j < ids.size(); ++j)
      EXPECT_FALSE(RectsOverlap(*RectBoxOf(ids[i]), *RectBoxOf(ids[j]))) << i << " and " << j;
}

} // namespace

TEST(MatRectContacts, overlap_and_touch_at_the_tolerance) {
  const SRectBox a{50, 50, 100, 100};
  struct Case {
    SRectBox b;
    bool overlap, touch;
  } cases[] = {
      {{150, 150, 100, 100}, false, true},        // corner contact
      {{150.0009, 50, 100, 100}, false, true},    // a gap within the tolerance
      {{150.0011, 50, 100, 100}, false, false},   // a gap beyond it
      {{149.9991, 50, 100, 100}, false, true},    // an overlap within the tolerance
      {{149.9989, 50, 100, 100}, true, true},     // an overlap beyond it
      {{-150, 50, -100, 100}, false, false},      // sizes count by their magnitude
      {{50, 50, 10, 10}, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RectsOverlap(a, c.b), c.overlap) << c.b.cx << "," << c.b.cy;
    EXPECT_EQ(RectsTouch(a, c.b), c.touch) << c.b.cx << "," << c.b.cy;
  }
}

TEST_F(MatRectSplit, a_corner_contact_joins_the_cluster_without_a_cut) {
  AddMatRect(0, 0, 100, 100);
  const AcDbObjectId placed = AddMatRect(100, 100, 200, 200);
  CMatRectsSpliter spliter(AllRects(), placed);
  ASSERT_TRUE(spliter.Run());
  EXPECT_EQ(spliter.Pieces().size(), 2u);
  EXPECT_EQ(AllRects().size(), 2u);
  EXPECT_EQ(spliter.NewPieces(), std::vector<AcDbObjectId>{placed});
}

TEST_F(MatRectSplit, overlaps_are_refused_beyond_the_tolerance_only) {
  struct Case {
    double y0;
    bool placed;
  } cases[] = {{99.9991, true}, {99.9989, false}, {50, false}};
  for (const Case& c : cases) {
    const AcDbObjectId base = AddMatRect(0, 0, 100, 100);
    const AcDbObjectId placed = AddMatRect(0, c.y0, 100, c.y0 + 100);
    EXPECT_EQ(Place(placed), c.placed) << c.y0;
    EXPECT_EQ(AllRects().size(), 2u) << "nothing cut";
    for (AcDbObjectId id : {base, placed}) {
      TDbRect* raw = nullptr;
      ASSERT_EQ(acdbOpenObject(raw, id, AcDb::kForWrite), Acad::eOk);
      raw->erase();
      raw->close();
    }
  }
}

TEST_F(MatRectSplit, a_narrow_rectangle_on_a_wide_one_cuts_it_and_types_the_shared_side) {
  struct Case {
    double lambda; // of the new rectangle; the old one has 1
    int kind;
  } cases[] = {{1.0, 0}, {1.0005, 0}, {0.19, 4}};
  for (const Case& c : cases) {
    MatRectDrawing::TearDown();
    MatRectDrawing::SetUp();
    const AcDbObjectId wide = AddMatRect(0, 0, 300, 100, 1.0, 7);
    const AcDbObjectId narrow = AddMatRect(0, 100, 100, 200, c.lambda, 8);
    ASSERT_TRUE(Place(narrow));
    ASSERT_EQ(AllRects().size(), 3u);
    const AcDbObjectId left = Find({0, 0, 100, 100});
    ASSERT_FALSE(left.isNull());
    EXPECT_NE(left, wide) << "the piece cut off is a new rectangle";
    ASSERT_EQ(Find({100, 0, 300, 100}), wide) << "the rectangle keeps the other piece";
    const auto l = ReadRect(left), w = ReadRect(wide), n = ReadRect(narrow);
    EXPECT_EQ(l->GetTopBound().m_nKind, c.kind) << c.lambda;
    EXPECT_EQ(n->GetBottomBound().m_nKind, c.kind) << c.lambda;
    EXPECT_EQ(l->GetRightBound().m_nKind, 0) << "the cut is a side of one material";
    EXPECT_EQ(w->GetLeftBound().m_nKind, 0);
    EXPECT_EQ(w->GetTopBound().m_nKind, 1) << "the rest of the top is open as before";
    EXPECT_EQ(l->GetBottomBound().m_nKind, 1);
    // The added piece keeps the old number, the rectangle takes the next running one.
    EXPECT_EQ(l->GetBlockIndex(), 7u);
    EXPECT_EQ(w->GetBlockIndex(), 0u);
    EXPECT_EQ(TakeMatRectNumber(), 1u);
    ResetMatRectNumber();
  }
}

TEST_F(MatRectSplit, edges_closer_than_the_tolerance_are_one_cut_position) {
  const AcDbObjectId wide = AddMatRect(0, 0, 300, 100);
  const AcDbObjectId narrow = AddMatRect(0.0005, 100, 100, 200);
  ASSERT_TRUE(Place(narrow));
  EXPECT_EQ(AllRects().size(), 3u) << "no sliver 0.0005 wide";
  EXPECT_FALSE(Find({0, 0, 100, 100}).isNull());
  EXPECT_EQ(Find({100, 0, 300, 100}), wide);
}

TEST_F(MatRectSplit, cuts_run_in_x_then_in_y_and_new_pieces_take_their_neighbours_cells) {
  // A tall rectangle with a new one beside its lower part, and a wide one under the new one that
  // reaches beyond it: the tall one is cut in y, the wide one in x, and the new one in neither.
  const AcDbObjectId tall = AddMatRect(0, 0, 100, 300);
  const AcDbObjectId wide = AddMatRect(100, -100, 400, 0);
  {
    TDbRect* raw = nullptr;
    ASSERT_EQ(acdbOpenObject(raw, tall, AcDb::kForWrite), Acad::eOk);
    raw->SetUnitY(25.0);
    raw->close();
    ASSERT_EQ(acdbOpenObject(raw, wide, AcDb::kForWrite), Acad::eOk);
    raw->SetUnitX(40.0);
    raw->close();
  }
  const AcDbObjectId placed = AddMatRect(100, 0, 200, 100);
  ASSERT_TRUE(Place(placed));
  EXPECT_EQ(AllRects().size(), 5u);
  const AcDbObjectId tallLow = Find({0, 0, 100, 100});
  ASSERT_FALSE(tallLow.isNull());
  EXPECT_EQ(Find({0, 100, 100, 300}), tall);
  const AcDbObjectId wideLeft = Find({100, -100, 200, 0});
  ASSERT_FALSE(wideLeft.isNull());
  EXPECT_EQ(Find({200, -100, 400, 0}), wide);
  ExpectNoOverlap();
  const auto p = ReadRect(placed);
  EXPECT_EQ(p->GetUnitY(), 25.0) << "from the piece beside it";
  EXPECT_EQ(p->GetUnitX(), 40.0) << "from the piece under it";
  EXPECT_EQ(p->GetLeftBound().m_nKind, 0);
  EXPECT_EQ(p->GetBottomBound().m_nKind, 0);
  EXPECT_EQ(p->GetRightBound().m_nKind, 1);
}

TEST_F(MatRectSplit, a_rectangle_that_cannot_be_opened_for_write_is_left_whole_without_a_piece_beside_it) {
  const AcDbObjectId wide = AddMatRect(0, 0, 300, 100, 1.0, 7);
  const AcDbObjectId narrow = AddMatRect(0, 100, 100, 200);
  // Another reader holds the wide rectangle: it can be read, not written.
  TDbRect* held = nullptr;
  ASSERT_EQ(acdbOpenObject(held, wide, AcDb::kForRead), Acad::eOk);
  const bool placed = Place(narrow);
  held->close();
  EXPECT_TRUE(placed);
  EXPECT_EQ(AllRects().size(), 2u) << "no piece was added";
  EXPECT_EQ(Find({0, 0, 300, 100}), wide);
  ExpectNoOverlap();
  EXPECT_EQ(uncut, std::vector<AcDbObjectId>{wide});
  EXPECT_NE(said.find(wide.handle().ascii()), std::string::npos) << said;
  EXPECT_EQ(ReadRect(wide)->GetBlockIndex(), 7u);
}
