// CivilTime.h - civil (calendar) dates and times counted without any time zone: the day number
// of a proleptic Gregorian date and seconds of a local clock, so that periods, day counts and
// hour indices never depend on the machine's zone or daylight saving.
#pragma once

#include <cstdint>

// Days from 1970-01-01 to the date (negative before). Month and day out of range run on into the
// next or previous months, as mktime would (1 June + 30 days = 31 June = 1 July).
std::int64_t CivilDays(int year, int month, int day);
// The date of a day number.
void CivilDate(std::int64_t days, int& year, int& month, int& day);
// Seconds of a civil instant since 1970-01-01 00:00:00 of the same clock.
std::int64_t CivilSeconds(int year, int month, int day, int hour, int minute, int second);
