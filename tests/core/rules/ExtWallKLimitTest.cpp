// ExtWallKLimitTest.cpp - the external-wall K limit read from the standard's rule file in a rule
// set of its own, leaving the caller's rule set current.
#include "rules/means/ExtWallKLimit.h"

#include "rules/framework/CReportRule.h"

#include "core/rules/RuleStandardFixture.h"
#include "model/SEBuilding.h"

#include <gtest/gtest.h>

namespace {

class ExtWallKLimit : public RuleStandardFixture {};

TEST_F(ExtWallKLimit, ReadsTheLimitItemAndKeepsTheCurrentRuleSet) {
  const struct {
    const char* body;
    double limit;
  } cases[] = {
      {"ITEM WallLimit \"外墙限值\" { DECLARE \"限值-外墙K\" KL PREC 2; KL = 0.55; }\n", 0.55},
      {"ITEM WallLimit \"外墙限值\" { DECLARE \"其他\" X; X = 1; }\n", 0.0},  // no such attribute
      {"ITEM Other \"屋顶限值\" { DECLARE \"限值-外墙K\" KL; KL = 0.4; }\n", 0.0}, // no such item
      {"ITEM WallLimit \"外墙限值\" { KL = ; }\n", 0.0},                      // the file does not parse
  };
  CReportRule mine;
  auto* marker = new CReportItem;
  marker->SetChsName("调用者的条目");
  mine.m_items.Append(marker);
  for (const auto& c : cases) {
    Standard(c.body);
    EXPECT_DOUBLE_EQ(GetTMScaleLTMethodKL(&m_building), c.limit) << c.body;
    EXPECT_EQ(CReportRule::g_pCurRule, &mine);
    ASSERT_EQ(mine.m_items.Length(), 1); // the caller's rule set was not loaded into
    EXPECT_EQ(mine.GetItemByChsKey("调用者的条目"), marker);
  }
  EXPECT_EQ(GetTMScaleLTMethodKL(nullptr), 0.0);
  EXPECT_EQ(CReportRule::g_pCurRule, &mine);
}

} // namespace
