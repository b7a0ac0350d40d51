// GraphScale.h - the numbers of the weather chart: the window layout, the vertical scale from the
// values of all series, and the bar width of a category.
#pragma once

#include "ui/UiDefs.h"

#include <vector>

// The parts of the chart window for a client rectangle (widened to at least 200 x 200 first).
struct SGraphLayout {
  int width = 0, height = 0; // W, H
  int left = 0;              // L, the graph area's left edge (y axis)
  int bottom = 0;            // B, the band under the graph area
  int top = 0;               // T, the band above the graph area (no title is drawn in it)
  int legendGap = 0;         // G, between the graph area and the legend
  int legendWidth = 0;       // LW
  CRect graph;               // the graph area: x axis on its bottom edge, y axis on its left edge
};
SGraphLayout LayoutGraph(int width, int height);

// The plot width or height inside a graph side: side - max(0.08 side truncated, 14).
int PlotExtent(int side);

// The vertical scale: `intervals` steps of `step` from `axisMin`.
struct SGraphScale {
  double axisMin = 0;
  double step = 1;
  int intervals = 6;
  double AxisMax() const { return axisMin + intervals * step; }
  // The label of tick i: the whole number of axisMin + i step, truncated.
  int TickLabel(int i) const;
};
// The scale of `values` (none: 0 .. 6 in steps of 1). Values that are not finite are left out; a
// value beyond a quarter of the int range is taken at that bound, so the tick labels stay ints.
SGraphScale ScaleOf(const std::vector<double>& values);

// Bars of one category: width v, gap g between the bars of the category, spare width r.
struct SBarWidths {
  int width = 0;
  int gap = 0;
  int spare = 0;
  bool operator==(const SBarWidths&) const = default;
};
// The bar widths for `available` pixels per category and `series` series (at least 1).
SBarWidths BarWidths(int available, int series);
