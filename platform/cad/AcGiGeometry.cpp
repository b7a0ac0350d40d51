// AcGiGeometry.cpp - pieces drawn into a draw context.
#include "cad/AcGiGeometry.h"

#include "cad/AcDbEntity.h"
#include "cad/AcRxClass.h"

AcGiDrawnPiece& AcGiGeometry::add(AcGiDrawnPiece::Kind kind) {
  AcGiDrawnPiece& p = m_pieces.emplace_back();
  p.kind = kind;
  p.marker = m_traits.selectionMarker();
  p.lineWeight = m_traits.lineWeight();
  p.layer = m_traits.layerId();
  p.color = m_traits.color();
  return p;
}

void AcGiGeometry::polyline(unsigned count, const AcGePoint3d* points) {
  if (points == nullptr || count == 0)
    return;
  add(AcGiDrawnPiece::kPolyline).points.assign(points, points + count);
}

void AcGiGeometry::circle(const AcGePoint3d& center, double radius, const AcGeVector3d& normal) {
  AcGiDrawnPiece& p = add(AcGiDrawnPiece::kCircle);
  p.center = center;
  p.radius = radius;
  p.normal = normal;
}

void AcGiGeometry::circularArc(const AcGePoint3d& center, double radius, const AcGeVector3d& normal,
                               const AcGeVector3d& startVector, double sweepAngle) {
  AcGiDrawnPiece& p = add(AcGiDrawnPiece::kArc);
  p.center = center;
  p.radius = radius;
  p.normal = normal;
  p.startVector = startVector;
  p.sweep = sweepAngle;
}

void AcGiGeometry::draw(const AcDbEntity* entity) {
  if (entity == nullptr)
    return;
  AcGiDrawnPiece& p = add(AcGiDrawnPiece::kEntity);
  p.entityClass = entity->isA() ? entity->isA()->name() : "";
  p.entity.reset(entity->cloneEntity());
}
