// WeatherFmt.cpp - reading WEATHER.FMT and filling the weather year.
#include "weather/WeatherFmt.h"

#include "weather/SPubLoad.h"

#include "cad/EdPrompts.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"

#include <cmath>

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

// The hourly columns in the order of the line: (from, width), the integer or real array the value
// goes to, and the name a message uses.
using SIntArray = std::vector<int> CWeatherFmtTable::*;
using SRealArray = std::vector<double> CWeatherFmtTable::*;
using SRealValue = double SBasePubData::*;
struct SColumn {
  size_t from, width;
  SIntArray ints;
  SRealArray reals;
  const char* name;
  SRealValue si; // where ConvertRow puts the value in SI units; null for none
};
constexpr SColumn kColumns[] = {
    {0, 2, &CWeatherFmtTable::m_month, nullptr, "month", nullptr},
    {2, 2, &CWeatherFmtTable::m_day, nullptr, "day", nullptr},
    {4, 2, &CWeatherFmtTable::m_hour, nullptr, "hour", nullptr},
    {6, 5, nullptr, &CWeatherFmtTable::m_wetBulb, "wet bulb", &SBasePubData::m_dWetBulb},
    {11, 5, nullptr, &CWeatherFmtTable::m_dryBulb, "dry bulb", &SBasePubData::m_dDryBulb},
    {16, 6, nullptr, &CWeatherFmtTable::m_pressure, "pressure", &SBasePubData::m_dPressure},
    {22, 5, nullptr, &CWeatherFmtTable::m_cloudAmount, "cloud amount", &SBasePubData::m_dCloudAmount},
    {27, 3, &CWeatherFmtTable::m_snow, nullptr, "snow", nullptr},
    {30, 3, &CWeatherFmtTable::m_rain, nullptr, "rain", nullptr},
    {33, 4, &CWeatherFmtTable::m_windDir, nullptr, "wind direction", nullptr},
    {37, 7, nullptr, &CWeatherFmtTable::m_humRatio, "humidity ratio", &SBasePubData::m_dHumRatio},
    {44, 6, nullptr, &CWeatherFmtTable::m_density, "density", &SBasePubData::m_dDensity},
    // In SI units the enthalpy is computed from the dry bulb and the humidity ratio (below).
    {50, 6, nullptr, &CWeatherFmtTable::m_enthalpy, "enthalpy", nullptr},
    {56, 7, nullptr, &CWeatherFmtTable::m_totalSolar, "total solar", &SBasePubData::m_dTotalSolar},
    {63, 7, nullptr, &CWeatherFmtTable::m_directSolar, "direct solar", &SBasePubData::m_dDirectSolar},
    {70, 3, &CWeatherFmtTable::m_cloudType, nullptr, "cloud type", nullptr},
    {73, 4, nullptr, &CWeatherFmtTable::m_windSpeed, "wind speed", &SBasePubData::m_dWindSpeed},
};
constexpr const SColumn& kDryBulb = kColumns[4];
constexpr const SColumn& kHumRatio = kColumns[10];

// The text of a column, blanks around it aside.
std::string ColumnText(std::string_view line, const SColumn& c) {
  std::string_view text = Column(line, c.from, c.width);
  while (!text.empty() && text.front() == ' ')
    text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ')
    text.remove_suffix(1);
  return std::string(text);
}

// Stores an hourly line as row `row`; false, with the reason, when a column holds no number (a
// blank, stars, text, "nan", a number out of range), the line ends before it, or a value is no
// finite number in SI units (as the weather tables show and export it).
bool StoreRow(std::string_view line, int row, CWeatherFmtTable& t, std::string& why) {
  auto bad = [&](const SColumn& c) {
    why = Column(line, c.from, c.width).size() < c.width
              ? std::string("the line ends before the ") + c.name + " column"
              : std::string("the ") + c.name + " \"" + ColumnText(line, c) + "\" is not a number";
    return false;
  };
  const size_t at = static_cast<size_t>(row);
  for (const SColumn& c : kColumns) {
    const std::string_view text = Column(line, c.from, c.width);
    int i = 0;
    double v = 0.0;
    const bool ok = text.size() == c.width &&
                    (c.ints ? ParseInt(text, i) : ParseDouble(text, v) && std::isfinite(v));
    if (!ok)
      return bad(c);
    if (c.ints)
      (t.*c.ints)[at] = i;
    else
      (t.*c.reals)[at] = v;
  }
  SHourPubLoad si;
  ConvertRow(t, row, true, si);
  for (const SColumn& c : kColumns)
    if (c.si && !std::isfinite(si.*c.si)) {
      why = std::string("the ") + c.name + " \"" + ColumnText(line, c) + "\" is out of range";
      return false;
    }
  if (!std::isfinite(si.m_dEnthalpy)) {
    why = "the enthalpy of the dry bulb \"" + ColumnText(line, kDryBulb) + "\" and the humidity ratio \"" +
          ColumnText(line, kHumRatio) + "\" is out of range";
    return false;
  }
  return true;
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
  int lineNo = 0;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t end = bytes.find('\n', pos);
    if (end == std::string::npos)
      end = bytes.size();
    const bool ended = end < bytes.size();
    std::string_view line(bytes.data() + pos, end - pos);
    pos = end + 1;
    ++lineNo;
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
      // A file cut inside its last line may have cut a number short: refused like a damaged line.
      std::string why = ended ? std::string() : std::string("the file ends inside the line");
      if (!why.empty() || !StoreRow(line, rows++, table, why)) {
        adsout << "\n" << StrFormat("%s: line %d: %s", path, lineNo, why);
        table.m_nRows = 0;
        return 1;
      }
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
