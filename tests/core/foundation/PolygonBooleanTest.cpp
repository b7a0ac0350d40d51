// PolygonBooleanTest.cpp - the integer polygon boolean engine case by case: contour clean-up,
// placing holes, rounding of crossings, and the operations on small shapes whose results are known.
#include "PolyTestUtil.h"

#include "foundation/PolySweep.h"

#include <gtest/gtest.h>

namespace {

TEST(ContourFinish, removes_repeated_collinear_and_spike_vertices) {
  struct Case {
    const char* name;
    Ring points;
    bool ok;
    int count;
    long long area2; // positive counterclockwise
  };
  const Case cases[] = {
      {"square", Rect(0, 0, 2, 2), true, 4, 8},
      {"clockwise square", Reversed(Rect(0, 0, 2, 2)), true, 4, -8},
      {"repeated points", {{0, 0}, {0, 0}, {2, 0}, {2, 2}, {2, 2}, {0, 2}, {0, 0}}, true, 4, 8},
      {"collinear points", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}}, true, 4, 8},
      {"spike running back", {{0, 0}, {2, 0}, {5, 0}, {2, 0}, {2, 2}, {0, 2}}, true, 4, 8},
      {"first vertex collinear", {{1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}, true, 4, 8},
      {"two points", {{0, 0}, {3, 3}}, false, 0, 0},
      {"all on a line", {{0, 0}, {1, 1}, {2, 2}, {5, 5}}, false, 0, 0},
      {"one point repeated", {{4, 4}, {4, 4}, {4, 4}, {4, 4}}, false, 0, 0},
      {"zero area after the spike goes", {{0, 0}, {3, 0}, {1, 0}}, false, 0, 0},
  };
  for (const Case& k : cases) {
    PolyContour* c = MakeContour(k.points);
    ASSERT_EQ(c != nullptr, k.ok) << k.name;
    if (!c)
      continue;
    EXPECT_EQ(c->count, k.count) << k.name;
    EXPECT_EQ(ContourArea2(c), k.area2) << k.name;
    EXPECT_EQ(bool(c->flags & kContourCcw), k.area2 > 0) << k.name;
    EXPECT_EQ(c->minX, 0) << k.name;
    EXPECT_EQ(c->maxY, 2) << k.name;
    ContourFree(c);
    EXPECT_EQ(c, nullptr);
  }
}

TEST(RegionAddContour, a_hole_without_outer_is_refused_with_code_3) {
  PolyRegion region = nullptr;
  ContourPtr hole(MakeContour(Reversed(Rect(0, 0, 2, 2))));
  EXPECT_EQ(RegionAddContour(region, hole.get()), kPolyBadHole);
  EXPECT_EQ(region, nullptr);
  // Also when an outer exists but does not contain it; the region keeps what it had.
  RegionHolder r(MakeRegion({Rect(10, 10, 12, 12)}));
  EXPECT_EQ(RegionAddContour(r.region, hole.get()), kPolyBadHole);
  EXPECT_EQ(Contours(r.region).size(), 1u);
  int code = kPolyOk;
  RegionHolder none(MakeRegion({Rect(10, 10, 12, 12), Reversed(Rect(0, 0, 2, 2))}, &code));
  EXPECT_EQ(code, kPolyBadHole);
  EXPECT_EQ(none.region, nullptr);
}

