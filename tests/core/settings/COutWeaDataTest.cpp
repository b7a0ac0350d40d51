// COutWeaDataTest.cpp - the outdoor climate table: its climate regions, its text format and its file.
#include "settings/COutWeaData.h"

#include "SettingsTestUtil.h"
#include "settings/CVesStdSetting.h"

#include "base/AdsOut.h"

#include <gtest/gtest.h>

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
