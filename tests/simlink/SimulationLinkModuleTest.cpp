// SimulationLinkModuleTest.cpp - the plug-in in the host: its twenty commands in table order with
// their flags, the LISP function in every drawing, the DOE-2 engine in EnergyModel's registry, all
// gone after unload; and through cadhost the switches' commands and AddWea on a folder of weather
// files, each of which the library then gives back byte for byte.
#include "Doe2TestSupport.h"

#include "Doe2InstallationData.h"

#include "library/XWeatherLib.h"
#include "records/CWorkSetRoomTypes.h"
#include "model/SEnSimulators.h"

#include "cad/AcApDocManager.h"
#include "cad/AcEdCommandStack.h"
#include "cad/AcRxDynamicLinker.h"
#include "cad/AdsCodes.h"
#include "cad/EdCommandLine.h"
#include "cad/AcutResbuf.h"
#include "cad/EdLisp.h"

#include "base/AdsOut.h"
#include "app/CurWorkSet.h"
#include "app/SettingsLink.h"
#include "settings/SettingsContext.h"
#include "support/ScopedGlobals.h"
#include "settings/TWorkSet.h"
#include "ui/CUiResponder.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"

#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

const char* const kOrder[20] = {"ModWinK",     "AddWea",     "DOE2",           "DOE2Trad",         "ExpDoe2",
                                "NXBS",        "JJBS",       "GJBS",           "Doe2GJ",           "DOE2QNFJFH2",
                                "DOE2QNFJFH",  "DOE2QNJZFHLOAD", "DOE2QNJZFHSYSTEM", "DOE2QNJZFH", "XTSZ",
                                "JFSZ",        "CPSZ",       "NXSZ",           "LYJF",             "RYJF"};

class SimulationLinkModule : public ::testing::Test {
protected:
  void SetUp() override {
    previous = acDocManager->curDocument();
    doc = acDocManager->newDocument();
    ASSERT_NE(doc, nullptr);
    AdsOutCapture quiet;
    ASSERT_TRUE(acrxDynamicLinker->loadModule(SIMULATION_LINK_PLUGIN, false));
  }
  void TearDown() override {
    acrxDynamicLinker->unloadModule(SIMULATION_LINK_PLUGIN);
    for (AcApDocument* d : acDocManager->documents())
      if (d != previous)
        acDocManager->closeDocument(d);
    if (previous)
      acDocManager->setCurDocument(previous);
  }
  AcApDocument* previous = nullptr;
  AcApDocument* doc = nullptr;
};

TEST_F(SimulationLinkModule, commands_lisp_function_and_engine_live_while_the_module_is_loaded) {
  const std::vector<AcEdCommand> cmds = acedRegCmds()->commandsOf("SimulationLink");
  ASSERT_EQ(cmds.size(), 20u);
  for (size_t i = 0; i < cmds.size(); ++i) {
    EXPECT_EQ(cmds[i].globalName, kOrder[i]) << i;
    EXPECT_EQ(cmds[i].commandFlags, std::string(kOrder[i]) == "Doe2GJ" ? 1 : 0) << kOrder[i];
  }
  EXPECT_TRUE(EdLispFunctionDefined("OnEnergyCoeSetting"));
  ASSERT_NE(g_EnSimulators.GetEnSim("DOE2.1E"), nullptr);
  EXPECT_STREQ(g_EnSimulators.GetEnSim("DOE2.1E")->GetKey(), "DOE2.1E");

  ASSERT_TRUE(acrxDynamicLinker->unloadModule(SIMULATION_LINK_PLUGIN));
  EXPECT_FALSE(acedRegCmds()->hasGroup("SimulationLink"));
  EXPECT_FALSE(EdLispFunctionDefined("OnEnergyCoeSetting"));
  EXPECT_EQ(g_EnSimulators.GetEnSim("DOE2.1E"), nullptr);
  AdsOutCapture quiet;
  ASSERT_TRUE(acrxDynamicLinker->loadModule(SIMULATION_LINK_PLUGIN, false));
  EXPECT_EQ(acedRegCmds()->commandsOf("SimulationLink").size(), 20u) << "registered once again";
}

