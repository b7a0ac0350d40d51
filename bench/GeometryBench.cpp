// GeometryBench.cpp - speed of the plan geometry: region search over wall grids, polygon booleans
// on many-noded outlines, and ear-clipping triangulation.
#include "draftkernel/PolyBoolean.h"
#include "draftkernel/XPolygonEx.h"
#include "draftkernel/XSearchRegionFromCurve.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

namespace {

// n x n rooms of 3 m by 3 m, every wall a separate segment.
std::vector<XCurveSegment> WallGrid(int n) {
  std::vector<XCurveSegment> walls;
  for (int i = 0; i <= n; ++i)
    for (int k = 0; k < n; ++k) {
      walls.emplace_back(XPoint(i * 3000.0, k * 3000.0), XPoint(i * 3000.0, (k + 1) * 3000.0));
      walls.emplace_back(XPoint(k * 3000.0, i * 3000.0), XPoint((k + 1) * 3000.0, i * 3000.0));
    }
  return walls;
}

XPoly2D Ellipse(int nodes, double cx, double rx, double ry) {
  XPoly2D p;
  for (int i = 0; i < nodes; ++i) {
    const double t = 2 * std::numbers::pi * i / nodes;
    p.AppendNode(XPoint(cx + rx * std::cos(t), ry * std::sin(t)));
  }
  return p;
}

void BM_RegionSearchGrid(benchmark::State& state) {
  const auto walls = WallGrid(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    XSearchRegionFromCurve search;
    search.InitStart(walls);
    benchmark::DoNotOptimize(search.SearchRegions());
  }
}
BENCHMARK(BM_RegionSearchGrid)->Arg(10)->Arg(40);

void BM_IntersectEllipses(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const XPoly2D a = Ellipse(n, 0, 1000, 1000), b = Ellipse(n, 300, 1000, 800);
  std::vector<XPoly2D> r;
  for (auto _ : state)
    benchmark::DoNotOptimize(Intersect(a, b, r));
}
BENCHMARK(BM_IntersectEllipses)->Arg(100)->Arg(1000);

void BM_TrianglizeStar(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  XPolygonEx ex;
  for (int i = 0; i < n; ++i) {
    const double t = 2 * std::numbers::pi * i / n, r = (i % 2) ? 1000.0 : 400.0;
    ex.AppendNode(XPoint(r * std::cos(t), r * std::sin(t)));
  }
  std::vector<XTriangle> tris;
  for (auto _ : state)
    benchmark::DoNotOptimize(ex.Trianglize(tris, 0));
}
BENCHMARK(BM_TrianglizeStar)->Arg(100)->Arg(1000);

} // namespace
