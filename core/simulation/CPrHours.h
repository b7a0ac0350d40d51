// CPrHours.h - a set of the hours 1 to 24 of a day, filled from the HOURS values of day schedules.
//
// Hour h is bit h - 1 of the flag word. A HOURS value names one hour ("7") or a range ("1,8"); the
// hours of a day schedule's values must cover 1 to 24 without overlap, which this set checks.
#pragma once

#include "records/CPrBits.h"

#include <string_view>

class CPrHours : public CPrBits {
public:
  CPrHours() = default;
  explicit CPrHours(int word) : CPrBits(word) {}

  // 1 <= h <= 24.
  static bool IsValidHour(int h) { return h >= 1 && h <= 24; }
  // The hour is valid and in the set.
  bool HasHour(int h) const { return IsValidHour(h) && HasStatus(Bit(h)); }
  // False for an invalid hour; on: false when the hour is in the set already, else it is added;
  // off: false when it is not in the set, else it is removed.
  bool SetHour(int h, bool on);
  // All 24 hours are in the set.
  bool Has1To24() const { return (GetWord() & kAllHours) == kAllHours; }

  // Adds the hours of one HOURS value: one hour, or a range "a,b" with a <= b added hour by hour.
  // False for an hour outside 1..24, one already in the set (hours added before it stay), a reversed
  // range, a piece that is no whole number ("abc", "8x") or any other number of pieces.
  bool SetHours(std::string_view text);
  // How many hours a HOURS value names: 0 for an empty text, 1 for one piece, b - a + 1 for "a,b",
  // 0 for more pieces or a range whose ends are not whole numbers.
  static int GetHoursCount(std::string_view text);

private:
  static constexpr unsigned kAllHours = 0xFFFFFFu;
  static int Bit(int h) { return 1 << (h - 1); }
};
