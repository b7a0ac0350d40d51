// OpeningShadeAh.cpp - the balcony slab in front of a window measured as an overhang.
#include "model/OpeningShadeAh.h"

#include "model/BalcSlabShadeData.h"

#include "records/CPrExtShadeData.h"

#include "base/AdsOut.h"
#include "cad/AcDbEntity.h"
#include "cad/AcDbOpened.h"
#include "cad/AcutPointMath.h"
#include "draftkernel/SplitPoly2D.h"
#include "draftkernel/TDbOpening.h"
#include "draftkernel/TDbWall.h"
#include "draftkernel/XLine.h"
#include "draftkernel/XPoly2D.h"
#include "draftkernel/XPushPrec.h"
#include "draftkernel/XScreenDc.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// How far the window's edge is stretched each way to find the outline's other edges (drawing units).
constexpr double kStretch = 100000.0;
// How far outward from the window's foot the point lies that tells the part in front of it.
constexpr double kProbeDistance = 5.0;

// The straight edge (its chord for an arc) of the outline nearest to p; false without edges.
bool NearestEdge(const XPoly2D& poly, const XPoint& p, XPoint& a, XPoint& b) {
  const size_t n = poly.GetSegmentCount();
  bool found = false;
  double best = 0.0;
  for (size_t i = 0; i < n; ++i) {
    const XCurveSegment seg = poly.GetSegment(i);
    const double d = XLine(seg.StartPoint(), seg.EndPoint()).Distance2d(p);
    if (!found || d < best + _distSnap) {
      found = true;
      best = d;
      a = seg.StartPoint();
      b = seg.EndPoint();
    }
  }
  return found;
}

// Moves the end of the edge a-b nearer to the one point where the edge's line, stretched beyond
// both ends, meets another edge of the outline (the edge's own ends left out).
void StretchEdge(const XPoly2D& poly, XPoint& a, XPoint& b) {
  XPoint u = b - a;
  u.z = 0.0;
  if (!u.Normalize())
    return;
  const XLine longLine(a - u * kStretch, b + u * kStretch);
  std::vector<XPoint> hits;
  for (size_t i = 0; i < poly.GetSegmentCount(); ++i) {
    const XCurveSegment seg = poly.GetSegment(i);
    XPoint x;
    if (!longLine.Intersection(XLine(seg.StartPoint(), seg.EndPoint()), x))
      continue;
    if (x.Distance2d(a) < _distSnap || x.Distance2d(b) < _distSnap)
      continue;
    // A vertex of the outline met by the line lies on two edges: one meeting point.
    bool seen = false;
    for (const XPoint& h : hits)
      seen = seen || h.Distance2d(x) < _distSnap;
    if (!seen)
      hits.push_back(x);
  }
  if (hits.size() != 1)
    return;
  const double da = hits[0].Distance2d(a);
  const double db = hits[0].Distance2d(b);
  if (std::fabs(da - db) < _distSnap)
    return;
  (da < db ? a : b) = XPoint(hits[0].x, hits[0].y, (da < db ? a : b).z);
}

// The part's extent along the direction theta: its nodes turned by pi/2 - theta, the y range.
double DepthAlong(const XPoly2D& part, double theta) {
  XPoly2D poly = part;
  if (poly.HasArc())
    poly.Disperse1(_distSnap);
  const double phi = std::numbers::pi / 2 - theta;
  const double s = std::sin(phi), c = std::cos(phi);
  double lo = 0.0, hi = 0.0;
  for (size_t i = 0; i < poly.GetCount(); ++i) {
    const double y = poly[i].x * s + poly[i].y * c;
    if (i == 0 || y < lo)
      lo = y;
    if (i == 0 || y > hi)
      hi = y;
  }
  return hi - lo;
}

// The window's insertion point and its wall's outward direction there; false when either the
// window or its wall cannot be opened.
bool WindowPlace(const AcDbObjectId& window, XPoint& insert, double& theta) {
  TDbOpening* opening = nullptr;
  if (acdbOpenObject(opening, window, AcDb::kForRead) != Acad::eOk || !opening)
    return false;
  const AcDbOpened<TDbOpening> openingHold(opening);
  insert = opening->GetInsertPoint();
  TDbWall* wall = nullptr;
  if (acdbOpenObject(wall, opening->GetWallId(), AcDb::kForRead) != Acad::eOk || !wall)
    return false;
  const AcDbOpened<TDbWall> wallHold(wall);
  theta = wall->GetBaseCurve().ExtDirection(insert);
  return true;
}

// The overhang's rectangle on the screen: half the width to each side, the overhang outward.
void ShowOverhang(const SOpeningShadeAh& m) {
  const double side = m.dDirection + std::numbers::pi / 2;
  ads_point mid = {m.midPoint.x, m.midPoint.y, m.midPoint.z};
  ads_point p1, p2, p3, p4;
  acutPolar(mid, side, m.dWidth / 2, p1);
  acutPolar(mid, side, -m.dWidth / 2, p2);
  acutPolar(p2, m.dDirection, m.dAh, p3);
  acutPolar(p1, m.dDirection, m.dAh, p4);
  XPoly2D rect;
  for (const ads_point* p : {&p1, &p2, &p3, &p4})
    rect.AppendNode(XPoint((*p)[0], (*p)[1], (*p)[2]));
  XScreenDc dc;
  dc.Polyline(rect);
}

} // namespace

bool MeasureOpeningShadeAh(const XPoly2D& balcony, const XPoint& insert, double theta, SOpeningShadeAh& out) {
  out = SOpeningShadeAh();
  out.dDirection = theta;
  XPoint a, b;
  if (!NearestEdge(balcony, insert, a, b))
    return false;
  StretchEdge(balcony, a, b);
  std::vector<XPoly2D> parts;
  if (SplitPoly2D(balcony, XLine(a, b), parts) < 0 || parts.empty())
    return false;
  // The window's foot on the edge's line, and the point just outward of it.
  const XLine edge(a, b);
  XPoint u = b - a;
  u.z = 0.0;
  u.Normalize();
  const XPoint foot = a + u * (insert - a).Dot(u);
  const XPoint probe(foot.x + kProbeDistance * std::cos(theta), foot.y + kProbeDistance * std::sin(theta), foot.z);
  const XPoly2D* part = &parts.front();
  for (const XPoly2D& p : parts)
    if ((probe & p) == XPoly2D::kInside) {
      part = &p;
      break;
    }
  const double area = part->Area();
  const double length = edge.Length2d();
  // An edge or an overhang without length would divide by nothing: its measure is 0.
  out.dMeanDepth = length >= _distSnap ? area / length : 0.0;
  const double depth = DepthAlong(*part, theta);
  out.dAh = out.dMeanDepth - depth >= _distSnap ? depth : out.dMeanDepth;
  out.dWidth = out.dAh >= _distSnap ? area / out.dAh : 0.0;
  out.midPoint = edge.MidPoint();
  return true;
}

void GetOpeningShadeAh(const XPoly2D& balcony, const AcDbObjectId& window, CPrExtShadeData& record, bool show) {
  SOpeningShadeAh m;
  XPoint insert;
  double theta = 0.0;
  if (WindowPlace(window, insert, theta))
    MeasureOpeningShadeAh(balcony, insert, theta, m);
  if (show) {
    ShowOverhang(m);
    adsout << "遮阳挑出距离Ah: " << m.dAh;
  }
  SetBalcSlabShadeData(record, m.dAh);
}
