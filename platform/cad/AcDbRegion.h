// AcDbRegion.h - a planar region, kept as its boundary loops (world points): the first loop is the
// outer boundary, the others are holes wound the other way.
//
// Filed as the subclass marker "AcDbRegion", 210 normal, then the loops (DbLoops.h).
#pragma once

#include "cad/AcDbEntity.h"
#include "cad/DbLoops.h"

class AcDbRegion : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(AcDbRegion);
  AcDbRegion();
  ~AcDbRegion() override;

  // Adds a loop of at least three points.
  Acad::ErrorStatus appendLoop(const std::vector<AcGePoint3d>& points);
  int numLoops() const { return static_cast<int>(m_loops.size()); }
  const std::vector<AcGePoint3d>& loopAt(int index) const { return m_loops.at(index); }
  const AcGeVector3d& normal() const { return m_normal; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& n);
  // Area (drawing units squared): the outer loop's less the holes'.
  Acad::ErrorStatus getArea(double& area) const;

  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  // One closed lightweight polyline per loop.
  Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  std::vector<DbLoop> m_loops;
  AcGeVector3d m_normal = AcGeVector3d::kZAxis;
};
