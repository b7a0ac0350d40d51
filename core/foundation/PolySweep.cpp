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
//
// The sweep reads the operands and notes where each edge is to be split; the working copies are
// built afterwards, each contour's vertices in one block in contour order, so that the overlay's
// later passes along the contours read memory in order.
#include "foundation/PolySweep.h"

#include "foundation/PolyRadixSort.h"
#include "foundation/PolySweepList.h"

#include <algorithm>
#include <memory_resource>
#include <new>
#include <optional>
#include <span>
#include <vector>

namespace {

using i128 = __int128;

struct SweepEdge;
using ActiveList = SweepList<SweepEdge>;

struct SweepEdge {
  SweepSegment s;         // lower end (x0, y0): the lexicographically smaller one; upper end (x1, y1)
  ActiveList::Node* node; // in the active list (bottom to top) while the sweep line cuts the edge
  uint32_t lowerVertex;   // indices of the end vertices (the index of the vertex an edge leaves
  uint32_t upperVertex;   // from is the edge's own index)
  int32_t orientation;    // 1 when lower -> upper is the contour's own direction
  int32_t touched;        // last column whose events involved the edge
  int32_t picked;         // last column in which the edge was found passing a hot pixel
};

// A vertex to insert: edge's interior passes hot pixel (x, y), whose ring is ring.
struct Split {
  uint32_t edge;
  uint32_t ring;
  int32_t x, y;
};

constexpr uint32_t kNoRing = ~0u;

// From this many keys on, a radix sort beats the comparison sort.
constexpr size_t kRadixFrom = 1024;

enum : uint32_t { kEnd = 0, kCross = 1, kStart = 2 };

// An event and its place in the event order as one integer, most significant first: x, its
// fraction, y, its fraction (crossings; 0 for the other kinds), kind, sequence number.
struct SweepEvent {
  unsigned __int128 key;
  SweepEdge* e1; // the edge (start, end); the lower edge (crossing)
  SweepEdge* e2; // the upper edge (crossing)
};

unsigned __int128 EventKey(int32_t x, int xFraction, int32_t y, int yFraction, uint32_t kind, int32_t seq) {
  using u128 = unsigned __int128;
  return u128(uint32_t(x) ^ 0x80000000u) << 70 | u128(uint32_t(xFraction + 1)) << 68 |
         u128(uint32_t(y) ^ 0x80000000u) << 36 | u128(uint32_t(yFraction + 1)) << 34 | u128(kind) << 32 |
         u128(uint32_t(seq));
}

int32_t EventX(unsigned __int128 key) { return int32_t(uint32_t(key >> 70) ^ 0x80000000u); }
int32_t EventY(const SweepEvent& e) { return int32_t(uint32_t(e.key >> 36) ^ 0x80000000u); }
uint32_t Kind(const SweepEvent& e) { return uint32_t(e.key >> 32) & 3u; }

// A crossing waiting in the heap: its key in two halves and the indices of its edges.
struct PendingCrossing {
  uint64_t hi, lo;
  uint32_t lower, upper;

