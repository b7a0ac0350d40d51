// SPubLoad.h - the hourly weather records of one year and their day and month aggregates.
//
// The year holds its months, a month its days, a day its hours, each container ordered by its time
// key and owning its records by value (std::map: references to records stay valid while others are
// added). The records carry weather quantities only, although their names end in Load. Units are
// those of the filling: SI (°C, Pa, g/kg, kg/m³, kJ/kg, W/m², m/s) when the year was filled in SI,
// the DOE-2 file's inch-pound units (°F, inHg, lb/lb, lb/ft³, Btu/lb, Btu/(h·ft²), knots) otherwise.
#pragma once

#include "weather/STimeKeys.h"

#include <map>

// The weather quantities of one hour or of one aggregate of hours. A new record is all zero.
class SBasePubData {
public:
  virtual ~SBasePubData() = default;

  double m_dWetBulb = 0;     // wet-bulb temperature, °C or °F
  double m_dDryBulb = 0;     // dry-bulb temperature, °C or °F
  double m_dPressure = 0;    // atmospheric pressure, Pa or inches of mercury
  double m_dCloudAmount = 0; // cloud amount, tenths of sky cover (0-10)
  int m_nSnow = 0;           // snow flag, 0 or 1
  int m_nRain = 0;           // rain flag, 0 or 1
  int m_nWindDir = 0;        // wind direction code: 0-15 clockwise from north, 16 calm
  double m_dHumRatio = 0;    // humidity ratio, g/kg dry air or lb/lb
  double m_dDensity = 0;     // air density, kg/m³ or lb/ft³
  double m_dEnthalpy = 0;    // enthalpy, kJ/kg dry air or Btu/lb
  double m_dTotalSolar = 0;  // total solar radiation on the horizontal, W/m² or Btu/(h·ft²)
  double m_dDirectSolar = 0; // direct normal solar radiation, W/m² or Btu/(h·ft²)
  int m_nCloudType = 0;      // cloud type, 0, 1 or 2
  double m_dWindSpeed = 0;   // wind speed, m/s or knots
};

// The common base of the hourly record and the containers; the type code tells a record's level
// where only a base pointer is at hand (tree items).
class SBaseLoad {
public:
  virtual ~SBaseLoad() = default;
  virtual int GetType() const = 0;
};

// One hour (type code 5).
class SHourPubLoad : public SBasePubData, public SBaseLoad {
public:
  int GetType() const override { return 5; }
};

// One day's hours (type code 6). The aggregates of an empty day leave `out` all zero.
class SDayPubLoad : public SBaseLoad {
public:
  int GetType() const override { return 6; }
  // The record of `hour`, created zeroed when missing.
  SHourPubLoad& GetHour(const SHourCls& hour) { return m_hours[hour]; }
  const std::map<SHourCls, SHourPubLoad>& Hours() const { return m_hours; }
  // Per field: the mean (int fields divided as ints, so truncated), maximum, minimum or sum of the
  // hours.
  void CalcMean(SBasePubData& out) const;
  void CalcMax(SBasePubData& out) const;
  void CalcMin(SBasePubData& out) const;
  void CalcSum(SBasePubData& out) const;

private:
  std::map<SHourCls, SHourPubLoad> m_hours;
};

// One month's days (type code 7). Each aggregate combines the days' aggregates of the same kind,
// so the mean is the mean of the daily means (int fields truncated twice).
class SMonthPubLoad : public SBaseLoad {
public:
  int GetType() const override { return 7; }
  SDayPubLoad& GetDay(const SDateCls& date) { return m_days[date]; }
  const std::map<SDateCls, SDayPubLoad>& Days() const { return m_days; }
  void CalcMean(SBasePubData& out) const;
  void CalcMax(SBasePubData& out) const;
  void CalcMin(SBasePubData& out) const;
  void CalcSum(SBasePubData& out) const;

private:
  std::map<SDateCls, SDayPubLoad> m_days;
};

// The year's months. Has no aggregate of its own.
class SYearPubLoad : public SBaseLoad {
public:
  SMonthPubLoad& GetMonth(const SMonthCls& month) { return m_months[month]; }
  const std::map<SMonthCls, SMonthPubLoad>& Months() const { return m_months; }
  // Destroys all months, days and hours.
  void Clear() { m_months.clear(); }
  bool IsEmpty() const { return m_months.empty(); }

private:
  std::map<SMonthCls, SMonthPubLoad> m_months;
};

// The year as a record with a time key (type code 8); the key is not used.
class CYearPubLoad : public SYearPubLoad, public SCalcTypeCls {
public:
  int GetType() const override { return 8; }
};

// The one weather year of the plug-in: empty until the first successful filling, refilled whole by
// each (FillYearWeather).
extern CYearPubLoad g_yearPubLoad;
