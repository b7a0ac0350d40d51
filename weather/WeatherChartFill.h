// WeatherChartFill.h - the chart of the annual weather dialog for a node of the weather year and a
// quantity: axis titles, one category per child of the node, the series with their names and the
// value of every point, in SI or inch-pound labels.
//
// Quantity codes (the index of the chart view's quantity list): 0 wet bulb, 1 dry bulb, 2 humidity
// ratio, 3 enthalpy, 4 total horizontal radiation, 5 direct normal radiation, 6 wind speed.
// Radiation is charted as totals: a month's in MJ/m² (SI: Σ W·h/m² × 3600 / 1e6) or MBtu/ft² (IP:
// Σ Btu/ft² / 1e6), a day's in kJ/m² (Σ × 3600 / 1000) or kBtu/ft² (Σ / 1000), an hour's as it
// stands.
#pragma once

#include "weather/SPubLoad.h"

#include <array>
#include <string>

class CComboBox;
class CGraphObject;

constexpr int kWeatherQuantityCount = 7;
// The texts of the quantity list, in code order.
extern const std::array<const char*, kWeatherQuantityCount> kWeatherQuantityNames;

// What the chart shows besides the node: the quantity, the display type (0 line "折线图", 1 bar
// "柱状图") and the unit system (0 SI, 1 inch-pound).
struct SWeatherChartChoice {
  int quantity = 0;
  int displayType = 0;
  int unit = 0;
};

// The vertical axis title for `nodeType` (8 year, 7 month, 6 day).
std::string WeatherChartYTitle(int quantity, int nodeType, int unit);

// The monthly chart of the year, the daily chart of a month, the hourly chart of a day. Each starts
// from an empty chart, fills it, switches animation off and repaints the window. A quantity
// outside 0-6 leaves the chart unchanged.
void FillYearChart(CGraphObject& chart, const CYearPubLoad& year, const SWeatherChartChoice& choice);
void FillMonthChart(CGraphObject& chart, const SMonthPubLoad& month, const SWeatherChartChoice& choice);
void FillDayChart(CGraphObject& chart, const SDayPubLoad& day, const SWeatherChartChoice& choice);

// The refresh of the chart for `record` (null: nothing). On the year node the display-type list
// decides the graph type, except for radiation, which forces bars and disables the list; month and
// day nodes keep the graph type. The display type of the fill is the list's selection.
void RefreshWeatherChart(CGraphObject& chart, CComboBox& displayList, const SBaseLoad* record, int quantity,
                         int unit);
