// C2DLineGraph.cpp - geometry, drawing and animations of the line graph.
#include "C2DLineGraph.h"

#include "base/StrFormat.h"

#include <cmath>

namespace {
// Draws a line graph from category data and moves its appearance animation forward. SetAnimation
// derives the step size from the current segment count, StepAnimation advances the counters, and
// Draw turns those counters into whole and partial strokes. Lengths are fractions of the graph
// size cut to whole pixels by this helper. PointsOf and Draw work out the same column geometry
// separately, so a change to one must be made in the other.
int LinePixel(double v) { return static_cast<int>(v); }
} // namespace

C2DLineGraph::C2DLineGraph(CPoint position, CSize size) : m_size(size), m_pos(position) {
  MakeGraphFont(m_labelFont, LinePixel(0.1 * size.cy), 0, 400, "Arial");
  MakeGraphFont(m_legendFont, LinePixel(0.075 * size.cy), 0, 400, "Times New Roman");
}

void C2DLineGraph::SetGraphSize(CSize s) {
  m_size = s;
  // Both fonts depend on the size and are rebuilt with it. The legend font differs from the
  // constructor's: at a height of 200 it is 16 pixels high with a set width, against 15 pixels and
  // a default width before.
  MakeGraphFont(m_legendFont, LinePixel(0.08 * s.cy), LinePixel(0.035 * s.cx), 400, "Times New Roman");
  MakeGraphFont(m_labelFont, LinePixel(0.1 * s.cy), 0, 400, "Arial");
}

std::vector<CPoint> C2DLineGraph::PointsOf(const C2DSeries& s) const {
  const int cx = m_size.cx, cy = m_size.cy, S = std::max(m_data.SegmentCount(), 1), N = m_data.SeriesCount();
  const int P = LinePixel(0.65 * cx), G = LinePixel(P / (4.0 * S)), g = LinePixel(G * 0.125);
  const int ox = m_pos.x + LinePixel(0.15 * cx);
  // For a 400 wide graph with 4 segments and 2 series, P is 260, G is 16 and g is 2, so w is (260
  // - 48 + 8) / 4 = 55 and neighbouring points lie w + G = 71 pixels apart.
  const int w = LinePixel(double(P - (S - 1) * G + (N - 1) * S * g) / S);
  const int x0 = ox + 4 * g;
  const double max = m_data.ScaleMax();
  std::vector<CPoint> pts;
  // Heights are shares of 0.8 cy: with cy 200, a value of 50 and a maximum of 100, the point lies
  // 80 pixels above the base. ScaleMax is at least 1, so the division holds for all-zero data.
  for (std::size_t k = 0; k < s.values.size(); ++k)
    pts.emplace_back(x0 + w / 2 + static_cast<int>(k) * (w + G),
                     (m_pos.y + LinePixel(0.93 * cy)) - LinePixel(s.values[k] / max * LinePixel(0.8 * cy)));
  return pts;
}

void C2DLineGraph::Stroke(CDC& dc, CPoint a, CPoint b, COLORREF color) const {
  LOGBRUSH lb;
  lb.lbStyle = BS_SOLID;
  lb.lbColor = color;
  CPen pen(PS_GEOMETRIC | PS_SOLID, 3, &lb);
  CPen* old = dc.SelectObject(&pen);
  dc.MoveTo(a);
  dc.LineTo(b);
  // The old pen goes back first, since GDI cannot delete a pen that is still selected.
  dc.SelectObject(old);
}

void C2DLineGraph::SetAnimation(int on, int code) {
  m_animationOn = on;
  m_animationCode = code;
  m_progress = m_holding = m_holdCounter = 0;
  if (on == 1 && (code == 30 || code == 31)) {
    const int S = std::max(m_data.SegmentCount(), 1);
    // The progress needed per line section: 4 segments give 25, while 150 segments would give 0
    // and are raised to 1, because Draw divides by this step.
    m_step = std::max(LinePixel(100.0 / S), 1);
    m_pointCounter = m_seriesCounter = 0;
    const int cx = m_size.cx;
    const int gp = LinePixel(LinePixel(LinePixel(0.7 * cx) / (4.0 * S)) * 0.125);
    const int oxp = m_pos.x + LinePixel(0.15 * cx);
    const int yb = m_pos.y + LinePixel(0.95 * m_size.cy) - LinePixel(0.01 * m_size.cy);
    m_penPositions.assign(static_cast<std::size_t>(m_data.SeriesCount()),
                          CPoint(m_data.SegmentCount() == 1 ? oxp + 2 * gp : oxp + 4 * gp, yb));
  }
}

void C2DLineGraph::StepAnimation() {
  const int S = m_data.SegmentCount();
  if (m_animationCode != 30 && m_animationCode != 31)
    return;
  // With a step of 25, the counter moves to 1 on the call that finds progress at 25 or more; until
  // then Draw stretches the partial stroke.
  if (m_progress >= m_step * (m_pointCounter + 1))
    ++m_pointCounter;
  if (m_progress >= (S - 1) * m_step) {
    // Animation 31 draws one series after another, so a finished series hands over to the next
    // with fresh counters; the hold comes only after the last one.
    if (m_animationCode == 31 && m_seriesCounter + 1 < m_data.SeriesCount()) {
      ++m_seriesCounter;
      m_pointCounter = 0;
      m_progress = 0;
    } else if (m_holdCounter <= 20) {
      m_holding = 1;
      ++m_holdCounter;
    } else {
      m_progress = m_pointCounter = m_holdCounter = m_holding = m_seriesCounter = 0;
      SetAnimation(m_animationOn, m_animationCode);
    }
  }
  if (!m_holding)
    m_progress += m_animationCode == 30 ? 1 : 2;
}

