// XSector.h - a range of directions: from a start angle counter-clockwise through a sweep
// (radians), as the angles an arc or an opening covers seen from a centre.
#pragma once

#include <vector>

class XSector {
public:
  XSector() = default;
  // A negative sweep runs clockwise: the same directions as from start + sweep through |sweep|.
  // Sweeps beyond a full turn are a full turn.
  XSector(double startAngle, double sweep);

  double StartAngle() const { return m_start; }   // [0, 2*pi)
  double EndAngle() const;                         // [0, 2*pi)
  double Bulge() const { return m_sweep; }         // the sweep, [0, 2*pi]
  bool Contains(double angle) const;               // within _angSnap of the range counts
  // The directions common to both sectors, counter-clockwise from this sector's start (none, one,
  // or two when the sectors overlap at both ends). Returns how many were appended.
  int IntersectWith(const XSector& other, std::vector<XSector>& out) const;

private:
  double m_start = 0.0;
  double m_sweep = 0.0;
};
