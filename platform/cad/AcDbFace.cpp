// AcDbFace.cpp - 3D faces.
#include "cad/AcDbFace.h"

#include "cad/AcDbDwgFiler.h"
#include "cad/AcDbDxfFiler.h"
#include "cad/DbDxfReader.h"
#include "cad/DbFaceEdges.h"
#include "cad/DbXform.h"

VESK_DB_DEFINE_MEMBERS(AcDbFace, AcDbEntity, "3DFACE")

AcDbFace::AcDbFace() = default;
AcDbFace::AcDbFace(const AcGePoint3d& p0, const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3,
                   bool e0, bool e1, bool e2, bool e3)
    : m_pts{p0, p1, p2, p3}, m_invisible(DbInvisibleEdgeBits(e0, e1, e2, e3)) {}
AcDbFace::AcDbFace(const AcGePoint3d& p0, const AcGePoint3d& p1, const AcGePoint3d& p2, bool e0, bool e1, bool e2)
    : AcDbFace(p0, p1, p2, p2, e0, e1, e2, true) {}
AcDbFace::~AcDbFace() = default;

Acad::ErrorStatus AcDbFace::getVertexAt(int index, AcGePoint3d& pt) const {
  if (index < 0 || index > 3)
    return Acad::eInvalidIndex;
  pt = m_pts[index];
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::setVertexAt(int index, const AcGePoint3d& pt) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (index < 0 || index > 3)
    return Acad::eInvalidIndex;
  m_pts[index] = pt;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::isEdgeVisibleAt(int index, bool& visible) const {
  return DbEdgeVisibleAt(m_invisible, index, visible);
}

Acad::ErrorStatus AcDbFace::makeEdgeVisibleAt(int index) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  return DbSetEdgeVisibleAt(m_invisible, index, true);
}

Acad::ErrorStatus AcDbFace::makeEdgeInvisibleAt(int index) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  return DbSetEdgeVisibleAt(m_invisible, index, false);
}

Acad::ErrorStatus AcDbFace::transformBy(const AcGeMatrix3d& xform) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  for (auto& p : m_pts)
    p = DbXformPoint(xform, p);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::getGeomExtents(AcDbExtents& extents) const {
  extents = AcDbExtents();
  for (const auto& p : m_pts)
    extents.addPoint(p);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::dwgOutFields(AcDbDwgFiler* filer) const {
  AcDbEntity::dwgOutFields(filer);
  for (const auto& p : m_pts)
    filer->writePoint3d(p);
  filer->writeInt16(static_cast<Adesk::Int16>(m_invisible));
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbFace::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
  if (es != Acad::eOk)
    return es;
  for (auto& p : m_pts)
    filer->readPoint3d(&p);
  Adesk::Int16 inv = 0;
  filer->readInt16(&inv);
  m_invisible = inv & 15;
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbFace::dxfOutFields(AcDbDxfFiler* filer) const {
  AcDbEntity::dxfOutFields(filer);
  filer->writeSubclassMarker("AcDbFace");
  for (int i = 0; i < 4; ++i)
    filer->writePoint3d(10 + i, m_pts[i]);
  return filer->writeInt16(70, static_cast<Adesk::Int16>(m_invisible));
}

Acad::ErrorStatus AcDbFace::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  DbDxfReader r(filer);
  if (!r.marker("AcDbFace"))
    return filer->filerStatus();
  for (int i = 0; i < 4; ++i)
    if (!r.opt(10 + i, m_pts[i]) && i == 3)
      m_pts[3] = m_pts[2]; // a triangle may leave out its fourth corner
  Adesk::Int16 inv = 0;
  r.opt(70, inv);
  m_invisible = inv & 15;
  return r.status();
}
