// WinOverallItemsTest.cpp - the building window items: rows per orientation with K, SC (SD for a
// weighted SC) and SHGC against the "限值-" limits, the worst-space row, "无" rows, the display names
// of window keys, the calculation-parameter rows, the bay-window-glass scope put back, and a dormer's
// window held to the mean's limits of an item that sets no facade limit.
#include "ItemTestUtil.h"
#include "ModelHouse.h"

#include "rules/items/CRWinOrientSCItem.h"
#include "rules/items/CRWinOverall2Item.h"
#include "rules/items/CRVisTransmitItem.h"
#include "rules/items/CRWinOverallItem.h"
#include "rules/items/CRWinOverallSCwItem.h"
#include "rules/items/CStairWinKItem.h"
#include "rules/language/CombineCheckStatus.h"

#include "../model/QuantityFixture.h"

#include "core/CoreTestContext.h"
#include "library/TItemGroup.h"
#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "model/ModelModes.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"
#include "support/ScopedGlobals.h"

#include <numbers>

namespace {

using Answers = std::map<std::string, std::pair<int, double>>;

// South K 2.30 ≤ 2.50 but SC 0.50 > 0.45; east K 2.80 > 2.50 with a weighted summer SC 0.30 ≤ 0.40;
// west: no value for K and no SC; north SHGC 0.40 ≤ 0.48 alone; mean K exactly at its limit 2.50.
const Answers kAnswers = {
    {"外窗K-南向", {1, 2.3}},  {"外窗SC-南向", {1, 0.5}},          {"外窗K-东向", {1, 2.8}},
    {"外窗SCw-夏季-东向", {1, 0.3}}, {"外窗SHGC-北向", {1, 0.4}}, {"外窗K-平均", {1, 2.5}},
};

// %REQ%, %SET% and %EXTRA% are filled by the test.
const char* kWinOverall =
    "ITEM WinOverall \"外窗\" {\n"
    "  DECLARE \"外窗K-南向\" AS KS PREC 2; DECLARE \"外窗SC-南向\" AS SCS PREC 2;\n"
    "  DECLARE \"外窗K-东向\" AS KE PREC 2; DECLARE \"外窗SCw-夏季-东向\" AS SDE PREC 2;\n"
    "  DECLARE \"外窗K-西向\" AS KW PREC 2; DECLARE \"外窗SHGC-北向\" AS GN PREC 2;\n"
    "  DECLARE \"外窗K-平均\" AS KA PREC 2;\n"
    "  DECLARE \"限值-外窗K-南向\" LKS; DECLARE \"限值-外窗SC-南向\" LSCS; DECLARE \"限值-外窗K-东向\" LKE;\n"
    "  DECLARE \"限值-外窗SCw-夏季-东向\" LSDE; DECLARE \"限值-外窗K-西向\" LKW;\n"
    "  DECLARE \"限值-外窗SHGC-北向\" LGN; DECLARE \"限值-外窗K-平均\" LKA;\n"
    "  LKS = 2.5; LSCS = 0.45; LKE = 2.5; LSDE = 0.4; LKW = 2.5; LGN = 0.48; LKA = 2.5;\n"
    "  SetFlag = %SET%;\n"
    "  %EXTRA%\n"
    "  VALIDATE { REQ = %REQ%; TradeOff = 0; DESC = \"外窗热工\"; VALUE = 1; }\n"
    "}\n";

std::string Fill(std::string t, const std::string& field, const std::string& value) {
  t.replace(t.find(field), field.size(), value);
  return t;
}

std::string WinOverallText(int req, int setFlag = 0, const std::string& extra = "") {
  return Fill(Fill(Fill(kWinOverall, "%REQ%", std::to_string(req)), "%SET%", std::to_string(setFlag)), "%EXTRA%",
              extra);
}

CRWinOverallItem& LoadWinOverall(CReportRule& rule, const std::string& text) {
  LoadItems(text);
  return dynamic_cast<CRWinOverallItem&>(rule.m_items[0]);
}

CRItemCheckList EvaluateAndValidate(CRWinOverallItem& item, const Answers& answers, Vesk::CheckStatus& status) {
  TableBuilding building;
  building.answers = answers;
  EXPECT_TRUE(item.EvaluateAttrib(building));
  CRItemCheckList rows;
  status = item.Validate(rows, nullptr);
  return rows;
}

TEST(CRWinOverallItem, RowsPerOrientationUnderEitherStandard) {
  const struct {
    const char* standard;
    const char* s, *e, *n, *a;
  } cases[] = {
      {"居住建筑节能设计标准", "南向", "东向", "北向", "平均"},
      {"公共建筑节能设计标准2015", "南向-立面3", "东向-立面1", "北向-立面4", "平均-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.standard);
    ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
    CVesStdSetting::g_stdSet.SetStdName(c.standard);
    CReportRule rule;
    CRWinOverallItem& item = LoadWinOverall(rule, WinOverallText(2));
    Vesk::CheckStatus status = Vesk::kCheckNotNeeded;
    const CRItemCheckList rows = EvaluateAndValidate(item, kAnswers, status);
    EXPECT_EQ(status, Vesk::kCheckFailed);
    const std::string t = "外窗\\";
    // West has no K value and no SC: no row. Rows go south, east, west, north, mean. The item's own
    // row concludes what its orientations do: one fails, so the item fails, whatever its own VALUE.
    EXPECT_EQ(Rows(rows), (std::vector<Row>{{"外窗", "", "外窗热工", "不满足", -1},
                                            {t + c.s, "K=2.30; SC=0.50", "K≤2.50, SC≤0.45", "不满足", -1},
                                            {t + c.e, "K=2.80; SD=0.30", "K≤2.50, SD≤0.40", "不满足", -1},
                                            {t + c.n, "SHGC=0.40", "SHGC≤0.48", "满足", 1},
                                            {t + c.a, "K=2.50", "K≤2.50", "满足", 1}}));
  }
}

// A model's windows: south one of make-up 41 (K 2.30) and one of make-up 42, which has no K; north
// one of 41; none east. The windows' K by orientation is the model's mean, but a mean with a window
// that has no K is no figure: the south row reads "K=－" and concludes nothing, the north one is
// judged, the east has none. Without the K-less window the south is judged too.
class WindowsOfAModel : public ::testing::Test {
protected:
  void SetUp() override {
    ws.SetThermalMethod(0);
    ws.m_curEnvSetting.SetConsiderRQ(0);
    ws.m_structLib.Clear();
    auto* grp = new TItemGroup("外窗");
    grp->SetParent(&ws.m_structLib);
    ws.m_structLib.AddTail(grp);
    for (const auto& [id, k] : {std::pair{41, 2.3}, std::pair{42, 0.0}}) {
      auto* st = new TMatStruct("窗" + std::to_string(id));
      st->SetIdText(std::to_string(id));
      st->SetUValue(k);
      st->SetParent(grp);
      grp->AddTail(st);
    }
    TestSettings().workSet = &ws;
  }
  void TearDown() override { TestSettings().workSet = nullptr; }
  // The building with the K-less south window or without it.
  void Build(QuantityBuilding& qb, bool withoutK) {
    qb.Building().SetWorkSet(&ws);
    SEStorey* s = qb.AddStorey(1);
    SESpace* room = qb.AddSpace(s);
    const double pi = std::numbers::pi;
    SEWall* south = qb.AddWall(s, room, 0, 0, 10, 0, -pi / 2, Vesk::kSouth);
    SEWall* north = qb.AddWall(s, room, 0, 5, 10, 5, pi / 2, Vesk::kNorth);
    qb.AddWall(s, room, 10, 0, 10, 5, 0, Vesk::kEast);
    qb.AddWindow(south, 2.0, 1.5, 41);
    if (withoutK)
      qb.AddWindow(south, 1.0, 1.5, 42);
    qb.AddWindow(north, 2.0, 1.5, 41);
  }

  TWorkSet ws;
};

TEST_F(WindowsOfAModel, AWindowWithoutKLeavesItsOrientationUndetermined) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  for (const bool withoutK : {true, false}) {
    SCOPED_TRACE(withoutK);
    QuantityBuilding qb;
    Build(qb, withoutK);
    CReportRule rule;
    CRWinOverallItem& item = LoadWinOverall(
        rule, "ITEM WinOverall \"外窗\" { DECLARE \"外窗K-南向\" AS KS PREC 2; DECLARE \"外窗K-北向\" AS KN PREC 2;"
              " DECLARE \"外窗K-东向\" AS KE PREC 2; DECLARE \"限值-外窗K-南向\" LKS; DECLARE \"限值-外窗K-北向\" LKN;"
              " DECLARE \"限值-外窗K-东向\" LKE; LKS = 2.5; LKN = 2.5; LKE = 2.5;"
              " VALIDATE { REQ = 2; TradeOff = 0; DESC = \"外窗热工\"; VALUE = (KS <= LKS) && (KN <= LKN); } }\n");
    ASSERT_TRUE(item.EvaluateAttrib(qb.Building()));
    CRItemCheckList rows;
    const Vesk::CheckStatus status = item.Validate(rows, &qb.Building());
    const Row south = withoutK ? Row{"外窗\\南向", "K=－", "K≤2.50", "未知结论", -2}
                               : Row{"外窗\\南向", "K=2.30", "K≤2.50", "满足", 1};
    EXPECT_EQ(Rows(rows), (std::vector<Row>{{"外窗", "", "外窗热工", withoutK ? "未知结论" : "满足", withoutK ? -2 : 1},
                                            south,
                                            {"外窗\\北向", "K=2.30", "K≤2.50", "满足", 1}}));
    EXPECT_EQ(status, withoutK ? Vesk::kCheckUnknown : Vesk::kCheckSatisfied);
  }
}

TEST(CRWinOverallItem, LimitsCopiedFromTheirLimitAttributes) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  CReportRule rule;
  CRWinOverallItem& item = LoadWinOverall(rule, WinOverallText(2));
  TableBuilding building;
  building.answers = kAnswers;
  ASSERT_TRUE(item.EvaluateAttrib(building));
  const CRItemAttrib* kw = item.FindAttribByKey("外窗K-西向");
  EXPECT_EQ(kw->m_state, CRItemAttrib::kNoValue);
  EXPECT_EQ(kw->m_compare, 6) << "a value the building lacks still takes its limit";
  EXPECT_DOUBLE_EQ(kw->m_dLimit, 2.5);
  EXPECT_DOUBLE_EQ(item.FindAttribByKey("外窗SCw-夏季-东向")->m_dLimit, 0.4);
  EXPECT_EQ(item.IfHasSHGCItem(), 1);
}

