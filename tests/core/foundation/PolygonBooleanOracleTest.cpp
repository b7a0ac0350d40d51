// PolygonBooleanOracleTest.cpp - the polygon boolean engine against an independent library.
//
// Random and adversarial operand pairs go through our engine and through Clipper (a peer polygon
// clipping library) in all four operations; the areas must agree. On rectilinear inputs every
// crossing lies on the grid, so the areas agree exactly. On general inputs both libraries round
// crossings to the grid (we by snap rounding, Clipper by rounding each crossing), so they agree
// within one tolerance: 1.5 grid units times the operands' total perimeter, a bound on the area that
// moving every edge piece by at most one pixel diagonal can sweep.
#include "PolyTestUtil.h"

#include <polyclipping/clipper.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

using ClipperLib::Path;
using ClipperLib::Paths;

const char* const kOpNames[] = {"union", "intersection", "difference", "xor"};
const ClipperLib::ClipType kClipperOps[] = {ClipperLib::ctUnion, ClipperLib::ctIntersection,
                                            ClipperLib::ctDifference, ClipperLib::ctXor};

Path ToPath(const Ring& r) {
  Path p;
  for (const PolyPoint& q : r)
    p.push_back({q.x, q.y});
  return p;
}

Ring ToRing(const Path& p) {
  Ring r;
  for (const auto& q : p)
    r.push_back({int32_t(q.X), int32_t(q.Y)});
  return r;
}

// Outers (counterclockwise) first, then holes, as the region wants them.
std::vector<Ring> RegionRings(const Paths& paths) {
  std::vector<Ring> rings;
  for (const Path& p : paths)
    if (ClipperLib::Orientation(p))
      rings.push_back(ToRing(p));
  for (const Path& p : paths)
    if (!ClipperLib::Orientation(p))
      rings.push_back(ToRing(p));
  return rings;
}

