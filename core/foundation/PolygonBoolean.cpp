// PolygonBoolean.cpp - the overlay's second stage: rings of edge ends, classification, tracing.
//
// The overlay works on copies of both operands in its own arena (PolyArena.h), so that all its
// working records go with it in one piece, whatever way it ends; the result contours are made one
// by one and held by owners until they are placed. Memory running out inside the standard
// containers surfaces as std::bad_alloc and is answered at the entry as kPolyNoMemory.
#include "foundation/PolygonBoolean.h"

#include "foundation/PolyLocate.h"
#include "foundation/PolySweep.h"

#include <algorithm>
#include <functional>
#include <memory_resource>
#include <new>
#include <stdexcept>
#include <vector>

namespace {

enum Selection { kDrop = 0, kKeep = 1, kReverse = 2 };

uint32_t EdgeClass(const PolyVertex* v) { return v->flags & kVertexClassMask; }
void SetEdgeClass(PolyVertex* v, uint32_t c) { v->flags = (v->flags & ~kVertexClassMask) | c; }
uint32_t ContourClass(const PolyContour* c) { return c->flags & kContourClassMask; }
void SetContourClass(PolyContour* c, uint32_t k) { c->flags = (c->flags & ~kContourClassMask) | k; }
bool Incoming(const EdgeEnd* e) { return e->flags & kEndIncoming; }
bool EndIsA(const EdgeEnd* e) { return e->flags & kEndOperandA; }
bool SameDirection(const EdgeEnd* a, const EdgeEnd* b) { return a->dx == b->dx && a->dy == b->dy; }
// The class of an end's edge, noted on the end for tracing (bits 8-10 of its flags).
constexpr uint32_t kEndClassShift = 8;
uint32_t EndClass(const EdgeEnd* e) { return (e->flags >> kEndClassShift) & kVertexClassMask; }
void SetEndClass(EdgeEnd* e, uint32_t k) {
  e->flags = (e->flags & ~(kVertexClassMask << kEndClassShift)) | k << kEndClassShift;
}

// Start vertex of the edge an end belongs to.
PolyVertex* EdgeStart(const EdgeEnd* e) { return Incoming(e) ? e->vertex->prev : e->vertex; }

// Clears the vertex field that refers to this end.
void Detach(EdgeEnd* e) {
  if (Incoming(e))
    e->vertex->in = nullptr;
  else
    e->vertex->out = nullptr;
}

template <class F> void ForEachContour(PolyRegion region, F f) {
  if (!region)
    return;
  PolyComponent* comp = region;
  do {
    for (PolyContour* c = comp->contours; c; c = c->next)
      f(c);
    comp = comp->next;
  } while (comp != region);
}

// Selection of an untouched contour of class k (kContourOutside, kContourInside).
Selection SelectContour(int op, bool a, uint32_t k) {
  const bool outside = k == kContourOutside;
  switch (op) {
  case kPolyUnion:
    return outside ? kKeep : kDrop;
  case kPolyIntersection:
    return outside ? kDrop : kKeep;
  case kPolyDifference:
    if (a)
      return outside ? kKeep : kDrop;
    return outside ? kDrop : kReverse;
  default:
    return outside ? kKeep : kReverse;
  }
}

// Selection of an edge of class k.
Selection SelectEdge(int op, bool a, uint32_t k) {
  switch (op) {
  case kPolyUnion:
    return k == kEdgeOutside || k == kEdgeSame ? kKeep : kDrop;
  case kPolyIntersection:
    return k == kEdgeInside || k == kEdgeSame ? kKeep : kDrop;
  case kPolyDifference:
    if (a)
      return k == kEdgeOutside || k == kEdgeOpposite ? kKeep : kDrop;
    return k == kEdgeInside || k == kEdgeOpposite ? kReverse : kDrop;
  default:
    return k == kEdgeOutside ? kKeep : k == kEdgeInside ? kReverse : kDrop;
  }
}

// Angular order counterclockwise from +x; equal directions: operand B before A.
int Quadrant(int32_t dx, int32_t dy) {
  if (dx > 0 && dy >= 0)
    return 0;
  if (dx <= 0 && dy > 0)
    return 1;
  if (dx < 0 && dy <= 0)
    return 2;
  return 3;
}

bool AngleBefore(const EdgeEnd* a, const EdgeEnd* b) {
  const int qa = Quadrant(a->dx, a->dy), qb = Quadrant(b->dx, b->dy);
  if (qa != qb)
    return qa < qb;
  const int64_t cross = int64_t(a->dx) * b->dy - int64_t(a->dy) * b->dx;
  if (cross != 0)
    return cross > 0;
  return !EndIsA(a) && EndIsA(b);
}

// Above this much work (point tests times the other operand's vertices) the point tests of the
// classification are answered by one sweep over the other operand instead of one by one.
constexpr double kDirectClassifyWork = 1 << 15;
// A sweep costs some dozens of tests' worth of passes over the other operand: a few tests are
// always made one by one.
constexpr size_t kDirectClassifyTests = 8;

size_t BooleanVertexCount(PolyRegion region) {
  size_t n = 0;
  ForEachContour(region, [&n](PolyContour* c) { n += size_t(c->count); });
  return n;
}

// What an overlay's working memory takes, about: its working copies, sweep records, events and
// rings come to some 250 to 330 bytes an input vertex (crossings add more as they come).
constexpr size_t kArenaFixed = 16 * 1024;
constexpr size_t kArenaPerVertex = 384;

// Stable sort of a short ring by angle; long rings (many edges through one grid point) go to the
// library's merge sort.
void SortByAngle(std::pmr::vector<EdgeEnd*>& chain) {
  if (chain.size() > 32) {
    std::stable_sort(chain.begin(), chain.end(), AngleBefore);
    return;
  }
  for (size_t i = 1; i < chain.size(); ++i) {
    EdgeEnd* e = chain[i];
    size_t j = i;
    for (; j > 0 && AngleBefore(e, chain[j - 1]); --j)
      chain[j] = chain[j - 1];
    chain[j] = e;
  }
}

class Overlay {
public:
  Overlay(int op, size_t vertices)
      : m_arena(kArenaFixed + kArenaPerVertex * vertices), m_op(op), m_outers(m_arena.Resource()), m_holes(m_arena.Resource()),
        m_chain(m_arena.Resource()), m_kept(m_arena.Resource()), m_ins(m_arena.Resource()),
        m_outs(m_arena.Resource()), m_untouched(m_arena.Resource()), m_pending(m_arena.Resource()),
        m_trace(m_arena.Resource()) {
    // Room for a typical ring and result, so that small overlays do not grow them.
    constexpr size_t kRing = 16;
    m_chain.reserve(kRing);
    m_kept.reserve(kRing);
    m_ins.reserve(kRing);
    m_outs.reserve(kRing);
    m_trace.reserve(4 * kRing);
    m_outers.reserve(4);
    m_holes.reserve(4);
  }

