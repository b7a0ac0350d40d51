// FormFillTest.cpp - filling a review form: the keyword rule and the alias file in tables, the
// argument splitters, and a whole fill through a back-end that records what it is told (plain,
// conditional, expression, date, limit and conclusion fields, the check table once, a break), with
// the run's rule left as it was.
#include "forms/CAuditDoc.h"
#include "forms/CKeyValueCache.h"
#include "forms/CRptEnergyData.h"

#include "core/app/AppTestUtil.h"
#include "core/rules/TradeOffItemFixture.h"
#include "support/ScopedGlobals.h"

#include "report/writer/WriterTestSupport.h"
#include "platform/office/OfficeOracle.h"

#include "app/CurWorkSet.h"
#include "rules/framework/CReportRule.h"
#include "settings/CCurEnvSetting.h"

#include "cad/EdPrompts.h"
#include "office/DatePicture.h"
#include "office/OfficePrograms.h"
#include "office/RunningPrograms.h"
#include "office/WordApp.h"
#include "office/WordDocument.h"
#include "office/WordRange.h"
#include "office/WordSelection.h"
#include "office/WordTable.h"
#include "writer/CWordWriter.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/Cp936.h"
#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

TEST(FormKeyword, normalising_and_cutting) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"窗墙比＃2", "窗墙比#2"},
      {"限值：东", "限值"},
      {"if（窗墙比＞0.3，“是”，“否”）", "if(窗墙比>0.3,\"是\",\"否\")"},
      {"expression（2×3÷1－1）", "expression(2*3/1-1)"},
      {"a≤b≥c≠d＝e＜f", "a<=b>=c!=d=e<f"},
      {"：开头", ":开头"}, // a colon first cuts nothing
      {"#编号", "#编号"},
      {"ｘ＋ｙ", "ｘ+ｙ"},
  };
  for (const auto& c : cases) {
    std::string text = c.in;
    NormalizeKeyword(text);
    EXPECT_EQ(text, c.out) << c.in;
  }
}

TEST(FormKeyword, alias_lines_split_trim_normalise_and_the_later_key_wins) {
  std::map<std::string, std::string> aliases;
  ParseAliasText("日期 ， 报告日期\r\n"
                 "窗 , if（1，“有”）\n"
                 "no comma here\n"
                 "窗,窗墙比-东向\n"
                 "甲,乙，丙\n"
                 "限值：东,值\n",
                 aliases);
  const std::map<std::string, std::string> expected = {
      {"日期", "报告日期"}, {"窗", "窗墙比-东向"}, {"甲", "乙,丙"}, {"限值", "值"}};
  EXPECT_EQ(aliases, expected);
}

TEST(FormKeyword, call_arguments_and_bracket_text) {
  const struct {
    const char* text;
    bool ok;
    const char* first;
    const char* second;
    const char* third;
  } cases[] = {
      {"if(1,\"a\",\"b\")", true, "1", "\"a\"", "\"b\""},
      {"if(1,a)", true, "1", "a", ""},
      {"if(x>1, a ,b)", true, "x>1", " a ", "b"},
      {"if(1,a,b,c)", true, "1", "a", "b,c"},
      {"if 1,a", false, "", "", ""},
      {"if(1)", false, "", "", ""},
      {"if(1,a", false, "", "", ""},
      {"if(1),a", false, "", "", ""},
  };
  for (const auto& c : cases) {
    std::string a, b, d;
    EXPECT_EQ(ParseCallArgs(c.text, a, b, d), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(a, c.first) << c.text;
      EXPECT_EQ(b, c.second) << c.text;
      EXPECT_EQ(d, c.third) << c.text;
    }
  }
  std::string inner;
  EXPECT_TRUE(ParseParenText("expression((1+2)*3)", inner));
  EXPECT_EQ(inner, "(1+2)*3");
  EXPECT_FALSE(ParseParenText("expression(1", inner));
  EXPECT_FALSE(ParseParenText("expression)1(", inner));
}

