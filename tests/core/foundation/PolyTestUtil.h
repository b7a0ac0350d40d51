// PolyTestUtil.h - building engine regions from point lists and reading them back, for the tests.
#pragma once

#include "foundation/PolygonBoolean.h"
#include "foundation/PolyRegion.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

using Ring = std::vector<PolyPoint>;

inline bool operator==(PolyPoint a, PolyPoint b) { return a.x == b.x && a.y == b.y; }
inline void PrintTo(PolyPoint p, std::ostream* os) { *os << "(" << p.x << "," << p.y << ")"; }

/// Owns a region for the length of a test.
struct RegionHolder {
  PolyRegion region = nullptr;
  RegionHolder() = default;
  explicit RegionHolder(PolyRegion r) : region(r) {}
  RegionHolder(const RegionHolder&) = delete;
  RegionHolder& operator=(const RegionHolder&) = delete;
  ~RegionHolder() { RegionFree(region); }
};

/// A finished contour of the points, or null when ContourFinish refuses it.
inline PolyContour* MakeContour(const Ring& points) {
  PolyContour* c = nullptr;
  for (const PolyPoint& p : points)
    ContourAppendPoint(c, p);
  if (!ContourFinish(c)) {
    ContourFree(c);
    return nullptr;
  }
  return c;
}

/// A region of contours placed one by one in order with RegionAddContour (outers counterclockwise,
/// holes clockwise). Contours that ContourFinish refuses are left out. A contour that cannot be
/// placed gives a null region and its code in *code; without code, that fails the test.
inline PolyRegion MakeRegion(const std::vector<Ring>& rings, int* code = nullptr) {
  RegionPtr region;
  if (code)
    *code = kPolyOk;
  for (const Ring& r : rings) {
    ContourPtr c(MakeContour(r));
    if (!c)
      continue;
    PolyRegion head = region.release();
    const int placed = RegionAddContour(head, c.get());
    region.reset(head);
    if (placed != kPolyOk) {
      if (code)
        *code = placed;
      else
        ADD_FAILURE() << "RegionAddContour answered " << placed;
      return nullptr;
    }
    c.release();
  }
  return region.release();
}

/// The same contours placed all at once with RegionAddContours (outers first, then holes, each in
/// list order: the order RegionAddContour needs).
inline PolyRegion MakeRegionAtOnce(const std::vector<Ring>& rings, int* code = nullptr) {
  std::vector<ContourPtr> contours;
  for (bool outers : {true, false})
    for (const Ring& r : rings)
      if (ContourPtr c{MakeContour(r)}; c && bool(c->flags & kContourCcw) == outers)
        contours.push_back(std::move(c));
  PolyRegion region = nullptr;
  const int placed = RegionAddContours(region, contours);
  if (code)
    *code = placed;
  else if (placed != kPolyOk)
    ADD_FAILURE() << "RegionAddContours answered " << placed;
  return region;
}

inline Ring Rect(int x0, int y0, int x1, int y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }
inline Ring Reversed(Ring r) { return Ring(r.rbegin(), r.rend()); }

