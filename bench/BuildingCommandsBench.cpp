// BuildingCommandsBench.cpp - the commands a user runs on a whole building, from a house-sized
// drawing to a 30,000-room district: generated buildings of 30 storeys of 40, 200 and 1000 rooms
// (vesk-samplegen grid, in a folder with the residential sample's project settings), each command in
// a process of its own (cadhost with the main job's plug-ins): the drawing opened alone ("open"),
// "TJZMJ", "TWinRatio", "GMTJ", "SJTQ" (measured and stored), "TestRep", "JNBG" (the prescriptive
// report), "DCGB" (gbXML export) and the model view "MXGC". The buildings are made before anything is
// timed.
//
// The runs are all made first, before the rows are reported: VESK_BENCH_REPS repetitions (5 unless
// told), each going through every command at every size, the order of the sizes turned by one at
// each repetition, so that a change of the machine's load falls on all sizes alike rather than on
// whichever ran last. A row per command and size gives the medians over the repetitions: the
// process's wall and CPU seconds, the command's own CPU seconds (measured by the host in the same
// process, from the command's start to its end: cadhost --times) and its peak memory. The summary after the rows is made from the same medians: per command the CPU seconds at each size, the ratio of 30x1000 to 30x200,
// the slope of own CPU time against rooms between 30x200 and 30x1000 (ms per 1000 rooms) and its
// exponent (1 for time linear in the rooms). Opening is also compared with the bare XML parse of the
// same file in this process (BM_OpenVsParse/<rooms>: counter open_vs_parse) and its memory given
// per byte of drawing above the host with an empty drawing (summary "bytes per byte"). The gbXML
// export's memory is given per byte of the document it wrote: its process's peak less that of the
// drawing opened alone, over the document's size (summary "DCGB"; the model it builds included).
//
// Last turn's figures: bench/BuildingCommandsBench.last.tsv holds each command's own CPU seconds per
// size as measured at the end of the last turn, with the command line that measured them; the summary
// prints this run's own work beside them (and the ratio), and ends with this run's figures in the
// file's form, to be stored there at the end of a turn.
//
// Targets: every command on 30x1000 within 6 times its time on 30x200; "TJZMJ"'s own work on 30x1000
// under 5 s on one core; opening within 3 times the bare parse and at most 6 bytes of memory per
// byte of drawing; "DCGB" at most 2 bytes of memory per byte of document (it writes the document as
// it makes it). Measure one program at a time on one quiet core: taskset -c N
// build/bin/BuildingCommandsBench (VESK_BENCH_ROOMS=40,200 for fewer sizes, VESK_BENCH_REPS=3 for
// fewer repetitions, VESK_BENCH_COMMANDS=DCGB,TJZMJ for some commands: the drawing opened alone is
// always run, as the base of the memory figures).
#include "BenchProcess.h"

#include "base/FileIO.h"
#include "base/XmlParse.h"
#include "cad/AcApDocManager.h"
#include "draftkernel/ArchEntities.h"

#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kStoreys = 30;

// A command and the script lines that answer its prompts and dialogs.
struct Command {
  const char* name;
  const char* script;
};
const Command kCommands[] = {
    {"open", ""},
    {"TJZMJ", "TJZMJ\n"},
    {"TWinRatio", "TWinRatio\n"},
    {"GMTJ", "GMTJ\n"},
    {"SJTQ", "SJTQ\npress 1089\nOK\n"},
    {"TestRep", "TestRep\n"},
    {"JNBG", "JNBG\n0\n"},
    {"DCGB", "DCGB\nOK\nfile gbxml-export.xml\nbox ok\n"},
    {"MXGC", "MXGC\nin 200 close\n"},
};

using Run = BenchRun;

// The repetitions of every run: VESK_BENCH_REPS (1 to 50), else 5.
int Repetitions() {
  const char* env = std::getenv("VESK_BENCH_REPS");
  const int n = env && *env ? std::atoi(env) : 0;
  return n >= 1 && n <= 50 ? n : 5;
}

double Median(std::vector<double> v) { return BenchMedian(std::move(v)); }

// The medians of the runs; ok only when every run was.
Run MedianRun(const std::vector<Run>& runs) {
  Run m;
  m.ok = !runs.empty();
  std::vector<double> wall, cpu, peak;
  for (const Run& r : runs) {
    m.ok = m.ok && r.ok;
    wall.push_back(r.wall);
    cpu.push_back(r.cpu);
    peak.push_back(r.peakMb);
  }
  m.wall = Median(wall);
  m.cpu = Median(cpu);
  m.peakMb = Median(peak);
  return m;
}

// The commands run: VESK_BENCH_COMMANDS (names separated by commas), else all; "open" always.
bool Selected(const Command& c) {
  const char* env = std::getenv("VESK_BENCH_COMMANDS");
  if (!env || !*env || std::string(c.name) == "open")
    return true;
  const std::string list = "," + std::string(env) + ",";
  return list.find("," + std::string(c.name) + ",") != std::string::npos;
}

