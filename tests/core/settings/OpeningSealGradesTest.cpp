// OpeningSealGradesTest.cpp - the window and curtain-wall airtightness gradings against the class
// limits of the published standards, and the classing of a flow by its full value.
//
// The oracle tables below are written from the standards' grading tables (class, upper limit of q1,
// upper limit of q2; the lower limit is the next tighter class's upper limit, exclusive), not from the
// code's tables:
//   GB/T 7106-2008  外门窗气密性能分级, classes 1 to 8, at 10 Pa
//   GB/T 7107-2002  建筑外窗气密性能分级, classes 1 to 5, at 10 Pa
//   GB/T 21086-2007 建筑幕墙开启部分 qL and 幕墙整体 qA 气密性能分级, classes 1 to 4
//   GB/T 15225-94   幕墙空气渗透性能, grades I (tightest) to V: opening part and fixed part
#include "settings/OpeningSealGrades.h"
#include "settings/COpeningType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct Limit {
  int cls;
  double q1Max; // m³/(m·h)
  double q2Max; // m³/(m²·h); fixed-part m³/(m·h) for GB/T 15225-94
};

// GB/T 7106-2008: class 1 4.0 ≥ q1 > 3.5, 12 ≥ q2 > 10.5 ... class 8 q1 ≤ 0.5, q2 ≤ 1.5.
const std::vector<Limit> kGbt7106 = {{1, 4.0, 12.0}, {2, 3.5, 10.5}, {3, 3.0, 9.0}, {4, 2.5, 7.5},
                                     {5, 2.0, 6.0},  {6, 1.5, 4.5},  {7, 1.0, 3.0}, {8, 0.5, 1.5}};
// GB/T 7107-2002: class 1 6.0 ≥ q1 > 4.0, 18 ≥ q2 > 12 ... class 5 q1 ≤ 0.5, q2 ≤ 1.5.
const std::vector<Limit> kGbt7107 = {{1, 6.0, 18.0}, {2, 4.0, 12.0}, {3, 2.5, 7.5}, {4, 1.5, 4.5}, {5, 0.5, 1.5}};
// GB/T 21086-2007: class 1 4.0 ≥ qL > 2.5, 4.0 ≥ qA > 2.0 ... class 4 qL ≤ 0.5, qA ≤ 0.5.
const std::vector<Limit> kGbt21086 = {{1, 4.0, 4.0}, {2, 2.5, 2.0}, {3, 1.5, 1.2}, {4, 0.5, 0.5}};
// GB/T 15225-94, grade V .. I written as classes 1 .. 5: upper limits of the openable sashes
// (6.0, 4.0, 2.5, 1.5, 0.5) and of the fixed panes (0.5, 0.2, 0.1, 0.05, 0.01), m³/(m·h).
const std::vector<Limit> kGbt15225 = {{1, 6.0, 0.5}, {2, 4.0, 0.2}, {3, 2.5, 0.1}, {4, 1.5, 0.05}, {5, 0.5, 0.01}};

// The lower (exclusive) q1 limit of a class: the upper limit of the next tighter class, 0 for the
// tightest.
double LowerQ1(const std::vector<Limit>& table, size_t i) { return i + 1 < table.size() ? table[i + 1].q1Max : 0.0; }

struct Grading {
  const char* name;
  const std::vector<Limit>* oracle;
  void (COpeningType::*set)(int);
  unsigned char (COpeningType::*get)() const;
  bool writesFixedPart; // the second limit is the fixed-part flow, not the flow per area
};

const Grading kGradings[] = {
    {"GB/T 7106-2008", &kGbt7106, &COpeningType::SetNewSealLevelWin, &COpeningType::GetNewSealLevelWin, false},
    {"GB/T 7107-2002", &kGbt7107, &COpeningType::SetOldSealLevelWin, &COpeningType::GetOldSealLevelWin, false},
    {"GB/T 21086-2007", &kGbt21086, &COpeningType::SetNewSealLevelCurt, &COpeningType::GetNewSealLevelCurt, false},
    {"GB/T 15225-94", &kGbt15225, &COpeningType::SetOldSealLevelCurt, &COpeningType::GetOldSealLevelCurt, true},
};

} // namespace

TEST(OpeningSealGrades, SettingAClassWritesTheStandardsUpperLimits) {
  for (const Grading& g : kGradings) {
    for (const Limit& limit : *g.oracle) {
      COpeningType type;
      (type.*g.set)(limit.cls);
      EXPECT_DOUBLE_EQ(type.GetFlowPerLen(), limit.q1Max) << g.name << " class " << limit.cls;
      const double second = g.writesFixedPart ? type.GetFlowPerLenFixed() : type.GetFlowPerArea();
      EXPECT_DOUBLE_EQ(second, limit.q2Max) << g.name << " class " << limit.cls;
    }
  }
}

TEST(OpeningSealGrades, ReadingFindsTheClassOfEveryFlowInsideItsLimits) {
  for (const Grading& g : kGradings) {
    const std::vector<Limit>& table = *g.oracle;
    for (size_t i = 0; i < table.size(); ++i) {
      // The upper limit itself, the middle of the class and just inside its lower limit (a
      // hundredth above it: a flow is classed by its full value).
      const double lower = LowerQ1(table, i);
      for (double q1 : {table[i].q1Max, (lower + table[i].q1Max) / 2, lower + 0.01}) {
        if (q1 <= 0)
          continue;
        COpeningType type;
        type.SetFlowPerLen(q1);
        // The second figure within the same class, so that the class read is the one of q1.
        type.SetFlowPerArea(g.writesFixedPart ? type.GetFlowPerArea() : table[i].q2Max);
        EXPECT_EQ((type.*g.get)(), table[i].cls) << g.name << " q1 " << q1;
      }
    }
  }
}

