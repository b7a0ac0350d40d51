// AcDb3dSolid.cpp - solids as faces.
#include "cad/AcDb3dSolid.h"

#include "cad/AcDbDwgFiler.h"
#include "cad/AcDbDxfFiler.h"
#include "cad/AcDbFace.h"
#include "cad/DbDxfReader.h"
#include "cad/DbXform.h"

VESK_DB_DEFINE_MEMBERS(AcDb3dSolid, AcDbEntity, "3DSOLID")

AcDb3dSolid::AcDb3dSolid() = default;
AcDb3dSolid::~AcDb3dSolid() = default;

Acad::ErrorStatus AcDb3dSolid::appendFace(const std::vector<AcGePoint3d>& points) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (points.size() < 3)
    return Acad::eDegenerateGeometry;
  m_faces.push_back(points);
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dSolid::createBox(const AcGePoint3d& lo, const AcGePoint3d& hi) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (!(hi.x > lo.x && hi.y > lo.y && hi.z > lo.z))
    return Acad::eDegenerateGeometry;
  auto P = [&](int i) { return AcGePoint3d(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z); };
  // Faces wound counter-clockwise seen from outside.
  const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  m_faces.clear();
  for (const auto& f : faces)
    m_faces.push_back({P(f[0]), P(f[1]), P(f[2]), P(f[3])});
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dSolid::transformBy(const AcGeMatrix3d& xform) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  for (auto& face : m_faces)
    for (auto& p : face)
      p = DbXformPoint(xform, p);
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dSolid::getGeomExtents(AcDbExtents& extents) const {
  if (m_faces.empty())
    return Acad::eInvalidExtents;
  extents = AcDbExtents();
  for (const auto& face : m_faces)
    for (const auto& p : face)
      extents.addPoint(p);
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dSolid::explode(AcDbVoidPtrArray& entitySet) const {
  for (const auto& f : m_faces) {
    AcDbFace* face;
    if (f.size() == 3 || f.size() == 4) {
      face = new AcDbFace(f[0], f[1], f[2], f.size() == 4 ? f[3] : f[2]);
      copyPropertiesTo(face);
      entitySet.append(face);
      continue;
    }
    for (std::size_t i = 1; i + 1 < f.size(); ++i) {
      face = new AcDbFace(f[0], f[i], f[i + 1], i == 1, true, i + 2 == f.size());
      copyPropertiesTo(face);
      entitySet.append(face);
    }
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dSolid::dwgOutFields(AcDbDwgFiler* filer) const {
  AcDbEntity::dwgOutFields(filer);
  DbWriteLoops(filer, m_faces);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDb3dSolid::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
  return es != Acad::eOk ? es : DbReadLoops(filer, m_faces);
}

Acad::ErrorStatus AcDb3dSolid::dxfOutFields(AcDbDxfFiler* filer) const {
  AcDbEntity::dxfOutFields(filer);
  filer->writeSubclassMarker("AcDb3dSolid");
  DbWriteLoops(filer, m_faces);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDb3dSolid::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  DbDxfReader r(filer);
  if (!r.marker("AcDb3dSolid"))
    return filer->filerStatus();
  DbReadLoops(filer, r, m_faces);
  return filer->filerStatus();
}
