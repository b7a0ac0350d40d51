// AcDb3dSolid.h - a solid, kept as its boundary faces: planar polygons of world points.
//
// Filed as the subclass marker "AcDb3dSolid", then one loop per face (DbLoops.h).
#pragma once

#include "cad/AcDbEntity.h"
#include "cad/DbLoops.h"

class AcDb3dSolid : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(AcDb3dSolid);
  AcDb3dSolid();
  ~AcDb3dSolid() override;

  // Adds a face of at least three points.
  Acad::ErrorStatus appendFace(const std::vector<AcGePoint3d>& points);
  int numFaces() const { return static_cast<int>(m_faces.size()); }
  const std::vector<AcGePoint3d>& faceAt(int index) const { return m_faces.at(index); }
  // A box from its minimum and maximum corners (drawing units), replacing the faces.
  Acad::ErrorStatus createBox(const AcGePoint3d& minCorner, const AcGePoint3d& maxCorner);

  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  bool extentsFollowOwnData() const override { return true; }
  // One AcDbFace per face of three or four points; larger faces are split into a fan of triangles
  // whose inner edges are invisible.
  Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  std::vector<DbLoop> m_faces;
};
