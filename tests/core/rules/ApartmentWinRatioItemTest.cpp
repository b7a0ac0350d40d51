// ApartmentWinRatioItemTest.cpp - the room window-to-wall ratios judged per dwelling type on the
// two-storey dwelling bench (areas easy by hand): rooms against their orientation's limit and the
// second limit, dwellings by their nested rule, the row order and wording, the listing switches,
// missing nested rules and limits, and a building without dwellings.
#include "DwellingBench.h"
#include "ItemTestUtil.h"

#include "core/GlobalSettingsGuard.h"

#include "rules/items/CApartmentWinRatioItm.h"

#include "model/ModelModes.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"

#include "ui/MessageBoxService.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Room limits 0.35 in every orientation, second limits 0.45. The dwelling rule lets a dwelling keep
// one room above the limit when no room exceeds the second limit. %ROOM% and %DWELLING% go into the
// rules' VALIDATE blocks, %LIMITS% replaces the room limits, %SETTINGS% goes into the item.
const char* const kRule =
    "ITEM ApartmentWinRatio \"户型房间窗墙比\" {\n"
    "  %SETTINGS%\n"
    "  ITEM Dwelling \"户型\" {\n"
    "    DECLARE \"窗墙比-房间-不满足数\" AS N PREC 0;\n"
    "    DECLARE \"户型-最大开间窗墙比-东向\" AS ME PREC 2; DECLARE \"户型-最大开间窗墙比-南向\" AS MS PREC 2;\n"
    "    DECLARE \"户型-最大开间窗墙比-西向\" AS MW PREC 2; DECLARE \"户型-最大开间窗墙比-北向\" AS MN PREC 2;\n"
    "    DECLARE \"不满足开间主朝向\" AS FO PREC 0; DECLARE \"不满足开间窗墙比\" AS FR PREC 2;\n"
    "    DECLARE \"限值2-房间窗墙比-东向\" SLE; SLE = 0.45; DECLARE \"限值2-房间窗墙比-南向\" SLS; SLS = 0.45;\n"
    "    DECLARE \"限值2-房间窗墙比-西向\" SLW; SLW = 0.45; DECLARE \"限值2-房间窗墙比-北向\" SLN; SLN = 0.45;\n"
    "    DECLARE \"限值-房间窗墙比-平均\" LA; LA = 0.38;\n"
    "    ITEM Room \"房间\" {\n"
    "      %LIMITS%\n"
    "      VALIDATE { REQ = 2; %ROOM% VALUE = 1; }\n"
    "    }\n"
    "    VALIDATE { REQ = 2; %DWELLING% DESC = \"至多一个房间超限且≤0.45\";\n"
    "               VALUE = N <= 1 && ME <= 0.45 && MS <= 0.45 && MW <= 0.45 && MN <= 0.45; }\n"
    "  }\n"
    "  VALIDATE { REQ = 2; TradeOff = 0; DESC = \"户型房间窗墙比\"; VALUE = 1; }\n"
    "}\n";

const char* const kRoomLimits = "DECLARE \"房间窗墙比-东向\" AS RE PREC 2; ATTRIB RE { LIMIT = 0.35; }\n"
                                "DECLARE \"房间窗墙比-南向\" AS RS PREC 2; ATTRIB RS { LIMIT = 0.35; }\n"
                                "DECLARE \"房间窗墙比-西向\" AS RW PREC 2; ATTRIB RW { LIMIT = 0.35; }\n"
                                "DECLARE \"房间窗墙比-北向\" AS RN PREC 2; ATTRIB RN { LIMIT = 0.35; }\n";

struct RuleParts {
  std::string settings;
  std::string room = "TradeOff = 0;";
  std::string dwelling = "TradeOff = 0;";
  std::string limits = kRoomLimits;
};

std::string RuleText(const RuleParts& p) {
  std::string t = kRule;
  for (const auto& [mark, text] : {std::pair<std::string, const std::string&>{"%SETTINGS%", p.settings},
                                   {"%LIMITS%", p.limits},
                                   {"%ROOM%", p.room},
                                   {"%DWELLING%", p.dwelling}})
    t.replace(t.find(mark), mark.size(), text);
  return t;
}

