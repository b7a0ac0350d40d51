// WeatherHeader.h - the three header lines of WEATHER.FMT (the data that are not hourly) as the
// annual weather dialog shows them: the caption of the dialog and the fields of the non-hourly data
// dialog.
//
// Line 1: title (columns 0-19), representative year (20-24; "-999" means unknown), latitude
// (25-32), longitude (33-40), time zone (41-45). Line 2: the sky clearness of the twelve months,
// 6 columns each. Line 3: the monthly mean ground temperature in degrees Rankine, 6 columns each.
#pragma once

#include <array>
#include <string>
#include <vector>

struct SWeatherHeaderFields {
  std::string title, year, latitude, longitude, timeZone;
  std::array<std::string, 12> clearness;
  // °C (SI) or °F (inch-pound), one decimal, trimmed; "－" for a field that is blank or not a number.
  std::array<std::string, 12> groundTemperature;
};

// The fields of `lines` (missing lines read as empty) in `unit` (0 SI, 1 inch-pound).
SWeatherHeaderFields ParseWeatherHeader(const std::vector<std::string>& lines, int unit);

// The caption "地区:<file>  东经:<longitude>  北纬:<latitude>" from header line 1 split at blanks:
// the longitude is the third word from the end, the latitude the fourth, each without "-"; the file
// name loses a ".bin" or ".BIN" ending. False, leaving `caption` as it is, for four words or fewer.
bool WeatherCaption(const std::string& line1, const std::string& fileName, std::string& caption);

// Reads up to three header lines of more than one character from `path` (each cut to 255
// characters) and deletes the file. False, changing nothing, when it cannot be opened.
bool ReadWeatherHeaderFile(const std::string& path, std::vector<std::string>& lines);