// A flow is classed by its full value (GB/T 8170-2008 4.3.1), never as rounded to the one decimal a
// test report states: 1.54 lies above class 6's limit 1.5 of GB/T 7106-2008 although it reads 1.5, so
// a window of q1 1.54 (or of q2 4.54, above 4.5) is class 5, short of the grade 6 that JGJ 26-2018
// 4.2.6 and GB 55015-2021 3.1.16 ask. The cases lie just past a limit and at it; the class expected
// is worked from the oracle table, but for a limit worked out with binary noise, which still meets it.
TEST(OpeningSealGrades, FlowsAreClassedByTheirFullValue) {
  const auto classOf = [](double q, bool byArea) {
    int cls = kGbt7106.front().cls;
    for (const Limit& limit : kGbt7106)
      if (q <= (byArea ? limit.q2Max : limit.q1Max))
        cls = limit.cls;
    return cls;
  };
  const struct {
    double q1, q2;
  } cases[] = {{1.54, 0.0}, {1.5, 0.0},  {0.0, 4.54}, {0.0, 4.5},  {0.54, 0.0}, {0.5, 0.0}, {1.04, 0.0},
               {3.54, 0.0}, {3.5, 12.0}, {0.0, 0.0},  {1.51, 4.5}, {1.5, 4.51}, {2.01, 1.0}};
  for (const auto& c : cases) {
    COpeningType type;
    type.SetFlowPerLen(c.q1);
    type.SetFlowPerArea(c.q2);
    EXPECT_EQ(type.GetNewSealLevelWin(), std::min(classOf(c.q1, false), classOf(c.q2, true))) << c.q1 << " " << c.q2;
  }
  COpeningType issue;
  issue.SetFlowPerLen(1.54);
  issue.SetFlowPerArea(4.5);
  EXPECT_EQ(issue.GetNewSealLevelWin(), 5) << "below grade 6";
  // 0.1 + 0.2 + 1.2 is 1.5000000000000002: binary noise, not a flow above the limit.
  COpeningType noise;
  noise.SetFlowPerLen(0.1 + 0.2 + 1.2);
  noise.SetFlowPerArea(0.0);
  EXPECT_EQ(noise.GetNewSealLevelWin(), 6);
}

TEST(OpeningSealGrades, AWindowTakesTheLowerClassOfItsTwoFlows) {
  // Each window standard grades q1 and q2 by their own limits and the window takes the lower class:
  // q1 1.5 (class 6 of GB/T 7106-2008) with q2 6.0 (class 5) is class 5. The expected class is worked
  // here from the oracle tables, not from the code's.
  auto classOf = [](const std::vector<Limit>& table, double q, bool byArea) {
    int cls = table.front().cls; // the loosest class, also for a flow above every limit
    for (const Limit& limit : table)
      if (q <= (byArea ? limit.q2Max : limit.q1Max))
        cls = limit.cls;
    return cls;
  };
  struct Case {
    double q1, q2;
  } cases[] = {{1.5, 6.0}, {1.5, 4.5}, {1.5, 4.6}, {0.5, 12.0}, {4.0, 1.5}, {2.0, 6.0}, {1.0, 7.4}, {0.4, 1.4}};
  for (const Grading& g : kGradings) {
    if (g.writesFixedPart || g.oracle == &kGbt21086)
      continue; // curtain walls grade the opening part by q1 alone
    for (const Case& c : cases) {
      COpeningType type;
      type.SetFlowPerLen(c.q1);
      type.SetFlowPerArea(c.q2);
      const int expected = std::min(classOf(*g.oracle, c.q1, false), classOf(*g.oracle, c.q2, true));
      EXPECT_EQ((type.*g.get)(), expected) << g.name << " q1 " << c.q1 << " q2 " << c.q2;
    }
  }
  COpeningType type;
  type.SetFlowPerLen(1.5);
  type.SetFlowPerArea(6.0);
  EXPECT_EQ(type.GetNewSealLevelWin(), 5) << "the issue's window: q1 1.5 with q2 6.0";
}

TEST(OpeningSealGrades, AFlowBeyondTheLoosestClassStillReadsAsClassOne) {
  // The standards leave such a window unclassed; the grading reads it as its loosest class.
  COpeningType type;
  type.SetFlowPerLen(9.0);
  EXPECT_EQ(type.GetNewSealLevelWin(), 1);
  EXPECT_EQ(type.GetOldSealLevelWin(), 1);
  EXPECT_EQ(type.GetNewSealLevelCurt(), 1);
  EXPECT_EQ(type.GetOldSealLevelCurt(), 1);
}

TEST(OpeningSealGrades, JointCoefficientsByOldClass) {
  const double expected[] = {0, 1.2, 0.8, 0.5, 0.3, 0.1, 0};
  for (int level = 0; level <= 6; ++level)
    EXPECT_DOUBLE_EQ(SealGapCoOfOldLevel(level), expected[level]) << level;
  EXPECT_EQ(SealGapCoOfOldLevel(-3), 0.0);
}
