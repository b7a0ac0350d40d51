// PolyConvert.cpp - polyline vertices and bulges to polygon nodes and arc angles.
#include "draftkernel/PolyConvert.h"

#include "draftkernel/XPoly2D.h"

#include "cad/AcDbPolyline.h"

#include <cmath>

bool PolyConvert(const AcDbPolyline* pline, XPoly2D& poly) {
  poly.Reset();
  if (pline == nullptr)
    return false;
  const double sense = pline->normal().z < 0.0 ? -1.0 : 1.0;
  for (unsigned i = 0; i < pline->numVerts(); ++i) {
    AcGePoint3d pt;
    double bulge = 0.0;
    pline->getPointAt(i, pt);
    pline->getBulgeAt(i, bulge);
    poly.AppendNode(XPoint(pt), sense * 4.0 * std::atan(bulge));
  }
  poly.SetClosed(pline->isClosed());
  poly.SetNormal(XPoint(pline->normal()));
  return true;
}
