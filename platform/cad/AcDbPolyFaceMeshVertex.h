// AcDbPolyFaceMeshVertex.h - a corner of a polyface mesh (world point). Vertices belong to their
// mesh; they are numbered from 1 in the order they were appended.
#pragma once

#include "cad/AcDbEntity.h"

class AcDbPolyFaceMeshVertex : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(AcDbPolyFaceMeshVertex);
  AcDbPolyFaceMeshVertex();
  explicit AcDbPolyFaceMeshVertex(const AcGePoint3d& position);
  ~AcDbPolyFaceMeshVertex() override;

  const AcGePoint3d& position() const { return m_pos; }
  Acad::ErrorStatus setPosition(const AcGePoint3d& p);
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;

private:
  AcGePoint3d m_pos;
};
