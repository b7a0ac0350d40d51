// CoreModuleTest.cpp - EnergyModel as a plug-in: the entry point's messages, the command table as
// the host holds it, the stand-ins of handlers not yet there, and the LISP dispatch seen through
// the host (EnergyModel's own functions and a test plug-in's table with the ':' form).
#include "app/CoreCommands.h"
#include "app/CoreLispFuncs.h"
#include "core/app/AppTestUtil.h"
#include "core/settings/SettingsTestUtil.h"

#include "foundation/CAutoSysVar.h"
#include "foundation/SpaceUsageCallback.h"

#include "cad/AcApDocManager.h"
#include "cad/AcEdCommandStack.h"
#include "cad/AcRxDynamicLinker.h"
#include "cad/AcRxEntry.h"
#include "cad/AcutResbuf.h"
#include "cad/EdCommandLine.h"
#include "cad/EdHostCommands.h"
#include "cad/EdLisp.h"
#include "cad/EdLispRegistry.h"
#include "draftkernel/TDbSpace.h"

#include "base/AdsOut.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId);

namespace {

// The command table as the users' documentation lists it: name and stored flags, in order.
const std::pair<const char*, int> kExpectedCommands[] = {
    {"JN_JZGD", 2},       {"ZRQZ2", 0},      {"ZFQD", 0},           {"FAQ", 1},          {"TCWDB", 0},
    {"CPJK", 0},          {"NHJS", 0},       {"NHFX", 0},           {"NHFX2", 0},        {"WHNH", 0},
    {"GCL", 0},           {"tOffset", 0},    {"TCJZJ", 0},          {"TZYXS", 0},        {"TEXPR", 0},
    {"TJZMJ", 0},         {"TWinRatio", 0},  {"TestKD", 0},         {"TestSC", 0},       {"TestEC", 0},
    {"TestRep", 0},       {"TestAllRep", 0}, {"TWinType", 0},       {"TView3d", 0},      {"TEncArea", 0},
    {"TWDB", 0},          {"AddSp", 0},      {"ExpSp", 0},          {"TDumpWs", 0},      {"TDumpWsWea", 0},
    {"ESet", 0},          {"InitExtShadeSet", 0}, {"WDSSFJ", 6},    {"MergeFaces", 6},   {"MergeFaces2", 6},
    {"bMergeFaces", 6},   {"bMergeFacesOld", 6}, {"testBreakPolygon", 6}, {"zzm", 0},    {"BSWY", 0},
    {"QDZZ", 0},          {"DMKZ", 0},       {"XXCRXS", 0},         {"YTZY", 0},         {"DCQXSJ", 0},
    {"DMWGCS", 6},        {"DMWGCX", 6},     {"DMWGBD", 6},         {"DMWGJH", 6},       {"DMWGFX", 6},
    {"GMTJ", 0},          {"JMGRTL", 0},     {"JMFSGRTL", 0},       {"FJMFSGRTL", 0},    {"NXJG", 0},
    {"HJZYSim", 0},       {"MNZY", 0},       {"ExpDebugInfo", 0},   {"NXJSDia", 0},      {"ClearRouExtR", 0},
    {"RestoreRouExtR", 0}, {"AllowMixRoof", 0},
};
static_assert(std::size(kExpectedCommands) == 62);

int Var(const char* name) {
  int v = -1;
  EXPECT_TRUE(GetIntSysVar(name, v)) << name;
  return v;
}

// A fresh drawing of its own, an installation root without settings files (the start-up reads the
// global settings), and whatever a test loaded unloaded again.
class CoreModule : public ::testing::Test {
protected:
  void SetUp() override {
    m_previous = acDocManager->curDocument();
    m_doc = acDocManager->newDocument();
    ASSERT_NE(m_doc, nullptr);
  }
  void TearDown() override {
    for (const char* path : m_loaded)
      acrxDynamicLinker->unloadModule(path);
    acedRegCmds()->removeGroup(kCoreCommandGroup);
    acDocManager->closeDocument(m_doc);
    if (m_previous)
      acDocManager->setCurDocument(m_previous);
    EdResetUndoLog();
  }
  void Load(const char* path) {
    AdsOutCapture quiet;
    ASSERT_TRUE(acrxDynamicLinker->loadModule(path, false)) << path;
    m_loaded.push_back(path);
  }
  // Calls a LISP function by name; the result chain, freed by the caller (null for none).
  static resbuf* Call(const char* name, int& status) {
    resbuf* args = acutBuildList(RTSTR, name, 0);
    resbuf* result = nullptr;
    status = acedInvoke(args, &result);
    acutRelRb(args);
    return result;
  }

