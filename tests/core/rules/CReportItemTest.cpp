// CReportItemTest.cpp - check items: switches and report flags of attributes, inclusion of the global
// item, evaluation by the rules (assignments, value tables, limits, display links, trade-off, the
// outdoor climate row), evaluation over a building model whose answers come from a table, per-space
// evaluation and traces, and element filters.
#include "rules/framework/CCopyRelNoteItem.h"
#include "rules/framework/CFilterItem.h"
#include "rules/framework/CReportRule.h"
#include "rules/framework/CSideBayWinOriMode1.h"
#include "rules/framework/CTextNoteItem.h"
#include "rules/language/RuleLex.h"
#include "rules/language/RuleParse.h"

#include "base/AdsOut.h"
#include "base/Cp936.h"
#include "model/ModelModes.h"
#include "model/SEApartment.h"
#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "settings/CEGlobalSetting.h"
#include "settings/COutWeaData.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

const char* kHead = "RK-VESK-STD VERSION 1\n";

// Parses a UTF-8 rule text into the current rule set and runs the loader's later steps (inclusion
// by position, initialisation). The command line's text is returned; a syntax error fails the test.
std::string Load(const std::string& body) {
  AdsOutCapture out;
  std::string cp936;
  EXPECT_TRUE(Cp936FromUtf8(std::string(kHead) + body, cp936));
  RuleLexSetInput(cp936);
  RuleLexReset();
  try {
    RuleParse();
    CReportRule::g_pCurRule->TreatWithGlbItem2();
    CReportRule::g_pCurRule->AllItmInitAttribsFromStatement();
  } catch (int line) {
    ADD_FAILURE() << "syntax error in line " << line << ": " << out.Text();
  }
  RuleLexSetText("");
  return out.Text();
}

// The statements of an item in short: "name=value" for assignments, "DECLARE key", "ATTRIB brief",
// "VALUE_TAB", "VALIDATE", "ITEM".
std::vector<std::string> Outline(CReportItem& item) {
  std::vector<std::string> out;
  CRStatementList& st = item.GetStatements();
  for (int i = 0; i < st.Length(); ++i) {
    const CRStatement& s = st[i];
    if (const CRVarable* v = s.GetVarable()) {
      std::string value = v->GetKind() == CROperand::kText ? v->GetText() : std::to_string(v->GetInt());
      out.push_back(v->GetName() + "=" + value);
    } else if (const CRItemAttrib* a = s.GetDeclare()) {
      out.push_back("DECLARE " + a->m_sKey);
    } else if (const CRAttribStatement* b = s.GetAttrib()) {
      out.push_back("ATTRIB " + b->m_sName);
    } else if (s.GetCases()) {
      out.push_back("VALUE_TAB");
    } else if (s.GetKind() == CRStatement::kValidate) {
      out.push_back("VALIDATE");
    } else {
      out.push_back("ITEM");
    }
  }
  return out;
}

using Lines = std::vector<std::string>;

TEST(CRItemAttrib, SwitchReadsTheNudgedValueAtItsPrecision) {
  const struct {
    double value;
    int precision;
    int state;
    bool isTrue;
  } cases[] = {
      {0.9999995, 0, CRItemAttrib::kComputed, true}, // 0.9999995 + 0.000001 prints "1"
      {1.0, 6, CRItemAttrib::kComputed, false},      // prints "1.000001"
      {1.0, 2, CRItemAttrib::kComputed, false},      // prints "1.00": a switch needs precision 0
      {1.0, 0, CRItemAttrib::kGiven, true},
      {1.0, 0, CRItemAttrib::kNoValue, false},
      {1.0, 0, CRItemAttrib::kToAssign, false},
      {0.0, 0, CRItemAttrib::kComputed, false},
      {1.4, 0, CRItemAttrib::kComputed, true},
  };
  for (const auto& c : cases) {
    CRItemAttrib a;
    a.m_dValue = c.value;
    a.m_nPrec = c.precision;
    a.m_state = c.state;
    EXPECT_EQ(a.IsBoolTrue(), c.isTrue) << c.value << " prec " << c.precision << " state " << c.state;
  }
}

TEST(CReportItem, ExportToReportFromTheAttributeRoundedHalfAwayFromZero) {
  const int oldTarn = veskSet.IsTARN();
  veskSet.SetTARN(0);
  const struct {
    const char* value;
    int expected;
  } cases[] = {{"0.4", 0}, {"0.5", 1}, {"-0.5", -1}, {"1.49", 1}, {"2.5", 3}};
  for (const auto& c : cases) {
    CReportRule rule;
    Load(std::string("ITEM A \"甲\" { DECLARE \"输出报告\" OUT; OUT = ") + c.value + "; }\n");
    CReportItem& item = rule.m_items[0];
    item.EvaluateSelfAttribFromRules();
    EXPECT_EQ(item.IsExpReport(), c.expected) << c.value;
    veskSet.SetTARN(1); // the energy-label mode reports every item
    EXPECT_EQ(item.IsExpReport(), 1);
    veskSet.SetTARN(0);
  }
  CReportItem plain;
  EXPECT_EQ(plain.IsExpReport(), 1);
  CReportItem glb;
  glb.SetEnKey("glbrptitm");
  EXPECT_EQ(glb.IsExpReport(), 0);
  veskSet.SetTARN(1);
  EXPECT_EQ(glb.IsExpReport(), 0);
  veskSet.SetTARN(oldTarn);
}

// ---- Inclusion of the global item ----

const char* kGlobal = "ITEM GlbRptItm \"全局\" {\n"
                      "  G = 1;\n"
                      "  DECLARE \"采暖度日数\" HDD;\n"
                      "  ATTRIB HDD { Prec = 0; }\n"
                      "  VALUE_TAB { CASE (G > 0) HDD = 2; }\n"
                      "  VALIDATE { REQ = 2; VALUE = 1; }\n"
                      "  OUTWEA = 1;\n"
                      "  ITEM WallPart \"墙\" { W = 1; DECLARE \"外墙K\" Kw; ITEM Deep \"深\" { D = 1; } }\n"
                      "  ITEM RoofPart \"屋顶\" { R = 1; VALIDATE { REQ = 1; VALUE = 1; } }\n"
                      "}\n";

