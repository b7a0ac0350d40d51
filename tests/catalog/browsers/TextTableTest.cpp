// TextTableTest.cpp - the reference tables' line syntax: comments, block comments, full-width
// commas, and lines of the wrong field count reported with their physical line number.
#include "browsers/TextTable.h"

#include "../CatalogFixture.h"

#include "base/AdsOut.h"

#include <gtest/gtest.h>

namespace {

// Each test writes a small table file into the fixture's library folder, reads it with
// ReadTextTable, and checks the parsed titles, widths and rows together with the captured
// warnings. The first line that is neither blank nor comment gives the titles, the next valid one
// the widths, the rest rows.
class TextTableTest : public CatalogRoot {};

TEST_F(TextTableTest, CommentsAreSkippedAndBadLinesReportedWithTheirLineNumber) {
  WriteText(Lib("t.txt"), "; 注释\n"
                          "\n"
                          "序号，材料，修正系数,备注,说明\n"
                          "// 宽度\n"
                          "  40,120,60,,80,100  \n"
                          "/* 块注释\n"
                          "a,1.0,x,y\n"
                          "结束 */\n"
                          "/* 单行也不闭合 */\n"
                          "// 行注释不闭合 */\n"
                          "a,1.0,x,y */\n"
                          "聚苯板,1.2,x,y,多余\n"
                          "岩棉板，1.20,潮湿,有\n"
                          "只有两段,1\n"
                          "加气混凝土,1.25,灰缝,无\n");
  AdsOutCapture out;
  TextTable t;
  ASSERT_TRUE(ReadTextTable(Lib("t.txt"), "材料修正系数.txt", 5, 4, t));
  EXPECT_EQ(t.titles, (std::vector<std::string>{"序号", "材料", "修正系数", "备注", "说明"}));
  EXPECT_EQ(t.widths, (std::vector<int>{40, 120, 60, 80, 100})); // the empty field is dropped
  ASSERT_EQ(t.rows.size(), 2u);
  EXPECT_EQ(t.rows[0], (std::vector<std::string>{"岩棉板", "1.20", "潮湿", "有"}));
  EXPECT_EQ(t.rows[1][0], "加气混凝土");
  EXPECT_EQ(t.rowLines, (std::vector<int>{13, 15}));
  EXPECT_EQ(out.Text(), " 警告：文件 \"材料修正系数.txt\" 第 12 行有错误，忽略该行！\n"
                        " 警告：文件 \"材料修正系数.txt\" 第 14 行有错误，忽略该行！\n");
}

TEST_F(TextTableTest, WidthsMustBeNumbersAndAMissingFileReadsNothing) {
  WriteText(Lib("w.txt"), "a,b,c\n10,x,30\n10,20,30\nr,s\n");
  AdsOutCapture out;
  TextTable t;
  // "10,x,30" is reported and passed over, so the following line supplies the widths.
  ASSERT_TRUE(ReadTextTable(Lib("w.txt"), "w.txt", 3, 2, t));
  EXPECT_EQ(t.widths, (std::vector<int>{10, 20, 30}));
  EXPECT_EQ(t.rows, (std::vector<std::vector<std::string>>{{"r", "s"}}));
  EXPECT_NE(out.Text().find("第 2 行"), std::string::npos);

  // t still holds the previous table here, so the failed read must clear it.
  EXPECT_FALSE(ReadTextTable(Lib("none.txt"), "none.txt", 3, 2, t));
  EXPECT_TRUE(t.titles.empty() && t.rows.empty());
}

} // namespace
