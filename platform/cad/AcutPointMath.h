// AcutPointMath.h - the host's point helpers: polar offsets, angles and distances (drawing units,
// angles in radians counter-clockwise from the x axis, in the x-y plane).
#pragma once

#include "cad/EdCodes.h"

// The point at `dist` from `pt` in direction `angle` (z kept). Returns RTNORM.
int acutPolar(const ads_point pt, ads_real angle, ads_real dist, ads_point result);
// The angle from p1 to p2 in [0, 2*pi), measured in the x-y plane.
ads_real acutAngle(const ads_point p1, const ads_point p2);
// The 3D distance between two points.
ads_real acutDistance(const ads_point p1, const ads_point p2);