// Records what the filler asks of a document.
class CRecordingDoc : public CAuditDoc {
public:
  explicit CRecordingDoc(std::vector<std::string> fields) : m_fields(std::move(fields)) {}
  void GetFieldNames(std::vector<std::string>& names) override { names = m_fields; }
  int SetDateField(const std::string& field, const std::string& picture) override {
    dates[field] = picture;
    return 1;
  }
  int SetFieldValue(const std::string& field, const std::string& value, bool) override {
    values[field] = value;
    order.push_back(field);
    if (breakAfter > 0 && static_cast<int>(order.size()) == breakAfter)
      EdRequestBreak();
    return 1;
  }
  int SetFieldTable(const std::vector<std::string>& list, int, int, int, int) override {
    tables.push_back(list);
    return 1;
  }
  int PasteAt(const std::string& field) override {
    pastes.push_back(field);
    return 1;
  }
  std::vector<std::string> m_fields;
  std::map<std::string, std::string> values, dates;
  std::vector<std::string> order, pastes;
  std::vector<std::vector<std::string>> tables;
  int breakAfter = 0;
};

class FormFillTest : public TradeOffItemFixture {
protected:
  void SetUp() override {
    TradeOffItemFixture::SetUp();
    std::filesystem::create_directories(m_root.Path() + "SYS/STD");
    Write("SYS/STD/p.rul", "ITEM Lim \"限值\" { DECLARE \"限值-窗墙比\" L; ATTRIB L { Prec = 2; }"
                           " VALUE_TAB { CASE (1 > 0) L = 0.35; } }\n");
    Write("SYS/STD/x.rul", "ITEM Lim \"限值\" { DECLARE \"限值-窗墙比\" L; ATTRIB L { Prec = 2; }"
                           " VALUE_TAB { CASE (1 > 0) L = 0.5; } }\n"
                           "ITEM Shape \"体形\" { DECLARE \"限值-体形系数\" S; ATTRIB S { Prec = 3; }"
                           " VALUE_TAB { CASE (1 > 0) S = 0.26; } }\n");
    Write("SYS/STD/b.rul", "ITEM Ok \"窗墙比检查\" { VALIDATE { REQ = 2; VALUE = 1; } }\n"
                           "ITEM Bad \"体形检查\" { VALIDATE { REQ = 2; VALUE = 0; } }\n");
    LoadStd(1, 7, "\n[节能评估]\n规定指标=p.rul\n性能指标=x.rul\n报审表=b.rul\n");
    m_project.Env().SetPrjName("节能楼");
    GetKeyValueCache().Reset();
  }
  void TearDown() override {
    GetKeyValueCache().Reset();
    TradeOffItemFixture::TearDown();
  }
  void Write(const std::string& rel, const std::string& body) {
    std::string cp936;
    ASSERT_TRUE(Cp936FromUtf8("RK-VESK-STD VERSION 1\n" + body, cp936));
    ASSERT_TRUE(WriteFileAtomic(m_root.Path() + rel, cp936));
  }

  CScratchFolder m_root;
  ScopedAppRoot m_appRoot{m_root.Path()};
};

} // namespace

TEST_F(FormFillTest, every_kind_of_field_and_the_run_rule_kept) {
  // The run's own rule, with an item the run object points into.
  ASSERT_EQ(LoadItems("ITEM Own \"本项\" { }\n"), "");
  CReportRule* runRule = CReportRule::g_pCurRule;
  const int runItems = runRule->m_items.Length();
  CReportItem* firstItem = &runRule->m_items[0];
  CRptEnergyData data(&m_project.Building(), runRule);
  data.AliasMap() = {{"日期栏", "报告日期"},
                     {"结论-窗", "结论(窗墙比检查,\"满足\",\"不满足\")"},
                     {"结论-体", "结论(体形检查,\"满足\",工程名称)"}};
  auto* doc = new CRecordingDoc({"工程名称", "if1", "if0", "if0none", "式1", "式2", "日期栏", "限值-窗墙比",
                                 "限值-体形系数", "限值-无", "结论-窗", "结论-体", "#编号", "工程名称＃2"});
  data.SetDoc(doc);
  // The conditional and expression fields come through aliases of their field names.
  data.AliasMap()["if1"] = "if(1,\"是\",\"否\")";
  data.AliasMap()["if0"] = "if(0,\"是\",工程名称)";
  data.AliasMap()["if0none"] = "if(0,\"是\")";
  data.AliasMap()["式1"] = "expression(2*3)";
  data.AliasMap()["式2"] = "expression(10/3)";
  {
    AdsOutCapture out;
    data.FillForm();
  }
  const std::map<std::string, std::string> expected = {
      {"工程名称", "节能楼"}, {"if1", "是"},          {"if0", "节能楼"},        {"if0none", ""},
      {"式1", "6"},          {"式2", "3.33"},        {"限值-窗墙比", "0.35"},   {"限值-体形系数", "0.260"},
      {"限值-无", ""},        {"结论-窗", "满足"},      {"结论-体", "节能楼"},     {"#编号", ""},
      {"工程名称＃2", "节能楼"},
  };
  EXPECT_EQ(doc->values, expected);
  EXPECT_EQ(doc->dates, (std::map<std::string, std::string>{{"日期栏", "yyyy'年'M'月'd'日'"}}));
  // The rule the run and its object use is the same, with the same items.
  EXPECT_EQ(CReportRule::g_pCurRule, runRule);
  ASSERT_EQ(runRule->m_items.Length(), runItems);
  EXPECT_EQ(&runRule->m_items[0], firstItem);
}

