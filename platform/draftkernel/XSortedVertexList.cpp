// XSortedVertexList.cpp - points along a line in order of distance from its start.
#include "draftkernel/XSortedVertexList.h"

#include "draftkernel/XPushPrec.h"

XSortedVertexList::XSortedVertexList(const XPoint& start, const XPoint& end) : m_start(start) {
  m_pts.Append(start);
  Insert(end, 0.0);
}

int XSortedVertexList::Insert(const XPoint& p, double tol) {
  const double snap = tol > 0.0 ? tol : _distSnap;
  for (const XPoint& q : m_pts)
    if (q.Distance2d(p) <= snap)
      return -1;
  const double d = m_start.Distance2d(p);
  size_t at = 0;
  while (at < m_pts.GetCount() && m_start.Distance2d(m_pts[at]) <= d)
    ++at;
  m_pts.Insert(at, p);
  return static_cast<int>(at);
}
