// DesignDayClimate.h - the hourly outdoor climate of the summer design day of the provincial engines.
//
// Hours are indexed 0 to 23. The outdoor air temperature follows the daily variation coefficients
// β of the design-day temperature table of the national heating, ventilation and air-conditioning
// design code (GB 50019, summer design-day hourly air temperature). The solar rows hold five
// orientations (Vesk::OrientType 0 east, 1 south, 2 west, 3 north, 4 up) by the hours 6 to 18.
#pragma once

#include "ProvinceVariant.h"

#include <optional>
#include <string>

class CQxcsItem;

// The number a climate record holds in the column `field`; none when the record leaves it empty
// (a blank text reads as 0, which is no temperature or pressure of the city).
std::optional<double> RecordValue(const CQxcsItem& city, const char* field);
// The line saying the city's record has no latitude, so no solar table row can be taken.
std::string NoLatitudeMessage(const CQxcsItem& city);

// The 24 outdoor temperature variation coefficients β by hour index (GB 50019 design-day table).
extern const float g_DesignDayBeta[24];

// The index into β of a design-day hour: the clock hour itself (no shift to solar time).
int BetaIndexOfHour(int hour);
// β of an hour; 0 for an index outside 0..23.
double DesignDayBeta(int hour);

#ifdef VESK_PROVINCE_GUIZHOU
// t_e(h) = t_wp + β(h) × (t_wg − t_wp) / 0.52 (°C), from the summer air-conditioning daily mean t_wp
// and design temperature t_wg.
double DesignDayOutdoorTemp(int hour, double twp, double twg);
#else
// t_e(h) = t_wp + 10.2 × β(h) (°C), t_wp from the Jiangsu city table.
double DesignDayOutdoorTemp(int hour, double twp);
#endif

// Five orientations by the hours 6 to 18 (W/m²).
struct SSolarRows {
  float m_fValue[5][13] = {};
  // The value at an hour (0 outside 6..18) and an orientation (outside 0..4: the north row).
  double Get(int hour, int orient) const;
};

#ifdef VESK_PROVINCE_GUIZHOU
// The Guizhou engine's three solar tables of the current city: irradiance on walls and roofs I_T,
// direct I_Z and diffuse I_S through standard glass.
extern SSolarRows g_SolarIT;
extern SSolarRows g_SolarIZ;
extern SSolarRows g_SolarIS;
// Fills the three tables for the city: from "SunRadGZ.ini" at grade 4 for a city of 贵州, else from
// the national table at the city's grade. False when the table could not be read: the tables are
// then all 0 and `error` (when asked) names the file and section.
bool LoadGuizhouSolarTables(const CQxcsItem& city, std::string* error = nullptr);
#endif
