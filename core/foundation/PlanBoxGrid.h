// PlanBoxGrid.h - a uniform grid over the plan boxes of many items (rooms, roof outlines, walls of one
// storey), so that the items a plan point or box may touch are found without trying every item: a
// storey of 10,000 rooms asks each of its cells once, not each room once per cell. The grid only
// narrows the search: callers run their own exact test on the candidates, in the items' order, so
// the item found is the one a search of the whole list finds.
#pragma once

#include <cstddef>
#include <vector>

class PlanBoxGrid {
public:
  struct Box {
    double x0, y0, x1, y1; // x0 > x1: no box (the item is a candidate everywhere)
  };
  // The boxes of the items 0 .. n-1, each widened by `margin` on every side.
  PlanBoxGrid(const std::vector<Box>& boxes, double margin);
  // The items whose widened box holds the point, ascending.
  void Candidates(double x, double y, std::vector<int>& out) const;
  // The items whose widened box meets the box, ascending, each once.
  void Candidates(const Box& b, std::vector<int>& out) const;
  std::size_t Size() const { return m_count; }

private:
  void CellRange(const Box& b, long& i0, long& j0, long& i1, long& j1) const;
  std::vector<Box> m_boxes;
  std::vector<int> m_everywhere; // items without a box
  std::vector<std::vector<int>> m_cells;
  double m_x0 = 0, m_y0 = 0, m_cell = 1;
  long m_nx = 0, m_ny = 0;
  std::size_t m_count = 0;
};
