// DbCurveIntersect.cpp - straight and circular pieces and their meeting points.
#include "cad/DbCurveIntersect.h"

#include "cad/AcDb2dPolyline.h"
#include "cad/AcDbArc.h"
#include "cad/AcDbCircle.h"
#include "cad/AcDbLine.h"
#include "cad/AcDbPolyline.h"
#include "cad/AcDbXline.h"
#include "cad/AcGeTol.h"
#include "cad/GeCarrierMeet.h"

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
    p.sweep = a->sweep();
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

GeCarrier CarrierOf(const Piece& pc) {
  if (pc.circular)
    return GeCarrier::Circle(AcGePoint2d(pc.p.x, pc.p.y), pc.r);
  return GeCarrier::Line(AcGePoint2d(pc.p.x, pc.p.y), AcGeVector2d(pc.d.x, pc.d.y));
}

// Whether a point where the carriers meet lies on the piece: within its sweep or between its ends.
bool Keeps(const Piece& pc, bool extend, const AcGePoint2d& q, double tol) {
  if (extend)
    return true;
  if (pc.circular)
    return OnArc(pc, q.x, q.y, tol);
  const double dd = pc.d.x * pc.d.x + pc.d.y * pc.d.y;
  const double t = dd > 0 ? ((q.x - pc.p.x) * pc.d.x + (q.y - pc.p.y) * pc.d.y) / dd : 0;
  return OnSegment(pc, t, tol);
}

// Meeting points of two pieces; extendA/extendB drop the bounds of a piece.
void Meet(const Piece& a, const Piece& b, bool extendA, bool extendB, double tol, std::vector<Hit>& hits) {
  std::vector<AcGePoint2d> points;
  GeCarrierMeetings(CarrierOf(a), CarrierOf(b), tol, points);
  for (const AcGePoint2d& q : points)
    if (Keeps(a, extendA, q, tol) && Keeps(b, extendB, q, tol))
      hits.push_back({q.x, q.y});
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