  // The working contour holding a vertex of the working copies.
  PolyContour* ContourOf(const PolyVertex* v) const { return m_swept.contours[v->flags >> kVertexContourShift]; }

  // Sweeps both operands into the working copies.
  void SetOperands(PolyRegion a, PolyRegion b) {
    m_swept = SweepAndSnap(a, b, m_arena);
    m_a = m_swept.a;
    m_b = m_swept.b;
  }

  // Runs the overlay; the result is set only on success.
  int Run(RegionPtr& result) {
    BuildRings();
    Classify();
    CopyClassesToEnds(m_a);
    CopyClassesToEnds(m_b);
    if (int code = Emit(m_a, true))
      return code;
    if (int code = Emit(m_b, false))
      return code;
    return Place(result);
  }

private:
  // Sorts and cleans every ring, as going through the vertices of A and then of B and handling
  // each ring at the first vertex that has an outgoing end in it would: that is the ring's first
  // vertex (its ends were joined in that order), the rings do not depend on each other, and every
  // vertex whose outgoing end stays in a sorted ring has its contour marked intersected.
  void BuildRings() {
    for (uint32_t r = 0; r < m_swept.ringCount; ++r) {
      const size_t b = 2 * size_t(m_swept.ringStart[r]), e = 2 * size_t(m_swept.ringStart[r + 1]);
      if (b == e)
        continue;
      PolyVertex* v = m_swept.ends[b].vertex;
      BuildRing(v, ContourOf(v), &m_swept.ends[b], e - b);
      for (size_t i = b + 1; i < e; i += 2) {
        const EdgeEnd* out = &m_swept.ends[i];
        if ((out->flags & kEndSorted) && out->vertex->out == out)
          SetContourClass(ContourOf(out->vertex), kContourIntersected);
      }
    }
  }

