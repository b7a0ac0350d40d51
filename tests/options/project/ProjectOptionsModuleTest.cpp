// ProjectOptionsModuleTest.cpp - loading the plug-in: the commands of its group that have handlers,
// in the table's order, nothing left after unload; the global settings it reads; and the layer usage
// command run through cadhost on a copy of the sample drawing.
#include "project/LoadedCity.h"
#include "project/SVeskGlbSet.h"

#include "settings/TWorkSet.h"

#include "CQxcs.h"
#include "CQxcsItem.h"

#include "OptionsTestSupport.h"

#include "support/ScopedGlobals.h"

#include "app/CurWorkSet.h"

#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "cad/AcEdCommandStack.h"
#include "cad/AcRxDynamicLinker.h"
#include "cad/AcutResbuf.h"
#include "cad/EdLisp.h"

#include "base/AdsOut.h"

#include "support/DataFolderCopy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using optionstest::TempFolder;

TEST(ProjectOptionsModule, the_group_holds_the_built_commands_and_goes_with_the_plug_in) {
  {
    AdsOutCapture quiet;
    ASSERT_TRUE(acrxDynamicLinker->loadModule(PROJECT_OPTIONS_PLUGIN, false));
  }
  const std::vector<AcEdCommand> cmds = acedRegCmds()->commandsOf("ProjectOptions");
  // In the table's order; XTLX uses the pick-first set and redraws (flags 6).
  const std::vector<std::pair<std::string, int>> want = {
      {"GCSZ", 0},   {"FJLX", 0},  {"RSDL", 0},  {"XTLX", 6},  {"XTHF", 0},  {"XTFQ", 0},   {"ZYLX", 0},
      {"SJTQ", 0},   {"CQB", 0},   {"MCLX", 0},  {"PJKZ", 0},  {"ZYXS", 0},  {"CGZY", 0},   {"WCFZ", 0},  {"XZYTGQ", 0},
      {"XZWQ2", 0},  {"XZWC2", 0}, {"XZWM2", 0}, {"XZFJ", 0},  {"XZZZ", 0},  {"XZWG", 0},   {"MCB2", 0},
      {"MCB1", 0},   {"WCB", 0},   {"TCYT", 0},  {"TSXXCR", 0}, {"RQ_JDBZ", 0}};
  ASSERT_EQ(cmds.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(cmds[i].globalName, want[i].first);
    EXPECT_EQ(cmds[i].commandFlags, want[i].second) << cmds[i].globalName;
  }
  EXPECT_TRUE(acrxDynamicLinker->unloadModule(PROJECT_OPTIONS_PLUGIN));
  EXPECT_FALSE(acedRegCmds()->hasGroup("ProjectOptions"));
}

// Each drawing loaded defines "cmdAvgWinSc", which answers nil and normal completion whatever
// happens: without a working set nothing is done; with one but no buildable model the model's
// message is written and the environment-shading switch is as it was.
TEST(ProjectOptionsModule, cmd_avg_win_sc_is_defined_per_drawing_and_always_completes) {
  {
    AdsOutCapture quiet;
    ASSERT_TRUE(acrxDynamicLinker->loadModule(PROJECT_OPTIONS_PLUGIN, false));
  }
  AcApDocument* previous = acDocManager->curDocument();
  AcApDocument* doc = acDocManager->newDocument();
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE(EdLispFunctionDefined("cmdAvgWinSc"));
  TWorkSet* previousWs = GetCurWorkSet();
  TWorkSet ws;
  ws.SetUseEnvShading(false);
  resbuf* args = acutBuildList(RTSTR, "cmdAvgWinSc", 0);
  for (TWorkSet* current : {&ws, static_cast<TWorkSet*>(nullptr)}) {
    SetCurWorkSet(current);
    AdsOutCapture out;
    resbuf* result = reinterpret_cast<resbuf*>(1);
    EXPECT_EQ(acedInvoke(args, &result), RTNORM);
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(out.Text().find("\n模型错误!") != std::string::npos, current != nullptr) << out.Text();
  }
  EXPECT_FALSE(ws.GetUseEnvShading());
  acutRelRb(args);
  SetCurWorkSet(previousWs);
  acDocManager->closeDocument(doc);
  if (previous)
    acDocManager->setCurDocument(previous);
  EXPECT_TRUE(acrxDynamicLinker->unloadModule(PROJECT_OPTIONS_PLUGIN));
}

TEST(ProjectOptionsModule, init_global_reads_the_shared_room_type_switch) {
  struct Case {
    const char* ini; // nullptr: no file
    int expected;
  };
  const Case cases[] = {
      {"[房间类型]\r\n公用新类型=1\r\n", 1},
      {"[房间类型]\r\n公用新类型=abc\r\n", 0},
      {"[房间类型]\r\n其它=1\r\n", 0},
      {"[别的]\r\n公用新类型=1\r\n", 0},
      {nullptr, 0},
  };
  for (const Case& c : cases) {
    TempFolder root;
    if (c.ini)
      root.WriteCp936("Sys/vesk.ini", c.ini);
    ScopedAppRoot scope(root.Path());
    SVeskGlbSet set;
    set.m_nPublicNewType = 7;
    set.InitGlobal();
    EXPECT_EQ(set.m_nPublicNewType, c.expected) << (c.ini ? c.ini : "no file");
  }
}

namespace {

std::string RunHost(const TempFolder& dir, const std::string& drawing, const std::string& script, int& status) {
  const std::string scriptFile = dir.File("run.scr");
  dir.WriteBytes("run.scr", script);
  const std::string cmd = "cd '" + dir.Path() + (std::string("' && ") + CADHOST_PATH + " --data '" + VESK_SOURCE_DIR + "/data' --load ") +
                          (std::string("EnergyModel,'") + PROJECT_OPTIONS_PLUGIN + "' '") + drawing + "' --script '" + scriptFile +
                          "' </dev/null";
  std::string out;
  status = optionstest::RunCommand(cmd, out);
  return out;
}

} // namespace

