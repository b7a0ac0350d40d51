// EnclosureRectangle.h - whether an envelope face of the building model is an axis-aligned
// rectangle, so that an exchange file can write it as one.
#pragma once

class SEEnclosure;

// The polyline rectangle test (ToleranceHelpers.h) on the enclosure's polygon, in the polygon's
// own coordinate system (so an upright wall can pass). Callers pass 1e-5.
bool IsRectangleEncls(const SEEnclosure& enclosure, double tol);
