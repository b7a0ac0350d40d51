// SEShadeRayMesh.cpp - the obstacle mesh's arrays and its ray collider.
#include "shading/SEShadeRayMesh.h"

#include <cstddef>
#include <new>
#include <type_traits>

// The collider reads a point's x, y and z as three doubles in a row.
static_assert(std::is_standard_layout_v<XPoint> && offsetof(XPoint, y) == offsetof(XPoint, x) + sizeof(double) &&
              offsetof(XPoint, z) == offsetof(XPoint, y) + sizeof(double));

bool SEShadeRayMesh::Create(unsigned vertexCount, unsigned triangleCount) {
  Release();
  try {
    m_vertices.assign(vertexCount, raycast::Point{});
    m_triangles.assign(triangleCount, raycast::IndexedTriangle{});
  } catch (const std::bad_alloc&) {
    Release();
    return false;
  }
  m_nVertices = vertexCount;
  m_nTriangles = triangleCount;
  return true;
}

bool SEShadeRayMesh::SetVertex(unsigned index, double x, double y, double z) {
  if (index >= m_nVertices)
    return false;
  m_vertices[index] = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  return true;
}

bool SEShadeRayMesh::SetTriangle(unsigned index, unsigned a, unsigned b, unsigned c) {
  if (index >= m_nTriangles)
    return false;
  m_triangles[index] = {a, b, c};
  return true;
}

bool SEShadeRayMesh::Build() { return m_collider.Build(m_vertices, m_triangles); }

void SEShadeRayMesh::AreRaysBlocked(const std::vector<XPoint>& origins, const XPoint& light,
                                    std::vector<unsigned char>& blocked) const {
  const raycast::Point d{static_cast<float>(-light.x), static_cast<float>(-light.y), static_cast<float>(-light.z)};
  blocked.assign(origins.size(), 0);
  // The collider narrows the origins as it makes the rays, in one pass over them.
  if (!origins.empty())
    m_collider.AreRaysBlocked(&origins.front().x, sizeof(XPoint), origins.size(), d, blocked);
}

void SEShadeRayMesh::Release() {
  m_collider.Release();
  m_vertices.clear();
  m_vertices.shrink_to_fit();
  m_triangles.clear();
  m_triangles.shrink_to_fit();
  m_nVertices = m_nTriangles = 0;
}