// Three rows chosen together take the usage chosen in one of them; the saved drawing keeps it, as a
// second run shows.
TEST(ProjectOptionsModule, tcyt_gives_selected_layers_one_usage_and_the_drawing_keeps_it) {
  TempFolder dir;
  fs::copy((std::string(VESK_SOURCE_DIR) + "/samples/residential"), dir.Path(), fs::copy_options::recursive);
  const std::string drawing = dir.File("residential-2storey.dwx");
  int status = -1;
  std::string out = RunHost(dir, drawing, "TCYT\nselect 10113 0 1 2\nedit 10113 1 2 墙\nOK\nQSAVE\n", status);
  EXPECT_EQ(status, 0) << out;
  out = RunHost(dir, drawing, "TCYT\nshow\nCancel\n", status);
  EXPECT_EQ(status, 0) << out;
  // Rows 0 to 2 read "墙" in the usage column.
  for (const char* row : {"\n    0 ", "\n    1 ", "\n    2 "}) {
    const size_t at = out.find(row);
    ASSERT_NE(at, std::string::npos) << out;
    const std::string line = out.substr(at + 1, out.find('\n', at + 1) - at - 1);
    EXPECT_NE(line.find("| 墙"), std::string::npos) << line;
  }
}

// GCSZ on the sample project with two engines loaded: the choices are in the saved working set and
// a second GCSZ shows them; a run ended with Cancel changes nothing of them.
TEST(ProjectOptionsModule, gcsz_stores_city_standard_kind_and_engine_in_the_saved_project) {
  TempFolder dir;
  fs::copy((std::string(VESK_SOURCE_DIR) + "/samples/residential"), dir.Path(), fs::copy_options::recursive);
  testsupport::CopyDataFolder((std::string(VESK_SOURCE_DIR) + "/data"), dir.File("data"));
  const std::string drawing = dir.File("residential-2storey.dwx");
  auto run = [&](const std::string& script, int& status) {
    dir.WriteBytes("run.scr", script);
    const std::string cmd = "cd '" + dir.Path() + (std::string("' && ") + CADHOST_PATH + " --data '") + dir.File("data") +
                            (std::string("' --load EnergyModel,'") + OPTIONS_TEST_ENGINES + "','" + PROJECT_OPTIONS_PLUGIN + "' '") + drawing +
                            "' --script '" + dir.File("run.scr") + "' </dev/null";
    std::string out;
    status = optionstest::RunCommand(cmd, out);
    return out;
  };
  // The working sets read here look their cities up in the copy's weather library.
  ScopedAppRoot root(dir.File("data"));
  AdsOutCapture quiet;
  struct Unload {
    ~Unload() { GetWeaLib().Unload(); }
  } unload;
  int status = -1;
  std::string out = run("GCSZ\nshow\nCancel\n", status);
  ASSERT_EQ(status, 0) << out;
  TWorkSet before;
  ASSERT_TRUE(before.OpenWsFile(dir.File("qel_workset.ws"), 0));
  // Another city of the weather library, offered through the loaded-city file.
  std::string other;
  for (int i = 0; i < GetWeaLib().GetItemCount() && other.empty(); ++i)
    if (const std::string name = GetWeaLib().GetItem(i)->GetFullCityName(); name != before.m_curEnvSetting.GetCity())
      other = name;
  ASSERT_FALSE(other.empty());
  const std::string cityFile = LoadedCityFilePath();
  ASSERT_TRUE(fs::exists(cityFile)) << "the first GCSZ writes the loaded-city file";
  ASSERT_TRUE(WriteLoadedCities(cityFile, {before.m_curEnvSetting.GetCity(), other}));
  out = run("GCSZ\nselect 1088 " + other +
                "\nselect 1089 严寒和寒冷区居建2010.std\nselect 1090 0\ntype 206 测试工程\nselect 1092 测试引擎B\n"
                "type 215 30\nOK\nQSAVE\n",
            status);
  ASSERT_EQ(status, 0) << out;
  TWorkSet after;
  ASSERT_TRUE(after.OpenWsFile(dir.File("qel_workset.ws"), 0));
  EXPECT_EQ(after.GetCalTool(), "TestEngB") << out;
  EXPECT_EQ(after.GetStdName(), "严寒和寒冷区居建2010.std");
  EXPECT_EQ(after.GetEnType(), 10); // the standard's one energy kind
  EXPECT_EQ(after.m_curEnvSetting.GetCity(), other);
  EXPECT_EQ(after.m_curEnvSetting.GetPrjName(0), "测试工程");
  EXPECT_NEAR(after.m_curEnvSetting.GetAngle(), 3.14159265358979323846 / 6, 1e-6); // stored as a float
  out = run("GCSZ\nshow\nCancel\n", status);
  ASSERT_EQ(status, 0) << out;
  EXPECT_NE(out.find("测试引擎B"), std::string::npos) << out;
  EXPECT_NE(out.find("30.0"), std::string::npos) << out;
  EXPECT_NE(out.find(other), std::string::npos) << out;
  // Cancel keeps them.
  out = run("GCSZ\nselect 1092 测试引擎A\ntype 206 别的\nCancel\nQSAVE\n", status);
  ASSERT_EQ(status, 0) << out;
  TWorkSet kept;
  ASSERT_TRUE(kept.OpenWsFile(dir.File("qel_workset.ws"), 0));
  EXPECT_EQ(kept.GetCalTool(), "TestEngB");
  EXPECT_EQ(kept.m_curEnvSetting.GetPrjName(0), "测试工程");
}
