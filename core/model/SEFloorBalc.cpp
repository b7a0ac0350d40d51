// SEFloorBalc.cpp - the slab of an open balcony.
#include "model/SEFloor.h"

#include "model/FaceGeometry.h"
#include "model/SEBalcony.h"

#include "cad/AcDbPolyline.h"
#include "draftkernel/XPushPrec.h"
#include "draftkernel/XPoly2D.h"

void SEFloor::MakeBalcFloor(const SEBalcony& balcony) {
  SetHandle("");
  GetOpenings().Reset();
  SetSideStructId(-1);
  SetStorey(balcony.GetStorey());
  const XPoly2D& outline = balcony.GetOutline2d();
  if (outline.GetCount() < 3)
    return;
  // The normal turns with the outline's first corner; it is reversed when the outline runs
  // clockwise seen along it, so the slab's face always runs counter-clockwise about its normal.
  XPoint n = CrossProduct(outline[1] - outline[0], outline[2] - outline[1]);
  if (const double len = n.Length(); len > 0.0)
    n = n * (1.0 / len);
  XPoly2D own = outline;
  PolyWcsToEcs(own, n);
  if (own.PathArea() > _distSnap) {
    n = n * -1.0;
    own = outline;
    PolyWcsToEcs(own, n);
  }
  AcDbPolyline face;
  face.reset(false, 0);
  face.setNormal(n.AsVector());
  for (size_t i = 0; i < own.GetCount(); ++i)
    face.addVertexAt(static_cast<unsigned>(i), AcGePoint2d(own[i].x, own[i].y));
  face.setClosed(true);
  // At the outline's own height, whichever way the normal looks.
  face.setElevation(own[0].z);
  SetPolygon(face);
  ClearGeoCache();
}
