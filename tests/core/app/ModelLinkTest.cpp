// ModelLinkTest.cpp - the application shell's answers to the building model's rule questions: the
// closed-balcony item's values, asked in a rule set of their own.
#include "app/ModelLink.h"

#include "core/rules/RuleStandardFixture.h"
#include "model/ModelContext.h"
#include "model/SEBuilding.h"
#include "rules/framework/CReportRule.h"

#include <gtest/gtest.h>

namespace {

class ModelLinkBalcPerform : public RuleStandardFixture {};

// A rule file naming the item answers its values (all 0 for a building without closed balconies);
// one without it gives none; either way the caller's rule set stays current and untouched.
TEST_F(ModelLinkBalcPerform, ValuesOnlyWithTheItemAndTheCurrentRuleSetKept) {
  CReportRule mine;
  const struct {
    const char* body;
    bool answered;
  } cases[] = {{"ITEM ClosedBalcPerform \"封闭阳台\" { DECLARE \"X\" X; X = 1; }\n", true},
               {"ITEM Other \"其他\" { DECLARE \"X\" X; X = 1; }\n", false}};
  for (const auto& c : cases) {
    Standard(c.body);
    std::vector<SBalcPerformValue> values = BalcPerformValueTable();
    EXPECT_EQ(CoreModelLink().ClosedBalcPerformValues(m_building, values), c.answered) << c.body;
    for (const SBalcPerformValue& v : values)
      EXPECT_EQ(v.value, 0.0) << v.name;
    EXPECT_EQ(CReportRule::g_pCurRule, &mine);
    EXPECT_EQ(mine.m_items.Length(), 0) << "the caller's rule set was not loaded into";
  }
}

} // namespace
