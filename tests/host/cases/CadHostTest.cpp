// CadHostTest.cpp - the cadhost program run as users run it: options, scripts, exit status.
#include "HostProcess.h"

#include "platform/draftkernel/RunCommand.h"

#include "base/FileIO.h"
#include "base/Text.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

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

// The command table a script can use, without opening a drawing or running a command: each
// plug-in's group in load order, then the host's own, one command a line.
TEST(CadHost, list_commands_prints_the_command_table_and_runs_nothing) {
  const HostRun r = Host(kLoad + " --list-commands -c TPAHELLO");
  EXPECT_EQ(r.status, 0) << r.out;
  std::vector<std::string> lines;
  for (const std::string& line : Split(r.out, "\n", false))
    if (line.find('\t') != std::string::npos)
      lines.push_back(line);
  ASSERT_GE(lines.size(), 6u) << r.out;
  const std::vector<std::string> plugIns(lines.begin(), lines.begin() + 5);
  EXPECT_EQ(plugIns, (std::vector<std::string>{"TestPlugA\tTPAHELLO", "TestPlugA\tTPAASK", "TestPlugA\tTPAFAIL",
                                               "TestPlugB\tTPBHELLO", "TestPlugB\tTPBCALL"}))
      << r.out;
  for (const char* host : {"ACAD\tUCS", "ACAD\tQSAVE", "ACAD\tPROPERTIES"})
    EXPECT_NE(std::find(lines.begin() + 5, lines.end(), host), lines.end()) << host;
  EXPECT_EQ(r.out.find("hello from A"), std::string::npos) << "no command ran";
  EXPECT_EQ(r.out.find("[A3]"), std::string::npos) << "no drawing was opened";
  EXPECT_NE(r.out.find("[B2][A2]"), std::string::npos) << "the plug-ins were unloaded" << r.out;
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
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.out.find("NoSuchPlugIn"), std::string::npos);
  std::filesystem::remove_all(dir);
}