  unsigned __int128 Key() const { return (unsigned __int128)(hi) << 64 | lo; }
};

// Heap order: true when a comes after b (the heap keeps the first event on top).
inline bool After(const PendingCrossing& a, const PendingCrossing& b) {
  return a.hi > b.hi || (a.hi == b.hi && a.lo > b.lo);
}

int64_t Cross(int64_t ax, int64_t ay, int64_t bx, int64_t by) { return ax * by - ay * bx; }

int64_t DirX(const SweepSegment& e) { return int64_t(e.x1) - e.x0; }
int64_t DirY(const SweepSegment& e) { return int64_t(e.y1) - e.y0; }

// E lies above F just after E's lower end.
bool Above(const SweepSegment& e, const SweepSegment& f) {
  if (f.x0 == f.x1)
    return e.y0 >= f.y1;
  const int64_t s = (int64_t(e.y0) - f.y0) * DirX(f) - (int64_t(e.x0) - f.x0) * DirY(f);
  if (s != 0)
    return s > 0;
  return Cross(DirX(f), DirY(f), DirX(e), DirY(e)) > 0;
}

// y of the edge at the abscissa twoX / 2, rounded (the edge must span it): numerator and
// denominator of the exact value. The numerator is below 12·R² in magnitude, so 64 bits hold it.
struct YQuotient {
  int64_t num, den; // den > 0
};
YQuotient YAtExact(const SweepSegment& e, int64_t twoX) {
  const int64_t x0 = e.x0, y0 = e.y0, x1 = e.x1, y1 = e.y1;
  return {(twoX - 2 * x0) * (y1 - y0) + y0 * 2 * (x1 - x0), 2 * (x1 - x0)};
}

int32_t YAt(const SweepSegment& e, int64_t twoX) {
  if (e.y0 == e.y1)
    return e.y0;
  const YQuotient q = YAtExact(e, twoX);
  return int32_t(RoundQuotient64(q.num, q.den));
}

// Sign of YAt(e, twoX) - y without dividing: the rounded value lies below y exactly when the exact
// one lies below y - 1/2, above y when the exact one reaches y + 1/2 (halves round up).
int CompareYAt(const SweepSegment& e, int64_t twoX, int32_t y) {
  if (e.y0 == e.y1)
    return e.y0 < y ? -1 : e.y0 > y ? 1 : 0;
  const YQuotient q = YAtExact(e, twoX);
  if (2 * q.num < (2 * int64_t(y) - 1) * q.den)
    return -1;
  return 2 * q.num >= (2 * int64_t(y) + 1) * q.den ? 1 : 0;
}

// Twice the signed area of the triangle p, q, r: positive when r lies left of p -> q.
int64_t Orient(int64_t px, int64_t py, int64_t qx, int64_t qy, int64_t rx, int64_t ry) {
  return (qx - px) * (ry - py) - (qy - py) * (rx - px);
}

bool OppositeSides(int64_t s, int64_t t) { return (s > 0 && t < 0) || (s < 0 && t > 0); }

// The crossing of l and u, rounded to the grid with the side of the exact point: false unless it
// lies strictly between a and b and strictly between c and d (in x, then y), which holds exactly
// when each edge's ends lie strictly on both sides of the other edge's line.
bool CrossingQuotients(const SweepSegment& l, const SweepSegment& u, RoundedQuotient& rx, RoundedQuotient& ry) {
  const int64_t ax = l.x0, ay = l.y0, bx = l.x1, by = l.y1;
  const int64_t cx = u.x0, cy = u.y0, dx = u.x1, dy = u.y1;
  if (!OppositeSides(Orient(cx, cy, dx, dy, ax, ay), Orient(cx, cy, dx, dy, bx, by)) ||
      !OppositeSides(Orient(ax, ay, bx, by, cx, cy), Orient(ax, ay, bx, by, dx, dy)))
    return false;
  int64_t den = (ax - bx) * (cy - dy) - (ay - by) * (cx - dx);
  int64_t t = (cy - ay) * (cx - dx) - (cx - ax) * (cy - dy);
  if (den <= 0) {
    den = -den;
    t = -t;
  }
  const i128 xn = i128(ax) * den - i128(ax - bx) * t;
  const i128 yn = i128(ay) * den - i128(ay - by) * t;
  rx = RoundQuotient(xn, den);
  ry = RoundQuotient(yn, den);
  return true;
}

bool Crossing(const SweepSegment& l, const SweepSegment& u, int32_t& x, int32_t& y) {
  RoundedQuotient rx, ry;
  if (!CrossingQuotients(l, u, rx, ry))
    return false;
  x = int32_t(rx.value);
  y = int32_t(ry.value);
  return true;
}

class Sweep {
public:
  explicit Sweep(PolyArena& arena)
      : m_arena(arena), m_edges(arena.Resource()), m_pieces(arena.Resource()),
        m_points(arena.Resource()), m_crossings(arena.Resource()), m_hot(arena.Resource()),
        m_ys(arena.Resource()), m_hints(arena.Resource()),
        m_picked(arena.Resource()), m_starts(arena.Resource()), m_splits(arena.Resource()) {}

  void Reserve(size_t edges) {
    m_edges.reserve(edges);
    m_splits.reserve(16 + edges / 4);
  }

