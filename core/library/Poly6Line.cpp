// Poly6Line.cpp - the hexagon around a point.
#include "library/Poly6Line.h"

#include "draftkernel/XPoint.h"
#include "draftkernel/XPoly2D.h"

#include <cmath>
#include <numbers>

void GetPoly6Line(XPoly2D& out, const XPoint& centre, double radius) {
  for (int k = 0; k < 6; ++k) {
    const double angle = k * std::numbers::pi / 3.0;
    out.AppendNode(XPoint(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle), centre.z), 0.0);
  }
}
