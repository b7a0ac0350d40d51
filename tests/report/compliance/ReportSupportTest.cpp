// ReportSupportTest.cpp - the status merge against an order computed apart, the status words, note
// lines, TabContent cells and the number comparison of the report's support functions.
#include "report/ReportSupport.h"

#include "core/rules/ItemTestUtil.h"

#include "base/AdsOut.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The order of statuses in a merge, computed apart from the code, three-valued: a failure without
// trade-off dominates, then one with trade-off, then undetermined (only when nothing fails), then a
// pass; "not needed" changes nothing.
int Rank(int s) {
  switch (s) {
  case -1: return 4;
  case -3: return 3;
  case -2: return 2;
  case 1: return 1;
  default: return 0; // 0: neutral
  }
}

int Expected(int r, int n) {
  if (r == 0)
    return n;
  if (n == 0)
    return r;
  return Rank(r) >= Rank(n) ? r : n;
}

} // namespace

TEST(ReportSupport, merge_of_every_pair_follows_the_dominance_order) {
  const int statuses[] = {1, 0, -1, -2, -3};
  for (int r : statuses)
    for (int n : statuses)
      EXPECT_EQ(MergeCheckStatus(r, n), Expected(r, n)) << r << " then " << n;
  // A run of rows: 1, -3, 0 gives -3; a -1 then gives -1; a -2 never hides a failure.
  int s = 1;
  for (int n : {1, -3, 0})
    s = MergeCheckStatus(s, n);
  EXPECT_EQ(s, -3);
  EXPECT_EQ(MergeCheckStatus(s, -1), -1);
  EXPECT_EQ(MergeCheckStatus(MergeCheckStatus(1, -2), 1), -2);
  EXPECT_EQ(MergeCheckStatus(MergeCheckStatus(-2, -1), -3), -1);
  EXPECT_EQ(MergeCheckStatus(MergeCheckStatus(-2, -3), 1), -3);
}

TEST(ReportSupport, status_words_and_the_suitable_wording_of_level_one) {
  const struct {
    int status, req;
    const char* text;
    bool pass;
    const char* tradeOff;
  } cases[] = {
      {1, 2, "满足", true, ""},      {0, 2, "不需要", true, ""},   {-1, 2, "不满足", false, "不可"},
      {-3, 2, "不满足", false, "可"}, {-2, 2, "未知结论", true, ""}, {1, 1, "适宜", true, ""},
      {-1, 1, "不适宜", false, "不可"}, {-2, 1, "未知结论", true, ""}, {7, 2, "", true, ""},
  };
  for (const auto& c : cases) {
    bool pass = !c.pass;
    EXPECT_EQ(GetCheckStatusTextEx(c.status, c.req, pass), c.text) << c.status << "/" << c.req;
    EXPECT_EQ(pass, c.pass) << c.status;
    EXPECT_EQ(GetTradeOffText(c.status), c.tradeOff) << c.status;
  }
}

TEST(ReportSupport, note_lines_by_style_and_the_limit_of_ten) {
  const struct {
    int index, style;
    const char* line;
  } cases[] = {
      {-1, 1, "※ 注\r\n"},   {0, 1, "注\r\n"},        {1, 1, "（一）注\r\n"}, {10, 1, "（十）注\r\n"},
      {2, 2, "2.　注\r\n"},  {3, 3, " (3)注\r\n"},    {4, 9, "（4）注\r\n"},  {10, 3, " (10)注\r\n"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatNoteLine(c.index, "注", c.style), c.line) << c.index << "/" << c.style;
  AdsOutCapture out;
  EXPECT_EQ(FormatNoteLine(11, "注", 1), "注\r\n");
  EXPECT_NE(out.Text().find("目前仅支持10以内数字转为汉字"), std::string::npos);
}

TEST(ReportSupport, cell_texts_with_ascii_and_full_width_commas) {
  int row = 0, col = 0;
  std::string rest;
  ASSERT_TRUE(ParseCellText("2，3,合计", row, col, rest));
  EXPECT_EQ(row, 2);
  EXPECT_EQ(col, 3);
  EXPECT_EQ(rest, "合计");
  ASSERT_TRUE(ParseCellText(" 4, 5 ,，  小计  ", row, col, rest)); // a further separator is dropped
  EXPECT_EQ(row, 4);
  EXPECT_EQ(col, 5);
  EXPECT_EQ(rest, "小计");
  EXPECT_FALSE(ParseCellText("2,3", row, col, rest));
  EXPECT_FALSE(ParseCellText("合计", row, col, rest));
}

// By full value, whatever precision the figures are shown with: 0.451 exceeds 0.45 although both
// read 0.45 at two decimals.
TEST(ReportSupport, less_or_equal_by_full_value_and_undetermined_without_numbers) {
  const struct {
    const char *a, *b;
    int decimals, result;
  } cases[] = {
      {"0.45", "0.45", 2, 1}, {"0.451", "0.45", 2, -1}, {"0.449", "0.45", 2, 1},
      {"0.456", "0.45", 2, -1}, {"0.451", "0.45", 3, -1}, {"1", "2", 0, 1}, {"1.4", "1", 0, -1},
      {"", "1", 2, -2}, {"－", "1", 2, -2}, {"1", "abc", 2, -2},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CompareLessEqual(c.a, c.b, c.decimals), c.result) << c.a << " <= " << c.b << " @" << c.decimals;
}

TEST(ReportSupport, none_texts_and_conclusion_headers) {
  EXPECT_TRUE(IsNoneText("   "));
  EXPECT_TRUE(IsNoneText("无天窗"));
  EXPECT_TRUE(IsNoneText("不需要"));
  EXPECT_FALSE(IsNoneText("有"));
  std::vector<double> w;
  std::vector<std::string> h;
  EXPECT_EQ(GetConclusionTableHeader(w, h, false), 4);
  EXPECT_EQ(h.back(), "可否性能权衡");
  EXPECT_EQ(GetConclusionTableHeader(w, h, true), 3);
  EXPECT_DOUBLE_EQ(w[2], 206.59);
}

TEST(ReportSupport, note_figures_mark_a_figure_without_value_and_drop_empty_pieces) {
  CReportRule rule;
  LoadItems("ITEM GlbRptItm \"全局\" {\n"
            "  DECLARE \"采暖度日数\" AS HDD PREC 0;\n"
            "}\n"
            "ITEM TextNote \"注\" {\n"
            "  TabContent = \"@度日数=[HDD]||说明\";\n"
            "  VALIDATE { REQ = 3; VALUE = \"[HDD]\"; }\n"
            "}\n");
  CReportItem* note = nullptr;
  for (int i = 0; i < rule.m_items.Length(); ++i)
    if (rule.m_items[i].GetTitle() == "注")
      note = &rule.m_items[i];
  ASSERT_NE(note, nullptr);
  // The building has no degree days: once checked, the figure reads "－"; the empty piece is dropped.
  TableBuilding building; // answers every key "no value"
  note->EvaluateAttrib(building);
  EXPECT_EQ(GetNoteFigureLines(*note), (std::vector<std::string>{"度日数=－", "说明"}));
}