  TempInstall m_root;
  CActivationReloadScope m_reloads;
  AcApDocument* m_previous = nullptr;
  AcApDocument* m_doc = nullptr;
  std::vector<const char*> m_loaded;
  int m_appId = 0;
};

TEST_F(CoreModule, start_up_registers_the_62_commands_in_order_with_their_flags_and_unload_removes_them) {
  EXPECT_EQ(acrxEntryPoint(AcRx::kInitAppMsg, &m_appId), AcRx::kRetOK);
  const std::vector<AcEdCommand> cmds = acedRegCmds()->commandsOf(kCoreCommandGroup);
  ASSERT_EQ(cmds.size(), std::size(kExpectedCommands));
  for (std::size_t i = 0; i < cmds.size(); ++i) {
    EXPECT_EQ(cmds[i].globalName, kExpectedCommands[i].first) << "entry " << i;
    EXPECT_EQ(cmds[i].localName, kExpectedCommands[i].first) << "entry " << i;
    EXPECT_EQ(cmds[i].commandFlags, kExpectedCommands[i].second) << kExpectedCommands[i].first;
  }
  EXPECT_EQ(GetSpaceUsagePtr(), &GetSpaceUsageText); // the library asks rooms' usages of the records
  EXPECT_EQ(acrxEntryPoint(AcRx::kUnloadAppMsg, &m_appId), AcRx::kRetOK);
  EXPECT_FALSE(acedRegCmds()->hasGroup(kCoreCommandGroup));
  EXPECT_EQ(GetSpaceUsagePtr(), nullptr);
  // A second start-up after an unload registers the whole table again.
  acrxEntryPoint(AcRx::kInitAppMsg, &m_appId);
  EXPECT_EQ(acedRegCmds()->commandsOf(kCoreCommandGroup).size(), 62u);
  acrxEntryPoint(AcRx::kUnloadAppMsg, &m_appId);
  EXPECT_FALSE(acedRegCmds()->hasGroup(kCoreCommandGroup));
}

TEST_F(CoreModule, messages_other_than_1_2_3_and_5_answer_0_and_change_nothing) {
  AdsOutCapture out;
  for (int msg : {0, 4, 6, 99}) {
    EXPECT_EQ(acrxEntryPoint(static_cast<AcRx::AppMsgCode>(msg), &m_appId), AcRx::kRetOK) << msg;
  }
  EXPECT_FALSE(acedRegCmds()->hasGroup(kCoreCommandGroup));
  EXPECT_TRUE(EdLispFunctions().functionsOf(m_doc).empty());
  EXPECT_EQ(out.Text(), "");
}

TEST_F(CoreModule, the_shading_commands_ask_for_a_window) {
  acrxEntryPoint(AcRx::kInitAppMsg, &m_appId);
  struct Case {
    const char* typed;
    const char* line;
  };
  const Case cases[] = {
      // The shading commands ask for a window; with no answer they end.
      {"HJZYSim", "\n选择外窗或玻璃幕墙或 [计算全部外窗(B)/计算平均遮阳系数(A)]<退出>:"},
      {"_.mnzy", "\n选择外窗或玻璃幕墙<退出>:"},
  };
  for (const Case& c : cases) {
    AdsOutCapture out;
    EdRunCommand(c.typed);
    EXPECT_EQ(out.Text(), c.line) << c.typed;
  }
  // Landed handlers run as themselves: the rule language's check, and the face-merging switch,
  // which flips and flips back.
  AdsOutCapture out;
  EXPECT_EQ(EdRunCommand("ESet"), RTNORM);
  EXPECT_EQ(EdRunCommand("TEXPR"), RTNORM);
  EXPECT_EQ(EdRunCommand("bMergeFacesOld"), RTNORM);
  EXPECT_EQ(EdRunCommand("bMergeFacesOld"), RTNORM);
  EXPECT_NE(out.Text().find("\nCheck Result: 未知\n 当前模式：老式合并面片\n 当前模式：新式合并面片"),
            std::string::npos)
      << out.Text();
  acrxEntryPoint(AcRx::kUnloadAppMsg, &m_appId);
}

TEST_F(CoreModule, loaded_by_the_host_it_defines_its_lisp_functions_in_every_drawing_and_removes_all_on_unload) {
  Load(ENERGYMODEL_MODULE);
  EXPECT_TRUE(acedRegCmds()->hasGroup(kCoreCommandGroup));
  AcApDocument* second = acDocManager->newDocument();
  for (AcApDocument* doc : {m_doc, second}) {
    const EdLispRegistry::Function* g = EdLispFunctions().find(doc, "G_ApartmentLayerMode");
    const EdLispRegistry::Function* s = EdLispFunctions().find(doc, "S_ApartmentLayerMode");
    ASSERT_NE(g, nullptr);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(g->code, 0);
    EXPECT_EQ(s->code, 1);
  }
  // Called by name, the functions leave echo and blips as they were and hand back nothing.
  SetIntSysVar("CMDECHO", 1);
  SetIntSysVar("BLIPMODE", 1);
  for (const char* name : {"G_ApartmentLayerMode", "S_ApartmentLayerMode"}) {
    AdsOutCapture out;
    int status = 0;
    resbuf* result = Call(name, status);
    EXPECT_EQ(status, RTNORM) << name;
    EXPECT_EQ(result, nullptr) << name;
    acutRelRb(result);
    EXPECT_EQ(Var("CMDECHO"), 1) << name;
    EXPECT_EQ(Var("BLIPMODE"), 1) << name;
    EXPECT_EQ(EdUndoLog().begun, 0) << name << ": no undo group for a plain name";
  }
  acDocManager->closeDocument(second);
  acDocManager->setCurDocument(m_doc);
  ASSERT_TRUE(acrxDynamicLinker->unloadModule(ENERGYMODEL_MODULE));
  m_loaded.clear();
  EXPECT_FALSE(acedRegCmds()->hasGroup(kCoreCommandGroup));
  EXPECT_EQ(EdLispFunctions().find(m_doc, "G_ApartmentLayerMode"), nullptr);
}

TEST_F(CoreModule, the_lisp_dispatch_restores_echo_and_blips_and_keeps_the_colon_rule) {
  Load(LISP_RULE_PLUGIN);
  struct Case {
    const char* name;
    const char* out;     // what the command line shows
    bool result;         // a result reaches the caller
    int undoGroups;      // undo groups begun and ended
  };
  const Case cases[] = {
      {"TLR-PLAIN", "[plain echo=0 blip=0 undo=0][rc=5100]", true, 0},
      {"T:LRCOLON", "[colon undo=1][rc=5100]", false, 1},
      {"TLR-BADCODE", "[rc=-5001]", false, 0},
  };
  for (const Case& c : cases) {
    SetIntSysVar("CMDECHO", 1);
    SetIntSysVar("BLIPMODE", 1);
    EdResetUndoLog();
    AdsOutCapture out;
    int status = 0;
    resbuf* result = Call(c.name, status);
    EXPECT_EQ(status, RTNORM) << c.name;
    EXPECT_EQ(out.Text(), c.out) << c.name;
    EXPECT_EQ(result != nullptr, c.result) << c.name;
    acutRelRb(result);
    EXPECT_EQ(EdUndoLog().begun, c.undoGroups) << c.name;
    EXPECT_EQ(EdUndoLog().ended, c.undoGroups) << c.name;
    EXPECT_EQ(Var("CMDECHO"), 1) << c.name;
    EXPECT_EQ(Var("BLIPMODE"), 1) << c.name;
  }
  // An ordinary handler's exception passes on to the host, after echo and blips are restored.
  SetIntSysVar("CMDECHO", 1);
  SetIntSysVar("BLIPMODE", 1);
  AdsOutCapture out;
  int status = 0;
  resbuf* result = Call("TLR-THROW", status);
  acutRelRb(result);
  EXPECT_NE(out.Text().find("tlr refuses"), std::string::npos) << out.Text();
  EXPECT_EQ(out.Text().find("[rc="), std::string::npos);
  EXPECT_EQ(Var("CMDECHO"), 1);
  EXPECT_EQ(Var("BLIPMODE"), 1);
}

} // namespace