  // Sorts and cleans the ring of the ends ring[0, count) (in ring order) on behalf of v, its first
  // vertex.
  void BuildRing(PolyVertex* v, PolyContour* c, EdgeEnd* ring, size_t count) {
    if (!v->out)
      return;
    if (v->out->next == v->in && v->out->prev == v->in) {
      v->in = v->out = nullptr; // only this vertex passes here
      return;
    }
    if (v->out->flags & kEndSorted) {
      SetContourClass(c, kContourIntersected);
      return;
    }
    // The sweep has set every end's direction and operand bit.
    m_chain.resize(count);
    for (size_t i = 0; i < count; ++i)
      m_chain[i] = &ring[i];
    SortByAngle(m_chain);
    // No two neighbours of one operand with one direction (the usual case of edges crossing at
    // the point): nothing cancels, and the sorted chain is the ring.
    bool coincident = false;
    for (size_t i = 0; i + 1 < count && !coincident; ++i)
      coincident = SameDirection(m_chain[i], m_chain[i + 1]) && EndIsA(m_chain[i]) == EndIsA(m_chain[i + 1]);
    if (!coincident) {
      for (size_t i = 0; i < count; ++i) {
        m_chain[i]->next = m_chain[i + 1 == count ? 0 : i + 1];
        m_chain[i]->prev = m_chain[i == 0 ? count - 1 : i - 1];
        m_chain[i]->flags |= kEndSorted;
      }
      SetContourClass(c, kContourIntersected);
      return;
    }
    // Coincident edges of one operand running opposite ways cancel each other: an incoming and an
    // outgoing end with the same direction. The ends of one operand with one direction form a run
    // of the sorted chain; in each run as many in/out pairs cancel as there are, and the surplus,
    // all of one kind, stays (edges running the same way do not cancel). The ring at the other end
    // of these edges sees the same edges, so the pairs are chosen by edge identity (the start
    // vertex), never by ring order: both ends then cancel the same edges.
    m_kept.clear();
    for (size_t i = 0; i < m_chain.size();) {
      size_t j = i + 1;
      while (j < m_chain.size() && SameDirection(m_chain[i], m_chain[j]) &&
             EndIsA(m_chain[i]) == EndIsA(m_chain[j]))
        ++j;
      if (j - i == 1) {
        m_kept.push_back(m_chain[i++]);
        continue;
      }
      m_ins.clear();
      m_outs.clear();
      for (size_t k = i; k < j; ++k)
        (Incoming(m_chain[k]) ? m_ins : m_outs).push_back(m_chain[k]);
      const auto byEdge = [](const EdgeEnd* x, const EdgeEnd* y) {
        return std::less<const PolyVertex*>()(EdgeStart(x), EdgeStart(y));
      };
      std::sort(m_ins.begin(), m_ins.end(), byEdge);
      std::sort(m_outs.begin(), m_outs.end(), byEdge);
      const size_t pairs = std::min(m_ins.size(), m_outs.size());
      for (std::pmr::vector<EdgeEnd*>* side : {&m_ins, &m_outs}) {
        for (size_t k = 0; k < side->size(); ++k) {
          EdgeEnd* end = (*side)[k];
          if (k >= pairs) {
            m_kept.push_back(end);
            continue;
          }
          // Both contours are classified edge by edge, so neither brings its cancelled edge back
          // as part of an untouched contour.
          PolyVertex* from = EdgeStart(end);
          SetEdgeClass(from, kEdgeCancelled);
          SetContourClass(ContourOf(from), kContourIntersected);
          Detach(end);
        }
      }
      if (pairs > 0)
        SetContourClass(c, kContourIntersected);
      i = j;
    }
    // Two ends of different vertices are left when coincident edges between them cancelled: they
    // stay linked, so that tracing turns from the one to the other instead of running along the
    // cancelled edges. Two ends of one vertex are a plain pass-through and need no ring.
    if (m_kept.size() > 2 || (m_kept.size() == 2 && m_kept[0]->vertex != m_kept[1]->vertex)) {
      const size_t n = m_kept.size();
      for (size_t i = 0; i < n; ++i) {
        m_kept[i]->next = m_kept[(i + 1) % n];
        m_kept[i]->prev = m_kept[(i + n - 1) % n];
        m_kept[i]->flags |= kEndSorted;
      }
      SetContourClass(c, kContourIntersected);
    } else {
      for (EdgeEnd* r : m_kept)
        Detach(r);
    }
  }