/// A floor of nested contours, outers first: a square outer whose bottom side carries `teeth`
/// rectangular teeth (so that it has many vertices), a cells x cells grid of rectangular holes of
/// random size, an island in about every third hole with a hole of its own, and, when touching is
/// set, two triangular holes touching the outer's left side at a point.
inline std::vector<Ring> NestedRegion(std::mt19937& rng, int cells, int teeth, bool touching = true) {
  const int size = cells * 100 + 200;
  std::vector<Ring> outers, holes;
  Ring outer;
  for (int k = 0; k < teeth; ++k) {
    const int x0 = k * size / teeth, x1 = x0 + size / (2 * teeth);
    outer.insert(outer.end(), {{x0, 0}, {x0, -30}, {x1, -30}, {x1, 0}});
  }
  outer.insert(outer.end(), {{size, 0}, {size, size}, {0, size}});
  if (teeth == 0)
    outer.insert(outer.begin(), PolyPoint{0, 0});
  outers.push_back(outer);
  for (int i = 0; i < cells; ++i)
    for (int j = 0; j < cells; ++j) {
      const int x0 = 100 + i * 100 + int(rng() % 10), y0 = 100 + j * 100 + int(rng() % 10);
      const int x1 = x0 + 20 + int(rng() % 60), y1 = y0 + 20 + int(rng() % 60);
      holes.push_back(Reversed(Rect(x0, y0, x1, y1)));
      if (rng() % 3 == 0 && x1 - x0 > 30 && y1 - y0 > 30) {
        outers.push_back(Rect(x0 + 5, y0 + 5, x1 - 5, y1 - 5));
        holes.push_back(Reversed(Rect(x0 + 10, y0 + 10, x1 - 10, y1 - 10)));
      }
    }
  if (touching) {
    holes.push_back({{0, 40}, {30, 50}, {30, 30}});
    holes.push_back({{0, 60 + size / 2}, {30, 70 + size / 2}, {30, 50 + size / 2}});
  }
  outers.insert(outers.end(), holes.begin(), holes.end());
  return outers;
}

/// The rings moved by (dx, dy).
inline std::vector<Ring> Shifted(std::vector<Ring> rings, int dx, int dy) {
  for (Ring& r : rings)
    for (PolyPoint& p : r) {
      p.x += dx;
      p.y += dy;
    }
  return rings;
}

/// The contours of a region, component by component, each as its vertices from the first.
inline std::vector<Ring> Contours(PolyRegion region) {
  std::vector<Ring> out;
  if (!region)
    return out;
  const PolyComponent* comp = region;
  do {
    for (const PolyContour* c = comp->contours; c; c = c->next) {
      Ring r;
      const PolyVertex* v = c->first;
      do {
        r.push_back({v->x, v->y});
        v = v->next;
      } while (v != c->first);
      out.push_back(r);
    }
    comp = comp->next;
  } while (comp != region);
  return out;
}

/// Twice the area of a region: outers minus holes (grid units²).
inline long long Area2(PolyRegion region) {
  long long total = 0;
  if (!region)
    return 0;
  const PolyComponent* comp = region;
  do {
    long long sum = 0;
    for (const PolyContour* c = comp->contours; c; c = c->next)
      sum += ContourArea2(c);
    total += std::llabs(sum);
    comp = comp->next;
  } while (comp != region);
  return total;
}

inline int ComponentCount(PolyRegion region) {
  int n = 0;
  if (!region)
    return 0;
  const PolyComponent* comp = region;
  do {
    ++n;
    comp = comp->next;
  } while (comp != region);
  return n;
}

/// Checks the invariants of a result region: outers counterclockwise, holes clockwise, every
/// contour at least three vertices with no three consecutive collinear, counts and boxes right.
inline std::string RegionFault(PolyRegion region) {
  if (!region)
    return "";
  const PolyComponent* comp = region;
  do {
    bool outer = true;
    for (const PolyContour* c = comp->contours; c; c = c->next, outer = false) {
      const long long a2 = ContourArea2(c);
      if (outer != (a2 > 0))
        return outer ? "outer not counterclockwise" : "hole not clockwise";
      if (outer != bool(c->flags & kContourCcw))
        return "orientation bit wrong";
      int n = 0;
      const PolyVertex* v = c->first;
      do {
        const PolyVertex *p = v->prev, *q = v->next;
        if ((long long)(q->x - v->x) * (v->y - p->y) == (long long)(q->y - v->y) * (v->x - p->x))
          return "collinear vertex left";
        if (v->x < c->minX || v->x > c->maxX || v->y < c->minY || v->y > c->maxY)
          return "vertex outside the box";
        if (v->next->prev != v)
          return "ring links broken";
        ++n;
        v = v->next;
      } while (v != c->first && n <= c->count);
      if (n != c->count || n < 3)
        return "count wrong";
    }
    comp = comp->next;
  } while (comp != region);
  return "";
}
