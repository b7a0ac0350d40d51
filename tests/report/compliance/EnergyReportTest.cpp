// EnergyReportTest.cpp - the report object over small rule texts in process: template lookup, the
// dispatch of keys (groups, sections without writer), the conclusion table and concluding text, items
// left out of the report, the break key and the bay-window slab section.
#include "report/CEnergyReport.h"
#include "report/ReportSupport.h"
#include "report/CRptOutSettings.h"

#include "core/rules/ItemTestUtil.h"
#include "report/writer/WriterTestSupport.h"

#include "app/CurWorkSet.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CEGlobalSetting.h"
#include "writer/CWordTable.h"
#include "foundation/ReportQrStamp.h"
#include "settings/CVesStdSetting.h"

#include "office/WordApp.h"
#include "office/WordDocument.h"
#include "office/WordTable.h"

#include "cad/AcApDocManager.h"
#include "cad/EdPrompts.h"
#include "ui/CUiResponder.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"
#include "base/FileIO.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/StrFormat.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace fs = std::filesystem;
using writertest::TempFolder;

namespace {

// A report run in an installation folder of its own that holds the template "std\节能报告.dot".
class EnergyReportTest : public writertest::WriterTest {
protected:
  void SetUp() override {
    WriterTest::SetUp();
    m_root = g_sAppRoot;
    fs::create_directories(m_dir.File("sys/STD"));
    writertest::MakeReportTemplate(m_made);
    fs::copy_file(m_made.File("节能报告.dotx"), m_dir.File("sys/STD/节能报告.dotx"));
    SetAppRoot(m_dir.Path());
  }
  void TearDown() override {
    SetAppRoot(m_root);
    WriterTest::TearDown();
  }

  // Loads the rule text, writes the report in the mode given (the prescriptive one unless asked for
  // the performance one) and returns the document's text.
  std::string Write(const std::string& rules, bool expectWritten = true, int mode = 0, int performance = 0) {
    CReportRule rule;
    LoadItems(rules);
    // The item's own assignments, as the evaluation before a report gives them.
    for (int i = 0; i < rule.m_items.Length(); ++i)
      rule.m_items[i].EvaluateSelfAttribFromRules();
    rule.m_sTemplate = "节能报告.dot";
    CEnergyReport report(&m_building, &rule, performance);
    AdsOutCapture out;
    const bool written = report.Write(mode);
    m_out = out.Text();
    EXPECT_EQ(written, expectWritten) << m_out;
    return report.m_writer.GetDocument() ? report.m_writer.GetDocument()->Text() : std::string();
  }

