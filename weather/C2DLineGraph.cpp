// C2DLineGraph.cpp - drawing of the weather chart's line graph.
#include "weather/C2DLineGraph.h"

// Kept fractional, unlike the bar graph's whole-pixel category width, so that rounding does not
// add up across the categories.
double C2DLineGraph::Spacing() const {
  return Categories().empty() ? 0 : static_cast<double>(PlotWidth()) / static_cast<double>(Categories().size());
}

// An index past the last series gives an empty list. With 4 categories on 500 pixels the spacing
// is 125 and the offsets truncate to 62, 187, 312 and 437.
std::vector<CPoint> C2DLineGraph::Points(size_t index) const {
  std::vector<CPoint> points;
  if (index >= Series().size())
    return points;
  const SGraphScale scale = Scale();
  const double c = Spacing();
  const std::vector<double>& values = Series()[index].values;
  for (size_t k = 0; k < values.size(); ++k)
    points.emplace_back(X0() + static_cast<int>(c / 2 + static_cast<double>(k) * c), ValueY(scale, values[k]));
  return points;
}

void C2DLineGraph::Draw(CDC& dc) {
  // Unlike the bar graph, this leaves even the axes undrawn when there is too little data.
  if (Categories().size() < 2 || Series().empty())
    return;
  DrawAxes(dc);
  const double c = Spacing();
  std::vector<int> centres, separators;
  for (size_t k = 0; k < Categories().size(); ++k) {
    // Must stay the same formula as in Points, or the labels would no longer sit under their
    // points.
    centres.push_back(X0() + static_cast<int>(c / 2 + static_cast<double>(k) * c));
    separators.push_back(X0() + static_cast<int>(static_cast<double>(k + 1) * c));
  }
  DrawCategories(dc, centres, separators);
  DrawAxisTitles(dc);
  const SGraphScale scale = Scale();
  DrawTicksAndGrid(dc, scale);
  // The lines come after the grid and so lie over it, later series over earlier ones.
  for (size_t i = 0; i < Series().size(); ++i) {
    CPen pen(PS_SOLID, 3, Series()[i].color);
    CPen* old = dc.SelectObject(&pen);
    const std::vector<CPoint> points = Points(i);
    dc.Polyline(points.data(), static_cast<int>(points.size()));
    dc.SelectObject(old);
  }
}
