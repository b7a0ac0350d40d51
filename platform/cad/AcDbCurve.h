// AcDbCurve.h - the base of entities that are curves (lines, arcs, circles, polylines).
#pragma once

#include "cad/AcDbEntity.h"

class AcDbCurve : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(AcDbCurve);
  AcDbCurve();
  ~AcDbCurve() override;

  virtual bool isClosed() const { return false; }
  // The area the curve encloses (drawing units squared), closing an open curve by a straight
  // segment; always 0 or positive. Curves without an area give eNotApplicable.
  virtual Acad::ErrorStatus getArea(double& area) const;
};