  // The working copy's components and contours (their vertices come with Build), and the edges of
  // its contours in chain order.
  PolyRegion AddRegion(PolyRegion region, bool a) {
    PolyRegion copy = nullptr;
    if (!region)
      return copy;
    const PolyComponent* comp = region;
    do {
      PolyComponent* made = m_arena.New<PolyComponent>();
      // Each hole goes directly after the outer, as placing them one by one puts them.
      for (const PolyContour* c = comp->contours; c; c = c->next) {
        PolyContour* d = m_arena.New<PolyContour>();
        *d = *c;
        d->first = nullptr;
        d->next = nullptr;
        d->flags = (c->flags & ~kContourClassMask) | kContourUnknown;
        if (!made->contours) {
          made->contours = d;
        } else {
          d->next = made->contours->next;
          made->contours->next = d;
        }
        // The vertices carry the contour's number in 24 bits.
        if (m_pieces.size() >= size_t(1) << (32 - kVertexContourShift))
          throw std::bad_alloc();
        m_pieces.push_back(Piece{d, c, 0, a});
      }
      // The pieces of this component were noted in source order; the chain holds the holes in
      // reverse, and the edges follow the chain.
      std::reverse(m_pieces.end() - (CountContours(comp) - 1), m_pieces.end());
      if (!copy) {
        made->next = made->prev = made;
        copy = made;
      } else {
        made->next = copy;
        made->prev = copy->prev;
        copy->prev->next = made;
        copy->prev = made;
      }
      comp = comp->next;
    } while (comp != region);
    return copy;
  }

  // The edges of every contour, in chain order.
  void AddEdges() {
    for (Piece& piece : m_pieces) {
      piece.firstEdge = uint32_t(m_edges.size());
      const uint32_t n = uint32_t(piece.source->count);
      const PolyVertex* v = piece.source->first;
      for (uint32_t i = 0; i < n; ++i, v = v->next) {
        const PolyVertex* w = v->next;
        const uint32_t self = piece.firstEdge + i, next = i + 1 < n ? self + 1 : piece.firstEdge;
        const bool forward = v->x < w->x || (v->x == w->x && v->y < w->y);
        SweepEdge e{};
        e.s.x0 = forward ? v->x : w->x;
        e.s.y0 = forward ? v->y : w->y;
        e.s.x1 = forward ? w->x : v->x;
        e.s.y1 = forward ? w->y : v->y;
        e.lowerVertex = forward ? self : next;
        e.upperVertex = forward ? next : self;
        e.orientation = forward ? 1 : 0;
        m_edges.push_back(e);
      }
    }
    m_vertexRing = m_arena.NewArrayForOverwrite<uint32_t>(m_edges.size());
    std::fill(m_vertexRing, m_vertexRing + m_edges.size(), kNoRing);
  }

  void Run() {
    m_active.emplace(m_arena);
    // Room for a typical column and a few crossings, so that small sweeps do not grow them.
    constexpr size_t kColumn = 16;
    m_points.reserve(2 * m_edges.size());
    m_crossings.reserve(kColumn);
    m_hot.reserve(kColumn);
    m_ys.reserve(kColumn);
    m_hints.reserve(kColumn);
    m_picked.reserve(2 * kColumn);
    m_starts.reserve(kColumn);
    // Vertex events are their keys alone: the sequence number 2k or 2k + 1 names edge k.
    for (SweepEdge& e : m_edges) {
      m_points.push_back(EventKey(e.s.x0, 0, e.s.y0, 0, kStart, m_seq++));
      m_points.push_back(EventKey(e.s.x1, 0, e.s.y1, 0, kEnd, m_seq++));
    }
    // Generated in sequence order, so sorting by everything above the sequence number is enough.
    if (m_points.size() < kRadixFrom) {
      std::sort(m_points.begin(), m_points.end());
    } else {
      std::pmr::vector<unsigned __int128> scratch(m_points.size(), m_arena.Resource());
      RadixSortBits(m_points.data(), m_points.size(), scratch.data(), 32, 102);
    }
    int32_t column = 0;
    while (HasEvent()) {
      ++column;
      m_hot.clear();
      m_picked.clear();
      const int32_t x = PeekX();
      while (HasEvent() && PeekX() == x) {
        const SweepEvent ev = Pop();
        Process(ev, column);
        m_hot.push_back(HotPixel{EventY(ev), ev.e1});
      }
      // The column's hot pixels, each with an edge of one of its events to start searching from.
      // Mostly in order already: vertex events come by y, crossings in a group before or after.
      const auto byY = [](const HotPixel& a, const HotPixel& b) { return a.y < b.y; };
      if (!std::is_sorted(m_hot.begin(), m_hot.end(), byY))
        std::sort(m_hot.begin(), m_hot.end(), byY);
      m_ys.clear();
      m_hints.clear();
      for (const HotPixel& h : m_hot) {
        if (m_ys.empty() || m_ys.back() != h.y) {
          m_ys.push_back(h.y);
          m_hints.push_back(nullptr);
        }
        if (!m_hints.back() && h.edge->node)
          m_hints.back() = h.edge;
      }
      PickPassingEdges(x, column);
      for (SweepEdge* e : m_picked)
        SnapEdge(e, x, m_ys, m_ringCount);
      m_ringCount += uint32_t(m_ys.size());
    }
  }

