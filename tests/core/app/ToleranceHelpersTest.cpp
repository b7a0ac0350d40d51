// ToleranceHelpersTest.cpp - strict tolerance comparisons, the angle cycle and its guards, angle
// equality against an independent remainder, integer list extremes and the rectangle test.
#include "app/ToleranceHelpers.h"

#include "draftkernel/XPoint.h"
#include "draftkernel/XPoly2D.h"

#include "cad/AcDbPolyline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <random>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(IsEqual, is_strict_so_a_zero_tolerance_makes_nothing_equal) {
  EXPECT_EQ(IsEqual(1.0, 1.0, 0.0), 0);
  EXPECT_EQ(IsEqual(1.0, 1.00001, 1e-4), 1);
  EXPECT_EQ(IsEqual(0.0, 0.5, 0.5), 0); // a difference equal to the tolerance is not less
  EXPECT_EQ(IsEqual(-2.0, 2.0, 5.0), 1);
  EXPECT_EQ(IsEqual(kNaN, kNaN, 1.0), 0);
}

TEST(KeepInCyc, brings_values_into_zero_to_two_pi) {
  struct Case {
    double value;
    double expected;
  };
  const Case cases[] = {
      {7.0, 7.0 - kTwoPi},
      {kTwoPi, 0.0},
      {-1e-7, 0.0},      // below the low end but within 1e-6 of it: put at the end
      {-std::numbers::pi, std::numbers::pi},
      {std::numbers::pi, std::numbers::pi},
      {0.0, 0.0},
      {-kTwoPi, 0.0},
      {3 * kTwoPi + 1.0, 1.0},
      {kTwoPi - 5e-7, 0.0}, // within 1e-6 of the high end
      {kTwoPi - 5e-6, kTwoPi - 5e-6},
  };
  for (const Case& c : cases) {
    double v = c.value;
    const double r = KeepInCyc(v, 0.0, kTwoPi);
    EXPECT_NEAR(r, c.expected, 1e-12) << c.value;
    EXPECT_EQ(v, r) << "the result is also stored in the argument";
  }
}

TEST(KeepInCyc, non_finite_and_huge_values_end_instead_of_looping) {
  // A value whose period is below its precision never moves by a period at a time; the walk would
  // never end. Non-finite values come back as they are; huge ones are reduced by a remainder.
  for (double v : {kInf, -kInf, kNaN}) {
    double w = v;
    const double r = KeepInCyc(w, 0.0, kTwoPi);
    EXPECT_TRUE(std::isnan(v) ? std::isnan(r) : r == v) << v;
  }
  for (double v : {1e300, -1e300, 1e17, -1e17, 6283.0 * 1001, std::numeric_limits<double>::max(),
                   -std::numeric_limits<double>::max()}) {
    double w = v;
    const double r = KeepInCyc(w, 0.0, kTwoPi);
    EXPECT_GE(r, 0.0) << v;
    EXPECT_LT(r, kTwoPi) << v;
    // The reduction keeps the value's place in the cycle (exact remainder, one rounding).
    const double expected = std::fmod(std::fmod(v, kTwoPi) + kTwoPi, kTwoPi);
    EXPECT_NEAR(std::remainder(r - expected, kTwoPi), 0.0, 1e-9) << v;
  }
  // Just inside the walking range the walk gives what it always gave.
  double nearLimit = 999.0 * kTwoPi + 1.0;
  EXPECT_NEAR(KeepInCyc(nearLimit, 0.0, kTwoPi), 1.0, 1e-9);
  // A range that is no cycle leaves the value alone.
  double v = 5.0;
  EXPECT_EQ(KeepInCyc(v, 1.0, 1.0), 5.0);
  EXPECT_EQ(KeepInCyc(v, 2.0, 1.0), 5.0);
  EXPECT_EQ(KeepInCyc(v, 0.0, kInf), 5.0);
}

