// PolyLocate.cpp - point location and hole placement by a sweep over non-crossing contours.
//
// What an edge carries (the parity, or the outer around, just above it) is a property of the place,
// so it stays right while other edges come and go below it: a contour enters the sweep line at a
// vertex with two edges whose contributions cancel, or hands one edge on to the next.
// For that, at each x the leaving edges go first and the entering edges are inserted from the
// bottom up, and an edge coinciding with others goes above them.
#include "foundation/PolyLocate.h"

#include "foundation/PolyRadixSort.h"
#include "foundation/PolySweepList.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace {

using i128 = __int128;

struct Seg {
  int32_t x0, y0, x1, y1; // x0 < x1
  int32_t value;          // region index (LocatePoints), outer index (FindHoleOwners)
  int32_t above;          // just above the edge: parity of each region's edges below, one bit a region
                          // (LocatePoints); the innermost outer (FindHoleOwners)
  bool forward;           // the contour runs from (x0, y0) to (x1, y1): its inside is above the edge
};

struct Probe {
  int32_t x, y;   // the point
  int64_t dx, dy; // direction whose side decides when the point lies on an edge's line
};

// Products of coordinate differences in Wide (64 bits suffice while every coordinate stays within
// kNarrow, 128 bits otherwise).
constexpr int64_t kNarrow = int64_t(1) << 29;

// Sign of (px, py) against the line of s: positive above.
template <class Wide> int Side(const SweepSegment& s, int64_t px, int64_t py) {
  const Wide c = Wide(int64_t(s.x1) - s.x0) * (py - s.y0) - Wide(int64_t(s.y1) - s.y0) * (px - s.x0);
  return c > 0 ? 1 : c < 0 ? -1 : 0;
}

// Sign of the turn from s's direction to (dx, dy): positive when (dx, dy) rises more steeply.
template <class Wide> int Turn(const SweepSegment& s, int64_t dx, int64_t dy) {
  const Wide c = Wide(int64_t(s.x1) - s.x0) * dy - Wide(int64_t(s.y1) - s.y0) * dx;
  return c > 0 ? 1 : c < 0 ? -1 : 0;
}

// True when s lies below a line leaving (px, py) in direction (dx, dy) just right of px, or
// coincides with it (the newcomer goes above).
template <class Wide>
[[gnu::always_inline]] inline bool Below(const SweepSegment& s, int64_t px, int64_t py, int64_t dx, int64_t dy) {
  const int side = Side<Wide>(s, px, py);
  if (side != 0)
    return side > 0;
  return Turn<Wide>(s, dx, dy) >= 0;
}

// Non-vertical edges of a contour, x0 < x1.
void AddEdges(const PolyContour* c, int32_t value, std::vector<Seg>& segs) {
  const PolyVertex* v = c->first;
  do {
    const PolyVertex* w = v->next;
    if (v->x != w->x) {
      const bool forward = v->x < w->x;
      const PolyVertex* a = forward ? v : w;
      const PolyVertex* b = forward ? w : v;
      segs.push_back(Seg{a->x, a->y, b->x, b->y, value, 0, forward});
    }
    v = w;
  } while (v != c->first);
}

// Runs the sweep: onInsert(node) when an edge enters (its node's Prev is the edge below it or the
// head), onProbe(index, node below the probe or head) for each probe; the sweep stops early when
// onProbe answers false.
template <class Wide, class OnInsert, class OnProbe>
void SweepIn(std::vector<Seg>& segs, const std::vector<Probe>& probes, OnInsert onInsert, OnProbe onProbe) {
  enum : uint32_t { kLeave = 0, kEnter = 1, kAsk = 2 };
  // Events as integers ordered by x, then kind, then index: x (made unsigned) in the high half,
  // kind and index in the low.
  constexpr size_t kMaxIndex = size_t(1) << 30;
  if (segs.size() >= kMaxIndex || probes.size() >= kMaxIndex)
    throw std::bad_alloc();
  const auto key = [](int32_t x, uint32_t kind, size_t index) {
    return uint64_t(uint32_t(x) ^ 0x80000000u) << 32 | uint64_t(kind) << 30 | uint64_t(index);
  };
  std::vector<uint64_t> events;
  events.reserve(2 * segs.size() + probes.size());
  for (size_t i = 0; i < segs.size(); ++i) {
    events.push_back(key(segs[i].x0, kEnter, i));
    events.push_back(key(segs[i].x1, kLeave, i));
  }
  for (size_t i = 0; i < probes.size(); ++i)
    events.push_back(key(probes[i].x, kAsk, i));
  // Generated in index order within each kind, so sorting by x and kind alone is enough.
  if (events.size() < 1024) {
    std::sort(events.begin(), events.end());
  } else {
    std::vector<uint64_t> scratch(events.size());
    RadixSortBits(events.data(), events.size(), scratch.data(), 30, 64);
  }
  // Edges entering at one x go in from the bottom up.
  const auto kindOf = [](uint64_t ev) { return uint32_t(ev >> 30) & 3u; };
  const auto indexOf = [](uint64_t ev) { return uint32_t(ev) & uint32_t(kMaxIndex - 1); };
  for (size_t i = 0; i < events.size();) {
    size_t j = i + 1;
    while (j < events.size() && events[j] >> 30 == events[i] >> 30)
      ++j;
    if (kindOf(events[i]) == kEnter && j - i > 1)
      std::sort(events.begin() + ptrdiff_t(i), events.begin() + ptrdiff_t(j), [&](uint64_t a, uint64_t b) {
        const Seg &s = segs[indexOf(a)], &t = segs[indexOf(b)];
        if (s.y0 != t.y0)
          return s.y0 < t.y0;
        if (const int turn = Turn<Wide>(SweepSegment{s.x0, s.y0, s.x1, s.y1}, int64_t(t.x1) - t.x0, int64_t(t.y1) - t.y0))
          return turn > 0;
        return a < b;
      });
    i = j;
  }

  PolyArena arena;
  SweepList<Seg> list(arena);
  std::vector<SweepList<Seg>::Node*> nodes(segs.size());
  for (const uint64_t ev : events) {
    const uint32_t index = indexOf(ev);
    switch (kindOf(ev)) {
    case kLeave:
      list.Erase(nodes[index]);
      break;
    case kEnter: {
      Seg& s = segs[index];
      const int64_t dx = int64_t(s.x1) - s.x0, dy = int64_t(s.y1) - s.y0;
      nodes[index] = list.Insert(&s, SweepSegment{s.x0, s.y0, s.x1, s.y1},
                                 [&](const SweepList<Seg>::Node* f) { return Below<Wide>(f->seg, s.x0, s.y0, dx, dy); });
      onInsert(nodes[index]);
      break;
    }
    default: {
      const Probe& p = probes[index];
      if (!onProbe(index, list.LastBelow([&](const SweepList<Seg>::Node* f) { return Below<Wide>(f->seg, p.x, p.y, p.dx, p.dy); })))
        return;
      break;
    }
    }
  }
}

