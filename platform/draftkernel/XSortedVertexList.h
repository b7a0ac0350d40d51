// XSortedVertexList.h - points along a line kept in order of their distance from its start.
//
// The list collects the points where a line meets other curves: it starts with the line's two end
// points, and every point inserted takes its place by its plan distance from the start point
// (drawing units). A point that lies within the tolerance of one already held is not added again,
// so crossings at the line's ends or at a node shared by two curves count once.
#pragma once

#include "draftkernel/XPoint.h"
#include "draftkernel/XPointList.h"

#include <cstddef>

class XSortedVertexList {
public:
  // The list holding the two end points of the line from `start` to `end`.
  XSortedVertexList(const XPoint& start, const XPoint& end);

  size_t GetCount() const { return m_pts.GetCount(); }
  const XPoint& operator[](size_t i) const { return m_pts[i]; }
  const XPointList& Points() const { return m_pts; }

  // Adds `p` in its place along the line and answers its index; -1 (nothing added) when a point
  // within `tol` of it (plan, drawing units; tol <= 0: _distSnap) is held already.
  int Insert(const XPoint& p, double tol);

private:
  XPoint m_start;
  XPointList m_pts;
};