// Type B gets a third room: west, window 4 of wall 10 (0.40), above its limit within the second one;
// type A a room without windows (a record, ratio 0, no row). So A (A101 0.30, A102 0.40) keeps one
// room above the limit and passes; B (B101 0.50 beyond the second limit, B102 0.19, B103 0.40) has
// two and fails.
void AddWestRoomToB(DwellingBench& b) {
  b.Room(0, "B103", XPoint(14000, 1000), Vesk::kWest, 4.0);
  b.Room(0, "A103", XPoint(4000, 1000), Vesk::kNorth, 0.0);
  for (int i = 0; i < b.m.Storey(0)->GetApartments().Length(); ++i)
    b.m.Storey(0)->GetApartments()[i].GetSpc(b.m.Storey(0));
}

struct Outcome {
  Vesk::CheckStatus status = Vesk::kCheckNotNeeded;
  std::vector<Row> rows;
};

Outcome Evaluate(CApartmentWinRatioItm& item, SEBuilding& building, int passes = 1) {
  for (int i = 0; i < passes; ++i)
    item.EvaluateAttrib(building);
  CRItemCheckList rows;
  Outcome r;
  r.status = item.Validate(rows, &building);
  r.rows = Rows(rows);
  return r;
}

Outcome Evaluate(DwellingBench& b, const RuleParts& parts, int passes = 1) {
  CReportRule rule;
  LoadItems(RuleText(parts));
  return Evaluate(dynamic_cast<CApartmentWinRatioItm&>(rule.m_items[0]), b.Building(), passes);
}

const std::string kA = "户型房间窗墙比\\A@1";
const std::string kB = "户型房间窗墙比\\B@1";

TEST(CApartmentWinRatioItm, OneRoomAboveTheLimitWithinTheSecondLimitKeepsTheDwelling) {
  DwellingBench b;
  AddWestRoomToB(b);
  CReportRule rule;
  LoadItems(RuleText({}));
  auto& item = dynamic_cast<CApartmentWinRatioItm&>(rule.m_items[0]);
  const Outcome run = Evaluate(item, b.Building());
  EXPECT_EQ(run.status, Vesk::kCheckFailed);
  // The storey-2 dwellings "a@2" and "b@2" are the types of "A@1" and "B@1": not taken (their rooms,
  // all at 0.90, would show). Complying rooms first: B102 before B101.
  const std::vector<Row> expected = {
      {"户型房间窗墙比", "", "户型房间窗墙比", "不满足", -1},
      {kA, "", "户型房间窗墙比", "满足", 1},
      {kA + "\\A101-南", "0.30", "0.35", "满足", 1},
      {kA + "\\A102-东", "0.40", "0.35", "超限值", 1},
      {kB, "", "户型房间窗墙比", "不满足", -1},
      {kB + "\\B102-北", "0.19", "0.35", "满足", 1},
      {kB + "\\B101-南", "0.50", "0.35", "不满足", 0},
      {kB + "\\B103-西", "0.40", "0.35", "超限值", 0},
  };
  EXPECT_EQ(run.rows, expected);

  const CSpcWinRatioDat_Bld& records = item.GetDwellingRecords();
  ASSERT_EQ(records.m_storeys.Length(), 2);
  EXPECT_EQ(records.m_labels.Length(), 0);
  const auto& a = dynamic_cast<const CSpcWinRatioDat_Aprt&>(records.m_storeys[0]);
  const auto& bType = dynamic_cast<const CSpcWinRatioDat_Aprt&>(records.m_storeys[1]);
  EXPECT_EQ(a.m_status, Vesk::kCheckSatisfied);
  EXPECT_EQ(bType.m_status, Vesk::kCheckFailed);
  // The room records the report reads: ratio text, second-limit flag and the dwelling rule's text.
  const CSpcWinRatioDat_Space& a102 = a.m_spaces[1];
  EXPECT_EQ(a102.m_sWinRatio, "0.40");
  EXPECT_TRUE(a102.m_bInLimit2);
  EXPECT_EQ(a102.m_sDesc, "至多一个房间超限且≤0.45");
  EXPECT_FALSE(bType.m_spaces[0].m_bInLimit2) << "B101 at 0.50 is beyond the second limit 0.45";
  ASSERT_EQ(a.Count(), 3);
  const CSpcWinRatioDat_Space& windowless = a.m_spaces[2];
  EXPECT_EQ(windowless.m_sCode, "A103");
  EXPECT_TRUE(windowless.m_sWinRatio.empty()) << "a room without a ratio is not judged";
  EXPECT_FALSE(windowless.HasNoOkOrient());
  EXPECT_NEAR(item.GetSpcWinRatioLimit_Avg2(), 0.38, 1e-12);
  EXPECT_NEAR(item.GetSpcWinRatioLimit_East(), 0.35, 1e-12) << "the room rule's limits";

  // Evaluated twice: the same rows; no model mode left switched.
  EXPECT_EQ(Evaluate(item, b.Building(), 2).rows, expected);
  EXPECT_TRUE(ModelModesAtRest());
}

