// AcDbPolyFaceMesh.h - a polyface mesh (an old-style "POLYLINE"): a list of vertices followed by
// face records that number them from 1.
//
// The mesh owns its vertices and face records, which are not database objects of their own; they
// are reached through vertexIterator() (vertices and faces in list order) or by index. Filed as the
// subclass marker "AcDbPolyFaceMesh", then per list entry either 10 a vertex, or 71 to 74 a face
// record whose vertex numbers are negative for invisible edges.
#pragma once

#include "cad/AcDbEntity.h"
#include "cad/AcDbFaceRecord.h"
#include "cad/AcDbObjectIterator.h"
#include "cad/AcDbPolyFaceMeshVertex.h"

#include <memory>
#include <vector>


class AcDbPolyFaceMesh : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(AcDbPolyFaceMesh);
  AcDbPolyFaceMesh();
  ~AcDbPolyFaceMesh() override;

  // The mesh takes the vertex or face record (the caller must not delete it). Face records must
  // name vertices already in the mesh.
  Acad::ErrorStatus appendVertex(AcDbPolyFaceMeshVertex* vertex);
  Acad::ErrorStatus appendFaceRecord(AcDbFaceRecord* face);
  Adesk::Int16 numVertices() const;
  Adesk::Int16 numFaces() const;
  // The entries in list order (vertices and face records); the caller deletes the iterator.
  AcDbObjectIterator* vertexIterator() const;
  const AcDbPolyFaceMeshVertex* vertexAt(int index) const;   // 0-based
  const AcDbFaceRecord* faceAt(int index) const;            // 0-based

  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  // One AcDbFace per face record with three or four usable vertices, with its edge visibility.
  Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  std::vector<std::unique_ptr<AcDbEntity>> m_list;
  // The vertices in m_list, kept with it: appending a face or a vertex to a mesh of many does not
  // count them again.
  int m_nVertices = 0;
};
