// C2DBarGraph.cpp - geometry, drawing and animations of the bar graph.
#include "C2DBarGraph.h"

#include "base/StrFormat.h"

#include <memory>

namespace {
int T(double v) { return static_cast<int>(v); }
} // namespace

struct C2DBarGraph::Frame {
  int x, y, cx, cy, S, N, P, G, g, catHeight, ox, oy, w, yb, x0, b;
  double max;
};

C2DBarGraph::C2DBarGraph(CPoint position, CSize size) : m_size(size), m_pos(position) {
  MakeGraphFont(m_labelFont, T(0.1 * size.cy), 0, 400, "Arial");
  MakeGraphFont(m_legendFont, T(0.075 * size.cy), 0, 400, "Arial");
}

void C2DBarGraph::SetGraphSize(CSize s) {
  m_size = s;
  MakeGraphFont(m_legendFont, T(0.08 * s.cy), 0, 400, "Arial");
  MakeGraphFont(m_labelFont, T(0.1 * s.cy), 0, 400, "Arial");
}

C2DBarGraph::Frame C2DBarGraph::MakeFrame() const {
  Frame f{};
  f.x = m_pos.x;
  f.y = m_pos.y;
  f.cx = m_size.cx;
  f.cy = m_size.cy;
  f.S = m_data.SegmentCount();
  f.N = m_data.SeriesCount();
  f.P = T(0.6 * f.cx);
  const int S = std::max(f.S, 1);
  f.G = T(f.P / (4.0 * S));
  f.g = T(f.G * 0.125 + 0.5);
  f.catHeight = T(double(f.P) / (f.S == 1 ? 2 : S) * 0.38 + 0.5);
  f.ox = f.x + T(0.15 * f.cx);
  f.oy = f.y + T(0.95 * f.cy);
  f.w = T(double(f.P - (f.S - 1) * f.G + (f.N - 1) * f.S * f.g) / S);
  f.yb = f.oy - T(0.01 * f.cy);
  f.x0 = f.S == 1 ? f.ox + 2 * f.g : f.ox + 4 * f.g;
  f.b = T(double(f.w - (f.N - 1) * f.g) / std::max(f.N, 1));
  f.max = m_data.ScaleMax();
  return f;
}

void C2DBarGraph::DrawAxes(CDC& dc, const Frame& f) const {
  dc.MoveTo(f.ox, f.oy);
  dc.LineTo(f.cx, f.oy);
  dc.MoveTo(f.cx, f.oy);
  dc.LineTo(T(0.98 * f.cx), f.oy - T(0.02 * f.cy));
  dc.MoveTo(f.cx, f.oy);
  dc.LineTo(T(0.98 * f.cx), f.oy + T(0.02 * f.cy));
  const int top = f.y + T(0.05 * f.cy);
  dc.MoveTo(f.ox, f.oy);
  dc.LineTo(f.ox, top);
  dc.MoveTo(f.ox, top);
  dc.LineTo(f.ox - T(0.015 * f.cx), f.y + T(0.085 * f.cy));
  dc.MoveTo(f.ox, top);
  dc.LineTo(f.ox + T(0.015 * f.cx), f.y + T(0.085 * f.cy));
}

void C2DBarGraph::DrawLabels(CDC& dc, const Frame& f) const {
  CFont* oldFont = dc.SelectObject(const_cast<CFont*>(&m_labelFont));
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  const UINT oldAlign = dc.SetTextAlign(TA_RIGHT);
  const COLORREF oldColor = dc.SetTextColor(m_labelsColor);
  const int max = m_data.MaxValue();
  const int lx = f.ox - T(0.02 * f.cx);
  dc.TextOut(lx, f.yb - T(0.85 * f.cy), StrFormat("%d", max));
  dc.TextOut(lx, f.yb - T(0.45 * f.cy), StrFormat("%d", T(max * 0.5)));
  dc.TextOut(lx, f.yb - T(0.05 * f.cy), "0");
  dc.SetTextColor(oldColor);
  dc.SetTextAlign(oldAlign);
  dc.SetBkMode(oldMode);
  dc.SelectObject(oldFont);
}