  TempFolder m_dir, m_made;
  std::string m_root, m_out;
  TableBuilding m_building;
};

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string Utf8Of(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// The formatting of the next occurrence of `phrase` in the story at or after item `from`, read back
// from the characters' own formats: runs of equal colour and boldness as "text|RRGGBB|bold", joined
// by " ". `from` moves past the occurrence; empty when there is none.
std::string FormattedRuns(const office::Document& doc, const std::string& phrase, size_t& from) {
  std::string text;
  std::vector<size_t> itemAt; // byte offset -> item index
  for (size_t i = 0; i < doc.Items().size(); ++i) {
    const std::string u = Utf8Of(doc.Items()[i].ch);
    text += u;
    itemAt.insert(itemAt.end(), u.size(), i);
  }
  size_t byte = 0;
  while (byte < itemAt.size() && itemAt[byte] < from)
    ++byte;
  const size_t at = text.find(phrase, byte);
  if (at == std::string::npos)
    return {};
  std::string runs, piece;
  uint32_t colour = 0;
  bool bold = false;
  auto flush = [&] {
    if (piece.empty())
      return;
    runs += (runs.empty() ? "" : " ") + piece + "|" + office::HexColor(colour) + "|" + (bold ? "1" : "0");
    piece.clear();
  };
  for (size_t b = at; b < at + phrase.size();) {
    const office::StoryItem& item = doc.Items()[itemAt[b]];
    const office::CharFormat& f = doc.CharAt(item.cf);
    if (!piece.empty() && (f.color != colour || f.bold != bold))
      flush();
    colour = f.color;
    bold = f.bold;
    const std::string u = Utf8Of(item.ch);
    piece += u;
    b += u.size();
  }
  flush();
  from = itemAt[at + phrase.size() - 1] + 1;
  return runs;
}

} // namespace

TEST_F(EnergyReportTest, unknown_keys_are_groups_and_a_key_without_writer_says_so_and_stays_undetermined) {
  const std::string text = Write("ITEM Envelope \"围护结构热工\" {\n"
                                 "  ITEM NotYetWritten \"外窗可开启面积\" { VALIDATE { REQ = 2; } }\n"
                                 "  ITEM Unheard \"新检查\" { VALIDATE { REQ = 2; } }\n"
                                 "}\n");
  EXPECT_TRUE(Has(text, "围护结构热工")) << text;
  EXPECT_TRUE(Has(text, "【外窗可开启面积的输出程序尚未提供，本节未写出，结论未知】")) << text;
  EXPECT_TRUE(Has(text, "【新检查的输出程序尚未提供，本节未写出，结论未知】")) << text;
  EXPECT_TRUE(Has(m_out, "外窗可开启面积（NotYetWritten）的输出程序尚未提供")) << m_out;
  // The conclusion table lists both as undetermined, and the overall conclusion is undetermined.
  const size_t table = text.find("可否性能权衡");
  ASSERT_NE(table, std::string::npos) << text;
  EXPECT_EQ(text.find("满足", table), std::string::npos) << text;
  EXPECT_TRUE(Has(text.substr(table), "未知结论"));
}

TEST_F(EnergyReportTest, conclusion_table_merges_the_rows_of_level_two_only) {
  CReportRule rule;
  LoadItems("ITEM Plain \"甲\" { }\n");
  rule.m_sTemplate = "节能报告.dot";
  CEnergyReport report(&m_building, &rule, 0);
  ASSERT_TRUE(report.m_writer.Open(m_dir.File("sys/STD/节能报告.dot")));
  struct Case {
    std::vector<std::pair<int, int>> rows; // status, level
    int overall;
  } cases[] = {
      {{{1, 2}, {-3, 2}, {0, 2}}, -3},
      {{{1, 2}, {-3, 2}, {0, 2}, {-1, 2}}, -1},
      {{{1, 2}, {-2, 2}, {-1, 2}}, -1}, // a failure is never hidden by an undetermined row
      {{{1, 2}, {-2, 2}, {-3, 2}}, -3},
      {{{1, 2}, {-2, 2}}, -2},
      {{{1, 2}, {-1, 0}, {-2, 1}, {-3, 1}}, 1},
      // Nothing with a requirement: nothing was checked, so no pass.
      {{{1, 0}, {1, 1}}, -2},
      {{}, -2},
  };
  for (const Case& c : cases) {
    CConclusionRowList rows;
    for (auto [s, req] : c.rows)
      rows.push_back(std::make_unique<CConclusionRow>("项", GetCheckStatusText(s, req), s, req));
    EXPECT_EQ(report.WriteConclusionTable(rows, "结论", 1), c.overall);
  }
}

// The conclusion table lists each item with its check row's word, whatever its section wrote: a
// failed check fails the item a section passed; the air tightness of a building without windows,
// whose check gives no row, is a part the building lacks ("无"), also where its section wrote
// "满足"; an item that judges nothing and wrote no row (a note) is not listed.
TEST_F(EnergyReportTest, conclusion_table_rows_are_the_check_rows_words) {
  CReportRule rule;
  LoadItems("ITEM Plain \"甲\" { VALIDATE { REQ = 2; VALUE = 0; } }\n"
            "ITEM WindowSeal \"外窗气密性\" { ITEM SealItem \"外窗气密性\" {"
            " DECLARE \"最不利外窗气密性等级\" AS G PREC 0; DECLARE \"外窗气密性等级限值\" LG PREC 0;"
            " VALUE_TAB { CASE (1 > 0) LG = 6; } VALIDATE { REQ = 2; VALUE = G >= LG; } } }\n"
            "ITEM Note \"说明\" { }\n");
  rule.m_sTemplate = "节能报告.dot";
  CEnergyReport report(&m_building, &rule, 0);
  ASSERT_TRUE(report.m_writer.Open(m_dir.File("sys/STD/节能报告.dot")));
  CConclusionRowList rows;
  rows.push_back(std::make_unique<CConclusionRow>("甲", "满足", 1, 2));
  rows.push_back(std::make_unique<CConclusionRow>("外窗气密性", "满足", 1, 2));
  // The failed item allows trade-off (-3): the overall conclusion is its failure.
  EXPECT_EQ(report.WriteConclusionTable(rows, "结论", 1), -3);
  const office::Document& doc = *report.m_writer.GetDocument();
  const office::Table table = doc.TableItem(doc.TableCount());
  std::vector<std::string> lines;
  for (int r = 2; r < table.RowCount(); ++r)
    lines.push_back(table.CellText(r, 2) + "|" + table.CellText(r, 3));
  EXPECT_EQ(lines, (std::vector<std::string>{"甲|不满足", "外窗气密性|无"}));
}

TEST_F(EnergyReportTest, concluding_text_and_no_table_when_result_item_asks_for_none) {
  const std::string text = Write("ITEM ResultItem \"总结论\" {\n"
                                 "  DECLARE \"输出结论表\" T; T = 0;\n"
                                 "  DECLARE \"满足\" OK; OK = \"本建筑满足标准要求\";\n"
                                 "  DECLARE \"不满足\" NOOK; NOOK = \"本建筑不满足标准要求\";\n"
                                 "}\n"
                                 "ITEM Plain \"甲\" { ITEM Sub \"乙\" { } }\n");
  EXPECT_TRUE(Has(text, "总结论")) << text;          // the heading H from the result item
  EXPECT_FALSE(Has(text, "可否性能权衡")) << text;    // no table
  // Item "乙" has no verdict and nothing else is checked: the conclusion is undetermined, in words
  // of its own, neither the pass nor the failure text.
  EXPECT_TRUE(Has(text, "未知结论：有检查项缺少数据或限值")) << text;
  EXPECT_FALSE(Has(text, "本建筑满足标准要求")) << text;
  EXPECT_FALSE(Has(text, "本建筑不满足标准要求")) << text;
}

TEST_F(EnergyReportTest, an_item_not_exported_leaves_no_trace_but_its_rows_count) {
  const std::string text = Write("ITEM Hidden \"隐藏项\" {\n"
                                 "  DECLARE \"输出报告\" OUT; OUT = 0;\n"
                                 "  ITEM NotYetWritten \"外窗可开启面积\" { VALIDATE { REQ = 2; } }\n"
                                 "}\n");
  EXPECT_FALSE(Has(text, "隐藏项")) << text;
  EXPECT_FALSE(Has(text, "本节未写出")) << text;
  const size_t table = text.find("可否性能权衡");
  ASSERT_NE(table, std::string::npos) << text;
  EXPECT_TRUE(Has(text.substr(table), "外窗可开启面积")) << text; // its row is listed
  EXPECT_TRUE(Has(text.substr(table), "未知结论")) << text;
}

TEST_F(EnergyReportTest, bay_window_slabs_absent_writes_the_none_text) {
  const std::string text = Write("ITEM BayWinSlab \"凸窗板\" { NoneInfo = \"本工程无凸窗板\"; ITEM ShapeCoef \"子\" { } }\n");
  EXPECT_TRUE(Has(text, "本工程无凸窗板")) << text;
  EXPECT_FALSE(Has(text, "子的输出程序")) << text;
}

TEST_F(EnergyReportTest, a_break_ends_the_items_but_the_conclusion_table_is_written) {
  EdRequestBreak();
  const std::string text = Write("ITEM ShapeCoef \"体形系数\" { VALIDATE { REQ = 2; } }\n");
  EXPECT_FALSE(Has(text, "体形系数的输出程序")) << text;
  EXPECT_TRUE(Has(text, "可否性能权衡")) << text;
}

TEST_F(EnergyReportTest, a_template_outside_its_folders_or_missing_is_not_found_and_nothing_runs) {
  for (const char* name : {"../STD/节能报告.dot", "/etc/节能报告.dot", "无此模板.dot", ""}) {
    CReportRule rule;
    LoadItems("ITEM Plain \"甲\" { }\n");
    rule.m_sTemplate = name;
    CEnergyReport report(&m_building, &rule, 0);
    AdsOutCapture out;
    EXPECT_FALSE(report.Write(0)) << name;
    EXPECT_NE(out.Text().find(std::string("\n找不到模板文件：std\\") + name), std::string::npos) << out.Text();
    EXPECT_EQ(report.m_writer.App(), nullptr) << name;
  }
}

TEST_F(EnergyReportTest, shared_settings_are_restored_after_the_report) {
  const bool bay = CVesStdSetting::g_stdSet.IsBayGlass();
  Write("ITEM WinPerformance \"外窗\" { DECLARE \"NoBayWin\" NB; NB = 1; VALIDATE { REQ = 2; } }\n"
        "ITEM OpenWallRatio \"开启\" { VALIDATE { REQ = 2; } }\n");
  EXPECT_EQ(CVesStdSetting::g_stdSet.IsBayGlass(), bay);
  EXPECT_EQ(g_bCountDoorsInOpenArea, 1);
}

TEST(ReportPictures, plan_pictures_by_number_and_views_in_their_order) {
  std::vector<std::string> plans = {"10.wmf", "2.wmf", "1.wmf", "a.wmf"};
  std::sort(plans.begin(), plans.end(), ComparePlanPictureNames);
  EXPECT_EQ(plans, (std::vector<std::string>{"a.wmf", "1.wmf", "2.wmf", "10.wmf"}));
  std::vector<std::string> views = {"其他.bmp", "东北轴侧图.bmp", "左视图.bmp", "后视图.bmp"};
  std::sort(views.begin(), views.end(), CompareViewPictureNames);
  EXPECT_EQ(views, (std::vector<std::string>{"左视图.bmp", "后视图.bmp", "东北轴侧图.bmp", "其他.bmp"}));
  EXPECT_EQ(SplitStatusWords("甲满足乙不满足丙"),
            (std::vector<std::string>{"甲", "满足", "乙", "不满足", "丙"}));
}

TEST_F(EnergyReportTest, notes_of_level_one_are_copied_from_the_reference_document_at_the_end) {
  // The reference document: the fixture template holds the bookmark "项目名称" over "[项目名称]".
  fs::copy_file(m_made.File("节能报告.dotx"), m_dir.File("sys/ReportRef.docx"));
  const std::string text = Write("ITEM CopyRelNote \"附注\" { TitleLevel = 1; Mark = \"项目名称\"; }\n"
                                 "ITEM ShapeCoef \"体形系数\" { VALIDATE { REQ = 2; } }\n");
  const size_t note = text.rfind("附注");
  const size_t table = text.find("可否性能权衡");
  ASSERT_NE(note, std::string::npos) << text;
  ASSERT_NE(table, std::string::npos) << text;
  EXPECT_GT(note, table) << "deferred to the end: " << text;
  EXPECT_NE(text.find("[项目名称]", note), std::string::npos) << text;
}

TEST_F(EnergyReportTest, a_damaged_template_is_reported_and_the_word_processor_quit) {
  WriteFileAtomic(m_dir.File("sys/STD/节能报告.dotx"), "not a package");
  CUiTextLines lines("box ok\nbox ok\n");
  CUiScriptResponder responder(lines);
  CUiResponderScope scope(&responder);
  Write("ITEM ShapeCoef \"体形系数\" { }\n", false);
  bool boxShown = false;
  for (const std::string& line : responder.Transcript())
    boxShown = boxShown || line.find("节能报告输出过程出现异常") != std::string::npos;
  EXPECT_TRUE(boxShown);
  EXPECT_EQ(office::RunningProgramCount(), 0);
}

TEST_F(EnergyReportTest, without_a_word_processor_nothing_is_written) {
  office::SetProgramInstalled(office::OfficeProgram::Word, false); // the fixture puts it back
  CUiTextLines lines("box ok\n");
  CUiScriptResponder responder(lines);
  CUiResponderScope scope(&responder);
  Write("ITEM ShapeCoef \"体形系数\" { }\n", false);
  ASSERT_FALSE(responder.Transcript().empty());
  EXPECT_NE(responder.Transcript().back().find("不能执行Microsoft Word!"), std::string::npos);
  EXPECT_EQ(office::RunningProgramCount(), 0);
}

TEST_F(EnergyReportTest, both_modes_write_the_performance_chapter_unless_flag_4_and_no_trade_off_failure) {
  const std::string rules = "ITEM ShapeCoef \"体形系数\" { VALIDATE { REQ = 2; } }\n";
  // Undetermined (-2) is no failure that a trade-off could offset.
  std::string text = Write(rules, true, 3);
  EXPECT_NE(text.find("规定性指标检查"), std::string::npos) << text;
  EXPECT_NE(text.find("热工性能权衡判断"), std::string::npos) << text;
  EXPECT_EQ(text.find("说明"), std::string::npos) << text;
  const bool had = CVesStdSetting::g_stdSet.HasOtherExtFlag(4);
  CVesStdSetting::g_stdSet.SetOtherExtFlag(4, 1);
  text = Write(rules, true, 3);
  CVesStdSetting::g_stdSet.SetOtherExtFlag(4, had);
  EXPECT_NE(text.find("规定性指标检查"), std::string::npos) << text;
  EXPECT_EQ(text.find("热工性能权衡判断"), std::string::npos) << text;
}

TEST_F(EnergyReportTest, the_trade_off_section_writes_the_items_rows_and_never_an_energy_figure) {
  const std::string text = Write("ITEM TradeOff \"权衡判断\" { VALIDATE { REQ = 2; } }\n");
  const size_t table = text.find("可否性能权衡");
  ASSERT_NE(table, std::string::npos) << text;
  EXPECT_NE(text.find("权衡判断", table), std::string::npos) << text;
  EXPECT_EQ(text.find("满足", table), std::string::npos) << "no energy result, no pass: " << text;
}

// In label mode the trade-off item is the label report's calculation chapter: it goes by the title
// "能效计算", which its conclusion row carries, whatever the rule file calls it.
TEST_F(EnergyReportTest, label_mode_gives_the_trade_off_item_the_title_of_the_calculation) {
  fs::create_directories(m_dir.File("sys/STE"));
  fs::copy_file(m_made.File("节能报告.dotx"), m_dir.File("sys/STE/节能报告.dotx"));
  const std::string rules = "ITEM TradeOff \"权衡判断\" { VALIDATE { REQ = 2; } }\n";
  for (const int tarn : {0, 1}) {
    SCOPED_TRACE(tarn);
    const int was = veskSet.IsTARN();
    veskSet.SetTARN(tarn);
    const std::string text = Write(rules);
    veskSet.SetTARN(was);
    const size_t table = text.find("检查项");
    ASSERT_NE(table, std::string::npos) << text;
    EXPECT_EQ(Has(text.substr(table), "能效计算"), tarn == 1) << text;
    EXPECT_EQ(Has(text.substr(table), "权衡判断"), tarn == 0) << text;
  }
}

TEST_F(EnergyReportTest, concluding_text_has_the_pass_word_in_ok_colour_and_the_failure_word_in_red) {
  CReportRule rule;
  LoadItems("ITEM ResultItem \"总结论\" {\n"
            "  DECLARE \"满足\" OK; OK = \"本建筑满足标准要求\";\n"
            "  DECLARE \"不满足\" NOOK; NOOK = \"本建筑不满足标准要求\";\n"
            "  DECLARE \"OkClr\" OkClr; OkClr = \"0,128,255\";\n"
            "}\n");
  rule.m_items[0].EvaluateSelfAttribFromRules();
  CEnergyReport report(&m_building, &rule, 0);
  ASSERT_TRUE(report.m_writer.Open(m_dir.File("sys/STD/节能报告.dot")));
  report.m_writer.GoToEnd();
  report.WriteResultText(1);
  report.WriteResultText(-3);
  report.WriteResultText(-1); // no text of its own: the failure text
  const office::Document& doc = *report.m_writer.GetDocument();
  // OkClr is red, green, blue; the document holds colours as RRGGBB.
  size_t from = 0;
  EXPECT_EQ(FormattedRuns(doc, "本建筑满足标准要求", from), "本建筑|000000|0 满足|0080FF|1 标准要求|000000|0");
  EXPECT_EQ(FormattedRuns(doc, "本建筑不满足标准要求", from), "本建筑|000000|0 不满足|FF0000|1 标准要求|000000|0");
  EXPECT_EQ(FormattedRuns(doc, "本建筑不满足标准要求", from), "本建筑|000000|0 不满足|FF0000|1 标准要求|000000|0");
}

TEST_F(EnergyReportTest, the_qr_stamp_replaces_its_bookmark_or_the_missing_picture_is_said) {
  TempFolder tmp;
  const SQrStampSource savedSource = GetQrStampSource();
  SQrStampSource source;
  source.appTmpPath = [&tmp](bool) { return tmp.Path() + "/"; };
  SetQrStampSource(source);
  const int qrWas = veskSet.IsOutputQREncodeBmp();
  CReportRule rule;
  LoadItems("ITEM Plain \"甲\" { }\n");
  const struct {
    const char* what;
    bool on, picture;
    int pictures;
    bool said;
  } cases[] = {
      {"stamp", true, true, 1, false},
      {"picture missing", true, false, 0, true},
      {"stamp switched off", false, true, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    veskSet.SetOutputQREncodeBmp(c.on ? 1 : 0);
    const std::string bmp = VeskQREncodeBmpName(false);
    fs::remove(bmp);
    if (c.picture) {
      ASSERT_TRUE(WriteFileAtomic(bmp, writertest::MakeBmp(8, 8, 0x000000)));
    }
    CEnergyReport report(&m_building, &rule, 0);
    ASSERT_TRUE(report.m_writer.Open(m_dir.File("sys/STD/节能报告.dot")));
    office::Document& doc = *report.m_writer.GetDocument();
    doc.AddBookmark("二维码", doc.BookmarkRange("日期"));
    AdsOutCapture out;
    report.InsertQRStamp();
    EXPECT_EQ(doc.PictureCount(), c.pictures);
    EXPECT_EQ(Has(out.Text(), " 找不到二维码图片！"), c.said) << out.Text();
    // The picture takes the bookmark's place: its text is gone, the picture stands after "日期：".
    EXPECT_EQ(Has(doc.Text(), "日期：\x01"), c.pictures == 1) << doc.Text();
    EXPECT_EQ(Has(doc.Text(), "[日期]"), c.pictures == 0) << doc.Text();
  }
  veskSet.SetOutputQREncodeBmp(qrWas);
  SetQrStampSource(savedSource);
}

TEST_F(EnergyReportTest, both_modes_with_flag_4_weigh_up_only_a_failure_that_allows_it) {
  const struct {
    bool flag4;
    int tradeOff; // the check's TradeOff: 1 allows a trade-off (-3), 0 does not (-1)
    int status;
    bool chapter, note;
  } cases[] = {
      {true, 1, -3, true, true},
      {true, 0, -1, false, false},
      {false, 0, -1, true, false},
      {false, 1, -3, true, true},
  };
  const bool had = CVesStdSetting::g_stdSet.HasOtherExtFlag(4);
  for (const auto& c : cases) {
    SCOPED_TRACE(StrFormat("flag 4 %d, status %d", c.flag4, c.status));
    const std::string rules = StrFormat("ITEM ValidateItem \"单项\" { VALIDATE { REQ = 2; TradeOff = %d; REF = \"条文\"; "
                                        "DESC = \"必须\"; VALUE = 0; } }\n",
                                        c.tradeOff);
    {
      CReportRule probeRule;
      LoadItems(rules);
      probeRule.m_items[0].EvaluateSelfAttribFromRules();
      CRItemCheckList probe;
      ASSERT_EQ(probeRule.m_items[0].Validate(probe, &m_building), c.status);
    }
    CVesStdSetting::g_stdSet.SetOtherExtFlag(4, c.flag4 ? 1 : 0);
    const std::string text = Write(rules, true, 3);
    EXPECT_TRUE(Has(text, "规定性指标检查")) << text;
    EXPECT_EQ(Has(text, "热工性能权衡判断"), c.chapter) << text;
    EXPECT_EQ(Has(text, "结果未能达标，按标准规定继续进行热工性能权衡判断"), c.note) << text;
  }
  CVesStdSetting::g_stdSet.SetOtherExtFlag(4, had);
}

// ---- the Guangdong book's conclusion table ------------------------------------------------------

namespace {

// The report on the fixture template with a 3-row table inside the bookmark "结论表" (header, one
// row, the overall row), as the Guangdong templates hold it, and the concluding texts of the rule.
class GuangdongConclusionTest : public EnergyReportTest {
protected:
  void SetUp() override {
    EnergyReportTest::SetUp();
    m_type = GetCurEnvSetting().GetProjectType();
    LoadItems("ITEM ResultItem \"总结论\" {\n"
              "  DECLARE \"满足\" OK; OK = \"本建筑满足标准要求\";\n"
              "  DECLARE \"不满足\" NOOK; NOOK = \"本建筑不满足标准要求\";\n"
              "}\n");
    m_rule.m_items[0].EvaluateSelfAttribFromRules();
  }
  void TearDown() override {
    GetCurEnvSetting().SetProjectType(m_type);
    EnergyReportTest::TearDown();
  }
  // Writes the table for the project type and book; the table's rows as "a|b|c" and the text after.
  std::vector<std::string> Run(int projectType, int performance, const std::map<std::string, std::string>& verdicts,
                               std::string& text, std::vector<bool>* red = nullptr) {
    GetCurEnvSetting().SetProjectType(projectType);
    CEnergyReport report(&m_building, &m_rule, performance);
    EXPECT_TRUE(report.m_writer.Open(m_dir.File("sys/STD/节能报告.dot")));
    report.m_writer.GoToEnd();
    CWordTable t = report.m_writer.InsertTable(3, 3, 1);
    office::Document& doc = *report.m_writer.GetDocument();
    doc.AddBookmark("结论表", t.GetTable().WholeRange());
    report.m_conclusions = verdicts;
    {
      AdsOutCapture quiet;
      report.WriteGuangdongConclusionTable("结论");
    }
    std::vector<std::string> rows;
    const office::Table table = doc.TableItem(1);
    for (int r = 1; r <= table.RowCount(); ++r) {
      rows.push_back(table.CellText(r, 1) + "|" + table.CellText(r, 2) + "|" + table.CellText(r, 3));
      if (red)
        red->push_back(table.CellRange(r, 3).ColorIndex() == CWordTable::kRedIndex ||
                       table.CellRange(r, 2).ColorIndex() == CWordTable::kRedIndex);
    }
    text = doc.Text();
    return rows;
  }

  CReportRule m_rule;
  int m_type = 0;
};

// Every check of the public book concludes "满足", the skylights "不需要".
std::map<std::string, std::string> PublicAllPass() {
  std::map<std::string, std::string> v;
  for (const char* name : {"窗墙比", "屋顶", "外墙", "综合遮阳系数", "可开启面积", "外窗气密性", "幕墙气密性", "凸窗板",
                           "挑空楼板", "隔热验算", "综合评定"})
    v[name] = "满足";
  v["天窗"] = "不需要";
  return v;
}

} // namespace

TEST_F(GuangdongConclusionTest, public_book_all_passing_but_a_chapter_not_needed) {
  std::string text;
  std::vector<bool> red;
  const std::vector<std::string> rows = Run(CCurEnvSetting::PT_PUBLIC, 1, PublicAllPass(), text, &red);
  // 12 names, one not needed: 11 rows, the header and the overall row.
  ASSERT_EQ(rows.size(), 13u);
  EXPECT_EQ(rows[1], "1|窗墙比|满足");
  EXPECT_EQ(rows[9], "9|挑空楼板|满足"); // "天窗" left out, the numbers run on
  EXPECT_EQ(rows[11], "11|围护结构热工性能权衡判断|满足");
  EXPECT_EQ(rows[12], "|满足|");
  for (bool r : red)
    EXPECT_FALSE(r);
  EXPECT_NE(text.find("本建筑满足标准要求"), std::string::npos) << text;
}

TEST_F(GuangdongConclusionTest, not_calculated_and_undetermined_chapters_fail_the_book) {
  for (const char* verdict : {"未计算", "未知结论", "不满足"}) {
    std::map<std::string, std::string> v = PublicAllPass();
    v["外墙"] = verdict;
    std::string text;
    std::vector<bool> red;
    const std::vector<std::string> rows = Run(CCurEnvSetting::PT_PUBLIC, 1, v, text, &red);
    ASSERT_EQ(rows.size(), 13u) << verdict;
    EXPECT_EQ(rows[3], std::string("3|外墙|") + verdict);
    EXPECT_TRUE(red[3]) << verdict;
    EXPECT_EQ(rows[12], "|不满足|") << verdict;
    EXPECT_TRUE(red[12]) << verdict;
    EXPECT_NE(text.find("本建筑不满足标准要求"), std::string::npos) << verdict;
  }
}

TEST_F(GuangdongConclusionTest, prescriptive_residential_book_has_no_overall_evaluation) {
  std::map<std::string, std::string> v{{"窗墙比", "满足"}, {"外墙", "满足"}, {"综合评定", "不满足"}};
  std::string text;
  const std::vector<std::string> rows = Run(CCurEnvSetting::PT_RESIDENTIAL, 0, v, text);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1], "1|窗墙比|满足");
  EXPECT_EQ(rows[2], "2|外墙|满足");
  EXPECT_EQ(rows[3], "|满足|");
}

