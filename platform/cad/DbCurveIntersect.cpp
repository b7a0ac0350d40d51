// DbCurveIntersect.cpp - straight and circular pieces and their meeting points.
#include "cad/DbCurveIntersect.h"

#include "cad/AcDb2dPolyline.h"
#include "cad/AcDbArc.h"
#include "cad/AcDbCircle.h"
#include "cad/AcDbLine.h"
#include "cad/AcDbPolyline.h"
#include "cad/AcDbXline.h"
#include "cad/AcGeTol.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {
struct Piece {
  bool circular = false;
  // Straight: p + t d, t in [t0, t1] (infinite ends as +-inf).
  AcGePoint3d p;
  AcGeVector3d d;
  double t0 = 0, t1 = 1;
  // Circular: centre, radius, counter-clockwise from start over sweep (2 pi for a circle).
  double r = 0, start = 0, sweep = 2 * std::numbers::pi;
};

constexpr double kInf = std::numeric_limits<double>::infinity();

bool Pieces(const AcDbEntity* e, std::vector<Piece>& out) {
  if (auto* l = AcDbLine::cast(e)) {
    out.push_back({false, l->startPoint(), l->endPoint() - l->startPoint(), 0, 1});
  } else if (auto* x = AcDbXline::cast(e)) {
    out.push_back({false, x->basePoint(), x->unitDir(), -kInf, kInf});
  } else if (auto* c = AcDbCircle::cast(e)) {
    Piece p;
    p.circular = true;
    p.p = c->center();
    p.r = c->radius();
    out.push_back(p);
  } else if (auto* a = AcDbArc::cast(e)) {
    Piece p;
    p.circular = true;
    p.p = a->center();
    p.r = a->radius();
    p.start = a->startAngle();
    p.sweep = std::fmod(a->endAngle() - a->startAngle(), 2 * std::numbers::pi);
    if (p.sweep <= 0)
      p.sweep += 2 * std::numbers::pi;
    out.push_back(p);
  } else if (AcDbPolyline::cast(e) || AcDb2dPolyline::cast(e)) {
    AcDbVoidPtrArray parts;
    static_cast<const AcDbCurve*>(e)->explode(parts);
    bool ok = true;
    for (void* part : parts) {
      std::unique_ptr<AcDbEntity> owned(static_cast<AcDbEntity*>(part));
      ok = Pieces(owned.get(), out) && ok;
    }
    return ok;
  } else {
    return false;
  }
  return true;
}

bool OnArc(const Piece& c, double x, double y, double tol) {
  if (c.sweep >= 2 * std::numbers::pi - 1e-12)
    return true;
  double a = std::atan2(y - c.p.y, x - c.p.x) - c.start;
  a = std::fmod(a, 2 * std::numbers::pi);
  if (a < 0)
    a += 2 * std::numbers::pi;
  const double slack = tol / c.r;
  return a <= c.sweep + slack || a >= 2 * std::numbers::pi - slack;
}

bool OnSegment(const Piece& s, double t, double tol) {
  const double len = std::hypot(s.d.x, s.d.y);
  const double slack = len > 0 ? tol / len : 0;
  return t >= s.t0 - slack && t <= s.t1 + slack;
}

struct Hit {
  double x, y;
};

