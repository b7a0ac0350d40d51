// XTriangle.h - a triangle of space (drawing units), as the triangulation of a polygon gives it.
//
// Edge i runs from corner i to corner i + 1 (mod 3); it is visible when it lies along an edge of
// the triangulated outline whose node was flagged visible, and invisible along a diagonal.
#pragma once

#include "draftkernel/X3DFace.h"
#include "draftkernel/XPoint.h"

class AcGeMatrix3d;

class XTriangle {
public:
  XTriangle() = default;
  XTriangle(const XPoint& a, const XPoint& b, const XPoint& c, unsigned visible = 0x7) : m_pt{a, b, c}, m_visible(visible) {}

  XPoint& operator[](int i) { return m_pt[((i % 3) + 3) % 3]; }
  const XPoint& operator[](int i) const { return m_pt[((i % 3) + 3) % 3]; }
  bool IsEdgeVisible(int edge) const { return (m_visible >> (((edge % 3) + 3) % 3)) & 1u; }
  unsigned GetVisible() const { return m_visible; }
  double Area() const; // drawing units^2
  // Unit normal by the right-hand rule on the corner order; zero when degenerate.
  XPoint GetNormal() const;
  void TransformBy(const AcGeMatrix3d& m);
  // Carries the corners from the object coordinates of a plane of the given normal (arbitrary-axis
  // rule) into world coordinates.
  void Ecs2Wcs(const XPoint& normal);
  // The triangle as a face (fourth corner repeating the first), edges visible as here.
  X3DFace AsFace() const;

private:
  XPoint m_pt[3];
  unsigned m_visible = 0x7;
};
