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

// The closed-balcony item class is not among the rule items yet: a rule file naming the item gives
// no values, as one without it does; either way the caller's rule set stays current.
TEST_F(ModelLinkBalcPerform, NoValuesWithoutTheItemsDataAndTheCurrentRuleSetKept) {
  CReportRule mine;
  for (const char* body : {"ITEM ClosedBalcPerform \"封闭阳台\" { DECLARE \"X\" X; X = 1; }\n",
                           "ITEM Other \"其他\" { DECLARE \"X\" X; X = 1; }\n"}) {
    Standard(body);
    std::vector<SBalcPerformValue> values = BalcPerformValueTable();
    EXPECT_FALSE(CoreModelLink().ClosedBalcPerformValues(m_building, values)) << body;
    for (const SBalcPerformValue& v : values)
      EXPECT_EQ(v.value, 0.0) << v.name;
    EXPECT_EQ(CReportRule::g_pCurRule, &mine);
    EXPECT_EQ(mine.m_items.Length(), 0) << "the caller's rule set was not loaded into";
  }
}

} // namespace
