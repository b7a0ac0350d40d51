// FetcherAppTest.cpp - LibFetcher's command line, its check interval, its settings and the run
// without a work folder.
#include "core/FetcherApp.h"

#include "libfetcher/FetcherTestSupport.h"

#include "ui/MessageBoxService.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include <sys/wait.h>
#include <unistd.h>

// The tests of this file and the names they take from their suite's namespace.
namespace FetcherAppCases {

using namespace fetchertest;

TEST(FetcherCommandLine, FlagsAndFolders) {
  struct Case {
    std::vector<std::string> args;
    std::string folder;
    bool onlyCheck;
    bool byTime;
  } cases[] = {
      {{}, "", false, false},
      {{"lib", "-oc"}, "lib", true, false},
      {{"/CUBLT", "lib"}, "lib", false, true},
      {{"-OnlyCheck", "/checkupdatebylasttime", "lib"}, "lib", true, true},
      {{"lib", "-Force", "/x"}, "lib", false, false},
      {{"first", "second", "-OC"}, "first", true, false},
      {{"/tmp", "-oc"}, "/tmp", true, false},          // an existing folder, no flag
      {{"/var/lib/x", "-cublt"}, "/var/lib/x", false, true}, // an absolute path, no flag
      {{"-", "lib"}, "-", false, false},
  };
  for (const Case& c : cases) {
    CFetcherCommandLine cmd;
    cmd.Parse(c.args);
    SCOPED_TRACE(c.folder);
    EXPECT_EQ(cmd.m_strWorkFolder, c.folder);
    EXPECT_EQ(cmd.m_bOnlyCheck, c.onlyCheck);
    EXPECT_EQ(cmd.m_bCheckUpdateByLastTime, c.byTime);
  }
}

namespace {

std::string LocalText(std::time_t t, const char* format) {
  std::tm tm{};
  localtime_r(&t, &tm);
  char text[64];
  std::strftime(text, sizeof text, format, &tm);
  return text;
}

} // namespace

TEST(FetcherUpdater, CheckIsDueAfterFourHours) {
  // A fixed noon, away from any change of the clocks.
  std::tm noon{};
  noon.tm_year = 126;
  noon.tm_mon = 5;
  noon.tm_mday = 15;
  noon.tm_hour = 12;
  noon.tm_isdst = -1;
  const std::time_t now = std::mktime(&noon);
  struct Case {
    long long secondsAgo;
    const char* format;
    bool due;
  } cases[] = {
      {3 * 3600 + 59 * 60, "%Y-%m-%dT%H:%M:%S", false},
      {4 * 3600, "%Y-%m-%dT%H:%M:%S", true},
      {3 * 3600 + 59 * 60, "%d/%m/%Y %H:%M:%S", false},
      {4 * 3600, "%d/%m/%Y %H:%M:%S", true},
      {60, "%Y-%m-%d %H:%M:%S", false},
      {-3600, "%Y-%m-%dT%H:%M:%S", true}, // a time in the future
      {-3600, "%d/%m/%Y %H:%M:%S", true},
      {200LL * 24 * 3600, "%Y-%m-%dT%H:%M:%S", true},
  };
  for (const Case& c : cases) {
    const std::string text = LocalText(now - c.secondsAgo, c.format);
    SCOPED_TRACE(text);
    EXPECT_EQ(CFetcherUpdater::IsCheckDue(text, now), c.due);
  }
  // Month first is not read: "06/15/2026" names no month 15.
  for (const char* text : {"", "   ", "yesterday", "06/15/2026 10:00:00", "2026-06-15", "2026-06-15T10:00:00junk"})
    EXPECT_TRUE(CFetcherUpdater::IsCheckDue(text, now)) << text;
}

TEST(FetcherApp, SettingsTakeTheirDefaultsWhenDamaged) {
  TempDir dir;
  const fs::path ini = dir.Path() / "config.ini";
  SFetcherSettings missing = CFetcherApp::ReadSettings(ini.string());
  EXPECT_EQ(missing.autoUpdate, 1);
  EXPECT_EQ(missing.updateTimeInterval, 240);
  EXPECT_EQ(missing.svnRevision, 0);
  EXPECT_EQ(missing.url, "");
  EXPECT_EQ(missing.lastSvn, "");
  WriteFile(ini, "[config]\nAutoUpdate=x1\nUpdateTimeInterval=\nSvnRevision=12\nLastSvn=" + std::string(300, 'a') +
                     "\nLastTime=15/12/2026 08:00:00\ngarbage line\n");
  SFetcherSettings s = CFetcherApp::ReadSettings(ini.string());
  EXPECT_EQ(s.autoUpdate, 1);
  EXPECT_EQ(s.updateTimeInterval, 240);
  EXPECT_EQ(s.svnRevision, 12);
  EXPECT_EQ(s.lastSvn, std::string(255, 'a'));
  EXPECT_EQ(s.lastTime, "15/12/2026 08:00:00");
  EXPECT_EQ(s.refused, std::vector<std::string>{ini.string() + " 中 AutoUpdate 的值“x1”不是有效的整数，按 1 处理。"});
  // A revision longer than an int holds is refused and named, not cut to 999999999.
  WriteFile(ini, "[config]\nSvnRevision=99999999999999999999\n");
  s = CFetcherApp::ReadSettings(ini.string());
  EXPECT_EQ(s.svnRevision, 0);
  EXPECT_EQ(s.refused,
            std::vector<std::string>{ini.string() + " 中 SvnRevision 的值“99999999999999999999”不是有效的整数，按 0 处理。"});
}

// Started without a folder and answered No: nothing is checked or written.
TEST(FetcherApp, NoFolderAnsweredNoChangesNothing) {
  TempDir dir;
  FakeSvn svn(dir.Path() / "bin");
  const fs::path ini = dir.Path() / "lib" / "LibFetcher" / "config.ini";
  WriteFile(ini, "[config]\nLastSvn=file:///nowhere\n");
  const std::string before = ReadFile(ini);
  const fs::path cwd = fs::current_path();
  fs::current_path(dir.Path() / "lib");
  int code = -1;
  std::vector<MessageBoxCall> calls;
  {
    MessageBoxRecorder boxes({IDNO});
    CFetcherApp app((dir.Path() / "bin").string(), MakeFetcherUi());
    code = app.Run({"-cublt"});
    calls = boxes.Calls();
  }
  fs::current_path(cwd);
  EXPECT_EQ(code, 0);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].text, "未指定工作目录! 是否以当前目录作为工作目录？");
  EXPECT_EQ(ReadFile(ini), before);
  EXPECT_FALSE(fs::exists(dir.Path() / "bin" / "canned" / "calls"));
}

