// GraphScale.cpp - layout, vertical scale and bar widths of the weather chart.
#include "weather/GraphScale.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr double kEpsilon = 0.00001;
// Values beyond this magnitude (only a damaged weather file has them) are scaled as if at it: the
// axis reaches at most about three times the largest magnitude, and its tick labels are ints.
constexpr double kValueLimit = std::numeric_limits<int>::max() / 4;
} // namespace

SGraphLayout LayoutGraph(int width, int height) {
  SGraphLayout l;
  l.width = std::max(width, 200);
  l.height = std::max(height, 200);
  l.left = std::max(l.width / 15, 45);
  l.bottom = std::max(l.height / 15, 30);
  l.top = 2 * (l.left / 5);
  l.legendGap = std::max(l.width / 50, 2);
  l.legendWidth = std::min(static_cast<int>(0.21 * l.width), 150);
  const int w = l.width - l.legendWidth - l.legendGap - l.left;
  const int h = l.height - l.bottom - l.top;
  l.graph = CRect(l.left, l.top, l.left + w, l.top + h);
  return l;
}

int PlotExtent(int side) { return side - std::max(static_cast<int>(0.08 * side), 14); }

int SGraphScale::TickLabel(int i) const { return static_cast<int>(axisMin + i * step); }

SGraphScale ScaleOf(const std::vector<double>& values) {
  // Values that are not numbers are left out of the scale.
  double vmin = 0, vmax = 0;
  bool any = false;
  for (double v : values) {
    if (!std::isfinite(v))
      continue;
    v = std::clamp(v, -kValueLimit, kValueLimit);
    vmin = any ? std::min(vmin, v) : v;
    vmax = any ? std::max(vmax, v) : v;
    any = true;
  }
  if (vmin > -kEpsilon)
    vmin = 0;
  if (vmax < kEpsilon)
    vmax = 0;
  SGraphScale s;
  long long d = static_cast<long long>((vmax - vmin) / 10);
  int e = 0;
  while (d > 9) {
    d /= 10;
    ++e;
  }
  const int multiplier = d <= 0 ? 1 : d == 1 ? 2 : d < 5 ? 5 : 10;
  s.step = multiplier * std::pow(10.0, e);
  if (vmin == 0) {
    s.axisMin = 0;
  } else {
    const double magnitude = std::fabs(vmin);
    if (magnitude < s.step + kEpsilon)
      s.axisMin = -s.step;
    else
      s.axisMin = -s.step * std::ceil(std::ceil(magnitude) / s.step);
  }
  int n = 1;
  while (s.axisMin + n * s.step < vmax - kEpsilon)
    ++n;
  s.intervals = std::max(n, 6);
  return s;
}

SBarWidths BarWidths(int a, int s) {
  s = std::max(s, 1);
  SBarWidths b;
  if (a > 8 * s) {
    if (a >= 44 * s + 4) {
      b = {40, 4, a - 44 * s + 4};
    } else {
      int v = (a - 4 * s - 4) / s;
      int g = 4;
      if (v < 20) {
        v = 5 * a / (6 * s + 1);
        g = v / 5;
      }
      v = std::max(v, 1);
      g = std::max(g, 0);
      b = {v, g, std::max(g + a - (v + g) * s, 0)};
    }
  } else if (a == 8 * s) {
    b = {6, 2, 2};
  } else if (a >= 7 * s) {
    b = {6, 1, a + 1 - 7 * s};
  } else if (a >= 6 * s) {
    b = {5, 1, a + 1 - 6 * s};
  } else if (a >= s) {
    const int v = a / s; // 1 .. 5
    b = {v, 0, a - v * s};
  } else {
    b = {0, 0, 0};
  }
  return b;
}