TEST(GlobalItem, ATopLevelItemWithoutIncludeTakesTheWholeGlobalItemFirst) {
  CReportRule rule;
  Load(std::string(kGlobal) + "ITEM A \"甲\" { G = 5; ITEM Sub \"子\" { S = 1; } ITEM Sub2 \"子2\" { INCLUDE = \"GlbRptItm\"; } }\n");
  ASSERT_EQ(rule.m_items.Length(), 1); // the global item is gone
  CReportItem& a = rule.m_items[0];
  EXPECT_EQ(Outline(a), (Lines{"G=1", "DECLARE 采暖度日数", "ATTRIB HDD", "VALUE_TAB", "OUTWEA=1", "G=5", "ITEM", "ITEM"}));
  EXPECT_EQ(a.GetOutWea(), 1);
  EXPECT_EQ(a.GetValidation().m_iReq, 0); // VALIDATE blocks are not copied
  EXPECT_EQ(a.GetChildren().Length(), 2); // nor are child items
  ASSERT_NE(a.FindAttribByBrief("HDD"), nullptr);
  EXPECT_EQ(a.FindAttribByBrief("HDD")->m_nPrec, 0);
  // Children include only what they name: nothing here; an INCLUDE of "GlbRptItm" is removed.
  EXPECT_EQ(Outline(a.GetChildren()[0]), (Lines{"S=1"}));
  EXPECT_EQ(Outline(a.GetChildren()[1]), Lines{});
  // The own assignment comes after the included one and so acts last.
  EXPECT_TRUE(a.EvaluateSelfAttribFromRules());
}

TEST(GlobalItem, IncludeNamesPartsThatTakeItsPlaceInWrittenOrder) {
  CReportRule rule;
  const std::string log = Load(std::string(kGlobal) +
                               "ITEM A \"甲\" { X = 1; INCLUDE = \"RoofPart，GlbRptItm.WallPart\"; Y = 2; }\n"
                               "ITEM B \"乙\" { INCLUDE = \"wallpart . deep, Missing, GlbRptItm.Missing\"; }\n"
                               "ITEM C \"丙\" { ITEM Sub \"子\" { INCLUDE = \"WallPart\"; Z = 1; } }\n"
                               "ITEM D \"丁\" { INCLUDE = \"  \"; }\n");
  EXPECT_EQ(log, "");
  ASSERT_EQ(rule.m_items.Length(), 4);
  EXPECT_EQ(Outline(rule.m_items[0]), (Lines{"X=1", "R=1", "W=1", "DECLARE 外墙K", "Y=2"}));
  EXPECT_EQ(Outline(rule.m_items[1]), (Lines{"D=1"})); // names trimmed, keys in any case; unknown paths add nothing
  CReportItem& c = rule.m_items[2];
  EXPECT_EQ(Outline(c).front(), "G=1"); // no INCLUDE of its own: the whole global item
  EXPECT_EQ(Outline(c.GetChildren()[0]), (Lines{"W=1", "DECLARE 外墙K", "Z=1"}));
  EXPECT_EQ(Outline(rule.m_items[3]), Lines{}); // a blank INCLUDE includes nothing and goes
}

TEST(GlobalItem, WithoutAGlobalItemIncludeStaysAnItemKey) {
  CReportRule rule;
  Load("ITEM A \"甲\" { INCLUDE = \"Part\"; }\n");
  ASSERT_EQ(rule.m_items.Length(), 1);
  EXPECT_EQ(Outline(rule.m_items[0]), (Lines{"INCLUDE=Part"}));
  EXPECT_EQ(rule.m_items[0].GetIncludeStr(), "Part");
  rule.TreatWithGlbItem(); // nothing to include
  EXPECT_EQ(rule.m_items.Length(), 1);
}

TEST(GlobalItem, ASecondGlobalItemIsIncludedByTheIncludeTextAfterInitialisation) {
  CReportRule rule;
  Load("ITEM GlbRptItm \"全局1\" { G1 = 1; }\n"
       "ITEM GlbRptItm \"全局2\" { G2 = 1; DECLARE \"城市\" CITY; OUTWEA = 1; ITEM P \"部\" { DECLARE \"部\" PA; } }\n"
       "ITEM A \"甲\" { DECLARE \"甲\" OWN; }\n"
       "ITEM B \"乙\" { INCLUDE = \"P\"; DECLARE \"乙\" OWNB; }\n");
  // The first global item went by position; the second is still there.
  ASSERT_EQ(rule.m_items.Length(), 3);
  EXPECT_EQ(Outline(rule.m_items[1]), (Lines{"G1=1", "DECLARE 甲"}));
  rule.TreatWithGlbItem();
  ASSERT_EQ(rule.m_items.Length(), 2);
  CReportItem& a = rule.m_items[0];
  EXPECT_EQ(Outline(a), (Lines{"G2=1", "DECLARE 城市", "OUTWEA=1", "G1=1", "DECLARE 甲"}));
  ASSERT_EQ(a.GetAttribs().Length(), 2);
  EXPECT_EQ(a.GetAttribs()[0].m_sKey, "城市");
  EXPECT_EQ(a.GetAttribs()[1].m_sKey, "甲");
  EXPECT_EQ(a.GetOutWea(), 1);
  // B's INCLUDE was spent by the positional inclusion (no part "P" in the first global item), so
  // at initialisation its INCLUDE text is the default: the whole second global item.
  CReportItem& b = rule.m_items[1];
  ASSERT_EQ(b.GetAttribs().Length(), 2);
  EXPECT_EQ(b.GetAttribs()[0].m_sKey, "城市");
  EXPECT_EQ(b.GetOutWea(), 1);
}

TEST(GlobalItem, AttributeFormPathsTakeThePartsAttributes) {
  CReportRule rule;
  Load("ITEM G \"全局\" { DECLARE \"城市\" CITY; ITEM P \"部\" { DECLARE \"部\" PA; X = 1; } }\n"
       "ITEM A \"甲\" { DECLARE \"甲\" OWN; Y = 1; }\n");
  CReportItem& glb = rule.m_items[0];
  CReportItem& a = rule.m_items[1];
  a.TreatWithGlbInclude(glb, "GlbRptItm . p");
  EXPECT_EQ(Outline(a), (Lines{"DECLARE 部", "X=1", "DECLARE 甲", "Y=1"}));
  ASSERT_EQ(a.GetAttribs().Length(), 2);
  EXPECT_EQ(a.GetAttribs()[0].m_sKey, "部");
  EXPECT_EQ(a.GetOutWea(), 0);
  a.TreatWithGlbInclude(glb, "Q"); // no such part: nothing
  EXPECT_EQ(a.GetAttribs().Length(), 2);
}

// ---- Evaluation by the rules ----

