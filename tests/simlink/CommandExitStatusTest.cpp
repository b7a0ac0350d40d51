// CommandExitStatusTest.cpp - cadhost's exit status after the commands of the energy and weather
// tools that fail on the shipped installation (no DOE-2 programs, no DOE-2 weather file, a
// sample without a building area and without constructions for its door and ground floors): each
// prints its own failure and the run exits 1, as a script relies on; a command that did its work
// leaves the status 0.
#include "Doe2TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

// Runs the script lines (";" between them) on a copy of the residential sample with the plug-ins
// of the energy tools; the exit status in `status`.
std::string RunOnSample(const std::string& folder, const std::string& lines, int& status) {
  const std::string cmd = "cd '" + folder + "' && " + CADHOST_PATH + " --data '" + VESK_SOURCE_DIR +
                          "/data' --load EnergyModel,SimulationLink,ClimateCharts residential-2storey.dwx -c '" +
                          lines + "' </dev/null 2>&1";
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

} // namespace

TEST(CommandExitStatus, a_command_that_prints_its_failure_makes_the_run_exit_1) {
  TempFolder dir;
  fs::copy(std::string(VESK_SOURCE_DIR) + "/samples/residential", dir.Path(), fs::copy_options::recursive);
  struct Case {
    const char* lines;
    const char* failure; // what the command prints
    int status;
    bool once; // a DOE-2 run: the failure is its one line, no other layer repeats that it failed
  };
  const Case cases[] = {
      {"NHFX", "建筑面积为零", 1, false},
      {"DOE2", "输出DOE2输入文件失败：房间类型有", 1, true},
      {"NXBS;N;OK", "输出DOE2输入文件失败：房间类型有", 1, true},
      {"HJZYSim;B", "输出DOE2输入文件失败：房间类型有", 1, true},
      {"MNZY;handle=1F", "输出DOE2输入文件失败：房间类型有", 1, true},
      {"QXSJ", "没有DOE-2气象数据文件", 1, false},
      {"ExpDoe2;file x.inp", "输出DOE2输入文件失败：", 1, true},
      {"DOE2QNFJFH;file", "没有DOE-2输出文件：", 1, false},
      // The control: a command that did its work.
      {"Doe2GJ;Doe2GJ", "当前模式：未改进", 0, false},
  };
  for (const Case& c : cases) {
    int status = -1;
    const std::string out = RunOnSample(dir.Path(), c.lines, status);
    EXPECT_EQ(status, c.status) << c.lines << "\n" << out;
    EXPECT_NE(out.find(c.failure), std::string::npos) << c.lines << "\n" << out;
    if (c.once) {
      EXPECT_EQ(FailureLineFaults(out, c.failure), "") << c.lines << "\n" << out;
    }
  }
}