// Meeting points of two pieces; extendA/extendB drop the bounds of a piece.
void Meet(const Piece& a, const Piece& b, bool extendA, bool extendB, double tol, std::vector<Hit>& hits) {
  auto keep = [&](const Piece& pc, bool extend, double x, double y, double t) {
    if (extend)
      return true;
    return pc.circular ? OnArc(pc, x, y, tol) : OnSegment(pc, t, tol);
  };
  if (!a.circular && !b.circular) {
    const double den = a.d.x * b.d.y - a.d.y * b.d.x;
    if (std::fabs(den) < 1e-15 * (std::hypot(a.d.x, a.d.y) * std::hypot(b.d.x, b.d.y) + 1e-300))
      return; // parallel pieces do not meet in a point
    const double ex = b.p.x - a.p.x, ey = b.p.y - a.p.y;
    const double ta = (ex * b.d.y - ey * b.d.x) / den;
    const double tb = (ex * a.d.y - ey * a.d.x) / den;
    const double x = a.p.x + ta * a.d.x, y = a.p.y + ta * a.d.y;
    if (keep(a, extendA, x, y, ta) && keep(b, extendB, x, y, tb))
      hits.push_back({x, y});
    return;
  }
  if (a.circular && !b.circular) {
    std::vector<Hit> swapped;
    Meet(b, a, extendB, extendA, tol, swapped);
    hits.insert(hits.end(), swapped.begin(), swapped.end());
    return;
  }
  if (!a.circular && b.circular) {
    // |p + t d - c|^2 = r^2
    const double fx = a.p.x - b.p.x, fy = a.p.y - b.p.y;
    const double A = a.d.x * a.d.x + a.d.y * a.d.y;
    if (A == 0)
      return;
    const double B = 2 * (fx * a.d.x + fy * a.d.y);
    const double C = fx * fx + fy * fy - b.r * b.r;
    double disc = B * B - 4 * A * C;
    const double touch = 2 * tol * std::sqrt(A) * 2 * b.r; // a tangent within the tolerance
    if (disc < -touch)
      return;
    disc = std::fmax(disc, 0.0);
    const double root = std::sqrt(disc);
    for (double t : disc == 0 ? std::vector<double>{-B / (2 * A)}
                              : std::vector<double>{(-B - root) / (2 * A), (-B + root) / (2 * A)}) {
      const double x = a.p.x + t * a.d.x, y = a.p.y + t * a.d.y;
      if (keep(a, extendA, x, y, t) && keep(b, extendB, x, y, 0))
        hits.push_back({x, y});
    }
    return;
  }
  // Two circles.
  const double dx = b.p.x - a.p.x, dy = b.p.y - a.p.y;
  const double d = std::hypot(dx, dy);
  if (d == 0 || d > a.r + b.r + tol || d < std::fabs(a.r - b.r) - tol)
    return;
  const double m = (a.r * a.r - b.r * b.r + d * d) / (2 * d);
  const double h = std::sqrt(std::fmax(0.0, a.r * a.r - m * m));
  const double mx = a.p.x + m * dx / d, my = a.p.y + m * dy / d;
  std::vector<Hit> cand = {{mx + h * dy / d, my - h * dx / d}};
  if (h > tol)
    cand.push_back({mx - h * dy / d, my + h * dx / d});
  for (const Hit& c : cand)
    if (keep(a, extendA, c.x, c.y, 0) && keep(b, extendB, c.x, c.y, 0))
      hits.push_back(c);
}

double ZOn(const Piece& p, double x, double y) {
  if (p.circular || (p.d.x == 0 && p.d.y == 0))
    return p.p.z;
  const double t = std::fabs(p.d.x) > std::fabs(p.d.y) ? (x - p.p.x) / p.d.x : (y - p.p.y) / p.d.y;
  return p.p.z + t * p.d.z;
}
} // namespace

Acad::ErrorStatus DbIntersectCurves(const AcDbEntity* a, const AcDbEntity* b, AcDb::Intersect type,
                                    AcGePoint3dArray& points) {
  std::vector<Piece> pa, pb;
  if (a == nullptr || b == nullptr || !Pieces(a, pa) || !Pieces(b, pb))
    return Acad::eNotApplicable;
  const double tol = AcGeContext::gTol.equalPoint();
  const bool extendA = type == AcDb::kExtendThis || type == AcDb::kExtendBoth;
  const bool extendB = type == AcDb::kExtendArg || type == AcDb::kExtendBoth;
  for (const Piece& x : pa)
    for (const Piece& y : pb) {
      std::vector<Hit> hits;
      Meet(x, y, extendA, extendB, tol, hits);
      for (const Hit& h : hits) {
        const AcGePoint3d p(h.x, h.y, ZOn(x, h.x, h.y));
        // Pieces of one polyline meet at shared vertices: report each point once.
        bool seen = false;
        for (const AcGePoint3d& q : points)
          seen = seen || (std::fabs(q.x - p.x) <= tol && std::fabs(q.y - p.y) <= tol);
        if (!seen)
          points.append(p);
      }
    }
  return Acad::eOk;
}
