// RuleParseTest.cpp - rule files through the parser and the loader into a rule set.
#include "rules/framework/CReportRule.h"
#include "rules/language/CRExpress.h"
#include "rules/language/RuleLex.h"
#include "rules/language/RuleParse.h"

#include "../app/AppTestUtil.h"
#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

struct ParseResult {
  int errorLine = 0; // 0: accepted
  std::string commandLine;
};

// Parses a UTF-8 rule text into the current rule set.
ParseResult Parse(const std::string& text) {
  ParseResult r;
  AdsOutCapture out;
  std::string cp936;
  EXPECT_TRUE(Cp936FromUtf8(text, cp936));
  RuleLexSetInput(cp936);
  RuleLexReset();
  try {
    RuleParse();
  } catch (int line) {
    r.errorLine = line;
  }
  RuleLexSetText("");
  r.commandLine = out.Text();
  return r;
}

const char* kRuleParseHead = "RK-VESK-STD VERSION 1\n";

TEST(RuleParse, AcceptedFilesAndMessages) {
  const struct {
    std::string text;
    int errorLine;
    const char* message;
  } cases[] = {
      {std::string(kRuleParseHead) + "ITEM TextNote \"说明\" { }\n", 0, ""},
      {"RK-VESK-STD VERSION 0 ITEM A \"a\" {}", 0, ""},
      {"RK-VESK-STD VERSION -1 ITEM A \"a\" {}", 0, ""},
      {"RK-VESK-STD VERSION 2\nITEM A \"a\" {}", 1, "文件的版本比本程序能读的（1）新"},
      {"RK-VESK-STD\nVERSION 1\nTEMPLATE = \"t.dot\";\n", 4, "语法错误"},   // no item: at the end
      {"VERSION 1 ITEM A \"a\" {}", 1, "语法错误"},
      {std::string(kRuleParseHead) + "ITEM A \"a\" { A = a + b; }", 2, "语法错误"},
      {std::string(kRuleParseHead) + "ITEM A \"a\" { A = \"a+b\"; B = 1 < x < 3; C = (1 < x) < 3; }", 0, ""},
      {std::string(kRuleParseHead) + "ITEM A \"a\" { VALUE_TAB { CASE (x > 1) } }", 0, ""},
      {std::string(kRuleParseHead) + "ITEM A \"a\" { VALIDATE { REQ = \"1\"; } X = 1; }", 0, ""},
      {std::string(kRuleParseHead) + "START_INDEX = 1.5;\nITEM A \"a\" {}", 3, "赋值错误"},
      {std::string(kRuleParseHead) + "refdoc = \"x\";\nITEM A \"a\" {}", 3, "赋值错误"},
      {std::string(kRuleParseHead) + "ITEM A \"a\" { DECLARE \"外墙\" K PREC; }", 2, "语法错误"},
      {std::string(kRuleParseHead) + "ITEM A \"a\" {", 2, "语法错误"},
      {std::string(kRuleParseHead) + "ITEM A \"a\" { X = " + std::string(5000, '(') + "1" + std::string(5000, ')') + "; }", 2,
       "嵌套层数超过"},
  };
  for (const auto& c : cases) {
    CReportRule rule;
    const ParseResult r = Parse(c.text);
    EXPECT_EQ(r.errorLine, c.errorLine) << c.text.substr(0, 80);
    EXPECT_NE(r.commandLine.find(c.message), std::string::npos) << r.commandLine;
    if (c.errorLine != 0)
      EXPECT_EQ(rule.m_items.Length(), 0);
    else
      EXPECT_GE(rule.m_items.Length(), 1);
  }
}

