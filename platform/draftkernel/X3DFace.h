// X3DFace.h - a planar face of space with four corners (drawing units); a triangle repeats its
// first corner as the fourth and carries the triangle flag.
#pragma once

#include "draftkernel/XPoint.h"

#include <vector>

class AcGeMatrix3d;
class AcGePlane;

class X3DFace {
public:
  static constexpr unsigned kTriangle = 0x20;

  X3DFace() = default;
  X3DFace(const XPoint& a, const XPoint& b, const XPoint& c, const XPoint& d);
  X3DFace(const XPoint& a, const XPoint& b, const XPoint& c); // a triangle

  XPoint& operator[](int i) { return m_pt[i & 3]; }
  const XPoint& operator[](int i) const { return m_pt[i & 3]; }
  unsigned GetFlags() const { return m_flags; }
  void SetFlags(unsigned flags) { m_flags = flags; }
  // True for a face flagged as a triangle, or - with `tolerant` set - one whose four corners hold
  // two neighbours within _distSnap of each other (with `tolerant` 0: exactly equal).
  bool IsTriangle(int tolerant = 1) const;
  // Unit normal by the right-hand rule on the corner order (Newell's method); zero when degenerate.
  XPoint GetNormal() const;
  double Area() const;
  // Merges neighbouring corners closer than _distSnap: three distinct corners make a triangle.
  void MakeBetter();
  bool IsPoint() const;  // every corner within _distSnap of the first
  bool IsLinear() const; // every corner within _distSnap of one line (and not a point)
  void Reverse();
  void SetVisible(int edge, int on);
  bool IsVisible(int edge) const { return (m_visible >> (edge & 3)) & 1u; }
  void TransformBy(const AcGeMatrix3d& m);
  // The parts of the face on the positive side of the plane (the side its normal points to), as
  // triangles and quadrilaterals appended to `pieces`. Returns how many were appended.
  int SectByPlane(const AcGePlane& plane, std::vector<X3DFace>& pieces) const;

private:
  int DistinctCorners(XPoint out[4]) const;

  XPoint m_pt[4];
  unsigned m_flags = 0;
  unsigned m_visible = 0xF;
};
