// PolygonBooleanTest.cpp - the integer polygon boolean engine case by case: contour clean-up,
// placing holes, rounding of crossings, and the operations on small shapes whose results are known.
#include "PolyTestUtil.h"

#include "foundation/PolyLocate.h"
#include "foundation/PolySweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <stdexcept>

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

TEST(ContourFromPoints, makes_the_contour_appending_would) {
  const Ring points{{0, 0}, {0, 0}, {4, 0}, {4, 3}, {2, 3}, {0, 3}};
  PolyContour* appended = nullptr;
  for (const PolyPoint& p : points)
    ContourAppendPoint(appended, p);
  ContourPtr one(appended), block(ContourFromPoints(points));
  ASSERT_TRUE(block);
  EXPECT_EQ(block->count, one->count);
  EXPECT_EQ(std::tie(block->minX, block->minY, block->maxX, block->maxY),
            std::tie(one->minX, one->minY, one->maxX, one->maxY));
  ASSERT_TRUE(ContourFinish(one.get()));
  ASSERT_TRUE(ContourFinish(block.get()));
  EXPECT_EQ(block->count, 4);
  EXPECT_EQ(ContourArea2(block.get()), ContourArea2(one.get()));
  // A vertex appended to a contour made in one piece is freed with it (the sanitizers watch).
  PolyContour* raw = block.get();
  ContourAppendPoint(raw, PolyPoint{1, 5});
  EXPECT_EQ(block->count, 5);
  EXPECT_EQ(ContourFromPoints({}), nullptr);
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

// Placing many contours at once must give the region that placing them one by one gives: the same
// components, each hole with the innermost outer around it, in the same chain order. Large floors
// take the sweep, small ones the containment tests; holes touching their outer are included.
TEST(RegionAddContours, places_as_one_by_one_does) {
  std::mt19937 rng(31);
  struct Case {
    int cells, teeth;
  };
  const Case cases[] = {{2, 1}, {3, 4}, {12, 80}, {16, 150}};
  for (const Case& k : cases) {
    for (int trial = 0; trial < 3; ++trial) {
      const std::vector<Ring> rings = NestedRegion(rng, k.cells, k.teeth);
      RegionHolder one(MakeRegion(rings)), all(MakeRegionAtOnce(rings));
      ASSERT_EQ(RegionFault(all.region), "") << k.cells;
      EXPECT_EQ(Contours(all.region), Contours(one.region)) << k.cells << " cells";
    }
  }
}

TEST(RegionAddContours, a_hole_without_outer_changes_nothing) {
  std::mt19937 rng(4);
  for (int cells : {2, 14}) {
    std::vector<Ring> rings = NestedRegion(rng, cells, 60);
    rings.push_back(Reversed(Rect(-500, -500, -400, -400))); // outside everything
    int code = kPolyOk;
    RegionHolder none(MakeRegionAtOnce(rings, &code));
    EXPECT_EQ(code, kPolyBadHole) << cells;
    EXPECT_EQ(none.region, nullptr);
    // Into an existing region: it keeps what it had, and the contours stay the caller's.
    RegionHolder base(MakeRegion({Rect(-1000, -1000, -900, -900)}));
    std::vector<ContourPtr> contours;
    for (const Ring& r : rings)
      contours.emplace_back(MakeContour(r));
    EXPECT_EQ(RegionAddContours(base.region, contours), kPolyBadHole);
    EXPECT_EQ(ComponentCount(base.region), 1);
    EXPECT_TRUE(std::all_of(contours.begin(), contours.end(), [](const ContourPtr& c) { return c != nullptr; }));
  }
}

// Exact test that a point lies on a ring's boundary.
bool OnBoundary(const std::vector<Ring>& rings, PolyPoint p) {
  for (const Ring& r : rings)
    for (size_t i = 0; i < r.size(); ++i) {
      const PolyPoint a = r[i], b = r[(i + 1) % r.size()];
      if ((long long)(b.x - a.x) * (p.y - a.y) == (long long)(b.y - a.y) * (p.x - a.x) &&
          std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y))
        return true;
    }
  return false;
}

