// C2DBarGraph.h - the bar graph of the 2D chart: one bar per series in each segment, axes, three
// value labels, segment names, a legend and the appearance animations 20, 21, 22, 25 and 26.
//
// The graph owns no window: the graph window hands it the context of its drawing surface. All
// geometry truncates towards zero where a real number becomes a pixel coordinate.
#pragma once

#include "C2DCategoryData.h"

class C2DBarGraph {
public:
  C2DBarGraph(CPoint position, CSize size);
  ~C2DBarGraph() = default;
  C2DBarGraph(const C2DBarGraph&) = delete;
  C2DBarGraph& operator=(const C2DBarGraph&) = delete;

  void AddSegment(const std::string& name) { m_data.AddSegment(name); }
  void DeleteSegment(int index) { m_data.DeleteSegment(index); }
  void AddSeries(const std::string& name, COLORREF color) { m_data.AddSeries(name, color); }
  void DeleteSeries(int index) { m_data.DeleteSeries(index); }
  void SetValue(int segment, int series, int value) { m_data.SetValue(segment, series, value); }
  void Clear() { m_data.Clear(); }
  const C2DCategoryData& Data() const { return m_data; }

  COLORREF GetLegendTextColor() const { return m_legendTextColor; }
  void SetLegendTextColor(COLORREF c) { m_legendTextColor = c; }
  COLORREF GetLegendBackgroundColor() const { return m_legendBackColor; }
  void SetLegendBackgroundColor(COLORREF c) { m_legendBackColor = c; }
  COLORREF GetLabelsColor() const { return m_labelsColor; }
  void SetLabelsColor(COLORREF c) { m_labelsColor = c; }
  void SetBackgroundColor(COLORREF c) { m_backColor = c; }
  void SetGraphPosition(CPoint p) { m_pos = p; }
  void SetWindowSize(CSize s) { m_windowSize = s; }
  // New graph box size; the fonts are made anew for it.
  void SetGraphSize(CSize s);
  int GetProgress() const { return m_progress; }

  void SetAnimation(int on, int code);
  void StepAnimation();
  void Draw(CDC& dc);
  void DrawLegend(CDC& dc);

private:
  struct Frame; // the common geometry of one paint
  Frame MakeFrame() const;
  void DrawAxes(CDC& dc, const Frame& f) const;
  void DrawLabels(CDC& dc, const Frame& f) const;
  void DrawSegmentName(CDC& dc, const Frame& f, int segment, int cx0) const;
  // The bars of one segment from cx0; `part` scales their heights (percent), `series` limits them.
  int DrawSegmentBars(CDC& dc, const Frame& f, int segment, int cx0, int firstSeries, int lastSeries,
                      int percent) const;
  void DrawFading(CDC& dc, const Frame& f);

  COLORREF m_legendTextColor = 0;
  COLORREF m_legendBackColor = RGB(255, 255, 255);
  COLORREF m_labelsColor = 0;
  COLORREF m_backColor = RGB(255, 255, 255);
  int m_animationOn = 0;
  int m_animationCode = 0;
  int m_progress = 0;
  int m_holding = 0;
  int m_holdCounter = 0;
  int m_seriesCounter = 0;
  int m_segmentCounter = 0;
  int m_currentSeries = 0;
  int m_currentSegment = 0;
  CFont m_labelFont;
  CFont m_legendFont;
  CSize m_windowSize;
  CSize m_size;
  CPoint m_pos;
  C2DCategoryData m_data;
};