TEST_F(SimulationLinkModule, the_lisp_function_runs_the_energy_efficiency_settings) {
  // A working set of its own: the dialog's OK writes the design building's heat-source efficiency.
  TWorkSet ws;
  TWorkSet* previousWs = GetCurWorkSet();
  SetCurWorkSet(&ws);
  CUiTextLines lines("type 1002 0.91\nOK\n");
  CUiScriptResponder responder(lines);
  CUiResponderScope scope(&responder);
  resbuf* args = acutBuildList(RTSTR, "OnEnergyCoeSetting", 0);
  resbuf* result = nullptr;
  EXPECT_EQ(acedInvoke(args, &result), RTNORM);
  acutRelRb(args);
  EXPECT_EQ(result, nullptr) << "no value";
  acutRelRb(result);
  EXPECT_DOUBLE_EQ(ws.m_dornOptions.SimuParaDesin.BE, 0.91);
  ASSERT_FALSE(responder.Transcript().empty());
  EXPECT_NE(responder.Transcript()[0].find("能效参数设置"), std::string::npos) << responder.Transcript()[0];
  SetCurWorkSet(previousWs);
}

// cadhost with the shipped data, SimulationLink loaded, a drawing when given and the script lines
// (";" between them).
std::string RunHost(const std::string& lines, int& status, const std::string& drawing = {}) {
  const std::string cmd = std::string(CADHOST_PATH) + (std::string(" --data '") + VESK_SOURCE_DIR + "/data' --load EnergyModel,SimulationLink ") +
                          (drawing.empty() ? std::string() : "'" + drawing + "' ") + "-c '" + lines + "' </dev/null 2>&1";
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p)
    return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0)
    out.append(buf, n);
  const int raw = pclose(p);
  status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}

TEST(SimulationLinkHost, switch_commands_toggle_and_say_the_mode) {
  int status = -1;
  const std::string out = RunHost("Doe2GJ;Doe2GJ;ModWinK", status);
  EXPECT_EQ(status, 0) << out;
  const size_t on = out.find("\n 当前模式：改进");
  const size_t off = out.find("\n 当前模式：未改进");
  ASSERT_NE(on, std::string::npos) << out;
  ASSERT_NE(off, std::string::npos) << out;
  EXPECT_LT(on, off) << "off at load: the first toggle switches it on";
  EXPECT_NE(out.find(" 不修正K"), std::string::npos) << "on at load: the first toggle switches it off";
}

TEST(SimulationLinkHost, addwea_adds_every_bin_file_of_a_folder_to_the_library) {
  TempFolder dir;
  const fs::path folder = fs::path(dir.Path()) / "weather files";
  fs::create_directories(folder);
  // Binary contents with zero bytes and high bytes, one file per item; a text file that is not taken.
  const std::vector<std::pair<std::string, std::string>> files = {
      {"BEIJING.bin", std::string("weather\0\x01\xff beijing", 18)},
      {"SHANGHAI.BIN", std::string("\x7f\x80 shanghai\0", 12)},
      {"上海.bin", "utf-8 named"},
  };
  for (const auto& [name, bytes] : files)
    ASSERT_TRUE(WriteFileAtomic((folder / name).string(), bytes));
  ASSERT_TRUE(WriteFileAtomic((folder / "readme.txt").string(), "not weather"));
  const std::string lib = dir.Path() + "/new.wea";
  int status = -1;
  const std::string out = RunHost("AddWea;file " + lib + ";file " + folder.string(), status);
  EXPECT_EQ(status, 0) << out;
  XWeatherLib wea(lib, XASLibMan::kOpenRead);
  ASSERT_FALSE(wea.fail()) << wea.GetError() << "\n" << out;
  EXPECT_EQ(wea.GetCount(), 3);
  for (const auto& [name, bytes] : files) {
    const std::string back = dir.Path() + "/back.bin";
    ASSERT_NE(wea.CopyItem(XASLibMan::BaseName(name), back), 0) << name;
    std::string got;
    // The copy is named with the library's item extension.
    ASSERT_TRUE(ReadFileBytes(dir.Path() + "/back.BIN", got)) << name;
    EXPECT_EQ(got, bytes) << name;
    fs::remove(dir.Path() + "/back.BIN");
  }
  // A cancelled file dialog ends the command with nothing said.
  const std::string cancelled = RunHost("AddWea;file", status);
  EXPECT_EQ(status, 0) << cancelled;
}