TEST(CRWinOverallItem, FailureOffsetByTheTradeOffOfItsOrientation) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  const struct {
    const char* extra;
    int south, east;
  } cases[] = {
      {"", -1, -1},
      {"DECLARE \"可否性能权衡-南向\" TS PREC 0; TS = 1;", -3, -1},
      {"DECLARE \"可否性能权衡-南向\" TS PREC 0; TS = 0;", -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.extra);
    CReportRule rule;
    CRWinOverallItem& item = LoadWinOverall(rule, WinOverallText(2, 0, c.extra));
    Vesk::CheckStatus status = Vesk::kCheckNotNeeded;
    const CRItemCheckList rows = EvaluateAndValidate(item, kAnswers, status);
    ASSERT_EQ(rows.Length(), 5);
    EXPECT_EQ(rows[1].m_status, c.south);
    EXPECT_EQ(rows[1].m_sResult, SVeskUtil::GetCheckStatus(static_cast<Vesk::CheckStatus>(c.south)));
    EXPECT_EQ(rows[2].m_status, c.east);
    EXPECT_EQ(item.IfCanTradeOffOri(Vesk::kOrientUndetermined), false) << "the mean asks the item";
  }
}

TEST(CRWinOverallItem, UnavailableValuesGiveNoneRows) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  for (int setFlag : {0, 1}) {
    SCOPED_TRACE(setFlag);
    CReportRule rule;
    CRWinOverallItem& item = LoadWinOverall(rule, WinOverallText(2, setFlag));
    EXPECT_EQ(item.HasSetFlag(CRWinOverallItem::kRowsForUnavailable), setFlag == 1);
    Vesk::CheckStatus status = Vesk::kCheckFailed;
    const CRItemCheckList rows = EvaluateAndValidate(item, {}, status);
    EXPECT_EQ(status, Vesk::kCheckNotNeeded);
    std::vector<Row> expected = {{"外窗", "", "外窗热工", "无", 0}};
    if (setFlag == 1)
      // North's SHGC has its limit attribute, so it counts too; every part reads "无".
      for (const char* o : {"南向", "东向", "西向", "北向", "平均"})
        expected.push_back({std::string("外窗\\") + o, "无", "无", "无", 0});
    EXPECT_EQ(Rows(rows), expected);
  }
}

