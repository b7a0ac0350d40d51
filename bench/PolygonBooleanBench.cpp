// PolygonBooleanBench.cpp - speed of the integer polygon boolean engine against Clipper.
//
// Both libraries get the same integer rings and the same operation: simple shapes, storey-outline-
// like rectilinear polygons of 1,000 and 100,000 vertices (rectangles with recesses all along their
// sides, the second shifted a little so that the recesses cross), the areas of two random
// self-overlapping rings (crossing each other everywhere),
// a floor with 2,000 courtyards and shafts (holes) against the storey above it, and 10,000 small
// disjoint squares against the same grid shifted by half a square. The Google Benchmark table
// shows each case; after it, every case is timed once more for both libraries over the same
// repetitions (the best of a few alternating rounds), one line a case:
//   NAME ours X ms clipper Y ms ratio R
// and the last line printed is
//   ratio_vs_clipper=<our time / Clipper's time>
// for the whole run (below 1 means we are faster). Our time includes building the regions from the
// rings, as Clipper's includes adding its paths. `--cases=REGEX` limits both parts to the cases
// whose names match (for profiling one case).
#include "foundation/PolygonBoolean.h"
#include "foundation/PolyRegion.h"

#include <polyclipping/clipper.hpp>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace {

using Ring = std::vector<PolyPoint>;

// An operand: outers counterclockwise first, then holes clockwise.
using Rings = std::vector<Ring>;

struct Case {
  std::string name;
  Rings a, b;
  int repetitions;           // for the timed comparison
  mutable int failures[4]{}; // our code per operation when it was not kPolyOk
};

