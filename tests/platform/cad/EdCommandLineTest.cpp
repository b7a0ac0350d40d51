// EdCommandLineTest.cpp - the command stack, running commands by name, posted and synchronous
// commands, and the host's own commands.
#include "cad/AcApDocManager.h"
#include "cad/AcDbObjectId.h"
#include "cad/AcEdCommandStack.h"
#include "cad/EdCommandLine.h"
#include "cad/EdHostCommands.h"
#include "cad/EdPrompts.h"

#include "draftkernel/AddCommand.h"

#include "EdTestScript.h"

#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

std::vector<std::string> g_calls;
void CmdA() { g_calls.push_back("A"); }
void CmdB() { g_calls.push_back("B"); }
void CmdAsk() {
  int n = 0;
  const int rc = acedGetInt("\n数量: ", &n);
  g_calls.push_back("ask " + std::to_string(rc) + " " + std::to_string(n));
}
void CmdThrow() { throw std::runtime_error("boom"); }

// A command stack of its own for the registry rules.
TEST(AcEdCommandStack, names_ignore_case_and_the_last_group_added_wins) {
  AcEdCommandStack st;
  EXPECT_EQ(st.addCommand("G1", "JNBG", "jnbg", 0, CmdA), Acad::eOk);
  EXPECT_EQ(st.addCommand("G2", "jnbg", "本地名", 2, CmdB), Acad::eOk);
  EXPECT_EQ(st.addCommand("G1", "JnBg", nullptr, 0, CmdB), Acad::eDuplicateKey);
  EXPECT_EQ(st.addCommand("G1", "", nullptr, 0, CmdB), Acad::eInvalidInput);
  EXPECT_EQ(st.addCommand("G1", "X", nullptr, 0, nullptr), Acad::eInvalidInput);
  ASSERT_NE(st.lookupCmd("JNBG"), nullptr);
  EXPECT_EQ(st.lookupCmd("JNBG")->groupName, "G2");
  EXPECT_EQ(st.lookupCmd("JNBG")->commandFlags, 2);
  EXPECT_EQ(st.lookupLocalCmd("本地名")->globalName, "jnbg");
  EXPECT_EQ(st.groupsOf("Jnbg"), (std::vector<std::string>{"G2", "G1"}));
  EXPECT_EQ(st.removeGroup("g2"), Acad::eOk);
  EXPECT_EQ(st.lookupCmd("JNBG")->groupName, "G1");
  EXPECT_EQ(st.removeGroup("G2"), Acad::eKeyNotFound) << "removing a missing group is refused quietly";
  EXPECT_EQ(st.removeCmd("G1", "nope"), Acad::eKeyNotFound);
  EXPECT_EQ(st.removeCmd("G1", "jnbg"), Acad::eOk);
  EXPECT_EQ(st.lookupCmd("JNBG"), nullptr);
}

TEST(AcEdCommandStack, a_module_s_leftover_commands_are_removed_with_it) {
  AcEdCommandStack st;
  int a = 0, b = 0;
  st.setRegisteringApp(&a);
  st.addCommand("GA", "C1", nullptr, 0, CmdA);
  st.addCommand("GB", "C2", nullptr, 0, CmdA);
  st.setRegisteringApp(&b);
  st.addCommand("GB", "C3", nullptr, 0, CmdB);
  EXPECT_EQ(st.removeCommandsOf(&a), 2);
  EXPECT_FALSE(st.hasGroup("GA")) << "an emptied group goes too";
  EXPECT_EQ(st.commandsOf("GB").size(), 1u);
}

class EdCommandLineTest : public ::testing::Test {
protected:
  void SetUp() override {
    g_calls.clear();
    EdClearCommandLog();
    EdResetUndoLog();
    ArxCommandTable table[] = {
        {"TA", CmdA, 0}, {"TB", CmdB, 1}, {"TASK", CmdAsk, 0}, {"TTHROW", CmdThrow, 0}, {nullptr, CmdA, 0}};
    EXPECT_EQ(AddCommand("TESTGROUP", table, 5, 0), 4) << "the entry without a name is skipped";
    acDocManager->closeAll();
    acDocManager->newDocument(); // a fresh drawing: no view or system left by another test
  }
  void TearDown() override {
    acedRegCmds()->removeGroup("TESTGROUP");
    EdClearPostedInput();
    acDocManager->closeAll();
  }
};

