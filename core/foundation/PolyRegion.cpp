// PolyRegion.cpp - contours, regions and their containment tests for the polygon boolean engine.
#include "foundation/PolyRegion.h"

#include "foundation/PolyLocate.h"

#include <algorithm>
#include <functional>
#include <new>
#include <span>
#include <vector>

namespace {

// A component on its own (its contours, vertices and triples), for the time before it joins a
// region.
void ComponentFree(PolyComponent* comp) {
  PolyContour* c = comp->contours;
  while (c) {
    PolyContour* next = c->next;
    ContourFree(c);
    c = next;
  }
  delete[] comp->triples;
  delete comp;
}
struct ComponentDeleter {
  void operator()(PolyComponent* comp) const { ComponentFree(comp); }
};
using ComponentPtr = std::unique_ptr<PolyComponent, ComponentDeleter>;

// Appends a lone component at the end of the region's circular list.
void AppendComponent(PolyRegion& region, PolyComponent* comp) {
  if (!region) {
    comp->next = comp->prev = comp;
    region = comp;
    return;
  }
  comp->next = region;
  comp->prev = region->prev;
  region->prev->next = comp;
  region->prev = comp;
}

void Widen(PolyContour* c, int32_t x, int32_t y) {
  if (x < c->minX)
    c->minX = x;
  if (x > c->maxX)
    c->maxX = x;
  if (y < c->minY)
    c->minY = y;
  if (y > c->maxY)
    c->maxY = y;
}

bool PointOnSegment(const PolyVertex* a, const PolyVertex* b, int32_t x, int32_t y) {
  if (x < std::min(a->x, b->x) || x > std::max(a->x, b->x) || y < std::min(a->y, b->y) ||
      y > std::max(a->y, b->y))
    return false;
  return int64_t(b->x - a->x) * int64_t(y - a->y) == int64_t(b->y - a->y) * int64_t(x - a->x);
}

bool PointOnContour(const PolyContour* c, int32_t x, int32_t y) {
  if (x < c->minX || x > c->maxX || y < c->minY || y > c->maxY)
    return false;
  const PolyVertex* v = c->first;
  do {
    if (PointOnSegment(v, v->next, x, y))
      return true;
    v = v->next;
  } while (v != c->first);
  return false;
}

// A contour record with room for n vertices right behind it, made in one allocation (freed with
// the contour); null when it cannot be allocated.
PolyContour* NewContourWithBlock(size_t n) {
  static_assert(sizeof(PolyContour) % alignof(PolyVertex) == 0);
  void* memory = ::operator new(sizeof(PolyContour) + n * sizeof(PolyVertex), std::nothrow);
  if (!memory)
    return nullptr;
  PolyContour* c = ::new (memory) PolyContour{};
  c->block = reinterpret_cast<PolyVertex*>(c + 1);
  c->blockCount = uint32_t(n);
  return c;
}

// True when the contour's block lies right behind its record (see NewContourWithBlock).
bool BlockBehind(const PolyContour* c) { return c->block == reinterpret_cast<const PolyVertex*>(c + 1); }

// True when v was made in one piece with the contour (and is freed with it).
bool InBlock(const PolyContour* c, const PolyVertex* v) {
  return c->block && std::less_equal<const PolyVertex*>()(c->block, v) &&
         std::less<const PolyVertex*>()(v, c->block + c->blockCount);
}

bool InsideHoles(const PolyComponent* comp, auto inside) {
  for (const PolyContour* h = comp->contours->next; h; h = h->next)
    if (inside(h))
      return true;
  return false;
}

} // namespace

void ContourDeleter::operator()(PolyContour* c) const { ContourFree(c); }

void RegionDeleter::operator()(PolyComponent* region) const { RegionFree(region); }