TEST(CApartmentWinRatioItm, FiguresOfOneFailingRoomAreNotHandedToTheNextDwelling) {
  DwellingBench b;
  AddWestRoomToB(b);
  CReportRule rule;
  LoadItems(RuleText({}));
  auto& item = dynamic_cast<CApartmentWinRatioItm&>(rule.m_items[0]);
  item.EvaluateAttrib(b.Building());
  // B, judged last, has two failing rooms: its rule saw no failing room's orientation or ratio, and
  // not A's east room at 0.40 either.
  const CReportItem& dwellingRule = item.GetChildren()[0];
  const CRItemAttrib* ratio = dwellingRule.FindAttribByKey("不满足开间窗墙比");
  ASSERT_NE(ratio, nullptr);
  EXPECT_NE(ratio->m_state, CRItemAttrib::kComputed);
  EXPECT_EQ(dwellingRule.FindAttribByKey("窗墙比-房间-不满足数")->m_dValue, 2.0);
  EXPECT_NEAR(dwellingRule.FindAttribByKey("户型-最大开间窗墙比-西向")->m_dValue, 0.40, 1e-9);

  // With B alone failing one room beyond the second limit, its own figures are written.
  DwellingBench plain;
  item.EvaluateAttrib(plain.Building());
  EXPECT_EQ(ratio->m_state, CRItemAttrib::kComputed);
  EXPECT_NEAR(ratio->m_dValue, 0.50, 1e-9);
  EXPECT_EQ(dwellingRule.FindAttribByKey("不满足开间主朝向")->m_dValue, Vesk::kSouth);
}

TEST(CApartmentWinRatioItm, WordingAndStatusOfTheRoomRows) {
  DwellingBench b;
  AddWestRoomToB(b);
  const struct {
    const char* what;
    bool descFlag;
    RuleParts parts;
    std::vector<Row> bRows; // dwelling B's rows
    Vesk::CheckStatus status;
  } cases[] = {
      {"room rule with trade-off: failing rooms still stored with status 0",
       false,
       {"", "TradeOff = 1;", "TradeOff = 0;"},
       {{kB, "", "户型房间窗墙比", "不满足", -1},
        {kB + "\\B102-北", "0.19", "0.35", "满足", 1},
        {kB + "\\B101-南", "0.50", "0.35", SVeskUtil::GetCheckStatus(Vesk::kCheckFailedTradeOff), 0},
        {kB + "\\B103-西", "0.40", "0.35", "超限值", 0}},
       Vesk::kCheckFailed},
      {"dwelling rule with trade-off",
       false,
       {"", "TradeOff = 0;", "TradeOff = 1;"},
       {{kB, "", "户型房间窗墙比", SVeskUtil::GetCheckStatus(Vesk::kCheckFailedTradeOff), -3},
        {kB + "\\B102-北", "0.19", "0.35", "满足", 1},
        {kB + "\\B101-南", "0.50", "0.35", "不满足", 0},
        {kB + "\\B103-西", "0.40", "0.35", "超限值", 0}},
       Vesk::kCheckFailedTradeOff},
      {"internal flag 32: the dwelling rule's text for failing rooms, never 超限值",
       true,
       {},
       {{kB, "", "户型房间窗墙比", "不满足", -1},
        {kB + "\\B102-北", "0.19", "0.35", "满足", 1},
        {kB + "\\B101-南", "0.50", "至多一个房间超限且≤0.45", "不满足", 0},
        {kB + "\\B103-西", "0.40", "至多一个房间超限且≤0.45", "不满足", 0}},
       Vesk::kCheckFailed},
  };
  for (const auto& c : cases) {
    CVesStdSetting::g_stdSet.SetInnerFlag(32, c.descFlag ? 1 : 0);
    const Outcome run = Evaluate(b, c.parts);
    EXPECT_EQ(run.status, c.status) << c.what;
    ASSERT_EQ(run.rows.size(), 8u) << c.what;
    EXPECT_EQ(std::vector<Row>(run.rows.begin() + 4, run.rows.end()), c.bRows) << c.what;
    // A's failing room in a complying dwelling: status 1; with the flag, the dwelling rule's text
    // and "满足".
    EXPECT_EQ(run.rows[3], (Row{kA + "\\A102-东", "0.40", c.descFlag ? "至多一个房间超限且≤0.45" : "0.35",
                                c.descFlag ? "满足" : "超限值", 1}))
        << c.what;
  }
}

