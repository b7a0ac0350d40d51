// JiangSuLookup.cpp - lookups of the Jiangsu tables.
#include "JiangSuLookup.h"

#ifdef VESK_PROVINCE_JIANGSU
#include "CQxcsItem.h"
#include "DesignDayClimate.h"

#include <cmath>

namespace JiangSu {

namespace {
// Answers the Jiangsu lookups from sources tried in a fixed order: a preset or trade-off value
// where the function takes one, then the built-in city row, then the climate record. The FindCity
// overload for records is the shared gate to the city rows. The coefficient lookups check or
// replace their indices before they read a table, and nothing here keeps state.
constexpr const char* kProvince = "江苏";
constexpr int kOldTempCity = 15009;
constexpr double kOldSummerMean = 26.6; // °C
// East..up, else north.
int Row5(int orient) { return orient >= 0 && orient <= 4 ? orient : 3; }
} // namespace

Zone ZoneOf(std::string_view regionText) { return regionText == "寒冷" ? kCold : kHotSummerColdWinter; }

int WeightRow(int weightType) { return weightType >= 0 && weightType <= 2 ? weightType : 1; }

const SJsCityRow* FindCity(int cityNo) {
  for (const SJsCityRow& row : g_JsCityTable)
    if (row.no == cityNo)
      return &row;
  return nullptr;
}

const SJsCityRow* FindCity(const CQxcsItem& city) {
  return city.m_sProvince == kProvince ? FindCity(city.m_iNo) : nullptr;
}

std::optional<double> HeatOutdoorTemp(CQxcsItem& city) {
  if (const SJsCityRow* row = FindCity(city))
    return row->heatTemp;
  double t = 0.0;
  if (city.GetHeatingPeriodAvgTemp(t))
    return t;
  return std::nullopt;
}

std::optional<int> HeatingDays(CQxcsItem& city, double presetDays) {
  // The cast truncates, so adding 0.5 rounds: 96.6 becomes 97. A preset of 0 counts as given,
  // while the default -1 falls through.
  if (presetDays > -0.1)
    return static_cast<int>(presetDays + 0.5);
  if (const SJsCityRow* row = FindCity(city))
    return row->heatDays;
  const int days = city.GetHeatingDay();
  return days > 0 ? std::optional<int>(days) : std::nullopt;
}

std::optional<int> AirConditionDays(const CQxcsItem& city, std::optional<double> tradeOffDays) {
  if (tradeOffDays)
    return static_cast<int>(std::lround(*tradeOffDays));
  if (const SJsCityRow* row = FindCity(city))
    return row->acDays;
  // The record's count is -1 when unset and 0 when its column is empty.
  const int days = static_cast<int>(city.GetAirConditionDay());
  return days > 0 ? std::optional<int>(days) : std::nullopt;
}

std::optional<double> SummerMeanTemp(const CQxcsItem& city, bool useOldTemp) {
  // Tested ahead of the table, whose row for 15009 would answer 27.0.
  if (useOldTemp && city.m_iNo == kOldTempCity && city.m_sProvince == kProvince)
    return kOldSummerMean;
  if (const SJsCityRow* row = FindCity(city))
    return row->summerMean;
  return RecordValue(city, "v15");
}

double QERL(const CQxcsItem& city) {
  const SJsCityRow* row = FindCity(city);
  return row ? row->qERL : kJsOtherQERL;
}

double Epsilon(int orient, Zone zone) {
  if (orient < 0 || orient > 4)
    return 1.0;
  return g_JsEpsilon[orient][zone == kCold ? 0 : 1];
}

double WinEpsilon(int windowKind, bool shaded, Zone zone) {
  // Rows pair up by kind, shaded first: kind 2 without shading gives 2 + 1 = 3, so 0.50 in the
  // cold zone.
  const int row = (windowKind <= 1 ? 0 : 2) + (shaded ? 0 : 1);
  return g_JsWinEpsilon[row][zone == kCold ? 0 : 1];
}

// D1 and D2 keep the cold zone at index 1, the ε tables at index 0.
double D1(Zone zone, int orient) { return g_JsD1[zone == kCold ? 1 : 0][Row5(orient)]; }
double D2(Zone zone, int orient) { return g_JsD2[zone == kCold ? 1 : 0][Row5(orient)]; }

double CLQ(int hour, int orient, int weightType) {
  if (hour < 5 || hour > 17)
    return 0.0;
  // CLQ has no row for up, so orientation 4 reads north here, although Row5 keeps it.
  const int row = orient >= 0 && orient <= 3 ? orient : 3;
  return g_JsCLQ[row][WeightRow(weightType)][hour - 5];
}

} // namespace JiangSu
#endif