// The program run unattended (no terminal): the question takes No.
TEST(FetcherApp, ProgramUnattendedWithoutFolderAnswersNo) {
  TempDir dir;
  const fs::path ini = dir.Path() / "LibFetcher" / "config.ini";
  WriteFile(ini, "[config]\nLastSvn=file:///nowhere\n");
  const auto before = Snapshot(dir.Path());
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (chdir(dir.Path().c_str()) != 0 || !freopen("/dev/null", "r", stdin))
      _exit(99);
    execl(LIBFETCHER_PATH, LIBFETCHER_PATH, static_cast<char*>(nullptr));
    _exit(98);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Snapshot(dir.Path()), before);
}

// No client beside the program and none on the search path: named in one line, nothing changes.
TEST(FetcherApp, MissingClientIsNamedAndChangesNothing) {
  TempDir dir;
  const fs::path lib = dir.Path() / "lib";
  WriteFile(lib / "LibFetcher" / "config.ini", "[config]\nLastSvn=file:///srv/repo\n");
  fs::create_directories(dir.Path() / "bin");
  fs::create_directories(dir.Path() / "empty");
  const auto before = Snapshot(dir.Path());
  const char* oldPath = std::getenv("PATH");
  const std::string saved = oldPath ? oldPath : "";
  setenv("PATH", (dir.Path() / "empty").c_str(), 1);
  const std::string client = CFetcherApp::FindClient((dir.Path() / "bin").string());
  std::vector<std::string> lines;
  SFetcherUi ui = MakeFetcherUi();
  ui.tell = [&](const std::string& line) { lines.push_back(line); };
  const int code = CFetcherApp((dir.Path() / "bin").string(), ui).Run({lib.string(), "-OC"});
  if (oldPath)
    setenv("PATH", saved.c_str(), 1);
  else
    unsetenv("PATH");
  EXPECT_EQ(client, "");
  EXPECT_EQ(code, 0);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("找不到 svn 程序"), std::string::npos);
  EXPECT_EQ(Snapshot(dir.Path()), before);
}

} // namespace FetcherAppCases