// A limit that is no number, in a limit table's case or as an item's own assignment: the file still
// reads, the value is refused with the file, its line and the reason, and the assignment is dropped
// (the limit stays without a value: its check has nothing to judge by). A variable the file declares
// (even further down, and even one without a value) is a value; a negative number is a number (the
// rule language knows no range of a limit). A limit in quotes is a text, refused unless it is the word
// of no requirement or a formula.
TEST(RuleParse, ALimitThatIsNoNumberIsRefusedWithItsLineAndDropped) {
  const struct {
    const char* value;
    const char* reason;  // null: taken
    const char* written; // what the message quotes (null: the value)
    const char* what = "不是数";
  } cases[] = {
      {"abc", "规则文件中没有这个名字的变量", nullptr},
      {"NaN", "不是有限的数", nullptr},
      {"Infinity", "不是有限的数", nullptr},
      {"1e308", "数字后紧跟着字母", nullptr},
      {"2699abc", "数字后紧跟着字母", nullptr},
      {"1.5e", "数字后紧跟着字母", nullptr},
      {"2147483648", "整数超出32位整数的范围", nullptr},
      {"-1.0e999", "实数超出范围", nullptr},
      {"(x > 2699abc)", "数字后紧跟着字母", "2699abc"},
      // A quantity's value in quotes is a text: a number in quotes would be read as 0 and judged.
      {"\"abc\"", "加了引号的是文本；限值写作数，不加引号，如 0.35", nullptr},
      {"\"0.35\"", "加了引号的是文本；限值写作数，不加引号，如 0.35", nullptr},
      {"\"\"", "加了引号的是文本；限值写作数，不加引号，如 0.35", nullptr},
      // A limit of a K, a ratio or a coefficient below zero.
      {"-0.6", "该限值的量不能为负", nullptr, "不能作限值"},
      // The limit itself, which has no value yet.
      {"LE", "由它自身求出，而它此前没有值", nullptr, "没有值"},
      {"K30", nullptr, nullptr}, // declared below, without a value
      {"LN", nullptr, nullptr},  // assigned in the same case
      {"\"不限制\"", nullptr, nullptr}, // the standard sets no limit there
      {"\"K30*0.9\"", nullptr, nullptr}, // a formula, worked out when the check is evaluated
  };
  for (const bool inCase : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.value) + (inCase ? " in a case" : " as the item's own"));
      const std::string text = std::string(kRuleParseHead) +
                               "ITEM A \"a\" {\n"
                               "  DECLARE \"限值\" LE PREC 2;\n" +
                               (inCase ? "  VALUE_TAB {\n    CASE (ZONE > 20) LN = 0.30; LE = " + std::string(c.value) +
                                             "; LS = 0.5;\n  }\n"
                                       : "  LN = 0.30;\n  LE = " + std::string(c.value) + ";\n") +
                               "  DECLARE \"三十\" K30 PREC 2;\n"
                               "}\n";
      CReportRule rule;
      RuleLexSetFileName("限值.rul");
      const ParseResult r = Parse(text);
      RuleLexSetFileName("");
      ASSERT_EQ(r.errorLine, 0) << r.commandLine;
      ASSERT_EQ(rule.m_items.Length(), 1);
      // The assignments the item holds, by name.
      std::vector<std::string> names;
      const CRStatementList& st = rule.m_items[0].GetStatements();
      for (int i = 0; i < st.Length(); ++i) {
        if (const CRVarable* v = st[i].GetVarable())
          names.push_back(v->GetName());
        if (const CRCaseStatement1List* cs = st[i].GetCases())
          for (int k = 0; k < (*cs)[0].m_vars.Length(); ++k)
            names.push_back((*cs)[0].m_vars[k]->GetName());
      }
      if (c.reason) {
        const std::string reason = std::string(c.reason) + (std::string(c.reason).find("字母") != std::string::npos
                                                                ? "；规则文件的数写作 12、-0.6、1.5e3"
                                                                : std::string(c.reason).find("范围") != std::string::npos ? "!" : "");
        EXPECT_EQ(r.commandLine, std::string("\n规则文件 限值.rul 第5行：LE 的值“") + (c.written ? c.written : c.value) +
                                     "”" + c.what + "（" + reason + "），未取；用到它的检查为“未知结论”。");
        EXPECT_EQ(names, (inCase ? std::vector<std::string>{"LN", "LS"} : std::vector<std::string>{"LN"}));
      } else {
        EXPECT_EQ(r.commandLine, "");
        EXPECT_EQ(names, (inCase ? std::vector<std::string>{"LN", "LE", "LS"} : std::vector<std::string>{"LN", "LE"}));
      }
    }
  }
  // A text is a fine value of a name that is no limit: the sub-zone's name the report prints.
  CReportRule rule;
  const ParseResult r = Parse(std::string(kRuleParseHead) +
                              "ITEM A \"a\" { DECLARE \"气候子区名称\" ZNAME PREC 0; ZNAME = \"2B 寒冷(B)区\"; }\n");
  EXPECT_EQ(r.errorLine, 0);
  EXPECT_EQ(r.commandLine, "");
}

