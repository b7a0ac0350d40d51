// ModelLinkTest.cpp - the application shell's answers to the building model's rule questions: the
// closed-balcony item's values, asked in a rule set of their own.
#include "app/ModelLink.h"

#include "AppTestUtil.h"
#include "base/AppPaths.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "model/ModelContext.h"
#include "model/SEBuilding.h"
#include "rules/framework/CReportRule.h"
#include "settings/CVesStdSetting.h"
#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class ModelLinkBalcPerform : public ::testing::Test {
protected:
  void SetUp() override {
    m_oldRoot = g_sAppRoot;
    SetAppRoot(m_dir.Path());
    std::filesystem::create_directories(m_dir.Path() + "SYS/STD");
  }
  void TearDown() override { SetAppRoot(m_oldRoot); }
  void Standard(const std::string& ruleBody) {
    Write("SYS/STD/balc.rul", "RK-VESK-STD VERSION 1\n" + ruleBody);
    Write("SYS/STD/t.std", "[节能评估]\n规定指标=balc.rul\n");
    ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(m_dir.Path() + "SYS/STD/t.std"));
  }
  void Write(const std::string& rel, const std::string& utf8) {
    std::string cp936;
    ASSERT_TRUE(Cp936FromUtf8(utf8, cp936));
    ASSERT_TRUE(WriteFileAtomic(m_dir.Path() + rel, cp936));
  }
  CScratchFolder m_dir;
  std::string m_oldRoot;
  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet};
  SEBuilding m_building;
};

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
