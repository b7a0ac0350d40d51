// JiangSuLookup.h - lookups of the Jiangsu tables by city, zone, orientation, weight type and hour.
//
// A city not in the city table takes its values from its climate record and the limit 12.8; a value
// the record does not hold either is unknown (no value), never 0. Only a city of the province finds
// a row of the table: the numbers of other provinces' cities may coincide with the table's. An
// orientation outside east..up reads the north row; an hour outside the tabulated ones gives 0.
#pragma once

#include "ProvinceVariant.h"

#ifdef VESK_PROVINCE_JIANGSU
#include "JiangSuTables.h"

#include <optional>
#include <string_view>

class CQxcsItem;

namespace JiangSu {

enum Zone { kHotSummerColdWinter = 0, kCold = 1 };
// The zone of the applied standard's region text: cold for "寒冷", else hot-summer-cold-winter.
Zone ZoneOf(std::string_view regionText);
// The weight type as the tables read it: 0 heavy, 1 medium, 2 light; any other value is medium.
int WeightRow(int weightType);

// The first row of the city number, or null.
const SJsCityRow* FindCity(int cityNo);
// The row of a climate record: the first row of its number when its province is "江苏", else null.
const SJsCityRow* FindCity(const CQxcsItem& city);
// Heating outdoor temperature t_e (°C): the table, else the record's heating-period mean; none when
// the record leaves it empty.
std::optional<double> HeatOutdoorTemp(CQxcsItem& city);
// Heating days: a preset value above -0.1 (rounded), else the table, else the record's; none when
// the record holds no positive count.
std::optional<int> HeatingDays(CQxcsItem& city, double presetDays = -1.0);
// Air-conditioning days: the trade-off item's value (rounded half away from zero) when given, else
// the table, else the record's whole days; none when the record holds no positive count.
std::optional<int> AirConditionDays(const CQxcsItem& city, std::optional<double> tradeOffDays = std::nullopt);
// Summer daily mean t_wp (°C): with `useOldTemp`, city 15009 gives 26.6; else the table, else the
// record's "v15"; none when the record leaves it empty.
std::optional<double> SummerMeanTemp(const CQxcsItem& city, bool useOldTemp);
// Air-conditioning electricity limit qERL (kWh/m²).
double QERL(const CQxcsItem& city);

// ε of opaque elements and doors by orientation; 1.0 above up and for -1.
double Epsilon(int orient, Zone zone);
// ε of windows by window kind (1 and below: kind-1 rows; larger: kinds 2-3) and external shading.
double WinEpsilon(int windowKind, bool shaded, Zone zone);
// Solar gain factors of windows (W/m²).
double D1(Zone zone, int orient);
double D2(Zone zone, int orient);
// Cooling load coefficient of window solar gain at the design-day hour index (5..17, else 0).
double CLQ(int hour, int orient, int weightType);

} // namespace JiangSu
#endif
