// AcDbCurve.h - the base of entities that are curves (lines, arcs, circles, polylines).
//
// A bounded curve runs from its start point to its end point as its parameter grows from the start
// parameter to the end parameter: a line's parameter is the distance from its start (mm), an arc's
// and a circle's the angle (radians) counter-clockwise about the normal from the entity system's x
// axis, a polyline's the segment index plus the fraction of that segment. Lengths along a curve are
// in drawing units. A curve without ends (a construction line) answers eNotApplicable.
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

  // Closed curves that may be traversed again from their start (circles) are periodic.
  virtual bool isPeriodic() const { return false; }
  virtual Acad::ErrorStatus getStartParam(double& param) const;
  virtual Acad::ErrorStatus getEndParam(double& param) const;
  virtual Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const;
  virtual Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const;
  // The length along the curve from its start to the parameter; eInvalidInput for a parameter
  // outside the curve's range.
  virtual Acad::ErrorStatus getDistAtParam(double param, double& dist) const;
};
