// WeatherFmt.h - reading the DOE-2 converter's text output WEATHER.FMT and filling the weather year.
//
// WEATHER.FMT: 8-bit text, one line per record; lines of one character or none are skipped and not
// counted. The first three counted lines are the header (the data that are not hourly); every later
// one is an hour in fixed columns (0-based character positions), each column, blanks around it
// aside, one decimal number (an integer where the column is one). A column that the line does not
// reach, or that holds stars, text, "nan" or a number out of range, also in SI units (ConvertRow:
// "1e308" °F is no temperature in °C), is no value: the file is refused with its line named, never
// read as 0 or as an infinite value.
#pragma once

#include <string>
#include <vector>

// Rows the hourly table holds; further hourly lines of a file are ignored.
constexpr int kWeatherFmtMaxRows = 9000;
// Characters of a line that are used; the rest of a longer line is skipped.
constexpr size_t kWeatherFmtMaxLine = 255;
// Counted lines a complete file has at least: the three header lines and 8760 hours.
constexpr int kWeatherFmtMinLines = 8763;

// The hourly lines of one reading of WEATHER.FMT, one array of kWeatherFmtMaxRows entries per
// column; row n of every array is the n-th hourly line, in the file's own units.
class CWeatherFmtTable {
public:
  CWeatherFmtTable();

  int m_nRows = 0;
  std::vector<int> m_month, m_day, m_hour;
  std::vector<double> m_wetBulb;      // °F
  std::vector<double> m_dryBulb;      // °F
  std::vector<double> m_pressure;     // inches of mercury
  std::vector<double> m_cloudAmount;  // tenths of sky cover
  std::vector<int> m_snow, m_rain;    // 0 no, 1 yes
  std::vector<int> m_windDir;         // 0-15 clockwise from north, 16 calm
  std::vector<double> m_humRatio;     // lb water / lb dry air
  std::vector<double> m_density;      // lb/ft³
  std::vector<double> m_enthalpy;     // Btu/lb
  std::vector<double> m_totalSolar;   // Btu/(h·ft²), on the horizontal
  std::vector<double> m_directSolar;  // Btu/(h·ft²), direct normal
  std::vector<int> m_cloudType;       // 0, 1 or 2
  std::vector<double> m_windSpeed;    // knots
};

// Reads `path` into `table`: 0 when the file was read completely (more than 8762 counted lines),
// after writing its three header lines to "doe2.1e\EXE\noTimeWeaDataFile.txt"; 1 otherwise, with
// "\nWEATHER.FMT文件打开出错!" (unreadable), "\n<path>: line N: <reason>" (an hourly line with a
// column that holds no number, or a file that ends inside an hourly line; the table then holds no
// rows) or "\n生成的WEATHER.FMT文件数据不全!\n" (too short) on the command line.
int ReadWeatherFmt(const std::string& path, CWeatherFmtTable& table);

// Reads `path` and refills g_yearPubLoad: row n becomes hour n of a common year from 1 January
// 0:00 to 31 December 23:00 (a leap file's 29 February thus reads as 1 March and its last day is
// dropped). With `si` the values are converted to SI units (ConvertRow). A user break stops the
// filling before a day; the year keeps the days filled so far and the result is still true. False,
// with "\n气象数据获取出错!", when the file cannot be read; the year then keeps its old content.
bool FillYearWeather(const std::string& path, bool si);

class SBasePubData;
// Stores row `row` of `table` into `out`, converted to SI units when `si`: °F to °C, inches of
// mercury to Pa, lb/lb to g/kg, lb/ft³ to kg/m³, Btu/(h·ft²) to W/m², knots to m/s, and the enthalpy
// computed from the converted dry bulb and humidity ratio (kJ/kg dry air).
void ConvertRow(const CWeatherFmtTable& table, int row, bool si, SBasePubData& out);

// Moist-air enthalpy, kJ/kg dry air, of dry-bulb `t` (°C) and humidity ratio `d` (g/kg dry air):
// 1.005 t + d (2500 + 1.84 t) / 1000.
double MoistAirEnthalpy(double t, double d);
