// DewPointCalc.h - the winter dew-point check of one construction and its parameters: the design
// conditions by city, the indoor dew point, the inner surface temperature against it, and the
// temperature-drop coefficient of an external corner.
//
// The inner surface temperature follows GB 50176: θi = ti - (ti - te) · Ri / Ro with the inner
// surface resistance Ri = 0.11 m²·K/W; the dew point comes from the psychrometric chart (saturation
// pressures of the installation's vapour-pressure table).
#pragma once

#include <string>

// Inner surface resistance Ri (m²·K/W) of walls and roofs in winter.
inline constexpr double kDewChkInnerSurfaceR = 0.11;

// Conclusions of one construction.
inline constexpr const char* kDewConclusionWet = "结露!";
inline constexpr const char* kDewConclusionDry = "不结露!";
// No verdict: the thermal resistance, the pressure or the temperatures give no finite surface
// temperature or dew point.
inline constexpr const char* kDewConclusionUnknown = "未知结论";

// The condensation-check parameters of the current project as texts: outdoor air pressure (Pa),
// outdoor design temperature (°C), indoor design temperature (°C), outdoor and indoor relative
// humidity (%). Sources, each later one overriding what it holds: the values the check tools'
// dialog last stored (with the defaults of the temperature and humidities), the project city's
// climate record (winter pressure "v6" in hPa × 100, "%.0f"; winter design temperature "v9",
// "%.2f"), for a city of 江苏 the city file "Sys\DewChkPara.ini" (section: the city part of
// "province-city", else "南京"; "南京" when that section has no pressure), last the all-cities file
// "Sys\DewChkParaAll.ini" (section: the full city name), each key present replacing its text. A
// missing file or key changes nothing. Under the Jiangsu public-building standard of 2010 only the
// city file is read and its result (false: no section with a pressure) is the answer; else true.
bool GetJLJCPara(std::string& p, std::string& te, std::string& ti, std::string& faOut, std::string& fa);

// One check from texts (read leniently, an empty text as 0): pressure P (Pa), outdoor and indoor
// temperature (°C), indoor relative humidity (%) and total thermal resistance Ro (m²·K/W). Writes
// the dew point and the inner surface temperature ("%.2f") and the conclusion: "结露!" when the
// surface is colder than the dew point, else "不结露!". When Ro is not a positive finite number, or
// the dew point or the surface temperature is not finite, nothing can be concluded: the texts that
// have no finite value stay empty and the conclusion is "未知结论".
void DewCheckMainDlgCalc(const std::string& p, const std::string& te, const std::string& ti, const std::string& fa,
                         const std::string& ro, std::string& td, std::string& tSurIn, std::string& conclusion);

// True for a conclusion that decides (wet or dry).
bool IsDewVerdict(const std::string& conclusion);

// Dew-point temperature (°C) of air at `t` (°C), pressure `p` (Pa) and relative humidity `fa` (a
// fraction), from the psychrometric chart; NaN when the chart has no such state.
double CalDewpoint(double t, double p, double fa);

// The dew point (°C) of the indoor air under the project's parameters: GetJLJCPara with the pressure
// preset to the climate record's winter pressure, then CalDewpoint of the indoor temperature, the
// pressure and the indoor relative humidity; NaN when they give none. The building's attribute
// "室内空气露点温度" asks for it.
double IndoorDewPoint();

// The temperature-drop coefficient ξ of an external corner for a thermal resistance R (m²·K/W):
// 1.42 for R ≤ 0.4, 1.72 for 0.4 < R < 0.5, 1.73 otherwise (also for NaN).
void ModifyCornerCoCo(double r, double& xi);
