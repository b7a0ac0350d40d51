// AcDb2dVertex.cpp - vertices of old-style polylines.
#include "cad/AcDb2dVertex.h"

VESK_DB_DEFINE_MEMBERS(AcDb2dVertex, AcDbEntity, "VERTEX")

AcDb2dVertex::AcDb2dVertex() = default;
AcDb2dVertex::AcDb2dVertex(const AcGePoint3d& position, double bulge) : m_pos(position), m_bulge(bulge) {}
AcDb2dVertex::~AcDb2dVertex() = default;

Acad::ErrorStatus AcDb2dVertex::setPosition(const AcGePoint3d& p) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_pos = p;
  return Acad::eOk;
}

Acad::ErrorStatus AcDb2dVertex::setBulge(double bulge) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_bulge = bulge;
  return Acad::eOk;
}
