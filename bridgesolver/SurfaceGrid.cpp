// SurfaceGrid.cpp - the node grid and the gridding of scattered points by expanding local search.
#include "SurfaceGrid.h"

#include "ScatData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

// Holds values on a rectangular grid of nodes and fills them from scattered points. A new grid has
// zero values and node numbers as coordinates. Xpand first sorts the points to their nearest
// nodes, then for each node searches outwards in square rings, keeping the nearest point in each
// of four quadrants. The node gets a weighted mean of those points, or a marker value if they are
// too far off or lie too one-sidedly. Coordinates must ascend, as the nearest-node search halves
// the range.
SurfaceGrid::SurfaceGrid(int xsize, int ysize) : m_xsize(std::max(0, xsize)), m_ysize(std::max(0, ysize)) {
  m_z.assign(static_cast<std::size_t>(m_xsize) * static_cast<std::size_t>(m_ysize), 0.0f);
  m_x.resize(static_cast<std::size_t>(m_xsize));
  m_y.resize(static_cast<std::size_t>(m_ysize));
  for (int i = 0; i < m_xsize; ++i) m_x[static_cast<std::size_t>(i)] = static_cast<float>(i);
  for (int j = 0; j < m_ysize; ++j) m_y[static_cast<std::size_t>(j)] = static_cast<float>(j);
}

// The spacing is that of the first two nodes; a grid with a single column has none and gives 0.
float SurfaceGrid::GetXstep() const { return m_xsize > 1 ? std::fabs(m_x[1] - m_x[0]) : 0.0f; }
float SurfaceGrid::GetYstep() const { return m_ysize > 1 ? std::fabs(m_y[1] - m_y[0]) : 0.0f; }

namespace {

// Written to nodes for which no value could be accepted, so readers of the grid must tell it from
// real data.
constexpr float kNoValue = -99999.0f;

// Nearest node to p along ascending coordinates c[0..m-1].
int NearestNode(const SurfaceGrid& g, bool alongX, int m, double p) {
  auto c = [&](int k) { return static_cast<double>(alongX ? g.x(k) : g.y(k)); };
  int cand = 0;
  // The halving ends with p between two neighbouring nodes and mid on one of them, so the checks
  // of both neighbours below settle which is nearest. For nodes 0 to 4 and p = 2.2, mid ends at 3
  // and the lower neighbour 2 wins. With one or two nodes, those checks alone suffice.
  if (m > 2) {
    int lo = 0, hi = m - 1, mid = 0;
    while (hi - lo > 1) {
      mid = lo + (hi - lo) / 2;
      if (c(mid) < p) lo = mid;
      else hi = mid;
    }
    cand = mid;
  }
  const double d = std::fabs(c(cand) - p);
  if (cand + 1 < m && std::fabs(c(cand + 1) - p) < d) return cand + 1;
  if (cand > 0 && std::fabs(c(cand - 1) - p) < d) return cand - 1;
  return cand;
}

// Working state of the gridding: the index is built once, while the fields from gx on belong to
// the node being computed and are reset for each one.
struct Search {
  const SurfaceGrid& grid;
  const ScatData& pts;
  // Points sorted by node; the node key is (i, j) in 64 bits so no grid size mixes nodes.
  std::vector<std::pair<std::uint64_t, int>> index;
  // Lets Visit jump straight to a node's points, or leave at once if it has none.
  std::vector<std::int64_t> first; // per node (j * xsize + i): position of its first pair, or -1
  double gx = 0, gy = 0;
  double nearest2 = 0;
  int seen = 0;
  int quad[4] = {-1, -1, -1, -1};
  double quadD2[4] = {0, 0, 0, 0};

  // The column sits in the upper half and the row in the lower, so sorting by key brings all
  // points of one node together. Xpand takes the two halves apart again in the same way.
  static std::uint64_t Key(int i, int j) { return (static_cast<std::uint64_t>(i) << 32) | static_cast<std::uint32_t>(j); }

  void Visit(int i, int j) {
    std::int64_t pos = first[static_cast<std::size_t>(j) * static_cast<std::size_t>(grid.xsize()) + static_cast<std::size_t>(i)];
    if (pos < 0) return;
    const std::uint64_t key = Key(i, j);
    for (auto p = static_cast<std::size_t>(pos); p < index.size() && index[p].first == key; ++p) {
      const int k = index[p].second;
      const double dx = pts.x(k) - gx, dy = pts.y(k) - gy;
      const double d2 = dx * dx + dy * dy;
      const int q = dx >= 0 ? (dy >= 0 ? 0 : 2) : (dy >= 0 ? 1 : 3); // NE, NW, SE, SW
      nearest2 = seen == 0 ? d2 : std::min(nearest2, d2);
      ++seen;
      // Only the nearest point of each quadrant is kept; at equal distance the earlier one stays.
      if (quad[q] < 0 || d2 < quadD2[q]) {
        quad[q] = k;
        quadD2[q] = d2;
      }
    }
  }
};

} // namespace