TEST(CReportItemEvaluate, AssignmentsValueTablesLimitsAndLinks) {
  CReportRule rule;
  const std::string log = Load(
      "ITEM A \"甲\" {\n"
      "  DECLARE \"比值\" X PREC 2;\n"             // state 3: assigned by the rules
      "  DECLARE \"模型值\" AS M PREC 2;\n"        // state 0: left to the model
      "  DECLARE \"限值\" L;\n"
      "  DECLARE \"文字\" T;\n"
      "  DECLARE \"格式-标题-比值\" FT;\n"
      "  DECLARE \"验证-值-比值\" VV;\n"
      "  DECLARE \"可否性能权衡\" TO PREC 0;\n"
      "  X = 0.3; M = 5; T = \"南向\"; FT = \"比值[X]\"; VV = 0.000001;\n"
      "  VALUE_TAB { CASE (X > 0.2) L = 0.5; CASE (X > 0.1) L = 0.9; }\n"
      "  TO = 1;\n"
      "  ATTRIB X { LIMIT = \"L*2\"; CompareMethod = \"lessthan\"; TitleShow = \"窗墙比[X]\"; AttribValid = X < 1; }\n"
      "  ATTRIB M { LIMIT = \"Unknown*2\"; }\n"
      "  VALIDATE { REQ = 2; TradeOff = X > 0.5; VALUE = X <= 0.5; }\n"
      "}\n");
  EXPECT_EQ(log, "");
  CReportItem& item = rule.m_items[0];
  AdsOutCapture out;
  EXPECT_TRUE(item.EvaluateSelfAttribFromRules());
  const CRItemAttrib* x = item.FindAttribByBrief("X");
  EXPECT_EQ(x->m_state, CRItemAttrib::kGiven);
  EXPECT_DOUBLE_EQ(x->m_dValue, 0.3);
  EXPECT_EQ(item.FindAttribByBrief("M")->m_state, CRItemAttrib::kDeclared); // not forced
  const CRItemAttrib* l = item.FindAttribByBrief("L");
  EXPECT_DOUBLE_EQ(l->m_dValue, 0.5); // the first true case only
  EXPECT_DOUBLE_EQ(x->m_dLimit, 1.0); // LIMIT formula over the value just assigned
  EXPECT_EQ(x->m_compare, 5);
  EXPECT_EQ(x->GetResultStatus(), Vesk::kCheckFailed); // AttribValid gave 1; the "验证-值-" link, later, -1
  EXPECT_NE(out.Text().find("\n语法规则错误：发现限值是未计算的变量!"), std::string::npos);
  const CRItemAttrib* t = item.FindAttribByBrief("T");
  ASSERT_NE(t->GetExtVal(), nullptr);
  EXPECT_EQ(t->GetExtVal()->GetText(), "南向");
  // TitleShow gave "窗墙比0.30"; the link "格式-标题-比值", applied after the ATTRIB settings, wins.
  EXPECT_EQ(x->GetTitleShow(), "比值0.30");
  EXPECT_EQ(item.FindAttribByBrief("FT")->GetExtVal()->GetText(), "比值0.30");
  EXPECT_TRUE(item.IfCanTradeOff());
  // TradeOff: evaluated once, the int kept.
  EXPECT_EQ(item.GetValidation().m_tradeOff.GetKind(), CROperand::kInt);
  EXPECT_EQ(item.GetValidation().m_tradeOff.GetInt(), 0);

  CRItemCheckList rows;
  EXPECT_EQ(item.Validate(rows, nullptr), Vesk::kCheckSatisfied);
}

TEST(CReportItemEvaluate, DisplayLinksGiveTextsAndStatuses) {
  CReportRule rule;
  Load("ITEM A \"甲\" {\n"
       "  DECLARE \"K\" K; DECLARE \"D\" D;\n"
       "  DECLARE \"格式-值-K\" FV; DECLARE \"格式-要求-k\" FR; DECLARE \"验证-值-K\" V1; DECLARE \"验证-值-D\" V2;\n"
       "  DECLARE \"验证-显示-K\" V3;\n"
       "  K = 1; D = 1; FV = \"约1\"; FR = \"≤2\"; V1 = 0.00001; V2 = 0.000009; V3 = 0;\n"
       "}\n");
  CReportItem& item = rule.m_items[0];
  EXPECT_TRUE(item.EvaluateSelfAttribFromRules());
  const CRItemAttrib* k = item.FindAttribByBrief("K");
  EXPECT_EQ(k->GetValueShow(), "约1");
  EXPECT_EQ(k->GetRequireShow(), "≤2"); // the target's key found without regard to case
  EXPECT_EQ(k->GetResultStatus(), Vesk::kCheckSatisfied); // 0.00001 is enough
  EXPECT_EQ(item.FindAttribByBrief("D")->GetResultStatus(), Vesk::kCheckFailed);
  EXPECT_EQ(k->GetTitleShow(), ""); // "验证-显示-" changes nothing
}

TEST(CReportItemEvaluate, SecondRuleAppliesTheCaseThroughTheItemsOwnAssignment) {
  // With the first rule a case's assignment to a name the item assigns itself only replaces that
  // statement's value; the second rule (OTHERFLAG 1) also applies it, to any attribute (forced).
  for (const int flag : {0, 1}) {
    CReportRule rule;
    Load(std::string("ITEM A \"甲\" { OTHERFLAG = ") + std::to_string(flag) +
         "; DECLARE \"k\" AS K PREC 2; DECLARE \"c\" C; C = 1; K = 0.1;"
         " VALUE_TAB { CASE (C > 0.5) K = 0.7; CASE (C > 0) K = 0.9; } }\n");
    CReportItem& item = rule.m_items[0];
    EXPECT_EQ(item.HasOtherFlag(CReportItem::kSetRule2), flag == 1);
    item.EvaluateSelfAttribFromRules();
    const CRItemAttrib* k = item.FindAttribByBrief("K");
    if (flag == 0) {
      EXPECT_EQ(k->m_state, CRItemAttrib::kDeclared); // state 0 is the model's, not forced
      EXPECT_EQ(item.FindVarable("K")->GetDouble(), 0.7);
    } else {
      EXPECT_EQ(k->m_state, CRItemAttrib::kGiven);
      EXPECT_DOUBLE_EQ(k->m_dValue, 0.7);
    }
    // Evaluating again gives the same.
    item.EvaluateSelfAttribFromRules();
    EXPECT_EQ(item.FindVarable("K")->GetDouble(), 0.7);
  }
}

TEST(CReportItemEvaluate, DebugTracesTheItemAndItsVariables) {
  CReportRule rule;
  Load("ITEM A \"甲\" { DEBUG = 3; DECLARE \"比值\" X; X = 0.25; }\n");
  AdsOutCapture out;
  rule.m_items[0].EvaluateSelfAttribFromRules();
  EXPECT_NE(out.Text().find("比值  X："), std::string::npos) << out.Text();
  EXPECT_NE(out.Text().find("\n\nItem A 甲：\n"), std::string::npos);
}

