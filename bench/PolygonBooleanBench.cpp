// PolygonBooleanBench.cpp - speed of the integer polygon boolean engine against Clipper.
//
// Both libraries get the same integer rings and the same operation: simple shapes, storey-outline-
// like rectilinear polygons of 1,000 and 100,000 vertices (rectangles with recesses all along their
// sides, the second shifted a little so that the recesses cross), and random self-overlapping
// polygons. The Google Benchmark table shows each case; after it, every case is timed once more
// for both libraries over the same repetitions, and the last line printed is
//   ratio_vs_clipper=<our time / Clipper's time>
// for the whole run (below 1 means we are faster). Our time includes building the regions from the
// rings, as Clipper's includes adding its paths.
#include "foundation/PolygonBoolean.h"
#include "foundation/PolyRegion.h"

#include <polyclipping/clipper.hpp>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

using Ring = std::vector<PolyPoint>;

struct Case {
  std::string name;
  Ring a, b;
  int repetitions; // for the timed comparison
};

// A storey-outline-like rectilinear polygon of about n vertices: a w x h rectangle at (x0, y0)
// whose four sides carry rectangular recesses of random width and depth (4 vertices each), in
// counterclockwise order.
Ring Outline(std::mt19937& rng, int n, int x0, int y0, int w, int h) {
  const int perSide = std::max(1, (n - 4) / 16);
  Ring r;
  // Corners counterclockwise and the inward normal of the side that leaves each corner.
  const int cx[] = {x0, x0 + w, x0 + w, x0}, cy[] = {y0, y0, y0 + h, y0 + h};
  const int dx[] = {1, 0, -1, 0}, dy[] = {0, 1, 0, -1};
  for (int side = 0; side < 4; ++side) {
    const int length = side % 2 ? h : w;
    const int slot = length / perSide;
    r.push_back({cx[side], cy[side]});
    for (int k = 0; k < perSide; ++k) {
      const int start = k * slot + 1 + int(rng() % uint32_t(slot / 2));
      const int width = 1 + int(rng() % uint32_t(slot / 2 - 1));
      const int depth = 1 + int(rng() % 400);
      const int nx = -dy[side], ny = dx[side]; // inward (left of the direction of travel)
      const int ax = cx[side] + dx[side] * start, ay = cy[side] + dy[side] * start;
      const int bx = ax + dx[side] * width, by = ay + dy[side] * width;
      r.push_back({ax, ay});
      r.push_back({ax + nx * depth, ay + ny * depth});
      r.push_back({bx + nx * depth, by + ny * depth});
      r.push_back({bx, by});
    }
  }
  return r;
}

Ring Star(std::mt19937& rng, int n, double radius, double cx, double cy) {
  Ring r;
  for (int i = 0; i < n; ++i) {
    const double t = 2 * M_PI * i / n, q = radius * (0.6 + 0.4 * (rng() % 1000) / 1000.0);
    r.push_back({int32_t(std::lround(cx + q * std::cos(t))), int32_t(std::lround(cy + q * std::sin(t)))});
  }
  return r;
}

// Random vertices: a self-overlapping ring, made counterclockwise overall.
Ring Tangle(std::mt19937& rng, int n, int extent) {
  Ring r;
  long long s = 0;
  for (int i = 0; i < n; ++i)
    r.push_back({int32_t(rng() % uint32_t(extent)), int32_t(rng() % uint32_t(extent))});
  for (size_t i = 0; i < r.size(); ++i) {
    const PolyPoint &p = r[(i + r.size() - 1) % r.size()], &q = r[i];
    s += (long long)(p.x - q.x) * (q.y + p.y);
  }
  if (s < 0)
    std::reverse(r.begin(), r.end());
  return r;
}

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = [] {
    std::mt19937 rng(1);
    std::vector<Case> c;
    c.push_back({"squares", {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {{50, 50}, {150, 50}, {150, 150}, {50, 150}}, 20000});
    c.push_back({"stars_64", Star(rng, 64, 10000, 0, 0), Star(rng, 64, 10000, 3000, 1000), 2000});
    c.push_back({"outline_1000", Outline(rng, 1000, 0, 0, 600000, 200000),
                 Outline(rng, 1000, 150, 130, 600000, 200000), 100});
    c.push_back({"outline_100000", Outline(rng, 100000, 0, 0, 600000, 200000),
                 Outline(rng, 100000, 150, 130, 600000, 200000), 1});
    c.push_back({"tangle_200", Tangle(rng, 200, 100000), Tangle(rng, 200, 100000), 10});
    return c;
  }();
  return cases;
}

