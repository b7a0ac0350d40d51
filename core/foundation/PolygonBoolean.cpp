// PolygonBoolean.cpp - the overlay's second stage: rings of edge ends, classification, tracing.
#include "foundation/PolygonBoolean.h"

#include "foundation/PolySweep.h"

#include <algorithm>
#include <functional>
#include <new>
#include <vector>

namespace {

enum Selection { kDrop = 0, kKeep = 1, kReverse = 2 };

uint32_t EdgeClass(const PolyVertex* v) { return v->flags & kVertexClassMask; }
void SetEdgeClass(PolyVertex* v, uint32_t c) { v->flags = (v->flags & ~kVertexClassMask) | c; }
bool IsA(const PolyVertex* v) { return v->flags & kVertexOperandA; }
uint32_t ContourClass(const PolyContour* c) { return c->flags & kContourClassMask; }
void SetContourClass(PolyContour* c, uint32_t k) { c->flags = (c->flags & ~kContourClassMask) | k; }
bool Incoming(const EdgeEnd* e) { return e->flags & kEndIncoming; }
bool EndIsA(const EdgeEnd* e) { return e->flags & kEndOperandA; }
bool SameDirection(const EdgeEnd* a, const EdgeEnd* b) { return a->dx == b->dx && a->dy == b->dy; }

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

class Overlay {
public:
  Overlay(PolyRegion a, PolyRegion b, int op) : m_a(a), m_b(b), m_op(op) {}

  PolyRegion Run() {
    Mark(m_a, true);
    Mark(m_b, false);
    SweepAndSnap(m_a, m_b, m_pool);
    BuildRings(m_a);
    BuildRings(m_b);
    Classify(m_a, m_b);
    Classify(m_b, m_a);
    try {
      Emit(m_a, true);
      Emit(m_b, false);
      PlaceHoles();
    } catch (...) {
      FreePending();
      RegionFree(m_result);
      throw;
    }
    return m_result;
  }

private:
  static void Mark(PolyRegion region, bool a) {
    ForEachContour(region, [a](PolyContour* c) {
      SetContourClass(c, kContourUnknown);
      PolyVertex* v = c->first;
      do {
        v->flags = (v->flags & ~(kVertexClassMask | kVertexVisited | kVertexOperandA)) | kEdgeUnknown |
                   (a ? kVertexOperandA : 0);
        v->in = v->out = nullptr;
        v->twin = nullptr;
        v->contour = c;
        v = v->next;
      } while (v != c->first);
    });
  }

  void BuildRings(PolyRegion region) {
    ForEachContour(region, [this](PolyContour* c) {
      PolyVertex* v = c->first;
      do {
        BuildRing(v, c);
        v = v->next;
      } while (v != c->first);
    });
  }

