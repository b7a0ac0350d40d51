// ClimateTablesModuleTest.cpp - ClimateTables loaded into the host as a plug-in: its commands on the
// shipped weather table, the guideline calculator and the LISP function GetLatitude; and the
// cadhost program listing the shipped cities.
#include "CQxcs.h"
#include "ClimateTestUtil.h"
#include "ProjectCityRecord.h"

#include "platform/draftkernel/RunCommand.h"

#include "cad/AcApDocManager.h"
#include "cad/AcRxDynamicLinker.h"
#include "cad/AcutResbuf.h"
#include "cad/EdCommandLine.h"
#include "cad/EdLisp.h"
#include "cad/EdResponder.h"
#include "cad/EdScriptResponder.h"

#include "base/AdsOut.h"
#include "base/FileIO.h"
#include "base/StrFormat.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>

namespace {

class ClimateModule : public ::testing::Test {
protected:
  void SetUp() override {
    g_qel_weather.Unload();
    g_qel_weather.SetTablePath("");
    acDocManager->closeAll();
    acDocManager->newDocument();
    AdsOutCapture quiet;
    ASSERT_TRUE(acrxDynamicLinker->loadModule(CLIMATE_TABLES_MODULE, false));
  }
  void TearDown() override {
    acrxDynamicLinker->unloadAll();
    acDocManager->closeAll();
    g_qel_weather.Unload();
    g_qel_weather.SetTablePath("");
  }
  ScopedAppRoot m_root{ShippedDataRoot()};
  // Runs a command with its answers; the command-line text it wrote.
  std::string Run(const char* command, const char* answers = "") {
    EdScriptResponder script(answers);
    script.SetEcho(false);
    EdResponderScope scope(&script);
    AdsOutCapture out;
    EdRunCommand(command);
    return out.Text();
  }
  int ShippedCityCount() {
    CQxcs lib;
    return lib.Load(ShippedTable("WeaData.dbf")) ? lib.GetItemCount() : -1;
  }
};

TEST_F(ClimateModule, weather_library_commands_report_and_change_its_state) {
  EXPECT_EQ(Run("IsWeaLoaded"), "\n\n未加载气象库");
  EXPECT_EQ(Run("UnloadWeaLib"), ""); // nothing loaded: nothing to say
  EXPECT_EQ(Run("LoadWeaLib"), "");
  EXPECT_TRUE(WeaLibHasLoaded());
  EXPECT_EQ(Run("IsWeaLoaded"), "\n已加载气象库");
  const std::string list = Run("ListCity");
  // Each city with its climate zone, HDD18 and CDD26 (GB 50176-2016 Table A.0.1: 北京 2B, 2699, 94;
  // 天津 2B, 2743, 92) and where the degree days come from.
  EXPECT_EQ(list.rfind(StrFormat("\n总共有%d个城市\n省份\t地名\t气候区\tHDD18\tCDD26\t度日数来源\n"
                                 "北京\t北京\t寒冷B区\t2699\t94\t气象库(GB 50176-2016)\n"
                                 "天津\t天津\t寒冷B区\t2743\t92\t气象库(GB 50176-2016)\n",
                                 ShippedCityCount()),
                       0),
            0u)
      << list;
  // "－" where the library has no figure: 塘沽 has no zone and no degree days; 温州 the zone of
  // GB 50189-2015 (first level only) and the degree days of the built-in table of the hot-summer
  // cold-winter standard, said as such; 抚顺 those of its reference town 沈阳 (Table A.0.2); 深圳 those
  // of its Table A.0.1 line read column by column; 郑州 the sub-zone of JGJ 26-2018 Appendix A.
  for (const char* line : {"\n广东\t深圳\t夏热冬暖B区\t223\t374\t气象库(GB 50176-2016)\n",
                           "\n天津\t塘沽\t－\t－\t－\t－\n", "\n浙江\t温州\t夏热冬冷\t1226\t143\tJGJ 134-2001内置表\n",
                           "\n辽宁\t抚顺\t严寒C区\t3929\t25\t气象库(GB 50176-2016)\n",
                           "\n河南\t郑州\t寒冷B区\t2106\t125\t气象库(GB 50176-2016)\n"})
    EXPECT_NE(list.find(line), std::string::npos) << line;
  // No degree-day figure of the built-in table is printed without saying so.
  size_t builtIn = 0;
  for (size_t at = list.find("JGJ 134-2001内置表"); at != std::string::npos; at = list.find("JGJ 134-2001内置表", at + 1))
    ++builtIn;
  EXPECT_EQ(builtIn, 1u) << list;
  EXPECT_NE(list.find("\n新疆\t乌鲁木齐\t"), std::string::npos);
  // Every station of GB 50736-2012 Table A, 294 of them: 南通 and 潍坊 among those a user looks for.
  EXPECT_EQ(ShippedCityCount(), 294);
  for (const char* city : {"\n江苏\t南通\t", "\n山东\t潍坊\t", "\n新疆\t喀什\t", "\n西藏\t错那\t"})
    EXPECT_NE(list.find(city), std::string::npos) << city;
  EXPECT_EQ(Run("IsWeaLoaded"), "\n\n未加载气象库"); // listing unloads
  Run("LoadWeaLib");
  EXPECT_EQ(Run("UnloadWeaLib"), "");
  EXPECT_FALSE(WeaLibHasLoaded());
}

TEST_F(ClimateModule, list_without_a_weather_table_says_none) {
  TempInstallation empty;
  const std::string out = Run("ListCity");
  EXPECT_NE(out.find("WeaData.dbf"), std::string::npos) << out; // the library's message first
  EXPECT_NE(out.find("\n总共有0个城市\n省份\t地名\t气候区\tHDD18\tCDD26\t度日数来源"), std::string::npos) << out;
}

TEST_F(ClimateModule, guideline_calculator_prints_the_limits_of_the_typed_degree_days) {
  struct Case {
    const char* answers;
    const char* printed; // empty: the command ends without output
  };
  const Case cases[] = {
      {"1700\n25\n", "HDD18=1700.0,CDD26=25.0,EH=31.2,EC=13.7,EH+EC=44.9"},
      {"2550\n10\n", "HDD18=2550.0,CDD26=10.0,EH=50.1,EC=12.6,EH+EC=62.7"},
      {"^C\n", ""},       // cancel at the first prompt
      {"1800\n^C\n", ""}, // cancel at the second
  };
  for (const Case& c : cases) {
    const std::string out = Run("XRDLXZ", c.answers);
    const size_t at = out.find("HDD18=");
    if (*c.printed)
      EXPECT_EQ(at == std::string::npos ? out : out.substr(at), c.printed) << c.answers;
    else
      EXPECT_EQ(at, std::string::npos) << c.answers;
  }
}

// The record the provider answers in the tests below.
CQxcsItem* g_pTestProjectCity = nullptr;
CQxcsItem* TestProjectCity() { return g_pTestProjectCity; }

// "XRDLXZ" offers the project city's degree days (北京: 2699/94, the library's record), never another
// city's; a city without a figure, or no project, offers none and says so, and Enter then computes
// nothing.
TEST_F(ClimateModule, guideline_calculator_offers_the_project_citys_degree_days) {
  CQxcs lib;
  ASSERT_EQ(lib.Load(ShippedTable("WeaData.dbf")), 1);
  CQxcsItem beijing = *lib.GetItem("北京-北京");
  CQxcsItem partial = beijing;
  partial.m_sCDD26 = "abc"; // a figure that is no number is no figure
  struct Restore {
    ~Restore() {
      g_pProjectCityRecord = nullptr;
      g_pTestProjectCity = nullptr;
    }
  } restore;
  g_pProjectCityRecord = &TestProjectCity;
  const auto prompts = [&](const char* answers, std::string& out) {
    EdScriptResponder script(answers);
    EdResponderScope scope(&script);
    AdsOutCapture capture;
    EdRunCommand("XRDLXZ");
    out = capture.Text();
    std::vector<std::string> p;
    for (const auto& t : script.Transcript())
      p.push_back(t.prompt);
    return p;
  };
  std::string out;
  g_pTestProjectCity = &beijing;
  EXPECT_EQ(prompts("\n\n", out), (std::vector<std::string>{"输入采暖度日数HDD18<2699>:", "输入空调度日数CDD26<94>:"}));
  EXPECT_NE(out.find("HDD18=2699.0,CDD26=94.0,"), std::string::npos) << out;
  // Typed figures still win.
  prompts("1800\n25\n", out);
  EXPECT_NE(out.find("HDD18=1800.0,CDD26=25.0,"), std::string::npos) << out;

  g_pTestProjectCity = &partial;
  EXPECT_EQ(prompts("\n\n", out), (std::vector<std::string>{"输入采暖度日数HDD18<2699>:", "输入空调度日数CDD26:"}));
  EXPECT_NE(out.find("项目城市北京-北京没有CDD26数据，无默认值。"), std::string::npos) << out;
  EXPECT_NE(out.find("没有输入空调度日数CDD26，未计算。"), std::string::npos) << out;
  EXPECT_EQ(out.find("CDD26="), std::string::npos) << out;

  g_pTestProjectCity = nullptr;
  EXPECT_EQ(prompts("\n", out), (std::vector<std::string>{"输入采暖度日数HDD18:"}));
  EXPECT_NE(out.find("没有打开的项目城市，无默认度日数。"), std::string::npos) << out;
  EXPECT_EQ(out.find("HDD18="), std::string::npos) << out;
}

TEST_F(ClimateModule, get_latitude_answers_a_real_or_nil) {
  struct Case {
    resbuf* args; // the name first; freed here
    double latitude; // NaN: nil
  };
  const Case cases[] = {
      {acutBuildList(RTSTR, "GetLatitude", RTSTR, "上海-上海", 0), 31.1667},
      {acutBuildList(RTSTR, "GetLatitude", RTSTR, "乌鲁木齐", 0), 43.7833}, // a bare city name
      {acutBuildList(RTSTR, "GetLatitude", 0), 39.8},                      // Beijing by default
      {acutBuildList(RTSTR, "GetLatitude", RTLONG, 5L, 0), 39.8},          // not a text: the default
      {acutBuildList(RTSTR, "GetLatitude", RTSTR, "火星-火星", 0), NAN},
  };
  for (const Case& c : cases) {
    resbuf* result = nullptr;
    EXPECT_EQ(acedInvoke(c.args, &result), RTNORM);
    if (std::isnan(c.latitude)) {
      EXPECT_EQ(result, nullptr);
    } else {
      ASSERT_NE(result, nullptr);
      EXPECT_EQ(result->restype, RTREAL);
      EXPECT_NEAR(result->resval.rreal, c.latitude, 1e-4);
    }
    acutRelRb(result);
    acutRelRb(c.args);
  }
}

TEST_F(ClimateModule, a_new_drawing_defines_get_latitude_again) {
  acDocManager->newDocument();
  EXPECT_TRUE(EdLispFunctionDefined("GetLatitude"));
  acrxDynamicLinker->unloadAll();
  EXPECT_FALSE(EdLispFunctionDefined("GetLatitude"));
  EXPECT_EQ(Run("IsWeaLoaded").find("加载气象库"), std::string::npos); // the group is gone
}

// A weather table the dBase reader cannot vouch for is refused with its name and the reason, and
// the listing and the loading fail (status 1 from a script) instead of going on with no cities.
TEST(ClimateHost, a_damaged_weather_table_is_named_and_the_commands_reading_it_fail) {
  std::string shipped;
  ASSERT_TRUE(ReadFileBytes(ShippedTable("WeaData.dbf"), shipped));
  // The type of column 1 is byte 11 of its descriptor at 32.
  const auto withByte = [&](size_t at, char value) {
    std::string b = shipped;
    b[at] = value;
    return b;
  };
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"version byte", withByte(0, '\x31'), "不是dBase III表（版本字节0x31）"},
      {"unknown column type", withByte(43, 'B'), "第1个字段的类型'B'未知"},
      {"cut short", shipped.substr(0, shipped.size() - 100), "文件不完整"},
  };
  for (const Case& c : cases) {
    for (const char* command : {"ListCity", "LoadWeaLib"}) {
      SCOPED_TRACE(std::string(c.what) + ", " + command);
      TempInstallation install;
      ASSERT_TRUE(install.WriteSys("WeaData.dbf", c.bytes));
      int raw = 0;
      const std::string out =
          RunCommand(std::string(CADHOST_PATH) + " --data " + install.Root() + " --load " + CLIMATE_TABLES_MODULE +
                         " -c '" + command + "' </dev/null 2>&1",
                     raw);
      ASSERT_TRUE(WIFEXITED(raw));
      EXPECT_EQ(WEXITSTATUS(raw), 1) << out;
      EXPECT_NE(out.find("不能打开文件 '"), std::string::npos) << out;
      EXPECT_NE(out.find("sys\\WeaData.dbf'!\n"), std::string::npos) << out;
      EXPECT_NE(out.find(c.reason), std::string::npos) << out;
    }
  }
}

TEST(ClimateHost, cadhost_lists_the_shipped_cities) {
  int raw = 0;
  const std::string out = RunCommand(std::string(CADHOST_PATH) + " --data " + ShippedDataRoot() +
                                         " -c 'IsWeaLoaded;LoadWeaLib;IsWeaLoaded;ListCity' </dev/null 2>&1",
                                     raw);
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 0) << out;
  CQxcs lib;
  ASSERT_EQ(lib.Load(ShippedTable("WeaData.dbf")), 1);
  EXPECT_NE(out.find("\n未加载气象库"), std::string::npos) << out;
  EXPECT_NE(out.find("已加载气象库"), std::string::npos) << out;
  EXPECT_NE(out.find(StrFormat("总共有%d个城市\n省份\t地名\t气候区\tHDD18\tCDD26\t度日数来源\n北京\t北京\t寒冷B区\t2699\t94",
                               lib.GetItemCount())),
            std::string::npos)
      << out;
}

} // namespace
