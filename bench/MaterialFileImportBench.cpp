// MaterialFileImportBench.cpp - importing a material file (".mf") into the material library
// browser's grid, a record at a time: reading the records and adding each under its categories with a
// fresh id, as the browser's import does (OpenMaterialFile, ImportGridRecords).
//
// BM_MaterialFileImport is a size series (1,000 to 64,000 records, four times more each step). Every size is timed the same way:
// one import before the timed ones (the first of a process pays for warming the allocator and the
// caches, which a single cold iteration of the largest size would charge to the size), then as many
// as the library runs. Its counter per_record and the fitted complexity (BigO, RMS) show the slope;
// the summary after the rows gives the growth of the time per record from the smallest size to the
// largest from those same rows. Target: the growth at most 2 (linear), 40,000 records in under 2 s
// (each new row's id once walked every row of the grid: 242 s for 40,000 records).
//
// BM_MaterialFileImportMemory imports 64,000 and a million records, each in a process of its own, and
// compares the peak memory the import took with the heap the grid holds when it is done (the library
// it built). Target: peak_vs_library at most 1.5 (the file's bytes and one record beside the grid; the
// records were once held three times over: 2.2 GB and 36 s for a million). Its counters cold_cpu_us
// and cold_wall_us per record are the import's own time in that fresh process; the summary gives their
// growth from the smaller size to the larger. A fresh process touches every page of the library for the
// first time (about 1.3 kB a record), and on a virtual machine a first touch costs several times what
// the warm series above pays for the same record, whose pages the previous import left mapped: the
// cold time per record is to be compared with the cold one, not with the warm series (a million
// records, 12.8 s wall where the warm series predicts 3.3 s; with the heap on huge pages,
// GLIBC_TUNABLES=glibc.malloc.hugetlb=1, 7.8 s). Target: the cold growth at most 2 (linear).
#include "browsers/GridRecordFile.h"
#include "browsers/MatLibFile.h"
#include "grids/TMatGrid.h"

#include "base/Cp936.h"
#include "base/FileIO.h"
#include "ui/CWnd.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

// An archived narrow text: its length in one byte, then its code-page-936 bytes.
std::string Narrow(const std::string& utf8) {
  std::string cp;
  Cp936FromUtf8(utf8, cp);
  return std::string(1, static_cast<char>(cp.size())) + cp;
}

// A material file of n records spread over 8 categories of 5 subcategories each.
std::string MaterialFile(int n) {
  std::string bytes;
  for (int i = 0; i < 4; ++i)
    bytes.push_back(static_cast<char>((static_cast<uint32_t>(n) >> (8 * i)) & 0xFF));
  for (int i = 0; i < n; ++i) {
    bytes += Narrow("类" + std::to_string(i % 8) + "\\子类" + std::to_string(i % 5));
    const std::vector<std::string> texts = {"材料" + std::to_string(i), std::to_string(i + 1), "", "1400.0",
                                            "0.580", "1050.0", "7.920", "", "0.0000", "", "7", "导入"};
    for (const std::string& t : texts)
      bytes += Narrow(t);
  }
  return bytes;
}

// One import into a fresh grid, as the browser makes it; the rows added.
int ImportOnce(const std::string& path, TMatGrid& grid) {
  GridRecordFileReader file;
  std::vector<std::string> refused;
  std::string error;
  int held = 0;
  if (!OpenMaterialFile(path, file, refused, error, held))
    return -1;
  return ImportGridRecords(grid, file);
}

int ImportOnce(const std::string& path) {
  CWnd parent;
  parent.CreateChild(nullptr, 1);
  TMatGrid grid(nullptr, true);
  grid.Create(&parent, 1059);
  return ImportOnce(path, grid);
}

std::map<int, double> g_perRecord;     // seconds per record by size, from the rows
std::map<int, double> g_coldPerRecord; // the same of an import in a fresh process (CPU), from the rows

