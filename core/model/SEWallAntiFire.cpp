// SEWallAntiFire.cpp - the fire-barrier bands of a wall face: holes, band area and outlines, and
// the band areas that fall on its columns and girders.
//
// The compartment grid of the wall's facade orientation is read from the drawing (defaults when
// absent). The column and girder shares are the band lengths along and across the part by the
// grid's period, so they need no polygon cut.
#include "model/SEWall.h"

#include "model/AntiFireRegions.h"

#include "records/CAntiFireDat.h"
#include "settings/TWorkSet.h"

#include "cad/AcDbPolyline.h"
#include "cad/AcGeMatrix3d.h"
#include "draftkernel/CoordFrame.h"
#include "draftkernel/XPushPrec.h"

#include <algorithm>
#include <cmath>

namespace {
// A stored band area (m²) below this is none and the bands are computed afresh.
constexpr double kStoredAreaMin = 0.001;

void AppendHole(XList<XPoly2D>& holes, const AcDbPolyline& pline, const XPoint& normal) {
  if (pline.numVerts() < 3)
    return;
  auto* p = new XPoly2D;
  ToPlanePoly(pline, normal, *p);
  holes.Append(p);
}
} // namespace

int SEWall::HasAntiFire() const {
  const TWorkSet* ws = GetWorkSet();
  return const_cast<SEWall*>(this)->IsExterior() && ws && ws->IsCalAntiFire() ? 1 : 0;
}

void SEWall::GetAntiFireSubPoly(XList<XPoly2D>& holes, bool withParts) const {
  const XPoint n = GetNormal();
  const XList<SEOpening>& openings = GetOpenings();
  for (int i = 0; i < openings.Length(); ++i)
    AppendHole(holes, openings[i].GetPolygon(), n);
  if (!withParts)
    return;
  for (GirderPart part : {kGirder1, kGirder2}) {
    AcDbPolyline pl;
    if (GetGirderPolygon(part, pl))
      AppendHole(holes, pl, n);
  }
  {
    AcDbPolyline pl;
    if (m_pStartCol && GetColuSPolygon(pl))
      AppendHole(holes, pl, n);
  }
  {
    AcDbPolyline pl;
    if (m_pEndCol && GetColuEPolygon(pl))
      AppendHole(holes, pl, n);
  }
  for (int i = 0; i < static_cast<int>(m_midColumns.size()); ++i) {
    AcDbPolyline pl;
    double h = 0.0;
    if (m_midColumns[i] && GetColuMidPolygon(i, &pl, h))
      AppendHole(holes, pl, n);
  }
}

double SEWall::GetAntiFireArea(bool withParts) const {
  if (!HasAntiFire())
    return 0.0;
  if (m_fAntiFireA >= kStoredAreaMin)
    return m_fAntiFireA;
  XList<XPoly2D> holes(1);
  GetAntiFireSubPoly(holes, withParts);
  return CalAntiFireArea(GetPolygon(), holes, const_cast<SEWall*>(this)->CalOrientType1());
}

void SEWall::GetAntiFirePolygon(XList<AcDbPolyline>& out, bool withParts) const {
  if (!HasAntiFire())
    return;
  XList<XPoly2D> holes(1);
  GetAntiFireSubPoly(holes, withParts);
  CalAntiFireRgn(GetPolygon(), holes, const_cast<SEWall*>(this)->CalOrientType1(), out);
}

void SEWall::CalAntiFireDetailArea(bool makeOutlines) {
  if (!HasAntiFire())
    return;
  XList<XPoly2D> holes(1);
  GetAntiFireSubPoly(holes, false);
  XList<XPoly2D> regions(1);
  float area = static_cast<float>(CalAntiFireRgnArea(GetPolygon(), holes, CalOrientType1(), regions));
  if (makeOutlines)
    for (int i = 0; i < regions.Length(); ++i)
      m_antiFireRgn.Append(NewPlanePolyline(regions[i], GetPolygon()));
  // Single precision, in this order, as the area is stored.
  area -= static_cast<float>(GetGirder1AntiFireA());
  area -= static_cast<float>(GetGirder2AntiFireA());
  area -= static_cast<float>(GetColuSAntiFireA());
  area -= static_cast<float>(GetColuEAntiFireA());
  for (int i = 0; i < static_cast<int>(m_midColumns.size()); ++i)
    area -= static_cast<float>(GetColuMAntiFireA(i));
  m_fAntiFireA = std::max(area, 0.0f);
}

double SEWall::PartAntiFireA(const XPoint& a, const XPoint& b, double t) const {
  if (a.Distance(b) <= _distSnap)
    return 0.0;
  CAntiFireDat dat;
  LoadOrientAntiFireDat(const_cast<SEWall*>(this)->CalOrientType1(), dat);
  const AcGeMatrix3d toPlane = GetEcs2WcsMatrix(GetNormal()).inverse();
  XPoint pa = a, pb = b, o(0.0, 0.0, 0.0);
  pa.TransformBy(toPlane);
  pb.TransformBy(toPlane);
  o.TransformBy(toPlane);
  const double g = dat.GapWid(true);
  const double px = dat.SizeH(true) + g;
  const double py = dat.SizeV(true) + g;
  const double x0 = std::min(pa.x, pb.x);
  const double len = std::fabs(pb.x - pa.x);
  const double l1 = AntiFireBandLength(x0, len, o.x, g, px, _distSnap);
  const double l2 = AntiFireBandLength(pa.y, t, o.y + dat.SizeV(true), g, py, _distSnap);
  // Vertical bands cross the part's whole height; horizontal ones run over the rest of its length.
  return l1 * t + l2 * (len - l1);
}

double SEWall::GetColuSAntiFireA() const {
  XPoint p;
  double h = 0.0;
  if (!HasAntiFire() || !m_pStartCol || !GetColuSGeom(p, h))
    return 0.0;
  return PartAntiFireA(m_start, p, h);
}

double SEWall::GetColuEAntiFireA() const {
  XPoint p;
  double h = 0.0;
  if (!HasAntiFire() || !m_pEndCol || !GetColuEGeom(p, h))
    return 0.0;
  return PartAntiFireA(m_end, p, h);
}

double SEWall::GetColuMAntiFireA(int i) const {
  XPoint p1, p2;
  double h = 0.0;
  if (!HasAntiFire() || i < 0 || i >= static_cast<int>(m_midColumns.size()) || !m_midColumns[i] ||
      !GetColuMidGeom(i, p1, p2, h))
    return 0.0;
  return PartAntiFireA(p1, p2, h);
}

double SEWall::GetGirder1AntiFireA() const {
  XPoint p1, p2;
  if (!HasAntiFire() || !GetGirderGeom(kGirder1, p1, p2))
    return 0.0;
  return PartAntiFireA(p1, p2, m_girders[kGirder1].GetHeight());
}

double SEWall::GetGirder2AntiFireA() const {
  XPoint p1, p2;
  if (!HasAntiFire() || !GetGirderGeom(kGirder2, p1, p2))
    return 0.0;
  return PartAntiFireA(p1, p2, m_girders[kGirder2].GetHeight());
}