TEST(LocatePoints, answers_as_point_in_region_does) {
  std::mt19937 rng(8);
  for (int trial = 0; trial < 4; ++trial) {
    const std::vector<Ring> rings = NestedRegion(rng, 3 + 3 * trial, 10 + 20 * trial);
    const std::vector<Ring> other{Rect(-3000, -3000, -2000, -2000)};
    RegionHolder region(MakeRegion(rings)), far(MakeRegion(other));
    const int size = (3 + 3 * trial) * 100 + 200;
    std::vector<PolyPoint> points;
    while (points.size() < 3000) {
      const PolyPoint p{int32_t(rng() % uint32_t(size + 100)) - 50, int32_t(rng() % uint32_t(size + 100)) - 50};
      if (!OnBoundary(rings, p))
        points.push_back(p);
    }
    std::vector<uint32_t> inside(points.size());
    const PolyRegion both[] = {region.region, far.region};
    LocatePoints(both, points, inside);
    for (size_t i = 0; i < points.size(); ++i) {
      ASSERT_EQ(bool(inside[i] & 1), PointInRegion(region.region, points[i].x, points[i].y))
          << trial << ": (" << points[i].x << ", " << points[i].y << ")";
      ASSERT_EQ(inside[i] & 2, 0u);
    }
  }
}

TEST(RegionCopy, copies_each_component_as_placing_its_contours_again_would) {
  std::mt19937 rng(12);
  RegionHolder region(MakeRegion(NestedRegion(rng, 4, 6)));
  RegionHolder copy(RegionCopy(region.region));
  RegionHolder again(MakeRegion(Contours(region.region)));
  EXPECT_EQ(Contours(copy.region), Contours(again.region));
  EXPECT_EQ(RegionCopy(nullptr), nullptr);
}

// The working copies as text: every contour's vertices in chain order with the ring each lies in.
std::string PolygonBooleanDescribe(const SweptRegions& s) {
  std::string out;
  const auto ringOf = [&](const PolyVertex* v) {
    if (!v->in)
      return -1;
    const size_t at = size_t(v->in - s.ends) / 2;
    return int(std::upper_bound(s.ringStart, s.ringStart + s.ringCount + 1, uint32_t(at)) - s.ringStart) - 1;
  };
  for (PolyRegion r : {s.a, s.b}) {
    out += "|";
    if (!r)
      continue;
    const PolyComponent* comp = r;
    do {
      for (const PolyContour* c = comp->contours; c; c = c->next) {
        out += "[";
        const PolyVertex* v = c->first;
        do {
          out += std::to_string(v->x) + "," + std::to_string(v->y) + "@" + std::to_string(ringOf(v)) + " ";
          v = v->next;
        } while (v != c->first);
        out += "]";
      }
      comp = comp->next;
    } while (comp != r);
  }
  return out;
}

// Random vertices: a ring that crosses itself many times.
Ring Tangle(std::mt19937& rng, int n, int extent) {
  Ring r;
  for (int i = 0; i < n; ++i)
    r.push_back({int32_t(rng() % uint32_t(extent)), int32_t(rng() % uint32_t(extent))});
  return r;
}

// A star crowded into a few pixels: crossings share hot pixels and pass near vertices.
Ring Crowded(std::mt19937& rng) {
  Ring r;
  const int n = 6 + int(rng() % 30), extent = 6 + int(rng() % 30);
  for (int i = 0; i < n; ++i) {
    const double t = (i + (rng() % 100) / 200.0) * 2 * M_PI / n, q = extent * (0.3 + 0.7 * (rng() % 100) / 100.0);
    r.push_back({int32_t(std::lround(q * std::cos(t))), int32_t(std::lround(q * std::sin(t)))});
  }
  return r;
}

// A region of one contour from any ring, turned counterclockwise when it runs the other way (a ring
// that crosses itself has no true orientation); null when the ring collapses.
PolyRegion Outer(const Ring& ring) {
  ContourPtr c(MakeContour(ring));
  if (!c)
    return nullptr;
  if (!(c->flags & kContourCcw))
    ContourReverse(c.get());
  PolyRegion region = nullptr;
  if (RegionAddContour(region, c.get()) != kPolyOk)
    return nullptr;
  c.release();
  return region;
}

