// IsoBandFillTest.cpp - iso-band pieces of a cell against crossings worked out by hand.
#include "ColourScale.h"
#include "IsoBandFill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Scale 0..80 °C in 8 bands: the band limits are 10, 20, ..., 80.
class IsoBandFillTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_lo = g_dMin;
    m_hi = g_dMax;
    g_dMin = 0.0;
    g_dMax = 80.0;
    GetColorArray(m_list, kBands);
  }
  void TearDown() override {
    g_dMin = m_lo;
    g_dMax = m_hi;
  }
  unsigned long Band(int j) const { return m_list[static_cast<std::size_t>(j - 1)]; }
  unsigned long ColourOf(double t) const {
    unsigned long c = 0;
    GetColor1(m_list, t, c);
    return c;
  }
  std::array<unsigned long, 4> Colours(const std::array<XPoint, 4>& p) const {
    return {ColourOf(p[0].z), ColourOf(p[1].z), ColourOf(p[2].z), ColourOf(p[3].z)};
  }
  static constexpr int kBands = 8;
  std::vector<unsigned long> m_list;
  double m_lo = 0.0, m_hi = 0.0;
};

double Area(const std::vector<XPoint>& poly) {
  double a = 0.0;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const XPoint& p = poly[i];
    const XPoint& q = poly[(i + 1) % poly.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return std::fabs(a) / 2.0;
}

// True when no two non-adjacent edges of the closed outline cross.
bool IsSimple(const std::vector<XPoint>& poly) {
  auto cross = [](const XPoint& o, const XPoint& a, const XPoint& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  const std::size_t n = poly.size();
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;
      const XPoint &a = poly[i], &b = poly[(i + 1) % n], &c = poly[j], &d = poly[(j + 1) % n];
      const double d1 = cross(a, b, c), d2 = cross(a, b, d), d3 = cross(c, d, a), d4 = cross(c, d, b);
      if (((d1 > 1e-9 && d2 < -1e-9) || (d1 < -1e-9 && d2 > 1e-9)) &&
          ((d3 > 1e-9 && d4 < -1e-9) || (d3 < -1e-9 && d4 > 1e-9)))
        return false;
    }
  return true;
}

void ExpectNodes(const std::vector<XPoint>& got, const std::vector<XPoint>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 1e-9) << "node " << i;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-9) << "node " << i;
    EXPECT_NEAR(got[i].z, want[i].z, 1e-9) << "node " << i;
  }
}

TEST_F(IsoBandFillTest, OneBandIsTheCellItself) {
  const std::array<XPoint, 4> p{XPoint(0, 0, 11), XPoint(0, 10, 12), XPoint(10, 10, 19), XPoint(10, 0, 14)};
  std::vector<IsoPiece> pieces;
  EXPECT_TRUE(FillIsoCell(p, kBands, Colours(p), m_list, pieces));
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].colour, Band(2));
  ExpectNodes(pieces[0].nodes, {p[0], p[1], p[2], p[3]});
}

TEST_F(IsoBandFillTest, OneOddCornerCutsOffAQuadrilateral) {
  // Corner 2 (24 °C) lies in band 3, the others in band 2: the iso-line is at 20 °C.
  const std::array<XPoint, 4> p{XPoint(0, 0, 12), XPoint(0, 10, 14), XPoint(10, 10, 24), XPoint(10, 0, 16)};
  std::vector<IsoPiece> pieces;
  EXPECT_TRUE(FillIsoCell(p, kBands, Colours(p), m_list, pieces));
  ASSERT_EQ(pieces.size(), 2u);
  const XPoint onNext(10, 5, 20);                 // 24 → 16 along x = 10, half way
  const XPoint onDiagonal(20.0 / 3, 20.0 / 3, 20); // 12 → 24 along the diagonal, two thirds
  const XPoint onPrev(6, 10, 20);                  // 14 → 24 along y = 10, 0.6 of the way
  EXPECT_EQ(pieces[0].colour, Band(3));
  ExpectNodes(pieces[0].nodes, {onNext, onDiagonal, onPrev, p[2]});
  EXPECT_EQ(pieces[1].colour, Band(2));
  ExpectNodes(pieces[1].nodes, {p[3], p[0], p[1], onPrev, onDiagonal, onNext});
  EXPECT_NEAR(Area(pieces[0].nodes) + Area(pieces[1].nodes), 100.0, 1e-9);
}

