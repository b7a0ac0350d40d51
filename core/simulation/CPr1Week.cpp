// CPr1Week.cpp - the day set of a week schedule and the reading of DAYS values.
#include "simulation/CPr1Week.h"

#include "base/Text.h"
#include "foundation/ListText.h"

#include <string>
#include <vector>

namespace {

// Turns day words into bit masks through one table and applies them to the flag word inherited
// from CPrBits. SetWeeks cuts the text, looks up its pieces with GetWeek, where 0 means no match,
// and tests the bits with HasStatus before setting them. SetWeek takes a ready mask instead.
struct SWeekWord {
  const char* word;
  CPr1Week::TWeek value;
};

// The seven days first: with onlyDays the search stops after them.
const SWeekWord kWords[] = {
    {"MON", CPr1Week::MON}, {"TUE", CPr1Week::TUE}, {"WED", CPr1Week::WED}, {"THU", CPr1Week::THU},
    {"FRI", CPr1Week::FRI}, {"SAT", CPr1Week::SAT}, {"SUN", CPr1Week::SUN}, {"HOL", CPr1Week::HOL},
    {"WD", CPr1Week::WD},   {"WE", CPr1Week::WE},   {"WEH", CPr1Week::WEH}, {"ALL", CPr1Week::ALL},
};
// Must equal the number of single days at the front of kWords, or a range could end in HOL.
constexpr int kDayWords = 7;

} // namespace

CPr1Week::TWeek CPr1Week::GetWeek(std::string_view word, bool onlyDays) {
  const int count = onlyDays ? kDayWords : static_cast<int>(std::size(kWords));
  for (int i = 0; i < count; ++i)
    if (EqualsNoCase(word, kWords[i].word))
      return kWords[i].value;
  return static_cast<TWeek>(0);
}

bool CPr1Week::SetWeek(int w, bool on) {
  if (!IsValidWeek(w))
    return false;
  // With only MON set, adding WD (31) fails on the one shared bit, and removing WD fails on the
  // four missing ones.
  if (on ? HasStatus(w) : !HasAllStatus(w))
    return false;
  SetStatus(w, on);
  return true;
}

bool CPr1Week::SetWeeks(std::string_view text) {
  std::vector<std::string> pieces;
  SplitListText(text, pieces, ',', false);
  if (pieces.size() == 1) {
    const int w = GetWeek(pieces[0], false);
    if (w == 0 || HasStatus(w))
      return false;
    SetStatus(w, true);
    return true;
  }
  if (pieces.size() != 2)
    return false;
  const int first = GetWeek(pieces[0], true);
  const int last = GetWeek(pieces[1], true);
  // Ranges do not wrap: SAT,MON gives 32 > 1 and is refused.
  if (first == 0 || last == 0 || first > last)
    return false;
  // The shift steps to the next day's bit: MON,WED visits 1, 2 and 4, then stops at 8.
  for (int day = first; day <= last; day <<= 1) {
    if (HasStatus(day))
      return false;
    SetStatus(day, true);
  }
  return true;
}
