// CheckToolsHostRunTest.cpp - the commands through cadhost on a copy of the sample house, as a
// user runs them: "HDZS" in the shipped city (no index for a cold-zone house), and with the copy's
// project moved to a hot-summer warm-winter city, where it prints the three indices, asks for the
// spreadsheet and names the template the installation lacks; "CNJN" says what it waits for.
#include "platform/office/OfficeTestSupport.h"

#include "support/ScopedGlobals.h"

#include "app/SettingsLink.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <iostream>
#include <regex>

namespace fs = std::filesystem;
using officetest::TempFolder;

namespace {

std::string CopySample(const TempFolder& dir) {
  fs::copy(VESK_SOURCE_DIR "/samples/residential", dir.Path(), fs::copy_options::recursive);
  return dir.File("residential-2storey.dwx");
}

std::string RunHost(const TempFolder& dir, const std::string& data, const std::string& drawing,
                    const std::string& commands, int& status) {
  const std::string cmd = "cd '" + dir.Path() + "' && " CADHOST_PATH " --data '" + data +
                          "' --load EnergyModel,CheckTools '" + drawing + "' -c '" + commands + "' </dev/null 2>&1";
  std::string out;
  status = officetest::RunCommand(cmd, &out);
  return out;
}

// The value printed after `label` (a result's name and unit, then ':'); NaN when absent.
double Printed(const std::string& out, const std::string& label) {
  const size_t at = out.find(label);
  if (at == std::string::npos)
    return std::nan("");
  const size_t colon = out.find(':', at + label.size());
  if (colon == std::string::npos)
    return std::nan("");
  return std::atof(out.c_str() + colon + 1);
}

TEST(CheckToolsHostRun, HdzsRunsTheIndexOnTheDesignBuilding) {
  TempFolder dir;
  const std::string dwx = CopySample(dir);
  // The sample's project in Beijing (cold zone): the residential project there asks for no index.
  int status = 0;
  std::string out = RunHost(dir, VESK_SOURCE_DIR "/data", dwx, "HDZS", status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_EQ(out.find("耗电指数ECF"), std::string::npos) << out;
  EXPECT_EQ(out.find("计算失败"), std::string::npos) << out;

  // Moved to Guangzhou (hot-summer warm-winter zone, northern sub-region): the indices of cooling and
  // heating and their sum.
  {
    ScopedProvider<ISettingsContext> link{g_SettingsContext, &CoreSettingsLink()};
    AdsOutCapture quiet;
    TWorkSet ws;
    ASSERT_TRUE(ws.OpenWsFile(dir.File("qel_workset.ws"), 0));
    // The city's climate record as the shipped table gives it, with its zone and sub-region (fixture
    // values: the shipped table has no zone column).
    ws.m_curEnvSetting.SetCity("广东-广州");
    CQxcsItemEx& city = ws.m_curEnvSetting.GetMemberQXCS();
    city.m_sText[CQxcsItem::T_REGION] = "夏热冬暖";
    city.m_sText[CQxcsItem::T_SUB_REGION] = "北区";
    ASSERT_TRUE(ws.SaveWsFile(dir.File("qel_workset.ws"), 0));
  }
  // The sample states no external surface area: no shape factor, no index.
  out = RunHost(dir, VESK_SOURCE_DIR "/data", dwx, "HDZS", status);
  EXPECT_NE(status, 0) << out;
  EXPECT_NE(out.find("建筑外表面积为零"), std::string::npos) << out;
  EXPECT_NE(out.find("计算失败！"), std::string::npos) << out;
  EXPECT_EQ(out.find("耗电指数ECF"), std::string::npos) << out;

  // With the external surface area stated (a fixture figure) the indices are printed and stored.
  {
    ScopedProvider<ISettingsContext> link{g_SettingsContext, &CoreSettingsLink()};
    AdsOutCapture quiet;
    TWorkSet ws;
    ASSERT_TRUE(ws.OpenWsFile(dir.File("qel_workset.ws"), 0));
    ws.m_curEnvSetting.SetBuildingExtSurfArea(300.0);
    ASSERT_TRUE(ws.SaveWsFile(dir.File("qel_workset.ws"), 0));
  }
  out = RunHost(dir, VESK_SOURCE_DIR "/data", dwx, "HDZS", status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("是否将计算结果输出到Excel？"), std::string::npos) << out;
  EXPECT_NE(out.find("未找到模版“"), std::string::npos) << out;
  EXPECT_NE(out.find("耗电指数.xlt”！"), std::string::npos) << out;
  // The area of two storeys of 2 × 3.6 m by 2 × 4.8 m.
  EXPECT_NEAR(Printed(out, "建筑面积(㎡)"), 2 * 7.2 * 9.6, 0.005) << out;
  const double ecf = Printed(out, "空调采暖年耗电指数ECF"), ecfC = Printed(out, "空调年耗电指数ECFC"),
               ecfH = Printed(out, "采暖年耗电指数ECFH");
  ASSERT_TRUE(std::isfinite(ecf) && std::isfinite(ecfC) && std::isfinite(ecfH)) << out;
  EXPECT_GT(ecfC, 0.0) << out;
  EXPECT_NEAR(ecf, ecfC + ecfH, 0.011) << out;
  // The result file holds them too.
  std::ifstream esr(dir.File("新建项目.esr"));
  std::stringstream text;
  text << esr.rdbuf();
  EXPECT_NE(text.str().find("<ElCF_C>"), std::string::npos) << text.str();
}

TEST(CheckToolsHostRun, CommandsNotBuiltYetSayWhatTheyWaitFor) {
  TempFolder dir;
  const std::string dwx = CopySample(dir);
  int status = 0;
  const std::string out = RunHost(dir, VESK_SOURCE_DIR "/data", dwx, "CNJN", status);
  EXPECT_NE(status, 0) << out;
  EXPECT_NE(out.find("命令 CNJN 尚不可用："), std::string::npos) << out;
}

} // namespace
