// AcDbFaceRecord.cpp - mesh faces.
#include "cad/AcDbFaceRecord.h"

VESK_DB_DEFINE_MEMBERS(AcDbFaceRecord, AcDbEntity, "VERTEX")

AcDbFaceRecord::AcDbFaceRecord() = default;
AcDbFaceRecord::AcDbFaceRecord(Adesk::Int16 v0, Adesk::Int16 v1, Adesk::Int16 v2, Adesk::Int16 v3, bool e0, bool e1,
                               bool e2, bool e3)
    : m_v{v0, v1, v2, v3}, m_invisible((e0 ? 0 : 1) | (e1 ? 0 : 2) | (e2 ? 0 : 4) | (e3 ? 0 : 8)) {}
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
  if (index < 0 || index > 3)
    return Acad::eInvalidIndex;
  visible = (m_invisible & (1 << index)) == 0;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFaceRecord::makeEdgeVisibleAt(int index) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (index < 0 || index > 3)
    return Acad::eInvalidIndex;
  m_invisible &= ~(1 << index);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFaceRecord::makeEdgeInvisibleAt(int index) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (index < 0 || index > 3)
    return Acad::eInvalidIndex;
  m_invisible |= 1 << index;
  return Acad::eOk;
}
