// SESunCalc.h - the sun's position at a clock time of one day at one place.
//
// Clock time is standard time of the 120 degree east meridian (China standard time). Azimuths
// inside are measured from south, positive toward west; the model's axes are x east, y north,
// z up.
#pragma once

#include "draftkernel/XPoint.h"

struct SEDate;

class SESunCalc {
public:
  double m_dLongitude = 120.0;  // lambda, degrees east
  double m_dLatitude = 0.0;     // phi, degrees north
  double m_dDeclination = 0.0;  // delta, degrees
  double m_dEquationOfTime = 0.0;  // E, hours

  // Sets declination and equation of time from the date.
  void SetDate(const SEDate& date);

  // Altitude h and azimuth a (radians, a from south positive toward west) at `minutes` after
  // midnight; with useSolarTime the clock time is turned into true solar time first, otherwise
  // `minutes` is taken as solar time already.
  void GetAltitudeAzimuth(double minutes, bool useSolarTime, double& altitude,
                          double& azimuth) const;
  // The unit direction in which sunlight travels: (sin a cos h, cos a cos h, -sin h).
  XPoint GetSunVector(double minutes, bool useSolarTime) const;
  // altitude := h; azimuth := direction toward the sun in the horizontal plane, counter-clockwise
  // from east, in [0, 2*pi). True when the sun stands above the angle tolerance _angSnap.
  bool GetSunAngles(bool useSolarTime, int minutes, double& altitude, double& azimuth) const;
};
