// XRecordDevice.cpp - recording what an entity draws.
#include "draftkernel/XRecordDevice.h"

#include "cad/AcDbEntity.h"
#include "draftkernel/XPoly2D.h"

XRecordDevice::Call& XRecordDevice::add(Call::Kind kind) {
  Call& c = m_calls.emplace_back();
  c.kind = kind;
  c.marker = m_marker;
  c.layer = GetLayer();
  c.linetype = GetLinetype();
  c.color = GetColorIndex();
  return c;
}

void XRecordDevice::Polyline(const XPoly2D& poly) {
  Call& c = add(Call::kPolyline);
  for (size_t i = 0; i < poly.GetCount(); ++i) {
    c.points.push_back(poly[i].AsPoint());
    c.bulges.push_back(poly.GetBulge(i));
  }
  c.closed = poly.IsClosed();
}

void XRecordDevice::Line(const AcGePoint3d& start, const AcGePoint3d& end) { add(Call::kLine).points = {start, end}; }

void XRecordDevice::Arc(const AcGePoint3d& center, double radius, double startAngle, double endAngle,
                        const AcGeVector3d&) {
  Call& c = add(Call::kArc);
  c.center = center;
  c.radius = radius;
  c.startAngle = startAngle;
  c.endAngle = endAngle;
}

void XRecordDevice::Circle(const AcGePoint3d& center, double radius, const AcGeVector3d&) {
  Call& c = add(Call::kCircle);
  c.center = center;
  c.radius = radius;
}

void XRecordDevice::Point(const AcGePoint3d& point) { add(Call::kPoint).points = {point}; }

void XRecordDevice::Entity(const AcDbEntity* entity) {
  if (entity == nullptr)
    return;
  add(Call::kEntity).entity.reset(entity->cloneEntity());
}

void XRecordDevice::SubEntityMarker(Adesk::GsMarker marker) {
  m_marker = marker;
  add(Call::kMarker);
}

void XRecordDevice::SetLayer(AcDbObjectId layer) {
  XOutputDevice::SetLayer(layer);
  add(Call::kLayer);
}

void XRecordDevice::Draw3d() { add(Call::kDraw3d); }

std::vector<const XRecordDevice::Call*> XRecordDevice::CallsOf(Call::Kind kind) const {
  std::vector<const Call*> out;
  for (const Call& c : m_calls)
    if (c.kind == kind)
      out.push_back(&c);
  return out;
}
