// DesignDayState.h - what the engine of a run tells the envelope wrappers about the design day.
//
// Set by the engine before it builds its wrappers; read by them for every hour they are asked.
#pragma once

#include "ProvinceVariant.h"

struct SDesignDayState {
  double m_dTwp = 0.0;      // summer air-conditioning daily mean t_wp (°C)
  double m_dTwg = 0.0;      // summer air-conditioning design temperature t_wg (°C; Guizhou)
  bool m_bTwpKnown = false; // the city (or the trade-off item) gives t_wp
  bool m_bTwgKnown = false; // ... and t_wg
  double m_dLatitude = 0.0; // city latitude (degrees north), for the sun's position
  int m_iWeightType = 1;    // building weight: 0 heavy, 1 medium, 2 light (Jiangsu)
  bool m_bColdZone = false; // the applied standard's region is "寒冷" (Jiangsu)
};

// The run's design-day state of the module.
extern SDesignDayState g_DesignDay;

// The outdoor air temperature of an hour (°C) under the module's state.
double DesignDayTe(int hour);
// The irradiance on walls and roofs (W/m²) of an hour and orientation: the Guizhou table I_T, or
// the Jiangsu provider's table J.
double DesignDayWallIrradiance(int hour, int orient);
