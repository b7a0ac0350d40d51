// PolyTestUtil.h - building engine regions from point lists and reading them back, for the tests.
#pragma once

#include "foundation/PolygonBoolean.h"
#include "foundation/PolyRegion.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using Ring = std::vector<PolyPoint>;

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
