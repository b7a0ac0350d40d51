// JiangSuLookup.cpp - lookups of the Jiangsu tables.
#include "JiangSuLookup.h"

#ifdef VESK_PROVINCE_JIANGSU
#include "CQxcsItem.h"

#include <cmath>

namespace JiangSu {

namespace {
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

double HeatOutdoorTemp(CQxcsItem& city) {
  if (const SJsCityRow* row = FindCity(city.m_iNo))
    return row->heatTemp;
  double t = 0.0;
  return city.GetHeatingPeriodAvgTemp(t) ? t : 0.0;
}

int HeatingDays(CQxcsItem& city, double presetDays) {
  if (presetDays > -0.1)
    return static_cast<int>(presetDays + 0.5);
  if (const SJsCityRow* row = FindCity(city.m_iNo))
    return row->heatDays;
  return city.GetHeatingDay();
}

int AirConditionDays(const CQxcsItem& city, std::optional<double> tradeOffDays) {
  if (tradeOffDays)
    return static_cast<int>(std::lround(*tradeOffDays));
  if (const SJsCityRow* row = FindCity(city.m_iNo))
    return row->acDays;
  return static_cast<int>(city.GetAirConditionDay());
}

double SummerMeanTemp(const CQxcsItem& city, bool useOldTemp) {
  if (useOldTemp && city.m_iNo == kOldTempCity)
    return kOldSummerMean;
  if (const SJsCityRow* row = FindCity(city.m_iNo))
    return row->summerMean;
  return city.GetValue("v15");
}

double QERL(int cityNo) {
  const SJsCityRow* row = FindCity(cityNo);
  return row ? row->qERL : kJsOtherQERL;
}

double Epsilon(int orient, Zone zone) {
  if (orient < 0 || orient > 4)
    return 1.0;
  return g_JsEpsilon[orient][zone == kCold ? 0 : 1];
}

double WinEpsilon(int windowKind, bool shaded, Zone zone) {
  const int row = (windowKind <= 1 ? 0 : 2) + (shaded ? 0 : 1);
  return g_JsWinEpsilon[row][zone == kCold ? 0 : 1];
}

double D1(Zone zone, int orient) { return g_JsD1[zone == kCold ? 1 : 0][Row5(orient)]; }
double D2(Zone zone, int orient) { return g_JsD2[zone == kCold ? 1 : 0][Row5(orient)]; }

double CLQ(int hour, int orient, int weightType) {
  if (hour < 5 || hour > 17)
    return 0.0;
  const int row = orient >= 0 && orient <= 3 ? orient : 3;
  return g_JsCLQ[row][WeightRow(weightType)][hour - 5];
}

} // namespace JiangSu
#endif
