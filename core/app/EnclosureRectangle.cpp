// EnclosureRectangle.cpp - the rectangle test of an enclosure's polygon.
#include "app/EnclosureRectangle.h"

#include "app/ToleranceHelpers.h"
#include "model/SEEnclosure.h"

bool IsRectangleEncls(const SEEnclosure& enclosure, double tol) { return IsRectangleEncls(&enclosure.GetPolygon(), tol); }
