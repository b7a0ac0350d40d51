// CRoofMesh3d.cpp - faces of polyface meshes merged by slope and facing direction.
#include "model/CRoofMesh3d.h"

#include "foundation/FaceMergeSettings.h"
#include "foundation/WcsToEcs.h"

#include "cad/AcDbFace.h"
#include "cad/AcDbPolyFaceMesh.h"
#include "cad/AcGePlane.h"
#include "draftkernel/PickSet.h"
#include "draftkernel/XEntityDevice.h"
#include "draftkernel/XPushPrec.h"

#include <algorithm>
#include <cmath>
#include <numbers>

int g_nMeshAngleTol = 2;

namespace {

constexpr double kDegPerRad = 180.0 / std::numbers::pi;

// Whole degrees, halves rounded away from zero.
int RoundDegrees(double degrees) {
  return degrees >= 0.0 ? static_cast<int>(std::floor(degrees + 0.5)) : -static_cast<int>(std::floor(-degrees + 0.5));
}

// Removes repeated nodes (closer than _distSnap, the closing repeat included) and nodes where a
// straight run goes on in the same direction within _angSnap, in space. Spikes stay: a run that
// doubles back changes what the outline means.
void CompressSpatial(XPoly2D& poly) {
  std::vector<XPoint> pts;
  for (size_t i = 0; i < poly.GetCount(); ++i)
    if (pts.empty() || !pts.back().IsEqual(poly[i]))
      pts.push_back(poly[i]);
  while (pts.size() > 1 && pts.back().IsEqual(pts.front()))
    pts.pop_back();
  bool changed = true;
  while (changed && pts.size() >= 3) {
    changed = false;
    for (size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
      const XPoint& prev = pts[(i + pts.size() - 1) % pts.size()];
      const XPoint& next = pts[(i + 1) % pts.size()];
      XPoint a = pts[i] - prev;
      XPoint b = next - pts[i];
      if (!a.Normalize() || !b.Normalize())
        continue;
      const double sine = a.Cross(b).Length();
      if (a.Dot(b) > 0.0 && sine < std::sin(_angSnap)) {
        pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
        break;
      }
    }
  }
  poly.Reset();
  for (const XPoint& p : pts)
    poly.AppendNode(p, 0.0);
}

} // namespace

CRoofMesh3d::CRoofMesh3d() { g_nMeshAngleTol = RoundDegrees(g_dMinFacetAngle * kDegPerRad); }

CRoofMesh3d::~CRoofMesh3d() = default;

bool CRoofMesh3d::AddMeshFace(const X3DFace& face) {
  for (int i = 0; i < 4; ++i)
    if (!std::isfinite(face[i].x) || !std::isfinite(face[i].y) || !std::isfinite(face[i].z))
      return false;
  XPoint n = face.GetNormal();
  if (!n.Normalize())
    return false; // no plane: a point or a line
  MeshFace rec;
  rec.normal = n;
  rec.elevation = WcsToEcs(face[0], n, 0).z;
  // Each corner takes its vertex; a vertex already used by a face that turns away by more than a
  // right angle (dot product below 0) rejects this face at once.
  int v[4];
  for (int i = 0; i < 4; ++i) {
    bool created = false;
    v[i] = AddVertex(face[i], created);
    MeshVertex& vertex = m_vertices[static_cast<size_t>(v[i])];
    if (created) {
      vertex.normal = n;
      continue;
    }
    bool seen = false;
    for (int j = 0; j < i; ++j)
      seen = seen || v[j] == v[i];
    if (seen)
      continue; // one face moves a vertex's normal once
    if (vertex.normal.Dot(n) < 0.0)
      return false;
    XPoint sum = vertex.normal + n;
    if (sum.Normalize())
      vertex.normal = sum;
  }
  int distinct = 0;
  for (int i = 0; i < 4; ++i) {
    bool repeat = false;
    for (int j = 0; j < i; ++j)
      repeat = repeat || v[j] == v[i];
    distinct += repeat ? 0 : 1;
  }
  if (distinct < 3)
    return false;
  rec.centroid = (face[0] + face[1] + face[2] + face[3]) / 4.0;
  rec.slope = RoundDegrees(std::acos(std::clamp(n.z, -1.0, 1.0)) * kDegPerRad);
  rec.azimuth = RoundDegrees(n.AsVector().angleOnPlane(AcGePlane::kXYPlane) * kDegPerRad);
  const int f = GetFaceCount();
  rec.edge = AddFaceSides(v, f);
  if (rec.edge < 0)
    return false;
  m_faces.push_back(rec);
  return true;
}

