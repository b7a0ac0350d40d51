// AcDbHatch.h - a hatch, kept as its pattern and its boundary loops (world points) in a plane.
//
// Filed as the subclass marker "AcDbHatch", 2 pattern name, 70 solid fill (0/1), 41 pattern scale,
// 52 pattern angle (radians), 210 normal, then the loops (DbLoops.h).
#pragma once

#include "cad/AcDbEntity.h"
#include "cad/DbLoops.h"

#include <string>

class AcDbHatch : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(AcDbHatch);
  AcDbHatch();
  ~AcDbHatch() override;

  const std::string& patternName() const { return m_pattern; }
  Acad::ErrorStatus setPattern(const char* name);
  bool isSolidFill() const { return m_pattern == "SOLID"; }
  double patternScale() const { return m_scale; }
  Acad::ErrorStatus setPatternScale(double scale);
  double patternAngle() const { return m_angle; }
  Acad::ErrorStatus setPatternAngle(double angle);
  const AcGeVector3d& normal() const { return m_normal; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& n);
  // Adds a boundary loop of at least three points.
  Acad::ErrorStatus appendLoop(const std::vector<AcGePoint3d>& points);
  int numLoops() const { return static_cast<int>(m_loops.size()); }
  const std::vector<AcGePoint3d>& loopAt(int index) const { return m_loops.at(index); }
  // Hatched area: the outer loop's less the holes'.
  Acad::ErrorStatus getArea(double& area) const;

  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  bool extentsFollowOwnData() const override { return true; }

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  std::string m_pattern = "SOLID";
  double m_scale = 1.0, m_angle = 0.0;
  AcGeVector3d m_normal = AcGeVector3d::kZAxis;
  std::vector<DbLoop> m_loops;
};
