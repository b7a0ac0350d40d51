// CPrDate.h - a month and day without a year, as the schedule values of simulation input hold it.
//
// Dates carry no year: February always has 28 days and a year 365 days (the schedule year of
// WidgetKit's CDate, whose month lengths are used). Made without values a date is 31 December; made
// from (month, day) it starts as 1 January and takes the pair when it is a date. The input form
// writes the month by its three-letter name ("JAN 1"); the shown form uses digits ("1-1").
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

  // The day of the 365-day year: the day plus the lengths of the months before (1 January is 1,
  // 31 December 365).
  static int getDayNo(int month, int day);
  int getDayNo() const { return getDayNo(m_month, m_day); }
  // The date of day number n (1..365); false, unchanged, for any other n.
  bool setDayNo(int n);

  // Earlier month first, then earlier day.
  bool operator<(const CPrDate& other) const;

  // 1..12 for a month name ("JAN" .. "DEC", without regard to ASCII case); 12 for any other text.
  static int GetMonthInt(std::string_view name);
  // The month's name for 1..12, an empty text otherwise.
  static std::string GetMonthStr(int month);
  // The day in decimal.
  static std::string GetDayStr(int day);

  // The input form: month name, one blank, day ("JAN 1").
  std::string GetStr() const;
  // Reads the input form from the last two pieces of the text cut at blanks (day from the last, as
  // the C library reads an integer; month from the one before by its name, an unknown name reading
  // as December), so "THRU DEC 31" reads as 31 December. False, unchanged, for fewer than two
  // pieces or a pair that is no date.
  bool SetStr(std::string_view text);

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
