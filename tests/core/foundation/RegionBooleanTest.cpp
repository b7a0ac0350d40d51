// RegionBooleanTest.cpp - the model-unit front: conversion to the grid, the accumulated region,
// failures with their command-line messages, and drawings far from the origin.
#include "foundation/RegionBoolean.h"

#include "base/AdsOut.h"
#include "draftkernel/XPoly2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A polygon through the points in order (model units).
XPoly2D Poly(std::vector<XPoint> pts) {
  XPoly2D p;
  for (const XPoint& q : pts)
    p.AppendNode(q);
  return p;
}

// Counterclockwise rectangle: PathArea < 0, an outer.
XPoly2D Box(double x0, double y0, double x1, double y1, double z = 0.0) {
  return Poly({{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}});
}

XPoly2D Hole(double x0, double y0, double x1, double y1) {
  XPoly2D p = Box(x0, y0, x1, y1);
  p.Reverse();
  return p;
}

// A non-owning list of the given polygons.
struct Polys {
  std::vector<XPoly2D> items;
  DList<XPoly2D> list{0};
  explicit Polys(std::vector<XPoly2D> p) : items(std::move(p)) {
    for (XPoly2D& q : items)
      list.Append(&q);
  }
};

bool Combine(std::vector<XPoly2D> polys, int op) {
  Polys p(std::move(polys));
  return RegionBoolean(p.list, op);
}

struct RegionFront : ::testing::Test {
  void SetUp() override { RegionBooleanInit(1.0); }
  void TearDown() override { RegionBooleanInit(1.0); }
};

TEST_F(RegionFront, area_is_zero_after_init) {
  EXPECT_EQ(RegionBooleanArea(), 0.0);
  ASSERT_TRUE(Combine({Box(0, 0, 10, 10)}, 0));
  EXPECT_EQ(RegionBooleanArea(), 100.0);
  RegionBooleanInit(1.0);
  EXPECT_EQ(RegionBooleanArea(), 0.0);
}

TEST_F(RegionFront, points_round_half_away_from_zero_on_the_grid) {
  // -0.5 goes to -1 and 99.5 to 100: a 101 x 51 rectangle.
  ASSERT_TRUE(Combine({Box(-0.5, -0.5, 99.5, 49.5)}, 0));
  EXPECT_EQ(RegionBooleanArea(), 101.0 * 51.0);
  RegionBooleanInit(10.0); // 0.05 model units -> 0.5 grid units -> 1
  ASSERT_TRUE(Combine({Box(0.05, 0.0, 10.0, 10.0)}, 0));
  EXPECT_DOUBLE_EQ(RegionBooleanArea(), 99.0 * 100.0 / 100.0);
}

TEST_F(RegionFront, elevations_are_ignored) {
  XPoly2D p = Poly({{0, 0, 5}, {10, 0, -3}, {10, 10, 7}, {0, 10, 0}});
  ASSERT_TRUE(Combine({p}, 0));
  EXPECT_EQ(RegionBooleanArea(), 100.0);
}

TEST_F(RegionFront, operations_accumulate) {
  struct Step {
    std::vector<XPoly2D> polys;
    int op;
    double area;
  };
  const std::vector<Step> steps = {
      {{Box(0, 0, 100, 100), Box(50, 0, 150, 100)}, 0, 15000.0}, // overlapping outlines of one list unite
      {{Box(0, 0, 40, 100)}, 2, 11000.0},
      {{Box(80, 0, 200, 100)}, 3, 11000.0 - 7000.0 + 5000.0},
      {{}, 0, 9000.0}, // an empty list changes nothing
      {{Box(0, 0, 120, 100)}, 1, 4000.0},
      {{Box(0, 0, 100, 100), Box(50, 0, 150, 100)}, 0, 15000.0}, // overlapping outlines again
      {{}, 1, 0.0}, // intersection with nothing empties the region
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    ASSERT_TRUE(Combine(steps[i].polys, steps[i].op)) << i;
    EXPECT_DOUBLE_EQ(RegionBooleanArea(), steps[i].area) << i;
  }
}

TEST_F(RegionFront, holes_of_the_list_are_placed_in_its_outers) {
  ASSERT_TRUE(Combine({Hole(20, 20, 40, 40), Box(0, 0, 100, 100)}, 0)) << "outers are taken first";
  EXPECT_EQ(RegionBooleanArea(), 9600.0);
}

