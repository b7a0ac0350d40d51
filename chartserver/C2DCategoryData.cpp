// C2DCategoryData.cpp - segments, series and values of the category graphs, and their legend.
#include "C2DCategoryData.h"

#include "ui/MessageBoxService.h"

#include <algorithm>

// Holds the named segments and the series of a category graph as two lists that change together,
// so a series keeps one value for each segment. The add, delete and set calls work on 1-based
// indices and refuse a bad one with a message box, leaving the data as it was. Drawing code reads
// the largest value for its scale and calls the legend routine here. MakeGraphFont is the helper
// with which the graphs rebuild a font they own.
void MakeGraphFont(CFont& font, int height, int width, int weight, const char* face) {
  // A font object owns one GDI handle, so the old one is released before the next is created; this
  // lets a resize call the function again on the same font.
  font.DeleteObject();
  font.CreateFont(height, width, 0, 0, weight, 0, 0, 0, 1, 2, 1, 2, 0, face);
}

void C2DCategoryData::AddSegment(const std::string& name) {
  m_segments.push_back({SegmentCount() + 1, name});
  // Existing series get a 0 for the new segment, because SetValue checks the index only against
  // the segment count before it writes into values.
  for (C2DSeries& s : m_series)
    s.values.push_back(0);
}

void C2DCategoryData::DeleteSegment(int index) {
  if (index < 1 || index > SegmentCount()) {
    AfxMessageBox("Index is out of bounds...");
    return;
  }
  m_segments.erase(m_segments.begin() + (index - 1));
  // Renumbering closes the gap: after segment 2 of 3 is deleted, the former third one has index 2.
  for (int i = 0; i < SegmentCount(); ++i)
    m_segments[static_cast<std::size_t>(i)].index = i + 1;
  for (C2DSeries& s : m_series)
    s.values.erase(s.values.begin() + (index - 1));
}

void C2DCategoryData::AddSeries(const std::string& name, COLORREF color) {
  if (SegmentCount() < 1) {
    AfxMessageBox("No graph segments...");
    return;
  }
  C2DSeries s;
  s.index = SeriesCount() + 1;
  s.color = color;
  s.name = name;
  // The series starts with a 0 for each segment that already exists; segments added later append
  // their own.
  s.values.assign(m_segments.size(), 0);
  m_series.push_back(std::move(s));
}

void C2DCategoryData::DeleteSeries(int index) {
  if (index < 1 || index > SeriesCount()) {
    AfxMessageBox("Series index is out of bounds...");
    return;
  }
  m_series.erase(m_series.begin() + (index - 1));
  for (int i = 0; i < SeriesCount(); ++i)
    m_series[static_cast<std::size_t>(i)].index = i + 1;
}

void C2DCategoryData::SetValue(int segment, int series, int value) {
  if (segment < 1 || segment > SegmentCount()) {
    AfxMessageBox("Segments index is out of bounds...");
    return;
  }
  if (series < 1 || series > SeriesCount()) {
    AfxMessageBox("Series index is out of bounds...");
    return;
  }
  m_series[static_cast<std::size_t>(series - 1)].values[static_cast<std::size_t>(segment - 1)] = value;
}

void C2DCategoryData::Clear() {
  m_series.clear();
  m_segments.clear();
}

int C2DCategoryData::MaxValue() const {
  // Starting from 0 means that empty data, or values such as -5 and -2, give 0 and not a negative
  // maximum.
  int max = 0;
  for (const C2DSeries& s : m_series)
    for (int v : s.values)
      max = std::max(max, v);
  return max;
}

int C2DCategoryData::ScaleMax() const {
  const int max = MaxValue();
  return max == 0 ? 1 : max;
}

void C2DCategoryData::DrawLegend(CDC& dc, CPoint pos, CSize size, CFont* font, COLORREF textColor,
                                 COLORREF backColor) const {
  const int x = pos.x, y = pos.y, cx = size.cx, cy = size.cy;
  const int n = SeriesCount();
  CFont* oldFont = dc.SelectObject(font);
  const int h = dc.GetTextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZ").cy;
  // Centres the rows on the graph's height: with cy 200 and 3 rows of 16 pixels, off is (200 - 48)
  // / 2 = 76. It turns negative when the rows are taller than the graph, and the legend then
  // starts above it.
  const int off = (cy - n * h) / 2;
  CBrush back(backColor);
  CBrush* oldBrush = dc.SelectObject(&back);
  dc.Rectangle(CRect(x + static_cast<int>(0.95 * cx), y + off, x + static_cast<int>(1.25 * cx),
                     y + static_cast<int>((n + 0.5) * h + off)));
  // The brush must leave the device context before it is destroyed at the end of the method.
  dc.SelectObject(oldBrush);
  const COLORREF oldText = dc.SetTextColor(textColor);
  int ey = y + static_cast<int>(0.014 * cy) + off;
  for (const C2DSeries& s : m_series) {
    const int left = x + static_cast<int>(0.97 * cx);
    const CRect square(left, ey + static_cast<int>(0.03 * cy) / 2, left + static_cast<int>(0.05 * cx),
                       ey + static_cast<int>(0.075 * cy));
    dc.FillSolidRect(square, s.color);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    dc.TextOut(square.right + static_cast<int>(0.01 * cx), ey, s.name);
    dc.SetBkMode(oldMode);
    ey += dc.GetTextExtent(s.name).cy;
  }
  dc.SetTextColor(oldText);
  dc.SelectObject(oldFont);
}