  void BuildRing(PolyVertex* v, PolyContour* c) {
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
    m_chain.clear();
    EdgeEnd* start = v->out;
    EdgeEnd* e = start;
    do {
      const PolyVertex* to = Incoming(e) ? e->vertex->prev : e->vertex->next;
      e->dx = to->x - e->vertex->x;
      e->dy = to->y - e->vertex->y;
      e->flags = (e->flags & ~kEndOperandA) | (IsA(e->vertex) ? kEndOperandA : 0);
      m_chain.push_back(e);
      e = e->next;
    } while (e != start);
    std::stable_sort(m_chain.begin(), m_chain.end(), AngleBefore);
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
      for (std::vector<EdgeEnd*>* side : {&m_ins, &m_outs}) {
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
          SetContourClass(from->contour, kContourIntersected);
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

  static void Classify(PolyRegion r, PolyRegion o) {
    ForEachContour(r, [o](PolyContour* c) {
      if (ContourClass(c) != kContourIntersected) {
        SetContourClass(c, ContourInRegion(c, o) ? kContourInside : kContourOutside);
        return;
      }
      PolyVertex* v = c->first;
      do {
        if (EdgeClass(v) == kEdgeUnknown)
          ClassifyEdge(v, o);
        v = v->next;
      } while (v != c->first);
    });
  }

  static void ClassifyEdge(PolyVertex* v, PolyRegion o) {
    EdgeEnd* e = v->out ? v->out : v->next->in;
    if (e) {
      EdgeEnd* n = e->next;
      while (n != e && EndIsA(n) == EndIsA(e))
        n = n->next;
      if (n != e) {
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
        return;
      }
    }
    const uint32_t previous = EdgeClass(v->prev);
    if (previous <= kEdgeOpposite)
      SetEdgeClass(v, previous);
    else
      SetEdgeClass(v, PointInRegion(o, v->x, v->y) ? kEdgeInside : kEdgeOutside);
  }

  void Emit(PolyRegion region, bool a) {
    ForEachContour(region, [this, a](PolyContour* c) {
      if (ContourClass(c) != kContourIntersected) {
        const Selection s = SelectContour(m_op, a, ContourClass(c));
        if (s == kDrop)
          return;
        PolyContour* copy = ContourCopy(c, false);
        if (!ContourFinish(copy)) {
          ContourFree(copy);
          return;
        }
        if (s == kReverse)
          ContourReverse(copy);
        Place(copy);
        return;
      }
      PolyVertex* v = c->first;
      do {
        if (!(v->flags & kVertexVisited)) {
          const Selection s = SelectEdge(m_op, a, EdgeClass(v));
          if (s != kDrop) {
            PolyContour* traced = Trace(s == kKeep ? v : v->next, s == kKeep);
            if (ContourFinish(traced))
              Place(traced);
            else
              ContourFree(traced);
          }
        }
        v = v->next;
      } while (v != c->first);
    });
  }

  PolyContour* Trace(PolyVertex* w, bool forwards) {
    PolyContour* out = nullptr;
    try {
      for (;;) {
        PolyVertex* start = forwards ? w : w->prev;
        if (start->flags & kVertexVisited)
          break;
        ContourAppendPoint(out, PolyPoint{w->x, w->y});
        start->flags |= kVertexVisited;
        const uint32_t k = EdgeClass(start);
        if ((k == kEdgeSame || k == kEdgeOpposite) && start->twin)
          start->twin->flags |= kVertexVisited;
        w = forwards ? w->next : w->prev;
        EdgeEnd* arrival = forwards ? w->in : w->out;
        if (!arrival)
          continue;
        for (EdgeEnd* r = arrival->prev; r != arrival; r = r->prev) {
          if (SameDirection(r, arrival))
            continue;
          if (Incoming(r)) {
            PolyVertex* u = r->vertex;
            if (SelectEdge(m_op, IsA(u), EdgeClass(u->prev)) == kReverse) {
              w = u;
              forwards = false;
              break;
            }
          } else {
            PolyVertex* u = r->vertex;
            if (SelectEdge(m_op, IsA(u), EdgeClass(u)) == kKeep) {
              w = u;
              forwards = true;
              break;
            }
          }
        }
      }
    } catch (...) {
      ContourFree(out);
      throw;
    }
    return out;
  }

  void Place(PolyContour* c) {
    if (c->flags & kContourCcw) {
      try {
        RegionAddContour(m_result, c);
      } catch (...) {
        ContourFree(c);
        throw;
      }
    } else {
      c->next = m_pending;
      m_pending = c;
    }
  }

  void PlaceHoles() {
    if (m_pending && !m_result)
      throw PolyError{kPolyBadHole};
    while (m_pending) {
      PolyContour* hole = m_pending;
      m_pending = hole->next;
      hole->next = nullptr;
      try {
        RegionAddContour(m_result, hole);
      } catch (...) {
        ContourFree(hole);
        throw;
      }
    }
  }

  void FreePending() {
    while (m_pending) {
      PolyContour* hole = m_pending;
      m_pending = hole->next;
      ContourFree(hole);
    }
  }

  PolyRegion m_a;
  PolyRegion m_b;
  int m_op;
  EdgeEndPool m_pool;
  PolyRegion m_result = nullptr;
  PolyContour* m_pending = nullptr;
  std::vector<EdgeEnd*> m_chain;
  std::vector<EdgeEnd*> m_kept;
  std::vector<EdgeEnd*> m_ins;
  std::vector<EdgeEnd*> m_outs;
};

int RunOverlay(PolyRegion a, PolyRegion b, PolyRegion& result, int op) {
  try {
    Overlay overlay(a, b, op);
    result = overlay.Run();
    return kPolyOk;
  } catch (const PolyError& e) {
    result = nullptr;
    return e.code;
  } catch (const std::bad_alloc&) {
    result = nullptr;
    return kPolyNoMemory;
  }
}

} // namespace

int PolygonBoolean(PolyRegion a, PolyRegion b, PolyRegion& result, int op) {
  result = nullptr;
  if (!a && !b)
    return kPolyOk;
  if (!a || !b) {
    const bool copyOther = !a ? (op == kPolyUnion || op == kPolyXor) : (op != kPolyIntersection);
    if (!copyOther)
      return kPolyOk;
    try {
      result = RegionCopy(a ? a : b);
    } catch (const PolyError& e) {
      return e.code;
    } catch (const std::bad_alloc&) {
      return kPolyNoMemory;
    }
    return kPolyOk;
  }
  PolyRegion copyA = RegionCopy(a);
  PolyRegion copyB = nullptr;
  try {
    copyB = RegionCopy(b);
  } catch (...) {
    RegionFree(copyA);
    throw;
  }
  if (!copyA || !copyB) {
    RegionFree(copyA);
    RegionFree(copyB);
    return kPolyNoMemory;
  }
  const int code = RunOverlay(copyA, copyB, result, op);
  RegionFree(copyA);
  RegionFree(copyB);
  return code;
}
