// PlanOrientation.cpp - plan turning sense of model polygons from the geometry's signed area.
#include "model/PlanOrientation.h"

#include "draftkernel/XPointList.h"
#include "draftkernel/XPoint.h"
#include "draftkernel/XPoly2D.h"
#include "draftkernel/XPushPrec.h"

// XPoly2D::PathArea is positive for a clockwise polygon and negative for a counter-clockwise one.
bool IsClockwiseInPlan(const XPoly2D& poly) { return poly.PathArea() > XAreaSnap(); }
bool IsCounterClockwiseInPlan(const XPoly2D& poly) { return poly.PathArea() < -XAreaSnap(); }

bool IsClockwiseInPlan(const XPointList& pts) { return IsClockwiseInPlan(XPoly2D(pts)); }
bool IsCounterClockwiseInPlan(const XPointList& pts) { return IsCounterClockwiseInPlan(XPoly2D(pts)); }

void OrientForRegion(std::vector<XPoly2D>& polys) {
  std::vector<bool> hole(polys.size(), false);
  for (size_t i = 0; i < polys.size(); ++i) {
    XPoint inside;
    if (!polys[i].GetInsidePoint(inside))
      continue; // no inside: it adds and takes nothing either way
    const double area = polys[i].Area();
    int depth = 0;
    for (size_t j = 0; j < polys.size(); ++j)
      if (j != i && polys[j].Area() > area && polys[j].Winding(inside) != 0)
        ++depth;
    hole[i] = depth % 2 == 1;
  }
  for (size_t i = 0; i < polys.size(); ++i)
    if (hole[i] ? IsCounterClockwiseInPlan(polys[i]) : IsClockwiseInPlan(polys[i]))
      polys[i].Reverse();
}
