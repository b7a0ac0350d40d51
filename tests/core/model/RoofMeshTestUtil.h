// RoofMeshTestUtil.h - faces and merge runs for the tests of the face-merging meshes.
#pragma once

#include "model/CRoofMesh.h"
#include "model/CRoofMesh3d.h"

#include "draftkernel/X3DFace.h"
#include "draftkernel/XPoly2D.h"

#include <cmath>
#include <numbers>
#include <vector>

// A plan face of three corners (the third repeated as the fourth) or four.
struct RoofPlanFace {
  XPoint c[4];
};
inline RoofPlanFace Tri(XPoint a, XPoint b, XPoint c) { return {{a, b, c, c}}; }
inline RoofPlanFace Quad(XPoint a, XPoint b, XPoint c, XPoint d) { return {{a, b, c, d}}; }
// A counter-clockwise axis-parallel square of side s from (x, y).
inline RoofPlanFace Square(double x, double y, double s) {
  return Quad({x, y}, {x + s, y}, {x + s, y + s}, {x, y + s});
}

// Adds the faces, sorts, merges and collects the outlines of every face entry, as the callers of
// the plan form do.
inline std::vector<XPoly2D> MergePlan(const std::vector<RoofPlanFace>& faces, int* merged = nullptr) {
  CRoofMesh mesh;
  for (const RoofPlanFace& f : faces)
    mesh.AddQuadFace(f.c[0], f.c[1], f.c[2], f.c[3]);
  mesh.LinkTwinEdges();
  mesh.CollectBorderEdges();
  mesh.SortVertexLinks();
  const int n = mesh.Simplify();
  if (merged)
    *merged = n;
  std::vector<XPoly2D> out;
  XPoly2D poly;
  for (int k = 0; k < mesh.GetFaceCount(); ++k)
    if (mesh.GetOutlines(k, poly))
      out.push_back(poly);
  return out;
}

// The unit normal of slope `slopeDeg` (from +z) facing `azimuthDeg` (from +x, counter-clockwise).
inline XPoint NormalOf(double slopeDeg, double azimuthDeg) {
  const double s = slopeDeg * std::numbers::pi / 180.0, a = azimuthDeg * std::numbers::pi / 180.0;
  return {std::sin(s) * std::cos(a), std::sin(s) * std::sin(a), std::cos(s)};
}

// Two square faces of side `size` in space sharing one edge from the origin, the first in the plane
// of normal n1, the second in that of n2, each counter-clockwise about its normal: the edge runs
// along the line where the planes meet (any direction across both normals when they are parallel).
inline std::vector<X3DFace> FacePair(XPoint n1, XPoint n2, double size = 1000.0) {
  XPoint along = n1.Cross(n2);
  if (!along.Normalize()) {
    along = n1.Cross(XPoint(0.0, 0.0, 1.0));
    if (!along.Normalize())
      along = XPoint(1.0, 0.0, 0.0);
  }
  XPoint w1 = n1.Cross(along);
  w1.Normalize();
  XPoint w2 = -n2.Cross(along);
  w2.Normalize();
  const XPoint o(0.0, 0.0, 0.0);
  const XPoint l = along * size;
  return {X3DFace(o, l, l + w1 * size, w1 * size), X3DFace(l, o, w2 * size, l + w2 * size)};
}