TEST_F(RegionFront, refusals_keep_the_accumulated_region) {
  ASSERT_TRUE(Combine({Box(0, 0, 100, 100)}, 0));
  struct Case {
    const char* name;
    std::vector<XPoly2D> polys;
    const char* message;
  };
  const Case cases[] = {
      // Every refusal says why: the caller makes its figure unknown and shows nothing else.
      {"only clockwise outlines", {Hole(0, 0, 50, 50)}, "\n 面域运算中输入参数不对!"},
      {"hole outside every outer", {Box(0, 0, 10, 10), Hole(500, 500, 600, 600)}, "\n 面域运算中输入参数不对!"},
      {"beyond the exact range", {Box(0, 0, 6.0e8, 100)}, "\n 面域运算中输入输出错误!"},
      {"not a number", {Box(0, 0, 10, std::nan(""))}, "\n 面域运算中输入参数不对!"},
      {"not a number beside a good outline", {Box(300, 0, 310, 10), Box(0, 0, 10, std::nan(""))},
       "\n 面域运算中输入参数不对!"},
  };
  for (const Case& k : cases) {
    AdsOutCapture out;
    EXPECT_FALSE(Combine(k.polys, 0)) << k.name;
    EXPECT_EQ(out.Text(), k.message) << k.name;
    EXPECT_EQ(RegionBooleanArea(), 10000.0) << k.name;
  }
}

// An outline of no area (a sliver that collapses on the grid, a polygon without inside) adds and
// takes away nothing; it no longer sinks the outlines listed with it (the whole list was refused,
// and a roof measured as if this storey covered nothing).
TEST_F(RegionFront, outlines_of_no_area_add_and_take_nothing) {
  ASSERT_TRUE(Combine({Box(0, 0, 100, 100)}, 0));
  const XPoly2D sliver = Box(200, 200, 200.2, 200.3);                    // rounds to one grid point
  const XPoly2D flat = Poly({{0, 50, 0}, {100, 50, 0}, {50, 50, 0}}); // PathArea 0
  AdsOutCapture out;
  EXPECT_TRUE(Combine({sliver}, 0));
  EXPECT_TRUE(Combine({flat}, 0));
  EXPECT_EQ(RegionBooleanArea(), 10000.0);
  EXPECT_TRUE(Combine({sliver, Box(0, 0, 50, 100), flat}, 2));
  EXPECT_EQ(RegionBooleanArea(), 5000.0);
  EXPECT_EQ(out.Text(), "");
}

// The one-call form: the area of a combined with b, or none when a step fails.
TEST_F(RegionFront, area_of_a_sequence_or_none) {
  Polys a({Box(0, 0, 100, 100)}), b({Box(50, 0, 150, 100)}), none({}), bad({Box(0, 0, 10, std::nan(""))});
  EXPECT_EQ(RegionBooleanAreaOf(a.list, b.list, kRegionDifference, 1.0), 5000.0);
  EXPECT_EQ(RegionBooleanAreaOf(a.list, b.list, kRegionIntersection, 1.0), 5000.0);
  EXPECT_EQ(RegionBooleanAreaOf(a.list, b.list, kRegionUnion, 10.0), 15000.0);
  EXPECT_EQ(RegionBooleanAreaOf(a.list, none.list, kRegionDifference, 1.0), 10000.0);
  AdsOutCapture out;
  EXPECT_EQ(RegionBooleanAreaOf(a.list, bad.list, kRegionDifference, 1.0), std::nullopt) << "not the area of a alone";
  EXPECT_EQ(RegionBooleanAreaOf(bad.list, b.list, kRegionUnion, 1.0), std::nullopt) << "not the area of b alone";
  EXPECT_EQ(out.Text(), "\n 面域运算中输入参数不对!\n 面域运算中输入参数不对!") << "once a sequence";
  EXPECT_EQ(RegionBooleanArea(), 0.0) << "the accumulated region is released";
  // A caller that asks for several figures keeps the reasons and says each once: two sequences
  // failing alike and one failing otherwise (beyond the exact range) leave two reasons, nothing said.
  out.Clear();
  Polys far({Box(0, 0, 6.0e8, 100)});
  std::string reasons;
  EXPECT_EQ(RegionBooleanAreaOf(a.list, bad.list, kRegionDifference, 1.0, &reasons), std::nullopt);
  EXPECT_EQ(RegionBooleanAreaOf(bad.list, b.list, kRegionUnion, 1.0, &reasons), std::nullopt);
  EXPECT_EQ(RegionBooleanAreaOf(far.list, b.list, kRegionUnion, 1.0, &reasons), std::nullopt);
  EXPECT_EQ(RegionBooleanAreaOf(a.list, b.list, kRegionDifference, 1.0, &reasons), 5000.0);
  EXPECT_EQ(reasons, "\n 面域运算中输入参数不对!\n 面域运算中输入输出错误!");
  EXPECT_EQ(out.Text(), "");
}

