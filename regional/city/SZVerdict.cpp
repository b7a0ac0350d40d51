// SZVerdict.cpp - the three-valued verdicts of the Shenzhen calculation book.
#include "city/SZVerdict.h"

#include "library/CompareFloat.h"

SZVerdict SZAnd(SZVerdict a, SZVerdict b) {
  if (a == SZVerdict::kFail || b == SZVerdict::kFail)
    return SZVerdict::kFail;
  if (a == SZVerdict::kUnknown || b == SZVerdict::kUnknown)
    return SZVerdict::kUnknown;
  return SZVerdict::kPass;
}

SZVerdict SZOr(SZVerdict a, SZVerdict b) {
  if (a == SZVerdict::kPass || b == SZVerdict::kPass)
    return SZVerdict::kPass;
  if (a == SZVerdict::kUnknown || b == SZVerdict::kUnknown)
    return SZVerdict::kUnknown;
  return SZVerdict::kFail;
}

namespace {

// CompareFullValue of the two values, or nothing when either is missing.
std::optional<int> Compare(std::optional<double> value, std::optional<double> limit) {
  if (!value || !limit)
    return std::nullopt;
  return CompareFullValue(*value, *limit);
}

} // namespace

SZVerdict SZAtMost(std::optional<double> value, std::optional<double> limit) {
  const auto c = Compare(value, limit);
  return c ? SZFromBool(*c <= 0) : SZVerdict::kUnknown;
}

SZVerdict SZAtLeast(std::optional<double> value, std::optional<double> limit) {
  const auto c = Compare(value, limit);
  return c ? SZFromBool(*c >= 0) : SZVerdict::kUnknown;
}

SZVerdict SZBelow(std::optional<double> value, std::optional<double> limit) {
  const auto c = Compare(value, limit);
  return c ? SZFromBool(*c < 0) : SZVerdict::kUnknown;
}

std::string SZConclusionText(SZVerdict v) {
  switch (v) {
  case SZVerdict::kPass:
    return "满足";
  case SZVerdict::kFail:
    return "不满足";
  case SZVerdict::kUnknown:
    break;
  }
  return "未知结论";
}
