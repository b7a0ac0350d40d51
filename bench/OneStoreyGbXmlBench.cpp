// OneStoreyGbXmlBench.cpp - the cost of one storey as its rooms grow: a gbXML file of one storey of
// a grid of 3 x 3 m rooms, 3.6 m high (the import corpus's grid office, one storey), at about 10^3,
// 10^4 and 10^5 rooms (32 x 32, 100 x 100, 317 x 316), each run in processes of the host with the
// main job's plug-ins, in a folder with the residential sample's project settings:
//   DRGB   the file drawn into an empty drawing (then saved, not timed);
//   TJZMJ  the drawing DRGB saved, measured;
//   model  the file read as the model of an empty drawing beside it ("LoadGbXml=1") and measured by
//          "TJZMJ": the model read with its storey and room assembly.
// Each figure is the command's own CPU seconds as the host measured it in its process (cadhost
// --times), the median over VESK_BENCH_REPS repetitions (3 unless told), the sizes in an order turned
// by one at each repetition; the peak memory is that of the whole process. The summary gives the
// exponent of each command between neighbouring sizes and from the first to the last (1 for time
// linear in the rooms): log(t2 / t1) / log(n2 / n1).
//
// Targets: every exponent at most 1.15 from 10^3 to 10^5 rooms; 10^5 rooms under 2 GB of peak memory
// in every process. Measure on one quiet core: taskset -c N build/bin/OneStoreyGbXmlBench
// (VESK_BENCH_ROOMS=1000,10000 for fewer sizes, VESK_BENCH_REPS=1 for one repetition). The figures of
// "TJZMJ" at each size are printed as the last rows, to compare one build's results with another's.
// VESK_BENCH_KEEP=1 keeps the scratch folder (its path is printed): each size's drawing DRGB saved
// (rooms-N/drawn/plan.dwx) and the logs of the commands, to compare one build's with another's.
#include "BenchProcess.h"

#include "../tests/core/model/GbXmlCorpus.h"

#include "base/Cp936.h"
#include "base/FileIO.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr double kRoomSide = 3.0; // m
constexpr const char* kCommands[] = {"DRGB", "TJZMJ", "model"};

int Repetitions() {
  const char* env = std::getenv("VESK_BENCH_REPS");
  const int n = env && *env ? std::atoi(env) : 0;
  return n >= 1 && n <= 50 ? n : 3;
}

std::vector<int> Sizes() {
  return BenchSizes("1000,10000,100000");
}

// The grid of about `rooms` rooms: nx x ny, nx the square root rounded up.
void Grid(int rooms, int& nx, int& ny) {
  nx = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(rooms))));
  ny = (rooms + nx - 1) / nx;
}

const fs::path& Scratch() {
  static const fs::path dir = fs::path(GetTempFolder()) / ("one-storey-bench-" + std::to_string(::getpid()));
  return dir;
}

std::string Cadhost() { return CADHOST_PATH; }
std::string Plugins() { return std::string(VESK_SOURCE_DIR) + "/samples/main-job/load.lst"; }

