// ProtrudeScopeTest.cpp - the bay-window protrusion length of the anti-heat tables: the rule's
// "AntiHot" value while the scope is open, the standard's own value back afterwards, also when the
// table throws or ends early.
#include "city/CProtrudeScope.h"
#include "city/CEnergyReportSZ.h"
#include "city/CRoofReportSZ.h"
#include "city/CWallReportSZ.h"

#include "core/rules/ItemTestUtil.h"

#include "rules/framework/CReportRule.h"
#include "settings/CVesStdSetting.h"
#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

constexpr double kStandard = 0.4; // the standard file's 凸出长度 in these tests

struct ProtrudeCase {
  const char* rule;  // rule text; empty: no rule at all
  double inside;     // the value while the scope is open
  bool replaced;
};

} // namespace

TEST(CProtrudeScope, the_rules_value_holds_inside_and_the_standards_comes_back) {
  ScopedValue<CVesStdSetting> std{CVesStdSetting::g_stdSet};
  const ProtrudeCase cases[] = {
      {"ITEM AntiHot \"隔热\" { PROTRUDE = 0.6; }\n", 0.6, true},
      {"ITEM AntiHot \"隔热\" { PROTRUDE = 0; }\n", 0.0, true},
      // An item without PROTRUDE stands for no protrusion at all.
      {"ITEM AntiHot \"隔热\" { FILTER = \"外墙（东，西）\"; }\n", 0.0, true},
      // No "AntiHot" item: the standard's own value.
      {"ITEM WinRatio \"窗墙比\" { }\n", kStandard, false},
      {"", kStandard, false},
  };
  for (const ProtrudeCase& c : cases) {
    SCOPED_TRACE(c.rule);
    CVesStdSetting::g_stdSet.SetBayWinProtrude(kStandard);
    CReportRule rule;
    if (*c.rule)
      LoadItems(c.rule);
    {
      CProtrudeScope scope(*c.rule ? &rule : nullptr);
      EXPECT_EQ(scope.IsReplaced(), c.replaced);
      EXPECT_DOUBLE_EQ(CVesStdSetting::g_stdSet.GetBayWinProtrude(), c.inside);
      scope.Restore();
      EXPECT_DOUBLE_EQ(CVesStdSetting::g_stdSet.GetBayWinProtrude(), kStandard);
      // Restored once: a later change of the standard is not undone by the destructor.
      CVesStdSetting::g_stdSet.SetBayWinProtrude(0.9);
    }
    EXPECT_DOUBLE_EQ(CVesStdSetting::g_stdSet.GetBayWinProtrude(), 0.9);
  }
}

TEST(CProtrudeScope, a_table_that_throws_leaves_the_standards_value) {
  ScopedValue<CVesStdSetting> std{CVesStdSetting::g_stdSet};
  CVesStdSetting::g_stdSet.SetBayWinProtrude(kStandard);
  CReportRule rule;
  LoadItems("ITEM AntiHot \"隔热\" { PROTRUDE = 0.6; }\n");
  try {
    CProtrudeScope scope(&rule);
    ASSERT_DOUBLE_EQ(CVesStdSetting::g_stdSet.GetBayWinProtrude(), 0.6);
    throw std::runtime_error("table");
  } catch (const std::runtime_error&) {
  }
  EXPECT_DOUBLE_EQ(CVesStdSetting::g_stdSet.GetBayWinProtrude(), kStandard);
}

// Both tables of a book whose run has no building end before any row; the rule's value is gone
// from the standard all the same.
TEST(CProtrudeScope, the_anti_heat_tables_put_the_standards_value_back) {
  ScopedValue<CVesStdSetting> std{CVesStdSetting::g_stdSet};
  CVesStdSetting::g_stdSet.SetBayWinProtrude(kStandard);
  CReportRule rule;
  LoadItems("ITEM AntiHot \"隔热\" { PROTRUDE = 0.6; }\n");
  CEnergyReportSZ report(nullptr, &rule);
  CWallReportSZ walls(&report);
  walls.WriteAntiHotTable();
  EXPECT_DOUBLE_EQ(CVesStdSetting::g_stdSet.GetBayWinProtrude(), kStandard);
  CRoofReportSZ roofs(&report);
  roofs.WriteAntiHotTable();
  EXPECT_DOUBLE_EQ(CVesStdSetting::g_stdSet.GetBayWinProtrude(), kStandard);
  EXPECT_TRUE(walls.AntiHotRows().empty());
}
