// TDbSlab.cpp - slabs.
#include "draftkernel/TDbSlab.h"

#include "draftkernel/XPolygonEx.h"
#include "draftkernel/XTriangle.h"

ACRX_DXF_DEFINE_MEMBERS(TDbSlab, TDbEntity, AcDb::kDHL_1800, AcDb::kMReleaseCurrent, 1, QEL_SLAB, DraftKernel)

TDbSlab::TDbSlab() = default;
TDbSlab::~TDbSlab() = default;

Acad::ErrorStatus TDbSlab::SetOutline(const XPoly2D& outline, const std::vector<XPoly2D>& holes) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_outline = outline;
  m_holes = holes;
  FieldsChanged();
  return Acad::eOk;
}
Acad::ErrorStatus TDbSlab::SetNormal(const XPoint& n) {
  XPoint u = n;
  if (!u.Normalize())
    return Acad::eInvalidInput;
  return SetField(m_normal, u);
}
Acad::ErrorStatus TDbSlab::SetElevation(double z) { return SetField(m_elevation, z); }
Acad::ErrorStatus TDbSlab::SetThickness(double t) { return SetField(m_thickness, t); }
Acad::ErrorStatus TDbSlab::SetAttribute(int a) { return SetField(m_attribute, a); }

void TDbSlab::FileFields(TDbFieldIO& io) {
  io.Poly(90, -1, 10, 42, m_outline);
  io.Polys(91, 92, -1, 11, 43, m_holes);
  io.Vector(210, m_normal);
  io.Real(40, m_elevation);
  io.Real(41, m_thickness);
  io.Int16(72, m_attribute);
}

void TDbSlab::FieldsChanged() {
  m_outline.SetClosed(true);
  for (XPoly2D& h : m_holes)
    h.SetClosed(true);
}

double TDbSlab::GetArea() const {
  double area = m_outline.Area();
  for (const XPoly2D& h : m_holes)
    area -= h.Area();
  return area > 0.0 ? area : 0.0;
}

int TDbSlab::GetFaces(std::vector<X3DFace>& faces) const {
  faces.clear();
  XPolygonEx poly;
  for (size_t i = 0; i < m_outline.GetCount(); ++i)
    poly.AppendNode(XPoint(m_outline[i].x, m_outline[i].y, m_elevation));
  for (const XPoly2D& h : m_holes) {
    XPoly2D lifted = h;
    lifted.SetElevation(m_elevation);
    poly.AddHole(lifted);
  }
  std::vector<XTriangle> tris;
  poly.Trianglize(tris, 0);
  for (XTriangle& t : tris) {
    t.Ecs2Wcs(m_normal);
    faces.push_back(t.AsFace());
  }
  return static_cast<int>(faces.size());
}

int g_bSlabThickPolyline = 0;
