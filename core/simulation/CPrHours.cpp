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
  if (pieces.size() == 1)
    return SetHour(AtoiC(pieces[0]), true);
  if (pieces.size() != 2)
    return false;
  const int first = AtoiC(pieces[0]);
  const int last = AtoiC(pieces[1]);
  if (first > last)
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
  if (pieces.size() == 2)
    return AtoiC(pieces[1]) - AtoiC(pieces[0]) + 1;
  return 0;
}