  // The same hot pixels and splits as Run, found without the sweep: the hot pixels are the vertices
  // and the rounded crossings of every pair of edges, and each edge is snapped in every column of
  // hot pixels within its span, columns from left to right as the sweep meets them.
  void RunPairs() {
    // A hot pixel as one integer ordered by x, then y.
    const auto pixel = [](int32_t x, int32_t y) {
      return uint64_t(uint32_t(x) ^ 0x80000000u) << 32 | uint64_t(uint32_t(y) ^ 0x80000000u);
    };
    std::pmr::vector<uint64_t> pixels(m_arena.Resource());
    pixels.reserve(2 * m_edges.size() + 16);
    for (const SweepEdge& e : m_edges) {
      pixels.push_back(pixel(e.s.x0, e.s.y0));
      pixels.push_back(pixel(e.s.x1, e.s.y1));
    }
    for (size_t i = 0; i < m_edges.size(); ++i) {
      const SweepSegment& p = m_edges[i].s;
      const int32_t pyLo = std::min(p.y0, p.y1), pyHi = std::max(p.y0, p.y1);
      for (size_t j = i + 1; j < m_edges.size(); ++j) {
        const SweepSegment& q = m_edges[j].s;
        if (q.x0 > p.x1 || p.x0 > q.x1 || std::max(q.y0, q.y1) < pyLo || std::min(q.y0, q.y1) > pyHi)
          continue;
        // The sweep tests a pair with the lower edge first, where they converge to the right: the
        // upper edge's direction turns clockwise into the lower's.
        const int64_t cross = Cross(DirX(p), DirY(p), DirX(q), DirY(q));
        if (cross == 0)
          continue;
        int32_t x, y;
        if (Crossing(cross > 0 ? q : p, cross > 0 ? p : q, x, y))
          pixels.push_back(pixel(x, y));
      }
    }
    std::sort(pixels.begin(), pixels.end());
    pixels.erase(std::unique(pixels.begin(), pixels.end()), pixels.end());
    const auto xOf = [](uint64_t p) { return int32_t(uint32_t(p >> 32) ^ 0x80000000u); };
    // Columns: runs of hot pixels with one x.
    std::pmr::vector<uint32_t> columnStart(m_arena.Resource());
    for (uint32_t i = 0; i < pixels.size(); ++i)
      if (i == 0 || xOf(pixels[i]) != xOf(pixels[i - 1]))
        columnStart.push_back(i);
    columnStart.push_back(uint32_t(pixels.size()));
    m_ringCount = uint32_t(pixels.size());
    int32_t* ys = m_arena.NewArrayForOverwrite<int32_t>(pixels.size());
    for (size_t k = 0; k < pixels.size(); ++k)
      ys[k] = int32_t(uint32_t(pixels[k]) ^ 0x80000000u);
    for (SweepEdge& e : m_edges) {
      // The first column at or right of the edge's lower end.
      size_t c = size_t(std::lower_bound(columnStart.begin(), columnStart.end() - 1, e.s.x0,
                                         [&](uint32_t start, int32_t x) { return xOf(pixels[start]) < x; }) -
                        columnStart.begin());
      for (; c + 1 < columnStart.size() && xOf(pixels[columnStart[c]]) <= e.s.x1; ++c) {
        const uint32_t b = columnStart[c], end = columnStart[c + 1];
        SnapEdge(&e, xOf(pixels[b]), std::span<const int32_t>(ys + b, end - b), b);
      }
    }
  }

