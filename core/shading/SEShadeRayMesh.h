// SEShadeRayMesh.h - the one triangle mesh of all shading obstacles of a shade cache, indexed for
// ray queries: is a ray from a window cell toward the light stopped by an obstacle face?
//
// Coordinates are mesh units: (P - mesh origin) x 100, single precision, i.e. centimetres around
// the centre of the obstacles when the model is in metres. A triangle stops a ray only when the
// ray meets it against its normal ((b - a) x (c - a) points back toward the ray's origin).
#pragma once

#include "raycast/TriangleMesh.h"

#include "draftkernel/XPoint.h"

#include <string>
#include <vector>

class SEShadeRayMesh {
public:
  SEShadeRayMesh() = default;
  SEShadeRayMesh(const SEShadeRayMesh&) = delete;
  SEShadeRayMesh& operator=(const SEShadeRayMesh&) = delete;

  // Releases what the mesh held and makes room for the given counts (all vertices at the origin,
  // all triangles (0, 0, 0) until set). False, the mesh empty, when the room cannot be had.
  bool Create(unsigned vertexCount, unsigned triangleCount);
  // Stores a vertex (mesh units; narrowed to float). An index beyond the count is refused.
  bool SetVertex(unsigned index, double x, double y, double z);
  // Stores a triangle's vertex indices in that order. An index beyond the count is refused.
  bool SetTriangle(unsigned index, unsigned a, unsigned b, unsigned c);
  // Indexes the mesh for ray queries. False, the reason in GetBuildError(), when it cannot be
  // indexed: every ray then counts as free.
  bool Build();
  // True when the ray from `origin` (mesh units) toward where the light comes from (-light; light
  // is the way the light travels) meets a triangle from its front. False on a mesh not built.
  // Defined here: asked ray by ray, the call goes straight to the collider.
  bool IsRayBlocked(const XPoint& origin, const XPoint& light) const {
    return m_collider.IsRayBlocked({static_cast<float>(origin.x), static_cast<float>(origin.y), static_cast<float>(origin.z)},
                                   {static_cast<float>(-light.x), static_cast<float>(-light.y), static_cast<float>(-light.z)});
  }
  // The same for rays from many origins toward one light, asked together (TriangleMesh::
  // AreRaysBlocked): blocked gets one entry per origin, 1 where the ray is blocked.
  void AreRaysBlocked(const std::vector<XPoint>& origins, const XPoint& light, std::vector<unsigned char>& blocked) const;
  // Frees the arrays and the index.
  void Release();

  unsigned GetVertexCount() const { return m_nVertices; }
  unsigned GetTriangleCount() const { return m_nTriangles; }
  const std::vector<raycast::Point>& GetVertices() const { return m_vertices; }
  const std::vector<raycast::IndexedTriangle>& GetTriangles() const { return m_triangles; }
  bool IsBuilt() const { return m_collider.IsBuilt(); }
  const std::string& GetBuildError() const { return m_collider.Error(); }

private:
  unsigned m_nVertices = 0;
  unsigned m_nTriangles = 0;
  std::vector<raycast::Point> m_vertices;
  std::vector<raycast::IndexedTriangle> m_triangles;
  raycast::TriangleMesh m_collider;
};