// Drawings far from the origin: the grid is measured from the first outline, so coordinates of
// 10^9 drawing units (beyond 32 bits at scale 10) keep their exact areas.
TEST_F(RegionFront, outlines_far_from_the_origin_keep_exact_areas) {
  const double far = 1.0e9;
  RegionBooleanInit(10.0);
  ASSERT_TRUE(Combine({Box(far, far, far + 1000, far + 500)}, 0));
  ASSERT_TRUE(Combine({Box(far + 500, far - 100, far + 1500, far + 200)}, 0));
  EXPECT_DOUBLE_EQ(RegionBooleanArea(), 1000 * 500 + 1000 * 300 - 500 * 200);
  ASSERT_TRUE(Combine({Box(far + 100, far + 100, far + 200, far + 200)}, 2));
  EXPECT_DOUBLE_EQ(RegionBooleanArea(), 1000 * 500 + 1000 * 300 - 500 * 200 - 100 * 100);
  // The origin stays for the whole sequence: an outline 10^8 units away at scale 10 (10^9 grid
  // units) is out of range.
  AdsOutCapture out;
  EXPECT_FALSE(Combine({Box(far - 1.0e8, far, far - 0.9e8, far + 10)}, 0));
  EXPECT_EQ(out.Text(), "\n 面域运算中输入输出错误!");
}

// The last coordinate that keeps the overlay exact (2R < 2^31, 24·R² < 2^63: 2^29) is accepted;
// one more is not.
TEST_F(RegionFront, the_exact_range_edge) {
  const double edge = double(1 << 29);
  ASSERT_TRUE(Combine({Box(0, 0, edge, 10)}, 0));
  EXPECT_EQ(RegionBooleanArea(), edge * 10);
  ASSERT_TRUE(Combine({Box(-edge, 0, 0, 10)}, 0));
  EXPECT_EQ(RegionBooleanArea(), 2 * edge * 10);
  RegionBooleanInit(1.0);
  AdsOutCapture out;
  EXPECT_FALSE(Combine({Box(0, 0, edge + 1, 10)}, 0));
  EXPECT_EQ(out.Text(), "\n 面域运算中输入输出错误!");
}

// Regions as wide as a town on a millimetre grid: a 1.2 km storey of four 600 m rooms less a 600 m
// room above, boxes 2·10^6 units wide crossing each other, an outline 2^29 units away across the
// grid's origin. Areas are closed forms of their widths and heights (all exact in doubles); the old
// range (727,000 units) refused every case.
TEST_F(RegionFront, wide_regions_measure_their_closed_forms) {
  const double room = 600000.0; // 600 m in mm
  Polys storey({Box(0, 0, room, room), Box(room, 0, 2 * room, room), Box(0, room, room, 2 * room),
                Box(room, room, 2 * room, 2 * room)});
  Polys above({Box(room, room, 2 * room, 2 * room)});
  EXPECT_EQ(RegionBooleanAreaOf(storey.list, above.list, kRegionDifference, 1.0), 3 * room * room);
  EXPECT_EQ(RegionBooleanAreaOf(storey.list, above.list, kRegionIntersection, 1.0), room * room);

  const double w = 2.0e6, h = 1.5e6;
  Polys a({Box(0, 0, w, h)}), b({Box(w / 2, h / 3, w / 2 + w, h / 3 + h)});
  const double overlap = (w / 2) * (h - h / 3);
  EXPECT_EQ(RegionBooleanAreaOf(a.list, b.list, kRegionUnion, 1.0), 2 * w * h - overlap);
  EXPECT_EQ(RegionBooleanAreaOf(a.list, b.list, kRegionIntersection, 1.0), overlap);
  EXPECT_EQ(RegionBooleanAreaOf(a.list, b.list, kRegionDifference, 1.0), w * h - overlap);
  EXPECT_EQ(RegionBooleanAreaOf(a.list, b.list, kRegionXor, 1.0), 2 * (w * h - overlap));
  // A slanted cut far out: the triangle (0,0)-(E,0)-(E,E) of the box [0,E]², E = 2^29, which the
  // engine's crossings (128-bit numerators) place exactly on the grid.
  const double e = double(1 << 29);
  Polys box({Box(0, 0, e, e)}), tri({Poly({{0, 0, 0}, {e, 0, 0}, {e, e, 0}})});
  EXPECT_EQ(RegionBooleanAreaOf(box.list, tri.list, kRegionDifference, 1.0), e * e / 2);
}

} // namespace
