// MissingFigureRulesTest.cpp - a figure the model has no value for, or a name that is no variable,
// draws no verdict anywhere in the rule language: requirements are "未知结论", value tables take no
// case (and no later case in its stead), a case without assignments survives the copy into the items,
// and the window-ratio, visible-transmittance, window and construction items never judge a missing
// limit or value as 0.
#include "ItemTestUtil.h"

#include "rules/items/CRConstructionItem.h"
#include "rules/items/CRVisTransmitItem.h"
#include "rules/items/CRWinOverallItem.h"
#include "rules/items/CRWinRatioItem.h"
#include "rules/language/CRCaseStatement1.h"

#include "settings/CVesStdSetting.h"
#include "support/ScopedGlobals.h"

#include <limits>

namespace {

// State of the answer for "甲值" (X): a value, no value in this building, or a key the model does not
// know. "乙值" (Y) is always 0.4.
enum class XIs { kValue, kNoValue, kUnknownKey };

void AnswerX(TableBuilding& building, XIs x, double value) {
  building.answers = {{"乙值", {1, 0.4}}};
  if (x == XIs::kValue)
    building.answers["甲值"] = {1, value};
  else if (x == XIs::kNoValue)
    building.answers["甲值"] = {0, 0.0};
  else
    building.answers["甲值"] = {-1, 0.0};
  building.missing = -1;
}

TEST(MissingFigureRules, RequirementsOnAMissingFigureGiveNoConclusion) {
  const struct {
    const char* value; // the VALUE of the item's validation
    XIs x;
    double xValue;
    Vesk::CheckStatus status;
  } cases[] = {
      {"X <= 0.3", XIs::kValue, 0.2, Vesk::kCheckSatisfied},
      {"X <= 0.3", XIs::kValue, 0.4, Vesk::kCheckFailed},
      {"X <= 0.3", XIs::kNoValue, 0, Vesk::kCheckUnknown},
      {"X <= 0.3", XIs::kUnknownKey, 0, Vesk::kCheckUnknown},
      {"0.1 <= X <= 0.3", XIs::kValue, 0.2, Vesk::kCheckSatisfied},
      {"0.1 <= X <= 0.3", XIs::kValue, 0.35, Vesk::kCheckFailed},
      {"0.1 <= X <= 0.3", XIs::kNoValue, 0, Vesk::kCheckUnknown},
      {"0.1 <= X <= 0.3", XIs::kUnknownKey, 0, Vesk::kCheckUnknown},
      {"Z <= 0.3", XIs::kValue, 0.2, Vesk::kCheckUnknown},   // declared to be assigned, never assigned
      {"W <= 0.3", XIs::kValue, 0.2, Vesk::kCheckUnknown},   // a name that is no variable
      {"0.3 >= W", XIs::kValue, 0.2, Vesk::kCheckUnknown},
      {"(X < 0) && (X > 0)", XIs::kNoValue, 0, Vesk::kCheckUnknown},
      // Three-valued "and" and "or": a known side decides only when it settles the whole.
      {"(X <= 0.3) && (Y <= 0.3)", XIs::kNoValue, 0, Vesk::kCheckFailed},
      {"(X <= 0.3) && (Y <= 0.5)", XIs::kNoValue, 0, Vesk::kCheckUnknown},
      {"(X <= 0.3) || (Y <= 0.5)", XIs::kNoValue, 0, Vesk::kCheckSatisfied},
      {"(X <= 0.3) || (Y <= 0.3)", XIs::kUnknownKey, 0, Vesk::kCheckUnknown},
      {"(X <= 0.3) && (Y <= 0.5)", XIs::kValue, 0.2, Vesk::kCheckSatisfied},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << ", X " << static_cast<int>(c.x) << " " << c.xValue);
    CReportRule rule;
    EXPECT_EQ(LoadItems(std::string("ITEM A \"甲\" { DECLARE \"甲值\" AS X PREC 2; DECLARE \"乙值\" AS Y PREC 2;"
                                    " DECLARE \"丙值\" Z PREC 2; VALIDATE { REQ = 2; TradeOff = 0; DESC = \"要求\";"
                                    " VALUE = ") +
                        c.value + "; } }\n"),
              "");
    TableBuilding building;
    AnswerX(building, c.x, c.xValue);
    ASSERT_TRUE(rule.Evaluate(building));
    CRItemCheckList rows;
    EXPECT_EQ(rule.m_items[0].Validate(rows, &building), c.status);
    ASSERT_EQ(rows.Length(), 1);
    EXPECT_EQ(rows[0].m_status, c.status);
    EXPECT_EQ(rows[0].m_sResult, SVeskUtil::GetCheckStatus(c.status));
  }
}