// A number that is none in a condition or a check's comparison is refused there too: the comparison
// stays and judges nothing (it holds no number), the file reads on. A name in a comparison is a
// figure the check may lack ("RoomSR <= LSR", "20 < ZONE"): not refused.
TEST(RuleParse, ANumberThatIsNoneInAComparisonJudgesNothing) {
  CReportRule rule;
  RuleLexSetFileName("限值.rul");
  const ParseResult r = Parse(std::string(kRuleParseHead) +
                              "ITEM A \"a\" {\n"
                              "  VALIDATE { REQ = 2; VALUE_TAB {\n"
                              "    CASE (20 < ZONE) RoomSR <= 2699abc;\n"
                              "  } }\n"
                              "}\n");
  RuleLexSetFileName("");
  ASSERT_EQ(r.errorLine, 0) << r.commandLine;
  EXPECT_EQ(r.commandLine, "\n规则文件 限值.rul 第4行：“2699abc”不是数（数字后紧跟着字母；规则文件的数写作 12、-0.6、1.5e3），"
                           "含它的比较不作判定（未知结论）。");
  CRVarableList vars;
  vars.Add("RoomSR", CROperand(0.5, 2));
  vars.Add("ZONE", CROperand(22));
  const CRValidation* v = rule.m_items[0].GetStatements()[0].GetValidation();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->m_table.Evaluate(vars), Vesk::kCheckUnknown);
}

