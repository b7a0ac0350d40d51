// BenchProcess.h - a program run by a whole-run benchmark in a process of its own: its wall and CPU
// seconds, its peak memory and the CPU seconds of each command as the host measured them
// (cadhost --times), and the median of several runs.
#pragma once

#include "base/FileIO.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// One process run, or the medians of several.
struct BenchRun {
  bool ok = false;
  double wall = 0, cpu = 0; // s
  double peakMb = 0;
  double ownCpu = -1; // s, the command's own as the host measured it (-1: none ran)
};

inline double BenchMedian(std::vector<double> v) {
  if (v.empty())
    return 0.0;
  std::sort(v.begin(), v.end());
  const std::size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : 0.5 * (v[m - 1] + v[m]);
}

// The building sizes a run measures: VESK_BENCH_ROOMS's comma-separated counts, else `defaults`.
inline std::vector<int> BenchSizes(const char* defaults) {
  std::vector<int> sizes;
  const char* env = std::getenv("VESK_BENCH_ROOMS");
  const std::string list = env && *env ? env : defaults;
  for (std::size_t at = 0; at <= list.size();) {
    const std::size_t comma = std::min(list.find(',', at), list.size());
    const int n = std::atoi(list.substr(at, comma - at).c_str());
    if (n > 0)
      sizes.push_back(n);
    at = comma + 1;
  }
  return sizes;
}

// Runs a program with its output to `log`; CPU time and peak memory of that process alone.
inline BenchRun BenchSpawn(const std::vector<std::string>& args, const std::filesystem::path& workDir,
                           const std::filesystem::path& log) {
  BenchRun r;
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(workDir.c_str()) != 0)
      _exit(127);
    const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      ::dup2(fd, 1);
      ::dup2(fd, 2);
      ::close(fd);
    }
    const int in = ::open("/dev/null", O_RDONLY);
    if (in >= 0)
      ::dup2(in, 0);
    std::vector<char*> argv;
    for (const std::string& a : args)
      argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    _exit(127);
  }
  if (pid < 0)
    return r;
  int status = 0;
  struct rusage use {};
  if (::wait4(pid, &status, 0, &use) != pid)
    return r;
  r.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  r.cpu = static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
          static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) * 1e-6;
  r.peakMb = static_cast<double>(use.ru_maxrss) / 1024.0;
  r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return r;
}

// The CPU seconds the host wrote for each command (cadhost --times: NAME<tab>CPU<tab>wall a line),
// by name; the last run of a name counts.
inline std::map<std::string, double> BenchCommandTimes(const std::filesystem::path& times) {
  std::map<std::string, double> own;
  std::string lines;
  if (!ReadFileBytes(times.string(), lines))
    return own;
  for (std::size_t at = 0; at < lines.size();) {
    const std::size_t end = std::min(lines.find('\n', at), lines.size());
    const std::string line = lines.substr(at, end - at);
    const std::size_t tab = line.find('\t');
    if (tab != std::string::npos)
      own[line.substr(0, tab)] = std::strtod(line.c_str() + tab + 1, nullptr);
    at = end + 1;
  }
  return own;
}