// The shipped installation has no DOE-2 programs and no weather for the sample's city. Every element
// of the sample has a construction (its ground floors the project's sample design, its doors and
// windows products), but its rooms name the room type 办公-普通办公室, which neither the standard nor
// the project defines: the export names it and writes no input file, whose SPACE-CONDITIONS would be
// defined nowhere. With the room type defined as a user does (and the fixture's constructions) the
// input is written for real; every run names what is missing, stores nothing and fails.
TEST(SimulationLinkHost, the_sample_exports_its_input_and_the_runs_name_what_is_missing) {
  TempFolder dir;
  fs::copy((std::string(VESK_SOURCE_DIR) + "/samples/public"), dir.Path(), fs::copy_options::recursive);
  const std::string inp = dir.Path() + "/exported.inp";
  int status = -1;
  std::string out = RunHost("ExpDoe2;file " + inp, status, dir.Path() + "/public-small.dwx");
  EXPECT_EQ(status, 1) << out;
  EXPECT_EQ(out.find("没有构造"), std::string::npos) << out;
  EXPECT_EQ(FailureLineFaults(out, "\n输出DOE2输入文件失败：房间的房间类型“办公-普通办公室”没有定义"), "") << out;
  EXPECT_FALSE(fs::exists(inp)) << "no input naming an undefined room type: " << out;
  for (const auto& e : fs::directory_iterator(dir.Path()))
    EXPECT_NE(e.path().extension().string(), ".inp") << e.path();

  // The working set gives the door and the ground floors constructions (fixture K values) and
  // defines the room type.
  {
    ScopedProvider<ISettingsContext> link{g_SettingsContext, &CoreSettingsLink()};
    ScopedAppRoot root(std::string(VESK_SOURCE_DIR) + "/data"); // the city is read from its weather table
    AdsOutCapture quiet;
    TWorkSet ws;
    const std::string file = dir.Path() + "/qel_workset.ws";
    ASSERT_TRUE(ws.OpenWsFile(file, 0));
    GiveSampleConstructions(ws);
    CRoomTypeList* roomTypes = CWorkSetRoomTypes::Of(&ws);
    ASSERT_NE(roomTypes, nullptr);
    AddSampleRoomTypes(*roomTypes);
    FillEmptyRoomTypeFields(*roomTypes);
    ASSERT_TRUE(ws.SaveWsFile(file, 0));
  }
  out = RunHost("ExpDoe2;file " + inp + ";GJBS;;DOE2", status, dir.Path() + "/public-small.dwx");
  EXPECT_EQ(status, 1) << "the runs fail: " << out;
  EXPECT_EQ(out.find("没有构造"), std::string::npos) << out;
  std::string decoded;
  ASSERT_TRUE(DecodeWithIconv(inp, decoded)) << out;
  EXPECT_NE(decoded.find("INPUT LOADS"), std::string::npos);
  EXPECT_NE(decoded.find("END .."), std::string::npos);
  EXPECT_EQ(decoded.find("CONS G0"), std::string::npos);
  EXPECT_NE(out.find("没有DOE-2气象数据文件"), std::string::npos) << "the missing weather is named: " << out;
  // Each run says once what it lacks, and nothing more about having failed: the evaluation run has
  // its Beijing weather and lacks the programs, the plain run the city's weather file.
  const size_t gjbs = out.find("命令: GJBS"), doe2 = out.rfind("命令: DOE2");
  ASSERT_NE(gjbs, std::string::npos) << out;
  ASSERT_NE(doe2, std::string::npos) << out;
  ASSERT_LT(gjbs, doe2) << out;
  EXPECT_EQ(FailureLineFaults(out.substr(gjbs, doe2 - gjbs), "\n找不到DOE-2程序："), "") << out;
  EXPECT_EQ(FailureLineFaults(out.substr(doe2), "没有DOE-2气象数据文件"), "") << out;
  EXPECT_EQ(out.find("计算城市"), std::string::npos) << "no summary without a run";
  for (const auto& e : fs::directory_iterator(dir.Path())) {
    const std::string ext = e.path().extension().string();
    EXPECT_TRUE(ext != ".out" && ext != ".esr" && ext != ".dornres") << e.path();
  }
}