void C2DLineGraph::Draw(CDC& dc) {
  const int x = m_pos.x, y = m_pos.y, cx = m_size.cx, cy = m_size.cy;
  const int S = m_data.SegmentCount(), N = m_data.SeriesCount();
  const int P = LinePixel(0.65 * cx), G = LinePixel(P / (4.0 * std::max(S, 1))), g = LinePixel(G * 0.125);
  const int ox = x + LinePixel(0.15 * cx), oy = y + LinePixel(0.95 * cy);
  const int w = LinePixel(double(P - (S - 1) * G + (N - 1) * S * g) / std::max(S, 1));
  const int yb = oy - LinePixel(0.01 * cy);
  const int x0 = ox + 4 * g;
  dc.MoveTo(ox, oy);
  dc.LineTo(cx, oy);
  dc.MoveTo(cx, oy);
  dc.LineTo(LinePixel(0.98 * cx), oy - LinePixel(0.02 * cy));
  dc.MoveTo(cx, oy);
  dc.LineTo(LinePixel(0.98 * cx), oy + LinePixel(0.02 * cy));
  const int top = y + LinePixel(0.05 * cy);
  dc.MoveTo(ox, oy);
  dc.LineTo(ox, top);
  dc.MoveTo(ox, top);
  dc.LineTo(ox - LinePixel(0.015 * cx), y + LinePixel(0.085 * cy));
  dc.MoveTo(ox, top);
  dc.LineTo(ox + LinePixel(0.015 * cx), y + LinePixel(0.085 * cy));
  // A line needs two points, so with fewer segments or no series only the axes are drawn.
  if (S < 2 || N < 1)
    return;
  {
    CFont* oldFont = dc.SelectObject(&m_labelFont);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const UINT oldAlign = dc.SetTextAlign(TA_RIGHT);
    const COLORREF oldColor = dc.SetTextColor(m_labelsColor);
    // MaxValue is used here and not ScaleMax, so all-zero data is labelled 0 and not 1. The middle
    // label is truncated: a maximum of 75 shows 37.
    const int max = m_data.MaxValue();
    const int lx = ox - LinePixel(0.02 * cx);
    dc.TextOut(lx, yb - LinePixel(0.85 * cy), StrFormat("%d", max));
    dc.TextOut(lx, yb - LinePixel(0.45 * cy), StrFormat("%d", LinePixel(max * 0.5)));
    dc.TextOut(lx, yb - LinePixel(0.05 * cy), "0");
    dc.SetTextColor(oldColor);
    dc.SetTextAlign(oldAlign);
    dc.SetBkMode(oldMode);
    dc.SelectObject(oldFont);
  }
  // The names shrink as segments are added: 260 / 4 * 0.38 + 0.5 gives a height of 25 pixels for 4
  // segments.
  const int catHeight = LinePixel(double(P) / S * 0.38 + 0.5);
  int cx0 = x0;
  for (const C2DSegment& seg : m_data.Segments()) {
    CFont font;
    MakeGraphFont(font, catHeight, 0, 400, "Arial");
    CFont* oldFont = dc.SelectObject(&font);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const UINT oldAlign = dc.SetTextAlign(TA_CENTER);
    dc.TextOut(cx0 + (g * N + w) / 2, oy + LinePixel(0.01 * cy), seg.name);
    dc.SetTextAlign(oldAlign);
    dc.SetBkMode(oldMode);
    dc.SelectObject(oldFont);
    cx0 += w + G;
  }
  const bool animated = m_animationOn == 1;
  if (animated && m_animationCode != 30 && m_animationCode != 31)
    return;
  const auto& series = m_data.Series();
  for (std::size_t i = 0; i < series.size(); ++i) {
    const std::vector<CPoint> pts = PointsOf(series[i]);
    if (!animated) {
      for (std::size_t k = 1; k < pts.size(); ++k)
        Stroke(dc, pts[k - 1], pts[k], series[i].color);
      continue;
    }
    const int si = static_cast<int>(i);
    // In animation 31 the series after the current one have not appeared yet, and those before it
    // are drawn whole.
    if (m_animationCode == 31 && si > m_seriesCounter)
      break;
    const bool whole = m_animationCode == 31 && si < m_seriesCounter;
    const int upTo = whole ? static_cast<int>(pts.size()) - 1 : std::min(m_pointCounter, static_cast<int>(pts.size()) - 1);
    for (int k = 1; k <= upTo; ++k)
      Stroke(dc, pts[static_cast<std::size_t>(k - 1)], pts[static_cast<std::size_t>(k)], series[i].color);
    if (!whole && upTo + 1 < static_cast<int>(pts.size())) {
      // The partial stroke towards the next point, its length by the progress within the step.
      const CPoint a = pts[static_cast<std::size_t>(upTo)], b = pts[static_cast<std::size_t>(upTo + 1)];
      const double dx = b.x - a.x, dy = b.y - a.y;
      // The part of the distance covered within this step: with a step of 25, upTo 1 and progress
      // 35, it is (35 - 25) / 25 = 0.4 of the way.
      const double len = std::sqrt(dx * dx + dy * dy) * (m_progress - m_step * upTo) / m_step;
      // Holding dx at 1 or more avoids a division by zero when two points share a column.
      const double angle = std::atan(dy / std::max(dx, 1.0));
      const CPoint end(a.x + LinePixel(std::cos(angle) * len), a.y + LinePixel(std::sin(angle) * len));
      if (len > 0)
        Stroke(dc, a, end, series[i].color);
      if (i < m_penPositions.size())
        m_penPositions[i] = end;
    }
  }
}

void C2DLineGraph::DrawLegend(CDC& dc) {
  m_data.DrawLegend(dc, m_pos, m_size, &m_legendFont, m_legendTextColor, m_legendBackColor);
}