TEST_F(EdCommandLineTest, add_command_registers_the_table_with_flags_passed_through) {
  ASSERT_NE(acedRegCmds()->lookupCmd("tb"), nullptr);
  EXPECT_EQ(acedRegCmds()->lookupCmd("tb")->commandFlags, 1);
  EXPECT_EQ(acedRegCmds()->lookupCmd("tb")->localName, "TB");
}

TEST_F(EdCommandLineTest, commands_run_by_name_and_report_how_they_ended) {
  EdTestScript s("5\n^C\n");
  EXPECT_EQ(EdRunCommand("._ta"), RTNORM);
  EXPECT_EQ(EdRunCommand("TASK"), RTNORM);
  EXPECT_EQ(EdRunCommand("TASK"), RTCAN);
  EXPECT_EQ(EdRunCommand("TTHROW"), RTERROR);
  EXPECT_EQ(EdRunCommand("NOSUCH"), RTERROR);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A", "ask 5100 5", "ask -5002 0"}));
  EXPECT_NE(s.Output().find("未知命令“NOSUCH”"), std::string::npos);
  EXPECT_NE(s.Output().find("boom"), std::string::npos);
  ASSERT_EQ(EdCommandLog().size(), 5u);
  EXPECT_EQ(EdCommandLog()[4].status, RTERROR);
}

TEST_F(EdCommandLineTest, the_loop_runs_commands_repeats_on_enter_and_stops_when_the_script_runs_out) {
  EdTestScript s("TA\n\nTASK\n");
  const EdLoopResult r = EdCommandLoop();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A", "A", "ask -5002 0"}));
  EXPECT_TRUE(r.ranOutMidPrompt);
  EXPECT_EQ(r.failures, 1);
}

TEST_F(EdCommandLineTest, posted_text_runs_after_the_current_command_with_its_answers) {
  EdTestScript s("8\nTB\n");
  acedPostCommand("\033\033TASK 7\n");
  acedPostCommand(" ");
  const EdLoopResult r = EdCommandLoop();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"ask 5100 7", "ask 5100 8", "B"}))
      << "posted text is read before the script; a lone blank repeats the last command";
  EXPECT_EQ(r.commands, 3);
}

TEST_F(EdCommandLineTest, escape_in_posted_text_drops_what_was_pending) {
  EdTestScript s("");
  acedPostCommand("TA TB");
  acedPostCommand("\033TA\n");
  EdRunPostedCommands();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A"}));
}

TEST_F(EdCommandLineTest, synchronous_ucs_and_view_commands_change_and_restore_the_state) {
  EdTestScript s("");
  EdViewState& v = curDoc()->viewState();
  v.setWorldUcs();
  ASSERT_TRUE(v.setUcs(AcGePoint3d(100, 0, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0)));
  EXPECT_EQ(acedCommand(RTSTR, ".UCS", RTSTR, "S", RTSTR, "_S_UCS_1", RTNONE), RTNORM);
  EXPECT_EQ(acedCommand(RTSTR, ".UCS", RTSTR, "W", RTNONE), RTNORM);
  EXPECT_TRUE(v.isWorldUcs());
  EXPECT_EQ(acedCommand(RTSTR, "-VIEW", RTSTR, "S", RTSTR, "v1", RTSTR, ".PLAN", RTSTR, "W", RTNONE), RTNORM);
  EXPECT_EQ(acedCommand(RTSTR, ".UCS", RTSTR, "R", RTSTR, "_s_ucs_1", 0), RTNORM);
  EXPECT_FALSE(v.isWorldUcs());
  EXPECT_EQ(acedCommand(RTSTR, ".UCS", RTSTR, "R", RTSTR, "missing", RTNONE), RTERROR);
  EXPECT_EQ(acedCommand(RTSTR, ".UCS", RTSTR, "D", RTNONE), RTCAN) << "a prompt without an argument is cancelled";
  EXPECT_TRUE(s.Output().empty()) << "synchronous commands run quietly";
  const auto& log = EdCommandLog();
  ASSERT_GE(log.size(), 7u);
  EXPECT_EQ(log[0].args, (std::vector<std::string>{".UCS", "S", "_S_UCS_1"}));
  EXPECT_TRUE(log[0].synchronous);
  EXPECT_EQ(log[2].args, (std::vector<std::string>{"-VIEW", "S", "v1"}));
  EXPECT_EQ(log[3].args, (std::vector<std::string>{".PLAN", "W"}));
  EXPECT_TRUE(v.hasView("V1"));
}