  // Makes the vertices of the working copies, each contour's in one block, and their ends, each
  // ring's in one block; fills in the rings of result.
  void Build(SweptRegions& result) {
    // The splits of each edge, in the order they were found (along the edge, lower to upper end).
    // (Plain arena arrays: a vector with the arena's allocator builds its elements one by one.)
    const size_t edges = m_edges.size();
    uint32_t* first = m_arena.NewArray<uint32_t>(edges + 1);
    for (const Split& s : m_splits)
      ++first[s.edge + 1];
    for (size_t i = 1; i <= edges; ++i)
      first[i] += first[i - 1];
    const Split** byEdge = m_arena.NewArrayForOverwrite<const Split*>(m_splits.size());
    if (!m_splits.empty()) {
      uint32_t* fill = m_arena.NewArrayForOverwrite<uint32_t>(edges);
      std::copy(first, first + edges, fill);
      for (const Split& s : m_splits)
        byEdge[fill[s.edge]++] = &s;
    }
    // Room for the ends of each ring: two for every vertex at its hot pixel. A vertex alone at its
    // hot pixel (most vertices of the operands) only passes there, and the rings would drop its
    // two ends at once: it gets none.
    uint32_t* ringStart = m_arena.NewArray<uint32_t>(size_t(m_ringCount) + 1);
    for (size_t k = 0; k < edges; ++k)
      if (m_vertexRing[k] != kNoRing)
        ++ringStart[m_vertexRing[k] + 1];
    for (const Split& s : m_splits)
      ++ringStart[s.ring + 1];
    for (uint32_t r = 0; r < m_ringCount; ++r)
      ringStart[r + 1] = ringStart[r] + (ringStart[r + 1] > 1 ? ringStart[r + 1] : 0);
    EdgeEnd* ends = m_arena.NewArrayForOverwrite<EdgeEnd>(2 * size_t(ringStart[m_ringCount]));
    uint32_t* fill = m_arena.NewArrayForOverwrite<uint32_t>(m_ringCount);
    std::copy(ringStart, ringStart + m_ringCount, fill);
    size_t longest = 0;
    for (const Piece& piece : m_pieces) {
      const uint32_t n = uint32_t(piece.source->count);
      longest = std::max<size_t>(longest, n + (first[piece.firstEdge + n] - first[piece.firstEdge]));
    }
    uint32_t* ringOf = m_arena.NewArrayForOverwrite<uint32_t>(longest);
    for (const Piece& piece : m_pieces) {
      const uint32_t n = uint32_t(piece.source->count);
      const uint32_t total = n + (first[piece.firstEdge + n] - first[piece.firstEdge]);
      PolyVertex* block = m_arena.NewArrayForOverwrite<PolyVertex>(total);
      const uint32_t flags = kEdgeUnknown | (piece.a ? kVertexOperandA : 0) |
                             uint32_t(&piece - m_pieces.data()) << kVertexContourShift;
      PolyContour* c = piece.work;
      uint32_t at = 0;
      auto place = [&](int32_t x, int32_t y, uint32_t ring) {
        PolyVertex* v = &block[at];
        v->next = &block[at + 1 == total ? 0 : at + 1];
        v->prev = &block[at == 0 ? total - 1 : at - 1];
        v->flags = flags;
        v->x = x;
        v->y = y;
        v->in = v->out = nullptr;
        v->twin = nullptr;
        ringOf[at++] = ring;
      };
      for (uint32_t i = 0; i < n; ++i) {
        const uint32_t k = piece.firstEdge + i;
        const SweepEdge& e = m_edges[k];
        if (e.orientation == 1) {
          place(e.s.x0, e.s.y0, m_vertexRing[k]);
          for (uint32_t j = first[k]; j < first[k + 1]; ++j)
            place(byEdge[j]->x, byEdge[j]->y, byEdge[j]->ring);
        } else {
          place(e.s.x1, e.s.y1, m_vertexRing[k]);
          for (uint32_t j = first[k + 1]; j > first[k]; --j)
            place(byEdge[j - 1]->x, byEdge[j - 1]->y, byEdge[j - 1]->ring);
        }
      }
      c->first = block;
      c->count = int32_t(total);
      // Each vertex at a hot pixel takes the next two ends of its ring, the incoming one first,
      // each with its direction along its edge seen from the vertex.
      const uint32_t operand = piece.a ? kEndOperandA : 0;
      for (uint32_t j = 0; j < total; ++j) {
        if (ringOf[j] == kNoRing || ringStart[ringOf[j]] == ringStart[ringOf[j] + 1])
          continue;
        PolyVertex* v = &block[j];
        const uint32_t slot = fill[ringOf[j]]++;
        EdgeEnd* in = &ends[2 * size_t(slot)];
        EdgeEnd* out = in + 1;
        in->vertex = out->vertex = v;
        in->flags = kEndIncoming | operand;
        out->flags = operand;
        in->dx = v->prev->x - v->x;
        in->dy = v->prev->y - v->y;
        out->dx = v->next->x - v->x;
        out->dy = v->next->y - v->y;
        v->in = in;
        v->out = out;
      }
    }
    for (uint32_t r = 0; r < m_ringCount; ++r) {
      const size_t b = 2 * size_t(ringStart[r]), e = 2 * size_t(ringStart[r + 1]);
      for (size_t i = b; i < e; ++i) {
        ends[i].next = &ends[i + 1 == e ? b : i + 1];
        ends[i].prev = &ends[i == b ? e - 1 : i - 1];
      }
    }
    result.ends = ends;
    result.ringStart = ringStart;
    result.ringCount = m_ringCount;
    PolyContour** contours = m_arena.NewArrayForOverwrite<PolyContour*>(m_pieces.size());
    for (size_t i = 0; i < m_pieces.size(); ++i)
      contours[i] = m_pieces[i].work;
    result.contours = contours;
  }

private:
  // One contour of a working copy and the contour it copies.
  struct Piece {
    PolyContour* work;
    const PolyContour* source;
    uint32_t firstEdge; // index of the edge leaving the contour's first vertex
    bool a;             // the contour belongs to operand a
  };

