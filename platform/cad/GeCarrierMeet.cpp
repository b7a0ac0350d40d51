// GeCarrierMeet.cpp - meeting points of lines and circles in the plane.
#include "cad/GeCarrierMeet.h"

#include <algorithm>
#include <cmath>

namespace {

// Below this sine of the angle between two lines they count as parallel: their crossing would lie
// so far away that its position is noise.
constexpr double kParallelSine = 1e-12;

void LineLine(const GeCarrier& a, const GeCarrier& b, std::vector<AcGePoint2d>& out) {
  const double den = a.dir.crossProduct(b.dir);
  const double l1 = a.dir.length(), l2 = b.dir.length();
  if (l1 == 0.0 || l2 == 0.0 || std::fabs(den) <= kParallelSine * l1 * l2)
    return;
  const double s = (b.point - a.point).crossProduct(b.dir) / den;
  out.push_back(a.point + a.dir * s);
}

void LineCircle(const GeCarrier& line, const GeCarrier& circle, double tol, std::vector<AcGePoint2d>& out) {
  const AcGePoint2d& s = line.point;
  const AcGeVector2d& d = line.dir;
  const AcGePoint2d& c = circle.point;
  const double r = circle.radius;
  const double dd = d.lengthSqrd();
  if (dd == 0.0)
    return;
  const double t0 = (c - s).dotProduct(d) / dd;
  const AcGePoint2d foot = s + d * t0;
  const double h = foot.distanceTo(c);
  if (h > r + tol)
    return;
  const bool touches = h >= r - tol;
  if (touches)
    out.push_back(foot); // tangent within the tolerance: the foot stands for the touching
  if (h > r)
    return;
  const double halfChord = std::sqrt(std::max(0.0, r * r - h * h));
  if (touches && halfChord <= tol)
    return; // the crossings are the foot
  const double half = halfChord / std::sqrt(dd);
  out.push_back(s + d * (t0 - half));
  out.push_back(s + d * (t0 + half));
}

void CircleCircle(const GeCarrier& a, const GeCarrier& b, double tol, std::vector<AcGePoint2d>& out) {
  const double r1 = a.radius, r2 = b.radius;
  const double d = a.point.distanceTo(b.point);
  if (d <= tol)
    return;
  if (d > r1 + r2 + tol || d < std::fabs(r1 - r2) - tol)
    return;
  const double along = (d * d + r1 * r1 - r2 * r2) / (2.0 * d);
  const double h = std::sqrt(std::max(0.0, r1 * r1 - along * along));
  const AcGeVector2d u = (b.point - a.point) / d;
  const AcGePoint2d base = a.point + u * along;
  out.push_back(base + u.perpVector() * h);
  if (h > tol)
    out.push_back(base - u.perpVector() * h);
}

} // namespace

void GeCarrierMeetings(const GeCarrier& a, const GeCarrier& b, double tol, std::vector<AcGePoint2d>& out) {
  if (!a.circular && !b.circular)
    LineLine(a, b, out);
  else if (a.circular != b.circular)
    LineCircle(a.circular ? b : a, a.circular ? a : b, tol, out);
  else
    CircleCircle(a, b, tol, out);
}
