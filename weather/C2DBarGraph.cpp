// C2DBarGraph.cpp - bar widths, bar rectangles and drawing of the weather chart's bar graph.
#include "weather/C2DBarGraph.h"

namespace {
// Values down to this far below zero still count as zero and get an upward bar.
constexpr double kEpsilon = 0.00001;
} // namespace

int C2DBarGraph::CategoryWidth() const {
  return Categories().empty() ? 0 : PlotWidth() / static_cast<int>(Categories().size());
}

// Prefers the tick labelled 0, so the bars stand exactly on the solid line that DrawTicksAndGrid
// draws there; without such a tick the position of 0 is calculated.
int C2DBarGraph::BaseY() const {
  const SGraphScale scale = Scale();
  for (int i = 0; i <= scale.intervals; ++i)
    if (scale.TickLabel(i) == 0)
      return TickY(scale, i);
  return ValueY(scale, 0);
}

// Both indices must be in range, as they are used unchecked.
CRect C2DBarGraph::BarRect(int category, int series) const {
  const SGraphScale scale = Scale();
  const SBarWidths b = Widths();
  const int a = CategoryWidth();
  const int left = X0() + b.spare / 2 + 1 + category * a + series * (b.width + b.gap);
  const double value = Series()[static_cast<size_t>(series)].values[static_cast<size_t>(category)];
  // Signed bar length in pixels: a value of 30 at step 10, with 8 intervals on a 400 pixel plot,
  // gives 150.
  int hb = static_cast<int>(value / scale.step * PlotHeight() / scale.intervals);
  const int base = BaseY();
  // y grows downwards, so subtracting the negative length puts the far edge below the base. The
  // offset of 2 keeps the bar off the base line.
  if (value < -kEpsilon) {
    if (hb > -1)
      hb = -1;
    return CRect(left, base + 2, left + b.width, base - hb);
  }
  if (hb < 1)
    hb = 1;
  return CRect(left, base - hb, left + b.width, base - 2);
}

void C2DBarGraph::Draw(CDC& dc) {
  DrawAxes(dc);
  if (Categories().empty() || Series().empty())
    return;
  DrawAxisTitles(dc);
  const SGraphScale scale = Scale();
  DrawTicksAndGrid(dc, scale);
  const int a = CategoryWidth();
  std::vector<int> centres, separators;
  for (int k = 0; k < static_cast<int>(Categories().size()); ++k) {
    centres.push_back(X0() + k * a + a / 2);
    separators.push_back(X0() + (k + 1) * a);
  }
  DrawCategories(dc, centres, separators);
  const SBarWidths b = Widths();
  // A width of 0 means there is no room for bars, so a centred message replaces them; axes, grid
  // and labels are already drawn by then.
  if (b.width == 0) {
    CFont big;
    big.CreateFont(40, 8, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    CFont* old = dc.SelectObject(&big);
    const UINT oldAlign = dc.SetTextAlign(TA_CENTER | TA_TOP);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const int fh = dc.GetTextExtent("0").cy;
    dc.TextOut(X0() + PlotWidth() / 2, Y0() - PlotHeight() / 2 - fh / 2, "图形太小无法显示！");
    dc.SetBkMode(oldMode);
    dc.SetTextAlign(oldAlign);
    dc.SelectObject(old);
    return;
  }
  for (size_t s = 0; s < Series().size(); ++s) {
    CPen pen(PS_SOLID, 1, Series()[s].color);
    CBrush brush(Series()[s].color);
    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&brush);
    for (int k = 0; k < static_cast<int>(Categories().size()); ++k)
      dc.Rectangle(BarRect(k, static_cast<int>(s)));
    // The old objects go back before pen and brush are destroyed at the end of each pass.
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
  }
}
