// PolyRegion.cpp - contours, regions and their containment tests for the polygon boolean engine.
#include "foundation/PolyRegion.h"

#include <algorithm>
#include <new>

namespace {

template <class T> T* NewZeroed() {
  T* p = new (std::nothrow) T{};
  if (!p)
    throw PolyError{kPolyNoMemory};
  return p;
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

bool InsideHoles(const PolyComponent* comp, auto inside) {
  for (const PolyContour* h = comp->contours->next; h; h = h->next)
    if (inside(h))
      return true;
  return false;
}

} // namespace

PolyContour* ContourAppendPoint(PolyContour*& contour, PolyPoint p) {
  PolyVertex* v = NewZeroed<PolyVertex>();
  v->x = p.x;
  v->y = p.y;
  if (!contour) {
    PolyContour* c = new (std::nothrow) PolyContour{};
    if (!c) {
      delete v;
      throw PolyError{kPolyNoMemory};
    }
    v->next = v->prev = v;
    c->first = v;
    c->count = 1;
    c->minX = c->maxX = p.x;
    c->minY = c->maxY = p.y;
    contour = c;
    return c;
  }
  PolyVertex* first = contour->first;
  v->next = first;
  v->prev = first->prev;
  first->prev->next = v;
  first->prev = v;
  ++contour->count;
  Widen(contour, p.x, p.y);
  return contour;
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
  int64_t s = 0;
  const PolyVertex* v = c->first;
  do {
    const PolyVertex* q = v->prev;
    s += int64_t(q->x - v->x) * (int64_t(v->y) + q->y);
    v = v->next;
  } while (v != c->first);
  return s;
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
  PolyContour* copy = nullptr;
  try {
    const PolyVertex* v = src->first;
    do {
      ContourAppendPoint(copy, PolyPoint{v->x, v->y});
      if (link) {
        PolyVertex* made = copy->first->prev;
        made->twin = const_cast<PolyVertex*>(v);
        const_cast<PolyVertex*>(v)->twin = made;
      }
      v = v->next;
    } while (v != src->first);
  } catch (...) {
    ContourFree(copy);
    throw;
  }
  copy->flags = src->flags;
  copy->minX = src->minX;
  copy->minY = src->minY;
  copy->maxX = src->maxX;
  copy->maxY = src->maxY;
  return copy;
}

void ContourFree(PolyContour*& c) {
  if (!c)
    return;
  if (PolyVertex* v = c->first) {
    v->prev->next = nullptr;
    while (v) {
      PolyVertex* next = v->next;
      delete v;
      v = next;
    }
  }
  delete c;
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

void RegionAddContour(PolyRegion& region, PolyContour* contour) {
  if (contour->flags & kContourCcw) {
    PolyComponent* comp = NewZeroed<PolyComponent>();
    comp->contours = contour;
    contour->next = nullptr;
    if (!region) {
      comp->next = comp->prev = comp;
      region = comp;
    } else {
      comp->next = region;
      comp->prev = region->prev;
      region->prev->next = comp;
      region->prev = comp;
    }
    return;
  }
  // A hole goes into the innermost component whose outer contains it.
  PolyComponent* best = nullptr;
  if (region) {
    PolyComponent* comp = region;
    do {
      if (ContourInContour(contour, comp->contours) &&
          (!best || ContourInContour(comp->contours, best->contours)))
        best = comp;
      comp = comp->next;
    } while (comp != region);
  }
  if (!best)
    throw PolyError{kPolyBadHole};
  contour->next = best->contours->next;
  best->contours->next = contour;
}

void RegionFree(PolyRegion& region) {
  if (!region)
    return;
  region->prev->next = nullptr;
  PolyComponent* comp = region;
  while (comp) {
    PolyComponent* next = comp->next;
    PolyContour* c = comp->contours;
    while (c) {
      PolyContour* nextContour = c->next;
      ContourFree(c);
      c = nextContour;
    }
    delete[] comp->triples;
    delete comp;
    comp = next;
  }
  region = nullptr;
}

PolyRegion RegionCopy(PolyRegion region) {
  PolyRegion copy = nullptr;
  if (!region)
    return copy;
  try {
    const PolyComponent* comp = region;
    do {
      for (const PolyContour* c = comp->contours; c; c = c->next) {
        PolyContour* made = ContourCopy(c, true);
        try {
          RegionAddContour(copy, made);
        } catch (...) {
          ContourFree(made);
          throw;
        }
      }
      if (comp->triples && comp->tripleCount) {
        PolyComponent* target = copy->prev; // the component the outer just started
        target->triples = new (std::nothrow) PolyTriple[comp->tripleCount];
        if (!target->triples)
          throw PolyError{kPolyNoMemory};
        target->tripleCount = comp->tripleCount;
        for (uint32_t i = 0; i < comp->tripleCount; ++i)
          for (int k = 0; k < 3; ++k)
            target->triples[i].v[k] = comp->triples[i].v[k] ? comp->triples[i].v[k]->twin : nullptr;
      }
      comp = comp->next;
    } while (comp != region);
  } catch (...) {
    RegionFree(copy);
    throw;
  }
  return copy;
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
