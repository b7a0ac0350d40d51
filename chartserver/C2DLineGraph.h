// C2DLineGraph.h - the line graph of the 2D chart: each series' values joined by a thick line,
// axes, three value labels, segment names, a legend and the appearance animations 30 and 31.
#pragma once

#include "C2DCategoryData.h"

class C2DLineGraph {
public:
  C2DLineGraph(CPoint position, CSize size);
  ~C2DLineGraph() = default;
  C2DLineGraph(const C2DLineGraph&) = delete;
  C2DLineGraph& operator=(const C2DLineGraph&) = delete;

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
  void SetGraphSize(CSize s);
  int GetProgress() const { return m_progress; }
  const CFont& LegendFont() const { return m_legendFont; }

  void SetAnimation(int on, int code);
  void StepAnimation();
  void Draw(CDC& dc);
  void DrawLegend(CDC& dc);

private:
  // The points of one series: x0 + w/2 + k (w + G), measured up from y + trunc(0.93 cy).
  std::vector<CPoint> PointsOf(const C2DSeries& s) const;
  void Stroke(CDC& dc, CPoint a, CPoint b, COLORREF color) const;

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
  int m_pointCounter = 0;
  int m_step = 1;
  std::vector<CPoint> m_penPositions;
  CFont m_labelFont;
  CFont m_legendFont;
  CSize m_windowSize;
  CSize m_size;
  CPoint m_pos;
  C2DCategoryData m_data;
};
