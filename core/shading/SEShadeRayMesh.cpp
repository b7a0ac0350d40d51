// SEShadeRayMesh.cpp - the obstacle mesh's arrays and its ray collider.
#include "shading/SEShadeRayMesh.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <span>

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

bool SEShadeRayMesh::IsRayBlocked(const XPoint& origin, const XPoint& light) const {
  const raycast::Point o{static_cast<float>(origin.x), static_cast<float>(origin.y), static_cast<float>(origin.z)};
  const raycast::Point d{static_cast<float>(-light.x), static_cast<float>(-light.y), static_cast<float>(-light.z)};
  return m_collider.IsRayBlocked(o, d);
}

void SEShadeRayMesh::AreRaysBlocked(const std::vector<XPoint>& origins, const XPoint& light,
                                    std::vector<unsigned char>& blocked) const {
  const raycast::Point d{static_cast<float>(-light.x), static_cast<float>(-light.y), static_cast<float>(-light.z)};
  blocked.assign(origins.size(), 0);
  // The origins go to the collider narrowed a block at a time, through a buffer on the stack: a
  // window's rays are asked thousands of times in a run, and neither a heap buffer per call nor
  // clearing the whole block first may cost more than the narrowing itself. Each point in the
  // buffer is made before it is read.
  constexpr std::size_t kBlock = 256;
  alignas(raycast::Point) std::byte storage[kBlock * sizeof(raycast::Point)];
  auto* points = reinterpret_cast<raycast::Point*>(storage);
  for (std::size_t at = 0; at < origins.size(); at += kBlock) {
    const std::size_t n = std::min(kBlock, origins.size() - at);
    for (std::size_t i = 0; i < n; ++i) {
      const XPoint& o = origins[at + i];
      new (points + i) raycast::Point{static_cast<float>(o.x), static_cast<float>(o.y), static_cast<float>(o.z)};
    }
    m_collider.AreRaysBlocked(std::span<const raycast::Point>(points, n), d,
                              std::span<unsigned char>(blocked.data() + at, n));
  }
}

void SEShadeRayMesh::Release() {
  m_collider.Release();
  m_vertices.clear();
  m_vertices.shrink_to_fit();
  m_triangles.clear();
  m_triangles.shrink_to_fit();
  m_nVertices = m_nTriangles = 0;
}