// --times: each command run, failed ones too, a line of its name and its CPU and wall seconds; the
// file is written relative to the working folder like any other path of the command line.
TEST(CadHost, times_lists_each_command_run_with_its_cost) {
  const auto dir = std::filesystem::temp_directory_path() / ("cadhost-times-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "costs.txt").string();
  const HostRun r = Host(kLoad + " --times " + file + " -c 'TPAHELLO;TPAFAIL;TPBHELLO'");
  EXPECT_EQ(r.status, 1) << r.out;
  std::string text;
  ASSERT_TRUE(ReadFileBytes(file, text));
  const std::vector<std::string> lines = Split(text, "\n", false);
  ASSERT_EQ(lines.size(), 3u) << text;
  const char* names[] = {"TPAHELLO", "TPAFAIL", "TPBHELLO"};
  for (int i = 0; i < 3; ++i) {
    const std::vector<std::string> fields = Split(lines[i], "\t", false);
    ASSERT_EQ(fields.size(), 3u) << lines[i];
    EXPECT_EQ(fields[0], names[i]);
    for (int k = 1; k < 3; ++k) {
      char* end = nullptr;
      const double seconds = std::strtod(fields[k].c_str(), &end);
      EXPECT_TRUE(*end == '\0' && seconds >= 0.0 && seconds < 60.0) << lines[i];
    }
  }
  EXPECT_EQ(Host("--times").status, 2) << "the option without its file";
  std::filesystem::remove_all(dir);
}

struct LoadFailureCase {
  const char* why;
  const char* args;     // "$P/", "$B/", "$W/": the test plug-in folder, the program's, a private one
  int status;
  const char* named;    // the plug-in or list standard error names with the reason
  const char* reason;
  const char* ran;      // what the run printed when it went on; null: no command may have run
};

// A plug-in that does not load is never passed over in silence: standard error names it and says
// why. One the user named stops the run before any command; one of the data folder's default list
// is left out and the others run.
TEST(CadHost, a_plug_in_that_does_not_load_is_named_with_the_reason) {
  const auto work = std::filesystem::temp_directory_path() / ("cadhost-load-" + std::to_string(::getpid()));
  std::filesystem::create_directories(work / "inst" / "sys");
  std::filesystem::create_directories(work / "bare");
  std::filesystem::create_directory_symlink(std::string(TEST_PLUGIN_DIR), work / "plugs");
  const std::string plugs = std::string(TEST_PLUGIN_DIR);
  // A list's paths lie relative to the list, wherever the run starts.
  ASSERT_TRUE(WriteFileAtomic((work / "mine.lst").string(), "plugs/libTestPlugA.so\n# a comment\n\nNoSuchPlugIn\n"));
  ASSERT_TRUE(WriteFileAtomic((work / "good.lst").string(), "plugs/libTestPlugA.so\n"));
  ASSERT_TRUE(WriteFileAtomic((work / "inst/sys/plugins.lst").string(),
                              "NoSuchPlugIn\n" + plugs + "libTestPlugBad.so\n" + plugs + "libTestPlugA.so\n"));
  const LoadFailureCase cases[] = {
      {"a name on --load", "--load NoSuchPlugIn", 2, "NoSuchPlugIn", "未找到模块", nullptr},
      {"one of two on --load", "--load $P/libTestPlugA.so,NoSuchPlugIn", 2, "NoSuchPlugIn", "未找到模块", nullptr},
      {"an entry point that refuses", "--load $P/libTestPlugBad.so", 2, "libTestPlugBad.so", "初始化失败", nullptr},
      {"a library that is no plug-in", "--load $B/libPlatformBase.so", 2, "libPlatformBase.so", "入口", nullptr},
      {"a list on --load", "--load $W/mine.lst", 2, "NoSuchPlugIn", "listed in", nullptr},
      {"a list that does not exist", "--load $W/none.lst", 2, "none.lst", "cannot be read", nullptr},
      {"the default list", "--data $W/inst", 0, "NoSuchPlugIn", "未找到模块", "hello from A"},
      {"the default list, an entry point that refuses", "--data $W/inst", 0, "libTestPlugBad.so", "初始化失败",
       "hello from A"},
      {"no default list", "--data $W/bare", 1, "plugins.lst", "not found", "未知命令"},
      {"a good list, read from the working folder", "--load good.lst", 0, nullptr, nullptr, "hello from A"},
  };
  for (const LoadFailureCase& c : cases) {
    std::string args = c.args;
    for (const auto& [key, value] : {std::pair<std::string, std::string>{"$P/", plugs},
                                     {"$B/", std::filesystem::path(CADHOST_PATH).parent_path().string() + "/"},
                                     {"$W/", work.string() + "/"}})
      for (std::size_t at; (at = args.find(key)) != std::string::npos;)
        args.replace(at, key.size(), value);
    if (args.find("--data") == std::string::npos)
      args += std::string(" --data ") + VESK_DATA_DIR;
    const HostProcess r = RunHost(args + " -c TPAHELLO", work.string());
    EXPECT_EQ(r.status, c.status) << c.why << "\n" << r.out << r.err;
    if (c.named) {
      // One line that holds both the name and the reason.
      bool found = false;
      for (const std::string& line : Split(r.err, "\n", false))
        found = found || (line.find(c.named) != std::string::npos && line.find(c.reason) != std::string::npos);
      EXPECT_TRUE(found) << c.why << "\n" << r.err;
    } else {
      EXPECT_EQ(r.err, "") << c.why;
    }
    if (c.ran) {
      EXPECT_NE(r.out.find(c.ran), std::string::npos) << c.why << "\n" << r.out;
    } else {
      EXPECT_EQ(r.out.find("TPAHELLO"), std::string::npos) << c.why << ": no command runs\n" << r.out;
      EXPECT_EQ(r.out.find("TPBAD"), std::string::npos) << c.why;
    }
  }
  std::filesystem::remove_all(work);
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