PolyRegion Region(const Ring& r) {
  PolyContour* c = nullptr;
  for (const PolyPoint& p : r)
    ContourAppendPoint(c, p);
  if (!ContourFinish(c)) {
    ContourFree(c);
    return nullptr;
  }
  PolyRegion region = nullptr;
  RegionAddContour(region, c);
  return region;
}

ClipperLib::Path ToPath(const Ring& r) {
  ClipperLib::Path p;
  for (const PolyPoint& q : r)
    p.push_back({q.x, q.y});
  return p;
}

double RunOurs(const Case& k, int op) {
  PolyRegion a = Region(k.a), b = Region(k.b), result = nullptr;
  PolygonBoolean(a, b, result, op);
  const double n = result ? 1.0 : 0.0;
  RegionFree(result);
  RegionFree(a);
  RegionFree(b);
  return n;
}

double RunClipper(const Case& k, int op) {
  static const ClipperLib::ClipType ops[] = {ClipperLib::ctUnion, ClipperLib::ctIntersection,
                                             ClipperLib::ctDifference, ClipperLib::ctXor};
  ClipperLib::Clipper c;
  c.AddPath(ToPath(k.a), ClipperLib::ptSubject, true);
  c.AddPath(ToPath(k.b), ClipperLib::ptClip, true);
  ClipperLib::Paths out;
  c.Execute(ops[op], out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  return double(out.size());
}

void BM_Ours(benchmark::State& state) {
  const Case& k = Cases()[size_t(state.range(0))];
  state.SetLabel(k.name);
  for (auto _ : state)
    for (int op = 0; op < 4; ++op)
      benchmark::DoNotOptimize(RunOurs(k, op));
}

void BM_Clipper(benchmark::State& state) {
  const Case& k = Cases()[size_t(state.range(0))];
  state.SetLabel(k.name);
  for (auto _ : state)
    for (int op = 0; op < 4; ++op)
      benchmark::DoNotOptimize(RunClipper(k, op));
}

void Register() {
  for (size_t i = 0; i < Cases().size(); ++i) {
    // The largest case runs once: Clipper needs seconds for it.
    const bool large = Cases()[i].repetitions == 1;
    auto* ours = benchmark::RegisterBenchmark(("Ours/" + Cases()[i].name).c_str(), BM_Ours)->Arg(int(i));
    auto* clipper = benchmark::RegisterBenchmark(("Clipper/" + Cases()[i].name).c_str(), BM_Clipper)->Arg(int(i));
    for (auto* b : {ours, clipper}) {
      b->Unit(benchmark::kMillisecond);
      if (large)
        b->Iterations(1);
    }
  }
}

template <class F> double Seconds(F f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

} // namespace

int main(int argc, char** argv) {
  Register();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  double ours = 0, theirs = 0;
  for (const Case& k : Cases()) {
    const double o = Seconds([&] {
      for (int rep = 0; rep < k.repetitions; ++rep)
        for (int op = 0; op < 4; ++op)
          benchmark::DoNotOptimize(RunOurs(k, op));
    });
    const double c = Seconds([&] {
      for (int rep = 0; rep < k.repetitions; ++rep)
        for (int op = 0; op < 4; ++op)
          benchmark::DoNotOptimize(RunClipper(k, op));
    });
    std::printf("%-16s ours %9.3f ms  clipper %9.3f ms  ratio %.3f\n", k.name.c_str(), 1e3 * o / k.repetitions,
                1e3 * c / k.repetitions, o / c);
    ours += o;
    theirs += c;
  }
  std::printf("ratio_vs_clipper=%.3f\n", ours / theirs);
  return 0;
}
