// SEExtShadeSetting.h - the environment-shading settings of the installation ("sys\extshade.ini"):
// the switches of environment shading, the size of the cells a window is cut into for ray casting,
// four sun directions per window orientation class, and the period and sky division of the window
// irradiation run.
//
// One instance, g_ExtShadeSet, lives as long as EnergyModel is loaded; the start-up and the command
// "InitExtShadeSet" fill it from the file (Init), and the readers (the window grids, the shading
// runs, the simulation set-up) use its fields directly.
//
// Sun directions: azimuth and altitude in degrees; the direction is the way the sun's rays travel
// in the drawing (X east, Y north, Z up): the unit vector (0, 1, 0) turned down by the altitude
// about (-1, 0, 0), then by the azimuth about Z, i.e. (-sin a cos b, cos a cos b, -sin b). An
// azimuth of 0 sends the rays north, 90 west. A direction remembers whether the file gave it: the
// file ships without directions (no published set), and a direction not given shades nothing.
#pragma once

#include "draftkernel/XPoint.h"

#include <string>

struct SEShadeSunDir {
  float m_fAzimuth = 0.0f;  // degrees
  float m_fAltitude = 0.0f; // degrees
  XPoint m_ptDir;           // the way the rays travel, a unit vector; (0, 0, 0) until set
  bool m_bGiven = false;    // the settings file gave this direction

  // Takes the two angles (degrees) and recomputes the direction; the direction counts as given.
  void Set(double azimuth, double altitude);
  bool operator==(const SEShadeSunDir& o) const {
    return m_fAzimuth == o.m_fAzimuth && m_fAltitude == o.m_fAltitude && m_ptDir.x == o.m_ptDir.x &&
           m_ptDir.y == o.m_ptDir.y && m_ptDir.z == o.m_ptDir.z && m_bGiven == o.m_bGiven;
  }
};

// The window irradiation run's period (civil dates) and sky division.
struct SERadCalcSetting {
  int m_iStartYear = 2013;
  int m_iStartMonth = 1;
  int m_iStartDay = 1;
  int m_iEndYear = 2013;
  int m_iEndMonth = 12;
  int m_iEndDay = 31;
  int m_iDirectCalcDays = 10; // days for which one direct-beam shading ratio is used
  int m_iVertDivs = 6;        // divisions of the sky in the vertical angle
  int m_iHorzDivs = 12;       // divisions of the sky in the horizontal angle
  int m_iRadDataSource = 1;   // source of the radiation data (the irradiation run reads it)
  int m_iGroundReflect = 0;   // not 0: ground-reflected radiation is computed
  std::string m_sTraceWindow; // handle of the one window whose run is traced (empty: none); not in the file

  bool operator==(const SERadCalcSetting&) const = default;
};

class SEExtShadeSetting {
public:
  // Orientation classes of the sun directions: east, south, west, north windows, roof windows.
  static constexpr int kClassCount = 5;
  static constexpr int kDirsPerClass = 4;

  SEExtShadeSetting() = default;

  // Reloads from "sys\extshade.ini" under the installation root: the four switches and the grid
  // size go back to false and 0.2 m first; the radiation values and the sun directions keep what
  // they held where the file does not give them. A missing, empty or unreadable file changes
  // nothing more. Values that are not numbers read as 0.
  void Init();
  // The same from a file at `path` (for tools and tests).
  void InitFrom(const std::string& path);

  bool operator==(const SEExtShadeSetting&) const = default;

  SEShadeSunDir m_sunDirs[kClassCount][kDirsPerClass];
  bool m_bEnvShading = false;       // environment shading is switched on
  bool m_bEnCalcEnvShading = false; // the energy calculation uses environment shading
  bool m_bViewEnvShading = false;   // the model view uses environment shading
  bool m_bEnvShadingView = false;   // environment shading shows the model view
  double m_dWinGridSize = 0.2;      // m, edge of the cells a window is cut into
  SERadCalcSetting m_radCalc;
};

// The installation's settings (EnergyModel's start-up and "InitExtShadeSet" fill them).
extern SEExtShadeSetting g_ExtShadeSet;
