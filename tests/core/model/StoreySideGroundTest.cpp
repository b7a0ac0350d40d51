// StoreySideGroundTest.cpp - ground floors split into inner and perimeter ground (areas checked
// against Clipper), and walls swapped for their ground-ratio pieces.
#include "model/SEStorey.h"

#include "StoreyTestUtil.h"

#include "model/SEBuilding.h"
#include "model/SEFloor.h"
#include "model/SESpace.h"
#include "model/SEWall.h"

#include "draftkernel/PolyConvert.h"

#include <polyclipping/clipper.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

// The tests of this file and the names they take from their suite's namespace.
namespace StoreySideGroundCases {

namespace {

using namespace StoreyTest;

ClipperLib::Path ToPath(const Rect& r) {
  using ClipperLib::cInt;
  return {{cInt(r.x0), cInt(r.y0)}, {cInt(r.x1), cInt(r.y0)}, {cInt(r.x1), cInt(r.y1)}, {cInt(r.x0), cInt(r.y1)}};
}

// Area of a Clipper operation on two rectangles (mm²).
double ClipperArea(const Rect& a, const Rect& b, ClipperLib::ClipType op) {
  // The first rectangle is the subject and the second the clip, so a difference means a without b.
  // Swapping them changes that result but not an intersection.
  ClipperLib::Clipper c;
  c.AddPath(ToPath(a), ClipperLib::ptSubject, true);
  c.AddPath(ToPath(b), ClipperLib::ptClip, true);
  ClipperLib::Paths out;
  c.Execute(op, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  // Holes count negative, so a ring comes out as its outer area less the hole; fabs only removes
  // the sign of the whole.
  double area = 0.0;
  for (const auto& p : out)
    area += ClipperLib::Area(p);
  return std::fabs(area);
}

constexpr Rect kRoom{0, 0, 10000, 8000};

// One room filling its storey, with floors already made but not yet split. Each test sets the
// inside region or walls it needs and then runs the split itself.
struct GroundRoom {
  SEBuilding b;
  SEStorey* s = nullptr;
  SESpace* room = nullptr;

  explicit GroundRoom(int number = 1) {
    s = AddStorey(b, number);
    room = AddRoom(*s, kRoom, "101");
    // Three different ids show which rule chose a floor's construction: 31 for inner ground, 32
    // for perimeter ground, 33 for the floor of a storey above ground.
    room->SetInsideGroundStructId(31);
    room->SetExGroundStructId(32);
    room->SetExFloorStructId(33);
    AddWalls(*s, kRoom);
    // Runs last, after the room has its constructions and walls; the null argument means there is
    // no storey below.
    s->CalFloors(nullptr);
  }
  // Sums either the band floors or the others, so the two calls together cover every floor of the
  // storey once.
  double Area(bool band) const {
    double a = 0.0;
    for (int i = 0; i < s->GetFloors().Length(); ++i)
      if (s->GetFloors()[i].HasFeature(SEEnclosure::kSideBand) == band)
        a += s->GetFloors()[i].GetBaseArea();
    return a;
  }
};

TEST(StoreySideGround, an_inside_region_within_the_ground_floor_gives_the_inner_floor_and_a_ring) {
  GroundRoom t;
  const Rect inner{600, 500, 9400, 7500};
  t.room->SetInsideRegion(RectPoly(inner, true));
  ASSERT_EQ(t.s->GetFloors().Length(), 1);
  ASSERT_EQ(t.s->GetFloors()[0].GetEnclosureType(), SEEnclosure::kGroundFloor);
  t.s->SplitSideGround();
  ASSERT_EQ(t.s->GetFloors().Length(), 2);
  SEFloor& in = t.s->GetFloors()[0];
  SEFloor& ring = t.s->GetFloors()[1];
  EXPECT_EQ(in.GetStructureId(), 31);
  EXPECT_FALSE(in.HasFeature(SEEnclosure::kSideBand));
  // The inner part is 8800 × 7000 = 61.6e6, which leaves 80e6 - 61.6e6 = 18.4e6 for the ring.
  EXPECT_NEAR(in.GetBaseArea(), ClipperArea(kRoom, inner, ClipperLib::ctIntersection), 1.0);
  EXPECT_NEAR(in.GetWidth(), 8800.0, 1e-3);
  EXPECT_EQ(ring.GetStructureId(), 32);
  EXPECT_TRUE(ring.HasFeature(SEEnclosure::kSideBand));
  const double ringArea = ClipperArea(kRoom, inner, ClipperLib::ctDifference);
  EXPECT_NEAR(ring.GetBaseArea(), ringArea, 1.0);
  // A ring has no side to measure, so its width is expected as that of a square of equal area: the
  // root of 18.4e6, about 4289.5.
  EXPECT_NEAR(ring.GetWidth(), std::sqrt(ringArea), 0.01);
  EXPECT_EQ(ring.GetUpSpace(), t.room);
  EXPECT_EQ(t.room->GetFloors().Length(), 2);
  EXPECT_EQ(t.room->GetFloors()[1], &ring);
}

TEST(StoreySideGround, an_inside_region_reaching_past_the_floor_splits_it_by_intersection_and_difference) {
  const Rect cases[] = {
      {500, 500, 12000, 7500},  // past the east side
      {-500, -500, 5000, 4000}, // over the south-west corner
  };
  // The first region keeps 9500 × 7000 = 66.5e6 inside and 13.5e6 outside, the second 5000 × 4000
  // = 20e6 and 60e6. Both are given clockwise, unlike in the test before.
  for (const Rect& inner : cases) {
    GroundRoom t;
    t.room->SetInsideRegion(RectPoly(inner, false));
    t.s->SplitSideGround();
    EXPECT_NEAR(t.Area(false), ClipperArea(kRoom, inner, ClipperLib::ctIntersection), 1.0) << inner.x1;
    EXPECT_NEAR(t.Area(true), ClipperArea(kRoom, inner, ClipperLib::ctDifference), 1.0) << inner.x1;
    // The number of pieces is left open; what counts is that the room lists as many floors as the
    // storey holds.
    EXPECT_GE(t.s->GetFloors().Length(), 2);
    EXPECT_EQ(t.room->GetFloors().Length(), t.s->GetFloors().Length());
    for (int i = 0; i < t.s->GetFloors().Length(); ++i) {
      SEFloor& f = t.s->GetFloors()[i];
      EXPECT_EQ(f.GetStructureId(), f.HasFeature(SEEnclosure::kSideBand) ? 32 : 31);
      EXPECT_NEAR(f.GetPolygon().elevation(), 0.0, 1e-9);
    }
  }
}

// The floor stays in one piece but may still become perimeter ground as a whole: when the room has
// an exterior wall and no region, or when its region misses the floor.
TEST(StoreySideGround, floors_without_a_usable_inside_region_stay_whole) {
  const struct {
    bool region;     // an inside region away from the floor
    bool exteriorWall;
    bool band;
  } cases[] = {{false, false, false}, {false, true, true}, {true, false, true}};
  for (const auto& c : cases) {
    GroundRoom t;
    if (c.region)
      t.room->SetInsideRegion(RectPoly({20000, 0, 25000, 5000}, true));
    if (c.exteriorWall) {
      SEWall& w = t.s->GetWalls()[0];
      w.SetEnclosureType(SEEnclosure::kExtWall);
      t.room->AddWall(&w);
    }
    t.s->SplitSideGround();
    ASSERT_EQ(t.s->GetFloors().Length(), 1);
    SEFloor& f = t.s->GetFloors()[0];
    EXPECT_EQ(f.HasFeature(SEEnclosure::kSideBand), c.band) << c.region << c.exteriorWall;
    EXPECT_EQ(f.GetStructureId(), c.band ? 32 : 31) << c.region << c.exteriorWall;
  }
}

// The region would split a ground floor, but on storey 2 it is ignored and the floor keeps
// construction 33.
TEST(StoreySideGround, only_the_ground_storey_is_split) {
  GroundRoom t(2);
  t.room->SetInsideRegion(RectPoly({600, 500, 9400, 7500}, true));
  t.s->SplitSideGround();
  ASSERT_EQ(t.s->GetFloors().Length(), 1);
  EXPECT_EQ(t.s->GetFloors()[0].GetStructureId(), 33);
}

TEST(StoreyWallGroundRatio, a_wall_partly_below_ground_is_swapped_for_its_pieces_in_the_storey_and_its_room) {
  SEBuilding b;
  SEStorey* s = AddStorey(b, -1);
  SESpace* room = AddRoom(*s, kRoom, "B01");
  SEWall* w = AddWall(*s, {0, 0}, {10000, 0});
  // Gives the wall a face 3000 high looking south. With a width of 10000 that is 30e6, so a ground
  // ratio of 0.5 makes two pieces of 15e6.
  w->InitProfile(-std::numbers::pi / 2, 3000);
  w->SetWidth(10000);
  w->SetGroundRatio(0.5);
  w->SetLeftSpace(room);
  room->AddWall(w);
  // A second wall without rooms on either side: it does not split and stays.
  SEWall* lone = AddWall(*s, {0, 8000}, {10000, 8000});
  s->SplitWallWithGrdRatio();
  ASSERT_EQ(s->GetWalls().Length(), 3);
  // The split wall leaves its place at the front, so the untouched one moves up to index 0 and the
  // pieces follow, the underground one first.
  EXPECT_EQ(&s->GetWalls()[0], lone);
  SEWall& under = s->GetWalls()[1];
  SEWall& upper = s->GetWalls()[2];
  EXPECT_EQ(under.GetBorder(), SEWall::kBorderUnderground);
  EXPECT_NEAR(under.GetBaseArea(), 15e6, 1.0);
  EXPECT_NEAR(upper.GetBaseArea(), 15e6, 1.0);
  ASSERT_EQ(room->GetWalls().Length(), 2);
  // The room's list must point to the same pieces as the storey's, in the same order, with the old
  // wall gone from it.
  EXPECT_EQ(room->GetWalls()[0], &under);
  EXPECT_EQ(room->GetWalls()[1], &upper);
}

} // namespace

} // namespace StoreySideGroundCases
