// PlatformBaseBench.cpp - speed of the code-page-936 helpers, which run on every text read or written,
// and of reading ini files and the per-user settings file as they grow.
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/IniFile.h"
#include "base/SettingsStore.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

const std::string kMixed = "北京-海淀区 外墙1 Wall-200mm 加气混凝土砌块（B06级）";

void BM_Cp936FromUtf8(benchmark::State& state) {
  std::string out;
  for (auto _ : state) {
    Cp936FromUtf8(kMixed, out);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_Cp936FromUtf8);

void BM_Utf8FromCp936(benchmark::State& state) {
  std::string enc;
  Cp936FromUtf8(kMixed, enc);
  for (auto _ : state)
    benchmark::DoNotOptimize(Utf8FromCp936(enc));
}
BENCHMARK(BM_Utf8FromCp936);

void BM_Cp936Compare(benchmark::State& state) {
  const std::string other = "北京-朝阳区 外墙2";
  for (auto _ : state)
    benchmark::DoNotOptimize(Cp936Compare(kMixed, other));
}
BENCHMARK(BM_Cp936Compare);

// Ini files of n sections of two keys each, read (BM_IniRead), and read with every section's key
// looked up once (BM_IniReadAndLookUp); a settings file of n keys of two values each, a registry of
// the chart server or a user's settings grown large, read (BM_SettingsStoreRead). Each is a size
// series timed the same way at every size: one untimed run first (the first run of a process pays
// for warming the allocator and the caches, which one cold iteration of the largest size would charge
// to the size), then as many as the library runs. The counter per_item and the fitted complexity
// (BigO, RMS) show the slope; the summary after the rows gives, from those rows, the growth of the
// time per item from the smallest size to the largest. Targets: each series linear in the file's
// size, its fitted complexity N with an RMS of at most 10% and the growth of the time per item at
// most 4 (what remains is the processor's caches, which a file of 100,000 sections or 200,000 keys no
// longer fits; each section header once scanned the sections before it, 21.6 s for 100,000
// sections, and each key line the keys before it, 26 s for 40,000 keys: growths of hundreds), and
// 200,000 keys read in under 2 s.
std::string IniText(int n, std::vector<std::string>& names) {
  std::string text;
  for (int i = 0; i < n; ++i) {
    names.push_back("Room" + std::to_string(i));
    text += "[" + names.back() + "]\r\nArea=" + std::to_string(i % 97) + ".5\r\nUse=起居室\r\n";
  }
  std::string bytes;
  Cp936FromUtf8(text, bytes);
  return bytes;
}

void PerItem(benchmark::State& state, int n) {
  state.SetComplexityN(n);
  state.counters["per_item"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void ReadIni(const std::string& bytes) {
  IniFile ini;
  ini.Parse(bytes, "rooms.ini");
  benchmark::DoNotOptimize(ini);
}

void BM_IniRead(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<std::string> names;
  const std::string bytes = IniText(n, names);
  ReadIni(bytes); // the warm-up, untimed
  for (auto _ : state)
    ReadIni(bytes);
  PerItem(state, n);
}
BENCHMARK(BM_IniRead)->Arg(1000)->Arg(4000)->Arg(16000)->Arg(64000)->Arg(100000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

double ReadIniAndLookUp(const std::string& bytes, const std::vector<std::string>& names) {
  IniFile ini;
  ini.Parse(bytes, "rooms.ini");
  double sum = 0;
  for (const std::string& name : names)
    sum += ini.GetDouble(name, "area");
  return sum;
}

void BM_IniReadAndLookUp(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<std::string> names;
  const std::string bytes = IniText(n, names);
  benchmark::DoNotOptimize(ReadIniAndLookUp(bytes, names)); // the warm-up, untimed
  for (auto _ : state)
    benchmark::DoNotOptimize(ReadIniAndLookUp(bytes, names));
  PerItem(state, n);
}
BENCHMARK(BM_IniReadAndLookUp)->Arg(1000)->Arg(4000)->Arg(16000)->Arg(64000)->Arg(100000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

void BM_SettingsStoreRead(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::string text = "; per-user settings\n";
  for (int i = 0; i < n; ++i)
    text += "\n[Software\\Classes\\CLSID\\{" + std::to_string(i) + "}]\n@=\"Chart " + std::to_string(i) +
            "\"\n\"m_iCurSel\"=dword:" + std::string(8 - std::to_string(i % 10).size(), '0') +
            std::to_string(i % 10) + "\n";
  const std::string path = MakeTempFile("settings-bench-", ".reg");
  WriteFileAtomic(path, text);
  {
    SettingsStore warm(path); // the warm-up, untimed
    benchmark::DoNotOptimize(warm);
  }
  for (auto _ : state) {
    SettingsStore store(path);
    benchmark::DoNotOptimize(store);
  }
  std::remove(path.c_str());
  PerItem(state, n);
}
BENCHMARK(BM_SettingsStoreRead)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Arg(64000)
    ->Arg(200000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// The time per item of every size of each series, from the rows the library reports.
std::map<std::string, std::map<std::int64_t, double>> g_perItem;

class Rows : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.error_occurred)
        continue;
      const auto c = r.counters.find("per_item");
      if (c != r.counters.end())
        g_perItem[r.run_name.function_name][r.complexity_n] = c->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Rows rows;
  benchmark::RunSpecifiedBenchmarks(&rows);
  benchmark::Shutdown();
  for (const auto& [name, sizes] : g_perItem) {
    if (sizes.size() < 2)
      continue;
    const auto first = sizes.begin();
    const auto last = std::prev(sizes.end());
    std::printf("%s per item: %.3f us at %lld, %.3f us at %lld: growth %.2f (from the rows above)\n", name.c_str(),
                first->second * 1e6, static_cast<long long>(first->first), last->second * 1e6,
                static_cast<long long>(last->first), last->second / first->second);
  }
  return 0;
}
