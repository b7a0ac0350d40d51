// ChildProcessTest.cpp - starting real programs from an argument vector, exit codes, a missing
// program, killing a child and its descendants.
#include "base/ChildProcess.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Everything a pipe gives until its end.
std::string ReadAll(int fd) {
  std::string text;
  char buffer[512];
  ssize_t n = 0;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
    text.append(buffer, static_cast<size_t>(n));
  return text;
}

// Whether a process with that id still runs (a zombie does not count: it has ended).
bool Running(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  if (!std::getline(in, stat))
    return false;
  const size_t close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
}

// Polls (a few ms at a time, two seconds at most) until `parent` has `count` children.
std::vector<pid_t> WaitForChildren(pid_t parent, size_t count) {
  std::vector<pid_t> ids;
  for (int i = 0; i < 400; ++i) {
    ids = ChildProcessIds(parent);
    if (ids.size() >= count)
      break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return ids;
}

TEST(ChildProcess, ExitCodesOfRealPrograms) {
  struct Case {
    std::vector<std::string> argv;
    int code;
  };
  const Case cases[] = {
      {{"/bin/true"}, 0},
      {{"/bin/false"}, 1},
      {{"/bin/sh", "-c", "exit 3"}, 3},
      {{"true"}, 0}, // a bare name is looked up on PATH
      {{"/bin/sh", "-c", "kill -TERM $$"}, 128 + 15},
  };
  for (const Case& c : cases) {
    CChildProcess p;
    std::string error;
    ASSERT_TRUE(p.Start(c.argv, "", false, error)) << c.argv.back() << ": " << error;
    EXPECT_GT(p.GetPid(), 0);
    EXPECT_EQ(p.Wait(), c.code) << c.argv.back();
    EXPECT_EQ(p.Wait(), c.code) << "a second wait gives the same code";
    EXPECT_FALSE(p.Kill()) << "a child waited for is never signalled";
  }
}

TEST(ChildProcess, ArgumentsReachTheProgramUnparsedAndOutputsArePiped) {
  char tmpl[] = "/tmp/vesk-child-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl;
  CChildProcess p;
  std::string error;
  // Shell characters in an argument are plain text: nothing is run, nothing is made.
  ASSERT_TRUE(p.Start({"/bin/echo", "a; touch made", "$(touch made2)", "`id`"}, dir, true, error)) << error;
  EXPECT_EQ(ReadAll(p.StdOutFd()), "a; touch made $(touch made2) `id`\n");
  // Blanks, quotes and "&" inside one argument: each argument arrives whole, one a line.
  CChildProcess r;
  const std::vector<std::string> args = {"two words", "say \"hi\" 'there'", "a & touch made3", "100%", "^|<>"};
  std::vector<std::string> argv = {"/usr/bin/printf", "%s\n"};
  argv.insert(argv.end(), args.begin(), args.end());
  ASSERT_TRUE(r.Start(argv, dir, true, error)) << error;
  std::string expected;
  for (const std::string& a : args)
    expected += a + "\n";
  EXPECT_EQ(ReadAll(r.StdOutFd()), expected);
  EXPECT_EQ(r.Wait(), 0);
  EXPECT_EQ(ReadAll(p.StdErrFd()), "");
  EXPECT_EQ(p.Wait(), 0);
  struct stat st{};
  EXPECT_NE(::stat((dir + "/made").c_str(), &st), 0);
  EXPECT_NE(::stat((dir + "/made2").c_str(), &st), 0);
  EXPECT_NE(::stat((dir + "/made3").c_str(), &st), 0);

  // The working folder, and standard error on its own pipe.
  CChildProcess q;
  ASSERT_TRUE(q.Start({"/bin/sh", "-c", "pwd; echo 错误 >&2; exit 4"}, dir, true, error)) << error;
  EXPECT_EQ(ReadAll(q.StdOutFd()), dir + "\n");
  EXPECT_EQ(ReadAll(q.StdErrFd()), "错误\n");
  EXPECT_EQ(q.Wait(), 4);
  ::rmdir(dir.c_str());
}

TEST(ChildProcess, MissingProgramOrFolderGivesOneLineAndNoChild) {
  struct Case {
    std::vector<std::string> argv;
    std::string folder;
    std::string error;
  };
  const Case cases[] = {
      {{"/nonexistent/doebdl"}, "", "找不到程序：/nonexistent/doebdl"},
      {{"vesk-no-such-program-here"}, "", "找不到程序：vesk-no-such-program-here"},
      {{"/bin/true"}, "/nonexistent/folder", "工作文件夹不存在：/nonexistent/folder"},
      {{}, "", "没有要运行的程序"},
  };
  for (const Case& c : cases) {
    CChildProcess p;
    std::string error;
    EXPECT_FALSE(p.Start(c.argv, c.folder, true, error));
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(p.GetPid(), 0);
    EXPECT_EQ(p.StdOutFd(), -1);
    EXPECT_EQ(p.Wait(), -1);
  }
  CChildProcess p;
  std::string error;
  EXPECT_FALSE(p.Start({"/nonexistent/x"}, "", false, error));
  EXPECT_EQ(p.GetStartError(), ENOENT);
}

TEST(ChildProcess, KillEndsARunningChildAndTheDestructorLeavesNoZombie) {
  CChildProcess p;
  std::string error;
  ASSERT_TRUE(p.Start({"/bin/sleep", "30"}, "", false, error)) << error;
  int code = 0;
  EXPECT_FALSE(p.TryWait(code));
  std::string again;
  EXPECT_FALSE(p.Start({"/bin/true"}, "", false, again)) << "one child at a time";
  EXPECT_TRUE(p.Kill());
  EXPECT_EQ(p.Wait(), 128 + 9);
  EXPECT_TRUE(p.TryWait(code));
  EXPECT_EQ(code, 128 + 9);

  pid_t pid = 0;
  {
    CChildProcess q;
    ASSERT_TRUE(q.Start({"/bin/sleep", "30"}, "", true, error)) << error;
    pid = q.GetPid();
  }
  // Killed and waited for: the id is gone entirely, not left as a zombie.
  EXPECT_FALSE(::access(("/proc/" + std::to_string(pid)).c_str(), F_OK) == 0);
}

TEST(ChildProcess, KillProcessTreeEndsDescendantsAndLeavesTheRoot) {
  EXPECT_EQ(KillProcessTree(0), 0);
  CChildProcess p;
  std::string error;
  // Two children, one with a child of its own; the root runs on after they are gone.
  ASSERT_TRUE(p.Start({"/bin/sh", "-c", "sleep 30 & sh -c 'sleep 30 & wait' & wait; sleep 30"}, "", false, error));
  const std::vector<pid_t> children = WaitForChildren(p.GetPid(), 2);
  ASSERT_EQ(children.size(), 2u);
  // The inner sh needs a moment to start its sleep.
  std::vector<pid_t> all;
  for (int i = 0; i < 400 && all.size() < 3; ++i) {
    all = children;
    for (pid_t c : children)
      for (pid_t g : ChildProcessIds(c))
        all.push_back(g);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(KillProcessTree(p.GetPid()), 3);
  int code = 0;
  EXPECT_FALSE(p.TryWait(code)) << "the root is left to the caller";
  for (int i = 0; i < 400; ++i) {
    bool any = false;
    for (pid_t id : all)
      any = any || Running(id);
    if (!any)
      break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  for (pid_t id : all)
    EXPECT_FALSE(Running(id)) << id;
  EXPECT_TRUE(p.Kill());
  EXPECT_EQ(p.Wait(), 128 + 9);
}

TEST(ChildProcess, KillGroupEndsAShellAndItsProgramsAndReapsThem) {
  CChildProcess p;
  std::string error;
  // A shell running a program in the foreground, as a batch file does: killing the shell alone
  // would leave the program running.
  ASSERT_TRUE(p.Start({"/bin/sh", "-c", "sleep 30; echo never"}, "", false, error)) << error;
  const std::vector<pid_t> children = WaitForChildren(p.GetPid(), 1);
  ASSERT_EQ(children.size(), 1u);
  EXPECT_TRUE(p.KillGroup());
  EXPECT_EQ(p.Wait(), 128 + 9);
  EXPECT_FALSE(p.KillGroup()) << "a child waited for is never signalled";
  for (int i = 0; i < 400 && Running(children[0]); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_FALSE(Running(children[0])) << "the shell's program went with its group";
  // The shell itself is reaped: no zombie is left under this process.
  EXPECT_NE(::access(("/proc/" + std::to_string(p.GetPid())).c_str(), F_OK), 0);
}

TEST(ChildProcess, SystemErrorTextIsTheSystemsEnglishText) {
  EXPECT_EQ(SystemErrorText(ENOENT), "No such file or directory");
  EXPECT_EQ(SystemErrorText(EACCES), "Permission denied");
  EXPECT_NE(SystemErrorText(99999).find("99999"), std::string::npos);
}

} // namespace
