// MonthDayText.h - reading a month and day written with digits ("12-31", "2024-03-15").
//
// The text is cut at every separator (pieces are not trimmed; an empty text has no piece, a
// separator at the end leaves an empty last piece). With two or more pieces the month is read from
// the next-to-last piece and the day from the last, each as the C library's decimal conversion reads
// an integer (leading blanks, a sign, the digits up to the first other character; 0 without
// digits). Only the last two pieces count, so a year in front is passed over. Whether the pair is a
// date is the caller's rule (a schedule year of 365 days, or a calendar year).
#pragma once

#include <string_view>

// True with month and day set when the text has two or more pieces and the last two are whole numbers
// ("12-31"); false, leaving them, otherwise ("12-3l", "a-1").
bool ReadMonthDayDigits(std::string_view text, char separator, int& month, int& day);