TEST(RegionAddContour, holes_go_into_the_innermost_outer) {
  // Outer, its hole, an island in the hole and a hole in the island; then a hole touching the
  // outer at its first vertex (it still belongs to that outer).
  RegionHolder r(MakeRegion({Rect(0, 0, 20, 20), Rect(6, 6, 14, 14), Reversed(Rect(2, 2, 18, 18)),
                             Reversed(Rect(8, 8, 12, 12)), Ring{{0, 0}, {1, 3}, {3, 1}}}));
  ASSERT_EQ(ComponentCount(r.region), 2);
  const std::vector<Ring> contours = Contours(r.region);
  ASSERT_EQ(contours.size(), 5u);
  EXPECT_EQ(contours[0][0].x, 0);  // big outer
  EXPECT_EQ(contours[1].size(), 3u); // the touching hole, linked right after its outer
  EXPECT_EQ(contours[2][0].x, 2);  // the big hole
  EXPECT_EQ(contours[3][0].x, 6);  // island
  EXPECT_EQ(contours[4][0].x, 8);  // hole of the island
  EXPECT_EQ(Area2(r.region), 2 * (400 - 256 - 4 + 64 - 16));
}

TEST(RoundQuotient, rounds_halves_up_and_reports_the_side) {
  struct Case {
    long long num, den, value;
    int fraction;
  };
  const Case cases[] = {
      {5, 2, 3, -1},  {-5, 2, -2, -1}, {7, 2, 4, -1},  {-7, 2, -3, -1}, {4, 2, 2, 0},   {-4, 2, -2, 0},
      {5, 3, 2, -1},  {4, 3, 1, 1},    {-4, 3, -1, -1}, {-5, 3, -2, 1},  {0, 7, 0, 0},   {1, 1000, 0, 1},
      {-1, 1000, 0, -1}, {999, 1000, 1, -1},
  };
  for (const Case& k : cases) {
    const RoundedQuotient q = RoundQuotient(k.num, k.den);
    EXPECT_EQ(q.value, k.value) << k.num << "/" << k.den;
    EXPECT_EQ(q.fraction, k.fraction) << k.num << "/" << k.den;
  }
}

// Runs one operation and checks the result's invariants; returns the result's contours.
struct Op {
  RegionHolder result;
  int code = -1;
  Op(const std::vector<Ring>& a, const std::vector<Ring>& b, int op) {
    RegionHolder ra(MakeRegion(a)), rb(MakeRegion(b));
    code = PolygonBoolean(ra.region, rb.region, result.region, op);
    EXPECT_EQ(RegionFault(result.region), "");
  }
  long long Area2() const { return ::Area2(result.region); }
  std::vector<Ring> Rings() const { return Contours(result.region); }
};

bool SameRing(const Ring& a, const Ring& b) {
  if (a.size() != b.size())
    return false;
  for (size_t shift = 0; shift < a.size(); ++shift) {
    bool same = true;
    for (size_t i = 0; i < a.size() && same; ++i)
      same = a[i].x == b[(i + shift) % b.size()].x && a[i].y == b[(i + shift) % b.size()].y;
    if (same)
      return true;
  }
  return false;
}

TEST(PolygonBoolean, empty_operands) {
  const std::vector<Ring> square{Rect(0, 0, 2, 2)}, none{};
  struct Case {
    bool aEmpty, bEmpty;
    int op;
    long long area2;
  };
  const Case cases[] = {
      {true, true, kPolyUnion, 0},         {true, true, kPolyXor, 0},
      {true, false, kPolyUnion, 8},        {true, false, kPolyXor, 8},
      {true, false, kPolyIntersection, 0}, {true, false, kPolyDifference, 0},
      {false, true, kPolyUnion, 8},        {false, true, kPolyXor, 8},
      {false, true, kPolyDifference, 8},   {false, true, kPolyIntersection, 0},
  };
  for (const Case& k : cases) {
    Op r(k.aEmpty ? none : square, k.bEmpty ? none : square, k.op);
    EXPECT_EQ(r.code, kPolyOk);
    EXPECT_EQ(r.Area2(), k.area2) << k.aEmpty << k.bEmpty << k.op;
    EXPECT_EQ(r.result.region == nullptr, k.area2 == 0);
  }
}

