// GetDTCompassAngle.h - the north direction that a drawing's north arrow gives the building.
#pragma once

class AcDbDatabase;

// The direction angle (radians, counter-clockwise from +x; pi/2 when north is up the drawing) of
// the north arrow ("QEL_NORTHTHUMB") that belongs to the building of the drawing (the working
// one for null): the first arrow, in drawing order, standing strictly inside the first storey's
// floor frame, else the first arrow strictly inside any frame, frames in storey order. False, with
// `angle` unchanged, when the drawing has no arrow, no readable floor table, a storey-number text
// that does not parse, or no arrow inside a frame. The drawing is not changed.
bool GetDTCompassAngle(double& angle, AcDbDatabase* db = nullptr);