// The installation data, as shipped and as one reading the file beside a drawing as its model; the
// empty drawing with the residential sample's project. False with a line to stderr when not made.
bool Prepare() {
  const fs::path top = VESK_SOURCE_DIR;
  const fs::path data = Scratch() / "data-gbxml";
  fs::create_directories(Scratch());
  fs::copy(top / "data", data, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  const fs::path ini = data / "sys" / "vesk.ini";
  std::string text;
  ReadFileBytes(ini.string(), text, nullptr);
  const std::string section = Cp936FromUtf8Lossy("[基本设置]");
  const std::size_t at = text.find(section);
  if (at == std::string::npos) {
    std::fprintf(stderr, "vesk.ini has no section 基本设置\n");
    return false;
  }
  text.insert(text.find('\n', at) + 1, "LoadGbXml=1\r\n");
  std::ofstream(ini.string(), std::ios::binary | std::ios::trunc) << text;
  const fs::path empty = Scratch() / "empty";
  fs::create_directories(empty);
  fs::copy_file(top / "samples" / "residential" / "qel_workset.ws", empty / "qel_workset.ws");
  BenchSpawn({Cadhost(), "--data", (top / "data").string(), "-c", "SAVEAS;" + (empty / "plan.dwx").string()}, empty,
             empty / "saveas.log");
  if (!fs::exists(empty / "plan.dwx")) {
    std::fprintf(stderr, "the empty drawing could not be made (see %s)\n", (empty / "saveas.log").c_str());
    return false;
  }
  return true;
}

// The folder of a size: its gbXML file, made once.
fs::path SizeFolder(int rooms) {
  const fs::path dir = Scratch() / ("rooms-" + std::to_string(rooms));
  if (fs::exists(dir / "one-storey.xml"))
    return dir;
  fs::create_directories(dir);
  int nx = 0, ny = 0;
  Grid(rooms, nx, ny);
  std::ofstream((dir / "one-storey.xml").string(), std::ios::binary | std::ios::trunc)
      << gbxml_corpus::GridTower(1, nx, ny, kRoomSide).Bytes();
  return dir;
}

// A fresh copy of the empty drawing and its project in `dir`.
void FreshDrawing(const fs::path& dir) {
  fs::create_directories(dir);
  for (const char* f : {"plan.dwx", "qel_workset.ws"})
    fs::copy_file(Scratch() / "empty" / f, dir / f, fs::copy_options::overwrite_existing);
}

// Runs the host on plan.dwx of `dir` with `script`; the command's own CPU seconds in run.ownCpu.
BenchRun RunHost(const fs::path& dir, const std::string& data, const std::string& script, const std::string& command) {
  WriteFileAtomic((dir / "s.scr").string(), script);
  const fs::path times = dir / "times.txt";
  fs::remove(times);
  BenchRun run = BenchSpawn({Cadhost(), "--data", data, "--load", Plugins(), "plan.dwx", "--script", "s.scr", "--times",
                             times.string()},
                            dir, dir / (command + ".log"));
  const auto own = BenchCommandTimes(times);
  const auto it = own.find(command);
  if (it != own.end())
    run.ownCpu = it->second;
  else
    run.ok = false;
  return run;
}

// One run of a command at a size.
BenchRun RunCommand(const std::string& name, int rooms) {
  const fs::path dir = SizeFolder(rooms);
  const std::string shipped = std::string(VESK_SOURCE_DIR) + "/data";
  if (name == "DRGB") {
    FreshDrawing(dir / "drawn");
    return RunHost(dir / "drawn", shipped, "DRGB\nfile " + (dir / "one-storey.xml").string() + "\nQSAVE\n", "DRGB");
  }
  if (name == "TJZMJ") {
    if (!fs::exists(dir / "drawn" / "plan.dwx"))
      return {};
    return RunHost(dir / "drawn", shipped, "TJZMJ\n", "TJZMJ");
  }
  FreshDrawing(dir / "model");
  fs::copy_file(dir / "one-storey.xml", dir / "model" / "plan.xml", fs::copy_options::overwrite_existing);
  BenchRun run = RunHost(dir / "model", (Scratch() / "data-gbxml").string(), "TJZMJ\n", "TJZMJ");
  return run;
}

// The lines "TJZMJ" printed in a log, from its echo to the next command's.
std::string TjzmjText(const fs::path& log) {
  std::string out;
  if (!ReadFileBytes(log.string(), out))
    return "-";
  // The echo may run on into a progress line (the meter writes to standard error).
  const std::size_t at = out.find("命令: TJZMJ");
  const std::size_t eol = at == std::string::npos ? at : out.find('\n', at);
  if (eol == std::string::npos)
    return "-";
  std::string rest = out.substr(eol + 1);
  const std::size_t next = rest.find("命令: ");
  if (next != std::string::npos)
    rest.resize(next);
  // The lines of the command, without the meter's ("正在... NN%").
  std::string text;
  for (std::size_t from = 0; from < rest.size();) {
    const std::size_t end = std::min(rest.find('\n', from), rest.size());
    const std::string line = rest.substr(from, end - from);
    if (!(line.rfind("正在", 0) == 0 && !line.empty() && line.back() == '%'))
      text += line + ' ';
    from = end + 1;
  }
  return text;
}

} // namespace

