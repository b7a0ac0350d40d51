// WeatherFmt.cpp - reading WEATHER.FMT and filling the weather year.
#include "weather/WeatherFmt.h"

#include "weather/SPubLoad.h"

#include "cad/EdPrompts.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/FileIO.h"
#include "base/NumberText.h"

#include <string_view>

namespace {

// Unit factors of the SI conversion, fixed for this analysis so that its tables and charts stay
// comparable from year to year. Degrees: (°F - 32) × 5 / 9. For comparison, NIST SP 811 (2008),
// appendix B.9: 1 lb/ft³ = 16.01846 kg/m³, 1 Btu(thermochemical)/(h·ft²) = 3.152481 W/m²,
// 1 knot = 0.5144444 m/s, 1 inHg = 3386.389 Pa at 32 °F and 3376.85 Pa at 60 °F.
constexpr double kPaPerInHg = 3385.312;
constexpr double kGramsPerKgPerLbPerLb = 1000.0;
constexpr double kKgM3PerLbFt3 = 16.018459;
constexpr double kWm2PerBtuHFt2 = 3.15248;
constexpr double kMsPerKnot = 0.51444;

double Celsius(double f) { return (f - 32) * 5 / 9; }

// The column [from, from + width) of `line`, shorter or empty when the line ends first.
std::string_view Column(std::string_view line, size_t from, size_t width) {
  if (from >= line.size())
    return {};
  return line.substr(from, width);
}

void StoreRow(std::string_view line, int row, CWeatherFmtTable& t) {
  t.m_month[row] = AtoiC(Column(line, 0, 2));
  t.m_day[row] = AtoiC(Column(line, 2, 2));
  t.m_hour[row] = AtoiC(Column(line, 4, 2));
  t.m_wetBulb[row] = AtofC(Column(line, 6, 5));
  t.m_dryBulb[row] = AtofC(Column(line, 11, 5));
  t.m_pressure[row] = AtofC(Column(line, 16, 6));
  t.m_cloudAmount[row] = AtofC(Column(line, 22, 5));
  t.m_snow[row] = AtoiC(Column(line, 27, 3));
  t.m_rain[row] = AtoiC(Column(line, 30, 3));
  t.m_windDir[row] = AtoiC(Column(line, 33, 4));
  t.m_humRatio[row] = AtofC(Column(line, 37, 7));
  t.m_density[row] = AtofC(Column(line, 44, 6));
  t.m_enthalpy[row] = AtofC(Column(line, 50, 6));
  t.m_totalSolar[row] = AtofC(Column(line, 56, 7));
  t.m_directSolar[row] = AtofC(Column(line, 63, 7));
  t.m_cloudType[row] = AtoiC(Column(line, 70, 3));
  t.m_windSpeed[row] = AtofC(Column(line, 73, 4));
}

} // namespace

CWeatherFmtTable::CWeatherFmtTable()
    : m_month(kWeatherFmtMaxRows), m_day(kWeatherFmtMaxRows), m_hour(kWeatherFmtMaxRows),
      m_wetBulb(kWeatherFmtMaxRows), m_dryBulb(kWeatherFmtMaxRows), m_pressure(kWeatherFmtMaxRows),
      m_cloudAmount(kWeatherFmtMaxRows), m_snow(kWeatherFmtMaxRows), m_rain(kWeatherFmtMaxRows),
      m_windDir(kWeatherFmtMaxRows), m_humRatio(kWeatherFmtMaxRows), m_density(kWeatherFmtMaxRows),
      m_enthalpy(kWeatherFmtMaxRows), m_totalSolar(kWeatherFmtMaxRows), m_directSolar(kWeatherFmtMaxRows),
      m_cloudType(kWeatherFmtMaxRows), m_windSpeed(kWeatherFmtMaxRows) {}