bool CRoofMesh3d::AddFaceEntity(const AcDbFace* entity) {
  if (entity == nullptr)
    return false;
  AcGePoint3d p[4];
  for (int i = 0; i < 4; ++i)
    entity->getVertexAt(i, p[i]);
  X3DFace face(p[0], p[1], p[2], p[3]);
  face.MakeBetter();
  if (face.IsPoint() || face.IsLinear())
    return false;
  for (int i = 0; i < 4; ++i)
    face.SetVisible(i, 1);
  return AddMeshFace(face);
}

void CRoofMesh3d::LoadPolyfaceMeshes(const PickSet& set) {
  for (const AcDbObjectId& id : set.GetIds()) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk || ent == nullptr)
      continue;
    if (const AcDbPolyFaceMesh* mesh = AcDbPolyFaceMesh::cast(ent)) {
      AcDbVoidPtrArray parts;
      mesh->explode(parts);
      for (void* part : parts)
        if (const AcDbFace* face = AcDbFace::cast(static_cast<AcDbEntity*>(part)))
          AddFaceEntity(face);
      ReleaseEntSet(parts);
    }
    ent->close();
  }
  LinkTwinEdges();
  ComputeEdgeAngles();
  SortVertexLinks();
}

void CRoofMesh3d::ComputeEdgeAngles() {
  for (MeshVertex& vertex : m_vertices) {
    const AcGeVector3d n = vertex.normal.AsVector();
    if (n.isZeroLength())
      continue;
    const AcGePlane plane(AcGePoint3d::kOrigin, n);
    for (int e : vertex.outEdges) {
      MeshEdge& edge = m_edges[static_cast<size_t>(e)];
      const AcGeVector3d d = (m_vertices[static_cast<size_t>(edge.to)].pos - vertex.pos).AsVector();
      // d projected onto the plane normal to n: (n x d) x n.
      const AcGeVector3d u = n.crossProduct(d).crossProduct(n);
      edge.angle = static_cast<float>(u.angleOnPlane(plane));
    }
  }
}

int CRoofMesh3d::GetFaceEdge(int face) const {
  if (face < 0 || face >= GetFaceCount())
    return -1;
  return m_faces[static_cast<size_t>(face)].edge;
}

void CRoofMesh3d::SetFaceEdge(int face, int edge) {
  if (face >= 0 && face < GetFaceCount())
    m_faces[static_cast<size_t>(face)].edge = edge;
}

bool CRoofMesh3d::OrientationAgrees(int x) const {
  const MeshEdge& edge = GetEdge(x);
  if (edge.twin < 0)
    return false;
  const int a = edge.face;
  const int b = GetEdge(edge.twin).firstFace;
  if (a < 0 || b < 0 || a >= GetFaceCount() || b >= GetFaceCount())
    return false;
  const MeshFace& fa = m_faces[static_cast<size_t>(a)];
  const MeshFace& fb = m_faces[static_cast<size_t>(b)];
  if (std::abs(fa.slope - fb.slope) > g_nMeshAngleTol)
    return false;
  if (fa.slope == 0 || fb.slope == 0)
    return true; // a flat face has no facing direction to compare
  // Round the circle: 359 and 1 degrees lie 2 apart.
  int d = std::abs(fa.azimuth - fb.azimuth) % 360;
  d = std::min(d, 360 - d);
  return d <= g_nMeshAngleTol;
}

bool CRoofMesh3d::GetOutlines(int face, XPoly2D& poly) {
  poly.Reset();
  const int edge = GetFaceEdge(face);
  if (edge < 0 || edge >= GetEdgeCount() || GetEdge(edge).removed)
    return false;
  const std::vector<int> loop = Loop(edge);
  if (loop.size() < 3)
    return false;
  for (int e : loop)
    poly.AppendNode(GetVertex(GetEdge(e).from).pos, 0.0);
  CompressSpatial(poly);
  return poly.GetCount() >= 3;
}