int main() {
  const std::vector<int> sizes = Sizes();
  const int reps = Repetitions();
  if (!Prepare())
    return 1;
  std::map<std::string, std::map<int, std::vector<BenchRun>>> runs;
  for (int n : sizes)
    SizeFolder(n);
  for (int r = 0; r < reps; ++r)
    for (std::size_t k = 0; k < sizes.size(); ++k) {
      const int n = sizes[(k + static_cast<std::size_t>(r)) % sizes.size()];
      for (const char* c : kCommands) {
        runs[c][n].push_back(RunCommand(c, n));
        std::fprintf(stderr, "rep %d, %d rooms, %s: %.2f s own CPU, %.0f MB\n", r + 1, n, c, runs[c][n].back().ownCpu,
                     runs[c][n].back().peakMb);
      }
    }
  std::printf("One storey of 3 x 3 m rooms: the command's own CPU seconds (median over %d repetitions) and the process's "
              "peak memory\n%-8s %8s", reps, "command", "rooms");
  for (int n : sizes) {
    int nx = 0, ny = 0;
    Grid(n, nx, ny);
    std::printf(" %16d", nx * ny);
  }
  std::printf("\n");
  bool ok = true;
  std::map<std::string, std::map<int, double>> own;
  for (const char* c : kCommands) {
    std::printf("%-8s %8s", c, "s / MB");
    for (int n : sizes) {
      std::vector<double> t, mb;
      bool all = true;
      for (const BenchRun& run : runs[c][n]) {
        all = all && run.ok;
        t.push_back(run.ownCpu);
        mb.push_back(run.peakMb);
      }
      ok = ok && all;
      if (!all) {
        std::printf(" %16s", "failed");
        continue;
      }
      own[c][n] = BenchMedian(t);
      std::printf(" %9.2f / %4.0f", own[c][n], BenchMedian(mb));
    }
    std::printf("\n");
  }
  std::printf("\nExponents (1 for time linear in the rooms; target at most 1.15):\n");
  for (const char* c : kCommands) {
    std::printf("%-8s", c);
    auto exponent = [&](int a, int b) {
      const auto ta = own[c].find(a), tb = own[c].find(b);
      if (ta == own[c].end() || tb == own[c].end() || !(ta->second > 0) || !(tb->second > 0)) {
        std::printf(" %6d->%-6d %6s", a, b, "-");
        return;
      }
      int ax = 0, ay = 0, bx = 0, by = 0;
      Grid(a, ax, ay);
      Grid(b, bx, by);
      std::printf(" %6d->%-6d %6.2f", a, b,
                  std::log(tb->second / ta->second) / std::log(static_cast<double>(bx * by) / (ax * ay)));
    };
    for (std::size_t k = 1; k < sizes.size(); ++k)
      exponent(sizes[k - 1], sizes[k]);
    if (sizes.size() > 2)
      exponent(sizes.front(), sizes.back());
    std::printf("\n");
  }
  std::printf("\nTJZMJ's figures (drawn, then the model read):\n");
  for (int n : sizes) {
    const fs::path dir = SizeFolder(n);
    std::printf("%7d drawn:%s\n%7d model:%s\n", n, TjzmjText(dir / "drawn" / "TJZMJ.log").c_str(), n,
                TjzmjText(dir / "model" / "TJZMJ.log").c_str());
  }
  const char* keep = std::getenv("VESK_BENCH_KEEP");
  if (keep && *keep && std::string(keep) != "0") {
    std::printf("\nKept: %s\n", Scratch().c_str());
  } else {
    std::error_code ec;
    fs::remove_all(Scratch(), ec);
  }
  return ok ? 0 : 1;
}
