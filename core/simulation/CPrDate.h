// CPrDate.h - a month and day without a year, as the schedule values of simulation input hold it.
//
// Dates carry no year: February always has 28 days and a year 365 days (the schedule year of
// WidgetKit's CDate, whose month lengths are used). Made without values a date is 31 December; made
// from (month, day) it starts as 1 January and takes the pair when it is a date.
#pragma once

#include <string>
#include <string_view>

class CPrDate {
public:
  CPrDate() = default;
  CPrDate(int month, int day);

  int getMonth() const { return m_month; }
  int getDay() const { return m_day; }

  // Days in the month: 31, 28 or 30; 30 for a number outside 1..12.
  static int getMaxDay(int month);
  static bool isValidDate(int month, int day);
  // Takes the pair when it is a date; false, unchanged, otherwise.
  bool setDate(int month, int day);

  // "month sep day" ("12-31" with '-').
  std::string GetDigitStr(char sep) const;
  // Reads the month and day from the last two pieces of the text cut at `sep` (integers as the C
  // library reads them) and takes them when they are a date. False, unchanged, for a text with
  // fewer than two pieces or a pair that is no date.
  bool SetDigitStr(std::string_view text, char sep);

private:
  int m_month = 12;
  int m_day = 31;
};
