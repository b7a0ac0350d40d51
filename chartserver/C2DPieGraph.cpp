// C2DPieGraph.cpp - slices, wedges, legend and animations of the flat pie.
#include "C2DPieGraph.h"

#include "C2DCategoryData.h"

#include "base/StrFormat.h"
#include "ui/MessageBoxService.h"

#include <cmath>
#include <numbers>

namespace {
// Keeps a list of percent slices with their running sum and paints them as wedges of an ellipse,
// at rest or animated. Adding, updating and deleting keep m_sum in line with the list, and the
// sweep animation scales itself by that sum. StepAnimation only moves the counters; Draw reads
// them and decides which slices are whole, partial or fading. Wedges are set by points on the
// ellipse, and each one starts where the one before it ended.
int PiePixel(double v) { return static_cast<int>(v); }
constexpr double kTwoPi = 2 * std::numbers::pi;
} // namespace

double AcceptedPiePercent(double sum, double percent) {
  if (percent < 0)
    return -1;
  if (percent > 100)
    return 100;
  // With 70 percent taken, a request for 50 is cut to 30. With 100 taken the rest is 0, which the
  // last line turns into -1, so the slice is dropped.
  if (sum + percent > 100)
    percent = 100 - sum;
  return percent > 0 ? percent : -1;
}

C2DPieGraph::C2DPieGraph(CPoint position, CSize size) : m_size(size), m_pos(position) {
  MakeGraphFont(m_legendFont, PiePixel(0.1 * size.cy), 0, 400, "Arial");
  RestartPoint();
}

void C2DPieGraph::SetGraphSize(CSize s) {
  m_size = s;
  MakeGraphFont(m_legendFont, PiePixel(0.1 * s.cy), PiePixel(0.035 * s.cx), 400, "Times New Roman");
}

void C2DPieGraph::RestartPoint() { m_start = CPoint(m_pos.x + m_size.cx, m_pos.y + m_size.cy / 2); }

void C2DPieGraph::Recompute() {
  // The sum is added up afresh, because after a replaced or deleted share the old total no longer
  // fits the list.
  m_sum = 0;
  for (std::size_t i = 0; i < m_slices.size(); ++i) {
    m_slices[i].index = static_cast<int>(i) + 1;
    m_sum += m_slices[i].percent;
  }
}

void C2DPieGraph::AddSegment(double percent, COLORREF color, const std::string& label) {
  const double accepted = AcceptedPiePercent(m_sum, percent);
  // A share that does not fit is dropped without a message, unlike a bad percent in UpdateSegment.
  if (accepted < 0)
    return;
  m_slices.push_back({static_cast<int>(m_slices.size()) + 1, accepted, color, label});
  m_sum += accepted;
}

void C2DPieGraph::UpdateSegment(int index, int percent, COLORREF color, const std::string& label) {
  if (index < 1 || index > static_cast<int>(m_slices.size())) {
    AfxMessageBox("Index is out of bounds...");
    return;
  }
  if (percent <= 0) {
    AfxMessageBox("Percent is not valid...");
    return;
  }
  C2DPieSlice& s = m_slices[static_cast<std::size_t>(index - 1)];
  s.percent = percent; // no cap: an update may take the pie over 100 percent
  s.color = color;
  s.label = label;
  Recompute();
  // The changed shares are shown from the start of the animation, so progress and the counter of
  // the active animation go back to zero.
  m_progress = 0;
  RestartPoint();
  if (m_animationOn == 1) {
    if (m_animationCode == 10)
      m_sweep = m_drawnShare = 0;
    else if (m_animationCode == 11)
      m_currentSlice = 0;
  }
}

void C2DPieGraph::DeleteSegment(int index) {
  if (index < 1 || index > static_cast<int>(m_slices.size())) {
    AfxMessageBox("Index is out of bounds...");
    return;
  }
  m_slices.erase(m_slices.begin() + (index - 1));
  Recompute();
}

void C2DPieGraph::Clear() {
  m_slices.clear();
  m_sum = 0;
}

std::string C2DPieGraph::LegendText(const C2DPieSlice& slice) {
  // The percent sign is passed as an argument so that the format string does not read it as the
  // start of a conversion.
  return StrFormat("(%.1f%s)  %s", slice.percent, "%", slice.label);
}

