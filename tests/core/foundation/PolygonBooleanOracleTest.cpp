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
    const int extent = trial % 3 == 0 ? 60 : 200000; // small extents crowd crossings into few pixels
    std::vector<Ring> a = StarRegion(rng, extent), b = StarRegion(rng, extent);
    Compare(a, b, 1.5 * (Perimeter(a) + Perimeter(b)), Describe(a, b));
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

} // namespace
