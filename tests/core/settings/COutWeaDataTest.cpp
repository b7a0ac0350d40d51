// COutWeaDataTest.cpp - the outdoor climate table: its climate regions, its text format and its file.
#include "settings/COutWeaData.h"

#include "SettingsTestUtil.h"
#include "settings/CVesStdSetting.h"

#include "base/AdsOut.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Everything written to the command line while reading a text.
std::string ReadCapturing(COutWeaData& table, const std::string& text) {
  std::string out;
  auto previous = adsout.SetSink([&](std::string_view s) { out += s; });
  table.ReadText(text);
  adsout.SetSink(previous);
  return out;
}

} // namespace

// JGJ 26-2010 Table 3.0.1, the climate sub-zones: 严寒(A) HDD18 ≥ 6000; 严寒(B) 5000 ≤ HDD18 < 6000;
// 严寒(C) 3800 ≤ HDD18 < 5000; 寒冷(A) 2000 ≤ HDD18 < 3800 and CDD26 ≤ 90; 寒冷(B) 2000 ≤ HDD18 < 3800
// and CDD26 > 90. Each border is taken on both sides; the table owns its lower HDD18 border.
TEST(COutWeaItm, RegionsFollowTheZoneBordersOfTheResidentialStandard) {
  struct Case {
    double hdd18, cdd26;
    const char* region;
  } cases[] = {
      {8000, 0, "严寒A区"},  {6000, 0, "严寒A区"},   {5999.9, 0, "严寒B区"}, {5000, 30, "严寒B区"},
      {4999, 30, "严寒C区"}, {3800, 50, "严寒C区"},   {3799, 0, "寒冷A区"},   {2000, 90, "寒冷A区"},
      {2000, 90.5, "寒冷B区"}, {3799, 91, "寒冷B区"}, {1999, 0, ""},         {1999, 200, ""},
      {-1, -1, ""},
      // A cold-zone row without CDD26 has no sub-zone: never 寒冷A区 for a missing figure.
      {3000, -1, ""},
  };
  for (const Case& c : cases) {
    COutWeaItm row("城", "1", c.hdd18, c.cdd26);
    EXPECT_EQ(row.RgnTypeToStr(), c.region) << c.hdd18 << " " << c.cdd26;
  }
}

// The zone text the report and forms print says what a row lacks instead of a zone it cannot decide.
TEST(COutWeaItm, ZoneTextNamesTheMissingFigure) {
  struct Case {
    double hdd18, cdd26;
    const char* text;
  } cases[] = {
      {2699, 94, "寒冷B区"},
      {3000, -1, "寒冷地区(无空调度日数CDD26数据, 子区未知)"},
      {-1, 94, "无采暖度日数HDD18数据, 气候分区未知"},
      {-1, -1, "无采暖度日数HDD18数据, 气候分区未知"},
      {6500, -1, "严寒A区"}, // the severe-cold sub-zones need no CDD26
      {1500, 200, ""},       // below the standard's zones: nothing to name
  };
  for (const Case& c : cases)
    EXPECT_EQ(COutWeaItm("城", "1", c.hdd18, c.cdd26).ZoneText(), c.text) << c.hdd18 << " " << c.cdd26;
}

TEST(COutWeaItm, RegionTextsAndValidity) {
  EXPECT_EQ(COutWeaItm::RgnTypeToStr(6), "夏热冬冷");
  EXPECT_EQ(COutWeaItm::RgnTypeToStr(8), "温和");
  EXPECT_EQ(COutWeaItm::RgnTypeToStr(9), "");
  COutWeaItm row;
  EXPECT_FALSE(row.IsHDD18Valid());
  EXPECT_FALSE(row.IsAvrgOutTValid());
  EXPECT_FALSE(row.IsHeatDayNumValid());
  row.m_dHDD18 = 0;
  row.m_iHeatDayNum = 0;
  row.m_dAvrgOutT = -999.9;
  EXPECT_TRUE(row.IsHDD18Valid());
  EXPECT_TRUE(row.IsHeatDayNumValid());
  EXPECT_TRUE(row.IsAvrgOutTValid());
}

