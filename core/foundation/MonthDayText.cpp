// MonthDayText.cpp - the last two pieces of a text as month and day.
#include "foundation/MonthDayText.h"

#include "base/NumberText.h"

bool ReadMonthDayDigits(std::string_view text, char separator, int& month, int& day) {
  const std::size_t last = text.rfind(separator);
  if (text.empty() || last == std::string_view::npos)
    return false;
  const std::string_view dayPiece = text.substr(last + 1);
  const std::size_t before = last == 0 ? std::string_view::npos : text.rfind(separator, last - 1);
  const std::string_view monthPiece = before == std::string_view::npos ? text.substr(0, last) : text.substr(before + 1, last - before - 1);
  // Each piece read whole: "1x" or "a" is no month, never 1 or 0.
  int m = 0, d = 0;
  if (!ParseWholeInt(monthPiece, m) || !ParseWholeInt(dayPiece, d))
    return false;
  month = m;
  day = d;
  return true;
}
