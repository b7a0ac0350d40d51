// CPr1Week.h - a set of the days of a week plus holidays, filled from the DAYS values of week
// schedules.
//
// The low eight bits of the flag word are Monday (1) to Sunday (64) and holidays (128); a week is
// complete when all eight are set. A DAYS value names one day word ("MON", or a group: "WD",
// "WE", "WEH", "ALL", "HOL") or a range of days ("MON,FRI"). The flag word's own SetStatus and
// HasStatus serve as the plain week flag set of the model.
#pragma once

#include "records/CPrBits.h"

#include <string_view>

class CPr1Week : public CPrBits {
public:
  enum TWeek {
    MON = 1,
    TUE = 2,
    WED = 4,
    THU = 8,
    FRI = 16,
    SAT = 32,
    SUN = 64,
    HOL = 128,
    WD = 31,   // Monday to Friday
    WE = 96,   // Saturday and Sunday
    WEH = 224, // Saturday, Sunday and holidays
    ALL = 255, // every day and holidays
  };

  CPr1Week() = default;
  explicit CPr1Week(int word) : CPrBits(word) {}

  // The value of a day word, compared without regard to ASCII case; with `onlyDays` only the seven
  // days count. Anything else gives 0.
  static TWeek GetWeek(std::string_view word, bool onlyDays);
  // The low eight bits of w are not all 0.
  static bool IsValidWeek(int w) { return (w & ALL) != 0; }
  // w is valid and shares a bit with the set.
  bool HasWeek(int w) const { return IsValidWeek(w) && HasStatus(w); }
  // Every bit of w is in the set.
  bool HasAllStatus(int w) const { return (GetWord() & static_cast<unsigned>(w)) == static_cast<unsigned>(w); }
  // All eight day bits are set.
  bool HasALL() const { return HasAllStatus(ALL); }
  // False for an invalid w; on: false when any bit of w is in the set already, else w is added;
  // off: false unless all bits of w are in the set, else they are removed.
  bool SetWeek(int w, bool on);

  // Adds the days of one DAYS value: one word (groups and holidays allowed) that shares no day with
  // the set, or a forward range of two days ("MON,FRI") added day by day (days added before a day
  // already in the set stay). False otherwise.
  bool SetWeeks(std::string_view text);
};
