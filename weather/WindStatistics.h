// WindStatistics.h - the wind statistics of a period of the weather year: how often the wind blew
// from each of 16 directions and how fast on average, with the calm fraction.
//
// Direction codes: 0-15 the 16 directions clockwise from north, 16 calm; other codes belong to no
// direction but count among the period's hours.
#pragma once

#include <string>
#include <vector>

constexpr int kWindDirections = 16;
constexpr int kWindCalmCode = 16;

// The name of direction `code` (0 "北" ... 15 "北西北"); empty for other codes.
const char* WindDirectionName(int code);

// One hour of the opener's input: hour of the day counted from 1 (0:00-1:00 is 1).
struct SWindHour {
  int month = 1;
  int day = 1;
  int hour = 1;
  int direction = 0;
  double speed = 0; // m/s, or knots in inch-pound units
};

class SYearPubLoad;
// The input hours of the whole weather year in calendar order: month and day of each day, the hour
// counted from 1, its wind direction code and speed (in the year's units).
std::vector<SWindHour> WindHoursOfYear(const SYearPubLoad& year);

// A point of the year (month, day, hour 1-24), compared by month, then day, then hour.
struct SWindTime {
  int month = 1;
  int day = 1;
  int hour = 1;
};

// The 18 periods of the period choice: 0 "[全年]", 1-4 the seasons ("[冬季]" 1 December to
// 28 February, across the year end), 5-16 "1月" to "12月", 17 "其他" (as entered).
struct SWindPeriod {
  const char* text;
  int startMonth, startDay, endMonth, endDay;
};
constexpr int kWindPeriodCount = 18;
const SWindPeriod& WindPeriod(int index);
// The period whose start month, end month and end day equal the entries, when the start is the first
// hour of day 1 and the end hour is 24; otherwise 17 ("其他").
int MatchWindPeriod(const SWindTime& start, const SWindTime& end);

// The hours of `input` from `start` to `end` (inclusive, in input order); when the end month is
// before the start month the period runs across the year end (start to 31 December 24 h, then
// 1 January 1 h to end). Each input hour is taken at most once per range.
std::vector<SWindHour> CollectWindHours(const std::vector<SWindHour>& input, const SWindTime& start,
                                        const SWindTime& end);

struct SWindStats {
  double frequency[kWindDirections] = {}; // fraction of the period's hours
  double speed[kWindDirections] = {};     // mean speed of the direction's hours, 0 without any
  double calm = 0;                        // fraction of calm hours
  int hours = 0;                          // the period's hours, N
};

// Counts `hours`; a value whose magnitude is below the snap tolerance counts as 0.
SWindStats ComputeWindStats(const std::vector<SWindHour>& hours);
// The first direction, in code order, whose frequency exceeds every earlier one by at least 0.00001
// (direction 0 when all are 0).
int MostFrequentDirection(const SWindStats& stats);
// The direction codes ordered by frequency, largest first, by the selection swap of the
// all-directions table (a later entry is swapped forward when it exceeds by at least 0.000001).
std::vector<int> WindDirectionsByFrequency(const SWindStats& stats);