  // Classifies every edge of both operands against the other operand. A contour that no edge of
  // the other operand touches lies inside or outside that operand as a whole: its first vertex
  // decides (no edge of the other operand passes it, or they would share a hot pixel). Edges of
  // intersected contours take their class from their rings (Walk); those left need a point test.
  // All point tests of both operands wait until the walks are done, so that many of them are
  // answered by one sweep over both operands together.
  void Classify() {
    m_untouched.clear();
    const auto collect = [this](PolyContour* c) {
      if (ContourClass(c) != kContourIntersected)
        m_untouched.push_back(c);
    };
    ForEachContour(m_a, collect);
    const size_t untouchedA = m_untouched.size();
    ForEachContour(m_b, collect);
    const size_t untouched = m_untouched.size();
    m_pending.clear();
    Walk(m_a);
    const size_t pendingA = m_pending.size();
    Walk(m_b);
    const size_t pending = m_pending.size();
    const size_t count = untouched + pending;
    if (count == 0)
      return;
    // Test i asks whether its point lies in B (a point of A) or in A (a point of B).
    const auto ofA = [&](size_t i) { return i < untouched ? i < untouchedA : i - untouched < pendingA; };
    const auto point = [&](size_t i) {
      const PolyVertex* v = i < untouched ? m_untouched[i]->first : m_pending[i - untouched];
      return PolyPoint{v->x, v->y};
    };
    const auto answer = [&](size_t i, bool inside) {
      if (i < untouched)
        SetContourClass(m_untouched[i], inside ? kContourInside : kContourOutside);
      else
        SetEdgeClass(m_pending[i - untouched], inside ? kEdgeInside : kEdgeOutside);
    };
    const size_t testsOfA = untouchedA + pendingA;
    const double work = double(testsOfA) * double(BooleanVertexCount(m_b)) + double(count - testsOfA) * double(BooleanVertexCount(m_a));
    if (count <= kDirectClassifyTests || work <= kDirectClassifyWork) {
      for (size_t i = 0; i < count; ++i) {
        const PolyRegion other = ofA(i) ? m_b : m_a;
        answer(i, i < untouched ? ContourInRegion(m_untouched[i], other)
                                : PointInRegion(other, point(i).x, point(i).y));
      }
    } else {
      std::vector<PolyPoint> points(count);
      for (size_t i = 0; i < count; ++i)
        points[i] = point(i);
      std::vector<uint32_t> inside(count);
      const PolyRegion both[] = {m_a, m_b};
      LocatePoints(both, points, inside);
      for (size_t i = 0; i < count; ++i)
        answer(i, (inside[i] >> (ofA(i) ? 1 : 0)) & 1);
    }
    for (PolyVertex* v : m_pending)
      for (PolyVertex* w = v->next; EdgeClass(w) == kEdgeUnknown; w = w->next)
        SetEdgeClass(w, EdgeClass(w->prev));
  }