// The rows of a validation's table: a condition on a missing figure leaves open which row applies,
// so no later row (not even one that always holds) stands in for it; a taken row whose requirement
// has a missing figure decides nothing.
TEST(MissingFigureRules, ValidationRowsDoNotSkipAnUnknownCondition) {
  const struct {
    XIs x;
    double xValue;
    const char* requirement; // the first row's
    Vesk::CheckStatus status;
  } cases[] = {
      {XIs::kValue, 0.2, "Y <= 0.5", Vesk::kCheckSatisfied},
      {XIs::kValue, 0.4, "Y <= 0.5", Vesk::kCheckFailed},  // the second row: Y <= 0.3
      {XIs::kNoValue, 0, "Y <= 0.5", Vesk::kCheckUnknown},
      {XIs::kUnknownKey, 0, "Y <= 0.5", Vesk::kCheckUnknown},
      {XIs::kValue, 0.2, "Z <= 0.5", Vesk::kCheckUnknown}, // the taken row's figure Z is missing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.x) << " " << c.xValue << " " << c.requirement);
    CReportRule rule;
    LoadItems(std::string("ITEM A \"甲\" { DECLARE \"甲值\" AS X PREC 2; DECLARE \"乙值\" AS Y PREC 2;"
                          " DECLARE \"丙值\" Z PREC 2; VALIDATE { REQ = 2; TradeOff = 0;"
                          " VALUE_TAB { CASE (X < 0.3) ") +
              c.requirement + "; CASE (1) Y <= 0.3; } } }\n");
    TableBuilding building;
    AnswerX(building, c.x, c.xValue);
    ASSERT_TRUE(rule.Evaluate(building));
    CRItemCheckList rows;
    EXPECT_EQ(rule.m_items[0].Validate(rows, &building), c.status);
  }
}

// An item's value table: a condition on a missing figure takes no case, and the search ends there.
TEST(MissingFigureRules, ValueTableTakesNoCaseOnAnUnknownCondition) {
  const struct {
    XIs x;
    double xValue;
    double limit; // < 0: L stays without value
  } cases[] = {
      {XIs::kValue, 0.2, 0.5},
      {XIs::kValue, 0.4, 0.9},
      {XIs::kNoValue, 0, -1},
      {XIs::kUnknownKey, 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.x) << " " << c.xValue);
    CReportRule rule;
    LoadItems("ITEM A \"甲\" { DECLARE \"甲值\" AS X PREC 2; DECLARE \"限值\" L PREC 2;"
              " VALUE_TAB { CASE (X < 0.3) L = 0.5; CASE (1) L = 0.9; } }\n");
    TableBuilding building;
    AnswerX(building, c.x, c.xValue);
    ASSERT_TRUE(rule.Evaluate(building));
    const CRItemAttrib* l = rule.m_items[0].FindAttribByBrief("L");
    ASSERT_NE(l, nullptr);
    if (c.limit < 0) {
      EXPECT_FALSE(l->HasValue());
    } else {
      ASSERT_TRUE(l->HasValue());
      EXPECT_DOUBLE_EQ(l->m_dValue, c.limit);
    }
  }
}