TEST(PolygonBoolean, identical_operands) {
  const std::vector<Ring> shape{{{0, 0}, {4, 0}, {4, 4}, {2, 2}, {0, 4}}};
  for (int op : {kPolyUnion, kPolyIntersection}) {
    Op r(shape, shape, op);
    ASSERT_EQ(r.Rings().size(), 1u) << op;
    EXPECT_TRUE(SameRing(r.Rings()[0], shape[0])) << "shared edges are emitted once";
  }
  for (int op : {kPolyDifference, kPolyXor}) {
    Op r(shape, shape, op);
    EXPECT_EQ(r.code, kPolyOk);
    EXPECT_EQ(r.result.region, nullptr) << op;
  }
}

TEST(PolygonBoolean, squares_sharing_a_side_unite_into_one_rectangle) {
  Op r({Rect(0, 0, 2, 2)}, {Rect(2, 0, 4, 2)}, kPolyUnion);
  ASSERT_EQ(r.Rings().size(), 1u);
  EXPECT_TRUE(SameRing(r.Rings()[0], Rect(0, 0, 4, 2))) << "no shared side, no vertices where it ended";
  Op i({Rect(0, 0, 2, 2)}, {Rect(2, 0, 4, 2)}, kPolyIntersection);
  EXPECT_EQ(i.result.region, nullptr);
}

TEST(PolygonBoolean, untouched_contours_are_kept_or_reversed_whole) {
  const std::vector<Ring> big{Rect(0, 0, 10, 10)}, small{Rect(2, 2, 4, 4)};
  Op diff(big, small, kPolyDifference);
  ASSERT_EQ(diff.Rings().size(), 2u);
  EXPECT_TRUE(SameRing(diff.Rings()[1], Reversed(Rect(2, 2, 4, 4)))) << "B's outer becomes A's hole";
  EXPECT_EQ(diff.Area2(), 2 * 96);
  Op rev(small, big, kPolyDifference);
  EXPECT_EQ(rev.result.region, nullptr);
  Op x(big, small, kPolyXor);
  EXPECT_EQ(x.Area2(), 2 * 96);
  Op u(big, small, kPolyUnion);
  EXPECT_EQ(u.Rings().size(), 1u);
  Op n(big, small, kPolyIntersection);
  ASSERT_EQ(n.Rings().size(), 1u);
  EXPECT_TRUE(SameRing(n.Rings()[0], small[0]));
}

TEST(PolygonBoolean, coincident_edges_of_one_operand_cancel) {
  // A is two squares side by side (two components sharing a side); B lies apart.
  Op r({Rect(0, 0, 2, 2), Rect(2, 0, 4, 2)}, {Rect(10, 10, 11, 11)}, kPolyUnion);
  const std::vector<Ring> rings = r.Rings();
  ASSERT_EQ(rings.size(), 2u);
  EXPECT_TRUE(SameRing(rings[0], Rect(0, 0, 4, 2))) << "the shared side is never emitted";
  EXPECT_EQ(r.Area2(), 2 * (8 + 1));
  // The same pair of squares as a hole and an island filling it: together the full square.
  Op filled({Rect(0, 0, 6, 6), Reversed(Rect(2, 2, 4, 4)), Rect(2, 2, 4, 4)}, {Rect(10, 10, 11, 11)}, kPolyUnion);
  EXPECT_EQ(filled.Area2(), 2 * (36 + 1));
}

TEST(PolygonBoolean, xor_of_squares_overlapping_at_a_corner) {
  Op r({Rect(0, 0, 2, 2)}, {Rect(1, 1, 3, 3)}, kPolyXor);
  EXPECT_EQ(r.code, kPolyOk);
  EXPECT_EQ(r.Area2(), 2 * 6);
  const std::vector<Ring> rings = r.Rings();
  ASSERT_EQ(rings.size(), 2u);
  EXPECT_TRUE(SameRing(rings[0], Ring{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}})) << "A minus B";
  EXPECT_TRUE(SameRing(rings[1], Ring{{2, 1}, {3, 1}, {3, 3}, {1, 3}, {1, 2}, {2, 2}})) << "B minus A";
}

