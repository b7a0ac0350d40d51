// PolySweep.cpp - plane sweep with exact crossings and snap rounding to hot pixels.
//
// Events are ordered by their grid point and, for crossings, the side on which the exact point lies
// (x, x fraction, y, y fraction), then by kind (end, crossing, start) and creation order. The
// vertex events are sorted once; crossings, found as the sweep goes, wait in a heap, and the two
// streams are merged in that order. Columns are the runs of events with the same x; a column is
// snapped once all its events, including the crossings found while processing it, are processed.
// Crossings are exact quotients of 64-bit numbers (held in 128 bits so that the tests on them never
// overflow).
//
// Snapping a column X takes every edge that an event of the column involves (start, end,
// crossing) and, of the other active edges, only those that pass through one of its hot pixels,
// so that its cost follows the events rather than the number of active edges. Those other edges
// cross nothing between X - 1/2 and X + 1/2: their order is the same on both sides of the column,
// and both their rounded heights there, y1 at X - 1/2 and y2 at X + 1/2, grow along the active
// list. The ones that pass a hot pixel Y (min(y1, y2) <= Y <= max(y1, y2)) therefore form one run,
// found from the first active edge whose y2 reaches Y by walking up while min(y1, y2) <= Y and down
// while y1 >= Y. The walks of neighbouring hot pixels end where the next one's begin, so a column
// passes each active edge at most twice, and only where events are.
#include "foundation/PolySweep.h"

#include "foundation/PolySweepList.h"

#include <algorithm>
#include <memory_resource>
#include <vector>

namespace {

using i128 = __int128;

struct SweepEdge;
using ActiveList = SweepList<SweepEdge>;

struct SweepEdge {
  PolyVertex* lower; // lexicographically smaller end (x, then y)
  PolyVertex* upper;
  ActiveList::Node* node; // in the active list (bottom to top) while the sweep line cuts the edge
  PolyContour* contour;
  int32_t orientation; // 1 when lower -> upper is the contour's own direction
  int32_t touched;     // last column whose events involved the edge
  int32_t picked;      // last column in which the edge was found passing a hot pixel
};

enum : uint32_t { kEnd = 0, kCross = 1, kStart = 2 };

struct SweepEvent {
  SweepEdge* e1; // the edge (start, end); the lower edge (crossing)
  SweepEdge* e2; // the upper edge (crossing)
  int32_t x, y;  // grid point (rounded for a crossing)
  int32_t seq;
  uint32_t flags; // bits 0-1 kind; bits 2-3 and 4-5 x and y fractions + 1 (crossings)
};

uint32_t Kind(const SweepEvent& e) { return e.flags & 3u; }

int XFraction(const SweepEvent& e) { return Kind(e) == kCross ? int((e.flags >> 2) & 3u) - 1 : 0; }
int YFraction(const SweepEvent& e) { return Kind(e) == kCross ? int((e.flags >> 4) & 3u) - 1 : 0; }

// Exact comparison of a / da and b / db with positive denominators.
int CompareQ(i128 a, int64_t da, i128 b, int64_t db) {
  const i128 l = a * db, r = b * da;
  return l < r ? -1 : l > r ? 1 : 0;
}

// Event order: true when a comes after b.
bool After(const SweepEvent& a, const SweepEvent& b) {
  if (a.x != b.x)
    return a.x > b.x;
  if (XFraction(a) != XFraction(b))
    return XFraction(a) > XFraction(b);
  if (a.y != b.y)
    return a.y > b.y;
  if (YFraction(a) != YFraction(b))
    return YFraction(a) > YFraction(b);
  if (Kind(a) != Kind(b))
    return Kind(a) > Kind(b);
  return a.seq > b.seq;
}

bool LexLess(const PolyVertex* a, const PolyVertex* b) {
  return a->x < b->x || (a->x == b->x && a->y < b->y);
}

int64_t Cross(int64_t ax, int64_t ay, int64_t bx, int64_t by) { return ax * by - ay * bx; }

int64_t DirX(const SweepEdge* e) { return int64_t(e->upper->x) - e->lower->x; }
int64_t DirY(const SweepEdge* e) { return int64_t(e->upper->y) - e->lower->y; }

// E lies above F just after E's lower end.
bool Above(const SweepEdge* e, const SweepEdge* f) {
  const PolyVertex* fl = f->lower;
  if (fl->x == f->upper->x)
    return e->lower->y >= f->upper->y;
  const int64_t s = (int64_t(e->lower->y) - fl->y) * DirX(f) - (int64_t(e->lower->x) - fl->x) * DirY(f);
  if (s != 0)
    return s > 0;
  return Cross(DirX(f), DirY(f), DirX(e), DirY(e)) > 0;
}

// Sign of the exact point (xn, yn) / den minus v in (x, y) order.
int ComparePointToVertex(i128 xn, i128 yn, int64_t den, const PolyVertex* v) {
  if (int c = CompareQ(xn, den, v->x, 1))
    return c;
  return CompareQ(yn, den, v->y, 1);
}

// y of the edge at the abscissa twoX / 2, rounded (the edge must span it). The numerator is below
// 12·R² in magnitude, so 64 bits hold it.
int32_t YAt(const SweepEdge* e, int64_t twoX) {
  const int64_t x0 = e->lower->x, y0 = e->lower->y, x1 = e->upper->x, y1 = e->upper->y;
  if (y0 == y1)
    return int32_t(y0);
  const int64_t num = (twoX - 2 * x0) * (y1 - y0) + y0 * 2 * (x1 - x0);
  return int32_t(RoundQuotient64(num, 2 * (x1 - x0)));
}

class Sweep {
public:
  Sweep(EdgeEndPool& pool, PolyArena& arena)
      : m_pool(pool), m_arena(arena), m_active(arena), m_edges(arena.Resource()), m_points(arena.Resource()),
        m_crossings(arena.Resource()), m_ys(arena.Resource()), m_rings(arena.Resource()),
        m_picked(arena.Resource()), m_starts(arena.Resource()) {}

