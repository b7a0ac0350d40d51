// XGetPoint.h - the point and corner prompts of the architecture library.
#pragma once

#include "draftkernel/XPoint.h"

// Asks for a point on the command line (current user coordinates, drawing units), relative input taken
// from `base` when given. Returns the host's result code: RTNORM with the point, RTCAN, RTNONE ...
int XGetPoint(const char* prompt, XPoint& point, const XPoint* base = nullptr);

// Asks for the opposite corner of a rectangle dragged from `base` (current user coordinates, drawing
// units). Returns the host's result code: RTNORM with the corner, RTCAN, RTNONE ...
int XGetCorner(const XPoint& base, const char* prompt, XPoint& corner);