TEST(CReportItemEvaluate, ClimateAttributesFromTheOutdoorClimateRow) {
  COutWeaData& table = COutWeaData::gs_OutWea;
  ASSERT_EQ(table.Length(), 0);
  auto* row = new COutWeaItm("北京", "54511", 2699.0, 94.0);
  row->m_dAvrgOutT = -0.1;
  row->m_iHeatDayNum = 114;
  table.Append(row);
  table.Append(new COutWeaItm("无数据", "1", -1.0, -1.0));
  CReportRule rule;
  Load("ITEM A \"甲\" { OUTWEA = 1; DECLARE \"采暖度日数\" HDD; DECLARE \"空调度日数\" CDD;"
       " DECLARE \"采暖期天数\" N; DECLARE \"空气渗透耗热量系数\" AL; DECLARE \"采暖期平均外温\" T;"
       " DECLARE \"不低于25度的天数\" D25; CDD = 50; }\n");
  CReportItem& item = rule.m_items[0];
  item.EvaluateSelfAttribFromRules(); // CDD is given by the rules first
  EXPECT_FALSE(item.EvaluateOutWeaByCityNumber(99999.0));
  EXPECT_TRUE(item.EvaluateOutWeaByCityNumber(54510.6)); // printed without decimals: "54511"
  EXPECT_DOUBLE_EQ(item.FindAttribByBrief("HDD")->m_dValue, 2699.0);
  EXPECT_EQ(item.FindAttribByBrief("HDD")->m_state, CRItemAttrib::kGiven);
  EXPECT_DOUBLE_EQ(item.FindAttribByBrief("CDD")->m_dValue, 50.0); // had a value: kept
  EXPECT_DOUBLE_EQ(item.FindAttribByBrief("D25")->m_dValue, 94.0);
  EXPECT_DOUBLE_EQ(item.FindAttribByBrief("N")->m_dValue, 114.0);
  EXPECT_DOUBLE_EQ(item.FindAttribByBrief("T")->m_dValue, -0.1);
  EXPECT_EQ(item.FindAttribByBrief("AL")->m_state, CRItemAttrib::kToAssign); // the row has none
  CReportRule rule2;
  Load("ITEM B \"乙\" { DECLARE \"采暖度日数\" HDD; }\n");
  EXPECT_TRUE(rule2.m_items[0].EvaluateOutWeaByCityNumber(1.0));
  EXPECT_EQ(rule2.m_items[0].FindAttribByBrief("HDD")->m_state, CRItemAttrib::kToAssign); // not valid
  table.Init(nullptr);
}

TEST(CReportItem, DebugSpaceCodesAndTheFlagsOfTheReport) {
  CReportRule rule;
  Load("ITEM A \"甲\" { DEBUGSPACE = \"1001，1002|1003  \"; }\nITEM B \"乙\" { DEBUGSPACE = 5; }\n");
  EXPECT_EQ(rule.m_items[0].GetDbgSpcCodeArr(), (std::vector<std::string>{"1001", "1002", "1003"}));
  EXPECT_TRUE(rule.m_items[1].GetDbgSpcCodeArr().empty());
  EXPECT_EQ(g_iDlgRptChkList, 0);
  EXPECT_FALSE(g_bBreakRepTest);
}

TEST(CFilterItem, NameAndOrientations) {
  const struct {
    const char* text;
    const char* name;
    std::vector<int> orients;
  } cases[] = {
      {"外墙（东，南）", "外墙", {0, 1}},
      {"  外墙(西,北)  ", "外墙", {2, 3}},
      {"屋顶", "屋顶", {4}},
      {"凸窗顶板", "凸窗顶板", {4}},
      {"外墙（其它）", "外墙", {0, 2, 1, 3}},
      {"外墙", "外墙", {0, 2, 1, 3}},
      {"楼板(下，上，东向)", "楼板", {5, 4, 0}},
      {"地面", "地面", {0, 2, 1, 3, 4, 5}},
      {"", "", {}},
      {nullptr, "", {}},
      {"（）", "", {}},
  };
  for (const auto& c : cases) {
    const CFilterItem f(c.text);
    EXPECT_EQ(f.GetName(), c.name) << (c.text ? c.text : "null");
    EXPECT_EQ(f.GetOrients(), c.orients) << (c.text ? c.text : "null");
  }
}

} // namespace

