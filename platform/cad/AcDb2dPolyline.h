// AcDb2dPolyline.h - the old-style 2D polyline ("POLYLINE"): a list of owned 2D vertices with
// bulges, closed or open, at an elevation along its normal.
//
// Its geometry is that of the lightweight polyline with the same vertices (area, explosion,
// transformation). Filed as the subclass marker "AcDb2dPolyline", 70 flags (1 closed), 38
// elevation, 210 normal, then per vertex 10 point (ECS x y) and 42 bulge (left out when 0).
#pragma once

#include "cad/AcDb2dVertex.h"
#include "cad/AcDbCurve.h"
#include "cad/AcDbPolyFaceMesh.h"

#include <memory>
#include <vector>

class AcDbPolyline;

class AcDb2dPolyline : public AcDbCurve {
public:
  ACRX_DECLARE_MEMBERS(AcDb2dPolyline);
  AcDb2dPolyline();
  ~AcDb2dPolyline() override;

  // The polyline takes the vertex (the caller must not delete it).
  Acad::ErrorStatus appendVertex(AcDb2dVertex* vertex);
  int numVerts() const { return static_cast<int>(m_verts.size()); }
  const AcDb2dVertex* vertexAt(int index) const;
  // The vertices in order; the caller deletes the iterator.
  AcDbObjectIterator* vertexIterator() const;
  bool isClosed() const override { return m_closed; }
  Acad::ErrorStatus makeClosed();
  Acad::ErrorStatus makeOpen();
  double elevation() const { return m_elevation; }
  Acad::ErrorStatus setElevation(double elevation);
  const AcGeVector3d& normal() const { return m_normal; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& n);

  Acad::ErrorStatus getArea(double& area) const override;
  Acad::ErrorStatus getStartParam(double& param) const override;
  Acad::ErrorStatus getEndParam(double& param) const override;
  Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
  Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;
  Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  std::unique_ptr<AcDbPolyline> asLightweight() const;
  std::vector<std::unique_ptr<AcDb2dVertex>> m_verts;
  bool m_closed = false;
  double m_elevation = 0.0;
  AcGeVector3d m_normal = AcGeVector3d::kZAxis;
};
