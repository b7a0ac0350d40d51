// CRoofMesh.cpp - faces of one plane into outlines.
#include "model/CRoofMesh.h"

#include <cmath>

CRoofMesh::CRoofMesh() = default;
CRoofMesh::~CRoofMesh() = default;

void CRoofMesh::AddQuadFace(const XPoint& c0, const XPoint& c1, const XPoint& c2, const XPoint& c3) {
  const XPoint corners[4] = {XPoint(c0.x, c0.y, 0.0), XPoint(c1.x, c1.y, 0.0), XPoint(c2.x, c2.y, 0.0),
                             XPoint(c3.x, c3.y, 0.0)};
  for (const XPoint& c : corners)
    if (!std::isfinite(c.x) || !std::isfinite(c.y))
      return;
  XPoly2D plan;
  for (const XPoint& c : corners)
    plan.AppendNode(c);
  // Counter-clockwise (facing up) and large enough: PathArea is negative for counter-clockwise.
  if (!(plan.PathArea() <= -kMeshMinFaceArea))
    return;
  int v[4];
  for (int i = 0; i < 4; ++i) {
    bool created = false;
    v[i] = AddVertex(corners[i], created);
  }
  int distinct = 0;
  for (int i = 0; i < 4; ++i) {
    bool repeat = false;
    for (int j = 0; j < i; ++j)
      repeat = repeat || v[j] == v[i];
    distinct += repeat ? 0 : 1;
  }
  if (distinct < 3)
    return;
  const int f = GetFaceCount();
  const int last = AddFaceSides(v, f);
  if (last >= 0)
    m_faces.push_back(last);
}

int CRoofMesh::GetFaceEdge(int face) const {
  if (face < 0 || face >= GetFaceCount())
    return -1;
  return m_faces[static_cast<size_t>(face)];
}

void CRoofMesh::SetFaceEdge(int face, int edge) {
  if (face >= 0 && face < GetFaceCount())
    m_faces[static_cast<size_t>(face)] = edge;
}

bool CRoofMesh::IsPositiveLoop(int e) { return LoopPathArea(Loop(e)) > 0.0; }

bool CRoofMesh::GetOutlines(int face, XPoly2D& poly) {
  poly.Reset();
  const int edge = GetFaceEdge(face);
  if (edge < 0 || edge >= GetEdgeCount() || GetEdge(edge).removed)
    return false;
  const std::vector<int> loop = Loop(edge);
  if (loop.size() < 3)
    return false;
  for (int e : loop) {
    const XPoint& p = GetVertex(GetEdge(e).from).pos;
    poly.AppendNode(XPoint(p.x, p.y, 0.0), 0.0);
  }
  poly.Compress();
  if (poly.GetCount() < 3)
    return false;
  const double area = poly.PathArea();
  if (std::fabs(area) < kMeshMinFaceArea)
    return false;
  if (area > 0.0)
    poly.Reverse();
  return true;
}
