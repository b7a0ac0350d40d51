// EnclosureRectangle.cpp - the rectangle test of an enclosure's polygon.
#include "app/EnclosureRectangle.h"

#include "app/ToleranceHelpers.h"
#include "model/SEEnclosure.h"

#include "cad/AcDbPolyline.h"
#include "cad/AcGePoint2d.h"

bool IsRectangleEncls(const SEEnclosure& enclosure, double tol) {
  // The polyline test reads world coordinates; a wall's polygon stands upright there, so the test
  // is made on the same vertices laid in the plan (the face's own coordinates, its elevation kept).
  const AcDbPolyline& polygon = enclosure.GetPolygon();
  AcDbPolyline own;
  for (unsigned i = 0; i < polygon.numVerts(); ++i) {
    AcGePoint2d pt;
    double bulge = 0.0;
    polygon.getPointAt(i, pt);
    polygon.getBulgeAt(i, bulge);
    own.addVertexAt(i, pt, bulge);
  }
  own.setClosed(polygon.isClosed());
  own.setElevation(polygon.elevation());
  return IsRectangleEncls(&own, tol);
}
