// XEntityDevice.cpp - exploding into host entities.
#include "draftkernel/XEntityDevice.h"

#include "cad/AcDbArc.h"
#include "cad/AcDbCircle.h"
#include "cad/AcDbLine.h"
#include "cad/AcDbPoint.h"
#include "cad/AcDbPolyline.h"
#include "draftkernel/XPoly2D.h"

XEntityDevice::XEntityDevice(AcDbVoidPtrArray& entitySet, const AcDbEntity* source) : m_set(entitySet) {
  if (source) {
    m_ownLayer = source->layerId();
    m_ownLayerName = source->layer();
    SetColorIndex(source->colorIndex());
  }
}

void XEntityDevice::add(AcDbEntity* ent, bool takeProperties) {
  if (takeProperties) {
    const AcDbObjectId layer = GetLayer().isNull() ? m_ownLayer : GetLayer();
    // A free-standing entity takes a layer by id when the layer's drawing is open, else by name.
    if (layer.isNull() || ent->setLayer(layer) != Acad::eOk)
      if (!m_ownLayerName.empty())
        ent->setLayer(m_ownLayerName.c_str());
    ent->setColorIndex(GetColorIndex());
  }
  m_set.append(ent);
}

void XEntityDevice::Polyline(const XPoly2D& poly) {
  if (poly.IsEmpty())
    return;
  auto* pl = new AcDbPolyline();
  for (size_t i = 0; i < poly.GetCount(); ++i)
    pl->addVertexAt(static_cast<unsigned>(i), poly[i].AsPoint2d(), poly.GetBulge(i));
  pl->setClosed(poly.IsClosed());
  pl->setElevation(poly.GetElevation());
  add(pl, true);
}

void XEntityDevice::Line(const AcGePoint3d& start, const AcGePoint3d& end) { add(new AcDbLine(start, end), true); }

void XEntityDevice::Arc(const AcGePoint3d& center, double radius, double startAngle, double endAngle,
                        const AcGeVector3d& normal) {
  add(new AcDbArc(center, normal, radius, startAngle, endAngle), true);
}

void XEntityDevice::Circle(const AcGePoint3d& center, double radius, const AcGeVector3d& normal) {
  add(new AcDbCircle(center, normal, radius), true);
}

void XEntityDevice::Point(const AcGePoint3d& point) { add(new AcDbPoint(point), true); }

void XEntityDevice::Entity(const AcDbEntity* entity) {
  if (entity == nullptr)
    return;
  if (AcDbEntity* copy = entity->cloneEntity())
    add(copy, false);
}

void ReleaseEntSet(AcDbVoidPtrArray& entitySet) {
  for (int i = 0; i < entitySet.length(); ++i)
    delete static_cast<AcDbEntity*>(entitySet[i]);
  entitySet.setLogicalLength(0);
}
