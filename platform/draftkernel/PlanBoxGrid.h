// PlanBoxGrid.h - a uniform grid over the plan boxes of many items (rooms, roof outlines, walls of one
// storey), so that the items a plan point or box may touch are found without trying every item: a
// storey of 10,000 rooms asks each of its cells once, not each room once per cell. The grid only
// narrows the search: callers run their own exact test on the candidates, in the items' order, so
// the item found is the one a search of the whole list finds.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

class PlanBoxGrid {
public:
  struct Box {
    double x0, y0, x1, y1; // x0 > x1, or a coordinate no number: no box (a candidate everywhere)
  };
  // The boxes of the items 0 .. n-1, each widened by `margin` on every side; cells sized to hold
  // about one item each.
  PlanBoxGrid(const std::vector<Box>& boxes, double margin);
  // An empty grid of cells `cell` wide, for items added one by one.
  PlanBoxGrid(double cell, double margin);
  // Adds the next item (numbered from 0 in the order added).
  void Add(const Box& b);
  // The items whose widened box holds the point, ascending; the items without a box always.
  void Candidates(double x, double y, std::vector<int>& out) const;
  // The items whose widened box meets the box, ascending, each once; the items without a box always.
  void Candidates(const Box& b, std::vector<int>& out) const;
  std::size_t Size() const { return m_boxes.size(); }

private:
  bool CellRange(const Box& b, long long& i0, long long& j0, long long& i1, long long& j1) const;
  std::vector<Box> m_boxes;      // widened
  std::vector<int> m_everywhere; // items without a box or too big for the cells
  std::unordered_map<unsigned long long, std::vector<int>> m_cells;
  double m_cell = 1.0, m_margin = 0.0;
};