CPoint C2DPieGraph::RoundedPoint(double a) const {
  const double cx = m_size.cx, cy = m_size.cy;
  // Half a pixel is added before the cut, and the sine is subtracted because screen y grows
  // downwards. In a 200 by 200 box at 45 degrees this gives (171, 29) from the corner, where
  // TruncatedPoint gives (170, 30).
  return CPoint(m_pos.x + PiePixel(std::cos(a) * cx * 0.5 + cx * 0.5 + 0.5), m_pos.y + PiePixel(cy * 0.5 - std::sin(a) * cy * 0.5 + 0.5));
}

CPoint C2DPieGraph::TruncatedPoint(double e) const {
  const int hx = m_size.cx / 2, hy = m_size.cy / 2;
  return CPoint(m_pos.x + hx + PiePixel(std::cos(e) * hx), m_pos.y + hy - PiePixel(std::sin(e) * hy));
}

void C2DPieGraph::Wedge(CDC& dc, CPoint from, CPoint to, COLORREF color) const {
  CBrush brush(color);
  CBrush* old = dc.SelectObject(&brush);
  // Pie runs anticlockwise from the first point to the second by default, which matches the
  // direction of the slice angles. When both points coincide it fills the whole ellipse.
  dc.Pie(m_pos.x, m_pos.y, m_pos.x + m_size.cx, m_pos.y + m_size.cy, from.x, from.y, to.x, to.y);
  dc.SelectObject(old);
}

void C2DPieGraph::SetAnimation(int on, int code) {
  m_animationOn = on;
  m_animationCode = code;
  RestartPoint();
  m_progress = 0;
  if (on == 1) {
    if (code == 10)
      m_sweep = m_drawnShare = 0;
    else if (code == 11)
      m_currentSlice = 0;
  }
}

void C2DPieGraph::StepAnimation() {
  if (m_animationCode == 10) {
    // Progress runs up to 101, one past the full share, because Draw counts a slice as whole only
    // when progress is greater than its end share. The next call begins again at 1.
    if (m_progress <= 100) {
      m_progress += 1;
    } else {
      m_drawnShare = 0;
      m_progress = 0;
      RestartPoint();
      m_progress = 1;
    }
    // The sweep covers only the part of the circle that is taken: with a sum of 50 and progress 40
    // it is 0.4 of half a turn, or 72 degrees.
    m_sweep = m_progress * (m_sum / 100 * kTwoPi) / 100;
  } else if (m_animationCode == 11) {
    // Each slice fades in over 50 calls of 2; then the next one takes its turn, and after the last
    // slice the first one returns.
    if (m_progress >= 100) {
      ++m_currentSlice;
      m_progress = 0;
      if (m_currentSlice >= static_cast<int>(m_slices.size())) {
        m_currentSlice = 0;
        RestartPoint();
      }
    }
    m_progress += 2;
  }
}