TEST(COutWeaData, ReadsRowsWithOptionalFieldsAndComments) {
  COutWeaData table;
  const std::string out = ReadCapturing(table,
                                        "// 城市,代码,HDD18,CDD26,平均温度,空气渗透,天数\n"
                                        "哈尔滨,50953,5032,14,-8.5,0.5,167 // trailing\n"
                                        "北京,54511,/* inner */2699,94\r\n"
                                        "/* a block\n"
                                        "over lines */ 天津,54527,2743,92\n"
                                        "空城,1, , ,\n"
                                        "哈尔滨,99999,1,1\n");
  EXPECT_EQ(out, "");
  ASSERT_EQ(table.Length(), 5);
  const COutWeaItm* harbin = table.FindWeaDataByCityName("哈尔滨");
  ASSERT_NE(harbin, nullptr);
  EXPECT_EQ(harbin->m_sCityCode, "50953"); // the first of two rows of the same name
  EXPECT_DOUBLE_EQ(harbin->m_dAvrgOutT, -8.5);
  EXPECT_DOUBLE_EQ(harbin->m_dAirLeakHtCoef, 0.5);
  EXPECT_EQ(harbin->m_iHeatDayNum, 167);
  const COutWeaItm* beijing = table.FindWeaDataByCityCode("54511");
  ASSERT_NE(beijing, nullptr);
  EXPECT_DOUBLE_EQ(beijing->m_dHDD18, 2699);
  EXPECT_FALSE(beijing->IsAvrgOutTValid());
  EXPECT_EQ(beijing->GetRgnType(), COutWeaItm::RT_COLD_B);
  ASSERT_NE(table.FindWeaDataByCityName("天津"), nullptr);
  const COutWeaItm* empty = table.FindWeaDataByCityName("空城");
  ASSERT_NE(empty, nullptr);
  EXPECT_FALSE(empty->IsHDD18Valid());
  EXPECT_FALSE(empty->IsCDD26Valid());
  EXPECT_EQ(empty->RgnTypeToStr(), "");
}

TEST(COutWeaData, MalformedLinesAreReportedWithTheirNumberAndSkipped) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"城,1,2\n", "格式有误，数据不全! 错误行号：1"},
      {"\n城,,2,3\n", "格式有误，数据不全! 错误行号：2"},
      {",1,2,3\n", "格式有误，数据不全! 错误行号：1"},
      {"城,1,2,3 */\n", "格式有误，没有匹配的 */ ! 错误行号：1"},
      {"城,1,2 */ 3 // x\n", "格式有误，没有匹配的 */ ! 错误行号：1"},
      {"城,1 */ 2 /* x */\n", "格式有误，没有匹配的 */ ! 错误行号：1"},
  };
  for (const Case& c : cases) {
    COutWeaData table;
    const std::string out = ReadCapturing(table, std::string(c.text) + "好,2,3,4\n");
    EXPECT_NE(out.find(c.message), std::string::npos) << c.text << " -> " << out;
    EXPECT_EQ(table.Length(), 1) << c.text; // the good line still loads
  }
}

// A cell of a user-edited table that is not one number is named with its line, city, column and
// text, and the figure is not given (the city's zone or check then says what it lacks): never a 0
// ("abc") or the digits it starts with ("2699x" as 2699). The row's other figures are read.
TEST(COutWeaData, ACellThatIsNotANumberIsNamedAndItsFigureNotGiven) {
  const char* const good[] = {"2699", "94", "-0.7", "0.5", "114"};
  const char* const columns[] = {"HDD18", "CDD26", "采暖期室外平均温度", "空气渗透耗热系数", "采暖天数"};
  // (A comma separates the cells: "1,5" is two cells here.)
  const struct {
    const char* text;
    const char* why;
  } hostile[] = {{"abc", "不是数值"},         {"nan", "不是有限数值"}, {"1e400", "不是有限数值"},
                 {"30度", "数值后有多余字符"}, {"2699x", "数值后有多余字符"}};
  for (int column = 0; column < 5; ++column) {
    for (const auto& h : hostile) {
      SCOPED_TRACE(std::string(columns[column]) + " \"" + h.text + "\"");
      std::string line = "北京,54511";
      for (int i = 0; i < 5; ++i)
        line += std::string(",") + (i == column ? h.text : good[i]);
      COutWeaData table;
      const std::string out = ReadCapturing(table, "哈尔滨,50953,5032,14\n" + line + "\n");
      EXPECT_EQ(out, std::string("\n 文件\"\"第2行：北京的") + columns[column] + "“" + h.text + "”" + h.why +
                         "，该项无数据。\n");
      const COutWeaItm* row = table.FindWeaDataByCityName("北京");
      ASSERT_NE(row, nullptr);
      const bool valid[] = {row->IsHDD18Valid() != 0, row->IsCDD26Valid() != 0, row->IsAvrgOutTValid() != 0,
                            row->IsAirLeakHtCoefValid() != 0, row->IsHeatDayNumValid() != 0};
      const double value[] = {row->m_dHDD18, row->m_dCDD26, row->m_dAvrgOutT, row->m_dAirLeakHtCoef,
                              static_cast<double>(row->m_iHeatDayNum)};
      for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(valid[i], i != column) << columns[i];
        if (i != column)
          EXPECT_DOUBLE_EQ(value[i], std::stod(good[i])) << columns[i];
      }
    }
  }
  // A fraction of heating days is not a count of days.
  COutWeaData table;
  EXPECT_EQ(ReadCapturing(table, "城,1,2000,50,-1,0.5,114.5\n"), "\n 文件\"\"第1行：城的采暖天数“114.5”不是整数，该项无数据。\n");
  EXPECT_FALSE(table.FindWeaDataByCityName("城")->IsHeatDayNumValid());
}