// The book on a rule without chapters: the prescriptive book numbers its conclusion "五" and empties
// the evaluation heading; a break before the first chapter writes nothing more, says so and still
// leaves the document to the user.
TEST_F(GuangdongConclusionTest, book_headings_and_a_break_before_the_chapters) {
  GetCurEnvSetting().SetProjectType(CCurEnvSetting::PT_RESIDENTIAL);
  for (bool breakFirst : {false, true}) {
    CEnergyReport report(&m_building, &m_rule, 0);
    ASSERT_TRUE(report.m_writer.Open(m_dir.File("sys/STD/节能报告.dot")));
    office::Document& doc = *report.m_writer.GetDocument();
    office::Selection& sel = report.m_writer.App()->GetSelection();
    report.m_writer.GoToEnd();
    size_t at = sel.Start();
    sel.TypeText("[综合评价]");
    doc.AddBookmark("综合评价表标题", doc.MakeRange(at, sel.Start()));
    sel.TypeText("\n");
    at = sel.Start();
    sel.TypeText("[序]");
    doc.AddBookmark("结论表标题序", doc.MakeRange(at, sel.Start()));
    sel.TypeText("\n");
    CWordTable t = report.m_writer.InsertTable(3, 3, 1);
    doc.AddBookmark("结论表", t.GetTable().WholeRange());
    if (breakFirst)
      EdRequestBreak();
    AdsOutCapture out;
    EXPECT_TRUE(report.WriteGuangdong());
    EXPECT_EQ(acedUsrBrk(), 0); // the break was taken
    const std::string text = doc.Text();
    EXPECT_TRUE(report.m_writer.IsVisible());
    EXPECT_NE(out.Text().find("输出完成."), std::string::npos) << out.Text();
    if (breakFirst) {
      EXPECT_NE(out.Text().find("用户中断!"), std::string::npos) << out.Text();
      EXPECT_NE(text.find("[序]"), std::string::npos) << text;
      EXPECT_EQ(doc.TableItem(1).RowCount(), 3);
    } else {
      EXPECT_EQ(out.Text().find("用户中断!"), std::string::npos) << out.Text();
      EXPECT_EQ(text.find("[综合评价]"), std::string::npos) << text;
      EXPECT_NE(text.find("五"), std::string::npos) << text;
      EXPECT_EQ(doc.TableItem(1).RowCount(), 2); // no check concluded: header and overall row
      // Nothing judged is no pass: the overall row is unknown, and the concluding text no "满足".
      EXPECT_NE(text.find("未知结论"), std::string::npos) << text;
      EXPECT_EQ(text.find("本建筑满足标准要求"), std::string::npos) << text;
    }
    report.m_writer.Quit();
  }
}