void C2DBarGraph::DrawSegmentName(CDC& dc, const Frame& f, int segment, int cx0) const {
  CFont font;
  MakeGraphFont(font, f.catHeight, 0, 400, "Arial");
  CFont* oldFont = dc.SelectObject(&font);
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  const UINT oldAlign = dc.SetTextAlign(TA_CENTER);
  dc.TextOut(cx0 + (f.g * f.N + f.w) / 2, f.oy + T(0.01 * f.cy),
             m_data.Segments()[static_cast<std::size_t>(segment)].name);
  dc.SetTextAlign(oldAlign);
  dc.SetBkMode(oldMode);
  dc.SelectObject(oldFont);
}

int C2DBarGraph::DrawSegmentBars(CDC& dc, const Frame& f, int segment, int cx0, int firstSeries, int lastSeries,
                                 int percent) const {
  const auto& series = m_data.Series();
  for (int k = 0; k < f.N; ++k) {
    const C2DSeries& s = series[static_cast<std::size_t>(k)];
    if (k >= firstSeries && k <= lastSeries) {
      const int value = s.values[static_cast<std::size_t>(segment)];
      int h = T(value / f.max * 0.8 * f.cy);
      if (percent != 100)
        h = h * percent / 100;
      CBrush brush(s.color);
      CBrush* old = dc.SelectObject(&brush);
      dc.Rectangle(CRect(cx0, f.yb - h, cx0 + f.b, f.yb));
      dc.SelectObject(old);
    }
    cx0 += k + 1 < f.N ? f.b + f.g : f.b;
  }
  return cx0;
}

void C2DBarGraph::SetAnimation(int on, int code) {
  m_animationOn = on;
  m_animationCode = code;
  m_progress = m_holding = m_holdCounter = 0;
  if (on == 1) {
    if (code == 20 || code == 21)
      m_segmentCounter = 0;
    else if (code == 22)
      m_seriesCounter = 0;
    else if (code == 25)
      m_currentSegment = 0;
    else if (code == 26)
      m_currentSeries = 0;
  }
}

void C2DBarGraph::StepAnimation() {
  const int S = m_data.SegmentCount(), N = m_data.SeriesCount();
  switch (m_animationCode) {
  case 20:
    if (!m_holding)
      ++m_progress;
    if (m_progress >= 100) {
      if (m_holdCounter < 21) {
        m_holding = 1;
        ++m_holdCounter;
      } else {
        m_progress = m_holdCounter = m_holding = 0;
      }
    }
    break;
  case 21:
  case 22: {
    int& counter = m_animationCode == 21 ? m_segmentCounter : m_seriesCounter;
    const int total = m_animationCode == 21 ? S : N;
    if (m_progress >= 100) {
      if (counter < total)
        ++counter;
      if (counter >= total) {
        ++m_holdCounter;
        m_holding = 1;
      }
      if (!m_holding)
        m_progress = 0;
    }
    if (m_holding && m_holdCounter >= 21)
      counter = m_holding = m_holdCounter = m_progress = 0;
    if (!m_holding)
      m_progress += 2;
    break;
  }
  case 25:
  case 26: {
    int& current = m_animationCode == 25 ? m_currentSegment : m_currentSeries;
    const int total = m_animationCode == 25 ? S : N;
    if (m_progress >= 100) {
      ++current;
      if (current >= total)
        current = 0;
      m_progress = 0;
    }
    m_progress += 2;
    break;
  }
  default:
    break;
  }
}

