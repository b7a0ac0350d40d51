// SEBuildingOutline.cpp - a neighbouring building's prism: set-up from a drawing entity, placing,
// range along a direction and the shadow test.
#include "model/SEBuildingOutline.h"

#include "model/PlanOrientation.h"
#include "records/SObjectTipEx.h"

#include "cad/AcDbCircle.h"
#include "cad/AcDbExtents.h"
#include "cad/AcDbPolyline.h"
#include "cad/AcGeMatrix3d.h"
#include "draftkernel/DrawingUnits.h"
#include "draftkernel/Entity.h"
#include "draftkernel/PolyConvert.h"
#include "draftkernel/TDbSlab.h"
#include "draftkernel/XPushPrec.h"

#include "base/StrFormat.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace {
// The shadow test works to 0.05 mm and 1e-5 rad whatever the drawing's own tolerances.
constexpr double kShadowDistMM = 0.05;
constexpr double kShadowAng = 1e-5;
// A straight edge whose inward normal has at least this component along the light trails the
// sweep: its band lies inside the rest of the shadow.
constexpr double kTrailingEdge = 1e-9;

bool IsUpNormal(const XPoint& n) { return n.x == 0.0 && n.y == 0.0 && n.z == 1.0; }

// Polygon, bottom and height of a supported entity; false when it is none of them or its plane
// is not horizontal.
bool ReadPrism(const AcDbEntity* e, XPoly2D& poly, double& bottom, double& height) {
  if (const auto* slab = TDbSlab::cast(e)) {
    if (!IsUpNormal(slab->GetNormal()))
      return false;
    poly = slab->GetOutline();
    bottom = slab->GetElevation();
    height = slab->GetThickness();
    return true;
  }
  if (const auto* pl = AcDbPolyline::cast(e)) {
    if (!IsUpNormal(XPoint(pl->normal())))
      return false;
    XPoly2D p;
    if (!PolyConvert(pl, p) || p.GetCount() < 2 || !p.IsClosed())
      return false;
    poly = p;
    bottom = pl->elevation();
    height = 0.0; // lightweight polylines of the drawing carry no thickness
    return true;
  }
  if (const auto* c = AcDbCircle::cast(e)) {
    if (!IsUpNormal(XPoint(c->normal())))
      return false;
    const XPoint o(c->center());
    const double r = c->radius();
    // Two half circles, counter-clockwise.
    XPoly2D p;
    p.AppendNode(XPoint(o.x + r, o.y, o.z), std::numbers::pi);
    p.AppendNode(XPoint(o.x - r, o.y, o.z), std::numbers::pi);
    p.SetClosed(true);
    poly = p;
    bottom = o.z;
    height = c->thickness();
    return true;
  }
  return false;
}

// Positive when p lies left of the directed line a -> b (plan), times the line's length.
double Side(const XPoint& a, const XPoint& b, const XPoint& p) { return (b - a).Cross2d(p - a); }

// The band swept by the segment a -> b moved from offset o0 to offset o1 (plan): p is between the
// lines through the moved start points and the moved end points, and between the two edges. The
// band's sides count as inside within the distance tolerance: neighbouring bands share a side, and
// a point on it must fall in one of them.
bool InBand(const XPoint& a, const XPoint& b, const XPoint& o0, const XPoint& o1, const XPoint& p) {
  const XPoint a0 = a + o0, b0 = b + o0, a1 = a + o1, b1 = b + o1;
  const double lenMove = (a1 - a0).Length2d();
  const double lenEdge = (b0 - a0).Length2d();
  const double tol = _distSnap;
  if (lenMove <= tol || lenEdge <= tol)
    return false;
  // Signed distances u and v from two parallel lines: p lies between them.
  auto between = [tol](double u, double v) { return (u >= -tol && v <= tol) || (u <= tol && v >= -tol); };
  return between(Side(a0, a1, p) / lenMove, Side(b0, b1, p) / lenMove) &&
         between(Side(a0, b0, p) / lenEdge, Side(a1, b1, p) / lenEdge);
}
} // namespace

int SEBuildingOutline::InitFrom(const AcDbEntity* entity) {
  m_outline.Reset();
  if (SEObject::InitFrom(entity) == 0)
    return 0;
  m_dBottom = m_dHeight = 0.0;
  m_iBalcony = 0;
  XPoly2D poly;
  double bottom = 0.0, height = 0.0;
  if (!ReadPrism(entity, poly, bottom, height))
    return 0;
  poly.SetElevation(0.0);
  poly.Compress();
  if (poly.GetCount() < 2 || !poly.IsClosed() || !(height > _distSnap))
    return 0;
  // Outlines are kept clockwise seen from above.
  if (IsCounterClockwiseInPlan(poly))
    poly.Reverse();
  m_outline = poly;
  m_dBottom = bottom;
  m_dHeight = height;
  return 1;
}

