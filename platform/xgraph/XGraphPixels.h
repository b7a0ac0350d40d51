// XGraphPixels.h - pixel positions and sizes of the chart kept to a drawable range. Whatever a chart
// holds (values read from an archive, sizes and boxes set by a client) becomes a coordinate no
// farther than kPixelLimit from the origin before any pixel arithmetic, so sums and differences of
// a few such coordinates stay far inside int.
#pragma once

#include "ui/UiDefs.h"

#include <algorithm>
#include <cmath>

namespace xgraph {

// Coordinates beyond this many pixels are drawn at it: far outside any window, near enough to add.
inline constexpr int kPixelLimit = 1'000'000;

inline int BoundPixel(long long v) {
  return static_cast<int>(std::clamp<long long>(v, -kPixelLimit, kPixelLimit));
}
// A position computed in floating point; NaN has no position and gives 0.
inline int BoundPixel(double v) {
  if (std::isnan(v))
    return 0;
  return static_cast<int>(std::lround(std::clamp(v, -static_cast<double>(kPixelLimit), static_cast<double>(kPixelLimit))));
}
inline CRect BoundRect(const CRect& r) {
  return CRect(BoundPixel(static_cast<long long>(r.left)), BoundPixel(static_cast<long long>(r.top)),
               BoundPixel(static_cast<long long>(r.right)), BoundPixel(static_cast<long long>(r.bottom)));
}

} // namespace xgraph