// The chapter "外墙" switched off in the drawing's Guangdong list drops the bay-window slab too; on,
// both chapters (the template has no place for their tables) conclude "未计算".
TEST_F(GuangdongConclusionTest, switching_off_external_walls_drops_the_bay_window_slab) {
  CReportRule rule;
  const std::string check = " { VALIDATE { REQ = 2; VALUE = 1; } }\n";
  LoadItems("ITEM Construction \"外墙构造\"" + check + "ITEM Construction \"凸窗顶板2\"" + check +
            "ITEM Construction \"屋顶构造\"" + check);
  const int hadFlag = veskSet.IfCanSetRptOut();
  veskSet.SetOtherExtFlag(CEGlobalSetting::OEF_RPT_OUT_DIALOG, 1);
  AttachRptOutDocReactor();
  AcApDocument* drawing = acDocManager->newDocument();
  acDocManager->setCurDocument(drawing);
  for (bool wallsOn : {true, false}) {
    CRptOutDoc* record = GetCurRptOutDoc();
    ASSERT_NE(record, nullptr);
    record->m_gdItems.SetItems({"屋顶", "外墙", "结论"});
    if (!wallsOn)
      record->m_gdItems.List()[1]->m_state = CRptOutItem::kOff;
    CEnergyReport report(&m_building, &rule, 1);
    ASSERT_TRUE(report.m_writer.Open(m_dir.File("sys/STD/节能报告.dot")));
    AdsOutCapture quiet;
    EXPECT_TRUE(report.WriteGuangdong());
    EXPECT_EQ(report.m_conclusions.count("屋顶"), 1u);
    EXPECT_EQ(report.m_conclusions.count("外墙"), wallsOn ? 1u : 0u);
    EXPECT_EQ(report.m_conclusions.count("凸窗板"), wallsOn ? 1u : 0u);
    if (wallsOn) {
      EXPECT_EQ(report.m_conclusions["凸窗板"], "未计算");
    }
    report.m_writer.Quit();
  }
  acDocManager->closeDocument(drawing);
  DetachRptOutDocReactor();
  veskSet.SetOtherExtFlag(CEGlobalSetting::OEF_RPT_OUT_DIALOG, hadFlag);
}

