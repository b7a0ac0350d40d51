// C2DBarGraph.h - the bar graph of the weather chart: per category one bar per series side by side,
// widths by the bar-width table, bars standing on the zero line (below it for negative values).
// The axes are always drawn; the rest once there is a category and a series.
#pragma once

#include "weather/C2DGraphBase.h"

class C2DBarGraph : public C2DGraphBase {
public:
  explicit C2DBarGraph(const CRect& area) : C2DGraphBase(area, "Arial") {}
  // The width a = pw / category count (truncated) available to a category; 0 without categories.
  int CategoryWidth() const;
  SBarWidths Widths() const { return BarWidths(CategoryWidth(), static_cast<int>(Series().size())); }
  // The rectangle of the bar of `category` and `series` (from 0) as drawn.
  CRect BarRect(int category, int series) const;
  // The y of the base line the bars stand on.
  int BaseY() const;
  void Draw(CDC& dc) override;
};
