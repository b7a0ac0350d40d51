// QelIdGraphScaleLines.cpp - the chart's lines of equal humidity ratio, enthalpy and dry-bulb
// temperature with their labels, and the crossing points of its value families.
//
// Labels are "%.0f" of the family value, th (text height × drawing scale) high: humidity ratios one
// text height above the top edge (colour 5), enthalpies half a text height beyond the lower end of
// their line (colour 1), temperatures two text heights before the left end (colour 3).
#include "QelIdGraph.h"

#include "PsCurvePolyline.h"
#include "PsDrawProtocol.h"

#include "cad/AcDbLine.h"
#include "cad/AcDbPolyline.h"
#include "cad/AcDbXline.h"
#include "cad/AcGeLineSeg3d.h"
#include "draftkernel/XOutputDevice.h"
#include "draftkernel/XPoly2D.h"

#include "base/StrFormat.h"

namespace {

constexpr int kHumidityColor = 5;
constexpr int kEnthalpyColor = 1;
constexpr int kTemperatureColor = 3;

// The crossings of an infinite line with a polygon (its closing edge included), in the order the
// line meets them.
AcGePoint3dArray CrossOutline(const XPoly2D& outline, const AcGePoint3d& base, const AcGeVector3d& dir) {
  AcDbPolyline pl;
  PsCurveToPolyline(outline, pl);
  pl.setClosed(outline.IsClosed());
  AcDbXline xl;
  xl.setBasePoint(base);
  AcGePoint3dArray hits;
  if (xl.setUnitDir(dir) == Acad::eOk)
    xl.intersectWith(&pl, AcDb::kOnBothOperands, hits);
  return hits;
}

void OutputLineEntity(XOutputDevice& device, const AcGePoint3d& a, const AcGePoint3d& b, int color) {
  AcDbLine line(a, b);
  line.setColorIndex(color);
  device.Entity(&line);
}

} // namespace

Acad::ErrorStatus QelIdGraph::OutputEqualHumidityLines2d(XOutputDevice& device, int& marker) const {
  if (m_aHumidity.empty())
    return Acad::eOk;
  PsHairlineScope hairline(device);
  PsLayerScope layer(device, m_idHumidityLayer);
  AcGeLine3d top, bottom;
  GetTop(top);
  GetBottom(bottom);
  XPoly2D curve;
  Get100RH(curve);
  AcDbPolyline saturation;
  PsCurveToPolyline(curve, saturation);
  const double th = GetTextHeight(false);
  for (double d : m_aHumidity) {
    if (!PsTakeMarker(device, marker, GetQuickMarker()))
      continue;
    const AcGeLine3d line(m_ptOrigin + m_vtHumidityAxis * (d * GetHumidityUnitSPLength()), m_vtHumidity);
    AcGePoint3d p1, p2;
    line.intersectWith(top, p1);
    line.intersectWith(bottom, p2);
    AcDbLine seg(p1, p2);
    AcGePoint3dArray hits;
    seg.intersectWith(&saturation, AcDb::kOnBothOperands, hits);
    if (!hits.isEmpty())
      p2 = hits[0];
    device.Line(p1, p2);
    PsDrawLabel(device, StrFormat("%.0f", d), p1 + AcGeVector3d(0.0, th, 0.0), th, 0.0, kHumidityColor,
                m_idTextStyle);
  }
  return Acad::eOk;
}

