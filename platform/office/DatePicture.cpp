// DatePicture.cpp - formatting dates with date pictures.
#include "office/DatePicture.h"

#include "base/StrFormat.h"

#include <ctime>

namespace office {

CivilDate TodayInChina() {
  const std::time_t now = std::time(nullptr) + 8 * 3600;
  std::tm tm{};
  gmtime_r(&now, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

namespace {

std::function<CivilDate()>& Clock() {
  static std::function<CivilDate()> clock;
  return clock;
}

} // namespace

void SetClock(std::function<CivilDate()> clock) { Clock() = std::move(clock); }

CivilDate Today() { return Clock() ? Clock()() : TodayInChina(); }

std::string FormatDatePicture(const std::string& picture, const CivilDate& date) {
  std::string out;
  for (size_t i = 0; i < picture.size();) {
    const char c = picture[i];
    if (c == '\'') {
      size_t j = i + 1;
      if (j < picture.size() && picture[j] == '\'') {
        out += '\'';
        i = j + 1;
        continue;
      }
      // Quoted text; a doubled quote inside it is one quote.
      for (; j < picture.size(); ++j) {
        if (picture[j] != '\'')
          out += picture[j];
        else if (j + 1 < picture.size() && picture[j + 1] == '\'')
          out += picture[j++];
        else
          break;
      }
      i = j + 1;
      continue;
    }
    size_t run = 1;
    while (i + run < picture.size() && picture[i + run] == c)
      ++run;
    if (c == 'y')
      out += run <= 2 ? StrFormat("%02d", date.year % 100) : StrFormat("%d", date.year);
    else if (c == 'M')
      out += run == 1 ? StrFormat("%d", date.month) : StrFormat("%02d", date.month);
    else if (c == 'd')
      out += run == 1 ? StrFormat("%d", date.day) : StrFormat("%02d", date.day);
    else
      out.append(picture, i, run);
    i += run;
  }
  return out;
}

} // namespace office
