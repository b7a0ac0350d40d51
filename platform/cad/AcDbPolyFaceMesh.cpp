// AcDbPolyFaceMesh.cpp - polyface meshes.
#include "cad/AcDbPolyFaceMesh.h"

#include "cad/AcDbDwgFiler.h"
#include "cad/AcDbDxfFiler.h"
#include "cad/AcDbFace.h"
#include "cad/DbDxfReader.h"

#include <cstdlib>

VESK_DB_DEFINE_MEMBERS(AcDbPolyFaceMesh, AcDbEntity, "POLYLINE")

AcDbPolyFaceMesh::AcDbPolyFaceMesh() = default;
AcDbPolyFaceMesh::~AcDbPolyFaceMesh() = default;

Adesk::Int16 AcDbPolyFaceMesh::numVertices() const { return static_cast<Adesk::Int16>(m_nVertices); }

Adesk::Int16 AcDbPolyFaceMesh::numFaces() const {
  Adesk::Int16 n = 0;
  for (const auto& e : m_list)
    n += AcDbFaceRecord::cast(e.get()) ? 1 : 0;
  return n;
}

Acad::ErrorStatus AcDbPolyFaceMesh::appendVertex(AcDbPolyFaceMeshVertex* vertex) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (vertex == nullptr)
    return Acad::eNullObjectPointer;
  if (vertex->isDatabaseResident())
    return Acad::eAlreadyInDb;
  if (numVertices() == 32767)
    return Acad::eOutOfRange;
  m_list.emplace_back(vertex);
  ++m_nVertices;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyFaceMesh::appendFaceRecord(AcDbFaceRecord* face) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (face == nullptr)
    return Acad::eNullObjectPointer;
  if (face->isDatabaseResident())
    return Acad::eAlreadyInDb;
  const int n = numVertices();
  for (int i = 0; i < 4; ++i) {
    Adesk::Int16 v = 0;
    face->getVertexAt(i, v);
    if (v > n)
      return Acad::eInvalidIndex;
  }
  m_list.emplace_back(face);
  return Acad::eOk;
}

AcDbObjectIterator* AcDbPolyFaceMesh::vertexIterator() const {
  std::vector<AcDbEntity*> items;
  for (const auto& e : m_list)
    items.push_back(e.get());
  return new AcDbObjectIterator(std::move(items));
}

const AcDbPolyFaceMeshVertex* AcDbPolyFaceMesh::vertexAt(int index) const {
  for (const auto& e : m_list)
    if (auto* v = AcDbPolyFaceMeshVertex::cast(e.get()))
      if (index-- == 0)
        return v;
  return nullptr;
}

const AcDbFaceRecord* AcDbPolyFaceMesh::faceAt(int index) const {
  for (const auto& e : m_list)
    if (auto* f = AcDbFaceRecord::cast(e.get()))
      if (index-- == 0)
        return f;
  return nullptr;
}

