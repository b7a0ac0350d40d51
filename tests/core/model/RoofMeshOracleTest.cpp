// RoofMeshOracleTest.cpp - the plan-form merge against Clipper: random pieces of a grid of squares,
// each square cut into two triangles along a random diagonal and every grid point moved by a few
// units, merge into outlines whose total area is the area of the union that Clipper computes, and,
// where no two squares touch only at a corner, into one outline per edge-connected piece.
#include "RoofMeshTestUtil.h"

#include "draftkernel/XPushPrec.h"

#include <polyclipping/clipper.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr int kGrid = 9;         // squares per side
constexpr double kSide = 1000.0; // mm
constexpr int kJitter = 8;       // each grid point moves up to this many mm along x and y

struct Subset {
  std::vector<std::vector<bool>> on; // [row][column]
  std::vector<std::vector<XPoint>> points; // grid points [row][column], (kGrid + 1)^2
  std::vector<RoofPlanFace> faces;
  ClipperLib::Paths paths;
};

// Two squares of the subset meet only at a corner somewhere.
bool HasCornerContact(const Subset& s) {
  for (int r = 0; r + 1 < kGrid; ++r)
    for (int c = 0; c + 1 < kGrid; ++c) {
      const bool a = s.on[r][c], b = s.on[r][c + 1], d = s.on[r + 1][c], e = s.on[r + 1][c + 1];
      if ((a && e && !b && !d) || (b && d && !a && !e))
        return true;
    }
  return false;
}

// With `noCornerContact`, every pair of squares that would meet only at a corner gets one of the
// two squares beside them, so that pieces are counted on every such subset.
Subset MakeSubset(std::mt19937& rng, double fill, bool noCornerContact) {
  Subset s;
  std::uniform_real_distribution<double> coin(0.0, 1.0);
  std::uniform_int_distribution<int> jitter(-kJitter, kJitter);
  s.on.assign(kGrid, std::vector<bool>(kGrid, false));
  for (auto& row : s.on)
    for (size_t c = 0; c < row.size(); ++c)
      row[c] = coin(rng) < fill;
  // Filling only adds squares, so the passes end.
  while (noCornerContact && HasCornerContact(s))
    for (int r = 0; r + 1 < kGrid; ++r)
      for (int c = 0; c + 1 < kGrid; ++c) {
        const bool a = s.on[r][c], b = s.on[r][c + 1], d = s.on[r + 1][c], e = s.on[r + 1][c + 1];
        if (a && e && !b && !d)
          s.on[r][c + 1] = true; // joins the pair along edges
        else if (b && d && !a && !e)
          s.on[r][c] = true;
      }
  // Integer coordinates: Clipper takes them exactly, and so do the areas compared.
  s.points.assign(kGrid + 1, std::vector<XPoint>(kGrid + 1));
  for (int r = 0; r <= kGrid; ++r)
    for (int c = 0; c <= kGrid; ++c)
      s.points[r][c] = XPoint(c * kSide + jitter(rng), r * kSide + jitter(rng));
  for (int r = 0; r < kGrid; ++r)
    for (int c = 0; c < kGrid; ++c) {
      if (!s.on[r][c])
        continue;
      const XPoint a = s.points[r][c], b = s.points[r][c + 1], cc = s.points[r + 1][c + 1], d = s.points[r + 1][c];
      std::vector<RoofPlanFace> two = coin(rng) < 0.5 ? std::vector<RoofPlanFace>{Tri(a, b, cc), Tri(a, cc, d)}
                                                  : std::vector<RoofPlanFace>{Tri(a, b, d), Tri(b, cc, d)};
      for (const RoofPlanFace& f : two) {
        s.faces.push_back(f);
        ClipperLib::Path p;
        for (int i = 0; i < 3; ++i)
          p.push_back({static_cast<ClipperLib::cInt>(f.c[i].x), static_cast<ClipperLib::cInt>(f.c[i].y)});
        s.paths.push_back(p);
      }
    }
  return s;
}

double ClipperUnionArea(const ClipperLib::Paths& paths) {
  ClipperLib::Clipper c;
  c.AddPaths(paths, ClipperLib::ptSubject, true);
  ClipperLib::Paths out;
  c.Execute(ClipperLib::ctUnion, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  double area = 0.0;
  for (const ClipperLib::Path& p : out)
    area += ClipperLib::Area(p); // holes count negative
  return area;
}

// Edge-connected pieces of the subset.
int Pieces(const Subset& s) {
  std::vector<std::vector<bool>> seen(kGrid, std::vector<bool>(kGrid, false));
  int pieces = 0;
  for (int r0 = 0; r0 < kGrid; ++r0)
    for (int c0 = 0; c0 < kGrid; ++c0) {
      if (!s.on[r0][c0] || seen[r0][c0])
        continue;
      ++pieces;
      std::vector<std::pair<int, int>> stack = {{r0, c0}};
      seen[r0][c0] = true;
      while (!stack.empty()) {
        const auto [r, c] = stack.back();
        stack.pop_back();
        const int dr[] = {1, -1, 0, 0}, dc[] = {0, 0, 1, -1};
        for (int k = 0; k < 4; ++k) {
          const int nr = r + dr[k], nc = c + dc[k];
          if (nr >= 0 && nr < kGrid && nc >= 0 && nc < kGrid && s.on[nr][nc] && !seen[nr][nc]) {
            seen[nr][nc] = true;
            stack.push_back({nr, nc});
          }
        }
      }
    }
  return pieces;
}

TEST(RoofMeshOracle, merged_outlines_cover_the_union_that_clipper_computes) {
  std::mt19937 rng(20240537);
  // Compress drops a node whose neighbours run on within _angSnap; on integer points that is a
  // sliver of a few square units. Only exactly straight runs are dropped here, so the areas match.
  const XPushPrec exact(_distSnap, 0.0);
  int checkedPieces = 0;
  for (int trial = 0; trial < 120; ++trial) {
    const double fill = 0.3 + 0.6 * (trial % 7) / 6.0;
    const Subset s = MakeSubset(rng, fill, trial % 2 == 0);
    const std::vector<XPoly2D> outlines = MergePlan(s.faces);
    double area = 0.0;
    for (const XPoly2D& o : outlines) {
      EXPECT_LT(o.PathArea(), 0.0) << "trial " << trial;
      area += o.Area();
    }
    EXPECT_NEAR(area, ClipperUnionArea(s.paths), 1.0) << "trial " << trial << ", " << s.faces.size() << " faces";
    if (!HasCornerContact(s)) {
      EXPECT_EQ(static_cast<int>(outlines.size()), Pieces(s)) << "trial " << trial;
      ++checkedPieces;
    }
  }
  EXPECT_GE(checkedPieces, 60) << "enough subsets without corner contacts to count pieces";
}

} // namespace
