// SolarAngles.h - where the sun stands at an hour of the summer design day.
//
// The declination is fixed at 20.6 degrees (the summer design day of the insulation check) and the
// hour is local solar time shifted by 0.100982771 h. Angles are in radians; the azimuth is measured
// from south, positive toward west (afternoon), and beyond ±π/2 when the sun stands north of the
// east-west line.
#pragma once

#include "cad/AcGeVector3d.h"

// Solar altitude and azimuth (radians) at a latitude (degrees north) and an hour (0 to 24).
void CalSunVector(double& altitude, double& azimuth, const double& latitude, int hour);
// The unit vector toward the sun: X east, Y north, Z up.
AcGeVector3d CalSunVector(const double& latitude, int hour);