  void Reserve(size_t edges) {
    m_edges.reserve(edges);
    m_points.reserve(2 * edges);
    m_crossings.reserve(64);
  }

  void AddRegion(PolyRegion region) {
    if (!region)
      return;
    const PolyComponent* comp = region;
    do {
      for (PolyContour* c = comp->contours; c; c = c->next) {
        PolyVertex* v = c->first;
        do {
          SweepEdge e{};
          PolyVertex* w = v->next;
          const bool forward = LexLess(v, w);
          e.lower = forward ? v : w;
          e.upper = forward ? w : v;
          e.orientation = forward ? 1 : 0;
          e.contour = c;
          m_edges.push_back(e);
          v = v->next;
        } while (v != c->first);
      }
      comp = comp->next;
    } while (comp != region);
  }

  void Run() {
    for (SweepEdge& e : m_edges) {
      m_points.push_back(MakePointEvent(kStart, &e, e.lower));
      m_points.push_back(MakePointEvent(kEnd, &e, e.upper));
    }
    std::sort(m_points.begin(), m_points.end(), [](const SweepEvent& a, const SweepEvent& b) { return After(b, a); });
    int32_t column = 0;
    while (HasEvent()) {
      ++column;
      m_ys.clear();
      m_picked.clear();
      const int32_t x = Peek().x;
      while (HasEvent() && Peek().x == x) {
        const SweepEvent ev = Pop();
        Process(ev, column);
        m_ys.push_back(ev.y);
      }
      std::sort(m_ys.begin(), m_ys.end());
      m_ys.erase(std::unique(m_ys.begin(), m_ys.end()), m_ys.end());
      m_rings.assign(m_ys.size(), nullptr);
      PickPassingEdges(x, column);
      for (SweepEdge* e : m_picked)
        SnapEdge(e, x);
    }
  }

private:
  SweepEvent MakePointEvent(uint32_t kind, SweepEdge* e, const PolyVertex* at) {
    SweepEvent ev{};
    ev.e1 = e;
    ev.x = at->x;
    ev.y = at->y;
    ev.seq = m_seq++;
    ev.flags = kind;
    return ev;
  }