namespace {

// ---- Result rows ----

TEST(CRItemAttrib, ResultRowsByStateComparisonAndRequirement) {
  const struct {
    int state;
    double value;
    int compare;
    int req;
    int tradeOff;
    const char* valueText;
    const char* require;
    const char* result;
    int status;
  } cases[] = {
      {CRItemAttrib::kComputed, 0.45, 6, 0, 0, "0.45", "≤0.45", "满足", 1}, // equal at 2 decimals
      {CRItemAttrib::kComputed, 0.46, 6, 0, 0, "0.46", "≤0.45", "不满足", -1},
      {CRItemAttrib::kComputed, 0.46, 6, 0, 1, "0.46", "≤0.45", "不满足", -3},
      {CRItemAttrib::kComputed, 0.45, 6, 1, 0, "0.45", "≤0.45", "适宜", 1},
      {CRItemAttrib::kComputed, 0.46, 6, 1, 0, "0.46", "≤0.45", "不满足", -1},
      {CRItemAttrib::kComputed, 0.45, 0, 0, 0, "0.45", "0.45", "未知结论", -2}, // LIMIT = "NONE"
      {CRItemAttrib::kComputed, 0.44, 5, 0, 0, "0.44", "＜0.45", "满足", 1},
      {CRItemAttrib::kNoValue, 0.9, 6, 0, 0, "无", "≤0.45", "无", 0},
      {CRItemAttrib::kGiven, 0.1, 6, 0, 0, "", "≤0.45", "未知结论", -2},
      {CRItemAttrib::kUnknownKey, 0.1, 6, 0, 0, "", "≤0.45", "未知结论", -2},
  };
  for (const auto& c : cases) {
    CReportRule rule;
    Load(std::string("ITEM P \"父\" { ITEM A \"甲\" { VALIDATE { REQ = ") + std::to_string(c.req) +
         "; TradeOff = " + std::to_string(c.tradeOff) + "; VALUE = 1; } } }\n");
    CReportItem& item = rule.m_items[0].GetChildren()[0];
    CRItemAttrib a;
    a.m_sKey = "外墙K";
    a.m_nPrec = 2;
    a.m_dLimit = 0.45;
    a.m_state = c.state;
    a.m_dValue = c.value;
    a.m_compare = c.compare;
    std::unique_ptr<CRItemCheck> row(a.NewCheckItem(item));
    EXPECT_EQ(row->m_sTitle, "父\\甲\\外墙K");
    EXPECT_EQ(row->m_sValue, c.valueText) << c.state << " " << c.value;
    EXPECT_EQ(row->m_sRequire, c.require) << c.state << " " << c.value;
    EXPECT_EQ(row->m_sResult, c.result) << c.state << " " << c.value;
    EXPECT_EQ(row->m_status, c.status) << c.state << " " << c.value;
  }
}

TEST(CReportItem, ValidationRowsOfItemsAndChildren) {
  CReportRule rule;
  Load("ITEM Sum \"汇总\" {\n"
       "  ITEM Ok \"满足\" { VALIDATE { REQ = 2; VALUE = 1; } }\n"
       "  ITEM Bad \"不满足\" { VALIDATE { REQ = 2; TradeOff = 0; VALUE = 0; } }\n"
       "}\n"
       "ITEM Quiet \"不校验\" { OTHERFLAG = 2; ITEM Bad \"子\" { VALIDATE { REQ = 2; VALUE = 0; } } }\n"
       "ITEM Empty \"空\" { }\n");
  CRItemCheckList rows;
  EXPECT_EQ(rule.m_items[0].Validate(rows, nullptr), Vesk::kCheckFailed);
  ASSERT_EQ(rows.Length(), 3);
  EXPECT_EQ(rows[0].m_sTitle, "汇总");
  EXPECT_EQ(rows[0].m_sResult, "不满足");
  EXPECT_EQ(rows[1].m_sTitle, "汇总\\满足");
  EXPECT_EQ(rows[2].m_sTitle, "汇总\\不满足");
  CRItemCheckList none;
  EXPECT_EQ(rule.m_items[1].Validate(none, nullptr), Vesk::kCheckNotNeeded); // OTHERFLAG 2: no rows
  EXPECT_EQ(rule.m_items[2].Validate(none, nullptr), Vesk::kCheckNotNeeded);
  EXPECT_EQ(none.Length(), 0);
}

TEST(CReportItem, ComputedDescriptionsDropAKLimitAboveNine) {
  const struct {
    const char* limit;
    const char* desc1;
    const char* desc2;
  } cases[] = {
      {"12", "外墙传热系数", "外墙传热系数"}, // "K≤12.00": above 9 means no limit (10 reads "K(不限制)" already)
      {"9", "外墙传热系数(K≤9.00)", "K≤9.00[外墙传热系数]"},
  };
  for (const auto& c : cases) {
    CReportRule rule;
    Load(std::string("ITEM A \"甲\" { DECLARE \"k\" K PREC 2; K = 1; VALIDATE { REQ = 2; DESC = \"@外墙传热系数\"; VALUE = K <= ") +
         c.limit + "; } }\n");
    CReportItem& item = rule.m_items[0];
    item.EvaluateSelfAttribFromRules();
    EXPECT_EQ(item.GetValidateDesc(), c.desc1);
    EXPECT_EQ(item.GetValidateDesc2(), c.desc2);
  }
  CReportRule rule;
  Load("ITEM A \"甲\" { VALIDATE { REQ = 2; DESC = \"外墙@9\"; VALUE = 1; } }\n");
  EXPECT_EQ(rule.m_items[0].GetValidateDesc(), "外墙@9"); // "@" not first: a plain DESC
  CRItemCheckList rows;
  rule.m_items[0].Validate(rows, nullptr);
  EXPECT_EQ(rows[0].m_sRequire, "外墙@9");
}

TEST(CReportItem, TableContentExpandsOnlyWhenEveryNameIsAVariable) {
  const struct {
    const char* text;
    std::vector<std::string> expected;
  } cases[] = {
      {"@@[X]|b", {"0.30", "b"}},
      {"a[X]|c[Nope]", {"a[X]", "c[Nope]"}}, // an unknown name: nothing replaced anywhere
      {"a]x[X", {"a]x[X"}},                  // "]" before "[": unexpanded
      {"", {}},
  };
  for (const auto& c : cases) {
    CReportRule rule;
    Load(std::string("ITEM A \"甲\" { DECLARE \"x\" X PREC 2; X = 0.3; TabContent = \"") + c.text + "\"; }\n");
    CReportItem& item = rule.m_items[0];
    item.EvaluateSelfAttribFromRules();
    std::vector<std::string> out{"stale"};
    item.GetTabContentArr(out);
    EXPECT_EQ(out, c.expected) << c.text;
  }
}

} // namespace

namespace {

// ---- Evaluation over the building model ----

// A building that answers attribute keys from a table: a key it does not hold is unknown (-1, value
// left as it was). It records every key asked and the side bay-window mode at the time.
class CReportItemTableBuilding : public SEBuilding {
public:
  struct Answer {
    int result;
    double value;
  };
  CReportItemTableBuilding(std::map<std::string, Answer> answers) : m_answers(std::move(answers)) {}

  int CalAttrib(const std::string& key, double& value) override {
    int flag = 2;
    return CalAttrib(key, value, flag);
  }
  int CalAttrib(const std::string& key, double& value, int&) override {
    m_asked.push_back(key);
    m_sideModes.push_back(g_nSideBayWinOriMode);
    const auto it = m_answers.find(key);
    if (it == m_answers.end())
      return -1;
    value = it->second.value;
    return it->second.result;
  }

