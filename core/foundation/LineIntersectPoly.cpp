// LineIntersectPoly.cpp - the crossings of a line with a polygon, collected along the line.
#include "foundation/LineIntersectPoly.h"

#include "draftkernel/CurveIntersect.h"
#include "draftkernel/XLine.h"
#include "draftkernel/XPoly2D.h"
#include "draftkernel/XPushPrec.h"
#include "draftkernel/XSortedVertexList.h"

int LineIntersectPoly(const XLine& line, const XPoly2D& poly, XSortedVertexList& list) {
  const XCurveSegment path = line.AsCurve();
  const size_t n = poly.GetSegmentCount();
  for (size_t i = 0; i < n; ++i) {
    XCurveSegment seg;
    if (poly.Nth(i, seg) != 5100)
      return -1;
    for (const CurveMeeting& m : IntersectCurvePair(path, seg, _distSnap))
      list.Insert(m.pt, 0.0);
  }
  return static_cast<int>(list.GetCount()) - 2;
}
