// PlanBoxGrid.cpp - the uniform grid over plan boxes.
#include "draftkernel/PlanBoxGrid.h"

#include <algorithm>
#include <cmath>

namespace {
// A box over more cells than this is tried everywhere instead.
constexpr long long kMostCells = 4096;
// Cell indices stay within this on either side of the origin (a key packs two of them).
constexpr double kMostIndex = 1.0e9;

bool HasBox(const PlanBoxGrid::Box& b) {
  return std::isfinite(b.x0) && std::isfinite(b.y0) && std::isfinite(b.x1) && std::isfinite(b.y1) && b.x0 <= b.x1 &&
         b.y0 <= b.y1;
}

unsigned long long Key(long long i, long long j) {
  return (static_cast<unsigned long long>(i + (1LL << 31)) << 32) | static_cast<unsigned long long>(j + (1LL << 31));
}
} // namespace

PlanBoxGrid::PlanBoxGrid(double cell, double margin)
    : m_cell(cell > 0.0 && std::isfinite(cell) ? cell : 1.0), m_margin(std::max(margin, 0.0)) {}

PlanBoxGrid::PlanBoxGrid(const std::vector<Box>& boxes, double margin) : m_margin(std::max(margin, 0.0)) {
  // Square cells over the extent of the boxes, about one a box.
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  std::size_t placed = 0;
  for (const Box& b : boxes) {
    if (!HasBox(b))
      continue;
    if (placed++ == 0) {
      x0 = b.x0, y0 = b.y0, x1 = b.x1, y1 = b.y1;
    } else {
      x0 = std::min(x0, b.x0), y0 = std::min(y0, b.y0), x1 = std::max(x1, b.x1), y1 = std::max(y1, b.y1);
    }
  }
  const double w = x1 - x0 + 2 * m_margin, h = y1 - y0 + 2 * m_margin;
  m_cell = placed > 0 ? std::sqrt(w * h / static_cast<double>(placed)) : 1.0;
  // Boxes on one line (no area) share cells as long as the line over their count.
  if (!(m_cell > 0.0) && placed > 0)
    m_cell = std::max(w, h) / static_cast<double>(placed);
  if (!(m_cell > 0.0) || !std::isfinite(m_cell))
    m_cell = 1.0;
  m_boxes.reserve(boxes.size());
  for (const Box& b : boxes)
    Add(b);
}

bool PlanBoxGrid::CellRange(const Box& b, long long& i0, long long& j0, long long& i1, long long& j1) const {
  const double f[4] = {std::floor(b.x0 / m_cell), std::floor(b.y0 / m_cell), std::floor(b.x1 / m_cell),
                       std::floor(b.y1 / m_cell)};
  for (double v : f)
    if (!(std::fabs(v) <= kMostIndex))
      return false;
  i0 = static_cast<long long>(f[0]), j0 = static_cast<long long>(f[1]);
  i1 = static_cast<long long>(f[2]), j1 = static_cast<long long>(f[3]);
  return true;
}

void PlanBoxGrid::Add(const Box& given) {
  const int item = static_cast<int>(m_boxes.size());
  long long i0 = 0, j0 = 0, i1 = -1, j1 = -1;
  Box b{1, 1, -1, -1};
  if (HasBox(given)) {
    b = {given.x0 - m_margin, given.y0 - m_margin, given.x1 + m_margin, given.y1 + m_margin};
    if (!CellRange(b, i0, j0, i1, j1) || (i1 - i0 + 1) * (j1 - j0 + 1) > kMostCells)
      i1 = i0 - 1; // too big for the cells: tried everywhere
  }
  m_boxes.push_back(b);
  if (i1 < i0) {
    m_everywhere.push_back(item);
    return;
  }
  for (long long j = j0; j <= j1; ++j)
    for (long long i = i0; i <= i1; ++i)
      m_cells[Key(i, j)].push_back(item);
}

void PlanBoxGrid::Candidates(double x, double y, std::vector<int>& out) const { Candidates(Box{x, y, x, y}, out); }

void PlanBoxGrid::Candidates(const Box& q, std::vector<int>& out) const {
  out.clear();
  // A box with a coordinate that is no number meets only the items without a box.
  const bool query = HasBox(q);
  auto meets = [&](int k) {
    const Box& b = m_boxes[static_cast<std::size_t>(k)];
    return !HasBox(b) || (query && b.x0 <= q.x1 && q.x0 <= b.x1 && b.y0 <= q.y1 && q.y0 <= b.y1);
  };
  for (int k : m_everywhere)
    if (meets(k))
      out.push_back(k);
  long long i0 = 0, j0 = 0, i1 = 0, j1 = 0;
  if (!query)
    return;
  if (!CellRange(q, i0, j0, i1, j1) || (i1 - i0 + 1) * (j1 - j0 + 1) > kMostCells) {
    // A query wider than the cells: every item is tried.
    for (std::size_t k = 0; k < m_boxes.size(); ++k)
      if (meets(static_cast<int>(k)))
        out.push_back(static_cast<int>(k));
  } else {
    for (long long j = j0; j <= j1; ++j)
      for (long long i = i0; i <= i1; ++i) {
        const auto cell = m_cells.find(Key(i, j));
        if (cell == m_cells.end())
          continue;
        for (int k : cell->second)
          if (meets(k))
            out.push_back(k);
      }
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
}
