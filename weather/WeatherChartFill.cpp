// WeatherChartFill.cpp - series, values and titles of the weather charts per quantity.
#include "weather/WeatherChartFill.h"

#include "weather/CGraphObject.h"

#include "ui/CComboBox.h"

#include <vector>

const std::array<const char*, kWeatherQuantityCount> kWeatherQuantityNames = {
    "湿球温度", "干球温度", "含湿量", "焓值", "水平面总辐射", "法向直射", "风速"};

namespace {

enum Statistic { kMax, kMean, kMin, kSum };

double Field(const SBasePubData& d, int quantity) {
  switch (quantity) {
  case 0:
    return d.m_dWetBulb;
  case 1:
    return d.m_dDryBulb;
  case 2:
    return d.m_dHumRatio;
  case 3:
    return d.m_dEnthalpy;
  case 4:
    return d.m_dTotalSolar;
  case 5:
    return d.m_dDirectSolar;
  default:
    return d.m_dWindSpeed;
  }
}

bool IsRadiation(int quantity) { return quantity == 4 || quantity == 5; }

template <class Record> SBasePubData Aggregate(const Record& r, Statistic s) {
  SBasePubData out;
  switch (s) {
  case kMax:
    r.CalcMax(out);
    break;
  case kMean:
    r.CalcMean(out);
    break;
  case kMin:
    r.CalcMin(out);
    break;
  case kSum:
    r.CalcSum(out);
    break;
  }
  return out;
}

struct SSeriesDef {
  std::string name;
  Statistic statistic;
};

// The series of a monthly (`period` "月") or daily ("日") chart.
std::vector<SSeriesDef> AggregateSeries(int quantity, const std::string& period, bool meanOnly) {
  const std::string name = kWeatherQuantityNames[static_cast<size_t>(quantity)];
  if (IsRadiation(quantity))
    return {{name, kSum}};
  if (meanOnly)
    return {{name + "--" + period + "平均值", kMean}};
  std::vector<SSeriesDef> defs{{name + "--" + period + "最大值", kMax}, {name + "--" + period + "平均值", kMean}};
  if (quantity != 6)
    defs.push_back({name + "--" + period + "最小值", kMin});
  return defs;
}

// The factor of a radiation total: SI W·h/m² to kJ/m² (day) or MJ/m² (month); IP Btu/ft² to
// kBtu/ft² or MBtu/ft².
double RadiationFactor(int unit, bool month) {
  const double divisor = month ? 1000000.0 : 1000.0;
  return unit == 1 ? 1.0 / divisor : 3600.0 / divisor;
}

void Begin(CGraphObject& chart, const char* xTitle, int quantity, int nodeType, int unit) {
  chart.ClearGraphData();
  chart.SetXAxisTitle(xTitle);
  chart.SetYAxisTitle(WeatherChartYTitle(quantity, nodeType, unit));
}

void End(CGraphObject& chart) {
  chart.SetGraphAnimation(false, 30);
  chart.InvalidateGraph();
}

template <class Map> void FillAggregates(CGraphObject& chart, const Map& children, const std::vector<SSeriesDef>& defs,
                                         int quantity, double radiationFactor) {
  for (const auto& [key, child] : children)
    chart.AddGraphSegment(key.GetShortText());
  for (const SSeriesDef& d : defs)
    chart.AddGraphSeries(d.name);
  for (size_t s = 0; s < defs.size(); ++s) {
    int n = 1;
    for (const auto& [key, child] : children) {
      double v = Field(Aggregate(child, defs[s].statistic), quantity);
      if (IsRadiation(quantity))
        v *= radiationFactor;
      chart.SetGraphValue(n++, static_cast<int>(s) + 1, v);
    }
  }
}

} // namespace

std::string WeatherChartYTitle(int quantity, int nodeType, int unit) {
  const bool ip = unit == 1;
  switch (quantity) {
  case 0:
    return ip ? "湿球温度(℉)" : "湿球温度(℃)";
  case 1:
    return ip ? "干球温度(℉)" : "干球温度(℃)";
  case 2:
    return ip ? "含湿量(磅水/磅干空气)" : "含湿量(g/kg干空气)";
  case 3:
    return ip ? "焓值(Btu/lb)" : "焓值(kJ/kg干空气)";
  case 4:
  case 5: {
    const std::string name = kWeatherQuantityNames[static_cast<size_t>(quantity)];
    if (nodeType == 8)
      return name + (ip ? "--月总辐射量(MBtu/ft2)" : "--月总辐射量(MJ/m2)");
    if (nodeType == 7)
      return name + (ip ? "--日总辐射量(kBtu/ft2)" : "--日总辐射量(KJ/m2)");
    return name + (ip ? "(Btu/ft2)" : "(W/m2)");
  }
  default:
    return ip ? "风速(knots)" : "风速(m/s)";
  }
}

void FillYearChart(CGraphObject& chart, const CYearPubLoad& year, const SWeatherChartChoice& choice) {
  if (choice.quantity < 0 || choice.quantity >= kWeatherQuantityCount)
    return;
  Begin(chart, "月份", choice.quantity, 8, choice.unit);
  FillAggregates(chart, year.Months(), AggregateSeries(choice.quantity, "月", choice.displayType == 1),
                 choice.quantity, RadiationFactor(choice.unit, true));
  End(chart);
}

void FillMonthChart(CGraphObject& chart, const SMonthPubLoad& month, const SWeatherChartChoice& choice) {
  if (choice.quantity < 0 || choice.quantity >= kWeatherQuantityCount)
    return;
  Begin(chart, "日期", choice.quantity, 7, choice.unit);
  FillAggregates(chart, month.Days(), AggregateSeries(choice.quantity, "日", false), choice.quantity,
                 RadiationFactor(choice.unit, false));
  End(chart);
}

void FillDayChart(CGraphObject& chart, const SDayPubLoad& day, const SWeatherChartChoice& choice) {
  if (choice.quantity < 0 || choice.quantity >= kWeatherQuantityCount)
    return;
  Begin(chart, "时刻", choice.quantity, 6, choice.unit);
  for (const auto& [hour, record] : day.Hours())
    chart.AddGraphSegment(hour.GetShortText());
  chart.AddGraphSeries(kWeatherQuantityNames[static_cast<size_t>(choice.quantity)]);
  int n = 1;
  for (const auto& [hour, record] : day.Hours())
    chart.SetGraphValue(n++, 1, Field(record, choice.quantity));
  End(chart);
}

void RefreshWeatherChart(CGraphObject& chart, CComboBox& displayList, const SBaseLoad* record, int quantity,
                         int unit) {
  if (!record)
    return;
  const int type = record->GetType();
  if (type == 8) {
    if (IsRadiation(quantity)) {
      displayList.SetCurSel(1);
      chart.SetGraphType(CGraphObject::kBar);
      displayList.EnableWindow(false);
    } else {
      displayList.EnableWindow(true);
      const int sel = displayList.GetCurSel();
      chart.SetGraphType(sel == 0 ? CGraphObject::kLine : sel == 1 ? CGraphObject::kBar : CGraphObject::kNone);
    }
  }
  const SWeatherChartChoice choice{quantity, displayList.GetCurSel(), unit};
  if (type == 8)
    FillYearChart(chart, static_cast<const CYearPubLoad&>(*record), choice);
  else if (type == 7)
    FillMonthChart(chart, static_cast<const SMonthPubLoad&>(*record), choice);
  else if (type == 6)
    FillDayChart(chart, static_cast<const SDayPubLoad&>(*record), choice);
}