  std::map<std::string, Answer> m_answers;
  std::vector<std::string> m_asked;
  std::vector<int> m_sideModes;
};

// A row in short: title, value, requirement, result and status.
std::vector<std::string> CReportItemRowTexts(const CRItemCheckList& rows) {
  std::vector<std::string> out;
  for (int i = 0; i < rows.Length(); ++i)
    out.push_back(rows[i].m_sTitle + "|" + rows[i].m_sValue + "|" + rows[i].m_sRequire + "|" + rows[i].m_sResult +
                  "|" + std::to_string(rows[i].m_status));
  return out;
}

TEST(CReportItemModel, StatesFromTheBuildingsAnswersAndTheRulesAfterThem) {
  CReportRule rule;
  Load("ITEM A \"甲\" {\n"
       "  DECLARE \"外墙K\" AS K PREC 2;\n"   // answer 1: state 1
       "  DECLARE \"未知键\" AS U PREC 2;\n"          // answer -1: state 2
       "  DECLARE \"无值键\" AS E PREC 2;\n"          // answer 0: state 5
       "  DECLARE \"比值\" X PREC 2;\n"        // state 3: the rules assign it, the building is not asked
       "  X = \"K*2\";\n"
       "  DECLARE \"限值\" L PREC 2;\n"
       "  VALUE_TAB { CASE (K > 0.5) L = 1; CASE (K > 0) L = 2; }\n"
       "}\n");
  CReportItemTableBuilding building({{"外墙K", {1, 0.6}}, {"无值键", {0, 0.0}}, {"比值", {1, 99.0}}});
  CReportItem& item = rule.m_items[0];
  ASSERT_TRUE(rule.Evaluate(building));
  EXPECT_EQ(building.m_asked, (Lines{"外墙K", "未知键", "无值键"}));
  const CRItemAttrib* k = item.FindAttribByBrief("K");
  EXPECT_EQ(k->m_state, CRItemAttrib::kComputed);
  EXPECT_DOUBLE_EQ(k->m_dValue, 0.6);
  EXPECT_EQ(item.FindAttribByBrief("U")->m_state, CRItemAttrib::kUnknownKey);
  EXPECT_EQ(item.FindAttribByBrief("E")->m_state, CRItemAttrib::kNoValue);
  const CRItemAttrib* x = item.FindAttribByBrief("X");
  EXPECT_EQ(x->m_state, CRItemAttrib::kGiven);
  EXPECT_DOUBLE_EQ(x->m_dValue, 1.2); // from the model's value, not the building's answer for "比值"
  EXPECT_DOUBLE_EQ(item.FindAttribByBrief("L")->m_dValue, 1.0); // both cases true: the first only
  // A variable without value for state 5; none for state 2.
  CRVarableList vars;
  item.AppendParameters(vars);
  ASSERT_NE(vars.FindVar("E"), nullptr);
  EXPECT_EQ(vars.FindVar("E")->GetKind(), CROperand::kNone);
  EXPECT_EQ(vars.FindVar("U"), nullptr);

  // The building now answers otherwise: the model attributes follow, the assigned ones stay.
  building.m_answers = {{"外墙K", {0, 0.0}}, {"未知键", {1, 3.0}}};
  building.m_asked.clear();
  ASSERT_TRUE(rule.Evaluate(building));
  EXPECT_EQ(building.m_asked, (Lines{"外墙K", "未知键", "无值键"}));
  EXPECT_EQ(k->m_state, CRItemAttrib::kNoValue);
  EXPECT_EQ(item.FindAttribByBrief("U")->m_state, CRItemAttrib::kComputed);
  EXPECT_EQ(item.FindAttribByBrief("E")->m_state, CRItemAttrib::kUnknownKey);
  EXPECT_DOUBLE_EQ(x->m_dValue, 1.2);
}

TEST(CReportItemModel, EvaluatingAndValidatingTwiceGivesTheSameRows) {
  CReportRule rule;
  Load("ITEM GlbRptItm \"全局\" { DECLARE \"可否性能权衡\" TO PREC 0; TO = 0; }\n"
       "ITEM Wall \"外墙\" {\n"
       "  DECLARE \"外墙K\" AS K PREC 2;\n"
       "  ITEM Main \"主体\" { DECLARE \"主体K\" AS KM PREC 2; DECLARE \"比\" R PREC 2; R = \"KM/K\";"
       "    VALIDATE { REQ = 2; DESC = \"@主体部位\"; VALUE = KM <= 0.5; } }\n"
       "  ITEM Fit \"适宜\" { VALIDATE { REQ = 1; VALUE = K <= 0.7; } }\n"
       "}\n"
       "ITEM Roof \"屋顶\" { DECLARE \"屋顶K\" AS KR PREC 2; VALIDATE { REQ = 2; VALUE = KR <= 0.4; } }\n");
  CReportItemTableBuilding building({{"外墙K", {1, 0.6}}, {"主体K", {1, 0.45}}, {"屋顶K", {1, 0.5}}});
  ASSERT_EQ(rule.m_items.Length(), 2);
  ASSERT_TRUE(rule.Evaluate(building));
  CRItemCheckList first;
  EXPECT_EQ(rule.Validate(first, &building), Vesk::kCheckFailed);
  // KM 0.45 meets 0.5; K 0.6 meets 0.7 (REQ 1: "适宜"); KR 0.5 misses 0.4 and the included switch
  // forbids the trade-off, so -1 and not -3.
  EXPECT_EQ(CReportItemRowTexts(first), (Lines{"外墙|||满足|1", "外墙\\主体||KM≤0.50 [主体部位]|满足|1", "外墙\\适宜|||适宜|1",
                                    "屋顶|||不满足|-1"}));
  ASSERT_TRUE(rule.Evaluate(building));
  CRItemCheckList second;
  EXPECT_EQ(rule.Validate(second, &building), Vesk::kCheckFailed);
  EXPECT_EQ(CReportItemRowTexts(second), CReportItemRowTexts(first));
  EXPECT_EQ(first.Length(), 4);
  EXPECT_DOUBLE_EQ(rule.m_items[0].GetChildren()[0].FindAttribByBrief("R")->m_dValue, 0.75);
}

TEST(CReportItemModel, TheGlobalItemIsNotEvaluatedAndAFailingItemDoesNotStopTheOthers) {
  // A second global item survives the loader's inclusion; it is never asked about.
  CReportRule rule;
  Load("ITEM GlbRptItm \"全局1\" { }\nITEM GlbRptItm \"全局2\" { DECLARE \"外墙K\" AS K PREC 2; }\n");
  ASSERT_EQ(rule.m_items.Length(), 1);
  CReportItemTableBuilding building({{"外墙K", {1, 0.6}}});
  EXPECT_TRUE(rule.Evaluate(building));
  EXPECT_TRUE(building.m_asked.empty());
  EXPECT_EQ(rule.m_items[0].FindAttribByBrief("K")->m_state, CRItemAttrib::kDeclared);

  // An item whose own evaluation fails: its children are not evaluated, the next item still is.
  struct FailingItem : CReportItem {
    bool EvaluateAttrib(SEBuilding&) override { return false; }
  };
  CReportRule rule2;
  Load("ITEM A \"甲\" { DECLARE \"外墙K\" AS K PREC 2; }\n");
  rule2.m_items.Insert(new FailingItem); // before A
  EXPECT_FALSE(rule2.Evaluate(building));
  EXPECT_EQ(rule2.m_items[1].FindAttribByBrief("K")->m_state, CRItemAttrib::kComputed);
}

TEST(CReportItemModel, ChildrenSeeTheirParentsModelValues) {
  for (const double s : {0.25, 0.35}) {
    CReportRule rule;
    Load("ITEM P \"父\" { DECLARE \"体形系数\" AS S PREC 2;\n"
         "  ITEM C \"子\" { DECLARE \"限值\" L PREC 2; VALUE_TAB { CASE (S <= 0.3) L = 0.5; CASE (S > 0.3) L = 0.4; } } }\n");
    CReportItemTableBuilding building({{"体形系数", {1, s}}});
    ASSERT_TRUE(rule.Evaluate(building));
    EXPECT_DOUBLE_EQ(rule.m_items[0].GetChildren()[0].FindAttribByBrief("L")->m_dValue, s <= 0.3 ? 0.5 : 0.4) << s;
  }
}

// The outdoor climate table of the tests: two cities, the second without an air-leak coefficient.
class OutdoorClimateTable : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(COutWeaData::gs_OutWea.Length(), 0);
    COutWeaData::gs_OutWea.ReadText("北京,54511,2699,94,0.1,0.35,114\n哈尔滨,50953,5032,14,-8.5,,167\n");
    ASSERT_EQ(COutWeaData::gs_OutWea.Length(), 2);
  }
  void TearDown() override { COutWeaData::gs_OutWea.Init(nullptr); }
};

