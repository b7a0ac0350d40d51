// Doe2HourlyBench.cpp - the hourly text pages of 32 air-conditioning systems read from a generated
// result file: for each system its SS-A summary and 365 pages of 8 header lines and 24 hour lines
// (about 400,000 lines in all). Target: under 1 s.
#include "simlink/CSysHourlyRes.h"

#include "base/FileIO.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kSystems = 32;

std::string Report() {
  std::string s;
  char line[256];
  for (int i = 0; i < kSystems; ++i) {
    const std::string label = "SYS" + std::to_string(i);
    std::string header = " REPORT- SS-A  SYSTEM MONTHLY LOADS SUMMARY FOR " + label + "   WEATHER FILE- X\n";
    s += header;
  }
  for (int i = 0; i < kSystems; ++i) {
    std::string page = " HR-SYS" + std::to_string(i);
    page.resize(18, ' ');
    page += "= HOURLY-REPORT" + std::string(85, ' ') + "PAGE  1 -  1\n";
    for (int d = 0; d < 365; ++d) {
      s += page;
      for (int k = 0; k < 8; ++k)
        s += "   MONTH DAY HOUR  HEADER\n";
      for (int k = 0; k < 24; ++k) {
        std::snprintf(line, sizeof line, "%3d%4d%14.1f%14.1f%14.1f\n", d + 1, k + 1, -1000.0 - k, 2000.0 + d, 300.0);
        s += line;
      }
      s += "   footer\n1\n";
    }
  }
  return s;
}

void BM_ReadHourlyText(benchmark::State& state) {
  const std::string path = MakeTempFile("hourly", ".out");
  WriteFileAtomic(path, Report());
  for (auto _ : state) {
    CSysHourlyRes res(nullptr);
    res.ReadSsa(path);
    res.ReadHourlyText(path);
    benchmark::DoNotOptimize(res.Find("SYS0")->Cool.A[8759]);
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_ReadHourlyText)->Unit(benchmark::kMillisecond);

} // namespace