// Window figures declared without "限值-" limits, as a rule file does whose limits could not be
// sourced: the item's verdict rests on its limit "外窗K限值". While that limit is unknown the
// orientation rows are as open as the item ("未知结论"), never settled as "不需要"; a "限值-" limit
// declared without a value leaves its part open too ("SC≤－"). An orientation without windows is
// genuinely not needed, and figures beside a settled verdict are only shown (nothing judged: "无").
TEST(CRWinOverallItem, OrientationRowsOfUnknownLimitsStayOpen) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  const Answers answers = {{"外窗K-南向", {1, 2.7}},
                           {"外窗SC-南向", {1, 0.7}},
                           {"外窗K-北向", {1, 2.7}},
                           {"外窗K-东向", {CRItemAttrib::kNoValue, 0.0}}};
  const std::string t = "外窗热工性能\\";
  const struct {
    const char* name;
    const char* value;  // the item's verdict
    const char* extra;  // more declarations
    int item, own;         // the item's status and that of its own row
    std::vector<Row> rows; // after the item's own row
  } cases[] = {
      {"limit unknown",
       "\"[LKW]\"",
       "",
       -2,
       -2,
       {{t + "南向", "K=2.70; SC=0.70", "", "未知结论", -2},
        {t + "东向", "无", "无", "无", 0}, // a part the building lacks
        {t + "北向", "K=2.70", "", "未知结论", -2}}},
      {"verdict settled",
       "1",
       "",
       0,
       0,
       // Windows whose figures nothing limits need nothing ("不需要"); the east, which has none, "无".
       {{t + "南向", "K=2.70; SC=0.70", "", "不需要", 0},
        {t + "东向", "无", "无", "无", 0},
        {t + "北向", "K=2.70", "", "不需要", 0}}},
      // The item's own VALUE holds (1), but an orientation is open: the item's row concludes as the
      // item does.
      {"limit attribute without a value",
       "1",
       "DECLARE \"限值-外窗SC-南向\" LSCS PREC 2;",
       -2,
       -2,
       {{t + "南向", "K=2.70; SC=0.70", "SC≤－", "未知结论", -2},
        {t + "东向", "无", "无", "无", 0},
        {t + "北向", "K=2.70", "", "不需要", 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CReportRule rule;
    CRWinOverallItem& item = LoadWinOverall(
        rule, std::string("ITEM WinOverall \"外窗热工性能\" { DECLARE \"外窗K-东向\" AS KE PREC 2;"
                          " DECLARE \"外窗K-南向\" AS KS PREC 2; DECLARE \"外窗K-北向\" AS KN PREC 2;"
                          " DECLARE \"外窗SC-南向\" AS SCS PREC 2; DECLARE \"外窗K限值\" LKW PREC 2; SetFlag = 1; ") +
                  c.extra + " VALIDATE { REQ = 2; TradeOff = 0; DESC = \"外窗限值\"; VALUE = " + c.value + "; } }\n");
    Vesk::CheckStatus status = Vesk::kCheckNotNeeded;
    const CRItemCheckList rows = EvaluateAndValidate(item, answers, status);
    EXPECT_EQ(status, c.item);
    const std::vector<Row> all = Rows(rows);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].status, c.own);
    EXPECT_EQ(std::vector<Row>(all.begin() + 1, all.end()), c.rows);
  }
}

