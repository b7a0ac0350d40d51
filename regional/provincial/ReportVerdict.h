// ReportVerdict.h - how the calculation reports of the provincial engines word an index against
// its limit: an equation text and a verdict text.
#pragma once

#include "ProvinceVariant.h"

#include <optional>
#include <string>

struct SReportVerdict {
  std::string equation; // "12.34≤15.00", or the value alone
  std::string verdict;  // "达标", "不达标", "适宜", "不适宜", "无限值" or "未知结论"
  bool pass = false;
};

// The index v against its limit L, both W/m² or kWh/m², compared by their full values (the equation
// at two decimals, more for a failing index that would read as its limit):
// L below 0.001 means the standard sets none ("无限值", passing); a limit that is not known (an
// empty table value) gives "未知结论" and does not pass. `suitable` words the verdict "适宜" /
// "不适宜" instead of "达标" / "不达标".
SReportVerdict JudgeIndex(double value, std::optional<double> limit, bool suitable = false);
// The same for an index that may be unknown (missing data): an unknown index gives the equation
// "－" and "未知结论", and does not pass.
SReportVerdict JudgeIndex(std::optional<double> value, std::optional<double> limit, bool suitable = false);
