// AcGePoint2d.cpp - distances and comparison of plane points.
#include "cad/AcGePoint2d.h"

#include <cmath>

const AcGePoint2d AcGePoint2d::kOrigin(0.0, 0.0);

double AcGePoint2d::distanceTo(const AcGePoint2d& p) const { return std::hypot(x - p.x, y - p.y); }

bool AcGePoint2d::isEqualTo(const AcGePoint2d& p, const AcGeTol& tol) const {
  return distanceTo(p) <= tol.equalPoint();
}