void C2DPieGraph::Draw(CDC& dc) {
  m_drawnShare = 0;
  if (m_slices.empty())
    return;
  if (m_animationOn != 1) {
    CPoint start(m_pos.x + m_size.cx, m_pos.y + m_size.cy / 2);
    double a = 0;
    for (const C2DPieSlice& s : m_slices) {
      double e = a + s.percent / 100 * kTwoPi;
      if (e > kTwoPi)
        e -= kTwoPi;
      const CPoint end = TruncatedPoint(e);
      Wedge(dc, start, end, s.color);
      // Reusing the end point as the next start keeps neighbouring wedges free of gaps caused by
      // rounding.
      start = end;
      a += s.percent / 100 * kTwoPi;
    }
    return;
  }
  if (m_animationCode == 10) {
    CPoint start(m_pos.x + m_size.cx, m_pos.y + m_size.cy / 2);
    double a = 0;
    std::size_t i = 0;
    for (; i < m_slices.size(); ++i) {
      const C2DPieSlice& s = m_slices[i];
      // The end of the slice as a percentage of the sum, not of the circle. Slices of 20 and 30
      // end at 40 and 100, so at progress 41 the first is whole and the second is drawn up to the
      // sweep angle.
      const int endShare = PiePixel((m_drawnShare + s.percent) / m_sum * 100 + 0.5);
      if (!(m_progress > endShare))
        break;
      const CPoint end = RoundedPoint(a + s.percent / 100 * kTwoPi);
      // A slice too thin to move the end point is left out, since equal points would make Pie fill
      // the whole ellipse.
      if (!(end == start))
        Wedge(dc, start, end, s.color);
      start = end;
      a += s.percent / 100 * kTwoPi;
      m_drawnShare += s.percent;
    }
    if (i < m_slices.size()) {
      const CPoint end = RoundedPoint(m_sweep);
      // The sweep must have passed the finished slices; otherwise the wedge would run almost the
      // whole way round.
      if (!(end == start) && m_sweep > a)
        Wedge(dc, start, end, m_slices[i].color);
    }
    m_start = start;
  } else if (m_animationCode == 11) {
    CPoint start(m_pos.x + m_size.cx, m_pos.y + m_size.cy / 2);
    double a = 0;
    // Slices may have been deleted since the last step, so the current index is held within the
    // list.
    const int current = std::min(m_currentSlice, static_cast<int>(m_slices.size()) - 1);
    for (int i = 0; i < current; ++i) {
      const C2DPieSlice& s = m_slices[static_cast<std::size_t>(i)];
      const CPoint end = RoundedPoint(a + s.percent / 100 * kTwoPi);
      if (!(end == start))
        Wedge(dc, start, end, s.color);
      start = end;
      a += s.percent / 100 * kTwoPi;
    }
    // The fade needs bitmaps of the window's size; without one, only the finished slices are
    // shown.
    if (m_windowSize.cx < 1 || m_windowSize.cy < 1)
      return;
    const C2DPieSlice& s = m_slices[static_cast<std::size_t>(current)];
    double e = a + s.percent / 100 * kTwoPi;
    if (e > kTwoPi)
      e -= kTwoPi;
    const CPoint end = TruncatedPoint(e);
    CDC first, second;
    CBitmap b1, b2;
    if (!first.CreateCompatibleDC(&dc) || !second.CreateCompatibleDC(&dc) ||
        !b1.CreateCompatibleBitmap(&dc, m_windowSize.cx, m_windowSize.cy) ||
        !b2.CreateCompatibleBitmap(&dc, m_windowSize.cx, m_windowSize.cy))
      return;
    first.SelectObject(&b1);
    second.SelectObject(&b2);
    // Both bitmaps start as copies of what is already drawn. The slice is painted on the first
    // alone, so blending the first over the second changes only the slice's pixels.
    first.BitBlt(0, 0, m_windowSize.cx, m_windowSize.cy, &dc, 0, 0, SRCCOPY);
    second.BitBlt(0, 0, m_windowSize.cx, m_windowSize.cy, &dc, 0, 0, SRCCOPY);
    Wedge(first, start, end, s.color);
    BLENDFUNCTION blend;
    // Progress becomes opacity: 50 gives 127 and 100 gives 255, which is fully opaque.
    blend.SourceConstantAlpha = static_cast<std::uint8_t>(PiePixel(std::min(m_progress, 100.0) / 100 * 255));
    second.AlphaBlend(m_pos.x, m_pos.y, m_size.cx, m_size.cy, &first, m_pos.x, m_pos.y, m_size.cx, m_size.cy, blend);
    // The corner of the box lies outside the ellipse, so its colour serves as the transparent one
    // and pixels of that colour are not copied.
    dc.TransparentBlt(m_pos.x, m_pos.y, m_size.cx, m_size.cy, &second, m_pos.x, m_pos.y, m_size.cx, m_size.cy,
                      second.GetPixel(m_pos.x, m_pos.y));
    if (m_progress >= 100)
      m_start = end;
  }
}

void C2DPieGraph::DrawLegend(CDC& dc) {
  const int x = m_pos.x, y = m_pos.y, cx = m_size.cx, cy = m_size.cy;
  const int count = static_cast<int>(m_slices.size());
  CFont* oldFont = dc.SelectObject(&m_legendFont);
  const int h = dc.GetTextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZ").cy;
  const int off = (cy - count * h) / 2;
  CBrush back(m_legendBackColor);
  CBrush* oldBrush = dc.SelectObject(&back);
  dc.Rectangle(CRect(x + PiePixel(1.1 * cx), y + off, x + PiePixel(1.75 * cx), y + PiePixel((count + 0.5) * h + off)));
  dc.SelectObject(oldBrush);
  const COLORREF oldText = dc.SetTextColor(m_legendTextColor);
  int ey = y + PiePixel(0.014 * cy) + off;
  for (const C2DPieSlice& s : m_slices) {
    const int left = x + PiePixel(1.15 * cx);
    const CRect square(left, ey + PiePixel(0.05 * cy) / 2, left + PiePixel(0.1 * cx), ey + PiePixel(0.075 * cy));
    dc.FillSolidRect(square, s.color);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    dc.TextOut(square.right + PiePixel(0.01 * cx), ey, LegendText(s));
    dc.SetBkMode(oldMode);
    // Rows advance by the height of their own label, while the box was sized from the height of
    // the sample text.
    ey += dc.GetTextExtent(s.label).cy;
  }
  dc.SetTextColor(oldText);
  dc.SelectObject(oldFont);
}