std::vector<int> Sizes() {
  return BenchSizes("40,200,1000");
}

const fs::path& Scratch() {
  static const fs::path dir = fs::path(GetTempFolder()) / ("commands-bench-" + std::to_string(::getpid()));
  return dir;
}

Run Spawn(const std::vector<std::string>& args, const fs::path& workDir, const fs::path& log) {
  return BenchSpawn(args, workDir, log);
}

// The folder of a building of `rooms` rooms per storey: its drawing and its project settings, made
// once.
fs::path Building(int rooms) {
  const fs::path dir = Scratch() / ("grid-" + std::to_string(rooms));
  if (fs::exists(dir / "grid.dwx"))
    return dir;
  fs::create_directories(dir);
  const Run a = Spawn({SAMPLEGEN_PATH, "grid", std::to_string(kStoreys), std::to_string(rooms), (dir / "grid.dwx").string()},
                      dir, dir / "samplegen.log");
  const Run b = Spawn({SAMPLEGEN_PATH, "workset", "residential", std::string(VESK_SOURCE_DIR) + "/data", dir.string()}, dir,
                      dir / "workset.log");
  if (!a.ok || !b.ok)
    std::fprintf(stderr, "the building of %d rooms per storey could not be made (see %s)\n", rooms, dir.c_str());
  return dir;
}

// The medians of the runs, by command and rooms per storey, and the command's own CPU seconds; the
// rows and the summary are made from them.
std::map<std::string, std::map<int, Run>> g_runs;
std::map<std::string, std::map<int, double>> g_own;
Run g_empty;                       // the host with an empty drawing
std::map<int, double> g_gbXmlBytes; // the size of the document DCGB wrote, by rooms per storey

Run RunCommand(const Command& c, int rooms) {
  const fs::path dir = rooms > 0 ? Building(rooms) : Scratch();
  fs::create_directories(dir);
  // Outputs of an earlier run would be answered differently (a report gets a new name, an export
  // asks before replacing).
  for (const char* old : {"gbxml-export.xml", "建筑节能计算报告.docx"})
    fs::remove(dir / old);
  const fs::path script = dir / (std::string(c.name) + ".scr");
  WriteFileAtomic(script.string(), c.script);
  const std::string top = VESK_SOURCE_DIR;
  std::vector<std::string> args = {CADHOST_PATH, "--data", top + "/data", "--load", top + "/samples/main-job/load.lst"};
  if (rooms > 0)
    args.push_back((dir / "grid.dwx").string());
  args.push_back("--script");
  args.push_back(script.string());
  // The host writes each command's own CPU seconds, measured in its process from the command's
  // start to its end: the drawing's opening and the host's start and end are not in it.
  const fs::path times = dir / (std::string(c.name) + ".times");
  fs::remove(times);
  args.push_back("--times");
  args.push_back(times.string());
  Run run = Spawn(args, dir, dir / (std::string(c.name) + ".log"));
  if (*c.script) {
    const auto own = BenchCommandTimes(times);
    const auto it = own.find(c.name);
    if (it != own.end())
      run.ownCpu = it->second;
  }
  fs::remove(times);
  return run;
}

// Every command at every size, `reps` times over: each repetition runs the empty host, then each
// command at every size, the sizes in an order turned by one from the repetition before. The
// buildings are made before anything is timed.
void RunAll(const std::vector<int>& sizes, int reps) {
  for (int n : sizes)
    Building(n);
  std::vector<Run> empty;
  std::map<std::string, std::map<int, std::vector<Run>>> runs;
  std::map<std::string, std::map<int, std::vector<double>>> own;
  for (int r = 0; r < reps; ++r) {
    empty.push_back(RunCommand(kCommands[0], 0));
    for (std::size_t k = 0; k < sizes.size(); ++k) {
      const int n = sizes[(k + static_cast<std::size_t>(r)) % sizes.size()];
      for (const Command& c : kCommands) {
        if (!Selected(c))
          continue;
        const Run run = RunCommand(c, n);
        runs[c.name][n].push_back(run);
        if (std::string(c.name) == "DCGB" && run.ok) {
          std::error_code ec;
          const auto bytes = fs::file_size(Building(n) / "gbxml-export.xml", ec);
          if (!ec)
            g_gbXmlBytes[n] = static_cast<double>(bytes);
        }
        if (run.ok && run.ownCpu >= 0)
          own[c.name][n].push_back(run.ownCpu);
      }
    }
  }
  g_empty = MedianRun(empty);
  for (const auto& [name, bySize] : runs)
    for (const auto& [n, list] : bySize) {
      g_runs[name][n] = MedianRun(list);
      if (name == "open")
        g_own[name][n] = g_runs[name][n].cpu;
      else if (own[name][n].size() == list.size())
        g_own[name][n] = Median(own[name][n]);
    }
}

