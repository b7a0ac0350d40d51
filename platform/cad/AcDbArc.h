// AcDbArc.h - a circular arc: centre, radius, normal, and start and end angles (radians, counter-
// clockwise about the normal from the ECS x axis).
//
// Filed as the subclass markers "AcDbCircle" (10 centre, 40 radius, 39 thickness, 210 normal) and
// "AcDbArc" (50 start angle, 51 end angle).
#pragma once

#include "cad/AcDbCurve.h"

class AcDbArc : public AcDbCurve {
public:
  ACRX_DECLARE_MEMBERS(AcDbArc);
  AcDbArc();
  AcDbArc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius, double startAngle, double endAngle);
  ~AcDbArc() override;

  const AcGePoint3d& center() const { return m_center; }
  Acad::ErrorStatus setCenter(const AcGePoint3d& p);
  double radius() const { return m_radius; }
  Acad::ErrorStatus setRadius(double r);
  const AcGeVector3d& normal() const { return m_normal; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& n);
  double startAngle() const { return m_start; }
  double endAngle() const { return m_end; }
  Acad::ErrorStatus setStartAngle(double a);
  Acad::ErrorStatus setEndAngle(double a);
  double thickness() const { return m_thickness; }
  // World points at the start and end angles, and at any angle about the normal.
  AcGePoint3d startPoint() const;
  AcGePoint3d endPoint() const;
  AcGePoint3d pointAt(double angle) const;
  // The angle the arc turns through, in (0, 2 pi] (see DbArcSweep).
  double sweep() const;

  // The area between the arc and its chord.
  Acad::ErrorStatus getArea(double& area) const override;
  Acad::ErrorStatus getStartParam(double& param) const override;
  Acad::ErrorStatus getEndParam(double& param) const override;
  Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
  Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;
  Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  bool extentsFollowOwnData() const override { return true; }

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  AcGePoint3d m_center;
  double m_radius = 1.0, m_start = 0.0, m_end = 0.0, m_thickness = 0.0;
  AcGeVector3d m_normal = AcGeVector3d::kZAxis;
};

// The counter-clockwise turn from the start angle to the end angle, in (0, 2 pi]: an end angle equal
// to the start, or whole turns from it (to rounding), closes a full circle. Not finite when an angle
// is not.
double DbArcSweep(double startAngle, double endAngle);