// The residential sample's rooms, in a copy of the sample under JGJ 26-2010, are of the shipped room
// type 起居室 of that standard's folder, which gives no summer set point: ExpDoe2 and NHJS find the
// room type, name each empty field the input needs and write no input file; NHJS stops there, before
// it asks for a weather file.
TEST(SimulationLinkHost, the_residential_sample_names_the_fields_its_room_type_lacks) {
  TempFolder dir;
  fs::copy((std::string(VESK_SOURCE_DIR) + "/samples/residential"), dir.Path(), fs::copy_options::recursive);
  {
    // A building area as the building-data step stores it (the energy run asks for one first).
    ScopedAppRoot root(std::string(VESK_SOURCE_DIR) + "/data/");
    TWorkSet ws;
    ASSERT_TRUE(ws.Open((dir.Path() + "/").c_str(), 0));
    ws.m_curEnvSetting.SetBuildingArea(150.0);
    ws.SetStdName("严寒和寒冷区居建2010.std");
    ASSERT_TRUE(ws.Save(0));
  }
  const std::string inp = dir.Path() + "/exported.inp";
  int status = -1;
  const std::string out = RunHost("ExpDoe2;file " + inp + ";NHJS;ok", status, dir.Path() + "/residential-2storey.dwx");
  EXPECT_EQ(out.find("没有找到房间类型"), std::string::npos) << out;
  const size_t nhjs = out.find("命令: NHJS");
  ASSERT_NE(nhjs, std::string::npos) << out;
  for (const char* field : {"夏季温度", "工作最高温度"}) {
    const std::string line = std::string("房间类型“起居室”的“") + field + "”为空";
    const size_t first = out.find(line);
    EXPECT_LT(first, nhjs) << "ExpDoe2 names " << field << "\n" << out;
    EXPECT_NE(out.find(line, nhjs), std::string::npos) << "NHJS names " << field << "\n" << out;
  }
  EXPECT_EQ(out.find("“冬季温度”为空"), std::string::npos) << out;
  EXPECT_EQ(out.find("“设备得热”为空"), std::string::npos) << out;
  // The energy calculation says once why its input file failed.
  EXPECT_EQ(FailureLineFaults(out.substr(nhjs), "\n输出DOE2输入文件失败：房间类型有2项数值为空。"), "") << out;
  EXPECT_EQ(out.find("选择气象数据文件"), std::string::npos) << "no run is prepared\n" << out;
  EXPECT_FALSE(fs::exists(inp));
  for (const auto& e : fs::directory_iterator(dir.Path())) {
    const std::string ext = e.path().extension().string();
    EXPECT_TRUE(ext != ".inp" && ext != ".out" && ext != ".dornres") << e.path();
  }
}

} // namespace
