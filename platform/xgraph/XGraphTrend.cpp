// XGraphTrend.cpp - least-squares polynomial trends (normal equations in a centred and scaled x,
// solved with partial pivoting) and the moving averages.
#include "xgraph/XGraphTrend.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace xgraph {

namespace {

// Centre and scale of the x values: the fit works in t = (x - centre) / scale, within [-1, 1].
struct Frame {
  double centre = 0, scale = 1;
};

// For x values 10, 20 and 60 the centre is 30 and the scale 30, so t runs from about -0.67 to 1.
// Without this, high powers of large x values would swamp the low ones in the sums.
std::optional<Frame> FrameOf(const Points& curve) {
  double sum = 0;
  for (const TDataPoint& p : curve)
    sum += p.fXVal;
  Frame f;
  f.centre = sum / static_cast<double>(curve.size());
  double span = 0;
  for (const TDataPoint& p : curve)
    span = std::max(span, std::fabs(p.fXVal - f.centre));
  // Also rejects x values that are not finite: a NaN centre leaves the span at 0, because std::max
  // keeps its first argument against NaN, and an infinite one makes the span infinite.
  if (!(span > 0) || !std::isfinite(span))
    return std::nullopt;
  f.scale = span;
  return f;
}

// Coefficients in t, lowest power first.
std::optional<std::vector<double>> FitInFrame(const Points& curve, int degree, const Frame& f) {
  const std::size_t k = static_cast<std::size_t>(degree) + 1;
  std::vector<std::vector<double>> a(k, std::vector<double>(k + 1, 0.0));
  // The matrix needs the powers of t from 0 to twice the degree: 7 of them for a cubic. Cell (r,
  // c) sums t^(r + c), and the extra last column sums y t^r.
  std::vector<double> powers(2 * k - 1);
  for (const TDataPoint& p : curve) {
    const double t = (p.fXVal - f.centre) / f.scale;
    double v = 1;
    for (double& w : powers) {
      w = v;
      v *= t;
    }
    for (std::size_t r = 0; r < k; ++r) {
      for (std::size_t c = 0; c < k; ++c)
        a[r][c] += powers[r + c];
      a[r][k] += p.fYVal * powers[r];
    }
  }
  // The sums grow with the number of points, so the pivot test is relative to the largest diagonal
  // cell.
  double largest = 0;
  for (std::size_t r = 0; r < k; ++r)
    largest = std::max(largest, std::fabs(a[r][r]));
  for (std::size_t col = 0; col < k; ++col) {
    std::size_t pivot = col;
    for (std::size_t r = col + 1; r < k; ++r)
      if (std::fabs(a[r][col]) > std::fabs(a[pivot][col]))
        pivot = r;
    // Catches too few different x values, which the count check lets through: x = 1, 1, 2 cannot
    // fix a parabola. Rounding may leave a tiny pivot instead of 0, and the negated test also
    // stops NaN.
    if (!(std::fabs(a[pivot][col]) > 1e-12 * largest))
      return std::nullopt; // the points do not determine the polynomial
    std::swap(a[col], a[pivot]);
    for (std::size_t r = col + 1; r < k; ++r) {
      const double m = a[r][col] / a[col][col];
      for (std::size_t c = col; c <= k; ++c)
        a[r][c] -= m * a[col][c];
    }
  }
  std::vector<double> coef(k);
  // Solves from the highest power down, since each row needs the coefficients after it. The test
  // decrements r, so the unsigned index ends cleanly at 0.
  for (std::size_t r = k; r-- > 0;) {
    double s = a[r][k];
    for (std::size_t c = r + 1; c < k; ++c)
      s -= a[r][c] * coef[c];
    coef[r] = s / a[r][r];
  }
  // A y value that is not finite reaches only the last column, so the pivot test misses it; it
  // shows up here.
  for (double c : coef)
    if (!std::isfinite(c))
      return std::nullopt;
  return coef;
}

double Eval(const std::vector<double>& coefT, const Frame& f, double x) {
  const double t = (x - f.centre) / f.scale;
  double y = 0;
  // Horner's scheme from the highest power: coefficients 1, 2, 3 at t = 2 give 3, then 8, then 17.
  // The frame must be the one the coefficients were fitted in.
  for (std::size_t i = coefT.size(); i-- > 0;)
    y = y * t + coefT[i];
  return y;
}

bool Fittable(const Points& curve, int degree, int extra) {
  // The sign of the degree is tested before the cast, which would turn a negative one into a huge
  // count.
  return degree >= 0 && extra >= 0 && curve.size() >= static_cast<std::size_t>(degree) + 1;
}

// A weighted average over a window of points [first, last] with weight(k) for k = 1 .. m.
template <class Weight> double Weighted(const Points& curve, std::size_t first, std::size_t last, Weight weight) {
  double sum = 0, weights = 0;
  const int m = static_cast<int>(last - first + 1);
  for (int k = 1; k <= m; ++k) {
    const double w = weight(k, m);
    sum += w * curve[first + static_cast<std::size_t>(k - 1)].fYVal;
    weights += w;
  }
  return weights != 0 ? sum / weights : curve[last].fYVal;
}

template <class Weight> std::optional<Points> WindowAverage(const Points& curve, int span, Weight weight) {
  if (span < 1)
    return std::nullopt;
  Points out(curve.size());
  for (std::size_t i = 0; i < curve.size(); ++i) {
    // The window grows until it holds `span` points: for span 3 the sizes are 1, 2, 3, 3 and the
    // first indices 0, 0, 0, 1, so i + 1 - m never goes below 0.
    const std::size_t m = std::min(i + 1, static_cast<std::size_t>(span));
    out[i] = {curve[i].fXVal, Weighted(curve, i + 1 - m, i, weight)};
  }
  return out;
}

} // namespace

