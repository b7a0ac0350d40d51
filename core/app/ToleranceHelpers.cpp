// ToleranceHelpers.cpp - tolerance comparisons, the angle cycle and the rectangle test.
#include "app/ToleranceHelpers.h"

#include "draftkernel/PolyConvert.h"
#include "draftkernel/XPoint.h"
#include "draftkernel/XPoly2D.h"

#include <cmath>
#include <numbers>

namespace {

// The items of a list in order, null ones passed over. Walking by index only moves the list's
// cursor, which is not part of its value.
template <class F> void ForEachItem(const DList<int>& list, F f) {
  auto& walk = const_cast<DList<int>&>(list);
  for (int i = 0; i < walk.Length(); ++i)
    if (const int* item = walk[i])
      f(*item);
}

} // namespace

int IsEqual(double a, double b, double tol) { return std::fabs(b - a) < tol ? 1 : 0; }

double KeepInCyc(double& value, double lo, double hi) {
  const double period = hi - lo;
  if (!std::isfinite(value) || !(period > 0.0) || !std::isfinite(period))
    return value;
  if (!(std::fabs(value - lo) <= kCycleWalkLimit * period)) {
    // Far away (or so far that value - lo overflows): both remainders are exact, and the value
    // keeps its place in the cycle up to one rounding of the sum.
    value = lo + (std::fmod(value, period) - std::fmod(lo, period));
  }
  while (value < lo) {
    if (IsEqual(value, lo, kTolCycleEnd) == 1)
      break;
    const double next = value + period;
    if (next == value)
      break; // the period is below the value's precision: no step would move it
    value = next;
  }
  while (value > hi) {
    const double next = value - period;
    if (next == value)
      break;
    value = next;
  }
  if (IsEqual(value, lo, kTolCycleEnd) == 1 || IsEqual(value, hi, kTolCycleEnd) == 1)
    value = lo;
  return value;
}

bool IsRAngEqual(double a, double b, double tol) {
  constexpr double twoPi = 2.0 * std::numbers::pi;
  auto reduce = [](double angle) {
    KeepInCyc(angle, 0.0, twoPi);
    return std::isfinite(angle) && twoPi - angle < kTolFullTurn ? 0.0 : angle;
  };
  return IsEqual(reduce(a), reduce(b), tol) == 1;
}

bool GetMinMaxVal(const DList<int>& list, int& minVal, int& maxVal) {
  minVal = 0;
  maxVal = 0;
  bool any = false;
  ForEachItem(list, [&](int v) {
    if (!any) {
      minVal = maxVal = v;
      any = true;
    } else if (v < minVal) {
      minVal = v;
    } else if (v > maxVal) {
      maxVal = v;
    }
  });
  return any;
}

bool DListFind(const DList<int>& list, int value) {
  bool found = false;
  ForEachItem(list, [&](int v) { found = found || v == value; });
  return found;
}

bool XptEqualX(const XPoint& p, const XPoint& q, double tol) { return std::fabs(p.x - q.x) < tol; }
bool XptEqualY(const XPoint& p, const XPoint& q, double tol) { return std::fabs(p.y - q.y) < tol; }

bool IsRectangleEncls(const XPoly2D& poly, double tol) {
  if (poly.GetCount() != 4)
    return false;
  const XPoint& p0 = poly[0];
  const XPoint& p1 = poly[1];
  const XPoint& p2 = poly[2];
  const XPoint& p3 = poly[3];
  if (!(std::fabs(p0.z - p1.z) < tol && std::fabs(p0.z - p2.z) < tol && std::fabs(p0.z - p3.z) < tol))
    return false;
  auto same = [](double u, double v) { return IsEqual(u, v, kTolRectangleAxis) == 1; };
  if (same(p0.x, p1.x))
    return same(p2.x, p3.x) && same(p1.y, p2.y) && same(p0.y, p3.y);
  return same(p0.y, p1.y) && same(p2.y, p3.y) && same(p1.x, p2.x) && same(p0.x, p3.x);
}

bool IsRectangleEncls(const AcDbPolyline* pline, double tol) {
  XPoly2D poly;
  if (!PolyConvert(pline, poly))
    return false;
  poly.Compress();
  return IsRectangleEncls(poly, tol);
}