void Xpand(SurfaceGrid& grid, const ScatData& pts) {
  const int n = pts.Size();
  const int xs = grid.xsize(), ys = grid.ysize();
  // With fewer than three points or an empty grid nothing is written, and the nodes keep their old
  // values.
  if (n < 3 || xs < 1 || ys < 1) return;
  const double x0 = grid.x(0), x1 = grid.x(xs - 1), y0 = grid.y(0), y1 = grid.y(ys - 1);
  // Radius of a circle with the average area per point. For 100 points over 100 by 314.159 it is
  // 10, so a node's nearest point may lie up to 30 away and counts as close below 20.
  const double r = std::sqrt((static_cast<double>(pts.xMax()) - pts.xMin()) * (static_cast<double>(pts.yMax()) - pts.yMin()) / n / 3.14159);
  const double maxDist2 = (1.5 * 2 * r) * (1.5 * 2 * r);
  const double closeDist2 = (2 * r) * (2 * r);

  Search s{grid, pts, {}, {}};
  s.index.reserve(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) {
    const double px = pts.x(k), py = pts.y(k);
    // Points too far outside the grid to reach a node are dropped. Those just outside are kept and
    // filed under a border node, so they still shape the values there.
    if ((px < x0 && (x0 - px) * (x0 - px) > maxDist2) || (px > x1 && (x1 - px) * (x1 - px) > maxDist2) ||
        (py < y0 && (y0 - py) * (y0 - py) > maxDist2) || (py > y1 && (y1 - py) * (y1 - py) > maxDist2))
      continue;
    s.index.emplace_back(Search::Key(NearestNode(grid, true, xs, px), NearestNode(grid, false, ys, py)), k);
  }
  std::sort(s.index.begin(), s.index.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  s.first.assign(static_cast<std::size_t>(xs) * static_cast<std::size_t>(ys), -1);
  for (std::size_t p = 0; p < s.index.size(); ++p) {
    const auto i = static_cast<std::size_t>(s.index[p].first >> 32);
    const auto j = static_cast<std::size_t>(s.index[p].first & 0xFFFFFFFFu);
    std::int64_t& f = s.first[j * static_cast<std::size_t>(xs) + i];
    if (f < 0) f = static_cast<std::int64_t>(p);
  }

  for (int j = 0; j < ys; ++j)
    for (int i = 0; i < xs; ++i) {
      // The quadrant distances need no reset, because they are not read while the quadrant's point
      // is -1.
      s.gx = grid.x(i);
      s.gy = grid.y(j);
      s.seen = 0;
      s.nearest2 = 0;
      for (int q = 0; q < 4; ++q) s.quad[q] = -1;
      s.Visit(i, j);
      bool doneUp = false, doneDown = false, doneLeft = false, doneRight = false;
      // A side stops when its ring is more than four times as far as the nearest point found,
      // hence 16 on squares, or beyond the largest distance. With the nearest at 2, rings farther
      // than 8 are not searched.
      auto stop = [&](double d2) { return (s.seen > 0 && 16 * s.nearest2 < d2) || maxDist2 < d2; };
      // Each side ends on its own, at the grid's border or by distance, and stays ended; on uneven
      // spacing the sides may run different numbers of rings.
      for (int ring = 1; !(doneUp && doneDown && doneLeft && doneRight); ++ring) {
        // The upper and lower rows include the corners, and the left and right columns leave them
        // out, so no node of a ring is visited twice. All limits are cut to the grid.
        const int cLo = std::max(0, i - ring), cHi = std::min(xs, i + ring + 1) - 1;
        const int rLo = std::max(0, j - ring + 1), rHi = std::min(ys, j + ring) - 1;
        if (!doneUp) {
          if (j + ring >= ys) doneUp = true;
          else {
            const double d = grid.y(j + ring) - grid.y(j);
            if (stop(d * d)) doneUp = true;
            else for (int c = cLo; c <= cHi; ++c) s.Visit(c, j + ring);
          }
        }
        if (!doneDown) {
          if (j - ring < 0) doneDown = true;
          else {
            const double d = grid.y(j) - grid.y(j - ring);
            if (stop(d * d)) doneDown = true;
            else for (int c = cLo; c <= cHi; ++c) s.Visit(c, j - ring);
          }
        }
        if (!doneLeft) {
          if (i - ring < 0) doneLeft = true;
          else {
            const double d = grid.x(i) - grid.x(i - ring);
            if (stop(d * d)) doneLeft = true;
            else for (int rr = rLo; rr <= rHi; ++rr) s.Visit(i - ring, rr);
          }
        }
        if (!doneRight) {
          if (i + ring >= xs) doneRight = true;
          else {
            const double d = grid.x(i + ring) - grid.x(i);
            if (stop(d * d)) doneRight = true;
            else for (int rr = rLo; rr <= rHi; ++rr) s.Visit(i + ring, rr);
          }
        }
      }
      bool accept;
      if (s.seen == 0 || s.nearest2 > maxDist2) accept = false;
      else if (s.nearest2 < closeDist2) accept = true;
      else {
        // Between the close and the largest distance, a node is refused when two neighbouring
        // quadrants are empty, since all points then lie to one side. Two opposite empty quadrants
        // are accepted.
        const bool ne = s.quad[0] < 0, nw = s.quad[1] < 0, se = s.quad[2] < 0, sw = s.quad[3] < 0;
        accept = !((ne && nw) || (nw && sw) || (sw && se) || (se && ne));
      }
      float value = kNoValue;
      if (accept) {
        double sumW = 0, sumV = 0;
        bool exact = false;
        for (int q = 0; q < 4 && !exact; ++q) {
          if (s.quad[q] < 0) continue;
          // A point exactly on the node gives its value unchanged; its weight would be a division
          // by zero.
          if (s.quadD2[q] == 0.0) {
            value = pts.z(s.quad[q]);
            exact = true;
          } else {
            // The weight is one over the squared distance. Values 10 at distance 1 and 20 at
            // distance 2 give 15 / 1.25 = 12.
            sumW += 1.0 / s.quadD2[q];
            sumV += pts.z(s.quad[q]) / s.quadD2[q];
          }
        }
        // An accepted node has seen at least one point, so the sum of the weights is above zero
        // here.
        if (!exact) value = static_cast<float>(sumV / sumW);
      }
      grid.zset(i, j, value);
    }
}