TEST_F(IsoBandFillTest, TwoAgainstTwoMeetAlongBothDiagonalCrossings) {
  struct Case {
    std::array<XPoint, 4> p;
  };
  const std::vector<Case> cases{
      // Cold pair 0, 1 (12, 14 °C), warm pair 2, 3 (26, 22 °C): the iso-line runs top to bottom.
      {{XPoint(0, 0, 12), XPoint(0, 10, 14), XPoint(10, 10, 26), XPoint(10, 0, 22)}},
      // The same field turned so that the pairs are 1, 2 (warm) and 3, 0 (cold): left to right.
      {{XPoint(0, 0, 14), XPoint(0, 10, 26), XPoint(10, 10, 22), XPoint(10, 0, 12)}},
  };
  for (const Case& c : cases) {
    std::vector<IsoPiece> pieces;
    EXPECT_TRUE(FillIsoCell(c.p, kBands, Colours(c.p), m_list, pieces));
    ASSERT_EQ(pieces.size(), 2u);
    double total = 0.0;
    for (const IsoPiece& piece : pieces) {
      ASSERT_EQ(piece.nodes.size(), 6u);
      EXPECT_TRUE(IsSimple(piece.nodes));
      total += Area(piece.nodes);
      // Four crossings, all at the limit between bands 2 and 3.
      int onLimit = 0;
      for (const XPoint& n : piece.nodes) onLimit += std::fabs(n.z - 20.0) < 1e-9 ? 1 : 0;
      EXPECT_EQ(onLimit, 4);
    }
    EXPECT_NEAR(total, 100.0, 1e-9);
  }
  // The first case by hand: edge crossings (5, 10) and (8, 0), diagonal crossings (40/7, 40/7) on
  // 12 → 26 and (7.5, 2.5) on 14 → 22, met in this order from the top.
  std::vector<IsoPiece> pieces;
  FillIsoCell(cases[0].p, kBands, Colours(cases[0].p), m_list, pieces);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].colour, Band(2));
  ExpectNodes(pieces[0].nodes, {cases[0].p[0], cases[0].p[1], XPoint(5, 10, 20), XPoint(40.0 / 7, 40.0 / 7, 20),
                                XPoint(7.5, 2.5, 20), XPoint(8, 0, 20)});
  EXPECT_EQ(pieces[1].colour, Band(3));
  ExpectNodes(pieces[1].nodes, {cases[0].p[2], cases[0].p[3], XPoint(8, 0, 20), XPoint(7.5, 2.5, 20),
                                XPoint(40.0 / 7, 40.0 / 7, 20), XPoint(5, 10, 20)});
}

TEST_F(IsoBandFillTest, SaddleStaysBlank) {
  const std::array<XPoint, 4> p{XPoint(0, 0, 12), XPoint(0, 10, 22), XPoint(10, 10, 12), XPoint(10, 0, 22)};
  std::vector<IsoPiece> pieces;
  EXPECT_FALSE(FillIsoCell(p, kBands, Colours(p), m_list, pieces));
  EXPECT_TRUE(pieces.empty());
}

TEST_F(IsoBandFillTest, ThreeBandsAreSubdividedUntilTwoNeighboursRemain) {
  // 5, 15, 25 °C: bands 1, 2 and 3 in one cell.
  const std::array<XPoint, 4> p{XPoint(0, 0, 5), XPoint(0, 10, 15), XPoint(10, 10, 25), XPoint(10, 0, 15)};
  std::vector<IsoPiece> pieces;
  EXPECT_TRUE(FillIsoCell(p, kBands, Colours(p), m_list, pieces));
  ASSERT_GT(pieces.size(), 2u);
  double total = 0.0;
  for (const IsoPiece& piece : pieces) {
    total += Area(piece.nodes);
    int band = -1, same = -1;
    BandOfColors(piece.colour, piece.colour, kBands, band, same);
    ASSERT_GE(band, 1);
    // Every node of a piece lies within its band (limits included).
    for (const XPoint& n : piece.nodes) {
      EXPECT_GE(n.z, 10.0 * (band - 1) - 1e-9);
      EXPECT_LE(n.z, 10.0 * band + 1e-9);
    }
  }
  // This field has no saddle at any level: the pieces tile the cell.
  EXPECT_NEAR(total, 100.0, 1e-9);
}