void BM_Command(benchmark::State& state, const Command& c) {
  const int rooms = static_cast<int>(state.range(0));
  const Run r = g_runs[c.name][rooms];
  for (auto _ : state)
    state.SetIterationTime(r.wall);
  if (!r.ok) {
    state.SkipWithError("the command failed (its log is in the benchmark's scratch folder)");
    return;
  }
  state.counters["rooms"] = kStoreys * rooms;
  state.counters["reps"] = Repetitions();
  state.counters["cpu_s"] = r.cpu;
  const auto own = g_own[c.name].find(rooms);
  if (std::string(c.name) != "open" && own != g_own[c.name].end())
    state.counters["own_cpu_s"] = own->second;
  state.counters["peak_MB"] = r.peakMb;
}

void BM_EmptyHost(benchmark::State& state) {
  for (auto _ : state)
    state.SetIterationTime(g_empty.wall);
  state.counters["peak_MB"] = g_empty.peakMb;
}

// Opening the drawing in this process against reading its file and parsing it as XML alone.
std::map<int, double> g_openVsParse;

void BM_OpenVsParse(benchmark::State& state) {
  const int rooms = static_cast<int>(state.range(0));
  const std::string file = (Building(rooms) / "grid.dwx").string();
  RegisterArchEntities();
  double parse = 0, open = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    {
      std::string text, error;
      TiXmlDocument doc;
      if (!ReadFileBytes(file, text, &error) || !ParseXml(doc, text, file, error)) {
        state.SkipWithError(error.c_str());
        return;
      }
    }
    auto t1 = std::chrono::steady_clock::now();
    parse = std::chrono::duration<double>(t1 - t0).count();
    std::string error;
    AcApDocument* previous = acDocManager->curDocument();
    t0 = std::chrono::steady_clock::now();
    AcApDocument* doc = acDocManager->openDocument(file, error);
    t1 = std::chrono::steady_clock::now();
    open = std::chrono::duration<double>(t1 - t0).count();
    if (!doc) {
      state.SkipWithError(error.c_str());
      return;
    }
    acDocManager->closeDocument(doc);
    if (previous)
      acDocManager->setCurDocument(previous);
    state.SetIterationTime(open);
  }
  g_openVsParse[rooms] = open / parse;
  state.counters["parse_s"] = parse;
  state.counters["open_s"] = open;
  state.counters["open_vs_parse"] = open / parse;
}

// Last turn's figures (bench/BuildingCommandsBench.last.tsv): own CPU seconds by command and rooms
// per storey, and the comment lines that say how they were measured.
struct SLastTurn {
  std::vector<std::string> notes;
  std::map<std::string, std::map<int, double>> own;
};

SLastTurn ReadLastTurn() {
  SLastTurn last;
  std::string text;
  if (!ReadFileBytes(std::string(VESK_SOURCE_DIR) + "/bench/BuildingCommandsBench.last.tsv", text))
    return last;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    if (line.empty())
      continue;
    if (line[0] == '#') {
      last.notes.push_back(line);
      continue;
    }
    // command, rooms per storey, own CPU seconds, separated by tabs
    const std::size_t t1 = line.find('\t'), t2 = line.find('\t', t1 == std::string::npos ? t1 : t1 + 1);
    if (t1 == std::string::npos || t2 == std::string::npos)
      continue;
    char* stop = nullptr;
    const long rooms = std::strtol(line.c_str() + t1 + 1, &stop, 10);
    const double seconds = std::strtod(line.c_str() + t2 + 1, &stop);
    if (rooms > 0 && stop != line.c_str() + t2 + 1)
      last.own[line.substr(0, t1)][static_cast<int>(rooms)] = seconds;
  }
  return last;
}

// Each command's own work beside last turn's figure, at every size both have; then this run's figures
// in the stored file's form.
void CompareWithLastTurn() {
  const SLastTurn last = ReadLastTurn();
  std::printf("\nOwn CPU seconds against last turn's (bench/BuildingCommandsBench.last.tsv)");
  if (last.own.empty()) {
    std::printf(": none stored\n");
  } else {
    std::printf(", which were measured so:\n");
    for (const std::string& note : last.notes)
      std::printf("  %s\n", note.c_str());
    std::printf("%-10s %8s %10s %10s %8s\n", "command", "rooms", "own", "last turn", "ratio");
    for (const Command& c : kCommands) {
      const auto stored = last.own.find(c.name);
      if (!Selected(c) || std::string(c.name) == "open" || stored == last.own.end())
        continue;
      for (int n : Sizes()) {
        const auto now = g_own[c.name].find(n);
        const auto was = stored->second.find(n);
        if (now == g_own[c.name].end() || was == stored->second.end())
          continue;
        std::printf("%-10s %8s %10.2f %10.2f %8.2f\n", c.name, ("30x" + std::to_string(n)).c_str(), now->second,
                    was->second, was->second > 0 ? now->second / was->second : 0.0);
      }
    }
  }
  std::printf("\nThis run's figures, to store as the next turn's (command, rooms per storey, own CPU seconds):\n");
  for (const Command& c : kCommands) {
    if (!Selected(c) || std::string(c.name) == "open")
      continue;
    for (int n : Sizes()) {
      const auto now = g_own[c.name].find(n);
      if (now != g_own[c.name].end())
        std::printf("%s\t%d\t%.2f\n", c.name, n, now->second);
    }
  }
}

