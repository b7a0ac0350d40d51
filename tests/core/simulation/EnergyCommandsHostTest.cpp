// EnergyCommandsHostTest.cpp - "NHFX" as a user runs it in cadhost on a copy of the residential
// sample, with the test engine plug-in registered in the engine registry and a small performance
// rule file installed beside a copy of the sample's standard: the heading and limit lines of the
// design pass, the limit engine of kind 12, the area message and the missing engine.
#include "core/app/AppTestUtil.h"
#include "host/cases/HostProcess.h"

#include "settings/TWorkSet.h"
#include "support/DataRoot.h"

#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/StrFormat.h"
#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

namespace fs = std::filesystem;

namespace {

const std::string kSample = std::string(VESK_SOURCE_DIR) + "/samples/residential/";
constexpr const char* kStd = "严寒和寒冷区居建2010.std";
constexpr const char* kRule = "能耗测试性能指标.rul";
const std::string kTestData = std::string(VESK_SOURCE_DIR) + "/tests/core/simulation/data/energy/";
// The test engine plug-in, built beside the other test plug-ins.
const std::string kEnginePlugin =
    fs::path(SCENE_BAR_PLUGIN).parent_path().string() + "/libTestPlugEnergyEngine.so";

// An installation that is the shipped one but for the sample's standard: its evaluation method and
// energy kind as given, and the test's performance rule file.
void MakeInstall(const std::string& root, int method, int kind) {
  fs::create_directories(root + "sys/STD");
  for (const auto& e : fs::directory_iterator(kDataRoot))
    if (e.path().filename() != "sys")
      fs::create_symlink(e.path(), root + e.path().filename().string());
  for (const auto& e : fs::directory_iterator(kDataRoot + "/sys"))
    if (e.path().filename() != "STD")
      fs::create_symlink(e.path(), root + "sys/" + e.path().filename().string());
  for (const auto& e : fs::directory_iterator(kDataRoot + "/sys/STD"))
    if (e.path().filename() != kStd)
      fs::create_symlink(e.path(), root + "sys/STD/" + e.path().filename().string());
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(kDataRoot + "/sys/STD/" + kStd, bytes));
  std::string text = Utf8FromCp936(bytes);
  text = std::regex_replace(text, std::regex("可选的性能指标=[0-9]+"),
                            StrFormat("可选的性能指标=%d\r\n评估方法=%d", kind, method));
  text = std::regex_replace(text, std::regex("性能指标=[^\r\n]*\\.rul"), std::string("性能指标=") + kRule);
  ASSERT_TRUE(Cp936FromUtf8(text, bytes));
  ASSERT_TRUE(WriteFileAtomic(root + "sys/STD/" + kStd, bytes));
  ASSERT_TRUE(ReadFileBytes(kTestData + kRule, text));
  ASSERT_TRUE(Cp936FromUtf8(text, bytes));
  ASSERT_TRUE(WriteFileAtomic(root + "sys/STD/" + kRule, bytes));
}

// The sample copied to `folder` as the project "Demo" under the installation's changed standard,
// with the energy kind and building area given.
void MakeProject(const std::string& folder, int kind, double area) {
  fs::create_directories(folder);
  fs::copy_file(kSample + "residential-2storey.dwx", folder + "residential-2storey.dwx");
  ScopedAppRoot installed(kDataRoot + "/");
  TWorkSet ws;
  ASSERT_TRUE(ws.Open(kSample.c_str(), 0));
  ws.SetStdName(kStd);
  ws.m_curEnvSetting.SetPrjName("Demo");
  ws.m_curEnvSetting.SetAutoCalBldgArea(0);
  ws.m_curEnvSetting.SetBuildingArea(area);
  ws.SetEnType(kind);
  ws.SetPath(folder.c_str());
  ASSERT_TRUE(ws.Save(0));
}

struct SRun {
  HostProcess host;
  std::string project;
};

SRun RunNhfx(const CScratchFolder& dir, const std::string& name, int method, int kind, double area,
         const std::string& script, bool withEngine = true) {
  SRun r;
  const std::string root = dir.Path() + name + "-root/";
  r.project = dir.Path() + name + "/";
  MakeInstall(root, method, kind);
  MakeProject(r.project, kind, area);
  const std::string scr = dir.Path() + name + ".scr";
  EXPECT_TRUE(WriteFileAtomic(scr, script));
  std::string load = ENERGYMODEL_MODULE;
  if (withEngine)
    load += "," + kEnginePlugin;
  r.host = RunHost("--data '" + root + "' --load " + load + " '" + r.project + "residential-2storey.dwx' --script '" +
                       scr + "'",
                   dir.Path());
  return r;
}

