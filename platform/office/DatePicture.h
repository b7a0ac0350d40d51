// DatePicture.h - civil dates written with a date picture ("yyyy'年'M'月'd'日'").
#pragma once

#include <functional>
#include <string>

namespace office {

struct CivilDate {
  int year = 2000;
  int month = 1;
  int day = 1;
};

// Today in China (UTC+8, no daylight saving), whatever the machine's time zone.
CivilDate TodayInChina();

// The office programs' clock: the day they take for today (dates inserted into documents, the dates
// of the review forms). TodayInChina unless a clock is set (tests inject a fixed day); setting an
// empty function restores it. One clock for the process, touched by the user-interface thread only.
void SetClock(std::function<CivilDate()> clock);
CivilDate Today();

// Writes `date` with a date picture: yyyy / yy year, MM / M month, dd / d day; text in single
// quotes is copied ('' is a quote); any other character is copied as it stands.
std::string FormatDatePicture(const std::string& picture, const CivilDate& date);

} // namespace office
