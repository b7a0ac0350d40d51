// ClimateTablesModuleTest.cpp - ClimateTables loaded into the host as a plug-in: its commands on the
// shipped weather table, the guideline calculator and the LISP function GetLatitude; and the
// cadhost program listing the shipped cities.
#include "CQxcs.h"
#include "ClimateTestUtil.h"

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
  // 天津 2B, 2743, 92).
  EXPECT_EQ(list.rfind(StrFormat("\n总共有%d个城市\n省份\t地名\t气候区\tHDD18\tCDD26\n北京\t北京\t寒冷B区\t2699\t94\n"
                                 "天津\t天津\t寒冷B区\t2743\t92\n",
                                 ShippedCityCount()),
                       0),
            0u)
      << list;
  // "－" where the library has no figure: 深圳 and 塘沽 have no zone and no degree days; 温州 no zone, but
  // the degree days of the built-in table of the hot-summer cold-winter standard; 抚顺 those of its
  // reference town 沈阳 (Table A.0.2).
  for (const char* line : {"\n广东\t深圳\t－\t－\t－\n", "\n天津\t塘沽\t－\t－\t－\n", "\n浙江\t温州\t－\t1226\t143\n",
                           "\n辽宁\t抚顺\t严寒C区\t3929\t25\n"})
    EXPECT_NE(list.find(line), std::string::npos) << line;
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
  EXPECT_NE(out.find("\n总共有0个城市\n省份\t地名\t气候区\tHDD18\tCDD26"), std::string::npos) << out;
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
  // The prompts show the values typed last (the first prompt's 1800 stayed after the cancel).
  {
    EdScriptResponder script("^C\n");
    EdResponderScope scope(&script);
    AdsOutCapture out;
    EdRunCommand("XRDLXZ");
    ASSERT_FALSE(script.Transcript().empty());
    EXPECT_EQ(script.Transcript()[0].prompt, "输入采暖度日数HDD18<1800>:");
  }
  // Enter takes the value the prompt shows: the same line as typing both values.
  const std::string typed = Run("XRDLXZ", "1800\n25\n");
  ASSERT_NE(typed.find("HDD18=1800.0,CDD26=25.0,"), std::string::npos) << typed;
  const std::string entered = Run("XRDLXZ", "\n\n");
  EXPECT_EQ(entered.substr(entered.find("HDD18=")), typed.substr(typed.find("HDD18="))) << entered;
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
  EXPECT_NE(out.find(StrFormat("总共有%d个城市\n省份\t地名\t气候区\tHDD18\tCDD26\n北京\t北京\t寒冷B区\t2699\t94",
                               lib.GetItemCount())),
            std::string::npos)
      << out;
}

} // namespace
