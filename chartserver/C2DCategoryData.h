// C2DCategoryData.h - the data of a category graph: named segments along the horizontal axis and
// named, coloured series with one whole-number value per segment, and the legend both category
// graphs draw.
//
// Segment and series indices run 1..count in insertion order at all times; every series holds one
// value per segment, in segment order. Bad indices are refused with the graphs' messages (plain OK
// message boxes) and change nothing.
#pragma once

#include "ui/CDC.h"

#include <string>
#include <vector>

struct C2DSeries {
  int index = 0;
  COLORREF color = 0;
  std::string name;
  std::vector<int> values; // one per segment, in segment order
};

struct C2DSegment {
  int index = 0;
  std::string name;
};

class C2DCategoryData {
public:
  void AddSegment(const std::string& name);
  void DeleteSegment(int index);
  void AddSeries(const std::string& name, COLORREF color);
  void DeleteSeries(int index);
  void SetValue(int segment, int series, int value);
  void Clear();

  int SegmentCount() const { return static_cast<int>(m_segments.size()); }
  int SeriesCount() const { return static_cast<int>(m_series.size()); }
  const std::vector<C2DSegment>& Segments() const { return m_segments; }
  const std::vector<C2DSeries>& Series() const { return m_series; }
  // The largest value over all series and segments, starting from 0.
  int MaxValue() const;
  // The divisor of the value scale: the largest value, 1 when every value is 0 (so the bars are 0
  // high instead of the scale dividing by zero).
  int ScaleMax() const;

  // The legend box of both category graphs: the series' colours and names beside the graph box.
  void DrawLegend(CDC& dc, CPoint pos, CSize size, CFont* font, COLORREF textColor, COLORREF backColor) const;

private:
  std::vector<C2DSegment> m_segments;
  std::vector<C2DSeries> m_series;
};

// Font of the graphs: Arial-like faces at a pixel height with the fixed creation parameters.
void MakeGraphFont(CFont& font, int height, int width, int weight, const char* face);