TEST(CApartmentWinRatioItm, ListingSwitches) {
  DwellingBench b;
  AddWestRoomToB(b);
  const struct {
    const char* settings;
    int dialog;
    size_t rows;
  } cases[] = {
      {"NUMBER = 0;", 0, 8u},  {"NUMBER = -1;", 0, 8u},    {"NUMBER = 3;", 0, 8u},
      {"NUMBER = -2;", 0, 1u}, {"OTHERFLAG = 4;", 0, 1u}, {"OTHERFLAG = 4; NUMBER = -2;", 1, 8u},
  };
  for (const auto& c : cases) {
    g_iDlgRptChkList = c.dialog;
    RuleParts parts;
    parts.settings = c.settings;
    const Outcome run = Evaluate(b, parts);
    EXPECT_EQ(run.rows.size(), c.rows) << c.settings << " dialog " << c.dialog;
    // Without rows the combined status of the dwellings still stands.
    EXPECT_EQ(run.status, Vesk::kCheckFailed) << c.settings;
    EXPECT_EQ(run.rows[0].status, Vesk::kCheckFailed) << c.settings;
  }
}

TEST(CApartmentWinRatioItm, MissingNestedRulesGiveNoConclusionWithoutRows) {
  DwellingBench b;
  const struct {
    const char* what;
    const char* text;
  } cases[] = {
      {"no nested item", "ITEM ApartmentWinRatio \"户型房间窗墙比\" { VALIDATE { REQ = 2; VALUE = 1; } }\n"},
      {"no room rule", "ITEM ApartmentWinRatio \"户型房间窗墙比\" {\n"
                       "  ITEM Dwelling \"户型\" { DECLARE \"窗墙比-房间-不满足数\" AS N PREC 0;\n"
                       "    VALIDATE { REQ = 2; VALUE = N <= 1; } }\n"
                       "  VALIDATE { REQ = 2; VALUE = 1; } }\n"},
  };
  for (const auto& c : cases) {
    CReportRule rule;
    LoadItems(c.text);
    auto& item = dynamic_cast<CApartmentWinRatioItm&>(rule.m_items[0]);
    EXPECT_FALSE(item.CheckSubItm()) << c.what;
    const Outcome run = Evaluate(item, b.Building());
    EXPECT_EQ(run.status, Vesk::kCheckUnknown) << c.what;
    EXPECT_EQ(run.rows, (std::vector<Row>{{"户型房间窗墙比", "", "", "未知结论", -2}})) << c.what;
    EXPECT_EQ(&item.GetValidationItm(), &item) << c.what;
    EXPECT_FALSE(g_bBreakRepTest) << "the dwellings were found: " << c.what;
  }
}