// Runs the sweep with 64-bit products when every coordinate allows.
template <class OnInsert, class OnProbe>
void SweepProbes(std::vector<Seg>& segs, const std::vector<Probe>& probes, OnInsert onInsert, OnProbe onProbe) {
  bool narrow = true;
  for (const Seg& s : segs)
    narrow = narrow && std::abs(int64_t(s.x0)) < kNarrow && std::abs(int64_t(s.y0)) < kNarrow &&
             std::abs(int64_t(s.x1)) < kNarrow && std::abs(int64_t(s.y1)) < kNarrow;
  for (const Probe& p : probes)
    narrow = narrow && std::abs(int64_t(p.x)) < kNarrow && std::abs(int64_t(p.y)) < kNarrow &&
             std::abs(p.dx) < 2 * kNarrow && std::abs(p.dy) < 2 * kNarrow;
  if (narrow)
    SweepIn<int64_t>(segs, probes, onInsert, onProbe);
  else
    SweepIn<i128>(segs, probes, onInsert, onProbe);
}

} // namespace

void LocatePoints(std::span<const PolyRegion> regions, std::span<const PolyPoint> points, std::span<uint32_t> inside) {
  std::vector<Seg> segs;
  for (size_t k = 0; k < regions.size(); ++k) {
    const PolyRegion region = regions[k];
    if (!region)
      continue;
    const PolyComponent* comp = region;
    do {
      for (const PolyContour* c = comp->contours; c; c = c->next)
        AddEdges(c, int32_t(k), segs);
      comp = comp->next;
    } while (comp != region);
  }
  std::vector<Probe> probes;
  probes.reserve(points.size());
  for (const PolyPoint& p : points)
    probes.push_back({p.x, p.y, 1, 0});
  SweepProbes(
      segs, probes,
      [](SweepList<Seg>::Node* n) {
        const SweepList<Seg>::Node* below = n->Prev();
        n->item->above = (below->item ? below->item->above : 0) ^ (1 << n->item->value);
      },
      [&](uint32_t i, const SweepList<Seg>::Node* below) {
        inside[i] = below->item ? uint32_t(below->item->above) : 0;
        return true;
      });
}

void FindHoleOwners(std::span<PolyContour* const> outers, std::span<PolyContour* const> holes, std::span<int> owner) {
  std::vector<Seg> segs;
  for (size_t i = 0; i < outers.size(); ++i)
    AddEdges(outers[i], int32_t(i), segs);
  // Each hole asks at its lowest-leftmost vertex, along its lower edge there: just below that edge
  // lies the area around the hole.
  std::vector<Probe> probes;
  probes.reserve(holes.size());
  for (const PolyContour* h : holes) {
    const PolyVertex* low = h->first;
    for (const PolyVertex* v = h->first->next; v != h->first; v = v->next)
      if (v->x < low->x || (v->x == low->x && v->y < low->y))
        low = v;
    const int64_t ax = int64_t(low->next->x) - low->x, ay = int64_t(low->next->y) - low->y;
    const int64_t bx = int64_t(low->prev->x) - low->x, by = int64_t(low->prev->y) - low->y;
    const bool aLower = i128(ax) * by - i128(ay) * bx > 0;
    probes.push_back({low->x, low->y, aLower ? ax : bx, aLower ? ay : by});
  }
  // parent[o]: the innermost outer around outer o, learnt when o's first edge (the lower edge at
  // its lowest-leftmost vertex) enters; -2 until then.
  std::vector<int> parent(outers.size(), -2);
  SweepProbes(
      segs, probes,
      [&](SweepList<Seg>::Node* n) {
        Seg& s = *n->item;
        const SweepList<Seg>::Node* below = n->Prev();
        if (parent[size_t(s.value)] == -2)
          parent[size_t(s.value)] = below->item ? below->item->above : -1;
        s.above = s.forward ? s.value : parent[size_t(s.value)];
      },
      [&](uint32_t i, const SweepList<Seg>::Node* below) {
        owner[i] = below->item ? below->item->above : -1;
        return owner[i] >= 0; // a hole without outer fails the whole placing: no need to go on
      });
}