double ClipperArea(const Paths& a, const Paths& b, int op) {
  ClipperLib::Clipper c;
  c.AddPaths(a, ClipperLib::ptSubject, true);
  c.AddPaths(b, ClipperLib::ptClip, true);
  Paths out;
  c.Execute(kClipperOps[op], out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  double area = 0;
  for (const Path& p : out)
    area += ClipperLib::Area(p);
  return area;
}

double Perimeter(const std::vector<Ring>& rings) {
  double s = 0;
  for (const Ring& r : rings)
    for (size_t i = 0; i < r.size(); ++i) {
      const PolyPoint &p = r[i], &q = r[(i + 1) % r.size()];
      s += std::hypot(double(q.x) - p.x, double(q.y) - p.y);
    }
  return s;
}

// Runs one pair through both libraries in all operations; tolerance in grid units².
void Compare(const std::vector<Ring>& a, const std::vector<Ring>& b, double tolerance, const std::string& what) {
  Paths pa, pb;
  for (const Ring& r : a)
    pa.push_back(ToPath(r));
  for (const Ring& r : b)
    pb.push_back(ToPath(r));
  RegionHolder ra(MakeRegion(a)), rb(MakeRegion(b));
  for (int op = 0; op < 4; ++op) {
    RegionHolder result;
    const int code = PolygonBoolean(ra.region, rb.region, result.region, op);
    ASSERT_EQ(code, kPolyOk) << what << " " << kOpNames[op];
    const double ours = Area2(result.region) / 2.0;
    const double theirs = ClipperArea(pa, pb, op);
    ASSERT_NEAR(ours, theirs, tolerance) << what << " " << kOpNames[op];
    ASSERT_EQ(RegionFault(result.region), "") << what << " " << kOpNames[op];
  }
}

std::string Describe(const std::vector<Ring>& a, const std::vector<Ring>& b) {
  std::string s;
  for (const auto* rings : {&a, &b}) {
    s += rings == &a ? "A:" : " B:";
    for (const Ring& r : *rings) {
      s += " [";
      for (const PolyPoint& p : r)
        s += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
      s += "]";
    }
  }
  return s;
}

// A region made of the union of a few grid rectangles: shared edges, touching corners, collinear
// overlaps and holes come out of it naturally. Clipper cleans it into strictly simple rings.
std::vector<Ring> GridRegion(std::mt19937& rng, int size, int rects) {
  Paths rectangles;
  for (int i = 0; i < rects; ++i) {
    const int x0 = rng() % size, y0 = rng() % size;
    const int x1 = x0 + 1 + rng() % (size - x0), y1 = y0 + 1 + rng() % (size - y0);
    rectangles.push_back(ToPath(Rect(x0, y0, x1, y1)));
  }
  ClipperLib::Clipper c;
  c.StrictlySimple(true);
  c.AddPaths(rectangles, ClipperLib::ptSubject, true);
  Paths out;
  c.Execute(ClipperLib::ctUnion, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  return RegionRings(out);
}

// A star-shaped ring around (cx, cy) with radii in [r0, r1], counterclockwise.
Ring Star(std::mt19937& rng, int cx, int cy, double r0, double r1, int n) {
  std::uniform_real_distribution<double> radius(r0, r1), jitter(-0.3, 0.3);
  Ring ring;
  for (int i = 0; i < n; ++i) {
    const double t = (i + jitter(rng)) * 2 * M_PI / n;
    const double r = radius(rng);
    ring.push_back({int32_t(std::lround(cx + r * std::cos(t))), int32_t(std::lround(cy + r * std::sin(t)))});
  }
  return ring;
}

// Exact test that a ring is simple: no two non-neighbouring edges meet, no repeated point.
bool IsSimple(const Ring& r) {
  auto cross = [](PolyPoint o, PolyPoint a, PolyPoint b) {
    return (long long)(a.x - o.x) * (b.y - o.y) - (long long)(a.y - o.y) * (b.x - o.x);
  };
  auto within = [](PolyPoint p, PolyPoint q, PolyPoint r) {
    return std::min(p.x, r.x) <= q.x && q.x <= std::max(p.x, r.x) && std::min(p.y, r.y) <= q.y &&
           q.y <= std::max(p.y, r.y);
  };
  auto meet = [&](PolyPoint p1, PolyPoint p2, PolyPoint p3, PolyPoint p4) {
    const long long d1 = cross(p3, p4, p1), d2 = cross(p3, p4, p2), d3 = cross(p1, p2, p3), d4 = cross(p1, p2, p4);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
      return true;
    return (d1 == 0 && within(p3, p1, p4)) || (d2 == 0 && within(p3, p2, p4)) || (d3 == 0 && within(p1, p3, p2)) ||
           (d4 == 0 && within(p1, p4, p2));
  };
  const size_t n = r.size();
  for (size_t i = 0; i < n; ++i) {
    if (r[i].x == r[(i + 1) % n].x && r[i].y == r[(i + 1) % n].y)
      return false;
    for (size_t j = i + 2; j < n; ++j)
      if (!(i == 0 && j == n - 1) && meet(r[i], r[(i + 1) % n], r[j], r[(j + 1) % n]))
        return false;
  }
  return true;
}

// A simple counterclockwise star crowded into a few pixels: many crossings share hot pixels and
// snapping collapses slivers into spikes and coincident edges.
std::vector<Ring> CrowdedRegion(std::mt19937& rng) {
  for (;;) {
    const int extent = 10 + rng() % 40;
    Ring r = Star(rng, int(rng() % 5), int(rng() % 5), extent * 0.3, extent, 8 + rng() % 40);
    if (IsSimple(r) && ClipperLib::Orientation(ToPath(r)))
      return {r};
  }
}

// One or two components (two lie in the left and right halves, so they never meet), each a star
// with an optional hole well inside its inscribed radius (angle steps stay below 80°).
std::vector<Ring> StarRegion(std::mt19937& rng, int extent) {
  std::vector<Ring> outers, holes;
  const int parts = 1 + rng() % 2;
  for (int part = 0; part < parts; ++part) {
    const int width = extent / parts;
    const double r1 = width * (0.1 + 0.3 * (rng() % 100) / 100.0);
    const int cx = -extent / 2 + part * width + width / 2 + int(rng() % 100) * int(width * 0.1) / 100;
    const int cy = int(rng() % extent) - extent / 2;
    outers.push_back(Star(rng, cx, cy, r1 * 0.6, r1, 5 + rng() % 20));
    if (rng() % 2)
      holes.push_back(Reversed(Star(rng, cx, cy, r1 * 0.1, r1 * 0.4, 3 + rng() % 8)));
  }
  outers.insert(outers.end(), holes.begin(), holes.end());
  return outers;
}

TEST(PolygonBooleanOracle, rectilinear_regions_agree_exactly_with_clipper) {
  std::mt19937 rng(2024);
  for (int trial = 0; trial < 1500; ++trial) {
    const int size = 4 + trial % 12;
    std::vector<Ring> a = GridRegion(rng, size, 1 + rng() % 4);
    std::vector<Ring> b;
    switch (trial % 5) {
    case 0: // identical operands
      b = a;
      break;
    case 1: // the same region shifted by a grid step: collinear overlaps everywhere
      b = a;
      for (Ring& r : b)
        for (PolyPoint& p : r)
          p.x += 1;
      break;
    default:
      b = GridRegion(rng, size, 1 + rng() % 4);
    }
    Compare(a, b, 0.0, Describe(a, b));
    if (HasFatalFailure())
      return;
  }
}

TEST(PolygonBooleanOracle, general_polygons_agree_with_clipper_up_to_snap_rounding) {
  std::mt19937 rng(77);
  for (int trial = 0; trial < 1500; ++trial) {
    std::vector<Ring> a, b;
    if (trial % 2) {
      a = CrowdedRegion(rng);
      b = CrowdedRegion(rng);
    } else {
      a = StarRegion(rng, 200000);
      b = StarRegion(rng, 200000);
    }
    Compare(a, b, 1.5 * (Perimeter(a) + Perimeter(b)), Describe(a, b));
    if (HasFatalFailure())
      return;
  }
}

// Operands of many contours: floors with grids of holes and islands in holes against the storey
// above them, and grids of many small squares against the same grid shifted. They take the paths
// that serve many contours at once (classification and hole placement by a sweep).
TEST(PolygonBooleanOracle, many_holes_and_components_agree_exactly_with_clipper) {
  std::mt19937 rng(606);
  for (int trial = 0; trial < 6; ++trial) {
    const std::vector<Ring> a = NestedRegion(rng, 10 + trial, 12, false);
    const std::vector<Ring> b = Shifted(NestedRegion(rng, 10 + trial, 12, false), int(rng() % 40), int(rng() % 40));
    Compare(a, b, 0.0, "floors " + std::to_string(trial));
    if (HasFatalFailure())
      return;
  }
  std::vector<Ring> squares;
  for (int i = 0; i < 25; ++i)
    for (int j = 0; j < 25; ++j)
      squares.push_back(Rect(100 * i, 100 * j, 100 * i + 60, 100 * j + 60));
  for (const auto& [dx, dy] : {std::pair{30, 30}, std::pair{60, 0}, std::pair{70, 80}})
    Compare(squares, Shifted(squares, dx, dy), 0.0, "squares shifted by " + std::to_string(dx) + "," + std::to_string(dy));
}

// The areas (nonzero winding) of random self-overlapping rings as simple rings: many components and
// holes whose edges cross those of the other operand everywhere, off the grid. They take the paths
// that serve many crossings and many point tests at once.
TEST(PolygonBooleanOracle, areas_of_tangled_rings_agree_with_clipper_up_to_snap_rounding) {
  std::mt19937 rng(4242);
  const auto area = [&rng](int n) {
    Path ring;
    for (int i = 0; i < n; ++i)
      ring.push_back({ClipperLib::cInt(rng() % 20000), ClipperLib::cInt(rng() % 20000)});
    Paths simple;
    ClipperLib::SimplifyPolygon(ring, simple, ClipperLib::pftNonZero);
    return RegionRings(simple);
  };
  for (int trial = 0; trial < 12; ++trial) {
    const std::vector<Ring> a = area(20 + 15 * trial), b = area(20 + 15 * trial);
    Compare(a, b, 1.5 * (Perimeter(a) + Perimeter(b)), "tangled rings " + std::to_string(trial));
    if (HasFatalFailure())
      return;
  }
}

// Spikes (a vertex run that doubles back) enclose no area; both libraries must see only the rest.
TEST(PolygonBooleanOracle, spikes_add_no_area) {
  std::mt19937 rng(5);
  for (int trial = 0; trial < 300; ++trial) {
    std::vector<Ring> a = GridRegion(rng, 10, 2), b = GridRegion(rng, 10, 2);
    Ring& r = a.front();
    const size_t at = rng() % r.size();
    const PolyPoint p = r[at];
    const PolyPoint tip{p.x + int(rng() % 5) - 2, p.y + int(rng() % 5) - 2};
    r.insert(r.begin() + at + 1, {tip, p});
    Compare(a, b, 0.0, Describe(a, b));
    if (HasFatalFailure())
      return;
  }
}

// Pairs on which the engine once failed (code 3, a result hole without outer): snapping collapsed
// slivers into spikes and runs of three coincident edges of one operand, which must cancel in
// opposite pairs chosen alike at both ends of the run.
// Operands spread over the whole exact range (coordinates up to ±kPolyMaxCoord, 2^29): stars and
// grid regions of the tests above blown up to it, their crossings far off the grid. The overlay's
// 64-bit products and 128-bit crossing numerators must stay exact there; the old range stopped at
// 727,000 grid units (a 1.45 km building on a millimetre grid).
TEST(PolygonBooleanOracle, operands_across_the_whole_range_agree_with_clipper) {
  const auto scaled = [](std::vector<Ring> rings, double k) {
    for (Ring& r : rings)
      for (PolyPoint& p : r)
        p = {int32_t(std::lround(p.x * k)), int32_t(std::lround(p.y * k))};
    return rings;
  };
  const auto fits = [](const std::vector<Ring>& rings) {
    RegionHolder r(MakeRegion(rings));
    return PolyFitsRange(r.region);
  };
  std::mt19937 rng(1945);
  for (int trial = 0; trial < 200; ++trial) {
    // Stars of extent 200,000 reach ±180,000; by 2,900 they reach ±5.2·10^8, just inside 2^29.
    const std::vector<Ring> a = scaled(StarRegion(rng, 200000), 2900.0), b = scaled(StarRegion(rng, 200000), 2900.0);
    ASSERT_TRUE(fits(a) && fits(b)) << Describe(a, b);
    Compare(a, b, 1.5 * (Perimeter(a) + Perimeter(b)), Describe(a, b));
    if (HasFatalFailure())
      return;
  }
  for (int trial = 0; trial < 200; ++trial) {
    // Grid regions of up to 16 units, centred and blown up to ±2^29: every crossing on the grid.
    const int size = 4 + trial % 12;
    const double k = double(kPolyMaxCoord) / 8.0;
    const std::vector<Ring> a = scaled(Shifted(GridRegion(rng, size, 1 + rng() % 4), -8, -8), k);
    const std::vector<Ring> b = scaled(Shifted(GridRegion(rng, size, 1 + rng() % 4), -8, -8), k);
    ASSERT_TRUE(fits(a) && fits(b)) << Describe(a, b);
    Compare(a, b, 0.0, Describe(a, b));
    if (HasFatalFailure())
      return;
  }
}

TEST(PolygonBooleanOracle, collapsed_slivers_and_spikes_regressions) {
  auto parse = [](const char* text) {
    Ring r;
    for (const char* p = text; *p;) {
      char* end;
      const long x = std::strtol(p, &end, 10);
      const long y = std::strtol(end + 1, &end, 10);
      r.push_back({int32_t(x), int32_t(y)});
      p = end + (*end == ' ');
    }
    return r;
  };
  const char* const pairs[][2] = {
      {"13,0 9,1 13,4 6,3 6,4 9,8 8,9 7,11 2,5 4,12 1,4 0,9 -1,10 -2,9 -4,10 -4,8 -6,8 -9,10 -8,6 -11,6 -11,5 "
       "-8,2 -7,1 -12,-1 -9,-2 -6,-2 -5,-3 -4,-3 -8,-8 -6,-8 -6,-9 -3,-7 -1,-4 -1,-13 0,-7 1,-10 4,-13 3,-7 6,-8 "
       "3,-3 10,-8 5,-4 7,-3 5,-1 11,-2",
       "8,3 11,4 17,7 11,6 9,6 11,11 8,9 8,11 6,11 5,10 4,12 3,11 3,8 -1,13 -3,13 -2,8 -7,11 -1,6 -1,5 -5,5 -7,3 "
       "-2,2 -9,-1 -5,-2 -4,-3 0,-2 -4,-7 -2,-9 0,-9 2,-11 4,-6 5,-4 6,-2 7,-3 7,-1 12,-5 12,-3 15,-2 14,-1 14,1"},
      {"8,0 5,2 3,2 3,4 3,6 1,8 -1,10 -3,10 -4,5 -7,5 -4,2 -4,0 -10,-1 -7,-3 -8,-6 -5,-8 -3,-10 0,-4 2,-9 5,-10 "
       "5,-5 3,-2 6,-2",
       "8,1 12,3 8,3 6,4 6,5 9,8 3,4 5,9 2,6 2,7 1,5 0,11 0,6 -3,10 -4,12 -2,4 -4,5 -6,6 -7,6 -5,4 -6,3 -7,2 "
       "-10,2 -7,1 -11,-2 -9,-2 -9,-4 -3,-1 -6,-5 -6,-7 -5,-7 -3,-5 -2,-6 -1,-5 0,-9 1,-7 3,-8 3,-5 6,-8 5,-4 "
       "6,-4 6,-3 8,-2 9,-1 11,-1"},
      {"7,0 9,2 6,3 6,4 6,7 3,5 1,3 1,6 0,5 -2,7 -3,8 -2,3 -4,4 -4,2 -5,2 -6,1 -4,-1 -7,-2 -7,-4 -5,-5 -3,-5 "
       "-2,-5 -2,-6 0,-9 1,-7 3,-8 5,-7 6,-6 4,-3 8,-3 4,-1",
       "12,3 12,4 13,6 10,5 7,5 8,6 9,9 6,6 6,9 5,7 5,10 4,6 2,13 1,11 1,8 0,8 2,6 -2,8 -2,7 -2,6 1,4 -2,3 0,3 "
       "-2,2 0,2 0,1 -4,-3 0,-2 -1,-4 2,0 3,-1 3,-2 3,-7 5,-7 5,-2 6,-3 9,-5 8,-2 7,0 10,-1 8,1 9,2 8,2"},
  };
  for (const auto& pair : pairs) {
    const std::vector<Ring> a{parse(pair[0])}, b{parse(pair[1])};
    Compare(a, b, 1.5 * (Perimeter(a) + Perimeter(b)), Describe(a, b));
  }
}

} // namespace
