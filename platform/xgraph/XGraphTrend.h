// XGraphTrend.h - trends and moving averages of a curve's points.
//
// Trends are least-squares polynomials in x: the result holds the trend at each of the curve's
// points, then `extra` points beyond the last one, spaced by the curve's mean x step. No result
// (nullopt) when the polynomial cannot be fitted: fewer points than coefficients, all x alike, a
// negative degree or count.
//
// Moving averages give one point per point of the curve, with the curve's x. Point i averages the
// y values of a window of the points up to i (the window never reaches before point 0): simple
// (equal weights), linear (weights 1, 2, ... m, the newest heaviest), triangular (weights rising to
// the middle of the window and falling after it) over m = min(i + 1, span) points; exponential with
// the smoothing 2 / (span + 1), started at point 0. The sine-weighted average is described at its
// function. No result for a span below 1.
#pragma once

#include "xgraph/TDataPoint.h"

#include <optional>
#include <vector>

namespace xgraph {

using Points = std::vector<TDataPoint>;

std::optional<Points> LinearTrend(const Points& curve, int extra);
std::optional<Points> CubicTrend(const Points& curve, int extra);
std::optional<Points> PolynomialTrend(const Points& curve, int degree, int extra);

std::optional<Points> SimpleMovingAverage(const Points& curve, int span);
std::optional<Points> ExponentialMovingAverage(const Points& curve, int span);
std::optional<Points> LinearMovingAverage(const Points& curve, int span);
std::optional<Points> TriangularMovingAverage(const Points& curve, int span);
// Kept as the chart has always computed it: point 0 is copied, and point i (i >= 1) averages the
// y values of points i - m + 1 .. i with m = min(i, span), weighted by sin(k pi / (span + 1)) for
// k = 1 (the oldest) .. m; so point 0 never takes part in any window.
std::optional<Points> SineWeightedMovingAverage(const Points& curve, int span);

} // namespace xgraph
