// ReportKillRunTest.cpp - JNBG killed at each kind of file it makes: cadhost and the programs it
// started are stopped (SIGKILL to its process group) the moment the first file of each kind its run
// makes appears in the temporary folder or the project folder. The next start of cadhost on the project leaves none of the killed run's temporary
// files, in either folder; the user's files of such names stay.
#include "platform/office/OfficeTestSupport.h"

#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using officetest::TempFolder;

namespace {

std::set<std::string> Files(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.is_regular_file())
      names.insert(e.path().filename().string());
  return names;
}

// A file's kind: its name without digits, so that the files of one step of a run (a room type's
// "space-<pid>.<proof>.sp", each its own) are one kind.
std::string KindOf(const std::string& name) {
  std::string kind;
  for (const char c : name)
    if (!(c >= '0' && c <= '9') && !(c >= 'a' && c <= 'f'))
      kind += c;
  return kind;
}

// Runs JNBG on the project in `project`, killing cadhost as the `stopAt`-th file appears in either
// folder (never when stopAt is 0); answers whether it was killed there (false: the run ended
// before), and the names of the files that appeared, in order, in `names`.
bool RunJnbgKilledAt(const std::string& project, const std::string& temp, int stopAt, std::vector<std::string>& names) {
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  EXPECT_GE(watch, 0);
  inotify_add_watch(watch, temp.c_str(), IN_CREATE | IN_MOVED_TO);
  inotify_add_watch(watch, project.c_str(), IN_CREATE | IN_MOVED_TO);
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    setpgid(0, 0); // a group of its own: the kill ends the run with the programs it started
    if (chdir(project.c_str()) != 0)
      _exit(127);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    const std::string data = std::string(VESK_SOURCE_DIR) + "/data";
    execl(CADHOST_PATH, CADHOST_PATH, "--data", data.c_str(), "--load", "ClimateTables,EnergyModel,ComplianceBook,CityLedger",
          "residential-2storey.dwx", "-c", "JNBG;0", static_cast<char*>(nullptr));
    _exit(127);
  }
  int seen = 0;
  bool killed = false;
  for (;;) {
    pollfd p{watch, POLLIN, 0};
    if (poll(&p, 1, 20) > 0) {
      alignas(inotify_event) char buf[8192];
      const ssize_t n = read(watch, buf, sizeof buf);
      for (ssize_t at = 0; at < n && !killed;) {
        const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
        if (!(e->mask & IN_ISDIR)) {
          names.emplace_back(e->len ? e->name : "");
          if (++seen == stopAt) {
            kill(-child, SIGKILL);
            kill(child, SIGKILL);
            killed = true;
          }
        }
        at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      }
    }
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child)
      break;
  }
  // The programs of the killed group are gone before the next start.
  for (int i = 0; killed && i < 500 && kill(-child, 0) == 0; ++i)
    usleep(10000);
  close(watch);
  return killed;
}

} // namespace

TEST(ReportKillRun, jnbg_killed_at_each_file_it_makes_leaves_nothing_after_the_next_start) {
  const std::string temp = GetTempFolder();
  const std::vector<std::string> users = {"space-1.sp", "xlib-999999.0123456789abcdef.MAP"};
  for (const std::string& name : users)
    ASSERT_TRUE(WriteFileAtomic(temp + name, "the user's"));
  // A whole run first: the files it makes, in order; each kind's first file is a step to kill at.
  std::vector<int> stops;
  {
    TempFolder sample;
    fs::copy(std::string(VESK_SOURCE_DIR) + "/samples/residential", sample.Path(), fs::copy_options::recursive);
    std::vector<std::string> names;
    ASSERT_FALSE(RunJnbgKilledAt(sample.Path(), temp, 0, names));
    std::set<std::string> kinds;
    for (size_t i = 0; i < names.size(); ++i)
      if (kinds.insert(KindOf(names[i])).second)
        stops.push_back(static_cast<int>(i) + 1);
    ASSERT_GE(stops.size(), 3u) << "the report's temporary files and its document";
  }
  int steps = 0;
  for (const int stopAt : stops) {
    SCOPED_TRACE("killed at file " + std::to_string(stopAt));
    TempFolder sample;
    fs::copy(std::string(VESK_SOURCE_DIR) + "/samples/residential", sample.Path(), fs::copy_options::recursive);
    const std::set<std::string> tempBefore = Files(temp), projectBefore = Files(sample.Path());
    std::vector<std::string> names;
    if (!RunJnbgKilledAt(sample.Path(), temp, stopAt, names))
      continue;
    ++steps;
    // The next start: cadhost opens the project's drawing.
    std::string log;
    const std::string next = "cd '" + sample.Path() + "' && " + CADHOST_PATH + " --data '" + VESK_SOURCE_DIR +
                             "/data' --load ClimateTables,EnergyModel residential-2storey.dwx -c 'ZOOM;E' </dev/null 2>&1";
    ASSERT_EQ(officetest::RunCommand(next, &log), 0) << log;
    EXPECT_EQ(Files(temp), tempBefore) << log;
    // In the project folder only the files the killed run put in place whole may stay, never a
    // temporary one of its writes.
    for (const std::string& name : Files(sample.Path()))
      if (!projectBefore.count(name)) {
        EXPECT_EQ(name.find(".tmp."), std::string::npos) << name << "\n" << log;
        EXPECT_EQ(name.find(".new."), std::string::npos) << name << "\n" << log;
      }
  }
  EXPECT_GE(steps, 2) << "JNBG makes a temporary file and its document at least";
  for (const std::string& name : users) {
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(temp + name, bytes)) << name;
    EXPECT_EQ(bytes, "the user's");
    fs::remove(temp + name);
  }
}
