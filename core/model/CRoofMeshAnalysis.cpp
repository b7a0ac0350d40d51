// CRoofMeshAnalysis.cpp - the analysis drawing of the face-merging meshes: how a mesh was read and
// why faces did or did not merge, drawn into a drawing or dumped into a drawing file of its own.
//
// Every vertex is a point with its number and out-edges, every half-edge a stroke beside its line
// (on the side of its own face) barbed at its start and labelled "edge:twin(face)", and each face
// of the spatial form a point with its number and a line along its normal. Texts are 20 units high.
#include "model/CRoofMesh.h"
#include "model/CRoofMesh3d.h"

#include "cad/AcDbDatabase.h"
#include "cad/AcDbLine.h"
#include "cad/AcDbPoint.h"
#include "cad/AcDbText.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/StdLayers.h"

#include "base/FileIO.h"
#include "base/StrFormat.h"

#include <cstdio>

namespace {

constexpr double kTextHeight = 20.0;      // drawing units
constexpr double kEdgeShift = 5.0;        // the stroke's distance from its line, and the barb's length
constexpr double kLabelBack = 20.0;       // edge label set back along the edge from the middle
constexpr double kVertexNormalLen = 40.0; // drawing units
constexpr double kFaceNormalLen = 80.0;   // drawing units
constexpr double kDumpShift = 1000000.0;  // the second copy of a dump (drawing units along x)
constexpr int kRed = 1, kGreen = 3, kCyan = 4;
constexpr const char* kTextLayer = "DMWG_TXT";

AcGePoint3d At(const XPoint& p, const XPoint& offset) { return (p + offset).AsPoint(); }

void AddPoint(AcDbDatabase* db, const AcGePoint3d& at, int color) {
  auto* point = new AcDbPoint(at);
  point->setColorIndex(color);
  if (AddToModelSpace(point, 1, db).isNull())
    delete point;
}

void AddLine(AcDbDatabase* db, const AcGePoint3d& a, const AcGePoint3d& b, int color) {
  auto* line = new AcDbLine(a, b);
  if (color >= 0)
    line->setColorIndex(color);
  if (AddToModelSpace(line, 1, db).isNull())
    delete line;
}

void AddText(AcDbDatabase* db, const AcGePoint3d& at, const std::string& text, AcDbObjectId layer, int color) {
  auto* t = new AcDbText(at, text.c_str(), AcDbObjectId(), kTextHeight, 0.0);
  if (!layer.isNull())
    t->setLayer(layer);
  if (color >= 0)
    t->setColorIndex(color);
  if (AddToModelSpace(t, 1, db).isNull())
    delete t;
}

} // namespace

void CRoofMeshBase::DrawVertices(AcDbDatabase* db, bool showAll, const XPoint& offset, AcDbObjectId textLayer,
                                 bool normals) const {
  for (int i = 0; i < GetVertexCount(); ++i) {
    const MeshVertex& v = GetVertex(i);
    const AcGePoint3d p = At(v.pos, offset);
    AddPoint(db, p, kRed);
    std::string label = StrFormat("%d", i);
    for (int e : v.outEdges)
      if (showAll || !GetEdge(e).removed)
        label += StrFormat("/%d", e);
    AddText(db, p, label, textLayer, kRed);
    if (normals)
      AddLine(db, p, p + v.normal.AsVector() * kVertexNormalLen, kGreen);
  }
}

void CRoofMeshBase::DrawEdges(AcDbDatabase* db, bool showAll, const XPoint& offset, AcDbObjectId textLayer) const {
  const AcGeVector3d z = AcGeVector3d::kZAxis;
  for (int j = 0; j < GetEdgeCount(); ++j) {
    const MeshEdge& edge = GetEdge(j);
    if (edge.removed && !showAll)
      continue;
    if (edge.from < 0 || edge.to < 0)
      continue;
    const AcGePoint3d p0 = At(GetVertex(edge.from).pos, offset);
    const AcGePoint3d p1 = At(GetVertex(edge.to).pos, offset);
    const AcGeVector3d d = p1 - p0;
    AcGeVector3d u = d;
    if (!u.isZeroLength())
      u.normalize();
    // c points to the edge's right in plan; the stroke goes to its left, its own face's side. A
    // vertical edge has no plan side and is drawn on its line.
    AcGeVector3d c = d.crossProduct(z);
    if (!c.isZeroLength())
      c.normalize();
    const AcGePoint3d a = p0 - c * kEdgeShift;
    const AcGePoint3d b = p1 - c * kEdgeShift;
    AddLine(db, a, b, -1);
    AddLine(db, a + u * kEdgeShift - c * kEdgeShift, a, -1);
    const AcGePoint3d mid(0.5 * (a.x + b.x), 0.5 * (a.y + b.y), 0.5 * (a.z + b.z));
    AddText(db, mid - u * kLabelBack, StrFormat("%d:%d(%d)", j, edge.twin, edge.face), textLayer, -1);
  }
}

std::string CRoofMeshBase::DumpAnalysisDrawing() const {
  const std::string path = MakeTempFile("roofmesh-", ".dwx");
  if (path.empty())
    return {};
  AcDbDatabase db(true);
  DrawAnalysis(&db, false, XPoint(0.0, 0.0, 0.0));
  DrawAnalysis(&db, true, XPoint(kDumpShift, 0.0, 0.0));
  if (db.saveAs(path.c_str()) != Acad::eOk) {
    std::remove(path.c_str());
    return {};
  }
  return path;
}

void CRoofMesh::DrawAnalysis(AcDbDatabase* db, bool showAll, const XPoint& offset) const {
  if (db == nullptr)
    return;
  DrawVertices(db, showAll, offset, AcDbObjectId(), false);
  DrawEdges(db, showAll, offset, AcDbObjectId());
}

void CRoofMesh3d::DrawAnalysis(AcDbDatabase* db, bool showAll, const XPoint& offset) const {
  if (db == nullptr)
    return;
  const AcDbObjectId layer = InitStdLayer(kTextLayer, 1, db);
  DrawVertices(db, showAll, offset, layer, true);
  DrawEdges(db, showAll, offset, layer);
  for (int k = 0; k < GetFaceCount(); ++k) {
    const MeshFace& face = GetFace(k);
    const AcGePoint3d c = At(face.centroid, offset);
    AddPoint(db, c, kCyan);
    std::string label = StrFormat("%d", k);
    if (face.edge != -1)
      label += StrFormat("/%d", face.edge);
    AddText(db, c, label, layer, kCyan);
    AddLine(db, c, c + face.normal.AsVector() * kFaceNormalLen, kCyan);
  }
}