void BM_MaterialFileImport(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string path = MakeTempFile("materials-bench-", ".mf");
  WriteFileAtomic(path, MaterialFile(n));
  if (ImportOnce(path) != n) { // the warm-up, untimed
    state.SkipWithError("the import did not add every record");
    std::remove(path.c_str());
    return;
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(ImportOnce(path));
  std::remove(path.c_str());
  state.SetComplexityN(n);
  state.counters["per_record"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MaterialFileImport)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Arg(64000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// Resident bytes of this process now.
double ResidentBytes() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
      resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE));
}

double Seconds(clockid_t clock) {
  timespec t{};
  ::clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// In a process of its own (this program started again with --import-memory FILE): the peak resident
// memory the import took above the process before it, and the heap the grid holds when it is done.
int MeasureImportMemory(const char* path) {
  CWnd parent;
  parent.CreateChild(nullptr, 1);
  TMatGrid grid(nullptr, true);
  grid.Create(&parent, 1059);
  const double before = ResidentBytes();
  const double heapBefore = static_cast<double>(mallinfo2().uordblks);
  const double cpuBefore = Seconds(CLOCK_PROCESS_CPUTIME_ID), wallBefore = Seconds(CLOCK_MONOTONIC);
  const int rows = ImportOnce(path, grid);
  const double cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpuBefore, wall = Seconds(CLOCK_MONOTONIC) - wallBefore;
  struct rusage use {};
  ::getrusage(RUSAGE_SELF, &use);
  std::printf("%.0f %.0f %d %.6f %.6f\n", static_cast<double>(use.ru_maxrss) * 1024.0 - before,
              static_cast<double>(mallinfo2().uordblks) - heapBefore, rows, cpu, wall);
  return rows >= 0 ? 0 : 1;
}

void BM_MaterialFileImportMemory(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string path = MakeTempFile("materials-memory-", ".mf");
  WriteFileAtomic(path, MaterialFile(n));
  double peak = 0, library = 0, cpu = 0, wall = 0;
  int rows = -1;
  for (auto _ : state) {
    const std::string command = "/proc/" + std::to_string(::getpid()) + "/exe --import-memory '" + path + "'";
    FILE* child = ::popen(command.c_str(), "r");
    if (!child || std::fscanf(child, "%lf %lf %d %lf %lf", &peak, &library, &rows, &cpu, &wall) != 5)
      rows = -1;
    if (child)
      ::pclose(child);
  }
  std::remove(path.c_str());
  if (rows != n) {
    state.SkipWithError("the import in a process of its own failed");
    return;
  }
  state.counters["peak_bytes_per_record"] = peak / n;
  state.counters["library_bytes_per_record"] = library / n;
  state.counters["peak_vs_library"] = library > 0 ? peak / library : 0.0;
  state.counters["cold_cpu_us"] = cpu / n * 1e6;
  state.counters["cold_wall_us"] = wall / n * 1e6;
}
BENCHMARK(BM_MaterialFileImportMemory)->Arg(64000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kSecond);

// Keeps the time per record of each size of the series from the rows the library reports.
class Rows : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.error_occurred)
        continue;
      if (r.run_name.function_name == "BM_MaterialFileImport") {
        const auto c = r.counters.find("per_record");
        if (c != r.counters.end())
          g_perRecord[static_cast<int>(r.complexity_n)] = c->second.value;
      } else if (r.run_name.function_name == "BM_MaterialFileImportMemory") {
        const auto c = r.counters.find("cold_cpu_us");
        if (c != r.counters.end())
          g_coldPerRecord[std::stoi(r.run_name.args)] = c->second.value * 1e-6;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

} // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--import-memory")
    return MeasureImportMemory(argv[2]);
  benchmark::Initialize(&argc, argv);
  Rows rows;
  benchmark::RunSpecifiedBenchmarks(&rows);
  benchmark::Shutdown();
  const auto growth = [](const char* what, const std::map<int, double>& perRecord) {
    if (perRecord.size() < 2)
      return;
    const auto first = perRecord.begin();
    const auto last = std::prev(perRecord.end());
    std::printf("%s per record: %.2f us at %d records, %.2f us at %d records: growth %.2f (from the rows above)\n",
                what, first->second * 1e6, first->first, last->second * 1e6, last->first, last->second / first->second);
  };
  growth("warm", g_perRecord);
  growth("cold (a process of its own, CPU)", g_coldPerRecord);
  return 0;
}