  static size_t CountContours(const PolyComponent* comp) {
    size_t n = 0;
    for (const PolyContour* c = comp->contours; c; c = c->next)
      ++n;
    return n;
  }

  bool HasEvent() const { return m_nextPoint < m_points.size() || !m_crossings.empty(); }

  // The crossing heap's first event when it comes before the next vertex event.
  bool CrossingFirst() const {
    if (m_crossings.empty())
      return false;
    return m_nextPoint == m_points.size() || m_points[m_nextPoint] > m_crossings.front().Key();
  }

  // x of the next event.
  int32_t PeekX() const {
    return EventX(CrossingFirst() ? m_crossings.front().Key() : m_points[m_nextPoint]);
  }

  SweepEvent Pop() {
    if (!CrossingFirst()) {
      const unsigned __int128 key = m_points[m_nextPoint++];
      return SweepEvent{key, &m_edges[size_t(uint32_t(key)) / 2], nullptr};
    }
    std::pop_heap(m_crossings.begin(), m_crossings.end(), After);
    const PendingCrossing c = m_crossings.back();
    m_crossings.pop_back();
    return SweepEvent{c.Key(), &m_edges[c.lower], &m_edges[c.upper]};
  }

  ActiveList& Active() { return *m_active; }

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
      // An edge starting where this one ends (the contour going on) takes its place.
      m_vacated = e->node->Prev();
      m_vacatedX = e->s.x1;
      m_vacatedY = e->s.y1;
      Active().Erase(e->node);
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
      ActiveList::Swap(lo->node, hi->node);
      std::swap(lo->node, hi->node);
      TestCrossing(Below(hi), hi);
      TestCrossing(lo, AboveOf(lo));
      break;
    }
    default: {
      // Directly below the first active edge (from the bottom) that e is not above.
      SweepEdge* e = ev.e1;
      Touch(e, column);
      // Where an edge ended at this point, or else the edge inserted last (events come by y), lies
      // near the new edge's place.
      ActiveList::Node* hint = m_lastInserted;
      if (m_vacated && m_vacatedX == e->s.x0 && m_vacatedY == e->s.y0 && (m_vacated == Active().Head() || m_vacated->item))
        hint = m_vacated == Active().Head() ? (m_vacated->Next() ? m_vacated->Next() : nullptr) : m_vacated;
      e->node = Active().Insert(e, e->s, [e](const ActiveList::Node* f) { return Above(e->s, f->seg); }, hint);
      m_lastInserted = e->node;
      TestCrossing(e, AboveOf(e));
      TestCrossing(Below(e), e);
      break;
    }
    }
  }

  void TestCrossing(SweepEdge* l, SweepEdge* u) {
    if (!l || !u || l == u)
      return;
    // Edges whose heights do not overlap cannot cross.
    if (std::max(l->s.y0, l->s.y1) < std::min(u->s.y0, u->s.y1) || std::max(u->s.y0, u->s.y1) < std::min(l->s.y0, l->s.y1))
      return;
    if (Cross(DirX(u->s), DirY(u->s), DirX(l->s), DirY(l->s)) <= 0)
      return; // parallel or diverging to the right
    RoundedQuotient rx, ry;
    if (!CrossingQuotients(l->s, u->s, rx, ry))
      return;
    const unsigned __int128 key = EventKey(int32_t(rx.value), rx.fraction, int32_t(ry.value), ry.fraction, kCross, m_seq++);
    m_crossings.push_back(PendingCrossing{uint64_t(key >> 64), uint64_t(key), uint32_t(l - m_edges.data()),
                                          uint32_t(u - m_edges.data())});
    std::push_heap(m_crossings.begin(), m_crossings.end(), After);
  }

  // Adds to m_picked the active edges without events in column x that pass one of its hot pixels
  // (see the file comment). The active list is in its order at x + 1/2.
  void PickPassingEdges(int32_t x, int32_t column) {
    if (Active().Empty())
      return;
    const int64_t left = 2 * int64_t(x) - 1, right = 2 * int64_t(x) + 1;
    const size_t n = m_ys.size();
    // m_starts[j]: the last active edge whose y2 lies below hot pixel j (or the head).
    m_starts.resize(n);
    for (size_t j = 0; j < n; ++j) {
      const int32_t y = m_ys[j];
      const auto below = [&](const ActiveList::Node* f) { return CompareYAt(f->seg, right, y) < 0; };
      // Start from an edge of the hot pixel's own event, which lies near.
      m_starts[j] = m_hints[j] ? Active().LastBelowNear(m_hints[j]->node, below) : nullptr;
      if (!m_starts[j])
        m_starts[j] = Active().LastBelow(below);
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
        if (CompareYAt(p->seg, left, y) > 0 && CompareYAt(p->seg, right, y) > 0)
          break;
        pick(e);
      }
      // Down from there, to where the previous hot pixel's walk began.
      const ActiveList::Node* floor = j > 0 ? m_starts[j - 1] : Active().Head();
      for (ActiveList::Node* p = m_starts[j]; p != floor; p = p->Prev()) {
        SweepEdge* e = p->item;
        if (e->touched == column || e->picked == column)
          continue;
        if (CompareYAt(p->seg, left, y) < 0)
          break;
        pick(e);
      }
    }
  }

  // Snaps an edge in column x, whose hot pixels ys (ascending) have the rings ringBase,
  // ringBase + 1, ...
  [[gnu::always_inline]] void SnapEdge(SweepEdge* edge, int32_t x, std::span<const int32_t> ys, uint32_t ringBase) {
    const SweepSegment& e = edge->s;
    // No hot pixel within the edge's whole height: nothing to snap (and no division to make).
    const int32_t spanLo = std::min(e.y0, e.y1), spanHi = std::max(e.y0, e.y1);
    const auto any = std::lower_bound(ys.begin(), ys.end(), spanLo);
    if (any == ys.end() || *any > spanHi)
      return;
    const int32_t y1 = e.x0 == x ? e.y0 : YAt(e, 2 * int64_t(x) - 1);
    const int32_t y2 = e.x1 == x ? e.y1 : YAt(e, 2 * int64_t(x) + 1);
    const int32_t lo = std::min(y1, y2), hi = std::max(y1, y2);
    const auto first = std::lower_bound(any, ys.end(), lo);
    const auto last = std::upper_bound(first, ys.end(), hi);
    if (first == last)
      return;
    if (y1 <= y2) {
      for (auto it = first; it != last; ++it)
        Visit(edge, x, *it, ringBase + uint32_t(it - ys.begin()));
    } else {
      for (auto it = last; it != first;) {
        --it;
        Visit(edge, x, *it, ringBase + uint32_t(it - ys.begin()));
      }
    }
  }

  // The edge passes hot pixel (x, y), the column's pixel-th: an end of the edge there joins the
  // pixel's ring (once), any other point of the edge becomes a new vertex in it.
  [[gnu::always_inline]] void Visit(SweepEdge* e, int32_t x, int32_t y, uint32_t ring) {
    if (e->s.x0 == x && e->s.y0 == y) {
      if (m_vertexRing[e->lowerVertex] == kNoRing)
        m_vertexRing[e->lowerVertex] = ring;
    } else if (e->s.x1 == x && e->s.y1 == y) {
      if (m_vertexRing[e->upperVertex] == kNoRing)
        m_vertexRing[e->upperVertex] = ring;
    } else {
      m_splits.push_back(Split{uint32_t(e - m_edges.data()), ring, x, y});
    }
  }

  PolyArena& m_arena;
  std::optional<ActiveList> m_active; // made when the sweep runs
  std::pmr::vector<SweepEdge> m_edges;
  std::pmr::vector<Piece> m_pieces;
  std::pmr::vector<unsigned __int128> m_points; // vertex events in event order
  size_t m_nextPoint = 0;
  std::pmr::vector<PendingCrossing> m_crossings; // heap
  struct HotPixel {
    int32_t y;
    SweepEdge* edge; // an edge of an event there
  };
  std::pmr::vector<HotPixel> m_hot;         // events of the column
  std::pmr::vector<int32_t> m_ys;           // hot pixels of the column
  std::pmr::vector<SweepEdge*> m_hints;     // an active edge of an event at each hot pixel, or null
  std::pmr::vector<SweepEdge*> m_picked;    // edges to snap in the column
  std::pmr::vector<ActiveList::Node*> m_starts;
  std::pmr::vector<Split> m_splits;        // vertices to insert, in the order found
  uint32_t* m_vertexRing = nullptr;        // ring of each input vertex that lies at a hot pixel
  uint32_t m_ringCount = 0;                // hot pixels of the columns before this one
  ActiveList::Node* m_lastInserted = nullptr;
  ActiveList::Node* m_vacated = nullptr; // the node below the edge that ended last, and where it ended
  int32_t m_vacatedX = 0, m_vacatedY = 0;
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

