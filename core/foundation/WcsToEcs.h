// WcsToEcs.h - world coordinates into the entity coordinate system of an extrusion direction.
#pragma once

#include "draftkernel/XPoint.h"

// Converts `point` (world coordinates, mm) into the entity coordinate system whose z axis is
// `normal` (axes by the arbitrary-axis rule of the drawing exchange format). With `displacement`
// nonzero the point is a vector and the origins play no part. The host's status is not examined: a
// zero normal gives the point back unchanged.
XPoint WcsToEcs(const XPoint& point, const XPoint& normal, int displacement);