TEST_F(IsoBandFillTest, ColoursOutsideTheScaleEndWithoutAFill) {
  const unsigned long stray1 = MakeRgb(1, 2, 3), stray2 = MakeRgb(3, 2, 1);
  ASSERT_NE(stray1, Band(1));
  const std::array<XPoint, 4> p{XPoint(0, 0, 12), XPoint(0, 10, 14), XPoint(10, 10, 16), XPoint(10, 0, 18)};
  std::vector<IsoPiece> pieces;
  // Two unknown colours: no band limit to cut at.
  EXPECT_FALSE(FillIsoCell(p, kBands, {stray1, stray1, stray2, stray2}, m_list, pieces));
  // Three colours, one of them unknown: subdivision stops once the span cannot be halved further.
  pieces.clear();
  FillIsoCell(p, kBands, {stray1, Band(2), Band(3), Band(2)}, m_list, pieces);
  for (const IsoPiece& piece : pieces) EXPECT_NE(piece.colour, stray1);
}

TEST_F(IsoBandFillTest, BandLookUps) {
  int a = 0, b = 0;
  BandOfColors(Band(3), Band(8), kBands, a, b);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 8);
  BandOfColors(MakeRgb(1, 2, 3), Band(1), kBands, a, b);
  EXPECT_EQ(a, -1);
  EXPECT_EQ(b, 1);

  double limit = -7.0;
  BandLimitOfColor(Band(5), kBands, limit);
  EXPECT_DOUBLE_EQ(limit, 50.0);
  limit = -7.0;
  BandLimitOfColor(MakeRgb(1, 2, 3), kBands, limit);
  EXPECT_EQ(limit, -7.0);

  struct Case {
    std::vector<int> bands;
    int k;
    bool want;
  };
  const std::vector<Case> cases{
      {{2, 3, 3, 2}, 2, true},  {{2, 4, 2, 2}, 2, false}, {{2, 2, 4, 2}, 2, false}, // 2 and 4 two apart
      {{2, 3, 4, 3}, 2, false}, {{2, 3, 4, 3}, 3, true},  {{5, 5, 5, 5}, 1, true},
      {{5, 5, 5, 5}, 0, false}, {{1, 8}, 8, true},        {{1, 8}, 7, false},
  };
  for (const Case& c : cases) {
    std::vector<unsigned long> colours;
    for (int j : c.bands) colours.push_back(Band(j));
    EXPECT_EQ(ColorsWithinBands(colours, kBands, c.k), c.want) << "k " << c.k << " first " << c.bands[0];
  }
}

TEST(IsoBandGeometry, EdgeCrossing) {
  struct Case {
    XPoint a, b;
    double t;
    XPoint want;
  };
  const std::vector<Case> cases{
      {XPoint(0, 0, 10), XPoint(4, 8, 30), 15, XPoint(1, 2, 15)},
      {XPoint(4, 8, 30), XPoint(0, 0, 10), 15, XPoint(1, 2, 15)},
      {XPoint(2, 2, 20), XPoint(6, 4, 20), 20, XPoint(4, 3, 20)},       // equal temperatures: the midpoint
      {XPoint(2, 2, 20), XPoint(6, 4, 20.0000001), 99, XPoint(4, 3, 20.00000005)},
  };
  for (const Case& c : cases) {
    const XPoint got = EdgeCrossing(c.a, c.b, c.t);
    EXPECT_NEAR(got.x, c.want.x, 1e-9);
    EXPECT_NEAR(got.y, c.want.y, 1e-9);
    EXPECT_NEAR(got.z, c.want.z, 1e-9);
  }
}

TEST(IsoBandGeometry, PolygonFan) {
  EXPECT_TRUE(FillColorPolygon({XPoint(0, 0), XPoint(1, 0)}).empty());
  const std::vector<XPoint> clockwise{XPoint(0, 0), XPoint(0, 2), XPoint(2, 2), XPoint(2, 0), XPoint(1, -1)};
  const auto fan = FillColorPolygon(clockwise);
  ASSERT_EQ(fan.size(), 3u);
  double area = 0.0;
  for (const auto& t : fan) {
    const double twice = (t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[1].y - t[0].y) * (t[2].x - t[0].x);
    EXPECT_GT(twice, 0.0); // counter-clockwise after the reversal
    area += twice / 2.0;
  }
  EXPECT_NEAR(area, 5.0, 1e-12);
  // The fan starts at the last node of the reversed list and keeps the outline's order.
  EXPECT_EQ(fan[0][0].x, 1.0);
  EXPECT_EQ(fan[0][0].y, -1.0);
  const std::vector<XPoint> ccw{XPoint(0, 0), XPoint(2, 0), XPoint(2, 2)};
  const auto one = FillColorPolygon(ccw);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0][1].x, 2.0);
  EXPECT_EQ(one[0][1].y, 0.0);
}

}  // namespace
