// PolySweep.cpp - plane sweep with exact crossings and snap rounding to hot pixels.
//
// Events are ordered by their grid point and, for crossings, the side on which the exact point lies
// (x, x fraction, y, y fraction), then by kind (end, crossing, start) and creation order. Columns
// are the runs of events with the same x; a column is snapped once all its events, including the
// crossings found while processing it, are processed. Crossings are exact quotients of 64-bit
// numbers (held in 128 bits so that the tests on them never overflow).
#include "foundation/PolySweep.h"

#include <algorithm>
#include <new>
#include <set>

namespace {

using i128 = __int128;

struct SweepEdge;

// The active list is also held in a search tree, so that a starting edge finds its place in
// O(log n) rather than by a walk from the bottom. The tree's slots follow the list's order: a swap
// at a crossing exchanges the edges of two neighbouring slots.
struct ActiveSlot {
  mutable SweepEdge* edge;
};
struct ActiveBelow {
  // The edge being inserted: the only one the tree compares with others.
  const SweepEdge* const* inserting;
  bool operator()(const ActiveSlot& a, const ActiveSlot& b) const;
};
using ActiveTree = std::set<ActiveSlot, ActiveBelow>;

struct SweepEdge {
  PolyVertex* lower; // lexicographically smaller end (x, then y)
  PolyVertex* upper;
  SweepEdge* next; // active list, bottom to top, closed by a sentinel
  SweepEdge* prev;
  int orientation; // 1 when lower -> upper is the contour's own direction
  PolyContour* contour;
  ActiveTree::iterator slot;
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

// Heap order: true when a comes after b.
struct After {
  bool operator()(const SweepEvent& a, const SweepEvent& b) const {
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
};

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

// While E is inserted it lies below F exactly when E is not above F.
bool ActiveBelow::operator()(const ActiveSlot& a, const ActiveSlot& b) const {
  if (a.edge == *inserting)
    return !Above(a.edge, b.edge);
  if (b.edge == *inserting)
    return Above(b.edge, a.edge);
  return false;
}

// Sign of the exact point (xn, yn) / den minus v in (x, y) order.
int ComparePointToVertex(i128 xn, i128 yn, int64_t den, const PolyVertex* v) {
  if (int c = CompareQ(xn, den, v->x, 1))
    return c;
  return CompareQ(yn, den, v->y, 1);
}

class Sweep {
public:
  Sweep(EdgeEndPool& pool) : m_pool(pool), m_tree(ActiveBelow{&m_inserting}) {
    m_sentinel.next = m_sentinel.prev = &m_sentinel;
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
    m_heap.reserve(m_edges.size() * 2 + 16);
    for (SweepEdge& e : m_edges) {
      Push(MakePointEvent(kStart, &e, e.lower));
      Push(MakePointEvent(kEnd, &e, e.upper));
    }
    std::vector<SweepEdge*> columnEdges;
    columnEdges.reserve(32);
    std::vector<int32_t> columnYs;
    columnYs.reserve(8);
    std::vector<SweepEdge*> columnStarts;
    while (!m_heap.empty()) {
      columnEdges.clear();
      for (SweepEdge* e = m_sentinel.next; e != &m_sentinel; e = e->next)
        columnEdges.push_back(e);
      columnYs.clear();
      columnStarts.clear();
      const int32_t x = m_heap.front().x;
      while (!m_heap.empty() && m_heap.front().x == x) {
        std::pop_heap(m_heap.begin(), m_heap.end(), After{});
        const SweepEvent ev = m_heap.back();
        m_heap.pop_back();
        Process(ev);
        columnYs.push_back(ev.y);
        if (Kind(ev) == kStart)
          columnStarts.push_back(ev.e1);
      }
      std::sort(columnYs.begin(), columnYs.end());
      columnYs.erase(std::unique(columnYs.begin(), columnYs.end()), columnYs.end());
      m_rings.assign(columnYs.size(), nullptr);
      for (SweepEdge* e : columnEdges)
        SnapEdge(e, x, columnYs);
      for (SweepEdge* e : columnStarts)
        SnapEdge(e, x, columnYs);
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

  void Push(const SweepEvent& ev) {
    m_heap.push_back(ev);
    std::push_heap(m_heap.begin(), m_heap.end(), After{});
  }

  static void Unlink(SweepEdge* e) {
    e->prev->next = e->next;
    e->next->prev = e->prev;
    e->next = e->prev = nullptr;
  }

  static void LinkBefore(SweepEdge* e, SweepEdge* f) {
    e->next = f;
    e->prev = f->prev;
    f->prev->next = e;
    f->prev = e;
  }

  void Process(const SweepEvent& ev) {
    switch (Kind(ev)) {
    case kEnd: {
      SweepEdge* below = ev.e1->prev;
      SweepEdge* above = ev.e1->next;
      m_tree.erase(ev.e1->slot);
      Unlink(ev.e1);
      TestCrossing(below, above);
      break;
    }
    case kCross: {
      SweepEdge* lo = ev.e1;
      SweepEdge* hi = ev.e2;
      if (lo->next != hi)
        break;
      Unlink(hi);
      LinkBefore(hi, lo);
      std::swap(lo->slot->edge, hi->slot->edge);
      std::swap(lo->slot, hi->slot);
      TestCrossing(hi->prev, hi);
      TestCrossing(lo, lo->next);
      break;
    }
    default: {
      // Before the first active edge (from the bottom) that e is not above.
      SweepEdge* e = ev.e1;
      m_inserting = e;
      e->slot = m_tree.insert(ActiveSlot{e}).first;
      m_inserting = nullptr;
      const auto after = std::next(e->slot);
      LinkBefore(e, after == m_tree.end() ? &m_sentinel : after->edge);
      TestCrossing(e, e->next);
      TestCrossing(e->prev, e);
      break;
    }
    }
  }

  void TestCrossing(SweepEdge* l, SweepEdge* u) {
    if (l == u || l == &m_sentinel || u == &m_sentinel)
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
    Push(ev);
  }

  // y of the edge at the half-integer abscissa twoX / 2, rounded. The numerator is below 12·R² in
  // magnitude, so 64 bits hold it.
  static int32_t YAtHalf(const SweepEdge* e, int64_t twoX) {
    const int64_t x0 = e->lower->x, y0 = e->lower->y, x1 = e->upper->x, y1 = e->upper->y;
    if (y0 == y1)
      return int32_t(y0);
    const int64_t num = (twoX - 2 * x0) * (y1 - y0) + y0 * 2 * (x1 - x0);
    return int32_t(RoundQuotient64(num, 2 * (x1 - x0)));
  }

  void SnapEdge(SweepEdge* e, int32_t x, const std::vector<int32_t>& ys) {
    // No hot pixel within the edge's whole height: nothing to snap (and no division to make).
    const int32_t spanLo = std::min(e->lower->y, e->upper->y), spanHi = std::max(e->lower->y, e->upper->y);
    const auto any = std::lower_bound(ys.begin(), ys.end(), spanLo);
    if (any == ys.end() || *any > spanHi)
      return;
    const int32_t y1 = e->lower->x == x ? e->lower->y : YAtHalf(e, 2 * int64_t(x) - 1);
    const int32_t y2 = e->upper->x == x ? e->upper->y : YAtHalf(e, 2 * int64_t(x) + 1);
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
      v = new (std::nothrow) PolyVertex{};
      if (!v)
        throw PolyError{kPolyNoMemory};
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
  std::vector<SweepEdge> m_edges;
  std::vector<SweepEvent> m_heap;
  std::vector<EdgeEnd*> m_rings;
  SweepEdge m_sentinel{};
  const SweepEdge* m_inserting = nullptr;
  ActiveTree m_tree;
  int32_t m_seq = 0;
};

} // namespace

int64_t RoundQuotient64(int64_t num, int64_t den) {
  const int64_t q = num / den, r = num % den;
  if (num >= 0)
    return 2 * r >= den ? q + 1 : q;
  return -2 * r > den ? q - 1 : q;
}

EdgeEnd* EdgeEndPool::Take() {
  if (m_used == kBlock) {
    EdgeEnd* block = new (std::nothrow) EdgeEnd[kBlock];
    if (!block)
      throw PolyError{kPolyNoMemory};
    m_blocks.emplace_back(block);
    m_used = 0;
  }
  EdgeEnd* e = &m_blocks.back()[m_used++];
  *e = EdgeEnd{};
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

void SweepAndSnap(PolyRegion a, PolyRegion b, EdgeEndPool& pool) {
  Sweep sweep(pool);
  sweep.AddRegion(a);
  sweep.AddRegion(b);
  sweep.Run();
}
