// TrueAzimuth.h - drawing angles turned into angles against the project's north.
#pragma once

// The drawing angle `angle` (radians, counter-clockwise from the drawing's x axis) measured against
// the project's north instead: angle - (north - pi/2), brought into [0, 2*pi). The north angle
// (radians) is the current project's; with north pointing up the drawing (pi/2), or without a
// current project, the angle only comes back normalised. NaN when no foundation context is
// installed (the missing provider is reported).
double TrueAzimuth(double angle);
