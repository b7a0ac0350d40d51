// XDrawDevice.cpp - drawing through the host's draw contexts.
#include "draftkernel/XDrawDevice.h"

#include "cad/AcDbPoint.h"
#include "cad/AcDbPolyline.h"
#include "cad/AcGiViewportDraw.h"
#include "cad/AcGiWorldDraw.h"
#include "draftkernel/XPoly2D.h"

#include <numbers>
#include <vector>

XDrawDevice::XDrawDevice(AcGiWorldDraw* wd) : m_world(wd) {
  if (wd) {
    m_ownLayer = wd->subEntityTraits().layerId();
    m_ownColor = wd->subEntityTraits().color();
    SetColorIndex(m_ownColor);
  }
}

XDrawDevice::XDrawDevice(AcGiViewportDraw* vd) : m_viewport(vd) {
  if (vd) {
    m_ownLayer = vd->subEntityTraits().layerId();
    m_ownColor = vd->subEntityTraits().color();
    SetColorIndex(m_ownColor);
  }
}

AcGiCommonDraw* XDrawDevice::context() const {
  if (m_world)
    return m_world;
  return m_viewport;
}

void XDrawDevice::applyTraits() {
  AcGiSubEntityTraits& t = context()->subEntityTraits();
  t.setLayer(GetLayer().isNull() ? m_ownLayer : GetLayer());
  t.setColor(GetColorIndex());
  t.setLineType(GetLinetype());
}

void XDrawDevice::Polyline(const XPoly2D& poly) {
  if (context() == nullptr || poly.IsEmpty())
    return;
  applyTraits();
  if (poly.HasArc()) {
    // Arcs go as a host polyline, which keeps its bulges.
    AcDbPolyline pl;
    for (size_t i = 0; i < poly.GetCount(); ++i)
      pl.addVertexAt(static_cast<unsigned>(i), poly[i].AsPoint2d(), poly.GetBulge(i));
    pl.setClosed(poly.IsClosed());
    pl.setElevation(poly.GetElevation());
    context()->rawGeometry().draw(&pl);
    return;
  }
  std::vector<AcGePoint3d> pts;
  for (size_t i = 0; i < poly.GetCount(); ++i)
    pts.push_back(poly[i].AsPoint());
  if (poly.IsClosed() && pts.size() > 2)
    pts.push_back(pts.front());
  context()->rawGeometry().polyline(static_cast<unsigned>(pts.size()), pts.data());
}

void XDrawDevice::Line(const AcGePoint3d& start, const AcGePoint3d& end) {
  if (context() == nullptr)
    return;
  applyTraits();
  const AcGePoint3d pts[2] = {start, end};
  context()->rawGeometry().polyline(2, pts);
}

void XDrawDevice::Arc(const AcGePoint3d& center, double radius, double startAngle, double endAngle,
                      const AcGeVector3d& normal) {
  if (context() == nullptr)
    return;
  applyTraits();
  double sweep = endAngle - startAngle;
  while (sweep < 0.0)
    sweep += 2.0 * std::numbers::pi;
  AcGeVector3d start(1.0, 0.0, 0.0);
  start.rotateBy(startAngle, normal);
  context()->rawGeometry().circularArc(center, radius, normal, start, sweep);
}

void XDrawDevice::Circle(const AcGePoint3d& center, double radius, const AcGeVector3d& normal) {
  if (context() == nullptr)
    return;
  applyTraits();
  context()->rawGeometry().circle(center, radius, normal);
}

// The context has no point primitive: a point entity is drawn as a piece.
void XDrawDevice::Point(const AcGePoint3d& point) {
  if (context() == nullptr)
    return;
  applyTraits();
  const AcDbPoint piece(point);
  context()->rawGeometry().draw(&piece);
}

void XDrawDevice::Entity(const AcDbEntity* entity) {
  if (context() == nullptr || entity == nullptr)
    return;
  applyTraits();
  context()->rawGeometry().draw(entity);
}

void XDrawDevice::SubEntityMarker(Adesk::GsMarker marker) {
  if (context())
    context()->subEntityTraits().setSelectionMarker(marker);
}