// The review-form switch of the trade-off item: the section leaves the bookmark "书签：计算条件"
// under its heading, and the performance report pastes the item's filled form there at its end.
TEST_F(EnergyReportTest, calculation_conditions_by_review_form_are_pasted_at_their_bookmark_at_the_end) {
  {
    office::WordApp app;
    auto doc = app.AddDocument();
    office::Table table = doc->AddTable(doc->GetSelection().GetRange(), 1, 2);
    table.CellRange(1, 1).SetText("室内设计温度");
    table.CellRange(1, 2).SetText("条件表内容");
    doc->SaveAs(m_dir.File("sys/STD/条件.dotx"), 1);
  }
  const std::string rules = "ITEM TradeOff \"权衡判断\" {\n"
                            "  DECLARE \"按报审表输出计算条件\" AF PREC 0; AF = 1;\n"
                            "  CalCondition = \"条件.dot\";\n"
                            "  VALIDATE { REQ = 2; }\n"
                            "}\n";
  std::string text = Write(rules, true, 0, 1);
  const size_t heading = text.find("计算条件");
  ASSERT_NE(heading, std::string::npos) << text;
  const size_t table = text.find("条件表内容");
  ASSERT_NE(table, std::string::npos) << text;
  EXPECT_LT(heading, table);
  EXPECT_LT(table, text.find("可否性能权衡")) << "at its bookmark, not at the end: " << text;
  // The prescriptive report never fills it.
  text = Write(rules, true, 0, 0);
  EXPECT_EQ(text.find("条件表内容"), std::string::npos) << text;
}