// A case without assignments is taken like any other and ends the search, whether the item wrote it
// or took it over from the global item.
TEST(MissingFigureRules, ACaseWithoutAssignmentsSurvivesTheGlobalItemsCopy) {
  const char* table = "VALUE_TAB { CASE (X >= 5) CASE (X >= 1) Z = 2; CASE (1) Z = 1; }";
  const struct {
    double x;
    int zone; // 0: Z stays without value
  } cases[] = {{7, 0}, {3, 2}, {0.5, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    CReportRule rule;
    EXPECT_EQ(LoadItems(std::string("ITEM GlbRptItm \"全局\" { DECLARE \"甲值\" AS X PREC 2; DECLARE \"区\" Z PREC 0; ") +
                        table + " }\nITEM A \"甲\" { }\n"
                                "ITEM B \"乙\" { INCLUDE = \"\"; DECLARE \"甲值\" AS X PREC 2; DECLARE \"区\" Z PREC 0; " +
                        table + " }\n"),
              "");
    ASSERT_EQ(rule.m_items.Length(), 2);
    TableBuilding building;
    building.answers = {{"甲值", {1, c.x}}};
    ASSERT_TRUE(rule.Evaluate(building));
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(rule.m_items[i].GetChsName());
      const CRItemAttrib* z = rule.m_items[i].FindAttribByBrief("Z");
      ASSERT_NE(z, nullptr);
      if (c.zone == 0) {
        EXPECT_FALSE(z->HasValue());
      } else {
        ASSERT_TRUE(z->HasValue());
        EXPECT_DOUBLE_EQ(z->m_dValue, c.zone);
      }
    }
  }
  // The copy itself keeps the condition of a case without assignments.
  CRCaseStatement1 bare;
  bare.m_pCond = std::make_unique<CROperand>(1);
  const CRCaseStatement1 copy(bare);
  EXPECT_FALSE(copy.IsValid());
  ASSERT_NE(copy.m_pCond, nullptr);
  EXPECT_EQ(copy.m_pCond->GetInt(), 1);
  EXPECT_EQ(copy.m_vars.Length(), 0);
}

// A "限值-" attribute declared without a value is no limit: the ratio is not judged against 0 but
// reads "未知结论" (or "无" where the building has no such ratio).
TEST(MissingFigureRules, WinRatioLimitWithoutValueIsNoLimit) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  CReportRule rule;
  EXPECT_EQ(LoadItems("ITEM WinRatio \"窗墙比\" {\n"
                      "  DECLARE \"窗墙比-东向\" AS RE PREC 2; DECLARE \"窗墙比-南向\" AS RS PREC 2;\n"
                      "  DECLARE \"窗墙比-西向\" AS RW PREC 2; DECLARE \"窗墙比-北向\" AS RN PREC 2;\n"
                      "  DECLARE \"限值-窗墙比-东向\" LE PREC 2;\n"               // never assigned
                      "  DECLARE \"限值-窗墙比-南向\" LS PREC 2; LS = 0.5;\n"
                      "  DECLARE \"限值-窗墙比-西向\" AS LW PREC 2;\n"            // the model has none
                      "  DECLARE \"限值-窗墙比-北向\" LN PREC 2;\n"               // never assigned
                      "  VALIDATE { REQ = 2; TradeOff = 0; DESC = \"窗墙比\"; }\n"
                      "}\n"),
            "");
  ASSERT_NE(dynamic_cast<CRWinRatioItem*>(&rule.m_items[0]), nullptr);
  TableBuilding building;
  building.answers = {{"窗墙比-东向", {1, 0.3}},
                      {"窗墙比-南向", {1, 0.45}},
                      {"窗墙比-西向", {1, 0.2}},
                      {"窗墙比-北向", {0, 0.0}}, // no north windows
                      {"限值-窗墙比-西向", {0, 0.0}}};
  ASSERT_TRUE(rule.Evaluate(building));
  CRItemCheckList rows;
  EXPECT_EQ(rule.m_items[0].Validate(rows, &building), Vesk::kCheckUnknown);
  EXPECT_EQ(Rows(rows), (std::vector<Row>{{"窗墙比", "东向=0.30; 南向=0.45; 西向=0.20; 北向=无", "窗墙比", "未知结论", -2},
                                          {"窗墙比\\东向", "0.30", "限值未知", "未知结论", -2},
                                          {"窗墙比\\南向", "0.45", "≤0.50", "满足", 1},
                                          {"窗墙比\\西向", "0.20", "限值未知", "未知结论", -2},
                                          {"窗墙比\\北向", "无", "限值未知", "无", 0}}));
}

