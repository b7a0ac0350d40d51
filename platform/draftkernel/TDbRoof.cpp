// TDbRoof.cpp - roof outlines, faces and explode.
#include "draftkernel/TDbRoof.h"

#include "cad/AcDbFace.h"
#include "draftkernel/XPolygonEx.h"
#include "draftkernel/XTriangle.h"

ACRX_DXF_DEFINE_MEMBERS(TDbRoof, TDbCurveEntity, AcDb::kDHL_1800, AcDb::kMReleaseCurrent, 1, QEL_ROOF, DraftKernel)

TDbRoof::TDbRoof() = default;
TDbRoof::~TDbRoof() = default;

Acad::ErrorStatus TDbRoof::SetBaseOutline(const XPoly2D& outline) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_outline = outline;
  FieldsChanged();
  return Acad::eOk;
}
Acad::ErrorStatus TDbRoof::SetElevation(double z) { return SetField(m_elevation, z); }
Acad::ErrorStatus TDbRoof::SetKind(int k) { return SetField(m_kind, k); }

void TDbRoof::FileFields(TDbFieldIO& io) {
  TDbCurveEntity::FileFields(io);
  io.Poly(90, -1, 10, 42, m_outline);
  io.Real(40, m_elevation);
  io.Int16(71, m_kind);
}

void TDbRoof::FieldsChanged() { m_outline.SetClosed(true); }

int TDbRoof::CalBaseOutline3d(std::vector<XPointList>& outlines) const {
  outlines.clear();
  if (m_outline.GetCount() < 3)
    return 0;
  XPointList pts;
  for (size_t i = 0; i < m_outline.GetCount(); ++i)
    pts.Append(XPoint(m_outline[i].x, m_outline[i].y, m_elevation));
  outlines.push_back(pts);
  return 1;
}

int TDbRoof::TriangulateOutline(std::vector<X3DFace>& faces, const std::function<double(double, double)>& z) const {
  XPolygonEx poly;
  // Counter-clockwise, so that the triangles face up.
  XPoly2D ccw = m_outline;
  if (ccw.PathArea() > 0.0)
    ccw.Reverse();
  for (size_t i = 0; i < ccw.GetCount(); ++i)
    poly.AppendNode(XPoint(ccw[i].x, ccw[i].y, 0.0));
  std::vector<XTriangle> tris;
  poly.Trianglize(tris, 0);
  for (XTriangle& t : tris) {
    for (int k = 0; k < 3; ++k)
      t[k].z = z(t[k].x, t[k].y);
    faces.push_back(t.AsFace());
  }
  return static_cast<int>(tris.size());
}

int TDbRoof::GetFaces(std::vector<X3DFace>& faces) const {
  faces.clear();
  const double z = m_elevation;
  return TriangulateOutline(faces, [z](double, double) { return z; });
}

double TDbRoof::GetFaceArea() const {
  std::vector<X3DFace> faces;
  GetFaces(faces);
  double area = 0.0;
  for (const X3DFace& f : faces)
    area += f.Area();
  return area;
}

Acad::ErrorStatus TDbRoof::explode(AcDbVoidPtrArray& entitySet) const {
  std::vector<X3DFace> faces;
  if (GetFaces(faces) == 0)
    return Acad::eNotApplicable;
  for (const X3DFace& f : faces) {
    auto* face = new AcDbFace(f[0].AsPoint(), f[1].AsPoint(), f[2].AsPoint(), f[3].AsPoint());
    copyPropertiesTo(face);
    entitySet.append(face);
  }
  return Acad::eOk;
}
