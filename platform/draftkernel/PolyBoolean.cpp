// PolyBoolean.cpp - polygon booleans through the installed engine.
#include "draftkernel/PolyBoolean.h"

#include "draftkernel/XPushPrec.h"

namespace {

std::vector<XPoly2D> Prepared(const std::vector<XPoly2D>& polys, bool straight) {
  std::vector<XPoly2D> r;
  for (XPoly2D p : polys) {
    // An open polygon stands for the area it would enclose closed by a straight segment.
    if (!p.IsClosed() && p.GetCount() > 0) {
      p.SetAngle(p.GetCount() - 1, 0.0);
      p.SetClosed(true);
    }
    if (straight && p.HasArc())
      p.Disperse1(_distSnap);
    r.push_back(p);
  }
  return r;
}

} // namespace

int PolyBoolean(XPolyBoolEngine::Op op, const std::vector<XPoly2D>& subject, const std::vector<XPoly2D>& clip,
                std::vector<XPoly2D>& result) {
  result.clear();
  XPolyBoolEngine& engine = GetPolyBoolEngine();
  const bool straight = !engine.SupportsArcs();
  return engine.Execute(op, Prepared(subject, straight), Prepared(clip, straight), _distSnap, result);
}

int Intersect(const XPoly2D& a, const XPoly2D& b, std::vector<XPoly2D>& result) {
  result.clear();
  if (!a.IsValid() || !b.IsValid())
    return -5001;
  return PolyBoolean(XPolyBoolEngine::kIntersect, {a}, {b}, result);
}

int Subtract(const XPoly2D& a, const XPoly2D& b, std::vector<XPoly2D>& result) {
  result.clear();
  if (!a.IsValid() || !b.IsValid())
    return -5001;
  return PolyBoolean(XPolyBoolEngine::kDifference, {a}, {b}, result);
}

int PolyUnion(const XPoly2D& a, const XPoly2D& b, std::vector<XPoly2D>& result) {
  result.clear();
  if (!a.IsValid() || !b.IsValid())
    return -5001;
  return PolyBoolean(XPolyBoolEngine::kUnion, {a}, {b}, result);
}
