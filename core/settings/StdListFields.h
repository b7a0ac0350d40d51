// StdListFields.h - the fields of a line of the standard and weather lists, and the region a line
// is offered in.
//
// A standard line is "file name[,restriction]"; a restriction is "province", "province-city" or
// "province-!city" (every city of the province but that one); one whose province part is empty
// ("-folder": the standard's sub-folder) restricts nothing. A city is "province-city" as the
// weather library names it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The fields of a line separated by `separator`, each without blanks at its ends; empty fields kept.
std::vector<std::string> SplitListFields(std::string_view line, char separator);

// A city "province-city" in its two parts (empty where a part is missing).
struct SSplitCity {
  std::string province;
  std::string city;
};
SSplitCity SplitCity(std::string_view city);

// Whether a restriction restricts anything: not empty and with a province part.
bool IsRegionRestriction(std::string_view restriction);
// Whether a line with `restriction` (empty: none) is offered for `city` ("province-city").
bool PassRegionTest(std::string_view restriction, std::string_view city);