TEST_F(OutdoorClimateTable, ClimateAttributesFromTheBuildingsCity) {
  const std::string item = "ITEM A \"甲\" { OUTWEA = 1; DECLARE \"采暖度日数\" AS HDD PREC 2; DECLARE \"空调度日数\" CDD;"
                           " DECLARE \"采暖期天数\" N; DECLARE \"空气渗透耗热量系数\" AL; DECLARE \"采暖期平均外温\" T; }\n";
  const struct {
    int cityAnswer;
    double city;
    double hdd, cdd, days, leak, temp;
    int leakState;
  } cases[] = {
      {1, 54511.0, 2699, 94, 114, 0.35, 0.1, CRItemAttrib::kGiven},
      {1, 50953.4, 5032, 14, 167, 0, -8.5, CRItemAttrib::kToAssign}, // printed without decimals; no leak value
  };
  for (const auto& c : cases) {
    CReportRule rule;
    Load(item);
    CReportItemTableBuilding building({{"城市编号", {c.cityAnswer, c.city}}});
    ASSERT_TRUE(rule.Evaluate(building));
    const CReportItem& a = rule.m_items[0];
    // "采暖度日数" is first asked of the building (unknown there), then the climate row gives it.
    EXPECT_EQ(building.m_asked, (Lines{"采暖度日数", "城市编号"}));
    EXPECT_EQ(a.FindAttribByBrief("HDD")->m_state, CRItemAttrib::kGiven);
    EXPECT_DOUBLE_EQ(a.FindAttribByBrief("HDD")->m_dValue, c.hdd);
    EXPECT_DOUBLE_EQ(a.FindAttribByBrief("CDD")->m_dValue, c.cdd);
    EXPECT_DOUBLE_EQ(a.FindAttribByBrief("N")->m_dValue, c.days);
    EXPECT_DOUBLE_EQ(a.FindAttribByBrief("T")->m_dValue, c.temp);
    EXPECT_EQ(a.FindAttribByBrief("AL")->m_state, c.leakState);
    if (c.leakState == CRItemAttrib::kGiven) {
      EXPECT_DOUBLE_EQ(a.FindAttribByBrief("AL")->m_dValue, c.leak);
    }
  }
  // No city number, a city number without value, or a city with no row: nothing is filled.
  for (const CReportItemTableBuilding::Answer& city : {CReportItemTableBuilding::Answer{-1, 0}, CReportItemTableBuilding::Answer{0, 54511},
                                            CReportItemTableBuilding::Answer{1, 99999}}) {
    CReportRule rule;
    Load(item);
    CReportItemTableBuilding building({{"城市编号", city}, {"采暖度日数", {1, 3000}}});
    ASSERT_TRUE(rule.Evaluate(building));
    const CReportItem& a = rule.m_items[0];
    EXPECT_EQ(a.FindAttribByBrief("CDD")->m_state, CRItemAttrib::kToAssign) << city.result << " " << city.value;
    EXPECT_DOUBLE_EQ(a.FindAttribByBrief("HDD")->m_dValue, 3000.0); // the model's value is kept
  }
  // Without OUTWEA the city is not asked.
  CReportRule rule;
  Load("ITEM A \"甲\" { DECLARE \"空调度日数\" CDD; }\n");
  CReportItemTableBuilding building({{"城市编号", {1, 54511}}});
  ASSERT_TRUE(rule.Evaluate(building));
  EXPECT_TRUE(building.m_asked.empty());
  EXPECT_EQ(rule.m_items[0].FindAttribByBrief("CDD")->m_state, CRItemAttrib::kToAssign);
}

TEST(CReportItemModel, SideBayWindowModeOnlyWhileAnItemWithTheFlagAsks) {
  CReportRule rule;
  Load("ITEM A \"甲\" { OTHERFLAG = 16; DECLARE \"外墙K\" AS K PREC 2; ITEM C \"子\" { DECLARE \"屋顶K\" AS R PREC 2; } }\n"
       "ITEM B \"乙\" { DECLARE \"外墙K\" AS K PREC 2; }\n");
  CReportItemTableBuilding building({{"外墙K", {1, 0.6}}, {"屋顶K", {1, 0.4}}});
  ASSERT_EQ(g_nSideBayWinOriMode, 0);
  ASSERT_TRUE(rule.Evaluate(building));
  EXPECT_EQ(building.m_asked, (Lines{"外墙K", "屋顶K", "外墙K"}));
  EXPECT_EQ(building.m_sideModes, (std::vector<int>{1, 0, 0})); // the child has no bit of its own
  EXPECT_EQ(g_nSideBayWinOriMode, 0);

  // The guard itself: nested guards and a mode set from outside are put back as they were.
  CReportItem flagged;
  flagged.SetOtherFlag(CReportItem::kSideBayWinOriMode, 1);
  CReportItem plain;
  plain.SetOtherFlag(CReportItem::kSideBayWinOriMode | CReportItem::kNoValidate, 1);
  plain.SetOtherFlag(CReportItem::kSideBayWinOriMode, 0);
  {
    const CSideBayWinOriMode1 outer(flagged);
    EXPECT_TRUE(outer.IsActive());
    EXPECT_EQ(g_nSideBayWinOriMode, 1);
    {
      const CSideBayWinOriMode1 inner(plain);
      EXPECT_FALSE(inner.IsActive());
      EXPECT_EQ(g_nSideBayWinOriMode, 1);
    }
    EXPECT_EQ(g_nSideBayWinOriMode, 1);
  }
  EXPECT_EQ(g_nSideBayWinOriMode, 0);
  {
    const CModelModeGuard outside(g_nSideBayWinOriMode, 7);
    { const CSideBayWinOriMode1 none(plain); }
    EXPECT_EQ(g_nSideBayWinOriMode, 7);
    { const CSideBayWinOriMode1 on(flagged); }
    EXPECT_EQ(g_nSideBayWinOriMode, 7);
  }
}

