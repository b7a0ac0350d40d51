// SZVerdict.cpp - the three-valued verdicts of the Shenzhen calculation book.
#include "city/SZVerdict.h"

#include "library/CompareFloat.h"

namespace {

// The first of `order` that either side is.
SZVerdict FirstOf(SZVerdict a, SZVerdict b, const SZVerdict (&order)[5]) {
  for (SZVerdict v : order)
    if (a == v || b == v)
      return v;
  return SZVerdict::kUnknown; // not reached: the order names every verdict
}

} // namespace

SZVerdict SZAnd(SZVerdict a, SZVerdict b) {
  static const SZVerdict kOrder[5] = {SZVerdict::kFail, SZVerdict::kUnknown, SZVerdict::kPass, SZVerdict::kNotNeeded,
                                      SZVerdict::kNone};
  return FirstOf(a, b, kOrder);
}

SZVerdict SZOr(SZVerdict a, SZVerdict b) {
  static const SZVerdict kOrder[5] = {SZVerdict::kPass, SZVerdict::kUnknown, SZVerdict::kFail, SZVerdict::kNotNeeded,
                                      SZVerdict::kNone};
  return FirstOf(a, b, kOrder);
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
  case SZVerdict::kNone:
    return "无";
  case SZVerdict::kNotNeeded:
    return "不需要";
  case SZVerdict::kUnknown:
    break;
  }
  return "未知结论";
}
