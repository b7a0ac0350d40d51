// ModelLinkOpenAreaTest.cpp - the application shell's answer to the model's question for the room
// filter of the current rule's openable-area item, and the building's smallest ratio under it.
#include "app/ModelLink.h"

#include "core/model/QuantityFixture.h"
#include "core/rules/ItemTestUtil.h"
#include "model/ModelContext.h"
#include "rules/framework/CReportRule.h"

#include <gtest/gtest.h>

#include <memory>
#include <numbers>

namespace {

// Names asked of every filter: a bedroom, a master bedroom, a living room, a kitchen.
const char* const kNames[] = {"卧室", "主卧室", "客厅", "厨房"};

TEST(ModelLinkOpenArea, TheFilterIsThatOfTheItemKeyedOpenAreaInTheCurrentRule) {
  const struct {
    const char* what;
    const char* rule; // null: no rule is current
    bool filter;
    bool admits[4];
  } cases[] = {
      {"no rule current", nullptr, false, {}},
      {"a rule without the item", "ITEM Other \"其他\" { DECLARE \"X\" X; X = 1; }\n", false, {}},
      {"the item under another key of its class", "ITEM OpenWallRatio \"开墙比\" { FILTER = \"卧室\"; }\n", false, {}},
      {"the item with a list", "ITEM OpenArea \"开启面积\" { FILTER = \"卧室,客厅\"; }\n", true,
       {true, true, true, false}},
      {"the item in exclude mode", "ITEM OpenArea \"开启面积\" { FILTER = \"卧室\"; FilterIsExclude = 1; }\n", true,
       {false, false, true, true}},
      {"the item without a filter", "ITEM OpenArea \"开启面积\" { LIST = 1; }\n", true, {true, true, true, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<CReportRule> rule;
    if (c.rule) {
      rule = std::make_unique<CReportRule>();
      LoadItems(c.rule);
    }
    // Asked before the item was evaluated: the item's filter text counts all the same.
    const std::unique_ptr<IModelContext::IRoomNameFilter> filter = CoreModelLink().NewOpenAreaFilter();
    ASSERT_EQ(filter != nullptr, c.filter);
    if (!filter)
      continue;
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(filter->Accepts(kNames[i]), c.admits[i]) << kNames[i];
  }
  EXPECT_EQ(CReportRule::g_pCurRule, nullptr);
}

// Through the shell's provider: a bedroom of window-to-floor 3/20 and a kitchen of 1.5/20; a rule
// judging bedrooms only makes the bedroom the least favourable room.
TEST(ModelLinkOpenArea, SmallestRatioOfTheRoomsTheRuleJudges) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  ScopedProvider<IModelContext> link(g_ModelContext, &CoreModelLink());
  QuantityBuilding qb;
  SEStorey* st = qb.AddStorey(1);
  auto room = [&](const char* code, const char* desc, double w) {
    SESpace* sp = qb.AddSpace(st, desc, true, 20.0);
    sp->SetCode(code);
    sp->SetDesc(desc);
    SEWall* wall = qb.AddWall(st, sp, 0, 0, 10, 0, -std::numbers::pi / 2, Vesk::kSouth);
    sp->AddWall(wall);
    qb.AddWindow(wall, w, 1.5);
    return sp;
  };
  SESpace* bedroom = room("B", "卧室", 2.0);
  SESpace* kitchen = room("K", "厨房", 1.0);
  SESpace* space = nullptr;
  double win = 0, floor = 0, ratio = 0;
  {
    CReportRule rule;
    LoadItems("ITEM OpenArea \"开启面积\" { FILTER = \"卧室\"; }\n");
    qb.Building().CalMinWinRatio2Ground(space, win, floor, ratio, 0);
    EXPECT_EQ(space, bedroom);
    EXPECT_NEAR(ratio, 3.0 / 20, 1e-9);
  }
  qb.Building().CalMinWinRatio2Ground(space, win, floor, ratio, 0);
  EXPECT_EQ(space, kitchen) << "no rule current: every room";
  EXPECT_NEAR(ratio, 1.5 / 20, 1e-9);
}

} // namespace
