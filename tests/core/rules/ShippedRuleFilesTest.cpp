// ShippedRuleFilesTest.cpp - the rule files shipped in data/sys/STD: they load through the real loader
// without a message, use only item keys the factory knows, and judge chosen figures as the published
// clauses do (a limit that could not be sourced judges nothing: "未知结论").
#include "ItemTestUtil.h"

#include "../GlobalSettingsGuard.h"
#include "support/ScopedGlobals.h"

#include "base/AdsOut.h"
#include "rules/framework/CReportRule.h"
#include "rules/framework/CheckRowNotes.h"
#include "rules/items/CRTradeOffItem.h"
#include "settings/CVesStdSetting.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

const char* const kShippedRuleFilesJgj26 = "严寒和寒冷区居建2010.std";
const char* const kShippedRuleFilesGb50189 = "公共建筑2005.std";

// Keys of items that are built at the same time as these files and not yet in the factory: the files
// may name them (they then make plain items, which validate by their VALIDATE block only). Once a key
// is in the factory it is checked like every other key; drop it from this list then. Every key the
// shipped files name is in the factory now.
const std::set<std::string> kExpectedMissing = {};
// Report groups: the factory makes a plain item for them, their children carry the checks. So it does
// for the closed-balcony check's groups of nested rows and its balcony-ratio row, whose VALIDATE the
// check evaluates itself.
const std::set<std::string> kGroupKeys = {"WindowSeal", "BalWallKs", "BalExtPrfmc", "BalcExtWinRatio"};
// Stand-alone verdicts: the factory makes a plain item, which validates by its VALIDATE block only
// (the rows that name a requirement no check item can judge), and the report writes its basis,
// requirement and conclusion.
const std::set<std::string> kPlainVerdictKeys = {"ValidateItem"};

// The shipped installation with one standard applied; a rule set of the test's own is current.
class ShippedRuleFiles : public ::testing::Test {
protected:
  // Applies the shipped standard file and loads its prescriptive (or performance) rule file through
  // the loader; the command line's text is returned.
  std::string Load(const char* stdFile, bool performance) {
    EXPECT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(std::string(VESK_SOURCE_DIR) + "/data/sys/STD/" + stdFile));
    AdsOutCapture out;
    EXPECT_TRUE(InitReportRule(performance)) << stdFile << ": " << out.Text();
    return out.Text();
  }
  CReportRule& Rule() { return *CReportRule::g_pCurRule; }
  CReportItem& Item(const char* chsName) {
    CReportItem* item = Rule().GetItemByChsKey(chsName);
    EXPECT_NE(item, nullptr) << chsName;
    return *item;
  }

  GlobalSettingsGuard m_globals;
  ScopedAppRoot m_root{std::string(VESK_SOURCE_DIR) + "/data"};
  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet};
  CReportRuleScope m_scope;
  TableBuilding m_building;
};

void CollectKeys(XList<CReportItem>& items, std::set<std::string>& keys) {
  for (int i = 0; i < items.Length(); ++i) {
    keys.insert(items[i].GetEnKey());
    CollectKeys(items[i].GetChildren(), keys);
  }
}

bool FactoryKnows(CReportRule& rule, const std::string& key) {
  const std::unique_ptr<CReportItem> item(rule.NewItem(key.c_str()));
  if (!item)
    return false;
  const CReportItem& made = *item;
  return typeid(made) != typeid(CReportItem);
}

struct ShippedFile {
  const char* stdFile;
  bool performance;
  std::set<std::string> keys; // every item key the file names (the global item is merged away)
};

} // namespace