// A facade with windows and a transmittance limit but no transmittance value (the model has none, or
// does not know the key) is not judged as 0: "－" and "未知结论"; a facade without windows reads "无".
TEST(MissingFigureRules, VisTransmitWithoutValueGivesNoVerdict) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  CReportRule rule;
  EXPECT_EQ(LoadItems("ITEM VisTransmit \"透射比\" {\n"
                      "  DECLARE \"可见光透射比-东向\" AS VE PREC 2; DECLARE \"可见光透射比-南向\" AS VS PREC 2;\n"
                      "  DECLARE \"可见光透射比-西向\" AS VW PREC 2; DECLARE \"可见光透射比-北向\" AS VN PREC 2;\n"
                      "  DECLARE \"限值-可见光透射比-东向\" LE; DECLARE \"限值-可见光透射比-南向\" LS;\n"
                      "  DECLARE \"限值-可见光透射比-西向\" LW; DECLARE \"限值-可见光透射比-北向\" LN;\n"
                      "  LE = 0.4; LS = 0.4; LW = 0.4;\n" // LN never assigned: north not judged
                      "  VALIDATE { REQ = 2; TradeOff = 0; DESC = \"可见光透射比\"; }\n"
                      "}\n"),
            "");
  auto& item = dynamic_cast<CRVisTransmitItem&>(rule.m_items[0]);
  TableBuilding building;
  // Windows on the east, south and west (window area: a ratio above 0), none on the north.
  building.answers = {{"可见光透射比-东向", {0, 0.0}},   // no value
                      {"可见光透射比-南向", {1, 0.5}},
                      {"可见光透射比-西向", {-1, 0.0}},  // key not known
                      {"可见光透射比-北向", {0, 0.0}},
                      {"窗墙比-东向", {1, 0.2}},         {"窗墙比-南向", {1, 0.3}},
                      {"窗墙比-西向", {1, 0.1}}};
  ASSERT_TRUE(item.EvaluateAttrib(building));
  CRItemCheckList rows;
  EXPECT_EQ(item.Validate(rows, &building), Vesk::kCheckUnknown);
  EXPECT_EQ(Rows(rows), (std::vector<Row>{// The item's own row first: what its facades conclude.
                                          {"透射比", "", "可见光透射比", "未知结论", -2},
                                          {"透射比\\东向", "－", "大于等于0.40", "未知结论", -2},
                                          {"透射比\\南向", "0.50", "大于等于0.40", "满足", 1},
                                          {"透射比\\西向", "－", "大于等于0.40", "未知结论", -2},
                                          {"透射比\\北向", "无", "", "无", 0}}));
}

// A window limit of 10 is the rule files' "no requirement" (a table cell "—"): the part is shown as
// "(不限制)" and judged by nothing, while the other parts of the orientation are judged.
TEST(MissingFigureRules, WinOverallLimitOfTenIsNoRequirement) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  const struct {
    double k, kLimit;
    std::vector<Row> rows;
    int status;
  } cases[] = {
      // The item's own row first (its own requirement states nothing to judge: it concludes what its
      // orientations do), then the orientation.
      {2.6, 2.5, {{"外窗", "", "外窗", "不满足", -1}, {"外窗\\南向", "K=2.60; SHGC=0.60", "K≤2.50, SHGC(不限制)", "不满足", -1}}, -1},
      {2.4, 2.5, {{"外窗", "", "外窗", "满足", 1}, {"外窗\\南向", "K=2.40; SHGC=0.60", "K≤2.50, SHGC(不限制)", "满足", 1}}, 1},
      // Nothing asked of windows that are there: "不需要" ("无" is for a part the building lacks).
      {2.4, 10, {{"外窗", "", "外窗", "不需要", 0}, {"外窗\\南向", "K=2.40; SHGC=0.60", "K(不限制), SHGC(不限制)", "不需要", 0}}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kLimit);
    CReportRule rule;
    EXPECT_EQ(LoadItems("ITEM WinOverall \"外窗\" {\n"
                        "  CHECK = 1;\n"
                        "  DECLARE \"外窗K-南向\" AS KS PREC 2; DECLARE \"外窗SHGC-南向\" AS HS PREC 2;\n"
                        "  DECLARE \"限值-外窗K-南向\" LKS PREC 2; DECLARE \"限值-外窗SHGC-南向\" LHS PREC 2;\n"
                        "  LKS = " + std::to_string(c.kLimit) + "; LHS = 10;\n"
                        "  VALIDATE { REQ = 2; TradeOff = 0; DESC = \"外窗\"; }\n"
                        "}\n"),
              "");
    auto& item = dynamic_cast<CRWinOverallItem&>(rule.m_items[0]);
    TableBuilding building;
    building.answers = {{"外窗K-南向", {1, c.k}}, {"外窗SHGC-南向", {1, 0.6}}};
    ASSERT_TRUE(item.EvaluateAttrib(building));
    CRItemCheckList rows;
    EXPECT_EQ(item.Validate(rows, &building), c.status);
    EXPECT_EQ(Rows(rows), c.rows);
  }
}

