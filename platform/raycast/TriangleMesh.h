// TriangleMesh.h - an indexed triangle mesh, indexed once, asked whether a ray meets a triangle
// from its front.
//
// Vertices are single-precision points; a triangle names three of them. A triangle's front is the
// side its normal (b - a) x (c - a) points to (counter-clockwise corners seen from the front). A
// ray is blocked by a triangle that lies ahead of its origin, at any distance, and that it meets
// against that normal, i.e. coming from the front. Back faces, triangles the ray only grazes in
// their plane, degenerate triangles and an empty mesh never block.
//
// Queries on a built mesh keep no state of their own and may run on several threads at once;
// their answers depend only on the triangles, never on how the index was built (thread count
// included).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace raycast {

struct Point {
  float x = 0.0f, y = 0.0f, z = 0.0f;
};

struct IndexedTriangle {
  std::uint32_t a = 0, b = 0, c = 0;
};

struct BuildOptions {
  // Threads the index is built with; 0 lets the library use every core. Answers do not depend on it.
  unsigned threads = 0;
};

class TriangleMesh {
public:
  TriangleMesh();
  ~TriangleMesh();
  TriangleMesh(const TriangleMesh&) = delete;
  TriangleMesh& operator=(const TriangleMesh&) = delete;
  TriangleMesh(TriangleMesh&&) noexcept;
  TriangleMesh& operator=(TriangleMesh&&) noexcept;

  // Indexes the triangles (the arrays are copied; what the mesh held before is released).
  // Triangles with an index beyond the vertices, a corner that is not finite or no area (corners on
  // one line) are left out, and a triangle given again (its corners where an earlier one's are, in
  // the same order) is kept once: it would answer every ray alike. True when the index was built, also for no triangle at all; false, the
  // reason in Error(), when it could not be: the mesh then blocks no ray.
  bool Build(std::span<const Point> vertices, std::span<const IndexedTriangle> triangles,
             const BuildOptions& options = {});
  // Frees the index; the mesh blocks no ray until built again.
  void Release();

  bool IsBuilt() const;
  // Triangles kept by the last build (each repeated triangle counted once).
  std::size_t TriangleCount() const;
  // Why the last build failed (empty after a successful one).
  const std::string& Error() const;

  // True when the ray from `origin` along `dir` (any non-zero length) meets a kept triangle ahead
  // of the origin from its front. False for a direction that is zero or not finite, an origin that
  // is not finite, and on a mesh that is not built.
  bool IsRayBlocked(const Point& origin, const Point& dir) const;
  // The same question for many rays along one direction (the cells of a window toward one light):
  // blocked[i] is 1 where IsRayBlocked(origins[i], dir) is true, else 0, for each i below the shorter
  // of the two spans. The rays go through the index together, as a coherent stream, which costs less
  // per ray than asking one at a time.
  void AreRaysBlocked(std::span<const Point> origins, const Point& dir, std::span<unsigned char> blocked) const;
  // The same for origins held in double precision, narrowed to single precision as the rays are
  // made (a caller holding double points saves a pass over them): `x` points at the first origin's
  // x, its y and z follow it, and each origin begins `stride` bytes after the one before; `count`
  // origins. An origin beyond the range of single precision is not finite.
  void AreRaysBlocked(const double* x, std::size_t stride, std::size_t count, const Point& dir,
                      std::span<unsigned char> blocked) const;

private:
  // The mesh is built and dir is a direction rays can be cast along.
  bool CanAskAlong(const Point& dir) const;

  struct Impl;
  std::unique_ptr<Impl> m_impl;
  std::string m_error;
  std::size_t m_kept = 0;
};

} // namespace raycast
