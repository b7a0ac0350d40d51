// SEWallSplit.cpp - cutting a wall face to a piece of its base line, and splitting a wall at a point.
#include "model/SEWall.h"

#include "draftkernel/PolyConvert.h"

#include "model/FaceGeometry.h"
#include "model/SEBuilding.h"
#include "model/SEOpening.h"
#include "model/SEStorey.h"
#include "model/WallPieceMeasures.h"

#include "settings/TWorkSet.h"

#include "cad/AcDbPolyline.h"
#include "cad/AcGePoint2d.h"
#include "draftkernel/PolyBoolean.h"
#include "draftkernel/XPushPrec.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
// The polyline as a polygon of its own plane (its object coordinates), elevation as z.
XPoly2D PlanePoly(const AcDbPolyline& pl) {
  XPoly2D poly;
  PolyConvertInPlane(pl, poly);
  return poly;
}

// Replaces the outline of `pl` by the polygon, keeping the polyline's normal and elevation.
void SetPlanePoly(AcDbPolyline& pl, const XPoly2D& poly) {
  const double elevation = pl.elevation();
  const AcGeVector3d normal = pl.normal();
  pl.reset(false, 0);
  for (size_t i = 0; i < poly.GetCount(); ++i)
    pl.addVertexAt(static_cast<unsigned>(i), AcGePoint2d(poly[i].x, poly[i].y), std::tan(poly.GetAngle(i) / 4.0));
  pl.setClosed(true);
  pl.setNormal(normal);
  pl.setElevation(elevation);
}

// Areas (face units²) below this make a wall's area too small to share its exterior side area by.
constexpr double kSplitNoArea = 1e-6;
// A ground share below this is no share.
constexpr double kMinGroundRatio = 0.001;
// A first storey counts as partly buried when the outdoor ground lies more than 0.3 m above the
// indoor floor (the project's indoor-outdoor distance, negative when the ground is higher).
constexpr double kBuriedDepth = -0.3;
constexpr double kInOutTol = 1e-6;
} // namespace

bool MakeWallFacePoly(XPoly2D profile, int skipClip, const XPoint& p0, const XPoint& p1, double h,
                      const XPoint& normal, AcDbPolyline* out) {
  if (!out)
    return false;
  MakeVerticalFacePoly(p0, p1, h, normal, *out);
  if (skipClip)
    return true;
  std::vector<XPoly2D> pieces;
  if (Intersect(PlanePoly(*out), profile, pieces) != 5100 || pieces.empty())
    return false;
  size_t best = 0;
  for (size_t i = 1; i < pieces.size(); ++i)
    if (std::fabs(pieces[i].Area()) > std::fabs(pieces[best].Area()))
      best = i;
  SetPlanePoly(*out, pieces[best]);
  return true;
}

int SEWall::SplitSEWall(const XPoint& p, DList<SEWall>& out) const {
  out.Reset();
  const double len = m_start.Distance2d(m_end);
  if (len <= 0.0)
    return 0;
  const XPoint dir = (m_end - m_start) / len;
  const auto along = [&](const XPoint& q) { return (q.x - m_start.x) * dir.x + (q.y - m_start.y) * dir.y; };
  const double t = along(p);
  const XPoint proj(m_start.x + dir.x * t, m_start.y + dir.y * t, m_start.z + (m_end.z - m_start.z) * t / len);
  if (proj.IsEqual(m_start) || proj.IsEqual(m_end) || std::fabs(t - len / 2) > len / 2)
    return 0;

  XPoly2D face;
  GetFacePoly(face);
  const double baseArea = GetBaseArea();
  const double height = GetWidth() > 0.0f ? baseArea / GetWidth() : 0.0;
  const struct {
    XPoint a, b;
    double from, to;
  } pieces[2] = {{m_start, proj, 0.0, t}, {proj, m_end, t, len}};
  for (int k = 0; k < 2; ++k) {
    auto piece = std::make_unique<SEWall>(*this);
    piece->GetOpenings().Reset();
    piece->m_start = pieces[k].a;
    piece->m_end = pieces[k].b;
    AcDbPolyline pl;
    if (MakeWallFacePoly(face, IsRectangle(), pieces[k].a, pieces[k].b, height, GetNormal(), &pl))
      piece->SetPolygon(pl);
    piece->SetWidth(pieces[k].a.Distance2d(pieces[k].b));
    piece->m_fGroundRatio = 0.0f;
    if (baseArea > kSplitNoArea)
      piece->m_fExtSurfArea = static_cast<float>(piece->GetBaseArea() / baseArea * m_fExtSurfArea);
    // Each opening goes to the piece its position lies in; the split point itself belongs to the
    // second piece only, so that an opening centred on it is not counted twice.
    const XList<SEOpening>& openings = GetOpenings();
    for (int i = openings.Length() - 1; i >= 0; --i) {
      XPoint centre;
      if (!openings[i].GetFaceCentre(centre))
        continue;
      const double at = along(centre);
      const bool last = k == 1;
      if (at >= pieces[k].from && (at < pieces[k].to || (last && at <= pieces[k].to))) {
        auto* o = static_cast<SEOpening*>(openings[i].Clone());
        o->SetHost(piece.get());
        piece->AddOpening(o);
      }
    }
    piece->CheckColus();
    out.Append(piece.release());
  }
  return 1;
}

