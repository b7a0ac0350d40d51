// SZVerdict.h - the three-valued verdict of a check of the Shenzhen calculation book.
//
// A check passes, fails, or cannot be judged because a value it needs is missing (no construction,
// no K, no limit). An unknown check is never a pass: combined with AND it stays unknown unless the
// other side fails; its conclusion reads "未知结论" in red.
#pragma once

#include <optional>
#include <string>

enum class SZVerdict : int { kFail = 0, kPass = 1, kUnknown = -1 };

// 0 when either side is 0; otherwise unknown when either side is; otherwise 1.
SZVerdict SZAnd(SZVerdict a, SZVerdict b);
// 1 when either side is 1; otherwise unknown when either side is; otherwise 0.
SZVerdict SZOr(SZVerdict a, SZVerdict b);
inline SZVerdict SZFromBool(bool pass) { return pass ? SZVerdict::kPass : SZVerdict::kFail; }

// Comparisons of a design value with a limit by their full values (GB/T 8170-2008 4.3.1,
// CompareFullValue: K 1.5004 exceeds 1.5, never rounded to the decimals the book prints); unknown
// when the value or the limit is missing.
SZVerdict SZAtMost(std::optional<double> value, std::optional<double> limit);
SZVerdict SZAtLeast(std::optional<double> value, std::optional<double> limit);
SZVerdict SZBelow(std::optional<double> value, std::optional<double> limit);

// The conclusion text: "满足", "不满足" or "未知结论".
std::string SZConclusionText(SZVerdict v);
// Whether the conclusion is written in red (every verdict but a pass).
inline bool SZConclusionRed(SZVerdict v) { return v != SZVerdict::kPass; }