  // Classifies the edges of r's intersected contours by their rings. Edges without ends take their
  // class from the edge before, so each walk begins at an edge with an end where there is one. An
  // edge without ends after a cancelled one needs a point test: it goes to m_pending, and the edges
  // after it take its class once the test is answered.
  void Walk(PolyRegion r) {
    ForEachContour(r, [this](PolyContour* c) {
      if (ContourClass(c) != kContourIntersected)
        return;
      PolyVertex* begin = c->first;
      do {
        if (begin->out || begin->next->in)
          break;
        begin = begin->next;
      } while (begin != c->first);
      bool deferred = false; // the edge before v waits for a point test
      PolyVertex* v = begin;
      do {
        if (EdgeClass(v) != kEdgeUnknown || ClassifyByRing(v)) {
          deferred = false;
        } else if (!deferred) {
          const uint32_t previous = EdgeClass(v->prev);
          if (previous <= kEdgeOpposite) {
            SetEdgeClass(v, previous);
          } else {
            m_pending.push_back(v);
            deferred = true;
          }
        }
        v = v->next;
      } while (v != begin);
    });
  }

  // Classifies v's edge by the ring at its start (or end): false when it has no ring with ends of
  // the other operand.
  static bool ClassifyByRing(PolyVertex* v) {
    EdgeEnd* e = v->out ? v->out : v->next->in;
    if (!e)
      return false;
    EdgeEnd* n = e->next;
    while (n != e && EndIsA(n) == EndIsA(e))
      n = n->next;
    if (n == e)
      return false;
    EdgeEnd* p = e->prev;
    while (EndIsA(p) == EndIsA(e))
      p = p->prev;
    EdgeEnd* shared = SameDirection(n, e) ? n : SameDirection(p, e) ? p : nullptr;
    if (shared) {
      const uint32_t k = Incoming(shared) == Incoming(e) ? kEdgeSame : kEdgeOpposite;
      PolyVertex* other = EdgeStart(shared);
      SetEdgeClass(v, k);
      SetEdgeClass(other, k);
      v->twin = other;
      other->twin = v;
    } else {
      SetEdgeClass(v, Incoming(n) && !Incoming(p) ? kEdgeInside : kEdgeOutside);
    }
    return true;
  }

  // Notes on every edge end the class of its edge (stored at the edge's start vertex).
  static void CopyClassesToEnds(PolyRegion region) {
    ForEachContour(region, [](PolyContour* c) {
      if (ContourClass(c) != kContourIntersected)
        return;
      PolyVertex* v = c->first;
      do {
        if (v->out)
          SetEndClass(v->out, EdgeClass(v));
        if (v->in)
          SetEndClass(v->in, EdgeClass(v->prev));
        v = v->next;
      } while (v != c->first);
    });
  }

  int Emit(PolyRegion region, bool a) {
    int code = kPolyOk;
    ForEachContour(region, [this, a, &code](PolyContour* c) {
      if (code != kPolyOk)
        return;
      if (ContourClass(c) != kContourIntersected) {
        const Selection s = SelectContour(m_op, a, ContourClass(c));
        if (s == kDrop)
          return;
        ContourPtr copy(ContourCopy(c, false));
        if (!copy) {
          code = kPolyNoMemory;
          return;
        }
        if (!ContourFinish(copy.get()))
          return;
        if (s == kReverse)
          ContourReverse(copy.get());
        Keep(std::move(copy));
        return;
      }
      PolyVertex* v = c->first;
      do {
        if (!(v->flags & kVertexVisited)) {
          const Selection s = SelectEdge(m_op, a, EdgeClass(v));
          if (s != kDrop) {
            ContourPtr traced(Trace(s == kKeep ? v : v->next, s == kKeep));
            if (!traced) {
              code = kPolyNoMemory;
              return;
            }
            if (ContourFinish(traced.get()))
              Keep(std::move(traced));
          }
        }
        v = v->next;
      } while (v != c->first);
    });
    return code;
  }