TEST(CRWinOverallItem, NoRequirementGivesTheGenericRowsOnly) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  CReportRule rule;
  CRWinOverallItem& item = LoadWinOverall(rule, WinOverallText(0));
  Vesk::CheckStatus status = Vesk::kCheckFailed;
  const CRItemCheckList rows = EvaluateAndValidate(item, kAnswers, status);
  EXPECT_EQ(status, Vesk::kCheckNotNeeded);
  EXPECT_EQ(rows.Length(), 0);
}

// A storey with one heated space behind a south wall 6 m × 3 m holding a 2 m × 1.5 m window.
class WorstSpaceBuilding : public QuantityBuilding {
public:
  WorstSpaceBuilding() {
    SEStorey* s = AddStorey(1);
    SESpace* sp = AddSpace(s, "卧室", true, 20.0);
    sp->SetCode("A101");
    SEWall* w = AddWall(s, sp, 0, 0, 6, 0, -std::numbers::pi / 2, Vesk::kSouth);
    sp->AddWall(w);
    AddWindow(w, 2.0, 1.5);
  }
};

TEST(CRWinOverallItem, WorstSpaceRowUnderItsOrientationRow) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  for (int req : {2, 1}) {
    SCOPED_TRACE(req);
    CReportRule rule;
    CRWinOverallItem& item = LoadWinOverall(
        rule, WinOverallText(req, 0, "DECLARE \"最不利开间窗墙比-南向\" AS WS PREC 2;"
                                     "DECLARE \"最不利开间窗墙比-平均\" AS WA PREC 2;"));
    item.EvaluateSelfAttribFromRules();
    Computed(item, "外窗K-南向", 2.3);
    Computed(item, "外窗SC-南向", 0.4);
    Computed(item, "外窗K-平均", 2.3);
    for (const char* key : {"外窗K-东向", "外窗SCw-夏季-东向", "外窗K-西向", "外窗SHGC-北向"})
      Computed(item, key, 0.0, CRItemAttrib::kNoValue);
    item.CopyLimits();
    WorstSpaceBuilding b;
    CRItemCheckList rows;
    EXPECT_EQ(item.Validate(rows, &b.Building()), Vesk::kCheckSatisfied);
    const std::string ok = req == 1 ? "适宜" : "满足";
    const std::vector<Row> expected = {
        {"外窗", "", "外窗热工", ok, 1},
        // The orientation row keeps "满足"; only the text row is worded for an advisory item.
        {"外窗\\南向", "", "", "满足", 0},
        {"外窗\\南向\\房间A101", "K=2.30; SC=0.40", "K≤2.50, SC≤0.45", ok, 1},
        {"外窗\\平均", "", "", "满足", 0},
        {"外窗\\平均\\房间A101", "K=2.30", "K≤2.50", ok, 1},
    };
    EXPECT_EQ(Rows(rows), expected);

    // Without a building there is no worst-space row.
    CRItemCheckList plain;
    item.Validate(plain, nullptr);
    ASSERT_EQ(plain.Length(), 3);
    EXPECT_EQ(plain[1].m_sTitle, "外窗\\南向");
  }
}

