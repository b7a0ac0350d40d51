// FieldPiecesTest.cpp - the smooth quads and iso-band pieces of a small gridded field, probed at
// points whose temperatures are worked out from the field's formula.
#include "ColourScale.h"
#include "FieldPieces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// x = 0, 10, 20, 30; y = 0, 10, 20. Row 0 and 1: T = x + 2. Row 2: T = x + 2 except (10, 20),
// which has no value, so the two cells beside it are left out.
SurfaceGrid Field() {
  SurfaceGrid g(4, 3);
  for (int i = 0; i < 4; ++i) g.xset(i, static_cast<float>(10 * i));
  for (int j = 0; j < 3; ++j) g.yset(j, static_cast<float>(10 * j));
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j) g.zset(i, j, static_cast<float>(10 * i + 2));
  g.zset(1, 2, -100.0f);
  return g;
}

bool Inside(const std::vector<XPoint>& poly, double x, double y) {
  bool in = false;
  for (std::size_t i = 0, k = poly.size() - 1; i < poly.size(); k = i++) {
    const XPoint &a = poly[i], &b = poly[k];
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

class FieldPiecesTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_max = g_dMax;
    m_min = g_dMin;
  }
  void TearDown() override {
    g_dMax = m_max;
    g_dMin = m_min;
  }
  double m_max = 0.0, m_min = 0.0;
};

TEST_F(FieldPiecesTest, IsoBandsCarryTheBandColourOfTheTemperatureInside) {
  g_dMax = 99.0; // the pass sets its own scale and restores this one
  g_dMin = -99.0;
  const std::vector<IsoPiece> pieces = IsoBandFieldPieces(Field(), 4, 40.0, 0.0);
  EXPECT_EQ(g_dMax, 99.0);
  EXPECT_EQ(g_dMin, -99.0);
  // Scale 0..40 in four bands: limits 10, 20, 30, 40.
  const struct {
    double x, y;
  } probes[] = {{3, 5}, {12, 5}, {23, 5}, {29.5, 5}, {6, 1}, {24, 9}, {25, 15}, {29, 19}};
  for (const auto& p : probes) {
    const double t = p.x + 2.0;
    const int band = static_cast<int>(std::ceil(t / 10.0));
    g_dMax = 40.0;
    g_dMin = 0.0;
    unsigned long want = 0;
    GetColorV2(10.0 * band, want);
    g_dMax = 99.0;
    g_dMin = -99.0;
    int hits = 0;
    for (const IsoPiece& piece : pieces)
      if (Inside(piece.nodes, p.x, p.y)) {
        ++hits;
        EXPECT_EQ(piece.colour, want) << p.x << ", " << p.y;
      }
    EXPECT_EQ(hits, 1) << p.x << ", " << p.y;
  }
  // The cells beside the node without value have no pieces.
  for (const IsoPiece& piece : pieces)
    for (const XPoint& n : piece.nodes) EXPECT_FALSE(n.y > 10.0 + 1e-9 && n.x < 20.0 - 1e-9) << n.x << ", " << n.y;
  for (const auto& p : {std::pair{5.0, 15.0}, std::pair{15.0, 15.0}})
    for (const IsoPiece& piece : pieces) EXPECT_FALSE(Inside(piece.nodes, p.first, p.second));
}

TEST_F(FieldPiecesTest, SmoothQuadsSkipCellsWithoutAValueAtACorner) {
  const auto quads = SmoothFieldQuads(Field(), 40.0, 0.0);
  ASSERT_EQ(quads.size(), 4u); // three cells in the first row, one in the second
  g_dMax = 40.0;
  g_dMin = 0.0;
  for (const auto& q : quads)
    for (const ColouredVertex& v : q) {
      unsigned long want = 0;
      GetColorV2(v.point.x + 2.0, want);
      EXPECT_EQ(v.colour, want);
      EXPECT_EQ(v.point.z, 0.0);
    }
  // Corner order of the first cell.
  EXPECT_EQ(quads[0][1].point.y, 10.0);
  EXPECT_EQ(quads[0][2].point.x, 10.0);
  EXPECT_EQ(quads[0][3].point.y, 0.0);
  EXPECT_TRUE(SmoothFieldQuads(SurfaceGrid(1, 1), 40.0, 0.0).empty());
  EXPECT_TRUE(IsoBandFieldPieces(SurfaceGrid(), 8, 40.0, 0.0).empty());
}

} // namespace
