// CPrHours.cpp - the hour set of a day schedule and the reading of HOURS values.
#include "simulation/CPrHours.h"

#include "base/NumberText.h"
#include "foundation/ListText.h"

#include <string>
#include <vector>

bool CPrHours::SetHour(int h, bool on) {
  if (!IsValidHour(h) || HasHour(h) == on)
    return false;
  SetStatus(Bit(h), on);
  return true;
}

bool CPrHours::SetHours(std::string_view text) {
  std::vector<std::string> pieces;
  SplitListText(text, pieces, ',', false);
  // Each hour read whole: "abc" or "8x" is no hour (never hour 0 or 8).
  int first = 0, last = 0;
  if (pieces.empty() || pieces.size() > 2 || !ParseWholeInt(pieces[0], first))
    return false;
  if (pieces.size() == 1)
    return SetHour(first, true);
  if (!ParseWholeInt(pieces[1], last) || first > last)
    return false;
  for (int h = first; h <= last; ++h)
    if (!SetHour(h, true))
      return false;
  return true;
}

int CPrHours::GetHoursCount(std::string_view text) {
  std::vector<std::string> pieces;
  SplitListText(text, pieces, ',', false);
  if (pieces.size() == 1)
    return 1;
  int first = 0, last = 0;
  if (pieces.size() == 2 && ParseWholeInt(pieces[0], first) && ParseWholeInt(pieces[1], last))
    return last - first + 1;
  return 0;
}
