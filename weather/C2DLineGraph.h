// C2DLineGraph.h - the line graph of the weather chart: one polyline 3 pixels wide per series
// through the category centres, drawn when there are at least 2 categories and 1 series.
#pragma once

#include "weather/C2DGraphBase.h"

#include <vector>

class C2DLineGraph : public C2DGraphBase {
public:
  explicit C2DLineGraph(const CRect& area) : C2DGraphBase(area, "Times New Roman") {}
  // The category spacing c = pw / category count.
  double Spacing() const;
  // The points of series `index` (from 0) as drawn.
  std::vector<CPoint> Points(size_t index) const;
  void Draw(CDC& dc) override;
};