Acad::ErrorStatus AcDbPolyFaceMesh::transformBy(const AcGeMatrix3d& xform) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  for (auto& e : m_list)
    if (auto* v = AcDbPolyFaceMeshVertex::cast(e.get()))
      v->transformBy(xform);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyFaceMesh::getGeomExtents(AcDbExtents& extents) const {
  if (numVertices() == 0)
    return Acad::eInvalidExtents;
  extents = AcDbExtents();
  for (const auto& e : m_list)
    if (auto* v = AcDbPolyFaceMeshVertex::cast(e.get()))
      extents.addPoint(v->position());
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyFaceMesh::explode(AcDbVoidPtrArray& entitySet) const {
  std::vector<AcGePoint3d> pts;
  for (const auto& e : m_list)
    if (auto* v = AcDbPolyFaceMeshVertex::cast(e.get()))
      pts.push_back(v->position());
  for (const auto& e : m_list) {
    const auto* f = AcDbFaceRecord::cast(e.get());
    if (f == nullptr)
      continue;
    AcGePoint3d corner[4];
    bool visible[4];
    int n = 0;
    for (int i = 0; i < 4; ++i) {
      Adesk::Int16 v = 0;
      f->getVertexAt(i, v);
      f->isEdgeVisibleAt(i, visible[n]);
      if (v >= 1 && v <= static_cast<int>(pts.size()))
        corner[n++] = pts[v - 1];
    }
    if (n < 3)
      continue;
    if (n == 3)
      corner[3] = corner[2];
    auto* face = new AcDbFace(corner[0], corner[1], corner[2], corner[3], visible[0], visible[1], visible[2],
                              n == 4 ? visible[3] : true);
    copyPropertiesTo(face);
    entitySet.append(face);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyFaceMesh::dwgOutFields(AcDbDwgFiler* filer) const {
  AcDbEntity::dwgOutFields(filer);
  filer->writeUInt32(static_cast<Adesk::UInt32>(m_list.size()));
  for (const auto& e : m_list) {
    if (auto* v = AcDbPolyFaceMeshVertex::cast(e.get())) {
      filer->writeUInt8(0);
      filer->writePoint3d(v->position());
    } else if (auto* f = AcDbFaceRecord::cast(e.get())) {
      filer->writeUInt8(1);
      for (int i = 0; i < 4; ++i) {
        Adesk::Int16 n = 0;
        bool vis = true;
        f->getVertexAt(i, n);
        f->isEdgeVisibleAt(i, vis);
        filer->writeInt16(vis ? n : static_cast<Adesk::Int16>(-n));
      }
    }
  }
  return filer->filerStatus();
}

static AcDbFaceRecord* MakeFace(const Adesk::Int16 v[4]) {
  return new AcDbFaceRecord(static_cast<Adesk::Int16>(std::abs(v[0])), static_cast<Adesk::Int16>(std::abs(v[1])),
                            static_cast<Adesk::Int16>(std::abs(v[2])), static_cast<Adesk::Int16>(std::abs(v[3])),
                            v[0] >= 0, v[1] >= 0, v[2] >= 0, v[3] >= 0);
}

Acad::ErrorStatus AcDbPolyFaceMesh::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
  if (es != Acad::eOk)
    return es;
  Adesk::UInt32 n = 0;
  filer->readUInt32(&n);
  std::vector<std::unique_ptr<AcDbEntity>> list;
  int vertices = 0;
  for (Adesk::UInt32 i = 0; i < n && filer->filerStatus() == Acad::eOk; ++i) {
    Adesk::UInt8 kind = 0;
    filer->readUInt8(&kind);
    if (kind == 0) {
      AcGePoint3d p;
      filer->readPoint3d(&p);
      list.emplace_back(new AcDbPolyFaceMeshVertex(p));
      ++vertices;
    } else {
      Adesk::Int16 v[4] = {0, 0, 0, 0};
      for (auto& x : v)
        filer->readInt16(&x);
      list.emplace_back(MakeFace(v));
    }
  }
  if (filer->filerStatus() == Acad::eOk) {
    m_list = std::move(list);
    m_nVertices = vertices;
  }
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbPolyFaceMesh::dxfOutFields(AcDbDxfFiler* filer) const {
  AcDbEntity::dxfOutFields(filer);
  filer->writeSubclassMarker("AcDbPolyFaceMesh");
  for (const auto& e : m_list) {
    if (auto* v = AcDbPolyFaceMeshVertex::cast(e.get())) {
      filer->writePoint3d(10, v->position());
    } else if (auto* f = AcDbFaceRecord::cast(e.get())) {
      for (int i = 0; i < 4; ++i) {
        Adesk::Int16 n = 0;
        bool vis = true;
        f->getVertexAt(i, n);
        f->isEdgeVisibleAt(i, vis);
        filer->writeInt16(71 + i, vis ? n : static_cast<Adesk::Int16>(-n));
      }
    }
  }
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbPolyFaceMesh::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  DbDxfReader r(filer);
  if (!r.marker("AcDbPolyFaceMesh"))
    return filer->filerStatus();
  std::vector<std::unique_ptr<AcDbEntity>> list;
  int vertices = 0;
  for (;;) {
    AcGePoint3d p;
    if (r.opt(10, p)) {
      list.emplace_back(new AcDbPolyFaceMeshVertex(p));
      ++vertices;
      continue;
    }
    Adesk::Int16 v[4] = {0, 0, 0, 0};
    if (!r.opt(71, v[0]))
      break;
    r.opt(72, v[1]);
    r.opt(73, v[2]);
    r.opt(74, v[3]);
    for (auto x : v)
      if (std::abs(x) > vertices)
        return filer->setError(Acad::eInvalidIndex, "face record names vertex %d of %d", std::abs(x), vertices);
    list.emplace_back(MakeFace(v));
  }
  if (r.status() != Acad::eOk)
    return r.status();
  m_list = std::move(list);
  m_nVertices = vertices;
  return Acad::eOk;
}