TEST_F(ShippedRuleFiles, every_file_loads_without_a_message_and_names_only_factory_keys) {
  const std::vector<ShippedFile> files = {
      {kShippedRuleFilesJgj26, false, {"TextNote", "ShapeCoef", "WinRatio", "SkyRatio", "Construction", "DoorConstruction", "WinPerformance", "WinOverall", "WindowSeal", "SealItem"}},
      {kShippedRuleFilesJgj26, true, {"TradeOff", "TextNote"}},
      {"严寒和寒冷区居建2018.std", false, {"TextNote", "ShapeCoef", "WinRatio", "SkyRatio", "SkyWinType", "Construction", "DoorConstruction", "ValidateItem", "WinPerformance", "WinOverall", "SpcWinOverall", "SubOriSpcWinOverall", "WindowSeal", "SealItem",
                                          "IfHasBayWin", "ClosedBalcPerform", "BalWallKs", "UnHeatBalcWall", "UnHeatBalcWin", "UnHeatBalcDoor",
                                          "BalExtPrfmc", "BalcRoof", "BalcExtWall", "BalcOuterFloor", "BalcExtWin", "BalcExtWinRatio"}},
      {"严寒和寒冷区居建2018.std", true, {"TextNote", "WinRatio", "Construction", "WinPerformance", "WinOverall", "TradeOff"}},
      {kShippedRuleFilesGb50189, false, {"TextNote", "ShapeCoef", "WinRatio", "VisTransmit", "SkyRatio", "Construction", "WinPerformance", "WinOverall", "WindowSeal", "SealItem"}},
      {kShippedRuleFilesGb50189, true, {"TradeOff", "RefBuilding", "TextNote"}},
      {"公共建筑2021.std", false, {"TextNote", "ShapeCoef", "SkyRatio", "Construction", "WinPerformance", "WinOverall", "SkyWinType", "ValidateItem"}},
      {"公共建筑2021乙类.std", false, {"TextNote", "ShapeCoef", "Construction", "WinPerformance", "WinOverall", "SkyWinType", "ValidateItem"}},
      {"居住建筑2021.std", false,
       {"TextNote", "ShapeCoef", "WinRatio", "SkyRatio", "Construction", "DoorConstruction", "ValidateItem", "WinPerformance",
        "WinOverall", "SkyWinType", "VisTransmit", "OpGrdOpWinRatio", "WinGrdRatio", "WindowSeal", "SealItem"}},
      {"公共建筑2021.std", true, {"TextNote"}},
      {"公共建筑2021乙类.std", true, {"TextNote"}},
      {"居住建筑2021.std", true, {"TextNote"}},
  };
  for (const ShippedFile& f : files) {
    SCOPED_TRACE(std::string(f.stdFile) + (f.performance ? " 性能指标" : " 规定指标"));
    EXPECT_EQ(Load(f.stdFile, f.performance), "");
    ASSERT_GT(Rule().m_items.Length(), 0);
    EXPECT_EQ(Rule().FindGlbItem(), nullptr);
    std::set<std::string> keys;
    CollectKeys(Rule().m_items, keys);
    EXPECT_EQ(keys, f.keys);
    for (const std::string& key : keys)
      EXPECT_TRUE(FactoryKnows(Rule(), key) || kExpectedMissing.count(key) || kGroupKeys.count(key) || kPlainVerdictKeys.count(key))
          << "key not in the factory: " << key;
  }
}

// JGJ 26-2010 Table 3.0.1: the sub-zone from HDD18 and CDD26, with the boundaries on the side the
// table puts them (6000, 5000 and 3800 open the colder zone; CDD26 = 90 is still 寒冷A). A figure
// the model has no value for, or HDD18 below 2000, gives no zone.
TEST_F(ShippedRuleFiles, jgj26_zone_follows_table_3_0_1_from_degree_days) {
  struct Case {
    int hddState;
    double hdd;
    int cddState;
    double cdd;
    int zone; // 0: none
  };
  const Case cases[] = {
      {1, 6500, 1, 0, 11},  {1, 6000, 1, 0, 11},  {1, 5999, 1, 0, 12}, {1, 5000, 1, 0, 12},
      {1, 4999, 1, 0, 13},  {1, 3800, 1, 0, 13},  {1, 3799, 1, 90, 21}, {1, 2000, 1, 10, 21},
      {1, 3000, 1, 91, 22}, {1, 1999, 1, 200, 0}, {0, 0, 1, 50, 0},     {-1, 0, 1, 50, 0},
      {1, 3000, 0, 0, 0},   {1, 3000, -1, 0, 0},  {1, 4500, 0, 0, 13}, // severe cold needs no CDD26
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "HDD " << c.hdd << " (" << c.hddState << "), CDD " << c.cdd << " (" << c.cddState << ")");
    EXPECT_EQ(Load(kShippedRuleFilesJgj26, false), "");
    m_building.answers = {{"采暖度日数", {c.hddState, c.hdd}}, {"空调度日数", {c.cddState, c.cdd}}, {"地上层数", {1, 6}}};
    Rule().Evaluate(m_building);
    const CRItemAttrib* zone = Item("体形系数").FindAttribByKey("气候子区");
    ASSERT_NE(zone, nullptr);
    if (c.zone == 0) {
      EXPECT_FALSE(zone->HasValue());
    } else {
      EXPECT_TRUE(zone->HasValue());
      EXPECT_DOUBLE_EQ(zone->m_dValue, c.zone);
    }
    CRItemCheckList rows;
    const Vesk::CheckStatus s = Item("气候子区").Validate(rows, &m_building);
    EXPECT_EQ(s, c.zone == 0 ? Vesk::kCheckUnknown : Vesk::kCheckNotNeeded);
    // The row reads the sub-zone by its name, with its code of GB 50176-2016 (whose sub-zone indices
    // are those of Table 3.0.1); "－" when none is decided.
    const std::map<int, std::string> names = {{11, "1A 严寒(A)区"}, {12, "1B 严寒(B)区"}, {13, "1C 严寒(C)区"},
                                              {21, "2A 寒冷(A)区"}, {22, "2B 寒冷(B)区"}};
    ASSERT_EQ(rows.Length(), 1);
    const std::string value = NoteRowValue(*rows[0].m_pItem);
    EXPECT_NE(value.find("气候子区名称=" + (c.zone == 0 ? std::string("－") : names.at(c.zone))), std::string::npos)
        << value;
  }
}

