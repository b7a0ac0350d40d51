// PlanOrientation.cpp - plan turning sense of model polygons from the geometry's signed area.
#include "model/PlanOrientation.h"

#include "draftkernel/XPointList.h"
#include "draftkernel/XPoly2D.h"
#include "draftkernel/XPushPrec.h"

// XPoly2D::PathArea is positive for a clockwise polygon and negative for a counter-clockwise one.
bool IsClockwiseInPlan(const XPoly2D& poly) { return poly.PathArea() > XAreaSnap(); }
bool IsCounterClockwiseInPlan(const XPoly2D& poly) { return poly.PathArea() < -XAreaSnap(); }

bool IsClockwiseInPlan(const XPointList& pts) { return IsClockwiseInPlan(XPoly2D(pts)); }
bool IsCounterClockwiseInPlan(const XPointList& pts) { return IsCounterClockwiseInPlan(XPoly2D(pts)); }