TEST(CRWinOverallItem, SettingsMustBeIntegers) {
  CReportRule rule;
  CRWinOverallItem& item = LoadWinOverall(rule, "ITEM WinOverall \"外窗\" { CHECK = 2; SetFlag = 1; NoBayWin = 0; }\n");
  EXPECT_TRUE(item.InitAttribsFromStatement());
  EXPECT_EQ(item.GetCheckMode(), 2);
  EXPECT_EQ(item.GetSetFlag(), 1);
  EXPECT_EQ(item.GetNoBayWinMode(), 0);
  for (const char* bad : {"CHECK = \"2\";", "SetFlag = 1.5;", "NoBayWin = \"x\";"}) {
    SCOPED_TRACE(bad);
    CReportRule other;
    CRWinOverallItem& b = LoadWinOverall(other, std::string("ITEM WinOverall \"外窗\" { ") + bad + " }\n");
    EXPECT_FALSE(b.InitAttribsFromStatement());
    EXPECT_EQ(b.GetCheckMode(), 0);
    EXPECT_EQ(b.GetSetFlag(), 0);
    EXPECT_EQ(b.GetNoBayWinMode(), -1);
  }
}

// A building that notes the bay-window-glass switch and the side bay-window mode while it answers.
class ModeSpyBuilding : public TableBuilding {
public:
  int CalAttrib(const std::string& key, double& value, int& flag) override {
    glass.push_back(CVesStdSetting::g_stdSet.IsBayGlass());
    sideBay.push_back(g_nSideBayWinOriMode);
    return TableBuilding::CalAttrib(key, value, flag);
  }
  using SEBuilding::CalAttrib;
  std::vector<bool> glass;
  std::vector<int> sideBay;
};

TEST(CWinReportItem, BayWindowGlassSwitchHeldForTheEvaluationOnly) {
  const struct {
    const char* key;
    int noBayWin;
    bool fileGlass; // the standard file's switch
    bool seen;
  } cases[] = {
      {"WinOverall", -1, true, true},      {"WinOverall", -1, false, false},  {"WinOverall", 0, true, false},
      {"WinOverall", 1, false, true},      {"WinOverall", 7, false, true},    {"WinOrientSC", 0, true, false},
      {"WinPerformance", 1, false, true},  {"WinOrientSC", -1, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.noBayWin));
    ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
    CVesStdSetting::g_stdSet.SetBayGlass(c.fileGlass);
    CReportRule rule;
    LoadItems(std::string("ITEM ") + c.key + " \"外窗\" { DECLARE \"外窗K-南向\" AS KS PREC 2; NoBayWin = " +
              std::to_string(c.noBayWin) + "; OTHERFLAG = 16; VALIDATE { REQ = 2; VALUE = 1; } }\n");
    CReportItem& item = rule.m_items[0];
    ModeSpyBuilding building;
    ASSERT_TRUE(item.EvaluateAttrib(building));
    EXPECT_EQ(building.glass, std::vector<bool>{c.seen});
    EXPECT_EQ(building.sideBay, std::vector<int>{1});
    EXPECT_EQ(CVesStdSetting::g_stdSet.IsBayGlass(), c.fileGlass);
    EXPECT_EQ(g_nSideBayWinOriMode, 0);
    CRItemCheckList rows;
    item.Validate(rows, &building);
    EXPECT_EQ(CVesStdSetting::g_stdSet.IsBayGlass(), c.fileGlass);
    EXPECT_EQ(g_nSideBayWinOriMode, 0);
  }
}

TEST(CWinReportItem, FactoryKeysMakeTheirClasses) {
  CReportRule rule;
  LoadItems("ITEM winoverall \"a\" { }\nITEM WINOVERALL2 \"b\" { }\nITEM WinOrientSC \"c\" { }\n"
            "ITEM WinPerformance \"d\" { }\n");
  ASSERT_EQ(rule.m_items.Length(), 4);
  EXPECT_NE(dynamic_cast<CRWinOverallItem*>(&rule.m_items[0]), nullptr);
  EXPECT_NE(dynamic_cast<CRWinOverall2Item*>(&rule.m_items[1]), nullptr);
  EXPECT_NE(dynamic_cast<CRWinOrientSCItem*>(&rule.m_items[2]), nullptr);
  EXPECT_NE(dynamic_cast<CRWinOrientSCItem*>(&rule.m_items[3]), nullptr);

  CReportRule more;
  LoadItems("ITEM winoverallscw \"a\" { }\nITEM STAIRWINK \"b\" { }\nITEM VisTransmit \"c\" { }\n"
            "ITEM spcvistransmit \"d\" { }\n");
  ASSERT_EQ(more.m_items.Length(), 4);
  EXPECT_NE(dynamic_cast<CRWinOverallSCwItem*>(&more.m_items[0]), nullptr);
  EXPECT_NE(dynamic_cast<CStairWinKItem*>(&more.m_items[1]), nullptr);
  EXPECT_NE(dynamic_cast<CRVisTransmitItem*>(&more.m_items[2]), nullptr);
  EXPECT_NE(dynamic_cast<CRSpcVisTransmitItem*>(&more.m_items[3]), nullptr);
}