std::optional<Points> PolynomialTrend(const Points& curve, int degree, int extra) {
  if (!Fittable(curve, degree, extra))
    return std::nullopt;
  const auto frame = FrameOf(curve);
  if (!frame)
    return std::nullopt;
  const auto coefT = FitInFrame(curve, degree, *frame);
  if (!coefT)
    return std::nullopt;
  Points out;
  out.reserve(curve.size() + static_cast<std::size_t>(extra));
  for (const TDataPoint& p : curve)
    out.push_back({p.fXVal, Eval(*coefT, *frame, p.fXVal)});
  // The divisor is not 0: a single point has span 0 and already ended in FrameOf. Five points from
  // x = 0 to 12 give a step of 3, so the extra points lie at 15, 18 and so on.
  const double step = (curve.back().fXVal - curve.front().fXVal) / static_cast<double>(curve.size() - 1);
  for (int i = 1; i <= extra; ++i) {
    const double x = curve.back().fXVal + step * i;
    out.push_back({x, Eval(*coefT, *frame, x)});
  }
  return out;
}

std::optional<Points> LinearTrend(const Points& curve, int extra) { return PolynomialTrend(curve, 1, extra); }

std::optional<Points> CubicTrend(const Points& curve, int extra) { return PolynomialTrend(curve, 3, extra); }

std::optional<Points> SimpleMovingAverage(const Points& curve, int span) {
  return WindowAverage(curve, span, [](int, int) { return 1.0; });
}

std::optional<Points> LinearMovingAverage(const Points& curve, int span) {
  return WindowAverage(curve, span, [](int k, int) { return static_cast<double>(k); });
}

std::optional<Points> TriangularMovingAverage(const Points& curve, int span) {
  // A window of 5 gets the weights 1, 2, 3, 2, 1; one of 4 gets 1, 2, 2, 1.
  return WindowAverage(curve, span, [](int k, int m) { return static_cast<double>(std::min(k, m + 1 - k)); });
}

std::optional<Points> ExponentialMovingAverage(const Points& curve, int span) {
  if (span < 1)
    return std::nullopt;
  // Span 9 gives 0.2; span 1 gives 1, which returns the curve unchanged.
  const double alpha = 2.0 / (span + 1.0);
  Points out(curve.size());
  // Each result builds on the one before, so the order matters, and a NaN in y carries on through
  // all later points.
  for (std::size_t i = 0; i < curve.size(); ++i)
    out[i] = {curve[i].fXVal, i == 0 ? curve[0].fYVal : alpha * curve[i].fYVal + (1 - alpha) * out[i - 1].fYVal};
  return out;
}

std::optional<Points> SineWeightedMovingAverage(const Points& curve, int span) {
  if (span < 1)
    return std::nullopt;
  Points out(curve.size());
  const double n = span + 1.0;
  for (std::size_t i = 0; i < curve.size(); ++i) {
    if (i == 0) {
      out[0] = curve[0];
      continue;
    }
    const std::size_t m = std::min(i, static_cast<std::size_t>(span));
    // The angle is divided by span + 1, not by the window's size, so a short early window uses
    // only the first weights: span 3 has about 0.71, 1, 0.71, and point 2 uses 0.71 and 1. Point 1
    // has a window of one and keeps its own y.
    out[i] = {curve[i].fXVal, Weighted(curve, i + 1 - m, i, [n](int k, int) { return std::sin(k * std::numbers::pi / n); })};
  }
  return out;
}

} // namespace xgraph
