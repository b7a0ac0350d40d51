// SceneViewerModuleTest.cpp - the plug-in loaded by the host: its thirteen commands in order with
// their flags, its six LISP functions in every drawing, the plan-picture hook installed only into an
// empty slot and taken back at unload, the detail switch and the progress functions without an
// observation window.
#include "viewer/CDoPMJT2Cls.h"
#include "viewer/CEmulate3DDlg.h"
#include "viewer/SceneViewerModule.h"

#include "foundation/CDoPMJTCls.h"

#include "cad/AcApDocManager.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcEdCommandStack.h"
#include "cad/AcRxDynamicLinker.h"
#include "cad/AcutResbuf.h"
#include "cad/AdsCodes.h"
#include "cad/EdCommandLine.h"
#include "cad/EdLisp.h"

#include "base/AdsOut.h"
#include "ui/WindowFromHandle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// One expected row of the plug-in's command registration; the table of these is compared with what
// the command stack reports.
struct SCommand {
  const char* name;
  int flags;
};
// The order matters: row i is checked against the i-th registered command, so a command moved in
// the plug-in must be moved here too. MXGC3 and ShowObjTips carry flag 1, the rest 0.
const SCommand kCommands[13] = {{"MXGC", 0},  {"MXGC2", 0}, {"MXGC3", 1},  {"SWZH1", 0},    {"ShowObjTips", 1},
                                {"DCGB", 0},  {"DRGB", 0},  {"HJZY", 0},   {"DCFSZY", 0},   {"HJZY1", 0},
                                {"HJZY2", 0}, {"DCJK", 0},  {"MNZYMXGC", 0}};
// Looked up by name, one at a time, so the order here is free, unlike the commands above.
const char* const kLisp[6] = {"C:PMJT", "SetKorDlgBar", "SetKorDlgBarPos", "RestoreKorDlgBar", "GetKorDlgWnd",
                              "RefreshModelView"};

// Reads an integer system variable. The check is an EXPECT because ASSERT cannot be used in a
// function returning a value; the zeroed buffer makes a failed read that writes nothing come back
// as 0.
int IntVar(const char* name) {
  resbuf rb{};
  EXPECT_EQ(acedGetVar(name, &rb), RTNORM) << name;
  return rb.resval.rint;
}

// The value goes through a short, as RTSHORT requires. A failing ASSERT leaves just this helper,
// and the calling test carries on.
void SetIntVar(const char* name, int v) {
  resbuf rb{};
  rb.restype = RTSHORT;
  rb.resval.rint = static_cast<short>(v);
  ASSERT_EQ(acedSetVar(name, &rb), RTNORM);
}

// Calls a LISP function with the given arguments (after the name); the status, and whether a result
// came back.
int Call(resbuf* args, bool& gotResult) {
  // The argument list is used up: it is released here, so a caller builds a new one for each call
  // and must not touch it afterwards.
  resbuf* result = nullptr;
  const int rc = acedInvoke(args, &result);
  acutRelRb(args);
  gotResult = result != nullptr;
  acutRelRb(result);
  return rc;
}

// Another module's plan-picture object.
class OtherHook : public CDoPMJTCls {};

// A fresh drawing with SceneViewer loaded; both go at the end.
class SceneViewerModule : public ::testing::Test {
protected:
  void SetUp() override {
    // Taken before the new drawing is made, so that TearDown can tell the drawings to close from
    // the one to return to.
    previous = acDocManager->curDocument();
    doc = acDocManager->newDocument();
    ASSERT_NE(doc, nullptr);
    // The plug-in fills only an empty slot, so a hook left behind by an earlier test would stop
    // its own from being installed.
    ASSERT_EQ(g_pDoPMJT, nullptr);
    AdsOutCapture quiet;
    ASSERT_TRUE(acrxDynamicLinker->loadModule(SCENE_VIEWER_PLUGIN, false));
  }
  void TearDown() override {
    // The result is not checked, because a test may already have unloaded the module itself.
    acrxDynamicLinker->unloadModule(SCENE_VIEWER_PLUGIN);
    // Closing everything but the earlier drawing also covers the second drawing that a test may
    // have opened.
    for (AcApDocument* d : acDocManager->documents())
      if (d != previous)
        acDocManager->closeDocument(d);
    if (previous)
      acDocManager->setCurDocument(previous);
    EXPECT_EQ(g_pDoPMJT, nullptr);
  }
  AcApDocument* previous = nullptr;
  AcApDocument* doc = nullptr;
};

} // namespace