PolyContour* ContourAppendPoint(PolyContour*& contour, PolyPoint p) {
  auto v = std::unique_ptr<PolyVertex>(new (std::nothrow) PolyVertex{});
  if (!v)
    return nullptr;
  v->x = p.x;
  v->y = p.y;
  if (!contour) {
    PolyContour* c = new (std::nothrow) PolyContour{};
    if (!c)
      return nullptr;
    PolyVertex* first = v.release();
    first->next = first->prev = first;
    c->first = first;
    c->count = 1;
    c->minX = c->maxX = p.x;
    c->minY = c->maxY = p.y;
    contour = c;
    return c;
  }
  PolyVertex* first = contour->first;
  PolyVertex* last = v.release();
  last->next = first;
  last->prev = first->prev;
  first->prev->next = last;
  first->prev = last;
  ++contour->count;
  Widen(contour, p.x, p.y);
  return contour;
}

PolyContour* ContourFromPoints(std::span<const PolyPoint> points) {
  if (points.empty())
    return nullptr;
  const size_t n = points.size();
  ContourPtr c(NewContourWithBlock(n));
  if (!c)
    return nullptr;
  PolyVertex* v = c->block;
  c->minX = c->maxX = points[0].x;
  c->minY = c->maxY = points[0].y;
  for (size_t i = 0; i < n; ++i) {
    v[i] = PolyVertex{&v[i + 1 == n ? 0 : i + 1], &v[i == 0 ? n - 1 : i - 1], 0, points[i].x, points[i].y,
                      nullptr, nullptr, nullptr};
    Widen(c.get(), points[i].x, points[i].y);
  }
  c->first = v;
  c->count = int32_t(n);
  return c.release();
}

bool ContourFinish(PolyContour* c) {
  if (!c || !c->first || c->count < 3)
    return false;
  PolyVertex* p = c->first;
  PolyVertex* cur = p->next;
  for (int steps = c->count; steps > 0; --steps) {
    PolyVertex* n = cur->next;
    const int64_t lhs = int64_t(n->x - cur->x) * int64_t(cur->y - p->y);
    const int64_t rhs = int64_t(n->y - cur->y) * int64_t(cur->x - p->x);
    if (lhs == rhs) {
      // cur lies on the line through p and n: a repeated point, a collinear point or a spike tip.
      if (--c->count < 3)
        return false;
      if (cur == c->first)
        c->first = p;
      p->next = n;
      n->prev = p;
      if (!InBlock(c, cur))
        delete cur;
      ++steps;
      if (n == c->first)
        ++steps;
      cur = p;
      p = p->prev;
    } else {
      p = cur;
      cur = n;
    }
  }
  PolyVertex* v = c->first;
  c->minX = c->maxX = v->x;
  c->minY = c->maxY = v->y;
  const int64_t s = ContourArea2(c);
  do {
    Widen(c, v->x, v->y);
    v = v->next;
  } while (v != c->first);
  if (s == 0)
    return false;
  if (s > 0)
    c->flags |= kContourCcw;
  else
    c->flags &= ~kContourCcw;
  return true;
}

int64_t ContourArea2(const PolyContour* c) {
  // Each term is below 8R² but a partial sum of a long contour may not be: the sum is taken modulo
  // 2^64, and the whole, twice an area within the range's square (below 2^61), comes out exact.
  uint64_t s = 0;
  const PolyVertex* v = c->first;
  do {
    const PolyVertex* q = v->prev;
    s += uint64_t(int64_t(q->x - v->x) * (int64_t(v->y) + q->y));
    v = v->next;
  } while (v != c->first);
  return int64_t(s);
}

void ContourReverse(PolyContour* c) {
  PolyVertex* v = c->first;
  do {
    PolyVertex* next = v->next;
    v->next = v->prev;
    v->prev = next;
    v = next;
  } while (v != c->first);
  c->flags ^= kContourCcw;
}

