// SEPoly3d.h - a planar polygon kept in its own plane: 2D nodes with arcs in the coordinate system
// of the plane's normal (arbitrary-axis rule), the plane's elevation along that normal.
#pragma once

#include "cad/AcGeVector3d.h"
#include "cad/AdsCodes.h"
#include "draftkernel/XPoly2D.h"

class AcDbPolyline;

class SEPoly3d {
public:
  // Empty polygon, elevation 0, the zero vector as normal.
  SEPoly3d() = default;
  virtual ~SEPoly3d() = default;

  // The polyline's nodes in its own plane (bulges as included angles 4 atan(bulge)), its normal
  // and elevation; the polygon compressed. True when it has at least 3 nodes.
  virtual bool InitFromPolyline(const AcDbPolyline& pline);
  // A polyline as InitFromPolyline; a circle as four quarter circles in its own plane at its centre's
  // elevation; a 3D face by its corners in its plane (fails for a face that is a point or a line).
  // The polygon compressed; a polygon that crosses itself prints "\n 区域边界不能自相交" and
  // fails. Any other entity fails.
  virtual bool InitFromEntity(const ads_name entity);
  // At least 3 nodes.
  virtual bool IsValid() const;
  // Empty polygon, elevation 0, normal +Z.
  virtual void Clear();

  const XPoly2D& GetPolygon() const { return m_poly; }
  // Elevation of the plane along its normal (model units).
  double GetElevation() const { return m_elevation; }
  void SetElevation(double e) { m_elevation = e; }
  const AcGeVector3d& GetNormal() const { return m_normal; }

protected:
  XPoly2D m_poly;
  double m_elevation = 0.0;
  AcGeVector3d m_normal{0.0, 0.0, 0.0};
};
