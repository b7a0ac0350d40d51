// AcGeCurve3d.h - what every space curve of the geometry types answers.
#pragma once

#include "cad/AcGePoint3d.h"
#include "cad/AcGeTol.h"

class AcGeCurve3d {
public:
  virtual ~AcGeCurve3d() = default;

  virtual AcGePoint3d closestPointTo(const AcGePoint3d& pt, const AcGeTol& tol = AcGeContext::gTol) const = 0;
  // Shortest distance from the point to the curve (drawing units).
  double distanceTo(const AcGePoint3d& pt, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isOn(const AcGePoint3d& pt, const AcGeTol& tol = AcGeContext::gTol) const;
};