// Checks whose limits could not be sourced judge nothing, whatever the figures: a shape coefficient of
// 0.31 at 6 storeys in 严寒A, and a south window-to-wall ratio of 0.60, are "未知结论", never a verdict.
TEST_F(ShippedRuleFiles, jgj26_unsourced_limits_give_no_verdict) {
  EXPECT_EQ(Load(kShippedRuleFilesJgj26, false), "");
  m_building.answers = {{"采暖度日数", {1, 6500}}, {"空调度日数", {1, 0}}, {"地上层数", {1, 6}},
                        {"体形系数", {1, 0.31}},    {"窗墙比-东向", {1, 0.2}}, {"窗墙比-南向", {1, 0.6}},
                        {"窗墙比-西向", {1, 0.2}},  {"窗墙比-北向", {1, 0.2}}, {"天窗屋顶比", {1, 0.3}}};
  Rule().Evaluate(m_building);
  for (const char* name : {"体形系数", "窗墙面积比"}) {
    SCOPED_TRACE(name);
    CRItemCheckList rows;
    EXPECT_EQ(Item(name).Validate(rows, &m_building), Vesk::kCheckUnknown);
    ASSERT_GT(rows.Length(), 0);
    EXPECT_EQ(rows[0].m_sResult, "未知结论");
  }
  // The table building has no skylight elements: the skylight item says "无" before it judges.
  CRItemCheckList rows;
  const Vesk::CheckStatus sky = Item("屋面天窗").Validate(rows, &m_building);
  EXPECT_TRUE(sky == Vesk::kCheckUnknown || sky == Vesk::kCheckNotNeeded) << sky;
  // The whole rule set draws no verdict either.
  CRItemCheckList all;
  EXPECT_EQ(Rule().Validate(all, &m_building), Vesk::kCheckUnknown);
}

// GB 50189-2005 clause 4.2.4: every orientation's window-to-wall ratio at most 0.70 (no trade-off in
// the clause), one row per orientation; an orientation without windows is not judged ("无"), one
// whose ratio the model does not know draws no verdict.
TEST_F(ShippedRuleFiles, gb50189_window_ratio_limit_is_0_70_per_orientation) {
  struct Case {
    double east, south, west, north;
    int northState;
    Vesk::CheckStatus status;
  };
  const Case cases[] = {
      {0.71, 0.30, 0.30, 0.30, 1, Vesk::kCheckFailed},     // 0.71 > 0.70
      {0.70, 0.50, 0.20, 0.69, 1, Vesk::kCheckSatisfied},  // 0.70 is allowed
      {0.30, 0.30, 0.30, 0.90, 1, Vesk::kCheckFailed},
      {0.30, 0.65, 0.30, 0.00, 5, Vesk::kCheckSatisfied},  // no north windows
      {0.30, 0.65, 0.30, 0.00, 2, Vesk::kCheckUnknown},    // north ratio not known
      {0.71, 0.65, 0.30, 0.00, 2, Vesk::kCheckFailed},     // a failure stands beside a ratio not known
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.east << " " << c.south << " " << c.west << " " << c.north);
    EXPECT_EQ(Load(kShippedRuleFilesGb50189, false), "");
    const int northAnswer = c.northState == 1 ? 1 : (c.northState == 5 ? 0 : -1);
    m_building.answers = {{"窗墙比-东向", {1, c.east}}, {"窗墙比-南向", {1, c.south}}, {"窗墙比-西向", {1, c.west}},
                          {"窗墙比-北向", {northAnswer, c.north}}};
    Rule().Evaluate(m_building);
    CRItemCheckList rows;
    EXPECT_EQ(Item("窗墙面积比").Validate(rows, &m_building), c.status);
    ASSERT_EQ(rows.Length(), 5); // the item, then east, south, west, north
    EXPECT_EQ(rows[1].m_sRequire, "≤0.70");
    EXPECT_EQ(rows[4].m_status, c.northState == 1 ? (c.north <= 0.70 ? 1 : -1) : (c.northState == 5 ? 0 : -2));
  }
}