TEST(CRWinOverall2Item, DisplayNamesOfWindowKeys) {
  const std::pair<const char*, const char*> cases[] = {
      {"外窗SC-夏季-西向", "西向夏季综合遮阳系数"},
      {"凸窗K-南向", "凸窗南向传热系数"},
      {"凸窗R-平均", "凸窗平均传热阻"},
      {"外窗SCw-冬季-北向", "北向冬季外遮阳系数"},
      {"外窗SCz-东向", "东向自遮阳系数"},
      {"外窗SCJS-南向", "南向遮阳系数JS"},
      {"外窗K-", "传热系数"}, // neither orientation nor season: the quantity alone
  };
  for (const auto& [key, name] : cases) {
    std::string out = "old";
    EXPECT_TRUE(CRWinOverall2Item::CoverKeyName(key, out)) << key;
    EXPECT_EQ(out, name) << key;
  }
  for (const char* refused : {"外窗SHGC-东向", "外墙K-东向", "窗墙比-南向", "外窗", "外窗K", "外窗Kx-南向", ""}) {
    std::string out = "old";
    EXPECT_FALSE(CRWinOverall2Item::CoverKeyName(refused, out)) << refused;
    EXPECT_EQ(out, "") << refused;
  }
}

const char* kWinOverall2 =
    "ITEM WinOverall2 \"外窗2\" {\n"
    "  DECLARE \"外窗K-南向\" AS KS PREC 2; DECLARE \"外窗SC-夏季-西向\" AS SW PREC 2;\n"
    "  DECLARE \"外窗SHGC-东向\" AS GE PREC 2; DECLARE \"凸窗K-北向\" AS BN PREC 2;\n"
    "  VALIDATE { REQ = %REQ%; TradeOff = 0; DESC = \"外窗\"; VALUE = KS <= 2.5 && SW <= 0.4 && GE <= 0.4; }\n"
    "}\n";

TEST(CRWinOverall2Item, RowsPerComputedAttributeTheTableNames) {
  CReportRule rule;
  LoadItems(Fill(kWinOverall2, "%REQ%", "2"));
  auto& item = dynamic_cast<CRWinOverall2Item&>(rule.m_items[0]);
  item.EvaluateSelfAttribFromRules();
  Computed(item, "外窗K-南向", 2.3);
  Computed(item, "外窗SC-夏季-西向", 0.5);
  Computed(item, "外窗SHGC-东向", 0.3);
  Computed(item, "凸窗K-北向", 2.0);
  CRItemCheckList rows;
  DStack<const CRItemAttrib> used;
  const Vesk::CheckStatus sub = item.ValidateSubItems(rows, used);
  EXPECT_EQ(sub, Vesk::kCheckFailed);
  // SHGC has no display name; the bay window's K has one but no table row concerns it.
  EXPECT_EQ(Rows(rows), (std::vector<Row>{{"外窗2\\南向传热系数", "KS=2.30", "KS≤2.50", "满足", 1},
                                          {"外窗2\\西向夏季综合遮阳系数", "SW=0.50", "SW≤0.40", "不满足", -1}}));
  ASSERT_EQ(used.Length(), 2);
  EXPECT_EQ(used[1]->m_sKey, "外窗SC-夏季-西向");
  const LstTmpRWin2Itm& subs = item.GetSubItems();
  ASSERT_EQ(subs.Length(), 3);
  const CTmpRWin2Itm* bay = subs.FindByShowName("凸窗北向传热系数");
  ASSERT_NE(bay, nullptr);
  EXPECT_EQ(bay->m_sKey, "凸窗K-北向");
  EXPECT_EQ(bay->m_sBrief, "BN");
  EXPECT_EQ(subs.FindByShowName("凸窗北向传热系"), nullptr);
  EXPECT_EQ(subs.FindByShowName(nullptr), nullptr);

  // A second run rebuilds the list rather than adding to it.
  CRItemCheckList again;
  item.ValidateSubItems(again);
  EXPECT_EQ(item.GetSubItems().Length(), 3);
}