  bool HasEvent() const { return m_nextPoint < m_points.size() || !m_crossings.empty(); }

  // The crossing heap's first event when it comes before the next vertex event.
  bool CrossingFirst() const {
    if (m_crossings.empty())
      return false;
    return m_nextPoint == m_points.size() || After(m_points[m_nextPoint], m_crossings.front());
  }

  const SweepEvent& Peek() const { return CrossingFirst() ? m_crossings.front() : m_points[m_nextPoint]; }

  SweepEvent Pop() {
    if (!CrossingFirst())
      return m_points[m_nextPoint++];
    std::pop_heap(m_crossings.begin(), m_crossings.end(), After);
    const SweepEvent ev = m_crossings.back();
    m_crossings.pop_back();
    return ev;
  }

  void Touch(SweepEdge* e, int32_t column) {
    if (e->touched != column) {
      e->touched = column;
      m_picked.push_back(e);
    }
  }

  static SweepEdge* Below(const SweepEdge* e) { return e->node->Prev()->item; }
  static SweepEdge* AboveOf(const SweepEdge* e) {
    const ActiveList::Node* n = e->node->Next();
    return n ? n->item : nullptr;
  }

  void Process(const SweepEvent& ev, int32_t column) {
    switch (Kind(ev)) {
    case kEnd: {
      SweepEdge* e = ev.e1;
      Touch(e, column);
      SweepEdge* below = Below(e);
      SweepEdge* above = AboveOf(e);
      m_active.Erase(e->node);
      e->node = nullptr;
      TestCrossing(below, above);
      break;
    }
    case kCross: {
      SweepEdge* lo = ev.e1;
      SweepEdge* hi = ev.e2;
      Touch(lo, column);
      Touch(hi, column);
      if (!lo->node || lo->node->Next() != hi->node)
        break;
      std::swap(lo->node->item, hi->node->item);
      std::swap(lo->node, hi->node);
      TestCrossing(Below(hi), hi);
      TestCrossing(lo, AboveOf(lo));
      break;
    }
    default: {
      // Directly below the first active edge (from the bottom) that e is not above.
      SweepEdge* e = ev.e1;
      Touch(e, column);
      e->node = m_active.Insert(e, [e](const SweepEdge* f) { return Above(e, f); });
      TestCrossing(e, AboveOf(e));
      TestCrossing(Below(e), e);
      break;
    }
    }
  }

  void TestCrossing(SweepEdge* l, SweepEdge* u) {
    if (!l || !u || l == u)
      return;
    if (Cross(DirX(u), DirY(u), DirX(l), DirY(l)) <= 0)
      return; // parallel or diverging to the right
    const PolyVertex *a = l->lower, *b = l->upper, *c = u->lower, *d = u->upper;
    int64_t den = (int64_t(a->x) - b->x) * (int64_t(c->y) - d->y) - (int64_t(a->y) - b->y) * (int64_t(c->x) - d->x);
    int64_t t = (int64_t(c->y) - a->y) * (int64_t(c->x) - d->x) - (int64_t(c->x) - a->x) * (int64_t(c->y) - d->y);
    if (den <= 0) {
      den = -den;
      t = -t;
    }
    const i128 xn = i128(a->x) * den - i128(int64_t(a->x) - b->x) * t;
    const i128 yn = i128(a->y) * den - i128(int64_t(a->y) - b->y) * t;
    if (ComparePointToVertex(xn, yn, den, a) <= 0 || ComparePointToVertex(xn, yn, den, b) >= 0 ||
        ComparePointToVertex(xn, yn, den, c) <= 0 || ComparePointToVertex(xn, yn, den, d) >= 0)
      return;
    const RoundedQuotient rx = RoundQuotient(xn, den);
    const RoundedQuotient ry = RoundQuotient(yn, den);
    SweepEvent ev{};
    ev.e1 = l;
    ev.e2 = u;
    ev.x = int32_t(rx.value);
    ev.y = int32_t(ry.value);
    ev.seq = m_seq++;
    ev.flags = kCross | uint32_t(rx.fraction + 1) << 2 | uint32_t(ry.fraction + 1) << 4;
    m_crossings.push_back(ev);
    std::push_heap(m_crossings.begin(), m_crossings.end(), After);
  }

