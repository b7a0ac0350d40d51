// ExtShadeSettingTest.cpp - the environment-shading settings read from small "extshade.ini" files
// (code page 936): the switches, the grid size, the irradiation period with its end-year rule, the
// sun directions by position, the values kept from an earlier reading; the shipped file; the command
// "InitExtShadeSet".
#include "settings/SEExtShadeSetting.h"

#include "SettingsTestUtil.h"

#include "app/CoreCommands.h"

#include "draftkernel/AddCommand.h"

#include "base/AdsOut.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr double kTol = 1e-6;

void ExpectDir(const SEShadeSunDir& d, double x, double y, double z) {
  EXPECT_TRUE(d.m_bGiven);
  EXPECT_NEAR(d.m_ptDir.x, x, kTol);
  EXPECT_NEAR(d.m_ptDir.y, y, kTol);
  EXPECT_NEAR(d.m_ptDir.z, z, kTol);
}

bool RadiationDefaults(const SERadCalcSetting& r) { return r == SERadCalcSetting(); }

TEST(ExtShadeSetting, small_files_set_what_they_give_and_keep_the_rest) {
  struct Case {
    const char* what;
    // The files read one after the other into one fresh setting (nullopt: no file at all).
    std::vector<std::optional<std::string>> files;
    std::function<void(const SEExtShadeSetting&)> check;
  };
  const Case cases[] = {
      {"one switch",
       {"[基本设置]\n环境遮阳=1\n"},
       [](const SEExtShadeSetting& s) {
         EXPECT_TRUE(s.m_bEnvShading);
         EXPECT_FALSE(s.m_bEnCalcEnvShading);
         EXPECT_FALSE(s.m_bViewEnvShading);
         EXPECT_FALSE(s.m_bEnvShadingView);
         EXPECT_DOUBLE_EQ(s.m_dWinGridSize, 0.2);
         // 2013-01-01 to 2013-12-31, 10 days, 6 x 12 divisions, source 1, no ground reflection.
         EXPECT_TRUE(RadiationDefaults(s.m_radCalc));
       }},
      {"every switch and the grid",
       {"[基本设置]\n环境遮阳=1\n能耗计算启用环境遮阳=1\n模型观察启用环境遮阳=1\n环境遮阳启用模型观察=1\n窗网格大小=0.35\n"},
       [](const SEExtShadeSetting& s) {
         EXPECT_TRUE(s.m_bEnvShading && s.m_bEnCalcEnvShading && s.m_bViewEnvShading && s.m_bEnvShadingView);
         EXPECT_DOUBLE_EQ(s.m_dWinGridSize, 0.35);
       }},
      {"a switch is on only for 1; a grid size that is no number keeps the default",
       {"[基本设置]\n环境遮阳=2\n能耗计算启用环境遮阳=是\n窗网格大小=abc\n"},
       [](const SEExtShadeSetting& s) {
         EXPECT_FALSE(s.m_bEnvShading);
         EXPECT_FALSE(s.m_bEnCalcEnvShading);
         EXPECT_DOUBLE_EQ(s.m_dWinGridSize, 0.2);
       }},
      {"the radiation keys",
       {"[辐射计算]\n计算年份=2014\n开始月=6\n开始日=2\n结束年=2015\n结束月=8\n结束日=30\n"
        "直射遮挡率一次计算使用天数=5\n垂直角分隔数=9\n水平角分隔数=24\n辐射数据来源=2\n计算地面反射辐射=1\n"},
       [](const SEExtShadeSetting& s) {
         const SERadCalcSetting& r = s.m_radCalc;
         EXPECT_EQ(r.m_iStartYear, 2014);
         EXPECT_EQ(r.m_iStartMonth, 6);
         EXPECT_EQ(r.m_iStartDay, 2);
         EXPECT_EQ(r.m_iEndYear, 2015);
         EXPECT_EQ(r.m_iEndMonth, 8);
         EXPECT_EQ(r.m_iEndDay, 30);
         EXPECT_EQ(r.m_iDirectCalcDays, 5);
         EXPECT_EQ(r.m_iVertDivs, 9);
         EXPECT_EQ(r.m_iHorzDivs, 24);
         EXPECT_EQ(r.m_iRadDataSource, 2);
         EXPECT_EQ(r.m_iGroundReflect, 1);
       }},
      {"an end year before the start year is the start year",
       {"[辐射计算]\n计算年份=2014\n结束年=2012\n"},
       [](const SEExtShadeSetting& s) { EXPECT_EQ(s.m_radCalc.m_iEndYear, 2014); }},
      {"no end year: the start year",
       {"[辐射计算]\n计算年份=2016\n"},
       [](const SEExtShadeSetting& s) { EXPECT_EQ(s.m_radCalc.m_iEndYear, 2016); }},
      {"a second reading without the section keeps the values, the end year becomes the start year",
       {"[辐射计算]\n计算年份=2014\n开始月=3\n结束年=2016\n垂直角分隔数=8\n", "[基本设置]\n环境遮阳=1\n"},
       [](const SEExtShadeSetting& s) {
         EXPECT_EQ(s.m_radCalc.m_iStartYear, 2014);
         EXPECT_EQ(s.m_radCalc.m_iStartMonth, 3);
         EXPECT_EQ(s.m_radCalc.m_iVertDivs, 8);
         EXPECT_EQ(s.m_radCalc.m_iEndYear, 2014);
       }},
      {"a second reading switches off what it does not switch on",
       {"[基本设置]\n环境遮阳=1\n窗网格大小=0.5\n", "[基本设置]\n能耗计算启用环境遮阳=1\n"},
       [](const SEExtShadeSetting& s) {
         EXPECT_FALSE(s.m_bEnvShading);
         EXPECT_TRUE(s.m_bEnCalcEnvShading);
         EXPECT_DOUBLE_EQ(s.m_dWinGridSize, 0.2);
       }},
      {"directions by position: azimuth 0, 90, altitude 90",
       {"[东窗]\n组1=0,0\n组2=90,0\n组3=0,90\n组4=30,45\n组5=60,10\n"},
       [](const SEExtShadeSetting& s) {
         ExpectDir(s.m_sunDirs[0][0], 0, 1, 0);
         ExpectDir(s.m_sunDirs[0][1], -1, 0, 0);
         ExpectDir(s.m_sunDirs[0][2], 0, 0, -1);
         EXPECT_FLOAT_EQ(s.m_sunDirs[0][3].m_fAzimuth, 30.0f);
         EXPECT_FLOAT_EQ(s.m_sunDirs[0][3].m_fAltitude, 45.0f);
         // Only four per class: "组5" is not looked at; the other classes were not given.
         for (int c = 1; c < SEExtShadeSetting::kClassCount; ++c)
           for (const SEShadeSunDir& d : s.m_sunDirs[c])
             EXPECT_FALSE(d.m_bGiven);
       }},
      {"a key out of its place sets nothing",
       {"[南窗]\n组2=0,60\n组1=0,60\n"},
       [](const SEExtShadeSetting& s) {
         EXPECT_FALSE(s.m_sunDirs[1][0].m_bGiven);
         EXPECT_FALSE(s.m_sunDirs[1][1].m_bGiven);
       }},
      {"one or three numbers set nothing",
       {"[北窗]\n组1=30\n组2=30,40,50\n组3=30,40\n"},
       [](const SEExtShadeSetting& s) {
         EXPECT_FALSE(s.m_sunDirs[3][0].m_bGiven);
         EXPECT_FALSE(s.m_sunDirs[3][1].m_bGiven);
         EXPECT_TRUE(s.m_sunDirs[3][2].m_bGiven);
       }},
      {"a later file without directions keeps those read before",
       {"[天窗]\n组1=0,90\n", "[天窗]\n组1=30\n"},
       [](const SEExtShadeSetting& s) { ExpectDir(s.m_sunDirs[4][0], 0, 0, -1); }},
      {"no file", {std::nullopt}, [](const SEExtShadeSetting& s) { EXPECT_TRUE(s == SEExtShadeSetting()); }},
      {"empty file", {""}, [](const SEExtShadeSetting& s) { EXPECT_TRUE(s == SEExtShadeSetting()); }},
      {"a file of bytes that are no text",
       {std::string("\xff\xfe\x81\x30[\xfe]\n\x80=\xff\n", 12)},
       [](const SEExtShadeSetting& s) { EXPECT_TRUE(s == SEExtShadeSetting()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempInstall root;
    SEExtShadeSetting s;
    for (const auto& file : c.files) {
      root.Remove("sys/extshade.ini");
      if (file) {
        // The last case's bytes are written as they are.
        if (file->find('\xff') != std::string::npos)
          ASSERT_TRUE(WriteFileAtomic(root.Dir() + "/sys/extshade.ini", *file));
        else
          ASSERT_TRUE(root.Write("sys/extshade.ini", *file));
      }
      s.InitFrom(root.Dir() + "/sys/extshade.ini");
    }
    c.check(s);
  }
}

TEST(ExtShadeSetting, the_shipped_file_gives_the_defaults_and_no_directions) {
  TempInstall root;
  ASSERT_TRUE(root.CopyShipped("sys/extshade.ini"));
  ScopedValue<SEExtShadeSetting> keep(g_ExtShadeSet);
  g_ExtShadeSet.Init();
  EXPECT_TRUE(g_ExtShadeSet == SEExtShadeSetting());
}

TEST(ExtShadeSetting, the_command_reloads_the_installations_file_and_prints_nothing) {
  TempInstall root;
  ASSERT_TRUE(root.Write("sys/extshade.ini", "[基本设置]\n环境遮阳=1\n[南窗]\n组1=0,60\n"));
  ScopedValue<SEExtShadeSetting> keep(g_ExtShadeSet);
  g_ExtShadeSet = SEExtShadeSetting();
  const ArxCommandTable* entry = std::find_if(std::begin(g_CoreCommands), std::end(g_CoreCommands),
                                              [](const ArxCommandTable& e) { return std::string(e.name) == "InitExtShadeSet"; });
  ASSERT_NE(entry, std::end(g_CoreCommands));
  EXPECT_EQ(entry->flags, 0);
  AdsOutCapture out;
  entry->handler();
  EXPECT_EQ(out.Text(), "");
  EXPECT_TRUE(g_ExtShadeSet.m_bEnvShading);
  EXPECT_TRUE(g_ExtShadeSet.m_sunDirs[1][0].m_bGiven);
}

} // namespace

// A direction whose azimuth or altitude is not one number is named on the command line with the
// file, the window class, the entry and the text, and the direction is not given: never 0 degrees
// for "abc" or 30 for "30度".
TEST(ExtShadeSetting, a_direction_whose_number_is_not_one_is_named_and_not_given) {
  const struct {
    const char* text;
    const char* why;
  } hostile[] = {{"abc", "不是数值"}, {"", "不是数值"}, {"nan", "不是有限数值"}, {"1e400", "不是有限数值"},
                 {"30度", "数值后有多余字符"}};
  for (const auto& h : hostile) {
    SCOPED_TRACE(h.text);
    TempInstall root;
    ASSERT_TRUE(root.Write("sys/extshade.ini",
                           std::string("[南窗]\n组1=") + h.text + ",60\n组2=30," + h.text + "\n组3=30,40\n"));
    SEExtShadeSetting s;
    AdsOutCapture out;
    s.InitFrom(root.Dir() + "/sys/extshade.ini");
    EXPECT_EQ(out.Text(), std::string("\n 文件\"extshade.ini\"：南窗组1方位角“") + h.text + "”" + h.why +
                              "，该方向未取。\n 文件\"extshade.ini\"：南窗组2高度角“" + h.text + "”" + h.why +
                              "，该方向未取。");
    EXPECT_FALSE(s.m_sunDirs[1][0].m_bGiven);
    EXPECT_FALSE(s.m_sunDirs[1][1].m_bGiven);
    EXPECT_TRUE(s.m_sunDirs[1][2].m_bGiven);
    EXPECT_FLOAT_EQ(s.m_sunDirs[1][2].m_fAltitude, 40.0f);
  }
}

// A switch, the grid size or a radiation key whose value is not one whole number (one number for the
// grid) is named on the command line with the file and keeps what it had: "1x" is not on, "0.5m" not
// 0.5, "2014年" not 2014 and "abc" not 0.
TEST(ExtShadeSetting, a_setting_whose_value_is_not_one_number_is_named_and_kept) {
  const struct {
    const char* text;
    const char* why;
  } hostile[] = {{"abc", "不是数值"}, {"1x", "数值后有多余字符"}, {"1,5", "数值后有多余字符"}, {"", "不是数值"},
                 {"1e400", "不是有限数值"}};
  for (const auto& h : hostile) {
    SCOPED_TRACE(h.text);
    const std::string t = h.text;
    TempInstall root;
    ASSERT_TRUE(root.Write("sys/extshade.ini", "[基本设置]\n环境遮阳=" + t + "\n窗网格大小=" + t +
                                                   "\n[辐射计算]\n计算年份=2014\n开始月=" + t + "\n结束年=" + t +
                                                   "\n垂直角分隔数=" + t + "\n"));
    SEExtShadeSetting s;
    AdsOutCapture out;
    s.InitFrom(root.Dir() + "/sys/extshade.ini");
    std::string expected;
    for (const char* key : {"环境遮阳", "窗网格大小", "开始月", "结束年", "垂直角分隔数"})
      expected += std::string("\n 文件\"extshade.ini\"：") + key + "“" + t + "”" + h.why + "，该项未取。";
    EXPECT_EQ(out.Text(), expected);
    const SEExtShadeSetting defaults;
    EXPECT_FALSE(s.m_bEnvShading);
    EXPECT_DOUBLE_EQ(s.m_dWinGridSize, 0.2);
    EXPECT_EQ(s.m_radCalc.m_iStartYear, 2014);
    EXPECT_EQ(s.m_radCalc.m_iEndYear, 2014);
    EXPECT_EQ(s.m_radCalc.m_iStartMonth, defaults.m_radCalc.m_iStartMonth);
    EXPECT_EQ(s.m_radCalc.m_iVertDivs, defaults.m_radCalc.m_iVertDivs);
  }
}