TEST_F(SceneViewerModule, thirteen_commands_in_table_order_and_six_lisp_functions_in_every_drawing) {
  const std::vector<AcEdCommand> cmds = acedRegCmds()->commandsOf("SceneViewer");
  // Stops the test on a wrong count, which keeps the index into kCommands within its 13 rows.
  ASSERT_EQ(cmds.size(), 13u);
  for (size_t i = 0; i < cmds.size(); ++i) {
    EXPECT_EQ(cmds[i].globalName, kCommands[i].name) << i;
    EXPECT_EQ(cmds[i].commandFlags, kCommands[i].flags) << kCommands[i].name;
  }
  for (const char* f : kLisp)
    EXPECT_TRUE(EdLispFunctionDefined(f)) << f;
  // This drawing is created after the load, so the functions must also reach drawings that did not
  // exist when the module started.
  ASSERT_NE(acDocManager->newDocument(), nullptr);
  for (const char* f : kLisp)
    EXPECT_TRUE(EdLispFunctionDefined(f)) << "second drawing: " << f;
  ASSERT_TRUE(acrxDynamicLinker->unloadModule(SCENE_VIEWER_PLUGIN));
  EXPECT_FALSE(acedRegCmds()->hasGroup("SceneViewer"));
  {
    AdsOutCapture quiet;
    ASSERT_TRUE(acrxDynamicLinker->loadModule(SCENE_VIEWER_PLUGIN, false));
  }
  // Still 13 after unload and reload: a group left registered would show up as extra commands.
  EXPECT_EQ(acedRegCmds()->commandsOf("SceneViewer").size(), 13u);
}

TEST_F(SceneViewerModule, the_hook_is_installed_into_an_empty_slot_and_taken_back_at_unload) {
  // The cast gives null both for an empty slot and for an object of another type, so one check
  // covers the two.
  EXPECT_NE(dynamic_cast<CDoPMJT2Cls*>(g_pDoPMJT), nullptr);
  ASSERT_TRUE(acrxDynamicLinker->unloadModule(SCENE_VIEWER_PLUGIN));
  EXPECT_EQ(g_pDoPMJT, nullptr);

  // Another module's object is there first: it stays, and survives SceneViewer's unload.
  OtherHook other;
  g_pDoPMJT = &other;
  {
    AdsOutCapture quiet;
    ASSERT_TRUE(acrxDynamicLinker->loadModule(SCENE_VIEWER_PLUGIN, false));
  }
  EXPECT_EQ(g_pDoPMJT, &other);
  ASSERT_TRUE(acrxDynamicLinker->unloadModule(SCENE_VIEWER_PLUGIN));
  EXPECT_EQ(g_pDoPMJT, &other);
  // The object is a local of this test: the slot must be emptied before it goes out of scope, and
  // TearDown expects it null.
  g_pDoPMJT = nullptr;
}

TEST_F(SceneViewerModule, show_obj_tips_toggles_the_detail_switch_from_on_at_load) {
  EXPECT_TRUE(SceneDetailSwitch());
  AdsOutCapture out;
  EXPECT_EQ(EdRunCommand("ShowObjTips"), RTNORM);
  EXPECT_FALSE(SceneDetailSwitch());
  EXPECT_EQ(EdRunCommand("ShowObjTips"), RTNORM);
  EXPECT_TRUE(SceneDetailSwitch());
  // The whole captured text is compared, so the first run must report the switch off, the second
  // on, and nothing else may be printed.
  EXPECT_EQ(out.Text(), "\n 当前模式：不显示对象属性\n 当前模式：显示对象属性");
  // A reload starts with the switch on again.
  SetSceneDetailSwitch(false);
  ASSERT_TRUE(acrxDynamicLinker->unloadModule(SCENE_VIEWER_PLUGIN));
  ASSERT_TRUE(acrxDynamicLinker->loadModule(SCENE_VIEWER_PLUGIN, false));
  EXPECT_TRUE(SceneDetailSwitch());
}

TEST_F(SceneViewerModule, commands_that_run_another_with_the_switch_off_put_it_back) {
  {
    AdsOutCapture out;
    // Without a floor table there is no building to show.
    EdRunCommand("MXGC2");
    EXPECT_NE(out.Text().find("楼层表不正确!"), std::string::npos) << out.Text();
    EXPECT_TRUE(SceneDetailSwitch());
  }
  {
    // No answer to its pick prompt: HJZY2 ends there, the switch back on.
    AdsOutCapture out;
    EdRunCommand("HJZY2");
    EXPECT_NE(out.Text().find("计算全部外窗(B)"), std::string::npos) << out.Text();
    EXPECT_TRUE(SceneDetailSwitch());
  }
}

