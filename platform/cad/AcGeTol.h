// AcGeTol.h - the tolerance of the host's geometry types, and the process-wide default.
//
// Two values decide every comparison of the AcGe types: `equalPoint` is the distance below which
// two points are one (drawing units), `equalVector` the length difference below which two unit
// vectors are one (dimensionless, so it also bounds the sine of an angle between directions).
#pragma once

class AcGeTol {
public:
  AcGeTol() = default;
  AcGeTol(double equalPoint, double equalVector) : m_equalPoint(equalPoint), m_equalVector(equalVector) {}

  double equalPoint() const { return m_equalPoint; }
  double equalVector() const { return m_equalVector; }
  void setEqualPoint(double v) { m_equalPoint = v; }
  void setEqualVector(double v) { m_equalVector = v; }

private:
  double m_equalPoint = 1e-10;
  double m_equalVector = 1e-12;
};

// The tolerance used when a call gives none. Changing it changes every later default comparison.
struct AcGeContext {
  static AcGeTol gTol;
};