TEST(CRWinOverall2Item, ValidateMarksRowsNoneWithoutASubItemStatus) {
  {
    CReportRule rule;
    LoadItems(Fill(kWinOverall2, "%REQ%", "2"));
    CReportItem& item = rule.m_items[0];
    item.EvaluateSelfAttribFromRules();
    Computed(item, "外窗K-南向", 2.8);
    CRItemCheckList rows;
    const Vesk::CheckStatus s = item.Validate(rows, nullptr);
    ASSERT_EQ(rows.Length(), 2);
    EXPECT_EQ(rows[1].m_status, Vesk::kCheckFailed);
    EXPECT_EQ(s, CombineCheckStatus(rows[0].m_status, Vesk::kCheckFailed));
  }
  for (const char* req : {"2", "0"}) {
    SCOPED_TRACE(req);
    // No computed attribute: nothing but the generic rows, all "无".
    CReportRule rule;
    LoadItems(Fill(kWinOverall2, "%REQ%", req));
    CReportItem& item = rule.m_items[0];
    item.EvaluateSelfAttribFromRules();
    CRItemCheckList rows;
    const Vesk::CheckStatus s = item.Validate(rows, nullptr);
    for (int i = 0; i < rows.Length(); ++i) {
      EXPECT_EQ(rows[i].m_sResult, "无");
      EXPECT_EQ(rows[i].m_status, Vesk::kCheckNotNeeded);
    }
    if (std::string(req) == "2") {
      EXPECT_EQ(s, Vesk::kCheckNotNeeded);
    }
  }
  // Windows whose K is missing: a figure of the building that could not be judged, which stays
  // undetermined rather than "无".
  CReportRule rule;
  LoadItems(Fill(kWinOverall2, "%REQ%", "2"));
  CReportItem& item = rule.m_items[0];
  item.EvaluateSelfAttribFromRules();
  Computed(item, "外窗K-南向", 0.0, CRItemAttrib::kMissing);
  CRItemCheckList rows;
  EXPECT_EQ(item.Validate(rows, nullptr), Vesk::kCheckUnknown);
  ASSERT_GE(rows.Length(), 1);
  EXPECT_EQ(rows[0].m_sResult, "未知结论");
}

const char* kOrientSC =
    "ITEM WinOrientSC \"遮阳\" {\n"
    "  DECLARE \"外窗SC\" SC PREC 3; DECLARE \"外墙K\" KW PREC 2; DECLARE \"窗墙比\" WR PREC 2;\n"
    "  DECLARE \"外窗K\" KC PREC 1;\n"
    "  SC = 0.4567; KW = 0.8; WR = 0.35; KC = 2.26;\n"
    "  %EXTRA%\n"
    "  VALIDATE { REQ = 2; TradeOff = 0; DESC = \"遮阳系数\"; VALUE = SC <= 0.5; }\n"
    "}\n";

TEST(CRWinOrientSCItem, ValueIsTheMeanScAndParametersFollow) {
  CReportRule rule;
  LoadItems(Fill(kOrientSC, "%EXTRA%", "LISTCALCPARA = 1;"));
  CReportItem& item = rule.m_items[0];
  item.EvaluateSelfAttribFromRules();
  CRItemCheckList rows;
  EXPECT_EQ(item.Validate(rows, nullptr), Vesk::kCheckSatisfied);
  const std::string p = "遮阳\\计算参数";
  EXPECT_EQ(Rows(rows), (std::vector<Row>{{"遮阳", "0.457", rows[0].m_sRequire, "满足", 1},
                                          {p, "", "", "", 0},
                                          {p + "\\外墙K", "0.80", "", "", 0},
                                          {p + "\\窗墙比", "0.35", "", "", 0},
                                          {p + "\\外窗K", "2.3", "", "", 0}}));
}

TEST(CRWinOrientSCItem, PerOrientationCheckIsNotProvided) {
  CReportRule rule;
  LoadItems(Fill(kOrientSC, "%EXTRA%", "CHECK = 1; LISTCALCPARA = 1;"));
  CReportItem& item = rule.m_items[0];
  item.EvaluateSelfAttribFromRules();
  AdsOutCapture capture;
  CRItemCheckList rows;
  EXPECT_EQ(item.Validate(rows, nullptr), Vesk::kCheckSatisfied);
  EXPECT_EQ(capture.Text(), "\n逐朝向检查SC尚未完成");
  ASSERT_EQ(rows.Length(), 1);
  EXPECT_EQ(rows[0].m_sValue, "") << "the generic row is left as the base wrote it";
}