int SEWall::SplitWallWithGrdRatio(DList<SEWall>& out) {
  if (!m_pLeft == !m_pRight || m_iBorder == kBorderUnderground)
    return 0;
  const float width = GetWidth();
  const double baseArea = GetBaseArea();
  if (width <= 0.0f)
    return 0;
  const double height = baseArea / width;
  double r = m_fGroundRatio;
  if (r < kMinGroundRatio) {
    const TWorkSet* ws = GetWorkSet();
    const SEStorey* storey = GetStorey();
    const double distMm = ws ? ws->m_curEnvSetting.GetInOutDistance() : 0.0;
    if (storey && storey->GetStoreyIndex() == 1 && distMm * kMetresPerMm + kInOutTol < kBuriedDepth && height > 0.0) {
      // The depth in the model's own length unit, so that the share is right before and after the
      // conversion to metres.
      const SEBuilding* b = GetBuilding();
      const double depth = std::fabs(distMm) * (b && b->GetUnitMode() == SEBuilding::kUnitMeter ? kMetresPerMm : 1.0);
      r = std::min(depth / height, 1.0);
    }
    if (r < kMinGroundRatio)
      return 0;
  }
  double fullHeight = height;
  XPoly2D face;
  GetFacePoly(face);
  if (!IsRectangle()) {
    XPoint lo, hi;
    face.GetExtend(lo, hi);
    fullHeight = hi.y - lo.y + _distSnap;
  }
  const double g = height * r;
  if (g > _distSnap) {
    auto under = std::make_unique<SEWall>(*this);
    for (auto& part : under->m_girders)
      part.Reset();
    under->GetOpenings().Reset();
    AcDbPolyline pl;
    MakeVerticalFacePoly(m_start, m_end, g, GetNormal(), pl);
    under->SetPolygon(pl);
    under->m_fGroundRatio = 1.0f;
    under->SetBorder(kBorderUnderground);
    under->SetStructId(-1);
    under->SetStructId(under->GetApplyStructId());
    under->m_fExtSurfArea = 0.0f;
    out.Append(under.release());
  }
  if (g + _distSnap < height) {
    m_start.z += g;
    m_end.z += g;
    auto upper = std::make_unique<SEWall>(*this);
    upper->m_pStartCol = nullptr;
    upper->m_pEndCol = nullptr;
    AcDbPolyline pl;
    if (MakeWallFacePoly(face, IsRectangle(), m_start, m_end, fullHeight - g, GetNormal(), &pl))
      upper->SetPolygon(pl);
    upper->m_fGroundRatio = 0.0f;
    if (baseArea > kSplitNoArea)
      upper->m_fExtSurfArea = static_cast<float>(upper->GetBaseArea() / baseArea * m_fExtSurfArea);
    out.Append(upper.release());
  }
  return 1;
}

int SEWall::SplitSEWall(const XPoint& p1, const XPoint& p2, DList<SEWall>& out) const {
  if (SplitSEWall(p1, out)) {
    for (int i = out.Length() - 1; i >= 0; --i) {
      XList<SEWall> parts(0);
      if (!out[i]->SplitSEWall(p2, parts))
        continue;
      SEWall* replaced = out[i];
      out.Remove(i);
      if (!out.GetDelFlag())
        delete replaced; // made here: nobody else holds it
      out.Append(&parts[0]);
      out.Append(&parts[1]);
      break;
    }
  } else {
    SplitSEWall(p2, out);
  }
  return out.Length() > 0 ? 1 : 0;
}