PolyContour* ContourCopy(const PolyContour* src, bool link) {
  const size_t n = size_t(src->count);
  ContourPtr copy(NewContourWithBlock(n));
  if (!copy)
    return nullptr;
  PolyVertex* w = copy->block;
  const PolyVertex* v = src->first;
  for (size_t i = 0; i < n; ++i, v = v->next) {
    w[i] = PolyVertex{&w[i + 1 == n ? 0 : i + 1], &w[i == 0 ? n - 1 : i - 1], 0, v->x, v->y,
                      nullptr, nullptr, nullptr};
    if (link) {
      w[i].twin = const_cast<PolyVertex*>(v);
      const_cast<PolyVertex*>(v)->twin = &w[i];
    }
  }
  copy->first = w;
  copy->count = src->count;
  copy->flags = src->flags;
  copy->minX = src->minX;
  copy->minY = src->minY;
  copy->maxX = src->maxX;
  copy->maxY = src->maxY;
  return copy.release();
}

void ContourFree(PolyContour*& c) {
  if (!c)
    return;
  if (PolyVertex* v = c->first) {
    v->prev->next = nullptr;
    while (v) {
      PolyVertex* next = v->next;
      if (!InBlock(c, v))
        delete v;
      v = next;
    }
  }
  if (BlockBehind(c)) {
    c->~PolyContour();
    ::operator delete(c);
  } else {
    delete[] c->block;
    delete c;
  }
  c = nullptr;
}

bool PointInContour(const PolyContour* c, int32_t x, int32_t y) {
  if (!(x > c->minX && y > c->minY && x < c->maxX && y < c->maxY))
    return false;
  bool inside = false;
  const PolyVertex* cur = c->first;
  do {
    const PolyVertex* p = cur->prev;
    const int64_t lhs = int64_t(x - cur->x) * int64_t(p->y - cur->y);
    const int64_t rhs = int64_t(y - cur->y) * int64_t(p->x - cur->x);
    if (cur->y <= y && y < p->y) {
      if (lhs < rhs)
        inside = !inside;
    } else if (p->y <= y && y < cur->y) {
      if (lhs > rhs)
        inside = !inside;
    }
    cur = cur->next;
  } while (cur != c->first);
  return inside;
}

bool ContourInContour(const PolyContour* inner, const PolyContour* outer) {
  if (inner->minX < outer->minX || inner->minY < outer->minY || inner->maxX > outer->maxX ||
      inner->maxY > outer->maxY)
    return false;
  // The first vertex decides, unless it lies on the outer's boundary (a hole touching its outer at
  // a vertex): then the first vertex that does not lie on it decides.
  const PolyVertex* v = inner->first;
  do {
    if (!PointOnContour(outer, v->x, v->y))
      return PointInContour(outer, v->x, v->y);
    v = v->next;
  } while (v != inner->first);
  return false;
}

bool PointInRegion(PolyRegion region, int32_t x, int32_t y) {
  if (!region)
    return false;
  const PolyComponent* comp = region;
  do {
    if (PointInContour(comp->contours, x, y) &&
        !InsideHoles(comp, [&](const PolyContour* h) { return PointInContour(h, x, y); }))
      return true;
    comp = comp->next;
  } while (comp != region);
  return false;
}

bool ContourInRegion(const PolyContour* c, PolyRegion region) {
  if (!region)
    return false;
  const PolyComponent* comp = region;
  do {
    if (ContourInContour(c, comp->contours) &&
        !InsideHoles(comp, [&](const PolyContour* h) { return ContourInContour(c, h); }))
      return true;
    comp = comp->next;
  } while (comp != region);
  return false;
}

namespace {

// Above this much work (holes times outer vertices) the holes are placed by a sweep; a sweep costs
// some dozens of containment tests' worth of passes, so a few holes are always tested one by one.
constexpr double kDirectPlacingWork = 1 << 14;
constexpr size_t kDirectPlacingHoles = 32;

// Components made for the new outers of RegionAddContours, kept apart from the region until every
// hole has found its outer; freed (without their contours) unless handed over.
class FreshComponents {
public:
  FreshComponents() = default;
  FreshComponents(const FreshComponents&) = delete;
  FreshComponents& operator=(const FreshComponents&) = delete;
  ~FreshComponents() {
    if (!m_list)
      return;
    m_list->prev->next = nullptr;
    while (m_list) {
      PolyComponent* next = m_list->next;
      delete m_list;
      m_list = next;
    }
  }

