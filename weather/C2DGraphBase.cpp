// C2DGraphBase.cpp - data, scale, axes, grid and legend of the weather chart's graphs.
#include "weather/C2DGraphBase.h"

#include <algorithm>

namespace {
constexpr COLORREF kBlack = RGB(0, 0, 0);

void Line(CDC& dc, int x1, int y1, int x2, int y2) {
  dc.MoveTo(x1, y1);
  dc.LineTo(x2, y2);
}
} // namespace

// The legend face is the one thing in which the derived graphs differ here; the labels use Arial
// in both.
C2DGraphBase::C2DGraphBase(const CRect& area, const char* legendFace) : m_area(area) {
  m_labelFont.CreateFont(14, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  m_legendFont.CreateFont(14, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, legendFace);
}

void C2DGraphBase::SetArea(const CRect& area) { m_area = area; }

// Existing series get a 0 for the new category, which keeps the length of every `values` equal to
// the category count. The drawing code indexes by category and relies on this.
void C2DGraphBase::AddCategory(const std::string& label) {
  m_categories.push_back({static_cast<int>(m_categories.size()) + 1, label});
  for (SGraphSeries& s : m_series)
    s.values.push_back(0);
}

// The new series starts with a 0 for each category present, so it can be drawn before any SetValue
// call.
bool C2DGraphBase::AddSeries(const std::string& name, COLORREF color) {
  if (m_categories.empty())
    return false;
  m_series.push_back({static_cast<int>(m_series.size()) + 1, color, name, std::vector<double>(m_categories.size(), 0)});
  return true;
}

// Numbers from 1 here are turned into indices from 0, unlike the arguments of BarRect and Points,
// which already count from 0.
bool C2DGraphBase::SetValue(int category, int series, double value) {
  if (category < 1 || category > static_cast<int>(m_categories.size()) || series < 1 ||
      series > static_cast<int>(m_series.size()))
    return false;
  m_series[static_cast<size_t>(series - 1)].values[static_cast<size_t>(category - 1)] = value;
  return true;
}

// Titles, area, fonts and the animation flag stay; ids start from 1 again.
void C2DGraphBase::Clear() {
  m_categories.clear();
  m_series.clear();
}

// Worked out anew on each call from the values of all series together, so the series share one
// scale and a changed value takes effect at the next drawing.
SGraphScale C2DGraphBase::Scale() const {
  std::vector<double> all;
  for (const SGraphSeries& s : m_series)
    all.insert(all.end(), s.values.begin(), s.values.end());
  return ScaleOf(all);
}

// Multiplying before dividing keeps the rounding from adding up: 3 intervals on 100 pixels lie at
// 33, 66 and 100.
int C2DGraphBase::TickY(const SGraphScale& scale, int i) const {
  return Y0() - i * PlotHeight() / scale.intervals;
}

// Measured from the bottom of the scale, not from 0: with axisMin -10, step 10 and 4 intervals on
// 200 pixels, the value 5 lies 75 pixels above the origin.
int C2DGraphBase::ValueY(const SGraphScale& scale, double value) const {
  return Y0() - static_cast<int>((value - scale.axisMin) / scale.step * PlotHeight() / scale.intervals);
}

// The axes run the full width and height of the area rather than the plot size; each arrowhead is
// two strokes 10 pixels back from the tip and 3 to either side.
void C2DGraphBase::DrawAxes(CDC& dc) const {
  CPen pen(PS_SOLID, 1, kGraphAxisColor);
  CPen* old = dc.SelectObject(&pen);
  const int x0 = X0(), y0 = Y0(), w = Width(), h = Height();
  Line(dc, x0, y0, x0 + w, y0);
  Line(dc, x0 + w, y0, x0 + w - 10, y0 - 3);
  Line(dc, x0 + w, y0, x0 + w - 10, y0 + 3);
  Line(dc, x0, y0, x0, y0 - h);
  Line(dc, x0, y0 - h, x0 - 3, y0 - h + 10);
  Line(dc, x0, y0 - h, x0 + 3, y0 - h + 10);
  dc.SelectObject(old);
}

void C2DGraphBase::DrawCategories(CDC& dc, const std::vector<int>& centres, const std::vector<int>& separators) {
  CFont* oldFont = dc.SelectObject(&m_labelFont);
  const int fh = dc.GetTextExtent("0").cy;
  const COLORREF oldColor = dc.SetTextColor(kBlack);
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  const UINT oldAlign = dc.SetTextAlign(TA_CENTER | TA_TOP);
  // Stops at the shorter of the two lists, so surplus centres or labels are ignored.
  for (size_t k = 0; k < centres.size() && k < m_categories.size(); ++k)
    dc.TextOut(centres[k], Y0() + fh / 2, m_categories[k].label);
  dc.SetTextAlign(oldAlign);
  dc.SetBkMode(oldMode);
  dc.SetTextColor(oldColor);
  dc.SelectObject(oldFont);
  CPen pen(PS_SOLID, 1, kGraphAxisColor);
  CPen* oldPen = dc.SelectObject(&pen);
  // Each separator starts slightly below the x axis, by a hundredth of the height, and runs to the
  // top of the plot.
  for (int x : separators)
    Line(dc, x, Y0() + Height() / 100, x, Y0() - PlotHeight());
  dc.SelectObject(oldPen);
}

void C2DGraphBase::DrawAxisTitles(CDC& dc) {
  CFont* oldFont = dc.SelectObject(&m_labelFont);
  const int fh = dc.GetTextExtent("0").cy;
  const COLORREF oldColor = dc.SetTextColor(kBlack);
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  const UINT oldAlign = dc.SetTextAlign(TA_LEFT | TA_TOP);
  // The x title stands past the arrow tip, centred on the axis line; the y title stands above the
  // plot. An empty title is skipped.
  if (!m_xTitle.empty())
    dc.TextOut(X0() + Width() + 10, Y0() - fh / 2, m_xTitle);
  if (!m_yTitle.empty())
    dc.TextOut(X0() + 10, Y0() - PlotHeight() - 4 * fh / 3, m_yTitle);
  dc.SetTextAlign(oldAlign);
  dc.SetBkMode(oldMode);
  dc.SetTextColor(oldColor);
  dc.SelectObject(oldFont);
}

void C2DGraphBase::DrawTicksAndGrid(CDC& dc, const SGraphScale& scale) {
  CFont* oldFont = dc.SelectObject(&m_labelFont);
  const int fh = dc.GetTextExtent("0").cy;
  const COLORREF oldColor = dc.SetTextColor(kBlack);
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  const UINT oldAlign = dc.SetTextAlign(TA_RIGHT | TA_TOP);
  CPen axisPen(PS_SOLID, 1, kGraphAxisColor);
  CPen gridPen(PS_DOT, 1, kGraphGridColor);
  CPen* oldPen = dc.SelectObject(&axisPen);
  const int x0 = X0();
  // Runs through the last interval inclusive, so there is one more label than intervals. Labels
  // are right aligned and end 1 pixel before the tick marks.
  for (int i = 0; i <= scale.intervals; ++i) {
    const int y = TickY(scale, i);
    dc.TextOut(x0 - 6, y - fh / 2, std::to_string(scale.TickLabel(i)));
    // The lowest tick gets only its label, because the x axis already runs at that height.
    if (i == 0)
      continue;
    // Selected again for each tick, since the previous pass may have left the dotted grid pen in
    // the context.
    dc.SelectObject(&axisPen);
    Line(dc, x0 - 5, y, x0 + 5, y);
    dc.SelectObject(scale.TickLabel(i) == 0 ? &axisPen : &gridPen);
    Line(dc, x0, y, x0 + PlotWidth(), y);
  }
  dc.SelectObject(oldPen);
  dc.SetTextAlign(oldAlign);
  dc.SetBkMode(oldMode);
  dc.SetTextColor(oldColor);
  dc.SelectObject(oldFont);
}

void C2DGraphBase::DrawLegend(CDC& dc, int legendWidth) {
  const int rowHeight = dc.GetTextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZ").cy;
  // An eighth of the legend width, kept within 5 to 30 pixels: 160 gives 20, while 400 gives 30.
  const int boxWidth = std::clamp(legendWidth / 8, 5, 30);
  const int hGap = Width() / 100 > 1 ? Width() / 100 : 2;
  const int vGap = Height() / 100 > 1 ? Height() / 100 : 2;
  const int legendHeight = static_cast<int>(m_series.size()) * rowHeight + 2 * vGap;
  // Centres the rows on the graph area: 3 rows of 16 with gaps of 4 are 56 high and start 172
  // below the top of a 400 pixel area.
  const int top = m_area.top + (Height() - legendHeight) / 2;
  const int left = m_area.right;
  CFont* oldFont = dc.SelectObject(&m_legendFont);
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  const COLORREF oldColor = dc.SetTextColor(kBlack);
  const UINT oldAlign = dc.SetTextAlign(TA_LEFT | TA_TOP);
  // FillSolidRect changes the background colour of the context, so the old one is kept here and
  // put back after the loop.
  const COLORREF oldBack = dc.GetBkColor();
  const int textHeight = dc.GetTextExtent("A").cy;
  for (size_t i = 0; i < m_series.size(); ++i) {
    const int y = top + vGap + static_cast<int>(i) * rowHeight;
    // The colour box is 10 pixels high, which is why the name beside it is centred on y + 5.
    dc.FillSolidRect(CRect(left + hGap, y, left + hGap + boxWidth, y + 10), m_series[i].color);
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(left + hGap + boxWidth + vGap, y + 5 - textHeight / 2, m_series[i].name);
  }
  dc.SetBkColor(oldBack);
  dc.SetTextAlign(oldAlign);
  dc.SetTextColor(oldColor);
  dc.SetBkMode(oldMode);
  dc.SelectObject(oldFont);
}