TEST(CRWinOrientSCItem, SettingsAndTheirDefaults) {
  CReportRule rule;
  LoadItems("ITEM WinOrientSC \"a\" { }\nITEM WinOrientSC \"b\" { LIST = 0; CHECK = 1; SEASON = 2; TYPEMODE = 3;"
            " LISTCALCPARA = 1; }\nITEM WinOrientSC \"c\" { TYPEMODE = \"1\"; }\n");
  const auto& a = dynamic_cast<CRWinOrientSCItem&>(rule.m_items[0]);
  EXPECT_EQ(std::vector<int>({a.GetListMode(), a.GetCheckMode(), a.GetSeason(), a.GetTypeMode(), a.GetListCalcPara(),
                              a.GetNoBayWinMode()}),
            std::vector<int>({1, 0, 0, -1, 0, -1}));
  const auto& b = dynamic_cast<CRWinOrientSCItem&>(rule.m_items[1]);
  EXPECT_EQ(std::vector<int>({b.GetListMode(), b.GetCheckMode(), b.GetSeason(), b.GetTypeMode(), b.GetListCalcPara()}),
            std::vector<int>({0, 1, 2, 3, 1}));
  auto& c = dynamic_cast<CRWinOrientSCItem&>(rule.m_items[2]);
  EXPECT_FALSE(c.InitAttribsFromStatement());
  EXPECT_EQ(c.GetTypeMode(), -1);
  EXPECT_EQ(c.IfHasSHGCItem(), 0);
}

// An item that limits only the windows' mean K and SC (one limit for every window, as the Shenzhen
// residential rules do) holds a dormer's window to those limits in a row of its own; an item that
// limits some facades but not the one the dormer faces judges nothing of its window.
TEST(CRWinOverallItem, ADormersWindowIsHeldToTheMeanLimitsOfAnItemWithoutFacades) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  const std::string mean = "ITEM WinOverall \"外窗\" {\n"
                           "  DECLARE \"外窗K-平均\" AS KA PREC 3; DECLARE \"外窗SC-平均\" AS SCA PREC 3;\n"
                           "  DECLARE \"限值-外窗K-平均\" LKA PREC 2; DECLARE \"限值-外窗SC-平均\" LSCA PREC 2;\n"
                           "  LKA = 2.5; LSCA = 0.6;\n"
                           "  VALIDATE { REQ = 2; TradeOff = 0; DESC = \"平均\"; }\n"
                           "}\n";
  const std::string eastWest = "ITEM WinOverall \"外窗\" {\n"
                               "  DECLARE \"外窗SC-东向\" AS SCE PREC 2; DECLARE \"外窗SC-西向\" AS SCW PREC 2;\n"
                               "  DECLARE \"限值-外窗SC-东向\" LE; DECLARE \"限值-外窗SC-西向\" LW; LE = 0.6; LW = 0.6;\n"
                               "  VALIDATE { REQ = 2; TradeOff = 0; DESC = \"东西\"; }\n"
                               "}\n";
  const struct {
    const std::string* text;
    double k, sc; // the dormer's window
    const char* value;
    const char* require;
    Vesk::CheckStatus status; // of its row; 0 none
  } cases[] = {
      {&mean, 2.7, 0.5, "K=2.700; SC=0.500", "K≤2.500, SC≤0.600", Vesk::kCheckFailed},
      {&mean, 2.0, 0.7, "K=2.000; SC=0.700", "K≤2.500, SC≤0.600", Vesk::kCheckFailed},
      {&mean, 2.0, 0.5, "K=2.000; SC=0.500", "K≤2.500, SC≤0.600", Vesk::kCheckSatisfied},
      {&eastWest, 2.7, 0.7, "", "", Vesk::kCheckNotNeeded},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << *c.text << c.k << " " << c.sc);
    ModelHouse h;
    h.AddWindowConstruction(21, c.k, c.sc); // the group's first: the dormer's
    h.qb.Building().given["外窗K-平均"] = 2.0;
    h.qb.Building().given["外窗SC-平均"] = 0.5;
    h.Dormer("LHC1");
    CReportRule rule;
    LoadItems(*c.text);
    auto& item = dynamic_cast<CRWinOverallItem&>(rule.m_items[0]);
    ASSERT_TRUE(item.EvaluateAttrib(h.qb.Building()));
    ASSERT_EQ(item.GetDormerWins().size(), 1u);
    CRItemCheckList list;
    const Vesk::CheckStatus s = item.Validate(list, &h.qb.Building());
    const std::vector<Row> rows = Rows(list);
    const Row* dormer = FindRow(rows, "外窗\\老虎窗\\LHC1(南向)");
    if (c.status == Vesk::kCheckNotNeeded) {
      EXPECT_EQ(dormer, nullptr) << testing::PrintToString(rows);
      continue;
    }
    ASSERT_NE(dormer, nullptr) << testing::PrintToString(rows);
    EXPECT_EQ(*dormer, (Row{"外窗\\老虎窗\\LHC1(南向)", c.value, c.require, c.status == 1 ? "满足" : "不满足", c.status}));
    // The mean itself meets: the dormer's window decides.
    EXPECT_EQ(s, c.status) << testing::PrintToString(rows);
  }
}

} // namespace
