// BuildingBalcPerformTest.cpp - the forty closed-balcony partition values of the building: asked of
// the rules through the model's context, one cache entry per name holding the current value.
#include "model/BalcPerformKeys.h"

#include "core/CoreTestContext.h"
#include "model/CModelVarList.h"
#include "model/SEBuilding.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// The item's data as the rules would give it: the partition meets its limits on the south only;
// east, west and north hold does-not-satisfy data, the east without a roof value. Values scale with
// s_scale, which a test changes to stand for an edited model.
int s_calls = 0;
double s_scale = 1.0;

bool SouthSatisfied(SEBuilding&, std::vector<SBalcPerformValue>& values) {
  ++s_calls;
  static const std::map<std::string, double> okSouth = {
      {"BalcWallWinRatio", 0.35}, {"UnHeatBalcWin", 2.5}, {"UnHeatBalcDoor", 2.0}, {"UnHeatBalcWall", 1.2}};
  static const std::map<std::string, double> failOther = {{"BalcWallWinRatio", 0.45}, {"BalcExtWinRatio", 0.4},
                                                          {"BalcExtWall", 0.8},       {"BalcRoof", 0.6},
                                                          {"BalcOuterFloor", 0.9},    {"BalcExtWin", 3.1}};
  for (SBalcPerformValue& v : values) {
    const std::map<std::string, double>* data = nullptr;
    if (v.wallOk && v.orient == 1)
      data = &okSouth;
    else if (!v.wallOk && v.orient != 1)
      data = &failOther;
    if (!data || (v.orient == 0 && v.enKey == "BalcRoof"))
      continue; // no data for the facade, or no such value: 0
    const auto it = data->find(v.enKey);
    if (it != data->end())
      v.value = it->second * s_scale * (1 + v.orient); // facades told apart
  }
  return true;
}

struct BalcPerform : ::testing::Test {
  void SetUp() override {
    s_calls = 0;
    s_scale = 1.0;
  }
  double Ask(const std::string& name) { return building.CalcBalcEnclsPerformProp(BalcPerformKeyNames(), name); }
  SEBuilding building;
};

TEST(BalcPerformKeys, FortyNamesInBothOrders) {
  const std::vector<std::string>& names = BalcPerformKeyNames();
  ASSERT_EQ(names.size(), 40u);
  EXPECT_EQ(names[0], "阳台隔墙满足_隔墙窗墙比_东");
  EXPECT_EQ(names[5], "阳台隔墙满足_窗K_南");
  EXPECT_EQ(names[16], "阳台隔墙不满足_隔墙窗墙比_东");
  EXPECT_EQ(names[39], "阳台隔墙不满足_阳台外窗K_北");
  const std::vector<SBalcPerformValue> table = BalcPerformValueTable();
  ASSERT_EQ(table.size(), 40u);
  // Satisfies east, south, west, north (4 each), then does not satisfy (6 each).
  EXPECT_EQ(table[4].name, "阳台隔墙满足_隔墙窗墙比_南");
  EXPECT_EQ(table[4].enKey, "BalcWallWinRatio");
  EXPECT_EQ(table[4].orient, 1);
  EXPECT_TRUE(table[4].wallOk);
  EXPECT_EQ(table[21].name, "阳台隔墙不满足_阳台外窗K_东");
  EXPECT_EQ(table[21].enKey, "BalcExtWin");
  EXPECT_FALSE(table[21].wallOk);
  EXPECT_EQ(table[39].name, "阳台隔墙不满足_阳台外窗K_北");
  EXPECT_EQ(table[39].orient, 3);
  std::set<std::string> same(names.begin(), names.end());
  for (const SBalcPerformValue& v : table)
    EXPECT_EQ(same.erase(v.name), 1u) << v.name;
  EXPECT_TRUE(same.empty()) << "both orders hold the same forty names";

  EXPECT_TRUE(IsBalcPerformKey("阳台隔墙满足_窗K_南"));
  EXPECT_TRUE(IsBalcPerformKey("阳台隔墙满足_窗k_南")) << "ASCII case ignored";
  EXPECT_FALSE(IsBalcPerformKey("阳台隔墙满足_窗K_南向"));
  EXPECT_FALSE(IsBalcPerformKey("阳台隔墙满足_窗K"));
}

