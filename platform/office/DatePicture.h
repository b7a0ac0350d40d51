// DatePicture.h - civil dates written with a date picture ("yyyy'年'M'月'd'日'").
#pragma once

#include <string>

namespace office {

struct CivilDate {
  int year = 2000;
  int month = 1;
  int day = 1;
};

// Today in China (UTC+8, no daylight saving), whatever the machine's time zone.
CivilDate TodayInChina();

// Writes `date` with a date picture: yyyy / yy year, MM / M month, dd / d day; text in single
// quotes is copied ('' is a quote); any other character is copied as it stands.
std::string FormatDatePicture(const std::string& picture, const CivilDate& date);

} // namespace office
