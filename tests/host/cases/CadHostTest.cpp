// CadHostTest.cpp - the cadhost program run as users run it: options, scripts, exit status.
#include "platform/draftkernel/RunCommand.h"

#include "base/FileIO.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>

namespace {

struct HostRun {
  std::string out;
  int status;
};

// Runs cadhost with the given arguments, standard input from /dev/null.
HostRun Host(const std::string& args) {
  int raw = 0;
  std::string out = RunCommand(std::string(CADHOST_PATH) + " --data " + VESK_DATA_DIR + " " + args + " </dev/null 2>&1", raw);
  return {out, WIFEXITED(raw) ? WEXITSTATUS(raw) : -1};
}

const std::string kLoad = std::string("--load ") + TEST_PLUGIN_DIR + "libTestPlugA.so," + TEST_PLUGIN_DIR + "libTestPlugB.so";

TEST(CadHost, help_and_version_answer_and_bad_options_are_refused) {
  const HostRun help = Host("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("usage: cadhost"), std::string::npos);
  const HostRun version = Host("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_NE(version.out.find("cadhost "), std::string::npos);
  EXPECT_EQ(Host("--frobnicate").status, 2);
  EXPECT_EQ(Host("--script").status, 2) << "an option without its value";
  EXPECT_EQ(Host("--script /nonexistent/script.scr").status, 2);
}

TEST(CadHost, commands_of_loaded_plug_ins_run_from_inline_commands) {
  const HostRun r = Host(kLoad + " -c 'TPAHELLO;TPAASK;4;TPBHELLO'");
  EXPECT_EQ(r.status, 0) << r.out;
  // Every plug-in initialises (1) before the first drawing opens, and that drawing is then announced
  // to each of them (3).
  EXPECT_NE(r.out.find("[A1][B1][A3][B3]"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("hello from A"), std::string::npos);
  EXPECT_NE(r.out.find("A got 5100 4"), std::string::npos);
  EXPECT_NE(r.out.find("hello from B"), std::string::npos);
  // At the end: drawings closed (4), then modules unloaded, the last loaded first (2).
  EXPECT_NE(r.out.find("[A4][B4][B2][A2]"), std::string::npos) << r.out;
}

struct ExitCase {
  const char* commands;
  int status;
  const char* why;
};

TEST(CadHost, exit_status_tells_unknown_failed_and_unfinished_commands) {
  const ExitCase cases[] = {
      {"TPAHELLO", 0, "all went well"},
      {"NOSUCH;TPAHELLO", 1, "an unknown command"},
      {"TPAFAIL", 1, "a command that failed"},
      {"TPAASK", 1, "the script ran out in the middle of a prompt"},
      {"TPAASK;^C", 0, "a cancel the script asked for is no failure"},
  };
  for (const ExitCase& c : cases) {
    const HostRun r = Host(kLoad + " -c '" + c.commands + "'");
    EXPECT_EQ(r.status, c.status) << c.why << "\n" << r.out;
  }
}

TEST(CadHost, a_script_file_and_an_explicit_load_list_that_names_a_missing_plug_in) {
  const auto dir = std::filesystem::temp_directory_path() / ("cadhost-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string script = (dir / "run.scr").string();
  ASSERT_TRUE(WriteFileAtomic(script, "# greet\nTPAHELLO\r\nUCS\nS\n存档\n"));
  const HostRun ok = Host(kLoad + " --script " + script);
  EXPECT_EQ(ok.status, 0) << ok.out;
  EXPECT_NE(ok.out.find("hello from A"), std::string::npos);
  EXPECT_NE(ok.out.find("存档"), std::string::npos) << "answers are echoed";
  const HostRun missing = Host("--load NoSuchPlugIn -c TPAHELLO");
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.out.find("NoSuchPlugIn"), std::string::npos);
  std::filesystem::remove_all(dir);
}

TEST(CadHost, the_sample_run_writes_its_picture_and_copy_and_save_rewrites_drawings) {
  const auto dir = std::filesystem::temp_directory_path() / ("cadhost-sample-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string src = std::string(VESK_SOURCE_ROOT) + "/samples/host-demo/";
  int raw = 0;
  const std::string out = RunCommand("cd '" + dir.string() + "' && " + CADHOST_PATH + " --data " + VESK_DATA_DIR + " " +
                                         src + "plan.dwx --script " + src + "run.scr </dev/null 2>&1",
                                     raw);
  ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << out;
  EXPECT_TRUE(std::filesystem::exists(dir / "plan-picture.svg"));
  ASSERT_TRUE(std::filesystem::exists(dir / "plan-copy.dwx"));
  EXPECT_NE(out.find("找到 8 个"), std::string::npos) << out;
  // The copy opens again, and --save writes it back in place.
  const std::string copy = (dir / "plan-copy.dwx").string();
  const HostRun saved = Host(copy + " --save -c 'ZOOM;E'");
  EXPECT_EQ(saved.status, 0) << saved.out;
  EXPECT_NE(saved.out.find("已保存 " + copy), std::string::npos) << saved.out;
  std::filesystem::remove_all(dir);
}

TEST(CadHost, without_a_script_commands_come_from_standard_input) {
  int raw = 0;
  const std::string out = RunCommand("printf 'TPAHELLO\\nTPAASK\\n6\\n' | " + std::string(CADHOST_PATH) + " --data " +
                                         VESK_DATA_DIR + " " + kLoad + " 2>&1",
                                     raw);
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << out;
  EXPECT_NE(out.find("hello from A"), std::string::npos) << out;
  EXPECT_NE(out.find("A got 5100 6"), std::string::npos) << out;
}

TEST(CadHost, a_drawing_that_cannot_be_opened_fails_the_run) {
  const HostRun r = Host("/nonexistent/plan.dwx -c 'ZOOM;E'");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("plan.dwx"), std::string::npos);
}

} // namespace
