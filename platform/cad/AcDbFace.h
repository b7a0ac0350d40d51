// AcDbFace.h - a 3D face: three or four world corners (a triangle repeats its third corner) with
// a visibility flag per edge (edge i runs from corner i to corner i+1).
//
// Filed as the subclass marker "AcDbFace", 10 to 13 the corners, 70 the invisible-edge bits
// (1, 2, 4, 8 for edges 0 to 3).
#pragma once

#include "cad/AcDbEntity.h"

class AcDbFace : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(AcDbFace);
  AcDbFace();
  AcDbFace(const AcGePoint3d& p0, const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3,
           bool e0visible = true, bool e1visible = true, bool e2visible = true, bool e3visible = true);
  // A triangle.
  AcDbFace(const AcGePoint3d& p0, const AcGePoint3d& p1, const AcGePoint3d& p2, bool e0visible = true,
           bool e1visible = true, bool e2visible = true);
  ~AcDbFace() override;

  Acad::ErrorStatus getVertexAt(int index, AcGePoint3d& pt) const;
  Acad::ErrorStatus setVertexAt(int index, const AcGePoint3d& pt);
  Acad::ErrorStatus isEdgeVisibleAt(int index, bool& visible) const;
  Acad::ErrorStatus makeEdgeVisibleAt(int index);
  Acad::ErrorStatus makeEdgeInvisibleAt(int index);

  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  bool extentsFollowOwnData() const override { return true; }

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  AcGePoint3d m_pts[4];
  int m_invisible = 0;
};