  // A new contour traced from w; null when its records cannot be allocated.
  PolyContour* Trace(PolyVertex* w, bool forwards) {
    m_trace.clear();
    for (;;) {
      PolyVertex* start = forwards ? w : w->prev;
      if (start->flags & kVertexVisited)
        break;
      m_trace.push_back(PolyPoint{w->x, w->y});
      start->flags |= kVertexVisited;
      const uint32_t k = EdgeClass(start);
      if ((k == kEdgeSame || k == kEdgeOpposite) && start->twin)
        start->twin->flags |= kVertexVisited;
      w = forwards ? w->next : w->prev;
      EdgeEnd* arrival = forwards ? w->in : w->out;
      if (!arrival)
        continue;
      // Each end carries its edge's class (CopyClassesToEnds), so the scan reads only the ring.
      for (EdgeEnd* r = arrival->prev; r != arrival; r = r->prev) {
        if (SameDirection(r, arrival))
          continue;
        const Selection s = SelectEdge(m_op, EndIsA(r), EndClass(r));
        if (Incoming(r) ? s == kReverse : s == kKeep) {
          w = r->vertex;
          forwards = !Incoming(r);
          break;
        }
      }
    }
    return ContourFromPoints(m_trace);
  }

  // An outer goes into the result as it comes, a hole waits for all outers.
  void Keep(ContourPtr c) {
    if (c->flags & kContourCcw)
      m_outers.push_back(std::move(c));
    else
      m_holes.push_back(std::move(c));
  }

  // Places the outers in the order they were emitted, then the holes, each into the innermost
  // outer around it; holes end up in their outer's chain in the order they were emitted.
  int Place(RegionPtr& result) {
    std::pmr::vector<ContourPtr>& all = m_outers;
    all.reserve(m_outers.size() + m_holes.size());
    for (auto it = m_holes.rbegin(); it != m_holes.rend(); ++it)
      all.push_back(std::move(*it));
    m_holes.clear();
    PolyRegion placed = nullptr;
    const int code = RegionAddContours(placed, all);
    result.reset(placed);
    return code;
  }

  PolyArena m_arena;
  int m_op;
  SweptRegions m_swept;     // working copies and their rings, in m_arena
  PolyRegion m_a = nullptr;

  PolyRegion m_b = nullptr;
  std::pmr::vector<ContourPtr> m_outers; // result contours waiting to be placed
  std::pmr::vector<ContourPtr> m_holes;
  std::pmr::vector<EdgeEnd*> m_chain; // working lists of BuildRing
  std::pmr::vector<EdgeEnd*> m_kept;
  std::pmr::vector<EdgeEnd*> m_ins;
  std::pmr::vector<EdgeEnd*> m_outs;
  std::pmr::vector<PolyContour*> m_untouched; // contours classified as a whole
  std::pmr::vector<PolyVertex*> m_pending;    // edges waiting for a point test
  std::pmr::vector<PolyPoint> m_trace;        // points of the contour being traced
};

} // namespace

int PolygonBoolean(PolyRegion a, PolyRegion b, PolyRegion& result, int op) {
  result = nullptr;
  if (!a && !b)
    return kPolyOk;
  if (!a || !b) {
    const bool copyOther = !a ? (op == kPolyUnion || op == kPolyXor) : (op != kPolyIntersection);
    if (!copyOther)
      return kPolyOk;
    result = RegionCopy(a ? a : b);
    return result ? kPolyOk : kPolyNoMemory;
  }
  try {
    RegionPtr made;
    Overlay overlay(op, BooleanVertexCount(a) + BooleanVertexCount(b));
    overlay.SetOperands(a, b);
    const int code = overlay.Run(made);
    result = made.release();
    return code;
  } catch (const std::bad_alloc&) {
    return kPolyNoMemory;
  } catch (const std::length_error&) {
    return kPolyNoMemory;
  }
}
