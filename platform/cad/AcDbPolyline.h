// AcDbPolyline.h - the lightweight polyline: 2D vertices in its entity coordinate system (ECS),
// each with a bulge and start and end widths, at an elevation along its normal.
//
// A bulge is the tangent of a quarter of the arc's included angle: 0 is a straight segment,
// positive bends counter-clockwise about the normal, 1 is a half circle. Segment i runs from
// vertex i to vertex i+1 (to vertex 0 for the closing segment of a closed polyline).
//
// Filed as the subclass marker "AcDbPolyline", 70 flags (1 closed), 38 elevation, 210 normal, then
// per vertex 10 point (x y in the ECS), 42 bulge, 40 start width and 41 end width (bulge and
// widths left out when 0).
#pragma once

#include "cad/AcDbCurve.h"

#include <vector>

class AcDbPolyline : public AcDbCurve {
public:
  ACRX_DECLARE_MEMBERS(AcDbPolyline);
  AcDbPolyline();
  explicit AcDbPolyline(unsigned reserve);
  ~AcDbPolyline() override;

  unsigned numVerts() const { return static_cast<unsigned>(m_verts.size()); }
  // Inserts a vertex before index (index == numVerts() appends).
  Acad::ErrorStatus addVertexAt(unsigned index, const AcGePoint2d& pt, double bulge = 0.0, double startWidth = 0.0,
                                double endWidth = 0.0);
  Acad::ErrorStatus removeVertexAt(unsigned index);
  Acad::ErrorStatus reset(bool reuse, unsigned numVerts);
  // ECS coordinates of a vertex, or its world point.
  Acad::ErrorStatus getPointAt(unsigned index, AcGePoint2d& pt) const;
  Acad::ErrorStatus getPointAt(unsigned index, AcGePoint3d& pt) const;
  Acad::ErrorStatus setPointAt(unsigned index, const AcGePoint2d& pt);
  Acad::ErrorStatus getBulgeAt(unsigned index, double& bulge) const;
  Acad::ErrorStatus setBulgeAt(unsigned index, double bulge);
  Acad::ErrorStatus getWidthsAt(unsigned index, double& startWidth, double& endWidth) const;
  Acad::ErrorStatus setWidthsAt(unsigned index, double startWidth, double endWidth);
  bool hasBulges() const;

  bool isClosed() const override { return m_closed; }
  Acad::ErrorStatus setClosed(bool closed);
  double elevation() const { return m_elevation; }
  Acad::ErrorStatus setElevation(double elevation);
  const AcGeVector3d& normal() const { return m_normal; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& n);
  // The matrix from ECS to world coordinates (with the elevation as its z offset).
  void getEcs(AcGeMatrix3d& ecs) const;

  // Enclosed area (drawing units squared) with bulged segments, closing an open polyline.
  Acad::ErrorStatus getArea(double& area) const override;
  Acad::ErrorStatus getStartParam(double& param) const override;
  Acad::ErrorStatus getEndParam(double& param) const override;
  Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
  Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;
  Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  bool extentsFollowOwnData() const override { return true; }
  // Lines for straight segments and arcs for bulged ones, in segment order.
  Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  struct Vertex {
    AcGePoint2d pt;
    double bulge = 0.0, startWidth = 0.0, endWidth = 0.0;
  };
  unsigned numSegments() const;
  std::vector<Vertex> m_verts;
  bool m_closed = false;
  double m_elevation = 0.0;
  AcGeVector3d m_normal = AcGeVector3d::kZAxis;
};
