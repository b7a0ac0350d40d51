// SPubLoad.cpp - aggregates of the hourly weather records.
#include "weather/SPubLoad.h"

#include <vector>

// Condenses hourly weather records into one record per day or month, field by field. A day's Calc
// method copies its hours into a list and hands it to Combine; a month's first asks each day for
// the same kind of aggregate and then combines those results. Nothing is cached, so a call works
// from the records stored at that moment.
CYearPubLoad g_yearPubLoad;

namespace {

enum class Agg { Mean, Max, Min, Sum };

// Applies one aggregate field by field over `items`; an empty list leaves `out` zero.
void Combine(const std::vector<SBasePubData>& items, Agg kind, SBasePubData& out) {
  // Drops what the caller left in out; the sums below start from these zeros.
  out = SBasePubData();
  if (items.empty())
    return;
  if (kind == Agg::Max || kind == Agg::Min) {
    // Starting from the first item and not from zero matters for negative values: the maximum of
    // -5 and -3 must be -3, not 0.
    out = items.front();
    // A later element replaces a value when greater (less) than or equal to it.
    const auto take = [kind](auto& acc, auto v) {
      if (kind == Agg::Max ? v >= acc : v <= acc)
        acc = v;
    };
    for (size_t i = 1; i < items.size(); ++i) {
      const SBasePubData& e = items[i];
      // Each field is taken on its own, so the result may join the temperature of one hour with
      // the wind of another.
      take(out.m_dWetBulb, e.m_dWetBulb);
      take(out.m_dDryBulb, e.m_dDryBulb);
      take(out.m_dPressure, e.m_dPressure);
      take(out.m_dCloudAmount, e.m_dCloudAmount);
      take(out.m_nSnow, e.m_nSnow);
      take(out.m_nRain, e.m_nRain);
      take(out.m_nWindDir, e.m_nWindDir);
      take(out.m_dHumRatio, e.m_dHumRatio);
      take(out.m_dDensity, e.m_dDensity);
      take(out.m_dEnthalpy, e.m_dEnthalpy);
      take(out.m_dTotalSolar, e.m_dTotalSolar);
      take(out.m_dDirectSolar, e.m_dDirectSolar);
      take(out.m_nCloudType, e.m_nCloudType);
      take(out.m_dWindSpeed, e.m_dWindSpeed);
    }
    return;
  }
  for (const SBasePubData& e : items) {
    out.m_dWetBulb += e.m_dWetBulb;
    out.m_dDryBulb += e.m_dDryBulb;
    out.m_dPressure += e.m_dPressure;
    out.m_dCloudAmount += e.m_dCloudAmount;
    out.m_nSnow += e.m_nSnow;
    out.m_nRain += e.m_nRain;
    out.m_nWindDir += e.m_nWindDir;
    out.m_dHumRatio += e.m_dHumRatio;
    out.m_dDensity += e.m_dDensity;
    out.m_dEnthalpy += e.m_dEnthalpy;
    out.m_dTotalSolar += e.m_dTotalSolar;
    out.m_dDirectSolar += e.m_dDirectSolar;
    out.m_nCloudType += e.m_nCloudType;
    out.m_dWindSpeed += e.m_dWindSpeed;
  }
  // Mean and Sum share the additions above; only Mean goes on to divide.
  if (kind == Agg::Sum)
    return;
  // The int fields divide by n, the double fields by d. Ten snow hours in 24 give 10 / 24 = 0, so
  // a day's mean flag is 1 only when it snowed in every hour.
  const int n = static_cast<int>(items.size());
  const double d = n;
  out.m_dWetBulb /= d;
  out.m_dDryBulb /= d;
  out.m_dPressure /= d;
  out.m_dCloudAmount /= d;
  out.m_nSnow /= n; // int fields: truncated toward zero
  out.m_nRain /= n;
  out.m_nWindDir /= n;
  out.m_dHumRatio /= d;
  out.m_dDensity /= d;
  out.m_dEnthalpy /= d;
  out.m_dTotalSolar /= d;
  out.m_dDirectSolar /= d;
  out.m_nCloudType /= n;
  out.m_dWindSpeed /= d;
}

std::vector<SBasePubData> HoursOf(const std::map<SHourCls, SHourPubLoad>& hours) {
  std::vector<SBasePubData> v;
  v.reserve(hours.size());
  for (const auto& [key, rec] : hours)
    v.push_back(static_cast<const SBasePubData&>(rec));
  return v;
}

std::vector<SBasePubData> DaysOf(const std::map<SDateCls, SDayPubLoad>& days, Agg kind) {
  std::vector<SBasePubData> v;
  v.reserve(days.size());
  // A day without hours still adds an all-zero record, which counts in the month's mean, maximum
  // and minimum.
  for (const auto& [key, day] : days) {
    SBasePubData d;
    switch (kind) {
    case Agg::Mean: day.CalcMean(d); break;
    case Agg::Max: day.CalcMax(d); break;
    case Agg::Min: day.CalcMin(d); break;
    case Agg::Sum: day.CalcSum(d); break;
    }
    v.push_back(d);
  }
  return v;
}

} // namespace

void SDayPubLoad::CalcMean(SBasePubData& out) const { Combine(HoursOf(m_hours), Agg::Mean, out); }
void SDayPubLoad::CalcMax(SBasePubData& out) const { Combine(HoursOf(m_hours), Agg::Max, out); }
void SDayPubLoad::CalcMin(SBasePubData& out) const { Combine(HoursOf(m_hours), Agg::Min, out); }
void SDayPubLoad::CalcSum(SBasePubData& out) const { Combine(HoursOf(m_hours), Agg::Sum, out); }

// Days weigh the same whatever their number of hours: one with 24 hours at 10 and one with 12
// hours at 20 give 15, where the mean over the hours would be 13.3.
void SMonthPubLoad::CalcMean(SBasePubData& out) const { Combine(DaysOf(m_days, Agg::Mean), Agg::Mean, out); }
void SMonthPubLoad::CalcMax(SBasePubData& out) const { Combine(DaysOf(m_days, Agg::Max), Agg::Max, out); }
void SMonthPubLoad::CalcMin(SBasePubData& out) const { Combine(DaysOf(m_days, Agg::Min), Agg::Min, out); }
void SMonthPubLoad::CalcSum(SBasePubData& out) const { Combine(DaysOf(m_days, Agg::Sum), Agg::Sum, out); }