int SEBuildingOutline::InitFrom(const AcDbObjectId& id) {
  m_outline.Reset();
  return SEObject::WithEntity(id, [this](const AcDbEntity* e) { return InitFrom(e); });
}

int SEBuildingOutline::InitFrom(const Entity& entity) {
  m_outline.Reset();
  if (!entity.IsValid())
    return 0;
  return InitFrom(entity.GetId());
}

bool SEBuildingOutline::IsValid() const {
  return m_outline.GetCount() >= 2 && m_outline.IsClosed() && m_dHeight > _distSnap;
}

void SEBuildingOutline::UnitConvert(double factor) {
  m_outline.TransformBy(AcGeMatrix3d::scaling(factor));
  m_dBottom *= factor;
  m_dHeight *= factor;
}

void SEBuildingOutline::TransformBy(const AcGeMatrix3d& m) {
  m_outline.TransformBy(m);
  const double s = m.scale();
  m_dBottom *= s;
  m_dHeight *= s;
}

void SEBuildingOutline::GetExtend(AcDbExtents& ext) const {
  if (m_outline.IsEmpty())
    return;
  XPoint lo, hi;
  m_outline.GetExtend(lo, hi);
  ext.addPoint(AcGePoint3d(lo.x, lo.y, m_dBottom));
  ext.addPoint(AcGePoint3d(hi.x, hi.y, GetTopElev()));
}

bool SEBuildingOutline::GetMinMaxElevOn(const XPoint& dir, double& low, double& high) const {
  low = std::numeric_limits<double>::max();
  high = std::numeric_limits<double>::lowest();
  if (m_outline.IsEmpty())
    return false;
  for (size_t i = 0; i < m_outline.GetCount(); ++i) {
    const XPoint& p = m_outline[i];
    for (double z : {m_dBottom, GetTopElev()}) {
      const double d = XPoint(p.x, p.y, z).Dot(dir);
      low = std::min(low, d);
      high = std::max(high, d);
    }
  }
  return true;
}

int SEBuildingOutline::IsPointShadowed(const XPoint& pt, const XPoint& light) const {
  XPushPrec prec(dbMM2MU(kShadowDistMM), kShadowAng);
  const double top = GetTopElev();
  if (m_outline.GetCount() < 2 || !(top - pt.z >= _distSnap) || !(light.z < 0.0))
    return 0;
  const XPoint slope(light.x / light.z, light.y / light.z, 0.0);
  const XPoint oTop = slope * -(top - pt.z);
  const XPoint oBot = m_dBottom > pt.z ? slope * -(m_dBottom - pt.z) : XPoint(0.0, 0.0, 0.0);
  const XPoint p(pt.x, pt.y, 0.0);

  // Arcs become chords no farther than the tolerance from them: the bands of the pieces are the
  // band of the arc within the tolerance.
  XPoly2D poly = m_outline;
  poly.SetElevation(0.0);
  if (poly.HasArc())
    poly.Disperse1(_distSnap);
  const bool ccw = IsCounterClockwiseInPlan(poly);
  const size_t n = poly.GetCount();
  for (size_t i = 0; i < n; ++i) {
    const XPoint& a = poly[i];
    const XPoint& b = poly[(i + 1) % n];
    XPoint inward(b.y - a.y, -(b.x - a.x), 0.0); // edge turned by -90 degrees: inside of a clockwise run
    if (ccw)
      inward = -inward;
    const double len = inward.Length2d();
    if (len > 0.0 && inward.Dot(light) / len > kTrailingEdge)
      continue;
    if (InBand(a, b, oBot, oTop, p))
      return 1;
  }
  XPoly2D base = poly;
  base.TransformBy(AcGeMatrix3d().setToTranslation(AcGeVector3d(oBot.x, oBot.y, 0.0)));
  return (p & base) == XPoly2D::kInside ? 1 : 0;
}

void SEBuildingOutline::GetObjDesc(std::string& desc) const { desc = m_iBalcony == 0 ? "其它建筑物" : "阳台"; }

void SEBuildingOutline::GetObjTips(XList<SObjectTipEx>& tips) const {
  tips.Append(new SObjectTipEx("底高", StrFormat("%.2f", m_dBottom), "m"));
  tips.Append(new SObjectTipEx("高度", StrFormat("%.2f", m_dHeight), "m"));
}
