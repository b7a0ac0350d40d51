// ReportVerdictTest.cpp - the equation and verdict texts of the calculation reports as a table.
#include "provincial/ReportVerdict.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(ReportVerdict, EquationAndVerdictOfAnIndexAgainstItsLimit) {
  const struct {
    double value;
    std::optional<double> limit;
    bool suitable;
    const char* equation;
    const char* verdict;
    bool pass;
  } cases[] = {
      {14.2, 0.0, false, "14.20", "无限值", true},         // a stored 0: the standard sets none
      {14.2, 0.0009, false, "14.20", "无限值", true},
      {14.2, std::nullopt, false, "14.20", "未知结论", false}, // an empty value: unknown, not passing
      {14.2, std::nullopt, true, "14.20", "未知结论", false},
      {14.2, 15.0, false, "14.20≤15.00", "达标", true},
      {15.0, 15.0, false, "15.00≤15.00", "达标", true},
      {15.004, 15.0, false, "15.004＞15.00", "不达标", false}, // above by full value, though 15.00 at two decimals
      {14.996, 15.0, false, "15.00≤15.00", "达标", true},
      {15.006, 15.0, false, "15.01＞15.00", "不达标", false},
      {16.0, 15.0, true, "16.00＞15.00", "不适宜", false},
      {12.0, 15.0, true, "12.00≤15.00", "适宜", true},
  };
  for (const auto& c : cases) {
    const SReportVerdict v = JudgeIndex(c.value, c.limit, c.suitable);
    EXPECT_EQ(v.equation, c.equation) << c.value;
    EXPECT_EQ(v.verdict, c.verdict) << c.value;
    EXPECT_EQ(v.pass, c.pass) << c.value;
    // A known index reads the same through the form that allows an unknown one.
    const SReportVerdict o = JudgeIndex(std::optional<double>(c.value), c.limit, c.suitable);
    EXPECT_EQ(o.equation, v.equation) << c.value;
    EXPECT_EQ(o.verdict, v.verdict) << c.value;
    EXPECT_EQ(o.pass, v.pass) << c.value;
  }
}

// An index that could not be computed (missing data) passes no limit, not even "no limit".
TEST(ReportVerdict, AnUnknownIndexIsUnknownWhateverTheLimit) {
  for (std::optional<double> limit : {std::optional<double>(), std::optional<double>(0.0), std::optional<double>(15.0)})
    for (bool suitable : {false, true}) {
      const SReportVerdict v = JudgeIndex(std::optional<double>(), limit, suitable);
      EXPECT_EQ(v.equation, "－");
      EXPECT_EQ(v.verdict, "未知结论");
      EXPECT_FALSE(v.pass);
    }
}

} // namespace