// Errors of the file's structure are told in Chinese with the file and the line.
TEST(RuleParse, ErrorsOfTheFileAreToldInChinese) {
  const struct {
    std::string text;
    const char* said;
  } cases[] = {
      {std::string(kRuleParseHead) + "ITEM A \"a\" { X = 1 }\n", "\n规则文件 限值.rul 第2行有误：语法错误（“}”不该在这里）"},
      {std::string(kRuleParseHead) + "ITEM A \"a\" { DECLARE \"k\" K PREC 2x; }", "\n规则文件 限值.rul 第2行有误：“2x”不是整数"},
      {std::string(kRuleParseHead) + "ITEM A \"a\" { DECLARE \"k\" K PREC 99999999999; }",
       "\n规则文件 限值.rul 第2行有误：“99999999999”不能作整数：整数超出32位整数的范围!"},
      {std::string(kRuleParseHead) + "ITEM A \"a\" {\n", "\n规则文件 限值.rul 第3行有误：语法错误（文件没有完就结束了）"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    CReportRule rule;
    RuleLexSetFileName("限值.rul");
    const ParseResult r = Parse(c.text);
    RuleLexSetFileName("");
    EXPECT_NE(r.errorLine, 0);
    EXPECT_EQ(r.commandLine, c.said);
  }
}

TEST(RuleParse, NestedItemsReadFirstAndDeepNestingIsRefused) {
  std::string deep = kRuleParseHead;
  for (int i = 0; i < 3000; ++i)
    deep += "ITEM A \"a\" {\n";
  CReportRule rule;
  const ParseResult r = Parse(deep);
  EXPECT_NE(r.commandLine.find("嵌套层数超过"), std::string::npos);
  EXPECT_EQ(rule.m_items.Length(), 0);
}

TEST(RuleParse, StatementsOfAnItem) {
  CReportRule rule;
  const ParseResult r = Parse(std::string(kRuleParseHead) +
                              "TEMPLATE = \"居建.dot\"; REFDOC1 = \"a\"; REFDOC2 = \"b\"; START_INDEX = 3;\n"
                              "ITEM WallK \"外墙\" {\n"
                              "  DECLARE \"外墙\" K; DECLARE \"D值\" AS D PREC 2;\n"
                              "  A = 1 < x < 3; B = (1 < x) < 3;\n"
                              "  ATTRIB K { Prec = 2; LIMIT = 0.45; }  // PREC is a keyword: the name is written in another case\n"
                              "  VALIDATE { REQ = 2; DESC = \"第一行\\n第二行\"; VALUE_TAB { CASE (x > 1) K <= 0.5; } }\n"
                              "  ITEM Sub \"子项\" { TITLE = \"子\"; }\n"
                              "}\n");
  ASSERT_EQ(r.errorLine, 0) << r.commandLine;
  EXPECT_EQ(rule.m_sTemplate, "居建.dot");
  EXPECT_EQ(rule.m_iStartIndex, 3);
  ASSERT_EQ(rule.m_refDocs.Length(), 2);
  EXPECT_EQ(rule.m_refDocs[0], "a");
  EXPECT_EQ(rule.m_refDocs[1], "b");
  ASSERT_EQ(rule.m_items.Length(), 1);
  CReportItem& item = rule.m_items[0];
  EXPECT_EQ(item.GetChildren().Length(), 1);          // moved out of the statements at once
  EXPECT_EQ(item.GetChildren()[0].GetTitle(), "子项"); // its own building ran
  EXPECT_EQ(item.GetChildren()[0].GetParent(), &item);
  const CRStatementList& st = item.GetStatements();
  ASSERT_EQ(st.Length(), 7);
  const CRItemAttrib* k = st[0].GetDeclare();
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->m_sKey, "外墙");
  EXPECT_EQ(k->m_sBrief, "K");
  EXPECT_EQ(k->m_nPrec, 6);
  EXPECT_EQ(k->m_state, 3);
  EXPECT_EQ(st[1].GetDeclare()->m_state, 0);
  EXPECT_EQ(st[1].GetDeclare()->m_nPrec, 2);
  // the range form and the left grouping
  const CRExpress* range = st[2].GetVarable()->GetExpress();
  ASSERT_NE(range, nullptr);
  EXPECT_EQ(range->GetType(), CRExpress::kAnd);
  EXPECT_EQ(range->GetRight().GetExpress()->GetLeft().GetText(), "x");
  const CRExpress* grouped = st[3].GetVarable()->GetExpress();
  EXPECT_EQ(grouped->GetType(), CRExpress::kLess);
  EXPECT_EQ(grouped->GetLeft().GetKind(), CROperand::kExpress);
  EXPECT_EQ(grouped->GetRight().GetInt(), 3);
  EXPECT_EQ(st[4].GetAttrib()->m_sName, "K");
  const CRValidation* v = st[5].GetValidation();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->m_iReq, 2);
  EXPECT_EQ(v->m_sDesc, "第一行\n第二行");
  EXPECT_EQ(v->m_table.GetRows().Length(), 1);
  EXPECT_EQ(st[6].GetKind(), CRStatement::kItem);
  EXPECT_EQ(st[6].GetItem(), nullptr);

  // Initialisation: attributes, validation and ATTRIB settings.
  EXPECT_TRUE(rule.AllItmInitAttribsFromStatement());
  ASSERT_EQ(item.GetAttribs().Length(), 2);
  const CRItemAttrib* ka = item.FindAttribByBrief("K");
  EXPECT_EQ(ka->m_nPrec, 2);
  EXPECT_EQ(ka->m_compare, 6);
  EXPECT_DOUBLE_EQ(ka->m_dLimit, 0.45);
  EXPECT_EQ(item.GetValidation().m_iReq, 2);
  EXPECT_EQ(item.GetChildren()[0].GetTitle(), "子");
  std::string cat;
  item.GetChildren()[0].GetCatName(cat);
  EXPECT_EQ(cat, "外墙\\子");

  // A copied statement of a nested item holds a new empty base item.
  CRStatement nested(new CReportItem);
  static_cast<CReportItem*>(nested.GetItem())->SetEnKey("X");
  const CRStatement copy(nested);
  ASSERT_NE(copy.GetItem(), nullptr);
  EXPECT_EQ(copy.GetItem()->GetEnKey(), "");
}

TEST(CReportRule, CurrentRuleSetAndScopes) {
  EXPECT_EQ(CReportRule::g_pCurRule, nullptr);
  auto* outer = new CReportRule;
  EXPECT_EQ(CReportRule::g_pCurRule, outer);
  {
    CReportRuleScope a;
    CReportRule* ownA = a.Get();
    EXPECT_NE(ownA, outer);
    {
      CReportRuleScope b;
      EXPECT_NE(b.Get(), ownA);
    }
    EXPECT_EQ(CReportRule::g_pCurRule, ownA);
  }
  EXPECT_EQ(CReportRule::g_pCurRule, outer);
  {
    CReportRule other; // replaces it as current...
    EXPECT_EQ(CReportRule::g_pCurRule, &other);
    CReportRule::g_pCurRule = outer;
  } // ...and deleting it leaves the current one alone when it is not current
  EXPECT_EQ(CReportRule::g_pCurRule, outer);
  delete outer;
  EXPECT_EQ(CReportRule::g_pCurRule, nullptr);
  AdsOutCapture out;
  EXPECT_FALSE(_InitReportRule("x.rul"));
  EXPECT_NE(out.Text().find("没有当前的规则集"), std::string::npos);
}