void Summary() {
  const std::vector<int> sizes = Sizes();
  std::printf("\nSummary (medians over %d repetitions; CPU seconds of each process; own = the command's own CPU seconds,\n"
              "measured in its process by the host from its start to its end):\n",
              Repetitions());
  std::printf("%-10s", "command");
  for (int n : sizes)
    std::printf(" %9s", ("30x" + std::to_string(n)).c_str());
  std::printf(" %9s %9s %13s %8s %9s\n", "1000/200", "own1000", "ms/1000rooms", "exponent", "peak_MB");
  for (const Command& c : kCommands) {
    if (!Selected(c))
      continue;
    const auto& runs = g_runs[c.name];
    std::printf("%-10s", c.name);
    for (int n : sizes) {
      const auto it = runs.find(n);
      if (it == runs.end())
        std::printf(" %9s", "-");
      else
        std::printf(" %9.2f", it->second.cpu);
    }
    const auto a = runs.find(200), b = runs.find(1000);
    const auto oa = g_own[c.name].find(200), ob = g_own[c.name].find(1000);
    if (a != runs.end() && b != runs.end() && oa != g_own[c.name].end() && ob != g_own[c.name].end()) {
      const double ownA = oa->second;
      const double ownB = ob->second;
      const double rooms = kStoreys * (1000.0 - 200.0);
      const double slope = (ownB - ownA) / rooms * 1000.0 * 1000.0; // ms per 1000 rooms
      const double exponent = ownA > 0 && ownB > 0 ? std::log(ownB / ownA) / std::log(1000.0 / 200.0) : 0.0;
      std::printf(" %9.2f %9.2f %13.1f %8.2f %9.0f\n", b->second.cpu / a->second.cpu, ownB, slope, exponent,
                  b->second.peakMb);
    } else {
      std::printf("\n");
    }
  }
  for (int n : sizes) {
    const auto open = g_runs["open"].find(n);
    std::error_code ec;
    const auto bytes = fs::file_size(Scratch() / ("grid-" + std::to_string(n)) / "grid.dwx", ec);
    if (open == g_runs["open"].end() || ec || bytes == 0)
      continue;
    const double perByte = (open->second.peakMb - g_empty.peakMb) * 1024.0 * 1024.0 / static_cast<double>(bytes);
    const auto ratio = g_openVsParse.find(n);
    std::printf("open 30x%d: %.1f MB drawing, %.2f bytes per byte above the empty host (%.0f MB), open/parse %s\n", n,
                static_cast<double>(bytes) / 1048576.0, perByte, g_empty.peakMb,
                ratio == g_openVsParse.end() ? "-" : std::to_string(ratio->second).c_str());
  }
  for (int n : sizes) {
    const auto open = g_runs["open"].find(n), dcgb = g_runs["DCGB"].find(n);
    const auto bytes = g_gbXmlBytes.find(n);
    if (open == g_runs["open"].end() || dcgb == g_runs["DCGB"].end() || bytes == g_gbXmlBytes.end() || bytes->second <= 0)
      continue;
    const double perByte = (dcgb->second.peakMb - open->second.peakMb) * 1024.0 * 1024.0 / bytes->second;
    std::printf("DCGB 30x%d: %.1f MB document, peak %.0f MB, %.2f bytes per byte of document above the drawing opened "
                "alone (target at most 2)\n",
                n, bytes->second / 1048576.0, dcgb->second.peakMb, perByte);
  }
}

} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RunAll(Sizes(), Repetitions());
  benchmark::RegisterBenchmark("empty_host", BM_EmptyHost)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
  for (int n : Sizes()) {
    for (const Command& c : kCommands)
      if (Selected(c))
        benchmark::RegisterBenchmark(("command/" + std::string(c.name)).c_str(), BM_Command, c)
            ->Arg(n)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kSecond);
    benchmark::RegisterBenchmark("BM_OpenVsParse", BM_OpenVsParse)->Arg(n)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Summary();
  CompareWithLastTurn();
  std::error_code ec;
  fs::remove_all(Scratch(), ec);
  return 0;
}