namespace {

// A note of title level 2 among the checks that names a clause no source lets the rules judge (its
// VALUE's variable is never assigned): the report writes its section with the reason and lists it once
// in the conclusion table as "未知结论", so the report never concludes "满足" over it.
TEST_F(EnergyReportTest, a_note_naming_an_unjudged_clause_concludes_nothing_in_the_conclusion_table) {
  const std::string text = Write("ITEM ShapeCoef \"体形系数\" { VALIDATE { REQ = 2; VALUE = 1; } }\n"
                                 "ITEM TextNote \"外窗外遮阳\" { TitleLevel = 2; VALIDATE { REQ = 2; REF = \"GB 55015-2021 第3.1.15条\"; "
                                 "DESC = \"来源未给出其限值, 不作判定\"; VALUE = \"[LSH]\"; } }\n");
  EXPECT_NE(text.find("来源未给出其限值"), std::string::npos) << text;
  const size_t table = text.find("可否性能权衡");
  ASSERT_NE(table, std::string::npos) << text;
  const size_t row = text.find("外窗外遮阳", table);
  ASSERT_NE(row, std::string::npos) << text;
  EXPECT_NE(text.find("未知结论", row), std::string::npos) << text;
  EXPECT_EQ(text.find("外窗外遮阳", row + 1), std::string::npos) << "one row: " << text;
}

} // namespace