TEST(CReportRule, FactoryKeepsTheKeyAsWritten) {
  CReportRule rule;
  EXPECT_EQ(rule.NewItem(nullptr), nullptr);
  std::unique_ptr<CReportItem> item(rule.NewItem("textnote"));
  EXPECT_EQ(item->GetEnKey(), "textnote");
}

// An installation root with rule files under SYS/STD and SYS/STE; restores the globals it changes.
class RuleSetOnDisk : public ::testing::Test {
protected:
  void SetUp() override {
    m_oldRoot = g_sAppRoot;
    SetAppRoot(m_dir.Path());
    std::filesystem::create_directories(m_dir.Path() + "SYS/STD");
    std::filesystem::create_directories(m_dir.Path() + "SYS/STE");
  }
  void TearDown() override {
    SetAppRoot(m_oldRoot);
    veskSet.SetTARN(m_oldTarn);
  }
  void Write(const std::string& rel, const std::string& utf8) {
    std::string cp936;
    ASSERT_TRUE(Cp936FromUtf8(utf8, cp936));
    ASSERT_TRUE(WriteFileAtomic(m_dir.Path() + rel, cp936));
  }
  CScratchFolder m_dir;
  std::string m_oldRoot;
  int m_oldTarn = veskSet.IsTARN();
};

TEST_F(RuleSetOnDisk, LoadsValidatesAndLooksUpInLabelMode) {
  const std::string body = std::string(kRuleParseHead) +
                           "ITEM Ok \"满足项\" { VALIDATE { REQ = 2; VALUE = 1; } }\n"
                           "ITEM Fit \"适宜项\" { VALIDATE { REQ = 1; VALUE = 0; } }\n"
                           "ITEM Req \"要求项\" { VALIDATE { REQ = 1; VALUE = 1; } }\n";
  Write("SYS/STD/r.rul", body);
  Write("SYS/STE/r.rul", std::string(kRuleParseHead) + "ITEM Label \"能效\" {}\n");
  CReportRule rule;
  veskSet.SetTARN(0);
  ASSERT_TRUE(_InitReportRule("r.rul"));
  ASSERT_EQ(rule.m_items.Length(), 3);
  CRItemCheckList rows;
  EXPECT_EQ(rule.Validate(rows, nullptr), 1); // REQ 1 that fails does not count
  ASSERT_EQ(rows.Length(), 3);
  EXPECT_EQ(rows[0].m_sResult, "满足");
  EXPECT_EQ(rows[1].m_sResult, "不满足");
  EXPECT_EQ(rows[2].m_sResult, "适宜");
  CRItemCheckList again;
  EXPECT_EQ(rule.Validate(again, nullptr), 1);
  EXPECT_EQ(again.Length(), rows.Length());
  EXPECT_NE(rule.GetItemByEnKey("Fit"), nullptr);
  EXPECT_EQ(rule.GetItemByEnKey("fit"), nullptr);
  EXPECT_NE(rule.GetItemByChsKey("要求项"), nullptr);

  veskSet.SetTARN(1);
  ASSERT_TRUE(_InitReportRule("r.rul"));
  ASSERT_EQ(rule.m_items.Length(), 1);
  EXPECT_EQ(rule.m_items[0].GetEnKey(), "Label");

  AdsOutCapture out;
  EXPECT_FALSE(_InitReportRule("none.rul"));
  EXPECT_NE(out.Text().find("\n 文件不存在:"), std::string::npos);
  Write("SYS/STD/bad.rul", std::string(kRuleParseHead) + "ITEM A \"a\" {}\nITEM B \"b\" { X = ; }\n");
  out.Clear();
  EXPECT_FALSE(_InitReportRule("bad.rul"));
  // The parser's line names the file, the line and the fault, once.
  EXPECT_EQ(out.Text(), "\n规则文件 " + m_dir.Path() + "SYS/STD/bad.rul 第3行有误：语法错误（“;”不该在这里）");
  EXPECT_EQ(rule.m_items.Length(), 0);
}