TEST_F(SceneViewerModule, the_simulation_view_asks_for_a_window_and_ends_without_one) {
  AdsOutCapture out;
  EdRunCommand("MNZYMXGC");
  EXPECT_NE(out.Text().find("\n选择外窗或玻璃幕墙<退出>:"), std::string::npos) << out.Text();
  // The shading question comes after the window pick, so its absence shows that the command
  // stopped at the unanswered pick.
  EXPECT_EQ(out.Text().find("请选择[无外遮阳(N)"), std::string::npos) << out.Text();
}

TEST_F(SceneViewerModule, progress_functions_do_nothing_without_the_observation_window) {
  // Starts as true so that the false expected below can come only from the call.
  bool got = true;
  EXPECT_EQ(Call(acutBuildList(RTSTR, "GetKorDlgWnd", 0), got), RTNORM);
  EXPECT_FALSE(got) << "nil without a window";
  EXPECT_EQ(Call(acutBuildList(RTSTR, "SetKorDlgBar", RTSTR, "计算", RTLONG, 100L, 0), got), RTNORM);
  EXPECT_FALSE(got);
  // Missing and mistyped arguments are ignored.
  EXPECT_EQ(Call(acutBuildList(RTSTR, "SetKorDlgBar", 0), got), RTNORM);
  EXPECT_EQ(Call(acutBuildList(RTSTR, "SetKorDlgBarPos", RTSTR, "x", 0), got), RTNORM);
  EXPECT_EQ(Call(acutBuildList(RTSTR, "RestoreKorDlgBar", 0), got), RTNORM);
  EXPECT_EQ(Call(acutBuildList(RTSTR, "RefreshModelView", 0), got), RTNORM);
  EXPECT_FALSE(got);
}

TEST_F(SceneViewerModule, the_observation_window_is_found_again_from_the_number_it_gives) {
  // Created on the heap because the window deletes itself when destroyed; a local object or a
  // delete here would free it wrongly.
  auto* dlg = new CEmulate3DDlg(nullptr);
  ASSERT_TRUE(dlg->CreateWindowed());
  resbuf* args = acutBuildList(RTSTR, "GetKorDlgWnd", 0);
  // Invoked directly rather than through Call, which releases the result without handing it over.
  resbuf* result = nullptr;
  EXPECT_EQ(acedInvoke(args, &result), RTNORM);
  acutRelRb(args);
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->restype, RTLB);
  ASSERT_NE(result->rbnext, nullptr);
  ASSERT_EQ(result->rbnext->restype, RTLONG);
  // The number is copied out before the list holding it is released.
  const auto number = static_cast<std::intptr_t>(result->rbnext->resval.rlong);
  acutRelRb(result);
  EXPECT_EQ(CWndFromHandle(reinterpret_cast<const void*>(number)), dlg);
  dlg->DestroyWindow(); // deletes itself
}

TEST_F(SceneViewerModule, the_dispatcher_keeps_cmdecho_and_blipmode_as_they_were) {
  // All four on/off pairs are tried, so a dispatcher that resets either variable to a fixed value
  // fails in at least one of them.
  for (int echo : {0, 1})
    for (int blip : {0, 1}) {
      SetIntVar("CMDECHO", echo);
      SetIntVar("BLIPMODE", blip);
      bool got = false;
      Call(acutBuildList(RTSTR, "SetKorDlgBarPos", RTLONG, 5L, 0), got);
      EXPECT_EQ(IntVar("CMDECHO"), echo);
      EXPECT_EQ(IntVar("BLIPMODE"), blip);
    }
  // The loop ends with both variables at 1; they are set explicitly so that later tests do not
  // start with BLIPMODE on.
  SetIntVar("CMDECHO", 1);
  SetIntVar("BLIPMODE", 0);
}

TEST_F(SceneViewerModule, pmjt_without_a_floor_table_says_so_and_returns_nothing) {
  AdsOutCapture out;
  bool got = true;
  EXPECT_EQ(Call(acutBuildList(RTSTR, "C:PMJT", 0), got), RTNORM);
  EXPECT_FALSE(got);
  EXPECT_NE(out.Text().find("\n 获取楼层表失败!"), std::string::npos) << out.Text();
}
