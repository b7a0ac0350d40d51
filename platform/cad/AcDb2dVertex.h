// AcDb2dVertex.h - a vertex of an old-style 2D polyline: its point in the polyline's entity
// coordinate system (z is the polyline's elevation) and the bulge of the segment it starts.
#pragma once

#include "cad/AcDbEntity.h"

class AcDb2dVertex : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(AcDb2dVertex);
  AcDb2dVertex();
  explicit AcDb2dVertex(const AcGePoint3d& position, double bulge = 0.0);
  ~AcDb2dVertex() override;

  const AcGePoint3d& position() const { return m_pos; }
  Acad::ErrorStatus setPosition(const AcGePoint3d& p);
  double bulge() const { return m_bulge; }
  Acad::ErrorStatus setBulge(double bulge);

private:
  AcGePoint3d m_pos;
  double m_bulge = 0.0;
};
