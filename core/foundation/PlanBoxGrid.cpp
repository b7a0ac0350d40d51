// PlanBoxGrid.cpp - the uniform grid over plan boxes.
#include "foundation/PlanBoxGrid.h"

#include <algorithm>
#include <cmath>

namespace {
// Cells per item, about: enough that a cell holds a few items of an even plan.
constexpr double kCellsPerItem = 1.0;
// A grid of at most this many cells a side, whatever the spread of the boxes.
constexpr long kMaxSide = 4096;

bool HasBox(const PlanBoxGrid::Box& b) { return b.x0 <= b.x1 && b.y0 <= b.y1; }

// The sorted union of ascending lists, each item once.
void Merge(std::vector<int>& out) {
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
}
} // namespace

PlanBoxGrid::PlanBoxGrid(const std::vector<Box>& boxes, double margin) : m_count(boxes.size()) {
  m_boxes.reserve(boxes.size());
  double x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  std::size_t placed = 0;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    Box b = boxes[i];
    if (HasBox(b) && std::isfinite(b.x0) && std::isfinite(b.y0) && std::isfinite(b.x1) && std::isfinite(b.y1)) {
      b = {b.x0 - margin, b.y0 - margin, b.x1 + margin, b.y1 + margin};
      if (placed++ == 0) {
        x0 = b.x0, y0 = b.y0, x1 = b.x1, y1 = b.y1;
      } else {
        x0 = std::min(x0, b.x0), y0 = std::min(y0, b.y0), x1 = std::max(x1, b.x1), y1 = std::max(y1, b.y1);
      }
    } else {
      b = {1, 1, -1, -1};
      m_everywhere.push_back(static_cast<int>(i));
    }
    m_boxes.push_back(b);
  }
  if (placed == 0)
    return;
  // Square cells over the extent, about kCellsPerItem of them per item.
  const double w = std::max(x1 - x0, 0.0), h = std::max(y1 - y0, 0.0);
  const double area = std::max(w * h, 1e-300);
  m_cell = std::sqrt(area / (kCellsPerItem * static_cast<double>(placed)));
  if (!(m_cell > 0) || !std::isfinite(m_cell))
    m_cell = std::max(std::max(w, h), 1.0);
  m_cell = std::max(m_cell, std::max(w, h) / static_cast<double>(kMaxSide));
  if (!(m_cell > 0))
    m_cell = 1.0;
  m_x0 = x0, m_y0 = y0;
  m_nx = std::min(kMaxSide, static_cast<long>(w / m_cell) + 1);
  m_ny = std::min(kMaxSide, static_cast<long>(h / m_cell) + 1);
  m_cells.assign(static_cast<std::size_t>(m_nx * m_ny), {});
  for (std::size_t i = 0; i < m_boxes.size(); ++i) {
    if (!HasBox(m_boxes[i]))
      continue;
    long i0, j0, i1, j1;
    CellRange(m_boxes[i], i0, j0, i1, j1);
    for (long j = j0; j <= j1; ++j)
      for (long k = i0; k <= i1; ++k)
        m_cells[static_cast<std::size_t>(j * m_nx + k)].push_back(static_cast<int>(i));
  }
}

void PlanBoxGrid::CellRange(const Box& b, long& i0, long& j0, long& i1, long& j1) const {
  auto clampX = [this](double v) { return std::clamp(static_cast<long>(std::floor((v - m_x0) / m_cell)), 0L, m_nx - 1); };
  auto clampY = [this](double v) { return std::clamp(static_cast<long>(std::floor((v - m_y0) / m_cell)), 0L, m_ny - 1); };
  i0 = clampX(b.x0), i1 = clampX(b.x1), j0 = clampY(b.y0), j1 = clampY(b.y1);
}

void PlanBoxGrid::Candidates(double x, double y, std::vector<int>& out) const {
  Candidates(Box{x, y, x, y}, out);
}

void PlanBoxGrid::Candidates(const Box& q, std::vector<int>& out) const {
  out = m_everywhere;
  // A box with a coordinate that is no number holds no point.
  if (m_cells.empty() || !(q.x0 <= q.x1 && q.y0 <= q.y1) || !std::isfinite(q.x0) || !std::isfinite(q.y0) ||
      !std::isfinite(q.x1) || !std::isfinite(q.y1))
    return;
  long i0, j0, i1, j1;
  CellRange(q, i0, j0, i1, j1);
  for (long j = j0; j <= j1; ++j)
    for (long k = i0; k <= i1; ++k)
      for (int i : m_cells[static_cast<std::size_t>(j * m_nx + k)]) {
        const Box& b = m_boxes[static_cast<std::size_t>(i)];
        if (b.x0 <= q.x1 && q.x0 <= b.x1 && b.y0 <= q.y1 && q.y0 <= b.y1)
          out.push_back(i);
      }
  Merge(out);
}