Acad::ErrorStatus QelIdGraph::OutputEqualEnthalpyLines2d(XOutputDevice& device, int& marker) const {
  if (m_aEnthalpy.empty())
    return Acad::eOk;
  PsHairlineScope hairline(device);
  PsLayerScope layer(device, m_idEnthalpyLayer);
  AcGeLine3d top, bottom;
  GetTop(top);
  GetBottom(bottom);
  const double th = GetTextHeight(false);
  for (double h : m_aEnthalpy) {
    if (!PsTakeMarker(device, marker, GetQuickMarker()))
      continue;
    AcGePoint3d pa = HDToLoc(h, m_dMinHumidity), pb = HDToLoc(h, m_dMaxHumidity);
    const AcGeLineSeg3d seg(pa, pb);
    AcGePoint3d x;
    if (seg.intersectWith(top, x))
      pa = x;
    if (seg.intersectWith(bottom, x))
      pb = x;
    CPsPoint s = LocToHD(pb);
    if (s.Get_Fa() > 100.0 && s.Set_H_Fa(s.GetEnthalpy(), 100.0))
      pb = HDToLoc(s);
    device.Line(pa, pb);
    PsDrawLabel(device, StrFormat("%.0f", h), pb + m_vtEnthalpy * (0.5 * th), th, PsAngle(pa, pb), kEnthalpyColor,
                m_idTextStyle);
  }
  return Acad::eOk;
}

Acad::ErrorStatus QelIdGraph::OutputEqualTemperatureLines2d(XOutputDevice& device, int& marker) const {
  if (m_aTemperature.empty())
    return Acad::eOk;
  PsHairlineScope hairline(device);
  PsLayerScope layer(device, m_idTemperatureLayer);
  const double th = GetTextHeight(false);
  for (double t : m_aTemperature) {
    if (!PsTakeMarker(device, marker, GetQuickMarker()))
      continue;
    CPsPoint a(this), b(this);
    a.Set_D_T(m_dMinHumidity, t);
    b.Set_D_T(m_dMaxHumidity, t);
    if (b.Get_Fa() > 100.0)
      b.Set_T_Fa(t, 100.0);
    const AcGePoint3d pa = HDToLoc(a), pb = HDToLoc(b);
    device.Line(pa, pb);
    PsDrawLabel(device, StrFormat("%.0f", t), pa + (pa - pb).normal() * (2.0 * th), th, PsAngle(pa, pb),
                kTemperatureColor, m_idTextStyle);
  }
  return Acad::eOk;
}

Acad::ErrorStatus QelIdGraph::OutputEqualHumidityLines2d_(XOutputDevice& device, int& marker) const {
  AcGeLine3d top, bottom;
  GetTop(top);
  GetBottom(bottom);
  const double th = GetTextHeight(false);
  for (double d : m_aHumidity) {
    if (!PsTakeMarker(device, marker, GetQuickMarker()))
      continue;
    const AcGeLine3d line(m_ptOrigin + m_vtHumidityAxis * (d * GetHumidityUnitSPLength()), m_vtHumidity);
    AcGePoint3d p1, p2;
    line.intersectWith(top, p1);
    line.intersectWith(bottom, p2);
    CPsPoint sat(this);
    if (sat.Set_D_Fa(d, 100.0) && sat.GetEnthalpy() > LocToHD(p2).GetEnthalpy())
      p2 = HDToLoc(sat);
    OutputLineEntity(device, p1, p2, kHumidityColor);
    PsDrawLabel(device, StrFormat("%.0f", d), p1 + AcGeVector3d(0.0, th, 0.0), th, 0.0, kHumidityColor,
                m_idTextStyle);
  }
  return Acad::eOk;
}

Acad::ErrorStatus QelIdGraph::OutputEqualEnthalpyLines2d_(XOutputDevice& device, int& marker) const {
  XPoly2D outline;
  GetOutline(outline);
  const double th = GetTextHeight(false);
  for (double h : m_aEnthalpy) {
    if (!PsTakeMarker(device, marker, GetQuickMarker()))
      continue;
    const AcGePoint3dArray hits =
        CrossOutline(outline, m_ptOrigin + m_vtEnthalpyAxis * (h * GetEnthalpyUnitSPLength()), m_vtEnthalpy);
    if (hits.length() < 2)
      continue;
    OutputLineEntity(device, hits[1], hits[0], kEnthalpyColor);
    // Rotated as the main form's label: along the line, down to the right.
    PsDrawLabel(device, StrFormat("%.0f", h), hits[0] + m_vtEnthalpy * (0.5 * th), th,
                PsAngle(AcGePoint3d::kOrigin, AcGePoint3d::kOrigin + m_vtEnthalpy), kEnthalpyColor, m_idTextStyle);
  }
  return Acad::eOk;
}

