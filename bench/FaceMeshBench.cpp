// FaceMeshBench.cpp - the spatial face-merging mesh on triangulated grids: a flat roof of n x n
// squares of 1 m, each cut into two triangles, merged into one outline. Target: 32 000 triangles
// in under 2 s.
#include "model/CRoofMesh3d.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

std::vector<X3DFace> Grid(int n) {
  std::vector<X3DFace> faces;
  const double s = 1000.0, z = 3000.0;
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      const XPoint a(c * s, r * s, z), b((c + 1) * s, r * s, z), d(c * s, (r + 1) * s, z), e((c + 1) * s, (r + 1) * s, z);
      faces.emplace_back(a, b, e);
      faces.emplace_back(a, e, d);
    }
  return faces;
}

void BM_SpatialMerge(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<X3DFace> faces = Grid(n);
  int outlines = 0;
  for (auto _ : state) {
    CRoofMesh3d mesh;
    for (const X3DFace& f : faces)
      mesh.AddMeshFace(f);
    mesh.LinkTwinEdges();
    mesh.ComputeEdgeAngles();
    mesh.SortVertexLinks();
    mesh.Simplify();
    XPoly2D poly;
    outlines = 0;
    for (int k = 0; k < mesh.GetFaceCount(); ++k)
      outlines += mesh.GetOutlines(k, poly) ? 1 : 0;
    benchmark::DoNotOptimize(outlines);
  }
  state.counters["triangles"] = static_cast<double>(faces.size());
  state.counters["outlines"] = outlines;
}
// 2 x 32^2 = 2 048, 2 x 64^2 = 8 192, 2 x 127^2 = 32 258 triangles.
BENCHMARK(BM_SpatialMerge)->Arg(32)->Arg(64)->Arg(127)->Unit(benchmark::kMillisecond);

} // namespace