TEST(IsRAngEqual, compares_angles_modulo_a_full_turn) {
  struct Case {
    double a, b, tol;
    bool equal;
  };
  const Case cases[] = {
      {0.0, kTwoPi - 1e-6, 1e-9, true}, // near a full turn reads as 0, whatever the tolerance
      {-std::numbers::pi / 2, 3 * std::numbers::pi / 2, 1e-9, true},
      {std::numbers::pi, -std::numbers::pi, 1e-9, true},
      {0.1, 0.1 + 4 * kTwoPi, 1e-9, true},
      {0.1, 0.2, 0.05, false},
      {0.1, 0.2, 0.2, true},
      {1.0, 1.0, 0.0, false}, // strict
      {kInf, kInf, 1.0, false},
      {kInf, 0.0, 1.0, false},
      {kNaN, 0.0, 10.0, false},
      {1e300, 1e300, 1e-6, true}, // huge but finite: reduced, then compared
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsRAngEqual(c.a, c.b, c.tol), c.equal) << c.a << " " << c.b << " " << c.tol;
}

// The independent answer: the difference of the angles reduced to (-pi, pi] lies within the
// tolerance. Angles nearer a full turn than the snap (or than twice the tolerance) are left out:
// there the snapping of near-2*pi angles to 0 decides on purpose, and the two answers may differ.
TEST(IsRAngEqual, agrees_with_the_remainder_of_the_difference) {
  std::mt19937_64 rng(20240525);
  std::uniform_real_distribution<double> angle(-50.0, 50.0);
  std::uniform_real_distribution<double> logTol(-8.0, -5.0);
  std::uniform_int_distribution<int> turns(-5, 5);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  int compared = 0, equal = 0;
  for (int i = 0; i < 20000; ++i) {
    const double tol = std::pow(10.0, logTol(rng));
    const double a = angle(rng);
    // b near a (modulo whole turns) half of the time, so that both answers occur.
    const double offset = unit(rng) < 0.5 ? (unit(rng) - 0.5) * 6.0 * tol : (unit(rng) - 0.5) * 2.0;
    const double b = a + turns(rng) * kTwoPi + offset;
    const double gap = std::fabs(std::remainder(a - b, kTwoPi));
    if (gap > tol / 2 && gap < 2 * tol)
      continue; // at the tolerance's edge rounding decides
    const double seam = std::max(2 * tol, 2 * kTolFullTurn);
    if (std::fabs(std::remainder(a, kTwoPi)) < seam || std::fabs(std::remainder(b, kTwoPi)) < seam)
      continue;
    ++compared;
    const bool oracle = gap < tol;
    equal += oracle;
    ASSERT_EQ(IsRAngEqual(a, b, tol), oracle) << a << " " << b << " " << tol;
  }
  EXPECT_GT(compared, 13000);
  EXPECT_GT(equal, 1000);
}

struct IntList : DList<int> {
  IntList(std::initializer_list<int> values) : DList<int>(1) {
    for (int v : values)
      Insert(new int(v));
  }
};

TEST(GetMinMaxVal, gives_the_extremes_or_false_with_zeros) {
  struct Case {
    IntList list;
    bool found;
    int minVal, maxVal;
  };
  const Case cases[] = {
      {{3, 1, 2}, true, 1, 3}, {{}, false, 0, 0}, {{-5}, true, -5, -5}, {{2, 9, -4, 9, 0}, true, -4, 9},
  };
  for (const Case& c : cases) {
    int lo = 99, hi = 99;
    EXPECT_EQ(GetMinMaxVal(c.list, lo, hi), c.found);
    EXPECT_EQ(lo, c.minVal);
    EXPECT_EQ(hi, c.maxVal);
  }
}

TEST(GetMinMaxVal, passes_over_null_items) {
  DList<int> list(1);
  list.Insert(nullptr);
  int lo = 5, hi = 5;
  EXPECT_FALSE(GetMinMaxVal(list, lo, hi));
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 0);
  EXPECT_FALSE(DListFind(list, 0));
  list.Insert(new int(4));
  list.Insert(nullptr);
  list.Insert(new int(-1));
  EXPECT_TRUE(GetMinMaxVal(list, lo, hi));
  EXPECT_EQ(lo, -1);
  EXPECT_EQ(hi, 4);
  EXPECT_TRUE(DListFind(list, -1));
  EXPECT_FALSE(DListFind(list, 0));
}