  // Adds to m_picked the active edges without events in column x that pass one of its hot pixels
  // (see the file comment). The active list is in its order at x + 1/2.
  void PickPassingEdges(int32_t x, int32_t column) {
    if (m_active.Empty())
      return;
    const int64_t left = 2 * int64_t(x) - 1, right = 2 * int64_t(x) + 1;
    const size_t n = m_ys.size();
    // m_starts[j]: the last active edge whose y2 lies below hot pixel j (or the head).
    m_starts.resize(n);
    for (size_t j = 0; j < n; ++j) {
      const int32_t y = m_ys[j];
      m_starts[j] = m_active.LastBelow([&](const SweepEdge* f) { return YAt(f, right) < y; });
    }
    auto pick = [&](SweepEdge* e) {
      e->picked = column;
      m_picked.push_back(e);
    };
    for (size_t j = 0; j < n; ++j) {
      const int32_t y = m_ys[j];
      // Up from the first edge reaching y, to where the next hot pixel's walk begins.
      const ActiveList::Node* stop = j + 1 < n ? m_starts[j + 1]->Next() : nullptr;
      for (ActiveList::Node* p = m_starts[j]->Next(); p != stop; p = p->Next()) {
        SweepEdge* e = p->item;
        if (e->touched == column || e->picked == column)
          continue;
        if (std::min(YAt(e, left), YAt(e, right)) > y)
          break;
        pick(e);
      }
      // Down from there, to where the previous hot pixel's walk began.
      const ActiveList::Node* floor = j > 0 ? m_starts[j - 1] : m_active.Head();
      for (ActiveList::Node* p = m_starts[j]; p != floor; p = p->Prev()) {
        SweepEdge* e = p->item;
        if (e->touched == column || e->picked == column)
          continue;
        if (YAt(e, left) < y)
          break;
        pick(e);
      }
    }
  }

  void SnapEdge(SweepEdge* e, int32_t x) {
    const auto& ys = m_ys;
    // No hot pixel within the edge's whole height: nothing to snap (and no division to make).
    const int32_t spanLo = std::min(e->lower->y, e->upper->y), spanHi = std::max(e->lower->y, e->upper->y);
    const auto any = std::lower_bound(ys.begin(), ys.end(), spanLo);
    if (any == ys.end() || *any > spanHi)
      return;
    const int32_t y1 = e->lower->x == x ? e->lower->y : YAt(e, 2 * int64_t(x) - 1);
    const int32_t y2 = e->upper->x == x ? e->upper->y : YAt(e, 2 * int64_t(x) + 1);
    const int32_t lo = std::min(y1, y2), hi = std::max(y1, y2);
    const auto first = std::lower_bound(any, ys.end(), lo);
    const auto last = std::upper_bound(first, ys.end(), hi);
    if (first == last)
      return;
    if (y1 <= y2) {
      for (auto it = first; it != last; ++it)
        Visit(e, x, *it, size_t(it - ys.begin()));
    } else {
      for (auto it = last; it != first;) {
        --it;
        Visit(e, x, *it, size_t(it - ys.begin()));
      }
    }
  }