TEST(PolygonBoolean, crossings_and_touches_split_both_operands) {
  struct Case {
    const char* name;
    std::vector<Ring> a, b;
    long long union2, intersection2, difference2, xor2;
  };
  const Case cases[] = {
      // a cross: four crossings on grid points
      {"cross", {Rect(0, 0, 4, 2)}, {Rect(1, -1, 3, 3)}, 24, 8, 8, 16},
      // B's vertex on the inside of A's side (a T-junction) and B outside
      {"T-junction", {Rect(0, 0, 4, 4)}, {{{4, 2}, {6, 0}, {6, 4}}}, 40, 0, 32, 40},
      // B's side runs along part of A's side (collinear overlap)
      {"collinear overlap", {Rect(0, 0, 4, 4)}, {Rect(4, 1, 6, 3)}, 40, 0, 32, 40},
      // touching at one corner only
      {"corner touch", {Rect(0, 0, 2, 2)}, {Rect(2, 2, 4, 4)}, 16, 0, 8, 16},
      // a thin bar across a long one
      {"thin cross", {{{0, 0}, {5, 0}, {5, 1}, {0, 1}}}, {{{2, -1}, {3, -1}, {3, 2}, {2, 2}}}, 2 * 7, 2 * 1, 2 * 4, 2 * 6},
  };
  for (const Case& k : cases) {
    const long long expected[] = {k.union2, k.intersection2, k.difference2, k.xor2};
    for (int op = 0; op < 4; ++op) {
      Op r(k.a, k.b, op);
      EXPECT_EQ(r.code, kPolyOk) << k.name << " " << op;
      EXPECT_EQ(r.Area2(), expected[op]) << k.name << " " << op;
    }
  }
}

TEST(PolygonBoolean, results_run_counterclockwise_outside_and_clockwise_in_holes) {
  // A frame: the union of four bars leaves a hole.
  Op r({Rect(0, 0, 6, 1), Rect(5, 1, 6, 6)}, {Rect(0, 5, 5, 6), Rect(0, 1, 1, 5)}, kPolyUnion);
  const std::vector<Ring> rings = r.Rings();
  ASSERT_EQ(rings.size(), 2u);
  EXPECT_TRUE(SameRing(rings[0], Rect(0, 0, 6, 6)));
  EXPECT_TRUE(SameRing(rings[1], Reversed(Rect(1, 1, 5, 5))));
  EXPECT_EQ(r.Area2(), 2 * 20);
}

TEST(PolygonBoolean, operands_are_not_changed) {
  RegionHolder a(MakeRegion({Rect(0, 0, 4, 2)})), b(MakeRegion({Rect(1, -1, 3, 3)}));
  const std::vector<Ring> before = Contours(a.region);
  for (int op = 0; op < 4; ++op) {
    RegionHolder r;
    EXPECT_EQ(PolygonBoolean(a.region, b.region, r.region, op), kPolyOk);
  }
  EXPECT_EQ(Contours(a.region).size(), 1u);
  EXPECT_TRUE(SameRing(Contours(a.region)[0], before[0]));
  EXPECT_EQ(Contours(b.region)[0].size(), 4u);
}

TEST(PolygonBoolean, copies_carry_triples_to_the_copied_vertices) {
  RegionHolder a(MakeRegion({Rect(0, 0, 2, 2)}));
  PolyVertex* v = a.region->contours->first;
  a.region->triples = new PolyTriple[1]{{{v, v->next, v->next->next}}};
  a.region->tripleCount = 1;
  RegionHolder copy(RegionCopy(a.region));
  ASSERT_EQ(copy.region->tripleCount, 1u);
  PolyVertex* w = copy.region->contours->first;
  EXPECT_EQ(copy.region->triples[0].v[0], w);
  EXPECT_EQ(copy.region->triples[0].v[2], w->next->next);
}

} // namespace