TEST_F(BalcPerform, SouthSatisfiedOthersNotAndNamesOutsideTheForty) {
  TestModel().closedBalcPerform = SouthSatisfied;
  const struct {
    const char* name;
    double value;
  } cases[] = {
      {"阳台隔墙满足_隔墙窗墙比_南", 0.35 * 2},
      {"阳台隔墙满足_窗K_南", 2.5 * 2},
      {"阳台隔墙满足_门K_南", 2.0 * 2},
      {"阳台隔墙满足_隔墙K_南", 1.2 * 2},
      {"阳台隔墙满足_窗k_南", 2.5 * 2}, // ASCII case ignored, as the query accepts it
      {"阳台隔墙不满足_阳台外窗K_南", 0.0}, // the south satisfies: no does-not-satisfy data
      {"阳台隔墙不满足_隔墙窗墙比_南", 0.0},
      {"阳台隔墙满足_窗K_东", 0.0}, // the east does not satisfy
      {"阳台隔墙不满足_阳台外窗K_东", 3.1 * 1},
      {"阳台隔墙不满足_阳台顶板K_东", 0.0}, // no such value in the east data
      {"阳台隔墙不满足_阳台顶板K_西", 0.6 * 3},
      {"阳台隔墙不满足_阳台地板K_北", 0.9 * 4},
      {"阳台隔墙不满足_阳台侧板K_北", 0.8 * 4},
      {"阳台隔墙满足_窗K_南向", 0.0}, // not one of the forty
      {"窗墙比", 0.0},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(Ask(c.name), c.value, 1e-12) << c.name;
  EXPECT_EQ(s_calls, static_cast<int>(std::size(cases))) << "the item is evaluated at every call";
  // The forty values are cached, also after a name outside them.
  double cached = 0.0;
  EXPECT_EQ(building.CachedListFind("阳台隔墙不满足_阳台外窗K_东", cached), 1);
  EXPECT_NEAR(cached, 3.1, 1e-12);
  EXPECT_EQ(building.CachedListFind("阳台隔墙满足_窗K_南向", cached), -1);
}

TEST_F(BalcPerform, RepeatedCallsKeepFortyEntriesWithTheCurrentValues) {
  TestModel().closedBalcPerform = SouthSatisfied;
  EXPECT_NEAR(Ask("阳台隔墙满足_窗K_南"), 5.0, 1e-12);
  ASSERT_NE(building.GetCachedList(), nullptr);
  EXPECT_EQ(building.GetCachedList()->Length(), 40);
  for (int i = 0; i < 3; ++i)
    Ask("阳台隔墙不满足_阳台外窗K_西");
  EXPECT_EQ(building.GetCachedList()->Length(), 40) << "no growth on repeated calls";

  s_scale = 2.0; // the model changed: the rules now give other values
  EXPECT_NEAR(Ask("阳台隔墙满足_窗K_南"), 10.0, 1e-12) << "the current value, not the first cached";
  EXPECT_NEAR(Ask("阳台隔墙不满足_阳台外窗K_西"), 3.1 * 2 * 3, 1e-12);
  double cached = 0.0;
  EXPECT_EQ(building.CachedListFind("阳台隔墙满足_窗K_南", cached), 1);
  EXPECT_NEAR(cached, 10.0, 1e-12);
  EXPECT_EQ(building.GetCachedList()->Length(), 40);
}

TEST_F(BalcPerform, NoItemInTheRulesAnswersZeroAndCachesNothing) {
  // The test context answers as a standard whose rule file holds no closed-balcony item.
  EXPECT_EQ(Ask("阳台隔墙满足_窗K_南"), 0.0);
  EXPECT_EQ(building.GetCachedList(), nullptr);
}

} // namespace
