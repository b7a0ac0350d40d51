// Doe2Switches.cpp - the switches of the DOE-2 link, TrimString, the hourly-load option and the
// DOE-2 U-value of a construction.
#include "simlink/Doe2Switches.h"

#include "library/IniKeyAccess.h"
#include "library/TMatStruct.h"

#include "draftkernel/DelQuote.h"

#include "base/Text.h"
#include "base/Utf32Text.h"

bool g_bDoe2Improved = false;
bool g_bDoe2KCorrection = true;
bool g_bDoe2BldgHourlyLoad = false;
bool g_bDoe2Evaluation = false;
bool g_bDoe2Bldg1980s = false;

void TrimString(std::string& text, int size) {
  // A size of 20 keeps 10 characters. Counting is done on UTF-32, so the cut cannot split a UTF-8
  // sequence.
  const size_t keep = static_cast<unsigned>(size) / 2u;
  const std::u32string chars = Utf32FromUtf8(text);
  if (chars.size() > keep)
    text = Utf8FromUtf32(std::u32string_view(chars).substr(0, keep));
}

bool ReadBldgHourlyLoadOption() {
  std::string value;
  // The switch is assigned only when the key was read; otherwise its earlier value is returned.
  if (QelReadFromIni("vesk.ini", "DOE2", "输出整楼全年逐时负荷", value))
    g_bDoe2BldgHourlyLoad = DelQuote(value) == "1";
  return g_bDoe2BldgHourlyLoad;
}

double GetDoe2UValue(TMatStruct& construction) {
  const double k = construction.GetUValue(0);
  if (!g_bDoe2KCorrection)
    return k;
  double ri = 0, re = 0;
  construction.CalcAirR(ri, re);
  if (re > 0.1)
    return k;
  double rs = 0;
  construction.CalcSelfR(rs);
  // Without an inner resistance the smallest value is used, before any division.
  if (ri <= 0.0001)
    return 0.001;
  // For example, Rs = 0.50 and Ri = 0.11 give 1 / 0.61 = 1.64.
  const double u = 1.0 / (rs + ri);
  return u < 0.0001 ? 0.001 : u;
}
