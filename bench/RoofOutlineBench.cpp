// RoofOutlineBench.cpp - roof outlines of a roof of 10 000 faces: a gable roof of 50 x 100 bays of
// 1 m, each bay two faces, one slope to each side of the ridge. CalRoofOutline3d searches the plan
// regions of all faces; CalRoofOutline3d2 (old mode) merges the faces plane by plane. Target:
// under 1 s each.
#include "foundation/FaceMerge.h"
#include "foundation/FaceMergeSettings.h"
#include "foundation/SVeskUtil.h"

#include "base/AdsOut.h"
#include "cad/AcDbFace.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kCols = 100, kRows = 50; // 5 000 bays, 10 000 faces

struct GableRoof {
  std::vector<std::unique_ptr<AcDbEntity>> owned;
  std::vector<AcDbEntity*> ents;
  GableRoof() {
    const double s = 1000.0, ridge = kRows / 2 * s;
    auto z = [&](double y) { return 6000.0 - 0.5 * std::fabs(y - ridge); };
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c) {
        const double x0 = c * s, x1 = x0 + s, y0 = r * s, y1 = y0 + s;
        const AcGePoint3d a(x0, y0, z(y0)), b(x1, y0, z(y0)), e(x1, y1, z(y1)), d(x0, y1, z(y1));
        owned.emplace_back(new AcDbFace(a, b, e));
        owned.emplace_back(new AcDbFace(a, e, d));
      }
    for (const auto& p : owned)
      ents.push_back(p.get());
  }
};

void BM_CalRoofOutline3d(benchmark::State& state) {
  GableRoof roof;
  AdsOutCapture quiet;
  for (auto _ : state) {
    DList<XPointList> out(1);
    benchmark::DoNotOptimize(SVeskUtil::CalRoofOutline3d(roof.ents, out, 10.0));
    state.counters["outlines"] = out.Length();
  }
  state.counters["faces"] = static_cast<double>(roof.ents.size());
}
BENCHMARK(BM_CalRoofOutline3d)->Unit(benchmark::kMillisecond);

void BM_CalRoofOutline3d2Old(benchmark::State& state) {
  GableRoof roof;
  AdsOutCapture quiet;
  const bool old = g_bMergeFacesOld;
  g_bMergeFacesOld = true;
  for (auto _ : state) {
    DList<SPoly3d> out(1);
    benchmark::DoNotOptimize(SVeskUtil::CalRoofOutline3d2(roof.ents, out, 10.0));
    state.counters["outlines"] = out.Length();
  }
  g_bMergeFacesOld = old;
  state.counters["faces"] = static_cast<double>(roof.ents.size());
}
BENCHMARK(BM_CalRoofOutline3d2Old)->Unit(benchmark::kMillisecond);

} // namespace
