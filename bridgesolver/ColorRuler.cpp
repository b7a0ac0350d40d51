// ColorRuler.cpp - the colour ruler's box, mouse handling and layout.
#include "ColorRuler.h"

#include "ColourScale.h"

#include "draftkernel/XPushPrec.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kNear = 5;         // pixels from an edge that still count as on it
constexpr int kMinWidth = 45;    // a dragged width must exceed this
constexpr int kMinHeight = 200;  // a dragged height must exceed this
constexpr int kMaxLabelSteps = 15;
constexpr int kMaxLinedBands = 30;
constexpr double kNoValue = -100.0;

std::string LimitText(double t) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.1f\u2103", t);
  return buf;
}

}  // namespace

int RoundHalfAway(double v) { return static_cast<int>(std::lround(v)); }

double& ColorRuler::HeightRatio() {
  static double ratio = 0.0;
  return ratio;
}

std::optional<int>& ColorRuler::LastHitMode() {
  static std::optional<int> mode;
  return mode;
}

int ColorRuler::HitCodeAt(int x, int y) const {
  const int right = m_left + m_width;
  const int bottom = m_top + m_height;
  const bool nearLeft = std::abs(x - m_left) <= kNear, nearRight = std::abs(x - right) <= kNear;
  const bool nearTop = std::abs(y - m_top) <= kNear, nearBottom = std::abs(y - bottom) <= kNear;
  const bool inLeft = x - m_left > kNear, inRight = right - x > kNear;
  const bool inTop = y - m_top > kNear, inBottom = bottom - y > kNear;
  if (nearLeft && nearBottom) return 1;
  if (nearLeft && inTop && inBottom) return 2;
  if (nearLeft && nearTop) return 3;
  if (nearTop && inLeft && inRight) return 4;
  if (nearRight && nearTop) return 5;
  if (nearRight && inTop && inBottom) return 6;
  if (nearRight && nearBottom) return 7;
  if (nearBottom && inLeft && inRight) return 8;
  if (inLeft && inRight && inTop && inBottom) return 9;
  return 0;
}

RulerCursor RulerCursorFor(int hitCode, int mode) {
  switch (hitCode) {
  case 4:
  case 8: return RulerCursor::kSizeNS;
  case 3:
  case 7: return RulerCursor::kSizeNWSE;
  case 2:
  case 6: return RulerCursor::kSizeWE;
  case 1:
  case 5: return RulerCursor::kSizeNESW;
  case 9: return RulerCursor::kSizeAll;
  default: return mode == 0 || mode == 1 ? RulerCursor::kCross : RulerCursor::kArrow;
  }
}

RulerHitResult ColorRuler::HitTestRuler(int x, int y, int mode) {
  RulerHitResult result;
  std::optional<int>& last = LastHitMode();
  if (!last) last = mode;
  if (*last != mode) {
    result.cursor = mode == 0 || mode == 1 ? RulerCursor::kCross : RulerCursor::kArrow;
    last = mode;
  }
  const int code = HitCodeAt(x, y);
  if (code != m_hitCode) {
    m_hitCode = code;
    result.invalidate = true;
    result.cursor = RulerCursorFor(code, mode);
  }
  return result;
}

void ColorRuler::ResizeRuler(int x, int y) {
  const int right = m_left + m_width;
  const int bottom = m_top + m_height;
  auto fromLeft = [&] {
    if (right - x > kMinWidth) {
      m_width = right - x;
      m_left = x;
    }
  };
  auto fromRight = [&] {
    if (x - m_left > kMinWidth) m_width = x - m_left;
  };
  auto fromTop = [&] {
    if (bottom - y > kMinHeight) {
      m_height = bottom - y;
      m_top = y;
    }
  };
  auto fromBottom = [&] {
    if (y - m_top > kMinHeight) m_height = y - m_top;
  };
  switch (m_hitCode) {
  case 1: fromLeft(); fromBottom(); break;
  case 2: fromLeft(); break;
  case 3: fromLeft(); fromTop(); break;
  case 4: fromTop(); break;
  case 5: fromRight(); fromTop(); break;
  case 6: fromRight(); break;
  case 7: fromRight(); fromBottom(); break;
  case 8: fromBottom(); break;
  default: break;
  }
}

void ColorRuler::StartMove(int x, int y) {
  m_grabX = x - m_left;
  m_grabY = y - m_top;
}

void ColorRuler::MoveRuler(int x, int y, int clientWidth, int clientHeight) {
  m_left = static_cast<int>(x - m_grabX);
  m_top = static_cast<int>(y - m_grabY);
  m_left = std::max(m_left, 1);
  m_top = std::max(m_top, 1);
  if (m_left + m_width > clientWidth) m_left = clientWidth - m_width;
  if (m_top + m_height > clientHeight) m_top = clientHeight - m_height;
}

void ColorRuler::FollowControlHeight(int controlHeight) {
  double& ratio = HeightRatio();
  if (std::fabs(ratio) < _distSnap) {
    if (controlHeight != 0) ratio = static_cast<double>(m_height) / controlHeight;
    return;
  }
  const int height = RoundHalfAway(ratio * controlHeight);
  if (height >= kMinHeight) m_height = height;
}

RulerLayout LayoutColorRuler(const ColorRuler& ruler, int n, double tmax, double tmin, int mode, bool showMinimum) {
  RulerLayout layout;
  if (n < 1) return layout;
  const int w = ruler.m_width, h = ruler.m_height;
  layout.unit = RoundHalfAway(h / 50.0);
  const int margin = (showMinimum ? 7 : 2) * layout.unit;
  layout.barTop = ruler.m_top + margin;
  layout.barHeight = h - 3 * layout.unit - margin;
  layout.barWidth = RoundHalfAway(0.2 * w);
  layout.rowHeight = static_cast<double>(layout.barHeight) / n;
  const double dT = (tmax - tmin) / n;

  std::vector<unsigned long> colours;
  GetColorArray(colours, n);
  for (int k = 0; k < n; ++k) {
    RulerInterval in;
    in.top = layout.barTop + k * layout.rowHeight;
    in.bottom = layout.barTop + (k + 1) * layout.rowHeight;
    in.topTemperature = tmax - k * dT;
    in.bottomTemperature = tmax - (k + 1) * dT;
    if (mode == 2)
      in.drawn = std::fabs(in.topTemperature - kNoValue) >= _distSnap &&
                 std::fabs(in.bottomTemperature - kNoValue) >= _distSnap;
    const double t = k == 0 ? tmax : (k == n - 1 ? tmin : tmax - (k + 0.5) * dT);
    GetColor1(colours, t, in.colour);
    layout.intervals.push_back(in);
  }
  if (mode == 3 && n <= kMaxLinedBands)
    for (int j = 1; j <= n; ++j) layout.lineYs.push_back(layout.barTop + j * layout.rowHeight);

  const int m = std::min(n, kMaxLabelSteps);
  const double dTl = (tmax - tmin) / m;
  const double dyl = static_cast<double>(layout.barHeight) / m;
  for (int k = 0; k <= n; ++k) {
    std::string text = LimitText(tmax - k * dT);
    if (text.size() > layout.longestText.size()) layout.longestText = std::move(text);
  }
  layout.labelWidthLimit = RoundHalfAway(0.7 * (w - layout.barWidth - 5));
  layout.labelHeightLimit = RoundHalfAway(0.7 * dyl);
  for (int i = 0; i <= m; ++i) layout.labels.push_back({LimitText(tmax - i * dTl), layout.barTop + i * dyl});
  return layout;
}
