// DayScheduleFuzzer.cpp - compact day schedule texts (the ".dsch" lines, the schedules of room types
// and systems) through the one reading every reader uses: the numeric reading and the reading as
// texts give one verdict, neither collects more than one value past its limit, and every number
// read is finite.
#include "FuzzSupport.h"

#include "CScheduleMgr.h"

#include <cmath>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietCommandLine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = fuzz::Text(data, size);
  if (text.find('\0') != std::string::npos)
    return 0; // the readers take a C string
  std::vector<double> numbers;
  std::vector<std::string> texts;
  const bool parsed = CScheduleMgr::ParseDayText(text.c_str(), numbers);
  const bool expanded = CScheduleMgr::ExpandDayText(text.c_str(), texts);
  fuzz::Require(numbers.size() <= CDaySchedule::kHours + 1 && texts.size() <= CDaySchedule::kHours + 1,
                "no more than one value past the limit is collected");
  for (double v : numbers)
    fuzz::Require(std::isfinite(v), "every value read is a number");
  // The numeric reading refuses more (a value that is no number), never less.
  fuzz::Require(!parsed || expanded, "a text read as numbers is read as texts", text);
  if (parsed && !texts.empty())
    fuzz::Require(numbers.size() == texts.size(), "both readings give the same number of values", text);
  return 0;
}