// A construction's limit that the rule file declares but no case of its table assigned (a zone or
// band without a row) is not known: the requirement reads "－", never the unset 0, and the verdict
// "未知结论".
TEST(MissingFigureRules, ConstructionLimitWithoutValueReadsMissing) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  for (const bool assigned : {false, true}) {
    SCOPED_TRACE(assigned);
    CReportRule rule;
    EXPECT_EQ(LoadItems(std::string("ITEM Construction \"外墙构造\" {\n"
                                    "  TITLE = \"外墙\";\n"
                                    "  DECLARE \"外墙K\" AS K PREC 2; DECLARE \"限值-外墙K\" LK PREC 2;\n") +
                        (assigned ? "  LK = 0.45;\n" : "") +
                        "  VALIDATE { REQ = 2; TradeOff = 0; DESC = \"@查表\"; VALUE = K <= LK; }\n"
                        "}\n"),
              "");
    auto& item = dynamic_cast<CRConstructionItem&>(rule.m_items[0]);
    TableBuilding building;
    building.answers = {{"外墙K", {1, 0.5}}};
    ASSERT_TRUE(rule.Evaluate(building));
    CRItemCheckList rows;
    EXPECT_EQ(item.Validate(rows, &building), assigned ? Vesk::kCheckFailed : Vesk::kCheckUnknown);
    ASSERT_GE(rows.Length(), 1);
    EXPECT_EQ(Rows(rows)[0], (Row{"外墙", "K=0.50", assigned ? "K≤0.45[查表]" : "K≤－[查表]",
                                 assigned ? "不满足" : "未知结论", assigned ? -1 : -2}));
  }
}

} // namespace

namespace {

// A part whose construction lacks its figures (K and R missing, "－") where the standard's table
// asks nothing of it ("不限制") needs no verdict ("不需要"); where the table limits it, nothing is
// known ("未知结论").
TEST(MissingFigureRules, ConstructionWithoutFiguresNeedsNoVerdictWhereNothingIsAsked) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* limit;
    Vesk::CheckStatus status;
    const char* require;
  } cases[] = {
      {"\"不限制\"", Vesk::kCheckNotNeeded, "R(不限制)[查表]"},
      {"1.50", Vesk::kCheckUnknown, "R≥1.50[查表]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.limit);
    CReportRule rule;
    EXPECT_EQ(LoadItems(std::string("ITEM Construction \"周边地面\" {\n"
                                    "  DECLARE \"周边地面保温层R\" AS R PREC 2; DECLARE \"周边地面K\" AS GK PREC 2;\n"
                                    "  DECLARE \"限值-周边地面保温层R\" LR PREC 2; LR = ") +
                        c.limit +
                        ";\n"
                        "  VALIDATE { REQ = 2; TradeOff = 0; DESC = \"@查表\"; VALUE = R >= LR; }\n"
                        "}\n"),
              "");
    auto& item = dynamic_cast<CRConstructionItem&>(rule.m_items[0]);
    TableBuilding building;
    building.answers = {{"周边地面保温层R", {1, nan}}, {"周边地面K", {1, nan}}};
    ASSERT_TRUE(rule.Evaluate(building));
    CRItemCheckList rows;
    EXPECT_EQ(item.Validate(rows, &building), c.status);
    ASSERT_GE(rows.Length(), 1);
    EXPECT_EQ(rows[0].m_sRequire, c.require);
    EXPECT_EQ(rows[0].m_sResult, SVeskUtil::GetCheckStatus(c.status));
  }
}

} // namespace