// Sweeping and testing every pair must find the same hot pixels, splits and rings.
TEST(SweepAndSnap, sweeping_and_testing_pairs_agree) {
  std::mt19937 rng(21);
  for (int trial = 0; trial < 400; ++trial) {
    RegionHolder a, b;
    switch (trial % 3) {
    case 0:
      a.region = Outer(Tangle(rng, 4 + trial % 40, 20 + trial % 300));
      b.region = Outer(Tangle(rng, 4 + trial % 30, 20 + trial % 200));
      break;
    case 1:
      a.region = Outer(Crowded(rng));
      b.region = Outer(Crowded(rng));
      break;
    default:
      a.region = MakeRegion(NestedRegion(rng, 1 + trial % 3, 1 + trial % 5));
      b.region = MakeRegion({Rect(-40, -40, 40, 40), Reversed(Crowded(rng))});
    }
    PolyArena sweepArena, pairsArena;
    const std::string swept = PolygonBooleanDescribe(SweepAndSnap(a.region, b.region, sweepArena, SnapMethod::kSweep));
    const std::string pairs = PolygonBooleanDescribe(SweepAndSnap(a.region, b.region, pairsArena, SnapMethod::kPairs));
    ASSERT_EQ(swept, pairs) << "trial " << trial;
  }
}

// The snap rule checked against a plain implementation: the hot pixels are the vertices and the
// crossings of any two edges rounded to the nearest grid point (halves up); an edge from L to U
// (L before U in x, then y) passes the hot pixel (X, Y) when Y lies between its heights at
// X - 1/2 and X + 1/2 rounded the same way, an end lying in the column standing for its height.
// Each edge must carry exactly the hot pixels it passes, in order along it.
int64_t RoundHalfUp(__int128 num, __int128 den) { // den > 0
  const __int128 n = 2 * num + den, d = 2 * den;
  return int64_t(n >= 0 ? n / d : -((-n + d - 1) / d));
}

std::vector<PolyPoint> PlainHotPixels(const std::vector<std::pair<PolyPoint, PolyPoint>>& edges) {
  std::set<std::pair<int32_t, int32_t>> hot;
  for (const auto& [p, q] : edges) {
    hot.insert({p.x, p.y});
    hot.insert({q.x, q.y});
  }
  const auto orient = [](PolyPoint o, PolyPoint a, PolyPoint b) {
    const long long c = (long long)(a.x - o.x) * (b.y - o.y) - (long long)(a.y - o.y) * (b.x - o.x);
    return c > 0 ? 1 : c < 0 ? -1 : 0;
  };
  for (size_t i = 0; i < edges.size(); ++i)
    for (size_t j = i + 1; j < edges.size(); ++j) {
      const auto [a, b] = edges[i];
      const auto [c, d] = edges[j];
      if (orient(c, d, a) * orient(c, d, b) >= 0 || orient(a, b, c) * orient(a, b, d) >= 0)
        continue;
      // a + (b - a)·t with t = cross(c - a, d - c) / cross(b - a, d - c).
      __int128 den = (__int128)(b.x - a.x) * (d.y - c.y) - (__int128)(b.y - a.y) * (d.x - c.x);
      __int128 num = (__int128)(c.x - a.x) * (d.y - c.y) - (__int128)(c.y - a.y) * (d.x - c.x);
      if (den < 0) {
        den = -den;
        num = -num;
      }
      hot.insert({int32_t(RoundHalfUp((__int128)a.x * den + (__int128)(b.x - a.x) * num, den)),
                  int32_t(RoundHalfUp((__int128)a.y * den + (__int128)(b.y - a.y) * num, den))});
    }
  std::vector<PolyPoint> out;
  for (const auto& [x, y] : hot)
    out.push_back({x, y});
  return out;
}

