// MainJobIniBench.cpp - the main job (tools/run-sample.sh: cadhost over the residential sample with
// samples/main-job/run.scr) with the shipped "sys\vesk.ini" and with one grown to 100,000 sections.
// The settings are read key by key dozens of times a run, so an ini layer that parsed the file again
// for every key made the large file cost seconds. Target: counter "ratio" (large / shipped, the two
// jobs timed alternately in one run) at most 2.
#include "base/FileIO.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kSections = 100000;

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// A copy of the shipped data folder; with `sections`, its vesk.ini gets that many sections more
// (each with two keys, as tools' sections have) after the shipped ones.
bool MakeInstall(const fs::path& dir, int sections) {
  std::error_code ec;
  fs::create_directories(dir.parent_path(), ec);
  fs::copy(fs::path(VESK_SOURCE_DIR) / "data", dir, fs::copy_options::recursive, ec);
  if (ec || sections == 0)
    return !ec;
  std::string ini;
  if (!ReadFileBytes((dir / "sys" / "vesk.ini").string(), ini))
    return false;
  ini.reserve(ini.size() + static_cast<size_t>(sections) * 48);
  for (int i = 0; i < sections; ++i)
    ini += "\r\n[Tool" + std::to_string(i) + "]\r\nEnabled=1\r\nPath=tools\\t" + std::to_string(i) + "\r\n";
  return WriteFileAtomic((dir / "sys" / "vesk.ini").string(), ini);
}

// One main job from a fresh working folder; its seconds, or -1 when it failed.
double RunMainJob(const fs::path& data, const fs::path& work) {
  std::error_code ec;
  fs::remove_all(work, ec);
  fs::create_directories(work, ec);
  const std::string top = VESK_SOURCE_DIR;
  const std::string command = "cd " + Quoted(work.string()) + " && env -u VESK_ROOT " + Quoted(CADHOST_PATH) +
                              " --data " + Quoted(data.string()) + " --load " +
                              Quoted(top + "/samples/main-job/load.lst") + " " +
                              Quoted(top + "/samples/residential/residential-2storey.dwx") + " --script " +
                              Quoted(top + "/samples/main-job/run.scr") + " >/dev/null 2>&1 </dev/null";
  const auto start = std::chrono::steady_clock::now();
  const int status = std::system(command.c_str());
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  return status == 0 ? took.count() : -1.0;
}

void BM_MainJobLargeIni(benchmark::State& state) {
  const fs::path scratch = fs::path(GetTempFolder()) / ("mainjob-bench-" + std::to_string(::getpid()));
  const fs::path shipped = scratch / "shipped", large = scratch / "large", work = scratch / "work";
  if (!MakeInstall(shipped, 0) || !MakeInstall(large, kSections)) {
    state.SkipWithError("cannot copy the data folder");
    return;
  }
  double shippedSeconds = 0, largeSeconds = 0;
  for (auto _ : state) {
    const double a = RunMainJob(shipped, work);
    const double b = RunMainJob(large, work);
    if (a < 0 || b < 0) {
      state.SkipWithError(a < 0 ? "the main job fails with the shipped data" : "the main job fails with the large vesk.ini");
      break;
    }
    shippedSeconds += a;
    largeSeconds += b;
  }
  std::error_code ec;
  fs::remove_all(scratch, ec);
  if (shippedSeconds > 0) {
    state.counters["shipped_s"] = shippedSeconds / static_cast<double>(state.iterations());
    state.counters["large_s"] = largeSeconds / static_cast<double>(state.iterations());
    state.counters["ratio"] = largeSeconds / shippedSeconds;
  }
}
BENCHMARK(BM_MainJobLargeIni)->Iterations(3)->Unit(benchmark::kSecond);

} // namespace