bool Has(const std::string& out, const std::string& text) { return out.find(text) != std::string::npos; }

TEST(EnergyCommandsHost, nhfx_design_pass_prints_the_limits) {
  CScratchFolder dir;
  // No evaluation method: the design building alone, without a prompt; its limits from the rule.
  const SRun r = RunNhfx(dir, "limits", 0, 13, 120.0, "NHFX\n");
  const std::string& out = r.host.out;
  ASSERT_EQ(r.host.status, 0) << out << r.host.err;
  EXPECT_FALSE(Has(out, "请选择[")) << out;
  EXPECT_TRUE(Has(out, "\n\n●设计建筑：\n")) << out;
  EXPECT_TRUE(Has(out, "采暖能耗限值: 20.5\t空调能耗限值: 15\n")) << out;
  EXPECT_FALSE(Has(out, "●参照建筑")) << out;
}

TEST(EnergyCommandsHost, nhfx_kind_12_runs_the_limit_engine_only) {
  CScratchFolder dir;
  const SRun r = RunNhfx(dir, "limit", 2, 12, 120.0, "NHFX\nd\n");
  const std::string& out = r.host.out;
  ASSERT_EQ(r.host.status, 0) << out << r.host.err;
  EXPECT_FALSE(Has(out, "●")) << "no trade-off pass: " << out;
  EXPECT_FALSE(Has(out, "获取节能标准")) << out;
  EXPECT_TRUE(fs::exists(r.project + "Demo.esr")) << out;
}

TEST(EnergyCommandsHost, nhfx_with_area_0_shows_its_box_and_builds_no_model) {
  CScratchFolder dir;
  const SRun r = RunNhfx(dir, "area", 2, 22, 0.0, "NHFX\n");
  const std::string& out = r.host.out;
  EXPECT_TRUE(Has(out + r.host.err, "建筑面积为零，请先用[数据提取]命令计算体形系数，")) << out << r.host.err;
  EXPECT_FALSE(Has(out, "获取建筑模型")) << out;
  EXPECT_FALSE(Has(out, "请选择[")) << out;
}

TEST(EnergyCommandsHost, nhfx_without_an_engine_says_so_and_gives_no_figure) {
  CScratchFolder dir;
  const SRun r = RunNhfx(dir, "none", 2, 22, 120.0, "NHFX\nd\n", false);
  const std::string& out = r.host.out;
  EXPECT_TRUE(Has(out, "\n 没有加载合适的能耗分析引擎.")) << out;
  // The missing engine is the reason, said once; no general line after it.
  EXPECT_FALSE(Has(out, "计算或语法发生错误")) << out;
  EXPECT_FALSE(Has(out, "节能率")) << out;
  EXPECT_FALSE(fs::exists(r.project + "Demo.esr"));
}


TEST(EnergyCommandsHost, nhfx_both_passes_give_the_saving_against_the_base_building) {
  CScratchFolder dir;
  // Design and base building ("A"): the engine's totals are 80 and 100 kWh/m² (engine-figures.txt),
  // so the saving is (100 - 80) / 100 = 20 %.
  const SRun r = RunNhfx(dir, "both", 2, 22, 120.0, "NHFX\nA\n");
  const std::string& out = r.host.out;
  ASSERT_EQ(r.host.status, 0) << out << r.host.err;
  const size_t design = out.find("●设计建筑：\n"), base = out.find("●基础建筑：\n");
  ASSERT_NE(design, std::string::npos) << out;
  ASSERT_NE(base, std::string::npos) << out;
  EXPECT_LT(design, base) << out;
  EXPECT_NE(out.find("总能耗(kWh/㎡):80.00", design), std::string::npos) << out;
  EXPECT_NE(out.find("总能耗(kWh/㎡):100.00", base), std::string::npos) << out;
  EXPECT_TRUE(Has(out, "相对于基础建筑的节能率: 20%")) << out;
}

} // namespace