TEST(DListFind, answers_whether_a_value_is_in_the_list) {
  const IntList list = {3, 1, 2};
  EXPECT_TRUE(DListFind(list, 2));
  EXPECT_FALSE(DListFind(list, 4));
  EXPECT_FALSE(DListFind(IntList{}, 0));
}

TEST(XptEqual, compares_one_coordinate_strictly) {
  const XPoint p(1.0, 2.0, 3.0), q(1.0 + 1e-6, 5.0, -3.0);
  EXPECT_TRUE(XptEqualX(p, q, 1e-5));
  EXPECT_FALSE(XptEqualX(p, q, 1e-7));
  EXPECT_FALSE(XptEqualY(p, q, 1e-5));
  EXPECT_TRUE(XptEqualY(p, q, 3.5));
  EXPECT_FALSE(XptEqualX(p, p, 0.0));
}

XPoly2D Poly(std::initializer_list<XPoint> pts) {
  XPoly2D poly;
  for (const XPoint& p : pts)
    poly.AppendNode(p);
  return poly;
}

std::unique_ptr<AcDbPolyline> Polyline(std::initializer_list<AcGePoint2d> pts, double elevation = 0.0) {
  auto pl = std::make_unique<AcDbPolyline>();
  unsigned i = 0;
  for (const AcGePoint2d& p : pts)
    pl->addVertexAt(i++, p);
  pl->setClosed(true);
  pl->setElevation(elevation);
  return pl;
}

TEST(IsRectangleEncls, accepts_axis_aligned_rectangles_only) {
  const double c = std::cos(std::numbers::pi / 6), s = std::sin(std::numbers::pi / 6);
  struct Case {
    const char* what;
    XPoly2D poly;
    bool rectangle;
  };
  const Case cases[] = {
      {"x first", Poly({{0, 0}, {0, 300}, {500, 300}, {500, 0}}), true},
      {"y first", Poly({{0, 0}, {500, 0}, {500, 300}, {0, 300}}), true},
      {"at a level", Poly({{0, 0, 900}, {500, 0, 900}, {500, 300, 900}, {0, 300, 900}}), true},
      {"within the axis tolerance", Poly({{0, 0}, {500, 5e-6}, {500, 300}, {0, 300}}), true},
      {"beyond the axis tolerance", Poly({{0, 0}, {500, 2e-5}, {500, 300}, {0, 300}}), false},
      {"rotated square", Poly({{0, 0}, {100 * c, 100 * s}, {100 * (c - s), 100 * (s + c)}, {-100 * s, 100 * c}}),
       false},
      {"fifth collinear vertex", Poly({{0, 0}, {250, 0}, {500, 0}, {500, 300}, {0, 300}}), false},
      {"two levels", Poly({{0, 0, 0}, {500, 0, 0}, {500, 300, 3000}, {0, 300, 3000}}), false},
      {"trapezoid", Poly({{0, 0}, {500, 0}, {400, 300}, {100, 300}}), false},
      {"three vertices", Poly({{0, 0}, {500, 0}, {500, 300}}), false},
  };
  for (const Case& k : cases)
    EXPECT_EQ(IsRectangleEncls(k.poly, 1e-5), k.rectangle) << k.what;
}

TEST(IsRectangleEncls, a_polyline_is_compressed_before_the_test) {
  const auto fifthVertex = Polyline({{0, 0}, {250, 0}, {500, 0}, {500, 300}, {0, 300}}, 1200.0);
  EXPECT_TRUE(IsRectangleEncls(fifthVertex.get(), 1e-5)) << "the collinear vertex goes";
  const auto repeated = Polyline({{0, 0}, {500, 0}, {500, 0}, {500, 300}, {0, 300}, {0, 0}});
  EXPECT_TRUE(IsRectangleEncls(repeated.get(), 1e-5)) << "repeated vertices go";
  const auto lShape = Polyline({{0, 0}, {500, 0}, {500, 300}, {200, 300}, {200, 600}, {0, 600}});
  EXPECT_FALSE(IsRectangleEncls(lShape.get(), 1e-5));
  EXPECT_FALSE(IsRectangleEncls(static_cast<const AcDbPolyline*>(nullptr), 1e-5));
}

} // namespace