// Rule files are looked up inside the standards' folders only: a name from a standard file that
// climbs out of its folder, is absolute or carries a drive is refused without being looked at (the
// path stays empty), though a rule file lies where it leads; names that stay inside are found.
TEST_F(RuleSetOnDisk, RuleFileNamesThatLeaveTheStandardsFolderAreRefused) {
  const std::string outside = std::string(kRuleParseHead) + "ITEM Out \"越界\" {}\n";
  Write("SYS/outside-rule.rul", outside);
  Write("outside-rule.rul", outside);
  Write("SYS/STD/r.rul", std::string(kRuleParseHead) + "ITEM In \"标准内\" {}\n");
  Write("SYS/STE/r.rul", std::string(kRuleParseHead) + "ITEM Label \"能效\" {}\n");
  veskSet.SetTARN(0);
  struct Case {
    const char* name;
    bool found;
    const char* pathEnd; // "" when no path may be given
  };
  const Case cases[] = {
      {"r.rul", true, "SYS/STD/r.rul"},
      {"sub\\..\\r.rul", true, "SYS/STD/r.rul"},
      {"..\\outside-rule.rul", false, ""},
      {"..\\..\\outside-rule.rul", false, ""},
      {"../../outside-rule.rul", false, ""},
      {"..\\STE\\r.rul", false, ""},
      {"/etc/hostname", false, ""},
      {"C:\\outside-rule.rul", false, ""},
      {"none.rul", false, "SYS/STD/none.rul"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = "unchanged";
    EXPECT_EQ(GetFilePathInSteOrStd(path, c.name), c.found);
    if (*c.pathEnd) {
      EXPECT_TRUE(path.ends_with(c.pathEnd)) << path;
    } else {
      EXPECT_EQ(path, "");
    }
    CReportRule rule;
    AdsOutCapture out;
    EXPECT_EQ(_InitReportRule(c.name), c.found) << out.Text();
    EXPECT_EQ(out.Text().find("越界"), std::string::npos);
    for (int i = 0; i < rule.m_items.Length(); ++i)
      EXPECT_NE(rule.m_items[i].GetEnKey(), "Out") << "the file outside was read";
    if (!c.found && !*c.pathEnd) {
      EXPECT_EQ(out.Text(), std::string("\n 规则文件名 ") + c.name + " 越出了标准文件夹，未读取。");
    }
  }
}

TEST_F(RuleSetOnDisk, TheLoaderIncludesTheGlobalItemAndDropsIt) {
  Write("SYS/STD/g.rul", std::string(kRuleParseHead) +
                             "ITEM GlbRptItm \"全局\" { DECLARE \"可否性能权衡\" TO PREC 0; TO = 1; }\n"
                             "ITEM A \"甲\" { VALIDATE { REQ = 2; TradeOff = 0; VALUE = 0; } }\n");
  CReportRule rule;
  veskSet.SetTARN(0);
  ASSERT_TRUE(_InitReportRule("g.rul"));
  ASSERT_EQ(rule.m_items.Length(), 1);
  CReportItem& a = rule.m_items[0];
  ASSERT_NE(a.FindAttribByBrief("TO"), nullptr); // the global DECLARE reached the item
  a.EvaluateSelfAttribFromRules();
  CRItemCheckList rows;
  EXPECT_EQ(rule.Validate(rows, nullptr), Vesk::kCheckFailedTradeOff); // the included switch allows it
}

} // namespace

namespace {

std::string SampleRule() {
  std::string utf8;
  EXPECT_TRUE(ReadFileBytes((std::string(VESK_TEST_DATA_DIR) + "/rules/data/SampleRule.txt"), utf8));
  return utf8;
}

TEST(RuleParse, SampleRuleFileLoads) {
  CReportRule rule;
  const ParseResult r = Parse(SampleRule());
  ASSERT_EQ(r.errorLine, 0) << r.commandLine;
  EXPECT_EQ(rule.m_items.Length(), 3);
  EXPECT_EQ(rule.m_iStartIndex, 1);
  EXPECT_EQ(rule.m_sTemplate, "居建样例.dot");
}

} // namespace