// The hot pixels an edge passes, from p to q, without p and q.
Ring PlainSplits(PolyPoint p, PolyPoint q, const std::vector<PolyPoint>& hot) {
  const bool forward = p.x < q.x || (p.x == q.x && p.y < q.y);
  const PolyPoint lo = forward ? p : q, hi = forward ? q : p;
  const auto heightAt = [&](int64_t twoX) -> int64_t { // twoX / 2 within the edge's span
    if (lo.y == hi.y)
      return lo.y;
    return RoundHalfUp((__int128)(twoX - 2 * lo.x) * (hi.y - lo.y) + (__int128)lo.y * 2 * (hi.x - lo.x), 2 * (hi.x - lo.x));
  };
  std::map<int32_t, std::vector<int32_t>> columns;
  for (const PolyPoint& h : hot)
    if (lo.x <= h.x && h.x <= hi.x)
      columns[h.x].push_back(h.y);
  Ring along;
  for (auto& [x, ys] : columns) {
    const int64_t y1 = lo.x == x ? lo.y : heightAt(2 * int64_t(x) - 1);
    const int64_t y2 = hi.x == x ? hi.y : heightAt(2 * int64_t(x) + 1);
    std::sort(ys.begin(), ys.end());
    if (y1 > y2)
      std::reverse(ys.begin(), ys.end());
    for (int32_t y : ys)
      if (std::min(y1, y2) <= y && y <= std::max(y1, y2) && !(x == lo.x && y == lo.y) && !(x == hi.x && y == hi.y))
        along.push_back({x, y});
  }
  if (!forward)
    std::reverse(along.begin(), along.end());
  return along;
}

TEST(SweepAndSnap, every_edge_is_split_at_the_hot_pixels_it_passes) {
  std::mt19937 rng(99);
  for (int trial = 0; trial < 300; ++trial) {
    RegionHolder ha(Outer(trial % 2 ? Tangle(rng, 5 + trial % 60, 10 + trial % 400) : Crowded(rng)));
    RegionHolder hb(Outer(trial % 2 ? Tangle(rng, 5 + trial % 50, 10 + trial % 300) : Crowded(rng)));
    const PolyRegion ra = ha.region, rb = hb.region;
    if (!ra || !rb)
      continue;
    // The cleaned rings, as the sweep reads them.
    const std::vector<Ring> rings{Contours(ra)[0], Contours(rb)[0]};
    std::vector<std::pair<PolyPoint, PolyPoint>> edges;
    for (const Ring& r : rings)
      for (size_t i = 0; i < r.size(); ++i)
        edges.push_back({r[i], r[(i + 1) % r.size()]});
    const std::vector<PolyPoint> hot = PlainHotPixels(edges);
    for (SnapMethod method : {SnapMethod::kSweep, SnapMethod::kPairs}) {
      PolyArena arena;
      const SweptRegions swept = SweepAndSnap(ra, rb, arena, method);
      const PolyRegion work[] = {swept.a, swept.b};
      for (int k = 0; k < 2; ++k) {
        Ring expected;
        const Ring& r = rings[size_t(k)];
        for (size_t i = 0; i < r.size(); ++i) {
          expected.push_back(r[i]);
          const Ring splits = PlainSplits(r[i], r[(i + 1) % r.size()], hot);
          expected.insert(expected.end(), splits.begin(), splits.end());
        }
        ASSERT_EQ(Contours(work[k])[0], expected) << "trial " << trial << " operand " << k << " method " << int(method);
      }
    }
  }
}

// Rings that cross themselves are no regions the engine can combine; it answers with a code (a
// result hole without outer, mostly) and never throws, and a failed operation leaves no result.
TEST(PolygonBoolean, self_crossing_rings_answer_a_code) {
  std::mt19937 rng(3);
  for (int trial = 0; trial < 60; ++trial) {
    RegionHolder a(Outer(Tangle(rng, 10 + trial, 5000))), b(Outer(Tangle(rng, 10 + trial, 5000)));
    for (int op = 0; op < 4; ++op) {
      RegionHolder r;
      int code = -1;
      EXPECT_NO_THROW(code = PolygonBoolean(a.region, b.region, r.region, op));
      EXPECT_TRUE(code == kPolyOk || code == kPolyBadHole) << code;
      if (code != kPolyOk) {
        EXPECT_EQ(r.region, nullptr);
      }
    }
  }
}

} // namespace