TEST_F(EdCommandLineTest, undo_groups_are_counted_and_nest) {
  EdTestScript s("");
  acedCommand(RTSTR, "_.UNDO", RTSTR, "_BE", RTNONE);
  acedCommand(RTSTR, "_.UNDO", RTSTR, "BE", RTNONE);
  EXPECT_EQ(EdUndoLog().depth, 2);
  acedCommand(RTSTR, "_.UNDO", RTSTR, "E", RTNONE);
  acedCommand(RTSTR, "_.UNDO", RTSTR, "E", RTNONE);
  acedCommand(RTSTR, "_.UNDO", RTSTR, "E", RTNONE);
  EXPECT_EQ(EdUndoLog().begun, 2);
  EXPECT_EQ(EdUndoLog().ended, 2) << "an end without a group is ignored";
  EXPECT_EQ(EdUndoLog().depth, 0);
}

TEST_F(EdCommandLineTest, zoom_window_and_previous) {
  EdTestScript s("");
  EdViewState& v = curDoc()->viewState();
  v.setWorldUcs();
  v.planView(true);
  const ads_point a = {0, 0, 0}, b = {4000, 2000, 0};
  ASSERT_EQ(acedCommand(RTSTR, "ZOOM", RTSTR, "W", RT3DPOINT, a, RT3DPOINT, b, RTNONE), RTNORM);
  EXPECT_DOUBLE_EQ(v.view().centre.x, 2000.0);
  EXPECT_DOUBLE_EQ(v.view().height, 4000.0);
  ASSERT_EQ(acedCommand(RTSTR, "ZOOM", RTSTR, "P", RTNONE), RTNORM);
  EXPECT_DOUBLE_EQ(v.view().centre.x, 0.0);
}

TEST_F(EdCommandLineTest, picture_export_gets_the_file_and_the_selection) {
  EdTestScript s("");
  std::string gotPath;
  std::size_t gotCount = 99;
  EdPictureExporter previous = EdSetPictureExporter(
      [&](const std::string& p, const std::vector<AcDbObjectId>& ids, std::string&) {
        gotPath = p;
        gotCount = ids.size();
        return true;
      });
  OnScopeExit restore([&previous] { EdSetPictureExporter(previous); });
  // An empty drawing: the selection ends empty and the picture gets no objects.
  EXPECT_EQ(acedCommand(RTSTR, "WMFOUT", RTSTR, "/tmp/1层平面.wmf", RTSTR, "", RTNONE), RTNORM);
  EXPECT_EQ(gotPath, "/tmp/1层平面.wmf");
  EXPECT_EQ(gotCount, 0u);
}

TEST_F(EdCommandLineTest, bad_synchronous_calls_are_refused) {
  EXPECT_EQ(acedCommand(RTNONE), RTERROR);
  EXPECT_EQ(acedCommand(RTSTR, "ZOOM", RTPOINT, static_cast<const double*>(nullptr), RTNONE), RTERROR);
  EXPECT_EQ(acedCommand(RTSTR, "NOSUCHCMD", RTNONE), RTERROR);
}

} // namespace

#include "cad/EdProgressMeter.h"

namespace {

TEST(EdProgressMeter, the_meter_keeps_its_state_and_never_writes_the_command_line) {
  AdsOutCapture out;
  EXPECT_EQ(acedSetStatusBarProgressMeterPos(3), -1) << "no meter runs";
  acedSetStatusBarProgressMeter("正在计算", 0, 10);
  for (int i = 0; i <= 12; ++i)
    acedSetStatusBarProgressMeterPos(i); // past the end is accepted as it is
  EXPECT_TRUE(EdProgress().running);
  EXPECT_EQ(EdProgress().pos, 12);
  EXPECT_EQ(EdProgress().updates, 13);
  acedRestoreStatusBar();
  EXPECT_FALSE(EdProgress().running);
  EXPECT_EQ(out.Text(), "") << "progress lines go to standard error, never into the command line";
}

} // namespace
