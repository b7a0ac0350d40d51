// WindStatistics.cpp - wind direction frequencies, mean speeds and the calm fraction of a period.
#include "weather/WindStatistics.h"

#include "weather/SPubLoad.h"

#include "draftkernel/XPushPrec.h"

#include <cmath>
#include <utility>

namespace {

const char* const kNames[kWindDirections] = {"北", "北东北", "东北", "东东北", "东", "东东南", "东南", "南东南",
                                             "南", "南西南", "西南", "西西南", "西", "西西北", "西北", "北西北"};

const SWindPeriod kPeriods[kWindPeriodCount] = {
    {"[全年]", 1, 1, 12, 31}, {"[春季]", 3, 1, 5, 31},   {"[夏季]", 6, 1, 8, 31},   {"[秋季]", 9, 1, 11, 30},
    {"[冬季]", 12, 1, 2, 28}, {"1月", 1, 1, 1, 31},      {"2月", 2, 1, 2, 28},      {"3月", 3, 1, 3, 31},
    {"4月", 4, 1, 4, 30},     {"5月", 5, 1, 5, 31},      {"6月", 6, 1, 6, 30},      {"7月", 7, 1, 7, 31},
    {"8月", 8, 1, 8, 31},     {"9月", 9, 1, 9, 30},      {"10月", 10, 1, 10, 31},   {"11月", 11, 1, 11, 30},
    {"12月", 12, 1, 12, 31},  {"其他", 0, 0, 0, 0},
};

int Compare(const SWindHour& h, const SWindTime& t) {
  if (h.month != t.month)
    return h.month < t.month ? -1 : 1;
  if (h.day != t.day)
    return h.day < t.day ? -1 : 1;
  if (h.hour != t.hour)
    return h.hour < t.hour ? -1 : 1;
  return 0;
}

void Take(const std::vector<SWindHour>& input, const SWindTime& from, const SWindTime& to,
          std::vector<SWindHour>& out) {
  for (const SWindHour& h : input)
    if (Compare(h, from) >= 0 && Compare(h, to) <= 0)
      out.push_back(h);
}

double Snapped(double v) { return std::fabs(v) < _distSnap ? 0.0 : v; }

} // namespace

std::vector<SWindHour> WindHoursOfYear(const SYearPubLoad& year) {
  std::vector<SWindHour> hours;
  for (const auto& [monthKey, month] : year.Months())
    for (const auto& [date, day] : month.Days())
      for (const auto& [hourKey, rec] : day.Hours())
        hours.push_back({date.GetMonth(), date.GetDay(), hourKey.GetHour() + 1, rec.m_nWindDir, rec.m_dWindSpeed});
  return hours;
}

const char* WindDirectionName(int code) { return code >= 0 && code < kWindDirections ? kNames[code] : ""; }

const SWindPeriod& WindPeriod(int index) {
  return kPeriods[index >= 0 && index < kWindPeriodCount ? index : kWindPeriodCount - 1];
}

int MatchWindPeriod(const SWindTime& start, const SWindTime& end) {
  if (start.hour == 1 && end.hour == 24 && start.day == 1)
    for (int i = 0; i < kWindPeriodCount - 1; ++i)
      if (kPeriods[i].startMonth == start.month && kPeriods[i].endMonth == end.month &&
          kPeriods[i].endDay == end.day)
        return i;
  return kWindPeriodCount - 1;
}

std::vector<SWindHour> CollectWindHours(const std::vector<SWindHour>& input, const SWindTime& start,
                                        const SWindTime& end) {
  std::vector<SWindHour> out;
  if (end.month < start.month) {
    Take(input, start, SWindTime{12, 31, 24}, out);
    Take(input, SWindTime{1, 1, 1}, end, out);
  } else {
    Take(input, start, end, out);
  }
  return out;
}

SWindStats ComputeWindStats(const std::vector<SWindHour>& hours) {
  SWindStats s;
  s.hours = static_cast<int>(hours.size());
  if (s.hours == 0)
    return s;
  int count[kWindDirections] = {};
  double sum[kWindDirections] = {};
  int calm = 0;
  for (const SWindHour& h : hours) {
    if (h.direction >= 0 && h.direction < kWindDirections) {
      ++count[h.direction];
      sum[h.direction] += h.speed;
    } else if (h.direction == kWindCalmCode) {
      ++calm;
    }
    // Other codes (negative ones too) belong to no direction but stay among the hours.
  }
  const double n = s.hours;
  s.calm = Snapped(calm / n);
  for (int d = 0; d < kWindDirections; ++d) {
    s.speed[d] = count[d] > 0 ? Snapped(sum[d] / count[d]) : 0.0;
    s.frequency[d] = Snapped(count[d] / n);
  }
  return s;
}

int MostFrequentDirection(const SWindStats& stats) {
  int best = 0;
  for (int d = 1; d < kWindDirections; ++d)
    if (stats.frequency[d] - stats.frequency[best] >= 0.00001)
      best = d;
  return best;
}

std::vector<int> WindDirectionsByFrequency(const SWindStats& stats) {
  std::vector<int> order(kWindDirections);
  for (int d = 0; d < kWindDirections; ++d)
    order[d] = d;
  for (int i = 0; i < kWindDirections; ++i)
    for (int j = i + 1; j < kWindDirections; ++j)
      if (stats.frequency[order[j]] - stats.frequency[order[i]] >= 0.000001)
        std::swap(order[i], order[j]);
  return order;
}