  // A component whose outer is c (not owned yet); false when it cannot be allocated.
  bool Add(PolyContour* c) {
    PolyComponent* comp = new (std::nothrow) PolyComponent{};
    if (!comp)
      return false;
    comp->contours = c;
    AppendComponent(m_list, comp);
    return true;
  }

  PolyRegion List() const { return m_list; }

  // Appends all to the region.
  void HandOver(PolyRegion& region) {
    if (!m_list)
      return;
    if (!region) {
      region = m_list;
    } else {
      PolyComponent* last = region->prev;
      PolyComponent* freshLast = m_list->prev;
      last->next = m_list;
      m_list->prev = last;
      freshLast->next = region;
      region->prev = freshLast;
    }
    m_list = nullptr;
  }

private:
  PolyRegion m_list = nullptr;
};

template <class F> void ForEachComponent(PolyRegion region, F f) {
  if (!region)
    return;
  PolyComponent* comp = region;
  do {
    f(comp);
    comp = comp->next;
  } while (comp != region);
}

// The innermost component around the hole among the region's and the fresh ones, as
// RegionAddContour chooses it, or null.
PolyComponent* InnermostOuter(PolyRegion region, PolyRegion fresh, const PolyContour* hole) {
  PolyComponent* best = nullptr;
  const auto consider = [&](PolyComponent* comp) {
    if (ContourInContour(hole, comp->contours) && (!best || ContourInContour(comp->contours, best->contours)))
      best = comp;
  };
  ForEachComponent(region, consider);
  ForEachComponent(fresh, consider);
  return best;
}

// Finds the outer of every hole of the list by one sweep and notes it in the hole's next field.
// False when a hole has none (the next fields are then all null).
bool FindOwnersBySweep(PolyRegion region, PolyRegion fresh, std::span<ContourPtr> contours) {
  std::vector<PolyContour*> outers, holes;
  const auto take = [&](PolyComponent* comp) { outers.push_back(comp->contours); };
  ForEachComponent(region, take);
  ForEachComponent(fresh, take);
  for (ContourPtr& c : contours)
    if (!(c->flags & kContourCcw))
      holes.push_back(c.get());
  std::vector<int> owner(holes.size(), -1);
  FindHoleOwners(outers, holes, owner);
  for (size_t i = 0; i < holes.size(); ++i) {
    // A hole reaching out of its outer's box is refused, as the containment test refuses it.
    const PolyContour *h = holes[i], *o = owner[i] < 0 ? nullptr : outers[size_t(owner[i])];
    if (!o || h->minX < o->minX || h->minY < o->minY || h->maxX > o->maxX || h->maxY > o->maxY)
      return false;
  }
  for (size_t i = 0; i < holes.size(); ++i)
    holes[i]->next = outers[size_t(owner[i])];
  return true;
}

} // namespace

int RegionAddContour(PolyRegion& region, PolyContour* contour) {
  if (contour->flags & kContourCcw) {
    PolyComponent* comp = new (std::nothrow) PolyComponent{};
    if (!comp)
      return kPolyNoMemory;
    comp->contours = contour;
    contour->next = nullptr;
    AppendComponent(region, comp);
    return kPolyOk;
  }
  // A hole goes into the innermost component whose outer contains it.
  PolyComponent* best = InnermostOuter(region, nullptr, contour);
  if (!best)
    return kPolyBadHole;
  contour->next = best->contours->next;
  best->contours->next = contour;
  return kPolyOk;
}