// A conclusion field gives the form's text for each of the three verdicts of its item, the unknown
// one only where the form asks for it (a fourth text), also for an item the rule does not hold; an
// item that needs no check reads as its check rows, also without a row of its own; the key 全部
// gives the rule's overall conclusion, which an unknown item keeps from "满足" and a failed one makes
// "不满足". Quoted texts may hold commas.
TEST_F(FormFillTest, conclusion_fields_name_every_verdict_and_the_overall_one) {
  const std::string items = "ITEM Ok \"窗墙比检查\" { VALIDATE { REQ = 2; VALUE = 1; } }\n"
                            "ITEM Unk \"未知检查\" { DECLARE \"限值-无\" L PREC 2; VALIDATE { REQ = 2; VALUE = L >= 1; } }\n";
  const struct {
    const char* rule;
    std::map<std::string, std::string> fields; // the keyword of the field -> its value
  } cases[] = {
      {"ITEM Bad \"体形检查\" { VALIDATE { REQ = 2; VALUE = 0; } }\n",
       {{"结论(窗墙比检查,\"满足\",\"不满足\",\"未知结论\")", "满足"},
        {"结论(体形检查,\"满足\",\"不满足\",\"未知结论\")", "不满足"},
        {"结论(未知检查,\"满足\",\"不满足\",\"未知结论\")", "未知结论"},
        {"结论(未知检查,\"满足\",\"不满足\")", ""},
        {"结论(没有此项,\"满足\",\"不满足\",\"未知结论\")", "未知结论"},
        {"结论(窗墙比检查,\"满足,可\",\"不满足\")", "满足,可"},
        {"结论(全部,\"满足\",\"不满足\",\"未知结论\")", "不满足"}}},
      {"", {{"结论(全部,\"满足\",\"不满足\",\"未知结论\")", "未知结论"}}},
      // Items that need no check and have no row of their own: the air tightness of a building
      // without windows (its part finds none and gives no row) reads "无" as a part the building
      // lacks; a note item and a group of parts that judge nothing read "不需要". Never empty, and
      // never "满足" or "不满足".
      {"ITEM WindowSeal \"外窗气密性\" { ITEM SealItem \"外窗气密性\" {"
       " DECLARE \"最不利外窗气密性等级\" AS G PREC 0; DECLARE \"外窗气密性等级限值\" LG PREC 0;"
       " VALUE_TAB { CASE (1 > 0) LG = 6; } VALIDATE { REQ = 2; VALUE = G >= LG; } } }\n"
       "ITEM Note \"说明\" { }\n"
       "ITEM Group \"组\" { ITEM Part \"部分\" { } }\n",
       {{"结论(外窗气密性,\"满足\",\"不满足\",\"未知结论\")", "无"},
        {"结论(说明,\"满足\",\"不满足\",\"未知结论\")", "不需要"},
        {"结论(组,\"满足\",\"不满足\",\"未知结论\")", "不需要"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    Write("SYS/STD/b.rul", items + c.rule);
    ASSERT_EQ(LoadItems("ITEM Own \"本项\" { }\n"), "");
    CRptEnergyData data(&m_project.Building(), CReportRule::g_pCurRule);
    std::vector<std::string> names;
    for (const auto& [keyword, value] : c.fields) {
      names.push_back("结论-" + std::to_string(names.size()));
      data.AliasMap()[names.back()] = keyword;
    }
    auto* doc = new CRecordingDoc(names);
    data.SetDoc(doc);
    {
      AdsOutCapture out;
      data.FillForm();
    }
    size_t i = 0;
    for (const auto& [keyword, value] : c.fields)
      EXPECT_EQ(doc->values[names[i++]], value) << keyword;
  }
  // Without an unknown item, the overall conclusion of passing items is "满足"; of items that all
  // need no check it is "不需要", as the check's "结论：" line.
  const std::pair<const char*, const char*> overall[] = {
      {"ITEM Ok \"窗墙比检查\" { VALIDATE { REQ = 2; VALUE = 1; } }\n", "满足"},
      {"ITEM Note \"说明\" { }\n", "不需要"},
  };
  for (const auto& [rule, word] : overall) {
    SCOPED_TRACE(rule);
    Write("SYS/STD/b.rul", rule);
    ASSERT_EQ(LoadItems("ITEM Own \"本项\" { }\n"), "");
    CRptEnergyData data(&m_project.Building(), CReportRule::g_pCurRule);
    data.AliasMap()["结论-总体"] = "结论(全部,\"满足\",\"不满足\",\"未知结论\")";
    auto* doc = new CRecordingDoc({"结论-总体"});
    data.SetDoc(doc);
    AdsOutCapture out;
    data.FillForm();
    EXPECT_EQ(doc->values["结论-总体"], word);
  }
}

TEST_F(FormFillTest, a_break_ends_the_first_pass_but_the_deferred_fields_are_written) {
  ASSERT_EQ(LoadItems("ITEM Own \"本项\" { }\n"), "");
  CRptEnergyData data(&m_project.Building(), CReportRule::g_pCurRule);
  auto* doc = new CRecordingDoc({"工程名称", "限值-窗墙比", "工程名称#1", "工程名称#2", "工程名称#3", "工程名称#4"});
  doc->breakAfter = 3;
  data.SetDoc(doc);
  {
    AdsOutCapture out;
    data.FillForm();
  }
  const std::vector<std::string> order = {"工程名称", "工程名称#1", "工程名称#2", "限值-窗墙比"};
  EXPECT_EQ(doc->order, order);
}

TEST_F(FormFillTest, quiet_list_fields_and_an_unreadable_expression) {
  ASSERT_EQ(LoadItems("ITEM Own \"本项\" { }\n"), "");
  CRptEnergyData data(&m_project.Building(), CReportRule::g_pCurRule);
  auto* doc = new CRecordingDoc({"坏式", "节能检查", "零除", "节能检查#2"});
  data.SetDoc(doc);
  data.AliasMap()["坏式"] = "expression(2*)";
  data.AliasMap()["零除"] = "expression(1/0)";
  GetKeyValueCache().SetQuiet(true);
  AdsOutCapture out;
  data.FillForm();
  EXPECT_EQ(doc->values, (std::map<std::string, std::string>{{"坏式", ""}, {"零除", ""}}));
  EXPECT_EQ(out.Text().find("正在输出"), std::string::npos) << out.Text();
  // The check ran once for the two check fields, and left its table to the cache, not pasted.
  ASSERT_EQ(GetKeyValueCache().Tables().size(), 1u);
  EXPECT_EQ(GetKeyValueCache().Tables()[0].GetName(), "节能检查");
  EXPECT_TRUE(doc->pastes.empty());
}

// An expression over a field whose value is no number whole fills "－" and says which field and text
// (the text read as 0 gave "0"); one over numbers keeps its figure.
TEST_F(FormFillTest, an_expression_over_a_value_that_is_no_number_fills_a_dash_naming_it) {
  ASSERT_EQ(LoadItems("ITEM Own \"本项\" { }\n"), "");
  CRptEnergyData data(&m_project.Building(), CReportRule::g_pCurRule);
  auto* doc = new CRecordingDoc({"名式", "数式"});
  data.SetDoc(doc);
  data.AliasMap()["名式"] = "expression(工程名称*2+1)";
  data.AliasMap()["数式"] = "expression(4/2+1)";
  AdsOutCapture out;
  data.FillForm();
  EXPECT_EQ(doc->values, (std::map<std::string, std::string>{{"名式", "－"}, {"数式", "3"}}));
  EXPECT_NE(out.Text().find("报审表栏目“名式”的式子无法计算：工程名称“节能楼”不是数值"), std::string::npos) << out.Text();
  EXPECT_EQ(out.Text().find("“数式”的式子"), std::string::npos) << out.Text();
}

// Alias lines nested or long beyond any form's need, read from the alias file: the fields stay empty
// and the run goes on to the sane ones (they overflowed the stack before).
TEST_F(FormFillTest, alias_lines_too_deep_leave_their_fields_empty_and_the_run_goes_on) {
  ASSERT_EQ(LoadItems("ITEM Own \"本项\" { }\n"), "");
  CRptEnergyData data(&m_project.Building(), CReportRule::g_pCurRule);
  auto repeat = [](const std::string& piece, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
      out += piece;
    return out;
  };
  const std::string lines = "深括号,expression(" + repeat("(", 10000) + "1" + repeat(")", 10000) + ")\n" +
                            "长和,expression(1" + repeat("+1", 100000) + ")\n" +
                            "深if," + repeat("if(0,\"否\",", 10000) + "\"是\"" + repeat(")", 10000) + "\n" +
                            "浅if," + repeat("if(0,\"否\",", 3) + "\"是\"" + repeat(")", 3) + "\n" +
                            "式,expression(2*3)\n";
  std::string cp936;
  ASSERT_TRUE(Cp936FromUtf8(lines, cp936));
  const std::string path = m_root.Path() + "深.bk2k";
  ASSERT_TRUE(WriteFileAtomic(path, cp936));
  data.LoadAliasFile(path);
  auto* doc = new CRecordingDoc({"深括号", "长和", "深if", "浅if", "式", "坏式"});
  data.SetDoc(doc);
  data.AliasMap()["坏式"] = "expression(2*)";
  GetKeyValueCache().SetQuiet(true);
  std::string said;
  {
    AdsOutCapture out;
    data.FillForm();
    said = out.Text();
  }
  EXPECT_EQ(doc->values, (std::map<std::string, std::string>{
                             {"深括号", ""}, {"长和", ""}, {"深if", ""}, {"浅if", "是"}, {"式", "6"}, {"坏式", ""}}));
  // Each field left empty by a limit is named, also in a quiet run; the fields within the limits and
  // the one that merely does not parse are not.
  for (const char* name : {"深括号", "长和", "深if"})
    EXPECT_NE(said.find(std::string("报审表栏目“") + name + "”的式子嵌套过深"), std::string::npos) << name << said;
  for (const char* name : {"浅if", "式", "坏式"})
    EXPECT_EQ(said.find(std::string("报审表栏目“") + name + "”"), std::string::npos) << name << said;
}

TEST_F(FormFillTest, the_check_table_is_pasted_once_when_not_quiet) {
  ASSERT_EQ(LoadItems("ITEM Own \"本项\" { }\n"), "");
  CRptEnergyData data(&m_project.Building(), CReportRule::g_pCurRule);
  auto* doc = new CRecordingDoc({"节能检查", "节能检查#2"});
  data.SetDoc(doc);
  AdsOutCapture out;
  data.FillForm();
  EXPECT_EQ(doc->pastes, std::vector<std::string>{"节能检查"});
}

TEST_F(FormFillTest, alias_file_beside_the_template_in_code_page_936) {
  CRptEnergyData data(&m_project.Building(), CReportRule::g_pCurRule);
  data.AliasMap()["旧"] = "旧值";
  const std::string path = m_root.Path() + "表.bk2k";
  std::string cp936;
  ASSERT_TRUE(Cp936FromUtf8("日期栏，报告日期\n窗＃1 , 窗墙比\n", cp936));
  ASSERT_TRUE(WriteFileAtomic(path, cp936));
  data.LoadAliasFile(path);
  EXPECT_EQ(data.AliasMap(), (std::map<std::string, std::string>{{"日期栏", "报告日期"}, {"窗#1", "窗墙比"}}));
  data.LoadAliasFile(m_root.Path() + "无.bk2k");
  EXPECT_TRUE(data.AliasMap().empty());
}

// A word-processor form made here, filled by the run from its template file with the alias file
// beside it; the document left to the user is read back by LibreOffice.
TEST_F(FormFillTest, a_word_form_filled_from_its_template_reads_back_in_libreoffice) {
  const bool wordWas = office::IsProgramInstalled(office::OfficeProgram::Word);
  office::SetProgramInstalled(office::OfficeProgram::Word, true);
  office::SetClock([] { return office::CivilDate{2024, 3, 5}; });
  struct Restore {
    bool was;
    ~Restore() {
      office::QuitAllPrograms();
      office::SetClock({});
      office::SetProgramInstalled(office::OfficeProgram::Word, was);
    }
  } restore{wordWas};
  ASSERT_EQ(LoadItems("ITEM Own \"本项\" { }\n"), "");
  {
    office::WordApp app;
    auto doc = app.AddDocument();
    office::Selection& sel = doc->GetSelection();
    for (const char* name : {"工程名称", "式", "日期栏", "限值-窗墙比", "结论-窗"}) {
      sel.TypeText(std::string(name) + "：");
      const size_t at = sel.Start();
      sel.TypeText("[" + std::string(name) + "]");
      doc->AddBookmark(name, doc->MakeRange(at, sel.Start()));
      sel.TypeText("\n");
    }
    doc->SaveAs(m_root.Path() + "表.dotx", 1);
  }
  std::string alias;
  ASSERT_TRUE(Cp936FromUtf8("式，expression（10／3）\n日期栏,报告日期\n结论-窗,结论（窗墙比检查，“满足”，“不满足”）\n", alias));
  ASSERT_TRUE(WriteFileAtomic(m_root.Path() + "表.bk2k", alias));
  TWorkSet* before = GetCurWorkSet();
  SetCurWorkSet(&m_project.WorkSet());
  {
    AdsOutCapture out;
    CRptEnergyData data(&m_project.Building(), CReportRule::g_pCurRule);
    EXPECT_FALSE(data.OutputForm(m_root.Path() + "表.txt"));
    ASSERT_TRUE(data.OutputForm(m_root.Path() + "表.dot")) << out.Text();
  }
  SetCurWorkSet(before);
  const std::vector<office::LeftDocument> left = office::LeaveDocumentsToUser();
  ASSERT_EQ(left.size(), 1u);
  ASSERT_TRUE(left[0].error.empty()) << left[0].error;
  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  officetest::TempFolder conv;
  const std::string txt = officeoracle::SofficeConvert(left[0].path, "txt:Text", conv.Path(), "txt");
  ASSERT_FALSE(txt.empty());
  const std::string text = officetest::ReadText(txt);
  for (const char* line : {"工程名称：节能楼", "式：3.33", "日期栏：2024年3月5日", "限值-窗墙比：0.35", "结论-窗：满足"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

// The trade-off item's calculation conditions: its form filled in a side document and its first
// table pasted at the report's bookmark; a missing name or template writes nothing.
TEST_F(FormFillTest, calculation_conditions_pasted_into_the_report) {
  const bool wordWas = office::IsProgramInstalled(office::OfficeProgram::Word);
  office::SetProgramInstalled(office::OfficeProgram::Word, true);
  struct Restore {
    bool was;
    ~Restore() {
      office::QuitAllPrograms();
      office::SetProgramInstalled(office::OfficeProgram::Word, was);
    }
  } restore{wordWas};
  {
    office::WordApp app;
    auto doc = app.AddDocument();
    office::Table table = doc->AddTable(doc->GetSelection().GetRange(), 1, 2);
    table.CellRange(1, 1).SetText("工程");
    table.CellRange(1, 2).SetText("－");
    const office::Range cell = table.CellRange(1, 2);
    doc->AddBookmark("工程名称", doc->MakeRange(cell.Start(), cell.End()));
    doc->SaveAs(m_root.Path() + "SYS/STD/条件.dotx", 1);
  }
  CWordWriter writer;
  ASSERT_TRUE(writer.Open(""));
  writer.TypeText("报告开头\n");
  writer.AddBookmark("书签：计算条件");
  writer.TypeText("报告结尾\n");
  AdsOutCapture out;
  {
    Load("");
    CRptEnergyData data(&m_project.Building(), CReportRule::g_pCurRule);
    EXPECT_FALSE(data.WriteCalcConditions(&writer)); // the item names no form
  }
  {
    Load("CalCondition = \"无此表.dot\";");
    CRptEnergyData data(&m_project.Building(), CReportRule::g_pCurRule);
    EXPECT_FALSE(data.WriteCalcConditions(&writer));
    EXPECT_NE(out.Text().find("\n缺少模板文件：std\\无此表.dot"), std::string::npos) << out.Text();
  }
  {
    Load("CalCondition = \"条件.dot\";");
    CRptEnergyData data(&m_project.Building(), CReportRule::g_pCurRule);
    EXPECT_TRUE(data.WriteCalcConditions(&writer)) << out.Text();
  }
  const std::string text = writer.GetDocument()->Text();
  EXPECT_NE(text.find("节能楼"), std::string::npos) << text;
  EXPECT_LT(text.find("报告开头"), text.find("节能楼")) << text;
}
