// ReportVerdict.cpp - the equation and verdict texts of the provincial calculation reports.
#include "ReportVerdict.h"

#include "library/CompareFloat.h"

#include "base/StrFormat.h"
#include "draftkernel/Ftoa.h"

SReportVerdict JudgeIndex(double value, std::optional<double> limit, bool suitable) {
  SReportVerdict r;
  if (!limit) {
    // Without a known limit nothing can be concluded, and nothing passes by default.
    r.equation = StrFormatC("%.2f", value);
    r.verdict = "未知结论";
    r.pass = false;
    return r;
  }
  if (*limit < 0.001) {
    r.equation = StrFormatC("%.2f", value);
    r.verdict = "无限值";
    r.pass = true;
    return r;
  }
  // By full value (GB/T 8170-2008 4.3.1); a failing index is written with the decimals that tell it
  // from its limit (15.004 > 15.00 reads "15.004＞15.00").
  r.pass = CompareFullValue(value, *limit) <= 0;
  r.equation = ftoaAgainstLimit(value, *limit, 2, !r.pass) + (r.pass ? "≤" : "＞") + ftoa(*limit, 2);
  if (suitable)
    r.verdict = r.pass ? "适宜" : "不适宜";
  else
    r.verdict = r.pass ? "达标" : "不达标";
  return r;
}

SReportVerdict JudgeIndex(std::optional<double> value, std::optional<double> limit, bool suitable) {
  if (value)
    return JudgeIndex(*value, limit, suitable);
  SReportVerdict r;
  r.equation = "－";
  r.verdict = "未知结论";
  r.pass = false;
  return r;
}
