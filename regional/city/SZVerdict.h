// SZVerdict.h - the three-valued verdict of a check of the Shenzhen calculation book.
//
// A check passes, fails, or cannot be judged because a value it needs is missing (no construction,
// no K, no limit). An unknown check is never a pass: combined with AND it stays unknown unless the
// other side fails; its conclusion reads "未知结论" in red.
//
// Two verdicts judge nothing: the building lacks the part ("无", no windows for the air tightness)
// or the part needs no check ("不需要", a roof heavy enough for the anti-heat check to be left out).
// They are neutral in AND and OR, and the AND of nothing is "无", never a pass: a verdict reads
// "满足" only when something was judged and met.
#pragma once

#include <optional>
#include <string>

enum class SZVerdict : int { kFail = 0, kPass = 1, kUnknown = -1, kNone = 2, kNotNeeded = 3 };

// 0 when either side is 0; otherwise unknown when either side is; otherwise 1 when either side is;
// otherwise "不需要" when either side is; otherwise "无".
SZVerdict SZAnd(SZVerdict a, SZVerdict b);
// 1 when either side is 1; otherwise unknown when either side is; otherwise 0 when either side is;
// otherwise the neutral verdicts as for SZAnd.
SZVerdict SZOr(SZVerdict a, SZVerdict b);
// Whether the verdict judged something (a pass, a failure or an unknown).
inline bool SZJudged(SZVerdict v) { return v != SZVerdict::kNone && v != SZVerdict::kNotNeeded; }
// An overall verdict: one that judged nothing is unknown, never a pass.
inline SZVerdict SZOverall(SZVerdict v) { return SZJudged(v) ? v : SZVerdict::kUnknown; }
inline SZVerdict SZFromBool(bool pass) { return pass ? SZVerdict::kPass : SZVerdict::kFail; }

// Comparisons of a design value with a limit by their full values (GB/T 8170-2008 4.3.1,
// CompareFullValue: K 1.5004 exceeds 1.5, never rounded to the decimals the book prints); unknown
// when the value or the limit is missing.
SZVerdict SZAtMost(std::optional<double> value, std::optional<double> limit);
SZVerdict SZAtLeast(std::optional<double> value, std::optional<double> limit);
SZVerdict SZBelow(std::optional<double> value, std::optional<double> limit);

// The conclusion text: "满足", "不满足", "未知结论", "无" or "不需要".
std::string SZConclusionText(SZVerdict v);
// Whether the conclusion is written in red (a failure or an unknown).
inline bool SZConclusionRed(SZVerdict v) { return v == SZVerdict::kFail || v == SZVerdict::kUnknown; }
