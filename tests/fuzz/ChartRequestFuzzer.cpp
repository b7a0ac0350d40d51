// ChartRequestFuzzer.cpp - request lines of ChartServerHost through the host's parse and dispatch,
// with the chart server library loaded: every request that is not empty or a comment is answered by
// exactly one line (its result code or "error ..."; the windows' notifications aside), whatever the
// bytes; the sanitizers catch the rest.
//
// The host writes the files a request names (render, the curve chart's Save and SaveBitmap) and
// reads those it names (Load): the fuzzer works in a private folder, and a request with a word
// that holds a path separator is not handed on, so that no file outside the folder is read or
// written. A second "load" is refused by the host before it opens anything.
#include "FuzzSupport.h"

#include "CChartHost.h"

#include "base/NumberText.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The folder of the requests' files; the working folder of the process.
std::string& Work() {
  static std::string dir;
  return dir;
}

std::string& Library() {
  static std::string path;
  return path;
}

// The arguments of the fuzzer with their paths made absolute, so that the change of the working
// folder leaves them as given (libFuzzer reads them after LLVMFuzzerInitialize); an input that
// breaks the host is kept in the folder the fuzzer started in unless -artifact_prefix says where.
void AbsoluteArguments(int* argc, char*** argv, const std::filesystem::path& start) {
  static std::vector<std::string> args;
  static std::vector<char*> pointers;
  bool artifactPrefix = false;
  for (int i = 0; i < *argc; ++i) {
    std::string a = (*argv)[i];
    auto absolute = [&start](const std::string& path) {
      return path.empty() || path[0] == '/' ? path : (start / path).string();
    };
    if (i > 0 && !a.empty() && a[0] != '-') {
      a = absolute(a);
    } else {
      for (const char* flag : {"-artifact_prefix=", "-exact_artifact_path=", "-dict="}) {
        const std::string f = flag;
        if (a.rfind(f, 0) == 0)
          a = f + absolute(a.substr(f.size()));
      }
      artifactPrefix = artifactPrefix || a.rfind("-artifact_prefix=", 0) == 0;
    }
    args.push_back(a);
  }
  if (!artifactPrefix)
    args.push_back("-artifact_prefix=" + start.string() + "/");
  for (std::string& a : args)
    pointers.push_back(a.data());
  pointers.push_back(nullptr);
  *argc = static_cast<int>(args.size());
  *argv = pointers.data();
}

// True when no word of the request names a path (an absolute one, or one that leaves the folder).
bool StaysInFolder(const std::vector<std::string>& words) {
  for (const std::string& w : words)
    if (w.find('/') != std::string::npos || w.find('\\') != std::string::npos)
      return false;
  return true;
}

// What the host does in time proportional to what a request asks - pixels painted, timers fired
// as its clock moves on - is bounded per input, so that one input stays far below the fuzzer's time
// limit (a 4096 × 4096 window takes seconds to paint in the sanitizer build; a minute of the clock
// fires a chart's animation timer 1200 times) and a fault shows in a small input. A request beyond
// the budget is not handed on; one the host refuses (a size that is no number) always is.
struct SBudget {
  static constexpr long long kWindowPixels = 512 * 512;
  static constexpr int kRenders = 8;
  static constexpr long long kClockMs = 60 * 1000;
  int renders = 0;
  long long clock = 0;

  bool Allows(const std::vector<std::string>& w) {
    int a = 0, b = 0;
    if (w.size() == 4 && w[0] == "window" && ParseInt(w[2], a) && ParseInt(w[3], b))
      return static_cast<long long>(a) * b <= kWindowPixels;
    if (w.size() == 3 && w[0] == "render")
      return ++renders <= kRenders;
    if (w.size() == 2 && w[0] == "advance" && ParseInt(w[1], a) && a > 0) {
      clock += a;
      return clock <= kClockMs;
    }
    return true;
  }
};

// Lines of the answers that are not notifications.
size_t AnswerLines(const std::string& out) {
  size_t n = 0;
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line))
    if (line.rfind("notify ", 0) != 0)
      ++n;
  return n;
}

std::ostringstream& Answers() {
  static std::ostringstream out;
  return out;
}

// One host for the process, with the library loaded and registered once (the registration writes
// the registry file key by key: far slower than most inputs); each input starts with no object and
// no window.
CChartHost& Host() {
  static CChartHost* host = new CChartHost(Answers());
  return *host;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::QuietCommandLine();
  // The chart server library is built beside the fuzzer.
  Library() = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "libChartServer.so").string();
  fuzz::Require(std::filesystem::is_regular_file(Library()), "the chart server library is built", Library());
  const std::filesystem::path start = std::filesystem::current_path();
  AbsoluteArguments(argc, argv, start);
  Work() = fuzz::Folder() + "charts/";
  std::filesystem::create_directories(Work());
  std::filesystem::current_path(Work());
  Host().Handle("load \"" + Library() + "\" \"" + fuzz::Folder() + "registry.reg\"");
  fuzz::Require(Answers().str() == "0x00000000\n", "the library loads", Answers().str());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // What the last input wrote goes.
  for (const auto& entry : std::filesystem::directory_iterator(Work())) {
    std::error_code ec;
    std::filesystem::remove_all(entry.path(), ec);
  }
  CChartHost& host = Host();
  std::istringstream requests(fuzz::Text(data, size));
  std::string line;
  std::vector<std::string> words;
  SBudget budget;
  while (std::getline(requests, line)) {
    if (SplitRequest(line, words) && (!StaysInFolder(words) || !budget.Allows(words)))
      continue;
    Answers().str({});
    const bool goOn = host.Handle(line);
    const bool request = !SplitRequest(line, words) || !words.empty();
    fuzz::Require(AnswerLines(Answers().str()) == (request && goOn ? 1u : 0u), "one answer line per request",
                  line + "\n" + Answers().str());
    if (!goOn)
      break;
  }
  host.ReleaseObjects();
  return 0;
}
