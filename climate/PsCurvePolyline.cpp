// PsCurvePolyline.cpp - chart curves as host polylines, and the first point where a line meets one.
#include "PsCurvePolyline.h"

#include "cad/AcDbPolyline.h"
#include "cad/AcDbXline.h"
#include "draftkernel/XPoly2D.h"

void PsCurveToPolyline(const XPoly2D& poly, AcDbPolyline& pline) {
  pline.reset(false, 0);
  for (size_t i = 0; i < poly.GetCount(); ++i)
    pline.addVertexAt(static_cast<unsigned>(i), AcGePoint2d(poly[i].x, poly[i].y), poly.GetBulge(i));
}

bool PsFirstCrossing(const XPoly2D& curve, const AcGePoint3d& base, const AcGeVector3d& dir, AcGePoint3d& hit,
                     bool aheadOnly) {
  AcDbPolyline pline;
  PsCurveToPolyline(curve, pline);
  AcDbXline xline;
  xline.setBasePoint(base);
  if (xline.setUnitDir(dir) != Acad::eOk)
    return false;
  // The polyline asks, so the points come in its order.
  AcGePoint3dArray hits;
  pline.intersectWith(&xline, AcDb::kOnBothOperands, hits);
  for (int i = 0; i < hits.length(); ++i) {
    if (aheadOnly && (hits[i] - base).dotProduct(dir) < 0.0)
      continue;
    hit = hits[i];
    return true;
  }
  return false;
}
