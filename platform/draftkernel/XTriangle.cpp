// XTriangle.cpp - triangles: area, normal, coordinate change and conversion to faces.
#include "draftkernel/XTriangle.h"

#include "cad/AcGeMatrix3d.h"
#include "draftkernel/CoordFrame.h"

double XTriangle::Area() const { return (m_pt[1] - m_pt[0]).Cross(m_pt[2] - m_pt[0]).Length() / 2.0; }

XPoint XTriangle::GetNormal() const {
  XPoint n = (m_pt[1] - m_pt[0]).Cross(m_pt[2] - m_pt[0]);
  if (!n.Normalize())
    return XPoint();
  return n;
}

void XTriangle::TransformBy(const AcGeMatrix3d& m) {
  for (XPoint& p : m_pt)
    p.TransformBy(m);
}

void XTriangle::Ecs2Wcs(const XPoint& normal) { TransformBy(GetEcs2WcsMatrix(normal)); }

X3DFace XTriangle::AsFace() const {
  X3DFace f(m_pt[0], m_pt[1], m_pt[2]);
  for (int e = 0; e < 3; ++e)
    f.SetVisible(e, IsEdgeVisible(e) ? 1 : 0);
  f.SetVisible(3, 0);
  return f;
}