// A storey-outline-like rectilinear polygon of about n vertices: a w x h rectangle at (x0, y0)
// whose four sides carry rectangular recesses of random width and depth (4 vertices each), in
// counterclockwise order. The recesses keep clear of the corners by more than their greatest depth,
// so that those of two sides never meet: the outline is simple.
Ring Outline(std::mt19937& rng, int n, int x0, int y0, int w, int h) {
  const int perSide = std::max(1, (n - 4) / 16);
  const int margin = 401; // recess depths are 1 to 400
  Ring r;
  // Corners counterclockwise and the inward normal of the side that leaves each corner.
  const int cx[] = {x0, x0 + w, x0 + w, x0}, cy[] = {y0, y0, y0 + h, y0 + h};
  const int dx[] = {1, 0, -1, 0}, dy[] = {0, 1, 0, -1};
  for (int side = 0; side < 4; ++side) {
    const int length = side % 2 ? h : w;
    const int slot = (length - 2 * margin) / perSide;
    r.push_back({cx[side], cy[side]});
    for (int k = 0; k < perSide; ++k) {
      const int start = margin + k * slot + 1 + int(rng() % uint32_t(slot / 2));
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

// The area a self-overlapping ring encloses (nonzero winding) as simple rings, outers first: our
// engine combines regions, not rings that cross themselves, so both libraries get these. Made by
// Clipper once, outside the timing.
Rings Area(const Ring& ring) {
  ClipperLib::Path path;
  for (const PolyPoint& q : ring)
    path.push_back({q.x, q.y});
  ClipperLib::Paths simple;
  ClipperLib::SimplifyPolygon(path, simple, ClipperLib::pftNonZero);
  Rings outers, holes;
  for (const ClipperLib::Path& p : simple) {
    Ring r;
    for (const ClipperLib::IntPoint& q : p)
      r.push_back({int32_t(q.X), int32_t(q.Y)});
    (ClipperLib::Orientation(p) ? outers : holes).push_back(std::move(r));
  }
  outers.insert(outers.end(), holes.begin(), holes.end());
  return outers;
}

Ring Rect(int x0, int y0, int x1, int y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }
Ring Clockwise(Ring r) { return Ring(r.rbegin(), r.rend()); }

// A floor: a recessed outline of 1,000 vertices with a 50 x 40 grid of holes, each cell holding a
// courtyard (a few thousand units across) or a shaft (a few hundred) at a random place. The storey
// above gets the same outline shifted a little and holes of its own in the same cells, so some
// holes of the two overlap, some cross and some lie apart.
Rings Floor(std::mt19937& rng, int dx, int dy) {
  const int w = 600000, h = 200000, cols = 50, rows = 40, cw = (w - 4000) / cols, ch = (h - 4000) / rows;
  std::mt19937 outline(7); // the same outline for both storeys
  Rings r{Outline(outline, 1000, dx, dy, w, h)};
  for (int i = 0; i < cols; ++i)
    for (int j = 0; j < rows; ++j) {
      const bool courtyard = rng() % 3 == 0;
      const int sx = courtyard ? 3000 + int(rng() % 5000) : 300 + int(rng() % 500);
      const int sy = courtyard ? 1500 + int(rng() % 2500) : 300 + int(rng() % 500);
      const int x0 = dx + 2000 + i * cw + int(rng() % uint32_t(cw - sx)), y0 = dy + 2000 + j * ch + int(rng() % uint32_t(ch - sy));
      r.push_back(Clockwise(Rect(x0, y0, x0 + sx, y0 + sy)));
    }
  return r;
}

// A 100 x 100 grid of disjoint squares of side 60 at a pitch of 100.
Rings Squares(int shift) {
  Rings r;
  for (int i = 0; i < 100; ++i)
    for (int j = 0; j < 100; ++j)
      r.push_back(Rect(shift + 100 * i, shift + 100 * j, shift + 100 * i + 60, shift + 100 * j + 60));
  return r;
}

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = [] {
    std::mt19937 rng(1);
    std::vector<Case> c;
    c.push_back({"squares", {Rect(0, 0, 100, 100)}, {Rect(50, 50, 150, 150)}, 20000});
    c.push_back({"stars_64", {Star(rng, 64, 10000, 0, 0)}, {Star(rng, 64, 10000, 3000, 1000)}, 2000});
    c.push_back({"outline_1000", {Outline(rng, 1000, 0, 0, 600000, 200000)},
                 {Outline(rng, 1000, 150, 130, 600000, 200000)}, 100});
    c.push_back({"outline_100000", {Outline(rng, 100000, 0, 0, 600000, 200000)},
                 {Outline(rng, 100000, 150, 130, 600000, 200000)}, 1});
    {
      const Ring a = Tangle(rng, 200, 100000), b = Tangle(rng, 200, 100000);
      c.push_back({"tangle_200", Area(a), Area(b), 10});
    }
    c.push_back({"courtyards_2000", Floor(rng, 0, 0), Floor(rng, 150, 130), 5});
    c.push_back({"squares_10000", Squares(0), Squares(30), 5});
    return c;
  }();
  return cases;
}

// The rings are given outers first, as RegionAddContours wants them.
PolyRegion Region(const Rings& rings) {
  PolyRegion region = nullptr;
  std::vector<ContourPtr> contours;
  for (const Ring& r : rings) {
    PolyContour* c = ContourFromPoints(r);
    if (!ContourFinish(c)) {
      ContourFree(c);
      continue;
    }
    contours.emplace_back(c);
  }
  if (RegionAddContours(region, contours) != kPolyOk)
    std::abort();
  return region;
}

ClipperLib::Paths ToPaths(const Rings& rings) {
  ClipperLib::Paths paths;
  for (const Ring& r : rings) {
    ClipperLib::Path p;
    for (const PolyPoint& q : r)
      p.push_back({q.x, q.y});
    paths.push_back(std::move(p));
  }
  return paths;
}

double RunOurs(const Case& k, int op) {
  PolyRegion a = Region(k.a), b = Region(k.b), result = nullptr;
  const int code = PolygonBoolean(a, b, result, op);
  if (code != kPolyOk)
    k.failures[op] = code;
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
  c.AddPaths(ToPaths(k.a), ClipperLib::ptSubject, true);
  c.AddPaths(ToPaths(k.b), ClipperLib::ptClip, true);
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

void Register(const std::regex& only) {
  for (size_t i = 0; i < Cases().size(); ++i) {
    if (!std::regex_search(Cases()[i].name, only))
      continue;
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
  std::regex only(".");
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--cases=", 0) == 0) {
      only = std::regex(arg.substr(8));
      for (int k = i; k + 1 < argc; ++k)
        argv[k] = argv[k + 1];
      --argc;
      --i;
    }
  }
  Register(only);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  double ours = 0, theirs = 0;
  for (const Case& k : Cases()) {
    if (!std::regex_search(k.name, only))
      continue;
    // The two libraries take turns over a few rounds and each keeps its best round, so that a
    // burst of load from other processes does not fall on one of them only.
    const int rounds = k.repetitions == 1 ? 1 : 5;
    double o = 1e300, c = 1e300;
    for (int round = 0; round < rounds; ++round) {
      o = std::min(o, Seconds([&] {
        for (int rep = 0; rep < k.repetitions; ++rep)
          for (int op = 0; op < 4; ++op)
            benchmark::DoNotOptimize(RunOurs(k, op));
      }));
      c = std::min(c, Seconds([&] {
        for (int rep = 0; rep < k.repetitions; ++rep)
          for (int op = 0; op < 4; ++op)
            benchmark::DoNotOptimize(RunClipper(k, op));
      }));
    }
    std::printf("%-16s ours %9.3f ms  clipper %9.3f ms  ratio %.3f\n", k.name.c_str(), 1e3 * o / k.repetitions,
                1e3 * c / k.repetitions, o / c);
    for (int op = 0; op < 4; ++op)
      if (k.failures[op])
        std::printf("%-16s note: operation %d answered code %d\n", k.name.c_str(), op, k.failures[op]);
    ours += o;
    theirs += c;
  }
  std::printf("ratio_vs_clipper=%.3f\n", ours / theirs);
  return 0;
}