// GB 50189-2005 clause 4.2.4: where a facade's ratio is below 0.40 its glass transmits at least 0.4
// of the visible light; at 0.40 and above nothing is asked.
TEST_F(ShippedRuleFiles, gb50189_visible_transmittance_at_least_0_4_below_ratio_0_40) {
  struct Case {
    double ratio, transmittance;
    Vesk::CheckStatus status;
  };
  const Case cases[] = {
      {0.35, 0.38, Vesk::kCheckFailed},     // below 0.4
      {0.35, 0.40, Vesk::kCheckSatisfied},  // 0.4 is allowed
      {0.40, 0.30, Vesk::kCheckNotNeeded},  // ratio 0.40: no requirement
      {0.55, 0.20, Vesk::kCheckNotNeeded},
  };
  // A ratio the model has no value for, or does not know, decides no case: the file must not take it
  // for a ratio below 0.40 and judge the glass.
  for (int ratioState : {0, -1}) {
    SCOPED_TRACE(testing::Message() << "ratio state " << ratioState);
    EXPECT_EQ(Load(kShippedRuleFilesGb50189, false), "");
    m_building.answers = {{"窗墙比-南向", {ratioState, 0.0}}, {"可见光透射比-南向", {1, 0.2}}};
    Rule().Evaluate(m_building);
    CRItemCheckList rows;
    EXPECT_EQ(Item("可见光透射比").Validate(rows, &m_building), Vesk::kCheckNotNeeded);
  }
  // A ratio below 0.40 with a transmittance the model has no value for, or does not know: the glass is
  // not judged as 0 but draws no verdict.
  for (int transState : {0, -1}) {
    SCOPED_TRACE(testing::Message() << "transmittance state " << transState);
    EXPECT_EQ(Load(kShippedRuleFilesGb50189, false), "");
    m_building.answers = {{"窗墙比-南向", {1, 0.35}}, {"可见光透射比-南向", {transState, 0.0}}};
    Rule().Evaluate(m_building);
    CRItemCheckList rows;
    EXPECT_EQ(Item("可见光透射比").Validate(rows, &m_building), Vesk::kCheckUnknown);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ratio " << c.ratio << ", transmittance " << c.transmittance);
    EXPECT_EQ(Load(kShippedRuleFilesGb50189, false), "");
    m_building.answers = {{"窗墙比-南向", {1, c.ratio}}, {"可见光透射比-南向", {1, c.transmittance}}};
    Rule().Evaluate(m_building);
    CRItemCheckList rows;
    EXPECT_EQ(Item("可见光透射比").Validate(rows, &m_building), c.status);
  }
}

// The zone of GB 50189-2005 is assigned by city (the weather library's city number): without the
// city, degree days decide nothing, the zone note and the zone-dependent limits say "未知结论". The
// zones of the listed cities: ShippedLimitSourcesTest.cpp.
TEST_F(ShippedRuleFiles, gb50189_zone_dependent_checks_give_no_verdict_without_the_city) {
  EXPECT_EQ(Load(kShippedRuleFilesGb50189, false), "");
  m_building.answers = {{"体形系数", {1, 0.45}}, {"采暖度日数", {1, 3000}}, {"空调度日数", {1, 100}}};
  Rule().Evaluate(m_building);
  for (const char* name : {"气候分区", "体形系数"}) {
    CRItemCheckList rows;
    EXPECT_EQ(Item(name).Validate(rows, &m_building), Vesk::kCheckUnknown) << name;
  }
}

// The performance files: the trade-off item (a CRTradeOffItem) stays silent (its limits are not
// sourced) and the note beside it makes the rule set's conclusion "未知结论", never a pass drawn from
// missing limits. The files evaluated with an engine: ShippedPerformanceRulesTest.cpp.
TEST_F(ShippedRuleFiles, performance_files_draw_no_verdict_without_sourced_limits) {
  for (const char* stdFile : {kShippedRuleFilesJgj26, kShippedRuleFilesGb50189}) {
    SCOPED_TRACE(stdFile);
    EXPECT_EQ(Load(stdFile, true), "");
    EXPECT_NE(dynamic_cast<CRTradeOffItem*>(Rule().GetItemByEnKey("TradeOff")), nullptr);
    CRItemCheckList tradeOffRows;
    EXPECT_EQ(Rule().GetItemByEnKey("TradeOff")->Validate(tradeOffRows, &m_building), Vesk::kCheckNotNeeded);
    EXPECT_EQ(tradeOffRows.Length(), 0);
    CRItemCheckList rows;
    EXPECT_EQ(Rule().Validate(rows, &m_building), Vesk::kCheckUnknown);
  }
  // GB 55015-2021's performance route is not sourced: a note without a verdict, no trade-off item.
  for (const char* stdFile : {"公共建筑2021.std", "公共建筑2021乙类.std", "居住建筑2021.std"}) {
    SCOPED_TRACE(stdFile);
    EXPECT_EQ(Load(stdFile, true), "");
    EXPECT_EQ(Rule().GetItemByEnKey("TradeOff"), nullptr);
    CRItemCheckList rows;
    EXPECT_EQ(Rule().Validate(rows, &m_building), Vesk::kCheckUnknown);
  }
}
