// AcDbFaceRecord.cpp - mesh faces.
#include "cad/AcDbFaceRecord.h"

#include "cad/DbFaceEdges.h"

VESK_DB_DEFINE_MEMBERS(AcDbFaceRecord, AcDbEntity, "VERTEX")

AcDbFaceRecord::AcDbFaceRecord() = default;
AcDbFaceRecord::AcDbFaceRecord(Adesk::Int16 v0, Adesk::Int16 v1, Adesk::Int16 v2, Adesk::Int16 v3, bool e0, bool e1,
                               bool e2, bool e3)
    : m_v{v0, v1, v2, v3}, m_invisible(DbInvisibleEdgeBits(e0, e1, e2, e3)) {}
AcDbFaceRecord::~AcDbFaceRecord() = default;

Acad::ErrorStatus AcDbFaceRecord::getVertexAt(int index, Adesk::Int16& vertexNumber) const {
  if (index < 0 || index > 3)
    return Acad::eInvalidIndex;
  vertexNumber = m_v[index];
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFaceRecord::setVertexAt(int index, Adesk::Int16 vertexNumber) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (index < 0 || index > 3 || vertexNumber < 0)
    return Acad::eInvalidIndex;
  m_v[index] = vertexNumber;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFaceRecord::isEdgeVisibleAt(int index, bool& visible) const {
  return DbEdgeVisibleAt(m_invisible, index, visible);
}

Acad::ErrorStatus AcDbFaceRecord::makeEdgeVisibleAt(int index) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  return DbSetEdgeVisibleAt(m_invisible, index, true);
}

Acad::ErrorStatus AcDbFaceRecord::makeEdgeInvisibleAt(int index) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  return DbSetEdgeVisibleAt(m_invisible, index, false);
}