  void Visit(SweepEdge* e, int32_t x, int32_t y, size_t pixel) {
    PolyVertex* v;
    if (e->lower->x == x && e->lower->y == y) {
      v = e->lower;
    } else if (e->upper->x == x && e->upper->y == y) {
      v = e->upper;
    } else {
      v = m_arena.New<PolyVertex>();
      v->x = x;
      v->y = y;
      v->flags = e->lower->flags;
      v->contour = e->contour;
      PolyVertex* up = e->upper;
      if (e->orientation == 1) {
        v->next = up;
        v->prev = up->prev;
        up->prev->next = v;
        up->prev = v;
      } else {
        v->prev = up;
        v->next = up->next;
        up->next->prev = v;
        up->next = v;
      }
      ++e->contour->count;
    }
    if (v->in)
      return;
    EdgeEnd* in = m_pool.Take();
    EdgeEnd* out = m_pool.Take();
    const uint32_t operand = (v->flags & kVertexOperandA) ? kEndOperandA : 0;
    in->vertex = out->vertex = v;
    in->flags = kEndIncoming | operand;
    out->flags = operand;
    EdgeEnd*& ring = m_rings[pixel];
    if (!ring) {
      ring = out;
      out->next = out->prev = out;
    } else {
      out->next = ring;
      out->prev = ring->prev;
      ring->prev->next = out;
      ring->prev = out;
    }
    in->next = out;
    in->prev = out->prev;
    out->prev->next = in;
    out->prev = in;
    v->in = in;
    v->out = out;
  }

  EdgeEndPool& m_pool;
  PolyArena& m_arena;
  ActiveList m_active;
  std::pmr::vector<SweepEdge> m_edges;
  std::pmr::vector<SweepEvent> m_points; // vertex events in event order
  size_t m_nextPoint = 0;
  std::pmr::vector<SweepEvent> m_crossings; // heap
  std::pmr::vector<int32_t> m_ys;           // hot pixels of the column
  std::pmr::vector<EdgeEnd*> m_rings;       // ring of each hot pixel of the column
  std::pmr::vector<SweepEdge*> m_picked;    // edges to snap in the column
  std::pmr::vector<ActiveList::Node*> m_starts;
  int32_t m_seq = 0;
};

size_t VertexCount(PolyRegion region) {
  size_t n = 0;
  if (!region)
    return n;
  const PolyComponent* comp = region;
  do {
    for (const PolyContour* c = comp->contours; c; c = c->next)
      n += size_t(c->count);
    comp = comp->next;
  } while (comp != region);
  return n;
}

} // namespace

int64_t RoundQuotient64(int64_t num, int64_t den) {
  const int64_t q = num / den, r = num % den;
  if (num >= 0)
    return 2 * r >= den ? q + 1 : q;
  return -2 * r > den ? q - 1 : q;
}

EdgeEnd* EdgeEndPool::Take() {
  if (m_used == kBlock) {
    m_block = m_arena.NewArray<EdgeEnd>(kBlock);
    m_used = 0;
  }
  EdgeEnd* e = &m_block[m_used++];
  e->poolWord = -1;
  return e;
}

RoundedQuotient RoundQuotient(__int128 num, __int128 den) {
  const i128 q = num / den;
  const i128 r = num % den;
  if (num >= 0) {
    if (2 * r >= den)
      return {int64_t(q + 1), -1};
    return {int64_t(q), r != 0 ? 1 : 0};
  }
  if (-2 * r > den)
    return {int64_t(q - 1), 1};
  return {int64_t(q), r != 0 ? -1 : 0};
}

void SweepAndSnap(PolyRegion a, PolyRegion b, EdgeEndPool& pool, PolyArena& arena) {
  Sweep sweep(pool, arena);
  sweep.Reserve(VertexCount(a) + VertexCount(b));
  sweep.AddRegion(a);
  sweep.AddRegion(b);
  sweep.Run();
}