void C2DBarGraph::Draw(CDC& dc) {
  const Frame f = MakeFrame();
  DrawAxes(dc, f);
  if (f.S < 1 || f.N < 1)
    return;
  DrawLabels(dc, f);
  const bool animated = m_animationOn == 1;
  const int code = animated ? m_animationCode : 0;
  if (animated && code != 20 && code != 21 && code != 22 && code != 25 && code != 26)
    return;
  if (code == 25 || code == 26) {
    DrawFading(dc, f);
    return;
  }
  int cx0 = f.x0;
  int barsX = code == 22 ? f.ox + 4 * f.g : f.x0;
  for (int seg = 0; seg < f.S; ++seg) {
    int first = 0, last = f.N - 1, percent = 100;
    bool showName = true;
    if (code == 20) {
      percent = m_progress;
    } else if (code == 21) {
      if (seg + 1 <= m_segmentCounter) {
      } else if (seg == m_segmentCounter) {
        percent = m_progress;
      } else {
        showName = false;
        last = -1;
      }
    } else if (code == 22) {
      last = std::min(m_seriesCounter, f.N - 1);
      if (m_seriesCounter < f.N) {
        // the series after the counter grows, the later ones wait
      }
    }
    if (showName)
      DrawSegmentName(dc, f, seg, cx0);
    if (code == 22) {
      // Series before the counter in full, the counter's own growing.
      const int full = std::min(m_seriesCounter, f.N) - 1;
      DrawSegmentBars(dc, f, seg, barsX, 0, full, 100);
      if (m_seriesCounter < f.N)
        DrawSegmentBars(dc, f, seg, barsX, m_seriesCounter, m_seriesCounter, m_progress);
    } else {
      DrawSegmentBars(dc, f, seg, cx0, first, last, percent);
    }
    const int advance = f.N * f.b + (f.N - 1) * f.g + f.G;
    cx0 += advance;
    barsX += advance;
  }
}

void C2DBarGraph::DrawFading(CDC& dc, const Frame& f) {
  const bool bySegment = m_animationCode == 25;
  const int current = bySegment ? m_currentSegment : m_currentSeries;
  const int advance = f.N * f.b + (f.N - 1) * f.g + f.G;
  // Names keep x0, bars begin at ox + 4g.
  for (int seg = 0; seg < f.S; ++seg)
    if (!bySegment || seg <= current)
      DrawSegmentName(dc, f, seg, f.x0 + seg * advance);
  const int barsX = f.ox + 4 * f.g;
  for (int seg = 0; seg < f.S; ++seg) {
    if (bySegment && seg < current)
      DrawSegmentBars(dc, f, seg, barsX + seg * advance, 0, f.N - 1, 100);
    else if (!bySegment)
      DrawSegmentBars(dc, f, seg, barsX + seg * advance, 0, current - 1, 100);
  }
  if (m_windowSize.cx < 1 || m_windowSize.cy < 1)
    return;
  CDC first, second;
  CBitmap bmp1, bmp2;
  if (!first.CreateCompatibleDC(&dc) || !second.CreateCompatibleDC(&dc) ||
      !bmp1.CreateCompatibleBitmap(&dc, m_windowSize.cx, m_windowSize.cy) ||
      !bmp2.CreateCompatibleBitmap(&dc, m_windowSize.cx, m_windowSize.cy))
    return;
  CBitmap* old1 = first.SelectObject(&bmp1);
  CBitmap* old2 = second.SelectObject(&bmp2);
  first.BitBlt(0, 0, m_windowSize.cx, m_windowSize.cy, &dc, 0, 0, SRCCOPY);
  second.BitBlt(0, 0, m_windowSize.cx, m_windowSize.cy, &dc, 0, 0, SRCCOPY);
  for (int seg = 0; seg < f.S; ++seg) {
    if (bySegment && seg == current)
      DrawSegmentBars(first, f, seg, barsX + seg * advance, 0, f.N - 1, 100);
    else if (!bySegment)
      DrawSegmentBars(first, f, seg, barsX + seg * advance, current, current, 100);
  }
  BLENDFUNCTION blend;
  blend.SourceConstantAlpha = static_cast<std::uint8_t>(T(std::min(m_progress, 100) / 100.0 * 255));
  second.AlphaBlend(f.x, f.y, f.cx, f.cy, &first, f.x, f.y, f.cx, f.cy, blend);
  dc.TransparentBlt(f.x, f.y, f.cx, f.cy, &second, f.x, f.y, f.cx, f.cy, second.GetPixel(f.x, f.y));
  first.SelectObject(old1);
  second.SelectObject(old2);
  first.DeleteDC();
  second.DeleteDC();
}

void C2DBarGraph::DrawLegend(CDC& dc) {
  m_data.DrawLegend(dc, m_pos, m_size, &m_legendFont, m_legendTextColor, m_legendBackColor);
}