int ReadWeatherFmt(const std::string& path, CWeatherFmtTable& table) {
  if (path.empty())
    return 1;
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) {
    adsout << "\nWEATHER.FMT文件打开出错!";
    return 1;
  }
  std::string header;
  int counted = 0;
  int rows = 0;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t end = bytes.find('\n', pos);
    if (end == std::string::npos)
      end = bytes.size();
    std::string_view line(bytes.data() + pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    // Only the first 255 characters of a line are used; the rest of it is skipped, not read as a
    // line of its own.
    if (line.size() > kWeatherFmtMaxLine)
      line = line.substr(0, kWeatherFmtMaxLine);
    if (line.size() <= 1)
      continue;
    ++counted;
    if (counted <= 3) {
      header.append(line);
      header += '\n';
    } else if (rows < kWeatherFmtMaxRows) {
      StoreRow(line, rows++, table);
    }
    // Hourly lines beyond kWeatherFmtMaxRows are counted but not stored.
  }
  table.m_nRows = rows;
  if (counted >= kWeatherFmtMinLines) {
    // The header bytes are written as the file holds them (8-bit text of the system code page).
    WriteFileAtomic(ResolvePath("doe2.1e\\EXE\\noTimeWeaDataFile.txt"), header);
    return 0;
  }
  adsout << "\n生成的WEATHER.FMT文件数据不全!\n";
  return 1;
}

double MoistAirEnthalpy(double t, double d) { return 1.005 * t + d * (2500 + 1.84 * t) * 0.001; }

void ConvertRow(const CWeatherFmtTable& t, int row, bool si, SBasePubData& out) {
  out.m_dCloudAmount = t.m_cloudAmount[row];
  out.m_nSnow = t.m_snow[row];
  out.m_nRain = t.m_rain[row];
  out.m_nWindDir = t.m_windDir[row];
  out.m_nCloudType = t.m_cloudType[row];
  if (!si) {
    out.m_dWetBulb = t.m_wetBulb[row];
    out.m_dDryBulb = t.m_dryBulb[row];
    out.m_dPressure = t.m_pressure[row];
    out.m_dHumRatio = t.m_humRatio[row];
    out.m_dDensity = t.m_density[row];
    out.m_dEnthalpy = t.m_enthalpy[row];
    out.m_dTotalSolar = t.m_totalSolar[row];
    out.m_dDirectSolar = t.m_directSolar[row];
    out.m_dWindSpeed = t.m_windSpeed[row];
    return;
  }
  out.m_dWetBulb = Celsius(t.m_wetBulb[row]);
  out.m_dDryBulb = Celsius(t.m_dryBulb[row]);
  out.m_dPressure = t.m_pressure[row] * kPaPerInHg;
  out.m_dHumRatio = t.m_humRatio[row] * kGramsPerKgPerLbPerLb;
  out.m_dDensity = t.m_density[row] * kKgM3PerLbFt3;
  // The file's enthalpy is not used in SI: it is computed from the converted values.
  out.m_dEnthalpy = MoistAirEnthalpy(out.m_dDryBulb, out.m_dHumRatio);
  out.m_dTotalSolar = t.m_totalSolar[row] * kWm2PerBtuHFt2;
  out.m_dDirectSolar = t.m_directSolar[row] * kWm2PerBtuHFt2;
  out.m_dWindSpeed = t.m_windSpeed[row] * kMsPerKnot;
}

bool FillYearWeather(const std::string& path, bool si) {
  CWeatherFmtTable table;
  if (ReadWeatherFmt(path, table) == 1) {
    adsout << "\n气象数据获取出错!";
    return false;
  }
  g_yearPubLoad.Clear();
  SDateCls date(1, 1);
  int row = 0;
  for (;;) {
    if (acedUsrBrk())
      break;
    SDayPubLoad& day = g_yearPubLoad.GetMonth(SMonthCls(date.GetMonth())).GetDay(date);
    for (int h = 0; h < 24 && row < table.m_nRows; ++h, ++row)
      ConvertRow(table, row, si, day.GetHour(SHourCls(h)));
    if (date == g_endDate || row >= table.m_nRows)
      break;
    date.NextDay();
  }
  return true;
}
