// AcDbXline.h - a construction line through a base point in a direction, infinite both ways.
//
// Filed as the subclass marker "AcDbXline", 10 base point, 11 unit direction.
#pragma once

#include "cad/AcDbCurve.h"

class AcDbXline : public AcDbCurve {
public:
  ACRX_DECLARE_MEMBERS(AcDbXline);
  AcDbXline();
  ~AcDbXline() override;

  const AcGePoint3d& basePoint() const { return m_base; }
  Acad::ErrorStatus setBasePoint(const AcGePoint3d& p);
  const AcGeVector3d& unitDir() const { return m_dir; }
  // The direction is stored normalised; a zero vector is refused.
  Acad::ErrorStatus setUnitDir(const AcGeVector3d& v);

  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  AcGePoint3d m_base;
  AcGeVector3d m_dir{1.0, 0.0, 0.0};
};