TEST(CReportItemModel, SpaceAttributesByPrefixThenForcedAssignments) {
  CReportRule rule;
  Load("ITEM A \"甲\" {\n"
       "  DECLARE \"开间外窗面积\" AS W PREC 2;\n"            // the space answers 1
       "  DECLARE \"开间没有的键\" AS U PREC 2;\n"                   // -1
       "  DECLARE \"开间不采暖楼梯间外窗K\" AS SK PREC 2;\n"          // 0: no stair space
       "  DECLARE \"阳台窗墙比\" AS BR PREC 2;\n"              // the balcony's, or state 5 without one
       "  DECLARE \"外墙K\" AS K PREC 2;\n"                           // neither prefix: left alone
       "  DECLARE \"汇总\" S PREC 2; S = \"W+1\";\n"
       "  ITEM C \"子\" { DECLARE \"子值\" CS PREC 2; CS = \"W+2\"; }\n"
       "}\n");
  CReportItem& item = rule.m_items[0];
  item.FindAttribByBrief("W")->m_dValue = 9.0;
  SESpace space;
  space.SetCode("1001");
  {
    AdsOutCapture out;
    EXPECT_TRUE(item.EvaluateSpcAttrib(space, true, nullptr));
    EXPECT_NE(out.Text().find("开间外窗面积  W："), std::string::npos) << out.Text(); // traced
  }
  EXPECT_EQ(item.FindAttribByBrief("W")->m_state, CRItemAttrib::kComputed);
  EXPECT_DOUBLE_EQ(item.FindAttribByBrief("W")->m_dValue, 0.0); // no windows in the bare space
  EXPECT_EQ(item.FindAttribByBrief("U")->m_state, CRItemAttrib::kUnknownKey);
  EXPECT_EQ(item.FindAttribByBrief("SK")->m_state, CRItemAttrib::kNoValue);
  EXPECT_EQ(item.FindAttribByBrief("BR")->m_state, CRItemAttrib::kNoValue);
  EXPECT_EQ(item.FindAttribByBrief("K")->m_state, CRItemAttrib::kDeclared);
  EXPECT_DOUBLE_EQ(item.FindAttribByBrief("S")->m_dValue, 1.0);
  EXPECT_DOUBLE_EQ(item.GetChildren()[0].FindAttribByBrief("CS")->m_dValue, 2.0); // descendants too

  // The next space is assigned again (forced), and a balcony answers its keys.
  SESpace balcony;
  item.FindAttribByBrief("S")->m_dValue = 50.0;
  {
    AdsOutCapture out;
    EXPECT_TRUE(item.EvaluateSpcAttrib(space, false, &balcony));
    EXPECT_EQ(out.Text(), "");
  }
  EXPECT_EQ(item.FindAttribByBrief("BR")->m_state, CRItemAttrib::kComputed);
  EXPECT_DOUBLE_EQ(item.FindAttribByBrief("S")->m_dValue, 1.0);
  EXPECT_TRUE(ModelModesAtRest());
}

TEST(CReportItemModel, SpaceAndDwellingTracesFollowDebugAndDebugSpace) {
  CReportRule rule;
  Load("ITEM A \"甲\" { DEBUG = 1; DEBUGSPACE = \"1001，B2|1003\"; DECLARE \"比值\" X PREC 2; X = 0.5; }\n"
       "ITEM B \"乙\" { DEBUG = 1; DECLARE \"比值\" X; }\n"
       "ITEM C \"丙\" { DEBUG = 2; DEBUGSPACE = \"1001\"; }\n");
  {
    AdsOutCapture quiet; // DEBUG 1 also traces the evaluation
    for (int i = 0; i < 3; ++i)
      rule.m_items[i].EvaluateSelfAttribFromRules();
  }
  SESpace s1001, s9;
  s1001.SetCode("1001");
  s9.SetCode("9");
  SEApartment b2;
  b2.SetCode("b2");
  const struct {
    int item;
    const SESpace* space;
    const SEApartment* apartment;
    const char* expected;
  } cases[] = {
      {0, &s1001, nullptr, "\n\nItem A 甲：\n房间编号： 1001.\n比值  X：0.5.\n"},
      {0, &s9, nullptr, ""},                                      // not in the list
      {0, nullptr, &b2, "\n\nItem A 甲：\n户型编号： b2.\n比值  X：0.5.\n"}, // codes without regard to case
      {1, &s9, nullptr, "\n\nItem B 乙：\n房间编号： 9.\n"},      // empty list: every space; no variables
      {2, &s1001, nullptr, ""},                                   // DEBUG without bit 1
  };
  for (const auto& c : cases) {
    AdsOutCapture out;
    if (c.space)
      rule.m_items[c.item].OutputSpcPrintInfo(*c.space);
    else
      rule.m_items[c.item].OutputSpcPrintInfo(*c.apartment);
    EXPECT_EQ(out.Text(), c.expected) << c.item;
  }
}

} // namespace

namespace {

// ---- Note items ----

std::vector<std::string> NoteLines(const CTextNoteItem& item) {
  std::vector<std::string> out;
  for (const XString& line : item.GetNotes())
    out.push_back(line);
  return out;
}

TEST(NoteItems, TextNoteKeepsItsLinesInFileOrder) {
  CReportRule rule;
  Load("ITEM GlbRptItm \"全局\" { NOTE0 = \"全局说明\"; }\n"
       "ITEM textnote \"说明\" { NOTE3 = \"丙\"; Note1 = \"甲\"; NOTEX = 5; NOT = \"不是\"; note = \"乙\";"
       " TitleLevel = 2; }\n"
       "ITEM TextNote \"说明2\" { INCLUDE = \"GlbRptItm\"; NOTE1 = \"自己\"; TitleLevel = \"3\"; }\n");
  ASSERT_EQ(rule.m_items.Length(), 2);
  const auto* first = dynamic_cast<const CTextNoteItem*>(&rule.m_items[0]);
  ASSERT_NE(first, nullptr); // the factory's key in any case
  EXPECT_EQ(first->GetEnKey(), "textnote");
  // The global item's line came first (included at the start); a number value adds no line.
  EXPECT_EQ(NoteLines(*first), (Lines{"全局说明", "丙", "甲", "乙"}));
  EXPECT_EQ(first->GetTitleLevel(), 2);
  EXPECT_NE(first->FindVarable("NOTE3"), nullptr); // the assignments stay variables of the item
  const auto* second = dynamic_cast<const CTextNoteItem*>(&rule.m_items[1]);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(NoteLines(*second), (Lines{"全局说明", "自己"})); // the inclusion stood before its own line
  EXPECT_EQ(second->GetTitleLevel(), 1);                       // a string level is ignored

  // Initialising again does not double the lines.
  rule.AllItmInitAttribsFromStatement();
  EXPECT_EQ(NoteLines(*first).size(), 4u);

  // Evaluated and validated as a plain item: no VALIDATE block, no row.
  CReportItemTableBuilding building({});
  EXPECT_TRUE(rule.Evaluate(building));
  CRItemCheckList rows;
  EXPECT_EQ(rule.Validate(rows, &building), Vesk::kCheckNotNeeded);
  EXPECT_EQ(rows.Length(), 0);
}

TEST(NoteItems, CopyRelNoteTakesTheLastMark) {
  CReportRule rule;
  Load("ITEM CopyRelNote \"相关说明\" { Mark = \"甲\"; TitleLevel = 3; MARK = \"乙\"; Mark = 1;"
       " VALIDATE { REQ = 2; VALUE = 0; TradeOff = 0; } }\n");
  const auto* item = dynamic_cast<const CCopyRelNoteItem*>(&rule.m_items[0]);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetMark(), "乙");
  EXPECT_EQ(item->GetTitleLevel(), 3);
  // Its VALIDATE block judges like any item's.
  CRItemCheckList rows;
  EXPECT_EQ(rule.Validate(rows, nullptr), Vesk::kCheckFailed);
  EXPECT_EQ(rows.Length(), 1);
}

} // namespace
