// GeomFixtures.h - small polygons shared by the geometry tests.
#pragma once

#include "draftkernel/XPoly2D.h"

#include <initializer_list>
#include <utility>

// Counter-clockwise axis-parallel rectangle from (x, y), w wide and h high.
inline XPoly2D MakeRectangle(double x, double y, double w, double h) {
  XPoly2D p;
  p.AppendNode(XPoint(x, y));
  p.AppendNode(XPoint(x + w, y));
  p.AppendNode(XPoint(x + w, y + h));
  p.AppendNode(XPoint(x, y + h));
  return p;
}

// A polygon of straight segments through the given plan points.
inline XPoly2D MakePoly(std::initializer_list<std::pair<double, double>> pts) {
  XPoly2D p;
  for (const auto& q : pts)
    p.AppendNode(XPoint(q.first, q.second));
  return p;
}
