// StdAngle.h - angles brought into the standard range [0, 2*pi) radians.
#pragma once

// The angle (radians) brought into [0, 2*pi). A value within _angSnap below 2*pi becomes 0, so that
// a full turn computed with rounding reads as no turn. Non-finite values give 0.
double AsStdAngle(double angle);
// The same rule, under the older name.
double CT_std_angle(double angle);
