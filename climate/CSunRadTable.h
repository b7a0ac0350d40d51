// CSunRadTable.h - a city's hourly solar radiation on the six orientations.
//
// Hourly values (W/m²) for three data sets, six orientations and the hours 6 to 18, with the two
// latitudes (degrees north) the values were taken between and whether the table has been filled.
// A city record holds one; it stays zero until a solar radiation provider fills it.
#pragma once

class CSunRadTable {
public:
  static constexpr int kSets = 3;
  static constexpr int kOrientations = 6;
  static constexpr int kHours = 13; // 6 to 18 o'clock

  double m_dValue[kSets][kOrientations][kHours] = {};
  double m_dLatLow = 0.0;  // degrees north
  double m_dLatHigh = 0.0; // degrees north
  bool m_bFilled = false;
};
