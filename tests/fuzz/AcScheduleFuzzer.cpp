// AcScheduleFuzzer.cpp - the air-conditioning schedule files (".acsch"): two lines, the working day
// and the holiday, each a day text of 24 values of 0 or 1. Any file reads as two lines; a line is a
// day (24 values, each "0" or "1") or refused as none, never a day of other values, and a day
// written to a file reads back the same.
#include "FuzzSupport.h"

#include "systems/CSheetAcSystem.h"

#include "base/Text.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietCommandLine();
  SetAppRoot(fuzz::Folder());
  return 0;
}

namespace {

// A day as the page stores it: 24 values "0" or "1" joined by ",".
bool IsDay(const std::string& day) {
  const std::vector<std::string> values = Split(day, ",");
  if (values.size() != 24)
    return false;
  for (const std::string& v : values)
    if (v != "0" && v != "1")
      return false;
  return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::WriteInput(fuzz::Text(data, size), "fuzz.acsch");
  std::string lines[2];
  std::string error;
  fuzz::Require(ReadAcschFile(path, lines[0], lines[1], &error), "a file that exists is read", error);
  std::string days[2];
  for (int i = 0; i < 2; ++i) {
    days[i] = CPageAcSysSchedule::ParseAcschLine(lines[i]);
    fuzz::Require(days[i].empty() || IsDay(days[i]), "a line is a day of 24 values 0 or 1, or none", lines[i]);
  }
  if (days[0].empty() || days[1].empty())
    return 0;
  const std::string again = fuzz::Folder() + "again.acsch";
  fuzz::Require(WriteAcschFile(again, days[0], days[1]), "two days are written");
  std::string back[2];
  fuzz::Require(ReadAcschFile(again, back[0], back[1]), "the written file reads");
  for (int i = 0; i < 2; ++i)
    fuzz::Require(CPageAcSysSchedule::ParseAcschLine(back[i]) == days[i], "a day written reads back the same", back[i]);
  return 0;
}