int RegionAddContours(PolyRegion& region, std::span<ContourPtr> contours) {
  // Components for the new outers are made before anything changes, and every hole finds its
  // outer before any is linked (noted meanwhile in the hole's own next field): a failure leaves
  // region and list as they were.
  FreshComponents fresh;
  size_t holes = 0;
  double outerVertices = 0;
  for (ContourPtr& c : contours) {
    c->next = nullptr;
    if (!(c->flags & kContourCcw)) {
      ++holes;
    } else {
      outerVertices += c->count;
      if (!fresh.Add(c.get()))
        return kPolyNoMemory;
    }
  }
  if (holes > 0) {
    ForEachComponent(region, [&](PolyComponent* comp) { outerVertices += comp->contours->count; });
    const auto forget = [&] {
      for (ContourPtr& c : contours)
        c->next = nullptr;
    };
    if (holes <= kDirectPlacingHoles || double(holes) * outerVertices <= kDirectPlacingWork) {
      for (ContourPtr& c : contours) {
        if (c->flags & kContourCcw)
          continue;
        PolyComponent* best = InnermostOuter(region, fresh.List(), c.get());
        if (!best) {
          forget();
          return kPolyBadHole;
        }
        c->next = best->contours;
      }
    } else {
      try {
        if (!FindOwnersBySweep(region, fresh.List(), contours))
          return kPolyBadHole;
      } catch (const std::bad_alloc&) {
        forget();
        return kPolyNoMemory;
      }
    }
  }
  // Nothing fails from here on.
  fresh.HandOver(region);
  for (ContourPtr& c : contours) {
    PolyContour* made = c.release();
    if (made->flags & kContourCcw)
      continue;
    PolyContour* outer = made->next;
    made->next = outer->next;
    outer->next = made;
  }
  return kPolyOk;
}

void RegionFree(PolyRegion& region) {
  if (!region)
    return;
  region->prev->next = nullptr;
  PolyComponent* comp = region;
  while (comp) {
    PolyComponent* next = comp->next;
    ComponentFree(comp);
    comp = next;
  }
  region = nullptr;
}

namespace {

// A copy of one component: its outer, then each hole linked directly after the outer (the order
// that placing them one by one gives), then its triples mapped to the copied vertices.
PolyComponent* ComponentCopy(const PolyComponent* comp) {
  ComponentPtr copy(new (std::nothrow) PolyComponent{});
  if (!copy)
    return nullptr;
  const PolyContour* outer = comp->contours;
  copy->contours = ContourCopy(outer, true);
  if (!copy->contours)
    return nullptr;
  for (const PolyContour* h = outer->next; h; h = h->next) {
    PolyContour* hole = ContourCopy(h, true);
    if (!hole)
      return nullptr;
    hole->next = copy->contours->next;
    copy->contours->next = hole;
  }
  if (comp->triples && comp->tripleCount) {
    copy->triples = new (std::nothrow) PolyTriple[comp->tripleCount];
    if (!copy->triples)
      return nullptr;
    copy->tripleCount = comp->tripleCount;
    for (uint32_t i = 0; i < comp->tripleCount; ++i)
      for (int k = 0; k < 3; ++k)
        copy->triples[i].v[k] = comp->triples[i].v[k] ? comp->triples[i].v[k]->twin : nullptr;
  }
  return copy.release();
}

} // namespace

PolyRegion RegionCopy(PolyRegion region) {
  if (!region)
    return nullptr;
  RegionPtr copy;
  const PolyComponent* comp = region;
  do {
    PolyComponent* made = ComponentCopy(comp);
    if (!made)
      return nullptr;
    PolyRegion head = copy.release();
    AppendComponent(head, made);
    copy.reset(head);
    comp = comp->next;
  } while (comp != region);
  return copy.release();
}

bool PolyFitsRange(PolyRegion region) {
  if (!region)
    return true;
  const PolyComponent* comp = region;
  do {
    for (const PolyContour* c = comp->contours; c; c = c->next)
      if (c->minX < -kPolyMaxCoord || c->minY < -kPolyMaxCoord || c->maxX > kPolyMaxCoord ||
          c->maxY > kPolyMaxCoord)
        return false;
    comp = comp->next;
  } while (comp != region);
  return true;
}
