// PolyBooleanTest.cpp - polygon intersection, subtraction, union and self-trimming, checked
// against the Clipper library as an independent oracle for areas of straight polygons.
#include "GeomFixtures.h"

#include "draftkernel/PolyBoolean.h"
#include "draftkernel/XPushPrec.h"

#include <gtest/gtest.h>
#include <polyclipping/clipper.hpp>

#include <cmath>
#include <numbers>
#include <random>

namespace {

// Clipper works on integers and rounds the crossings it makes; a scale of 1e6 keeps that rounding
// (at most 0.5e-6 per coordinate) far below the one tolerance of these tests.
constexpr double kScale = 1e6;
constexpr double kAreaTol = 1e-3;

ClipperLib::Path ToPath(const XPoly2D& p) {
  ClipperLib::Path path;
  for (size_t i = 0; i < p.GetCount(); ++i)
    path.push_back(ClipperLib::IntPoint(static_cast<ClipperLib::cInt>(std::llround(p[i].x * kScale)),
                                        static_cast<ClipperLib::cInt>(std::llround(p[i].y * kScale))));
  return path;
}

// Net area (holes subtracted) of Clipper's answer.
double OracleArea(XPolyBoolEngine::Op op, const XPoly2D& a, const XPoly2D& b) {
  ClipperLib::Clipper c;
  c.AddPath(ToPath(a), ClipperLib::ptSubject, true);
  c.AddPath(ToPath(b), ClipperLib::ptClip, true);
  const ClipperLib::ClipType type = op == XPolyBoolEngine::kIntersect    ? ClipperLib::ctIntersection
                                    : op == XPolyBoolEngine::kDifference ? ClipperLib::ctDifference
                                    : op == XPolyBoolEngine::kUnion      ? ClipperLib::ctUnion
                                                                         : ClipperLib::ctXor;
  ClipperLib::Paths out;
  c.Execute(type, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  double area = 0.0;
  for (const auto& path : out)
    area += ClipperLib::Area(path);
  return area / (kScale * kScale);
}

// Net area of our answer: outers count, holes subtract (PathArea is negative counter-clockwise).
double NetArea(const std::vector<XPoly2D>& loops) {
  double area = 0.0;
  for (const XPoly2D& p : loops)
    area -= p.PathArea();
  return area;
}

void ExpectLikeOracle(const XPoly2D& a, const XPoly2D& b, const std::string& name) {
  for (auto op : {XPolyBoolEngine::kIntersect, XPolyBoolEngine::kDifference, XPolyBoolEngine::kUnion,
                  XPolyBoolEngine::kXor}) {
    std::vector<XPoly2D> result;
    ASSERT_EQ(PolyBoolean(op, {a}, {b}, result), 5100) << name;
    EXPECT_NEAR(NetArea(result), OracleArea(op, a, b), kAreaTol) << name << " op " << op;
    bool holes = false;
    for (const XPoly2D& p : result) {
      EXPECT_FALSE(p.IsSelfIntersect()) << name << " op " << op;
      // Outers come first, then holes.
      if (p.PathArea() > 0.0)
        holes = true;
      else
        EXPECT_FALSE(holes) << name << " op " << op << ": an outer after a hole";
    }
  }
}

TEST(PolyBoolean, areas_agree_with_the_oracle_on_awkward_pairs) {
  const XPoly2D square = MakeRectangle(0, 0, 100, 100);
  struct Case {
    const char* name;
    XPoly2D a, b;
  } cases[] = {
      {"overlapping squares", square, MakeRectangle(50, 50, 100, 100)},
      {"disjoint", square, MakeRectangle(200, 0, 10, 10)},
      {"nested: subtraction leaves a hole", square, MakeRectangle(20, 20, 10, 10)},
      {"sharing a whole edge", square, MakeRectangle(100, 0, 50, 100)},
      {"sharing part of an edge", square, MakeRectangle(100, 30, 50, 20)},
      {"touching at a corner", square, MakeRectangle(100, 100, 50, 50)},
      {"identical", square, square},
      {"inner edge on the outer boundary", square, MakeRectangle(0, 20, 30, 30)},
      {"clockwise operand", square,
       [] {
         XPoly2D p = MakeRectangle(50, -50, 100, 100);
         p.Reverse();
         return p;
       }()},
      {"concave comb against a bar", MakePoly({{0, 0}, {100, 0}, {100, 100}, {80, 100}, {80, 20}, {60, 20}, {60, 100},
                                              {40, 100}, {40, 20}, {20, 20}, {20, 100}, {0, 100}}),
       MakeRectangle(-10, 50, 120, 20)},
      {"crossing through a vertex", MakePoly({{0, 0}, {100, 0}, {50, 50}}), MakePoly({{50, 50}, {100, 100}, {0, 100}})},
      {"collinear nodes on shared edges", MakePoly({{0, 0}, {50, 0}, {100, 0}, {100, 100}, {0, 100}}),
       MakePoly({{25, 0}, {75, 0}, {75, -10}, {25, -10}})},
  };
  for (const Case& c : cases)
    ExpectLikeOracle(c.a, c.b, c.name);
}

// A simple star-shaped polygon with integer vertices around (cx, cy).
XPoly2D RandomStar(std::mt19937& rng, double cx, double cy) {
  std::uniform_int_distribution<int> count(3, 12), radius(10, 100);
  const int n = count(rng);
  XPoly2D p;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * std::numbers::pi * i / n;
    const int r = radius(rng);
    p.AppendNode(XPoint(std::round(cx + r * std::cos(a)), std::round(cy + r * std::sin(a))));
  }
  p.Compress();
  return p;
}

TEST(PolyBoolean, areas_agree_with_the_oracle_on_random_stars) {
  std::mt19937 rng(20261213);
  std::uniform_int_distribution<int> offset(-80, 80);
  for (int k = 0; k < 60; ++k) {
    const XPoly2D a = RandomStar(rng, 0, 0);
    const XPoly2D b = RandomStar(rng, offset(rng), offset(rng));
    if (!a.IsValid() || !b.IsValid() || a.IsSelfIntersect() || b.IsSelfIntersect())
      continue;
    ExpectLikeOracle(a, b, "star pair " + std::to_string(k));
  }
}

TEST(PolyBoolean, tangled_polygons_resolve_like_the_oracle) {
  // Random point sequences cross themselves many times; the union of one with nothing is the set
  // of points it winds about, which the oracle gives with its non-zero rule.
  std::mt19937 rng(99);
  std::uniform_int_distribution<int> coord(0, 100), count(4, 14);
  for (int k = 0; k < 40; ++k) {
    XPoly2D p;
    const int n = count(rng);
    for (int i = 0; i < n; ++i)
      p.AppendNode(XPoint(coord(rng), coord(rng)));
    std::vector<XPoly2D> result;
    ASSERT_EQ(PolyBoolean(XPolyBoolEngine::kUnion, {p}, {}, result), 5100);
    ClipperLib::Clipper c;
    c.AddPath(ToPath(p), ClipperLib::ptSubject, true);
    ClipperLib::Paths out;
    c.Execute(ClipperLib::ctUnion, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    double oracle = 0.0;
    for (const auto& path : out)
      oracle += ClipperLib::Area(path) / (kScale * kScale);
    EXPECT_NEAR(NetArea(result), oracle, kAreaTol) << "tangle " << k;
    for (const XPoly2D& piece : result)
      EXPECT_FALSE(piece.IsSelfIntersect()) << "tangle " << k;
  }
}

TEST(PolyBoolean, many_rooms_of_a_storey_combine_like_the_oracle) {
  // A storey's rows of rooms sharing walls (some drawn clockwise) against scattered rooms and
  // diamonds: each sample's rightward ray runs along many edges and through nodes at their exact
  // heights, where a crossing must count once.
  for (unsigned seed = 1; seed <= 8; ++seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> count(3, 9), side(2, 6), coin(0, 3);
    const int nx = count(rng), ny = count(rng);
    std::vector<int> xs{0}, ys{0};
    for (int i = 0; i < nx; ++i)
      xs.push_back(xs.back() + side(rng));
    for (int j = 0; j < ny; ++j)
      ys.push_back(ys.back() + side(rng));
    std::vector<XPoly2D> rooms, others;
    for (int i = 0; i < nx; ++i)
      for (int j = 0; j < ny; ++j) {
        XPoly2D r = MakeRectangle(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]);
        if (coin(rng) == 0)
          r.Reverse();
        rooms.push_back(r);
      }
    std::uniform_int_distribution<int> atX(-3, xs.back() + 3), atY(-3, ys.back() + 3);
    for (int k = 0; k < 12; ++k) {
      const int x = atX(rng), y = atY(rng), a = side(rng), b = side(rng);
      others.push_back(k % 3 == 0 ? MakePoly({{x, y - b}, {x + a, y}, {x, y + b}, {x - a, y}})
                                  : MakeRectangle(x, y, a, b));
    }
    auto oracle = [&](ClipperLib::ClipType type) {
      ClipperLib::Clipper c;
      for (const XPoly2D& r : rooms)
        c.AddPath(ToPath(r), ClipperLib::ptSubject, true);
      for (const XPoly2D& r : others)
        c.AddPath(ToPath(r), ClipperLib::ptClip, true);
      ClipperLib::Paths out;
      c.Execute(type, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
      double area = 0.0;
      for (const auto& path : out)
        area += ClipperLib::Area(path) / (kScale * kScale);
      return area;
    };
    const double both = oracle(ClipperLib::ctIntersection), either = oracle(ClipperLib::ctUnion);
    // The oracle's exclusive-or of many paths can disagree with its own union and intersection
    // (seed 1: 405 against 585.75 - 168.25): the union less the intersection stands for it.
    const struct {
      XPolyBoolEngine::Op op;
      double area;
    } cases[] = {{XPolyBoolEngine::kIntersect, both},
                 {XPolyBoolEngine::kUnion, either},
                 {XPolyBoolEngine::kDifference, oracle(ClipperLib::ctDifference)},
                 {XPolyBoolEngine::kXor, either - both}};
    for (const auto& c : cases) {
      std::vector<XPoly2D> result;
      ASSERT_EQ(PolyBoolean(c.op, rooms, others, result), 5100) << "seed " << seed;
      EXPECT_NEAR(NetArea(result), c.area, kAreaTol) << "seed " << seed << " op " << c.op;
    }
  }
}

TEST(PolyBoolean, operands_off_by_less_than_the_snap_behave_as_touching) {
  // Nodes closer than the snap (0.001) merge, and edges that then run within the snap of each
  // other must still be told apart: an offset just under the snap is the hazard.
  struct Case {
    double d;
    size_t unionPieces;
  } cases[] = {{1e-7, 1}, {0.0005, 1}, {0.0009, 1}, {0.002, 2}};
  for (const Case& c : cases) {
    const double tol = 40 * _distSnap; // perimeter times the snap
    std::vector<XPoly2D> r;
    ASSERT_EQ(Intersect(MakeRectangle(0, 0, 10, 10), MakeRectangle(c.d, c.d, 10, 10), r), 5100);
    ASSERT_EQ(r.size(), 1u) << c.d;
    EXPECT_NEAR(NetArea(r), (10 - c.d) * (10 - c.d), tol) << c.d;
    ASSERT_EQ(PolyUnion(MakeRectangle(0, 0, 10, 10), MakeRectangle(10 + c.d, 0, 10, 10), r), 5100);
    EXPECT_EQ(r.size(), c.unionPieces) << c.d;
    EXPECT_NEAR(NetArea(r), 200.0, tol) << c.d;
    ASSERT_EQ(Subtract(MakeRectangle(0, 0, 10, 10), MakeRectangle(c.d, -1, 5, 12), r), 5100);
    EXPECT_NEAR(NetArea(r), 50.0, tol) << c.d;
  }
}

TEST(PolyBoolean, pieces_add_up_when_vertices_nearly_coincide) {
  // Octagons on an integer grid, every vertex jittered by up to 0.8 of the snap: vertices of the
  // two operands land within the snap of each other and of each other's edges. Whatever merges,
  // the intersection and both differences must tile the union and each operand.
  std::mt19937 rng(1);
  std::uniform_int_distribution<int> shift(0, 6);
  std::uniform_real_distribution<double> jitter(-0.8 * _distSnap, 0.8 * _distSnap);
  for (int k = 0; k < 300; ++k) {
    XPoly2D a, b;
    const int n = 4 + k % 5;
    for (int i = 0; i < n; ++i) {
      const double t = 2 * std::numbers::pi * i / n;
      a.AppendNode(XPoint(std::round(30 * std::cos(t)) + jitter(rng), std::round(30 * std::sin(t)) + jitter(rng)));
    }
    for (int i = 0; i < n; ++i) {
      const double t = 2 * std::numbers::pi * i / n + 0.3 * (k % 3);
      b.AppendNode(XPoint(std::round(30 * std::cos(t)) + shift(rng) + jitter(rng),
                          std::round(30 * std::sin(t)) + jitter(rng)));
    }
    std::vector<XPoly2D> i, u, ab, ba;
    ASSERT_EQ(Intersect(a, b, i), 5100);
    ASSERT_EQ(PolyUnion(a, b, u), 5100);
    ASSERT_EQ(Subtract(a, b, ab), 5100);
    ASSERT_EQ(Subtract(b, a, ba), 5100);
    const double tol = (a.Length() + b.Length()) * _distSnap;
    EXPECT_NEAR(NetArea(i) + NetArea(ab), a.Area(), tol) << "case " << k;
    EXPECT_NEAR(NetArea(i) + NetArea(ba), b.Area(), tol) << "case " << k;
    EXPECT_NEAR(NetArea(u), NetArea(i) + NetArea(ab) + NetArea(ba), tol) << "case " << k;
  }
}

TEST(PolyBoolean, arcs_stay_arcs_and_areas_are_exact) {
  // Disc of radius 10 about the origin against the square of the first quadrant.
  XPoly2D disc;
  disc.AppendNode(XPoint(10, 0), std::numbers::pi);
  disc.AppendNode(XPoint(-10, 0), std::numbers::pi);
  std::vector<XPoly2D> r;
  ASSERT_EQ(Intersect(disc, MakeRectangle(0, 0, 20, 20), r), 5100);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_NEAR(r[0].Area(), std::numbers::pi * 100 / 4, 1e-9);
  EXPECT_TRUE(r[0].HasArc());
  EXPECT_EQ(r[0].GetCount(), 3u); // the quarter arc is one arc again
  ASSERT_EQ(Subtract(disc, MakeRectangle(0, 0, 20, 20), r), 5100);
  EXPECT_NEAR(NetArea(r), std::numbers::pi * 100 * 3 / 4, 1e-9);
  ASSERT_EQ(Subtract(MakeRectangle(-20, -20, 40, 40), disc, r), 5100);
  ASSERT_EQ(r.size(), 2u); // the square and the disc as its hole
  EXPECT_NEAR(NetArea(r), 1600 - std::numbers::pi * 100, 1e-9);
  EXPECT_LT(r[0].PathArea(), 0.0);
  EXPECT_GT(r[1].PathArea(), 0.0);
}

TEST(PolyBoolean, results_keep_the_first_operands_elevation_and_bad_input_is_refused) {
  XPoly2D a = MakeRectangle(0, 0, 10, 10);
  a.SetElevation(3000.0);
  std::vector<XPoly2D> r{a};
  ASSERT_EQ(Intersect(a, MakeRectangle(5, 5, 10, 10), r), 5100);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_DOUBLE_EQ(r[0].GetElevation(), 3000.0);
  EXPECT_EQ(Intersect(a, MakePoly({{0, 0}, {1, 1}}), r), -5001);
  EXPECT_TRUE(r.empty());
  ASSERT_EQ(Intersect(a, MakeRectangle(50, 50, 1, 1), r), 5100);
  EXPECT_TRUE(r.empty());
}

TEST(PolyBoolean, self_trimming_splits_a_bow_tie) {
  XPoly2D bowTie = MakePoly({{0, 0}, {10, 10}, {10, 0}, {0, 10}});
  std::vector<XPoly2D> pieces;
  EXPECT_EQ(bowTie.TrimSelf(pieces, true), 2);
  for (const XPoly2D& p : pieces) {
    EXPECT_NEAR(p.Area(), 25.0, 1e-9);
    EXPECT_LT(p.PathArea(), 0.0);
  }
  XPoly2D lopsided = MakePoly({{0, 0}, {20, 10}, {20, 0}, {0, 10}}); // lobes of 50 and 50
  lopsided = MakePoly({{0, 0}, {30, 10}, {30, 0}, {0, 10}});          // crossing at x = 15
  EXPECT_TRUE(lopsided.AutoTrimSelf());
  EXPECT_FALSE(lopsided.IsSelfIntersect());
  EXPECT_NEAR(lopsided.Area(), 75.0, 1e-9);
  XPoly2D square = MakeRectangle(0, 0, 1, 1);
  EXPECT_FALSE(square.AutoTrimSelf());
  EXPECT_EQ(square.GetCount(), 4u);
}

// An engine that records what it was given, standing for an exact integer engine.
class RecordingEngine : public XPolyBoolEngine {
public:
  bool SupportsArcs() const override { return false; }
  int Execute(Op op, const std::vector<XPoly2D>& subject, const std::vector<XPoly2D>& clip, double,
              std::vector<XPoly2D>& result) override {
    lastOp = op;
    sawArc = false;
    for (const auto* list : {&subject, &clip})
      for (const XPoly2D& p : *list)
        sawArc = sawArc || p.HasArc();
    result = {MakeRectangle(0, 0, 1, 1)};
    return 5100;
  }
  Op lastOp = kXor;
  bool sawArc = true;
};

TEST(PolyBoolean, an_installed_engine_serves_every_boolean) {
  auto owned = std::make_unique<RecordingEngine>();
  RecordingEngine* engine = owned.get();
  EXPECT_EQ(SetPolyBoolEngine(std::move(owned)), nullptr);
  XPoly2D disc;
  disc.AppendNode(XPoint(1, 0), std::numbers::pi);
  disc.AppendNode(XPoint(-1, 0), std::numbers::pi);
  std::vector<XPoly2D> r;
  EXPECT_EQ(Subtract(disc, MakeRectangle(0, 0, 5, 5), r), 5100);
  EXPECT_EQ(engine->lastOp, XPolyBoolEngine::kDifference);
  EXPECT_FALSE(engine->sawArc); // arcs were cut into chords for a straight-only engine
  EXPECT_NE(SetPolyBoolEngine(nullptr), nullptr);
  EXPECT_EQ(Intersect(MakeRectangle(0, 0, 2, 2), MakeRectangle(1, 1, 2, 2), r), 5100);
  EXPECT_NEAR(NetArea(r), 1.0, 1e-12); // the built-in engine is back
}

} // namespace