TEST(CApartmentWinRatioItm, MissingRoomLimitFailsEveryWindowedRoomOfThatOrientation) {
  DwellingBench b;
  RuleParts parts;
  // South and north without a limit (0.0, two decimals); east and west keep 0.35.
  parts.limits = "DECLARE \"房间窗墙比-东向\" AS RE PREC 2; ATTRIB RE { LIMIT = 0.35; }\n"
                 "DECLARE \"房间窗墙比-西向\" AS RW PREC 2; ATTRIB RW { LIMIT = 0.35; }\n";
  const Outcome run = Evaluate(b, parts);
  EXPECT_EQ(run.status, Vesk::kCheckFailed);
  EXPECT_EQ(run.rows, (std::vector<Row>{
                          {"户型房间窗墙比", "", "户型房间窗墙比", "不满足", -1},
                          {kA, "", "户型房间窗墙比", "不满足", -1},
                          {kA + "\\A101-南", "0.30", "0.00", "超限值", 0},
                          {kA + "\\A102-东", "0.40", "0.35", "超限值", 0},
                          {kB, "", "户型房间窗墙比", "不满足", -1},
                          {kB + "\\B101-南", "0.50", "0.00", "不满足", 0},
                          {kB + "\\B102-北", "0.19", "0.00", "超限值", 0},
                      }));
}

TEST(CApartmentWinRatioItm, DwellingRuleWithoutFailingCountIsStillValidated) {
  DwellingBench b;
  CReportRule rule;
  LoadItems("ITEM ApartmentWinRatio \"户型房间窗墙比\" {\n"
            "  ITEM Dwelling \"户型\" { DECLARE \"户型-最大开间窗墙比-南向\" AS MS PREC 2;\n"
            "    ITEM Room \"房间\" { " +
            std::string(kRoomLimits) +
            " VALIDATE { REQ = 2; TradeOff = 0; VALUE = 1; } }\n"
            "    VALIDATE { REQ = 2; TradeOff = 0; VALUE = 1; } }\n"
            "  VALIDATE { REQ = 2; TradeOff = 0; VALUE = 1; } }\n");
  auto& item = dynamic_cast<CApartmentWinRatioItm&>(rule.m_items[0]);
  const Outcome run = Evaluate(item, b.Building());
  // No figure is written (not even the largest south ratio), yet each dwelling has its rule's verdict.
  EXPECT_NE(item.GetChildren()[0].FindAttribByKey("户型-最大开间窗墙比-南向")->m_state, CRItemAttrib::kComputed);
  EXPECT_EQ(run.status, Vesk::kCheckSatisfied);
  ASSERT_EQ(run.rows.size(), 7u);
  EXPECT_EQ(run.rows[1], (Row{kA, "", "", "满足", 1}));
  EXPECT_EQ(run.rows[2], (Row{kA + "\\A101-南", "0.30", "0.35", "满足", 1}));
  EXPECT_EQ(run.rows[3], (Row{kA + "\\A102-东", "0.40", "0.35", "超限值", 1})) << "no second limit declared";
}

TEST(CApartmentWinRatioItm, NoDwellingWithRoomsStopsTheCheckAndSaysSo) {
  MessageBoxRecorder boxes;
  {
    DwellingBench b(false);
    const Outcome run = Evaluate(b, {});
    EXPECT_TRUE(g_bBreakRepTest);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "\"户型房间窗墙比\"检查项无法进行，没有找到户型对象！");
    EXPECT_EQ(run.status, Vesk::kCheckSatisfied);
    EXPECT_EQ(run.rows.size(), 1u) << "the head row alone";
  }
  boxes.Clear();
  {
    // A nameless dwelling is no type; a first dwelling of a name without rooms blocks the later ones
    // of that name, whose rooms are then not judged.
    DwellingBench b(false);
    b.Dwelling(0, "", 0);
    b.Dwelling(0, "A@1", 30000);
    b.Dwelling(1, "a@2", 0);
    const Outcome run = Evaluate(b, {});
    EXPECT_TRUE(g_bBreakRepTest);
    EXPECT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(run.rows.size(), 1u);
  }
  boxes.Clear();
  {
    // The energy-label mode runs on without asking.
    GlobalSettingsGuard settings;
    veskSet.SetTARN(1);
    DwellingBench b(false);
    const Outcome run = Evaluate(b, {});
    EXPECT_FALSE(g_bBreakRepTest);
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_EQ(run.status, Vesk::kCheckSatisfied);
  }
}

TEST(CApartmentWinRatioItm, RuleFileKeyMakesTheItem) {
  CReportRule rule;
  const std::unique_ptr<CReportItem> item(rule.NewItem("apartmentWinRatio"));
  EXPECT_NE(dynamic_cast<CApartmentWinRatioItm*>(item.get()), nullptr);
}

} // namespace
