// C2DPieGraph.h - the flat pie of the 2D chart: slices as shares in percent of the whole circle,
// each with a colour and a label, a legend of percents and labels, and the appearance animations
// 10 (sweep) and 11 (slice by slice).
//
// Angles are radians anticlockwise from 3 o'clock; the first slice begins at angle 0.
#pragma once

#include "ui/CDC.h"

#include <string>
#include <vector>

struct C2DPieSlice {
  int index = 0; // 1-based, in list order
  double percent = 0;
  COLORREF color = 0;
  std::string label;
};

// The share a new slice gets when `sum` percent are taken already: a percent above 100 is taken
// as 100 whatever the sum is (so a pie may hold more than 100 percent); otherwise the percent is
// cut to what remains under 100. Negative for a slice that is dropped.
double AcceptedPiePercent(double sum, double percent);

class C2DPieGraph {
public:
  C2DPieGraph(CPoint position, CSize size);
  ~C2DPieGraph() = default;
  C2DPieGraph(const C2DPieGraph&) = delete;
  C2DPieGraph& operator=(const C2DPieGraph&) = delete;

  void AddSegment(double percent, COLORREF color, const std::string& label);
  void UpdateSegment(int index, int percent, COLORREF color, const std::string& label);
  void DeleteSegment(int index);
  void Clear();
  const std::vector<C2DPieSlice>& Slices() const { return m_slices; }
  double PercentSum() const { return m_sum; }

  COLORREF GetLegendTextColor() const { return m_legendTextColor; }
  void SetLegendTextColor(COLORREF c) { m_legendTextColor = c; }
  COLORREF GetLegendBackgroundColor() const { return m_legendBackColor; }
  void SetLegendBackgroundColor(COLORREF c) { m_legendBackColor = c; }
  void SetBackgroundColor(COLORREF c) { m_backColor = c; }
  void SetGraphPosition(CPoint p) { m_pos = p; }
  void SetWindowSize(CSize s) { m_windowSize = s; }
  void SetGraphSize(CSize s);
  double GetProgress() const { return m_progress; }
  double GetSweepAngle() const { return m_sweep; }
  // The legend line of a slice: "(12.3%)  East".
  static std::string LegendText(const C2DPieSlice& slice);

  void SetAnimation(int on, int code);
  void StepAnimation();
  void Draw(CDC& dc);
  void DrawLegend(CDC& dc);

private:
  void Recompute();
  void RestartPoint();
  CPoint RoundedPoint(double angle) const;
  CPoint TruncatedPoint(double angle) const;
  void Wedge(CDC& dc, CPoint from, CPoint to, COLORREF color) const;

  COLORREF m_legendTextColor = 0;
  COLORREF m_legendBackColor = RGB(255, 255, 255);
  COLORREF m_backColor = RGB(255, 255, 255);
  CSize m_windowSize;
  int m_currentSlice = 0;
  int m_animationCode = 0;
  CFont m_legendFont;
  CPoint m_start;
  double m_drawnShare = 0;
  double m_sweep = 0;
  double m_progress = 0;
  double m_sum = 0;
  int m_animationOn = 0;
  CSize m_size;
  CPoint m_pos;
  std::vector<C2DPieSlice> m_slices;
};