RoundedQuotient RoundQuotient(__int128 num, __int128 den) {
  if (int64_t(num) == num && int64_t(den) == den) {
    // Numerators that fit 64 bits (always, for operands within ±727,000 grid units: 24R³ < 2^63)
    // divide there.
    const int64_t n = int64_t(num), d = int64_t(den), q = n / d, r = n % d;
    if (n >= 0) {
      if (2 * r >= d)
        return {q + 1, -1};
      return {q, r != 0 ? 1 : 0};
    }
    if (-2 * r > d)
      return {q - 1, 1};
    return {q, r != 0 ? -1 : 0};
  }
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

SweptRegions SweepAndSnap(PolyRegion a, PolyRegion b, PolyArena& arena, SnapMethod method) {
  // Below this many edges testing every pair costs less than running the sweep.
  constexpr size_t kPairsUpTo = 48;
  const size_t edges = VertexCount(a) + VertexCount(b);
  Sweep sweep(arena);
  sweep.Reserve(edges);
  SweptRegions swept;
  swept.a = sweep.AddRegion(a, true);
  swept.b = sweep.AddRegion(b, false);
  sweep.AddEdges();
  if (method == SnapMethod::kPairs || (method == SnapMethod::kAuto && edges <= kPairsUpTo))
    sweep.RunPairs();
  else
    sweep.Run();
  sweep.Build(swept);
  return swept;
}