TEST(COutWeaData, SlashStarSlashOpensACommentThatTheStarCannotClose) {
  COutWeaData table;
  // "/*/" opens a comment; it ends only at the "*/" of the next line.
  EXPECT_EQ(ReadCapturing(table, "甲,1,2,3 /*/ still a comment\n乙,2,3,4 */ 丙,3,4,5\n"), "");
  EXPECT_EQ(table.Length(), 2);
  EXPECT_NE(table.FindWeaDataByCityName("甲"), nullptr);
  EXPECT_EQ(table.FindWeaDataByCityName("乙"), nullptr);
  EXPECT_NE(table.FindWeaDataByCityName("丙"), nullptr);
  // An unterminated comment hides the rest of the file silently.
  COutWeaData rest;
  EXPECT_EQ(ReadCapturing(rest, "甲,1,2,3\n/* open\n乙,2,3,4\n"), "");
  EXPECT_EQ(rest.Length(), 1);
}

TEST(COutWeaData, CityNamesAreKeptAsWritten) {
  COutWeaData table;
  table.ReadText("北京 ,1,2000,0\n");
  EXPECT_EQ(table.FindWeaDataByCityName("北京"), nullptr);
  EXPECT_NE(table.FindWeaDataByCityName("北京 "), nullptr);
}

TEST(COutWeaData, FileIsFoundUnderTheStandardFolderAndReadAgainOnInit) {
  TempInstall install;
  ASSERT_TRUE(install.Write("sys/STD/气象.wd", "甲,1,6000,0\n"));
  COutWeaData table("气象.wd");
  ASSERT_EQ(table.Length(), 1);
  EXPECT_EQ(table.FindWeaDataByCityName("甲")->GetRgnType(), COutWeaItm::RT_SEVERE_COLD_A);

  ASSERT_TRUE(install.Write("sys/STD/气象.wd", "甲,1,6000,0\n乙,2,2000,0\n"));
  table.Init("气象.wd");
  EXPECT_EQ(table.Length(), 2);
  table.Init(nullptr);
  EXPECT_EQ(table.Length(), 0);
  EXPECT_EQ(table.GetFileName(), "气象.wd");

  table.Init("无此文件.wd");
  EXPECT_EQ(table.Length(), 0);
  // A name from a standard file never reaches outside the standard folder.
  ASSERT_TRUE(install.Write("sys/outside.wd", "外,1,2,3\n"));
  table.Init("../outside.wd");
  EXPECT_EQ(table.Length(), 0);
}

TEST(COutWeaData, ShippedTableOfTheResidentialStandardLoads) {
  TempInstall install;
  ASSERT_TRUE(install.CopyShipped("sys/STD/严寒和寒冷区居建气象参数.wd"));
  std::string out;
  auto previous = adsout.SetSink([&](std::string_view s) { out += s; });
  COutWeaData table("严寒和寒冷区居建气象参数.wd");
  adsout.SetSink(previous);
  EXPECT_EQ(out, ""); // every line of the shipped file is well-formed
}