Acad::ErrorStatus QelIdGraph::OutputEqualTemperatureLines2d_(XOutputDevice& device, int& marker) const {
  XPoly2D outline;
  GetOutline(outline);
  const double th = GetTextHeight(false);
  for (double t : m_aTemperature) {
    if (!PsTakeMarker(device, marker, GetQuickMarker()))
      continue;
    CPsPoint a(this), b(this);
    a.Set_D_T(m_dMinHumidity, t);
    b.Set_D_T(10.0, t);
    const AcGePoint3d pa = HDToLoc(a), pb = HDToLoc(b);
    const AcGePoint3dArray hits = CrossOutline(outline, pa, (pb - pa).normal());
    AcGePoint3dArray distinct;
    for (int i = 0; i < hits.length(); ++i) {
      bool seen = false;
      for (int j = 0; j < distinct.length() && !seen; ++j)
        seen = distinct[j].isEqualTo(hits[i]);
      if (!seen)
        distinct.append(hits[i]);
    }
    if (distinct.length() != 2)
      continue;
    OutputLineEntity(device, distinct[0], distinct[1], kTemperatureColor);
    PsDrawLabel(device, StrFormat("%.0f", t), distinct[0] + (distinct[0] - distinct[1]).normal() * (2.0 * th), th,
                PsAngle(distinct[0], distinct[1]), kTemperatureColor, m_idTextStyle);
  }
  return Acad::eOk;
}

// Crossing points.

template <class Setter> void QelIdGraph::AddCrossing(AcGePoint3dArray& points, Setter set) const {
  // A setter that finds no state of moist air leaves the point where it started; such a pair has
  // no crossing and adds nothing.
  CPsPoint p(this, 50.0, 4.0);
  if (set(p) && IsContain(p))
    points.append(HDToLoc(p));
}

void QelIdGraph::GetIntPts(AcGePoint3dArray& points) const {
  GetIntPtsD2H(points);
  GetIntPtsD2T(points);
  GetIntPtsD2RH(points);
  GetIntPtsH2T(points);
  GetIntPtsH2RH(points);
  GetIntPtsT2RH(points);
}

void QelIdGraph::GetIntPtsD2H(AcGePoint3dArray& points) const {
  for (double d : m_aHumidity)
    for (double h : m_aEnthalpy)
      AddCrossing(points, [&](CPsPoint& p) { return p.Set_D_H(d, h); });
}

void QelIdGraph::GetIntPtsD2T(AcGePoint3dArray& points) const {
  for (double d : m_aHumidity)
    for (double t : m_aTemperature)
      AddCrossing(points, [&](CPsPoint& p) { return p.Set_D_T(d, t); });
}

void QelIdGraph::GetIntPtsD2RH(AcGePoint3dArray& points) const {
  for (double d : m_aHumidity)
    for (double fa : m_aRH)
      AddCrossing(points, [&](CPsPoint& p) { return p.Set_D_Fa(d, fa); });
}

void QelIdGraph::GetIntPtsH2T(AcGePoint3dArray& points) const {
  for (double h : m_aEnthalpy)
    for (double t : m_aTemperature)
      AddCrossing(points, [&](CPsPoint& p) { return p.Set_T_H(t, h); });
}

void QelIdGraph::GetIntPtsH2RH(AcGePoint3dArray& points) const {
  for (double h : m_aEnthalpy)
    for (double fa : m_aRH)
      AddCrossing(points, [&](CPsPoint& p) { return p.Set_H_Fa(h, fa); });
}

void QelIdGraph::GetIntPtsT2RH(AcGePoint3dArray& points) const {
  for (double t : m_aTemperature)
    for (double fa : m_aRH)
      AddCrossing(points, [&](CPsPoint& p) { return p.Set_T_Fa(t, fa); });
}
