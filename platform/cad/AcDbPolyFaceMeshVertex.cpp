// AcDbPolyFaceMeshVertex.cpp - mesh corners.
#include "cad/AcDbPolyFaceMeshVertex.h"

#include "cad/DbXform.h"

VESK_DB_DEFINE_MEMBERS(AcDbPolyFaceMeshVertex, AcDbEntity, "VERTEX")

AcDbPolyFaceMeshVertex::AcDbPolyFaceMeshVertex() = default;
AcDbPolyFaceMeshVertex::AcDbPolyFaceMeshVertex(const AcGePoint3d& position) : m_pos(position) {}
AcDbPolyFaceMeshVertex::~AcDbPolyFaceMeshVertex() = default;

Acad::ErrorStatus AcDbPolyFaceMeshVertex::setPosition(const AcGePoint3d& p) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_pos = p;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyFaceMeshVertex::transformBy(const AcGeMatrix3d& xform) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_pos = DbXformPoint(xform, m_pos);
  return Acad::eOk;
}
