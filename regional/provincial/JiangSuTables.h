// JiangSuTables.h - the built-in tables of the Jiangsu residential energy-efficiency rule set.
//
// Zones: column 0 of the ε tables is the cold zone, column 1 hot-summer-cold-winter; row 0 of D1
// and D2 is hot-summer-cold-winter, row 1 cold. Orientations: 0 east, 1 south, 2 west, 3 north,
// 4 up. Weight types: 0 heavy, 1 medium, 2 light. Hours of CLQ: 5 to 17 (index = hour - 5).
#pragma once

#include "ProvinceVariant.h"

#ifdef VESK_PROVINCE_JIANGSU

// One row of the city table: heating outdoor temperature t_e (°C), heating days, air-conditioning
// days, summer daily mean t_wp (°C), air-conditioning electricity limit qERL (kWh/m²).
struct SJsCityRow {
  int no;
  double heatTemp;
  int heatDays;
  int acDays;
  double summerMean;
  double qERL;
};
inline constexpr int kJsCityCount = 17;
// The city table, keyed by the weather library's city number.
extern const SJsCityRow g_JsCityTable[kJsCityCount];
// qERL of a city not in the table (kWh/m²).
inline constexpr double kJsOtherQERL = 12.8;

// Correction coefficient ε of opaque elements and doors, [orientation 0..4][cold, hscw].
extern const double g_JsEpsilon[5][2];
// Correction coefficient ε of windows, [kind 1 shaded, kind 1 unshaded, kinds 2-3 shaded,
// kinds 2-3 unshaded][cold, hscw].
extern const double g_JsWinEpsilon[4][2];
// Solar gain factors of windows D1 and D2 (W/m²), [hscw, cold][orientation 0..4].
extern const float g_JsD1[2][5];
extern const float g_JsD2[2][5];
// Cooling load coefficients CLQ of window solar gain, [orientation 0..3][weight][hour 5..17].
extern const float g_JsCLQ[4][3][13];

#endif
