// XGetPoint.h - the point prompt of the architecture library.
#pragma once

#include "draftkernel/XPoint.h"

// Asks for a point on the command line (world coordinates, drawing units), relative input taken
// from `base` when given. Returns the host's result code: RTNORM with the point, RTCAN, RTNONE ...
int XGetPoint(const char* prompt, XPoint& point, const XPoint* base = nullptr);
