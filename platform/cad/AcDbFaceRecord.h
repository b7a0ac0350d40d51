// AcDbFaceRecord.h - a face of a polyface mesh: up to four 1-based vertex numbers (0 = unused)
// and a visibility flag per edge.
#pragma once

#include "cad/AcDbEntity.h"

class AcDbFaceRecord : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(AcDbFaceRecord);
  AcDbFaceRecord();
  AcDbFaceRecord(Adesk::Int16 v0, Adesk::Int16 v1, Adesk::Int16 v2, Adesk::Int16 v3, bool e0visible = true,
                 bool e1visible = true, bool e2visible = true, bool e3visible = true);
  ~AcDbFaceRecord() override;

  Acad::ErrorStatus getVertexAt(int index, Adesk::Int16& vertexNumber) const;
  Acad::ErrorStatus setVertexAt(int index, Adesk::Int16 vertexNumber);
  Acad::ErrorStatus isEdgeVisibleAt(int index, bool& visible) const;
  Acad::ErrorStatus makeEdgeVisibleAt(int index);
  Acad::ErrorStatus makeEdgeInvisibleAt(int index);

private:
  Adesk::Int16 m_v[4] = {0, 0, 0, 0};
  int m_invisible = 0;
};
