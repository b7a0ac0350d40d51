// RegionBoolean.cpp - the accumulated region, its conversion from model outlines and its area.
#include "foundation/RegionBoolean.h"

#include "foundation/PolygonBoolean.h"

#include "base/AdsOut.h"
#include "draftkernel/XPoly2D.h"
#include "draftkernel/XPushPrec.h"

#include <cmath>
#include <new>
#include <optional>

namespace {

double g_scale = 1.0;
PolyRegion g_region = nullptr;
// Grid point that the engine's coordinates are measured from; fixed by the first outline after
// RegionBooleanInit so that every operand of one sequence shares it.
std::optional<std::pair<int64_t, int64_t>> g_origin;

const char* MessageOf(int code) {
  switch (code) {
  case kPolyNoMemory:
    return "\n 面域运算中内存不足!";
  case kPolyBadHole:
    return "\n 面域运算中输入参数不对!";
  case kPolyIoFault:
    return "\n 面域运算中输入输出错误!";
  default:
    return "\n 面域运算中未知错误!";
  }
}

// Says the message of a failure on the command line, or adds it to the caller's `reason` when that
// does not hold it yet.
void Tell(int code, std::string* reason) {
  const char* text = MessageOf(code);
  if (!reason)
    adsout << text;
  else if (reason->find(text) == std::string::npos)
    *reason += text;
}

// scale·v rounded half away from zero, in 64 bits; nullopt when not finite or beyond 2^62.
std::optional<int64_t> ToGrid(double v) {
  const double s = g_scale * v;
  if (!std::isfinite(s) || std::fabs(s) > 4.0e18)
    return std::nullopt;
  return int64_t(s >= 0 ? s + 0.5 : s - 0.5);
}

bool BoxesMeet(const PolyContour* a, const PolyContour* b) {
  return a->minX <= b->maxX && b->minX <= a->maxX && a->minY <= b->maxY && b->minY <= a->maxY;
}

// The outlines of one list may overlap each other, but the engine takes every operand as a set of
// components that do not overlap. When the boxes of two components meet, the components are united
// one by one, so that an area covered twice counts once. Returns kPolyOk or the engine's code.
int UniteComponents(PolyRegion& operand) {
  if (!operand || operand->next == operand)
    return kPolyOk;
  bool meet = false;
  for (PolyComponent* a = operand; !meet && a->next != operand; a = a->next)
    for (PolyComponent* b = a->next; !meet && b != operand; b = b->next)
      meet = BoxesMeet(a->contours, b->contours);
  if (!meet)
    return kPolyOk;
  RegionPtr rest(operand);
  operand = nullptr;
  RegionPtr united;
  while (rest) {
    // Take the first component out as a region of its own.
    PolyComponent* comp = rest.release();
    if (comp->next != comp) {
      comp->prev->next = comp->next;
      comp->next->prev = comp->prev;
      rest.reset(comp->next);
    }
    comp->next = comp->prev = comp;
    const RegionPtr single(comp);
    PolyRegion next = nullptr;
    const int code = PolygonBoolean(united.get(), single.get(), next, kPolyUnion);
    if (code != kPolyOk)
      return code;
    united.reset(next);
  }
  operand = united.release();
  return kPolyOk;
}

// Result of building an operand: kPolyOk, an engine code, or kPolyIoFault for a point outside the
// exact range.
int BuildOperand(const DList<XPoly2D>& list, PolyRegion& operand) {
  for (int i = 0; i < list.Length(); ++i) {
    XPoly2D& poly = list[i];
    poly.SetElevation(0.0);
    PolyContour* made = nullptr;
    ContourPtr contour;
    for (size_t k = 0; k < poly.GetCount(); ++k) {
      const auto gx = ToGrid(poly[k].x), gy = ToGrid(poly[k].y);
      if (!gx || !gy)
        return kPolyIoFault;
      if (!g_origin)
        g_origin.emplace(*gx, *gy);
      const int64_t x = *gx - g_origin->first, y = *gy - g_origin->second;
      if (x < -kPolyMaxCoord || x > kPolyMaxCoord || y < -kPolyMaxCoord || y > kPolyMaxCoord)
        return kPolyIoFault;
      if (!ContourAppendPoint(made, PolyPoint{int32_t(x), int32_t(y)}))
        return kPolyNoMemory;
      if (!contour)
        contour.reset(made);
    }
    // An outline that collapses on the grid encloses no area there: it adds nothing, takes
    // nothing away and holds no hole worth placing.
    if (!ContourFinish(contour.get()))
      continue;
    if (const int code = RegionAddContour(operand, contour.get()))
      return code;
    contour.release(); // the operand holds it now
  }
  return UniteComponents(operand);
}

} // namespace

void RegionBooleanInit(double scale) {
  g_scale = scale;
  RegionFree(g_region);
  g_origin.reset();
}

bool RegionBoolean(const DList<XPoly2D>& polys, int op, std::string* reason) {
  const auto savedOrigin = g_origin;
  try {
    DList<XPoly2D> outers(1), others(1);
    for (int i = 0; i < polys.Length(); ++i) {
      const XPoly2D& input = polys[i];
      const double area = input.PathArea();
      // A point that is no number makes no outline: the region it would give is unknown.
      if (!std::isfinite(area)) {
        Tell(kPolyBadHole, reason);
        return false;
      }
      if (area == 0.0) // no area: nothing to add or take away
        continue;
      auto* copy = new XPoly2D(input);
      {
        XPushPrec snap(5.0 / g_scale, -1.0);
        copy->Compress1();
      }
      if (area < 0)
        outers.Append(copy);
      else
        others.Append(copy);
    }
    // Holes without any outer to hold them are a fault of the input, as a hole outside every outer.
    if (outers.Length() == 0 && others.Length() > 0) {
      Tell(kPolyBadHole, reason);
      return false;
    }
    outers << others;

    PolyRegion built = nullptr;
    const int buildCode = BuildOperand(outers, built);
    const RegionPtr operand(built);
    int code = buildCode;
    PolyRegion result = nullptr;
    if (code == kPolyOk)
      code = PolygonBoolean(g_region, operand.get(), result, op);
    if (code != kPolyOk) {
      // The accumulated region stays as it was, whatever failed.
      g_origin = savedOrigin;
      Tell(code, reason);
      return false;
    }
    RegionFree(g_region);
    g_region = result;
    return true;
  } catch (const std::bad_alloc&) {
    g_origin = savedOrigin;
    Tell(kPolyNoMemory, reason);
    return false;
  } catch (...) {
    g_origin = savedOrigin;
    return false;
  }
}

double RegionBooleanArea() {
  if (!g_region)
    return 0.0;
  double total = 0.0;
  const PolyComponent* comp = g_region;
  do {
    // Twice the component's area, exact in 64 bits over the whole range (below 2^61).
    int64_t sum2 = 0;
    for (const PolyContour* c = comp->contours; c; c = c->next)
      if (c->count >= 3)
        sum2 += ContourArea2(c);
    total += std::fabs(double(sum2)) / 2.0;
    comp = comp->next;
  } while (comp != g_region);
  return total / (g_scale * g_scale);
}

std::optional<double> RegionBooleanAreaOf(const DList<XPoly2D>& a, const DList<XPoly2D>& b, int op, double scale,
                                          std::string* reason) {
  RegionBooleanInit(scale);
  const bool done = RegionBoolean(a, kRegionUnion, reason) && RegionBoolean(b, op, reason);
  const double area = RegionBooleanArea();
  RegionBooleanInit(scale); // releases the accumulated region
  if (!done)
    return std::nullopt;
  return area;
}
