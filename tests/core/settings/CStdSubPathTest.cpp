// CStdSubPathTest.cpp - the standard lists, the sub-folder paths of a standard's files, and the
// project lookups of DOE-2 weather files and vacation periods.
#include "base/AdsOut.h"
#include "core/CoreTestContext.h"
#include "settings/CStdSubPath.h"
#include "settings/CVesStdSetting.h"

#include "SettingsTestUtil.h"

#include "CQxcsItem.h"
#include "base/AppPaths.h"

#include <gtest/gtest.h>

namespace {

class StdSubPathTest : public ::testing::Test {
protected:
  TempInstall m_root;
  ScopedValue<CStdSubPath> m_lists{g_stdSubPath};
};

TEST_F(StdSubPathTest, ListLinesMapNamesToSubFolders) {
  CStdSubPath map;
  map.AddListText("; a comment,with,commas\r\n"
                  "  国标.std  \r\n"
                  "深圳.std,广东-深圳\r\n"
                  "特区.std,-x\r\n"
                  "三段.std,B,C\r\n"
                  "\r\n"
                  "重复.std,江苏-南京\n"
                  "重复.std,浙江-杭州\n"
                  "空段.std, ,\n");
  struct Case {
    const char* name;
    const char* folder;
  };
  const Case cases[] = {{"国标.std", "全国"}, {"深圳.std", "广东"}, {"特区.std", "-x"}, {"三段.std", ""},
                        {"重复.std", "浙江"}, {"; a comment", ""},  {"空段.std", ""},   {"未列.std", ""}};
  for (const Case& c : cases)
    EXPECT_EQ(map.GetSubPath(c.name), c.folder) << c.name;
}

TEST_F(StdSubPathTest, ShippedListsNameTheShippedStandards) {
  SetAppRoot(SettingsDataRoot());
  g_stdSubPath.Init();
  for (const char* name : {"严寒和寒冷区居建2010.std", "公共建筑2005.std"}) {
    EXPECT_EQ(g_stdSubPath.GetSubPath(name), "全国") << name;
    EXPECT_TRUE(FileExists(ResolvePath(g_sAppRoot + "SYS\\STD\\" + name))) << name;
  }
  SetAppRoot(m_root.Dir());
}

TEST_F(StdSubPathTest, ListsAreReadFromTheStandardFolderPublicAfterResidential) {
  ASSERT_TRUE(m_root.Write("sys/STD/居建标准.lst", "甲.std,广东-深圳\n乙.std\n"));
  ASSERT_TRUE(m_root.Write("sys/STD/公建标准.lst", "甲.std,江苏-南京\n"));
  g_stdSubPath.Init();
  EXPECT_EQ(g_stdSubPath.GetSubPath("甲.std"), "江苏");
  EXPECT_EQ(g_stdSubPath.GetSubPath("乙.std"), "全国");
  m_root.Remove("sys/STD/公建标准.lst");
  EXPECT_TRUE(g_stdSubPath.GetInfoFrom("公建标准.lst")); // a missing list is no error
}

TEST_F(StdSubPathTest, CareStdSubPathBuildsPathsInsideTheStandardFolders) {
  ASSERT_TRUE(m_root.Write("sys/STD/居建标准.lst", "甲.std,广东-深圳\n乙.std,..\n"));
  g_stdSubPath.Init();
  std::string path = "unchanged";
  CareStdSubPath(path, "甲.std", 0, "T.dot");
  EXPECT_EQ(path, ResolvePath(g_sAppRoot + "SYS\\STD\\广东\\T.dot"));
  CareStdSubPath(path, "甲.std", 1, nullptr);
  EXPECT_EQ(path, ResolvePath(g_sAppRoot + "SYS\\STE\\广东\\甲.std"));
  path = "unchanged";
  CareStdSubPath(path, "未列.std", 0, "T.dot");
  EXPECT_EQ(path, "unchanged");
  CareStdSubPathCS(path, "未列.std", 0, "T.dot");
  EXPECT_EQ(path, "");
  // Names from drawings never lead out of the standard folder.
  path = "unchanged";
  CareStdSubPath(path, "甲.std", 0, "..\\..\\..\\etc\\passwd");
  EXPECT_EQ(path, "unchanged");
  CareStdSubPathCS(path, "乙.std", 0, "..\\x");
  EXPECT_EQ(path, "");
}

TEST_F(StdSubPathTest, VacationPeriodsFromTheSettingsFile) {
  auto text = [](const ACPeriodSetting& p) {
    return std::to_string(p.m_p1.m_start.m_month) + "-" + std::to_string(p.m_p1.m_start.m_day) + " " +
           std::to_string(p.m_p1.m_end.m_month) + "-" + std::to_string(p.m_p1.m_end.m_day) + " " +
           std::to_string(p.m_p2.m_start.m_month) + "-" + std::to_string(p.m_p2.m_start.m_day) + " " +
           std::to_string(p.m_p2.m_end.m_month) + "-" + std::to_string(p.m_p2.m_end.m_day);
  };
  EXPECT_EQ(text(CVesStdSetting::GetVacationPeriodFromIni()), "1-19 2-16 7-12 8-31");
  ASSERT_TRUE(m_root.Write("sys/vesk.ini", "[寒暑假日期]\n暑假结束日=30\n"));
  EXPECT_EQ(text(CVesStdSetting::GetVacationPeriodFromIni()), "1-19 2-16 7-12 8-30");
  ASSERT_TRUE(m_root.CopyShipped("sys/vesk.ini"));
  EXPECT_EQ(text(CVesStdSetting::GetVacationPeriodFromIni()), "1-19 2-16 7-12 8-31");
}

// Each vacation key of the settings file moves its own month or day.
TEST_F(StdSubPathTest, EveryVacationKeyIsRead) {
  const char* keys[] = {"寒假开始月", "寒假开始日", "寒假结束月", "寒假结束日",
                        "暑假开始月", "暑假开始日", "暑假结束月", "暑假结束日"};
  for (int i = 0; i < 8; ++i) {
    ASSERT_TRUE(m_root.Write("sys/vesk.ini", std::string("[寒暑假日期]\n") + keys[i] + "=5\n"));
    ACPeriodSetting p = CVesStdSetting::GetVacationPeriodFromIni();
    int got[8] = {p.m_p1.m_start.m_month, p.m_p1.m_start.m_day, p.m_p1.m_end.m_month, p.m_p1.m_end.m_day,
                  p.m_p2.m_start.m_month, p.m_p2.m_start.m_day, p.m_p2.m_end.m_month, p.m_p2.m_end.m_day};
    const int def[8] = {1, 19, 2, 16, 7, 12, 8, 31};
    for (int k = 0; k < 8; ++k)
      EXPECT_EQ(got[k], k == i ? 5 : def[k]) << keys[i] << " position " << k;
  }
}

// A vacation key that is not one whole number is named on the command line and its month or day
// keeps the default: "5x" is no 5, "abc" no 0.
TEST_F(StdSubPathTest, AVacationKeyThatIsNotOneWholeNumberKeepsItsDefault) {
  for (const char* text : {"abc", "5x", "5,5", "", "1e400", "5.5"}) {
    SCOPED_TRACE(text);
    ASSERT_TRUE(m_root.Write("sys/vesk.ini", std::string("[寒暑假日期]\n寒假开始日=") + text + "\n暑假结束月=" + text + "\n"));
    AdsOutCapture out;
    ACPeriodSetting p = CVesStdSetting::GetVacationPeriodFromIni();
    EXPECT_EQ(p.m_p1.m_start.m_day, 19);
    EXPECT_EQ(p.m_p2.m_end.m_month, 8);
    EXPECT_NE(out.Text().find(std::string("寒假开始日“") + text + "”"), std::string::npos) << out.Text();
    EXPECT_NE(out.Text().find(std::string("暑假结束月“") + text + "”"), std::string::npos) << out.Text();
  }
}

std::string g_weaName;
CQxcsItem* g_city = nullptr;
bool FakeWeather(SCurWorkSetInfo& info) {
  info.sWeaName = g_weaName;
  info.pCity = g_city;
  return true;
}

TEST_F(StdSubPathTest, DoeWeatherLibraryFollowsTheWorkingSet) {
  EXPECT_EQ(CVesStdSetting::GetDOE2WeaLib(), "sys\\doe2.wea");
  TestSettings().workSetInfo = &FakeWeather;
  g_weaName = "";
  EXPECT_EQ(CVesStdSetting::GetDOE2WeaLib(), "sys\\doe2.wea");
  g_weaName = "CSWD.pack";
  EXPECT_EQ(CVesStdSetting::GetDOE2WeaLib(), "doe2.1e\\weather.pack\\CSWD.pack");
  EXPECT_EQ(CVesStdSetting::GetDOE2WeaBinFile(), ""); // no project city
}

TEST_F(StdSubPathTest, DoeWeatherFileOfTheCityFromThePackListOrTheClimateTable) {
  CQxcsItem city;
  city.m_iNo = 54511;
  ASSERT_TRUE(city.SetFieldText("Doe2File", "BEIJING"));
  const ScopedValue<CQxcsItem*> project(g_city, &city);
  TestSettings().workSetInfo = &FakeWeather;
  ASSERT_TRUE(m_root.Write("doe2.1e/weather.pack/CSWD.lst", "; number, file\n"
                                                            "5451,WRONG ; a number that only begins alike\n"
                                                            "54511 , BJ_CSWD ;Beijing\r\n"
                                                            "54511,SECOND\n"));
  struct Case {
    const char* weaName;
    const char* file;
  };
  const Case cases[] = {{"CSWD.pack", "BJ_CSWD.bin"},    // the pack's list names the city
                        {"CSWD", "BJ_CSWD.bin"},         // a name without an extension
                        {"OTHER.pack", "BEIJING.bin"},   // no list: the climate table's file
                        {"", "BEIJING.bin"},             // no pack at all
                        {"..\\..\\x.pack", "BEIJING.bin"}}; // never a list outside the pack folder
  for (const Case& c : cases) {
    g_weaName = c.weaName;
    EXPECT_EQ(CVesStdSetting::GetDOE2WeaBinFile(), c.file) << c.weaName;
  }
  city.m_iNo = 1;
  g_weaName = "CSWD.pack";
  EXPECT_EQ(CVesStdSetting::GetDOE2WeaBinFile(), "BEIJING.bin"); // the city is not in the list
}

} // namespace
