// BenchTempFilesTest.cpp - the benchmark programs that write into the temporary folder, each run on
// its smallest size with a temporary folder of its own: they end well and leave no file behind (the
// generated drawings and gbXML files of a full run are 5 to 40 MB each).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct BenchRun {
  const char* program;
  std::vector<std::string> args;
  std::vector<std::pair<std::string, std::string>> env; // the smallest size
};

// Runs the program with TMPDIR set to `tmp` and the run's environment; its exit status.
int RunBench(const BenchRun& r, const fs::path& tmp) {
  const std::string path = std::string(BENCH_BIN_DIR) + "/" + r.program;
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    ::setenv("TMPDIR", tmp.c_str(), 1);
    for (const auto& [name, value] : r.env)
      ::setenv(name.c_str(), value.c_str(), 1);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const std::string& a : r.args)
      argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(path.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child)
    return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Everything below `folder` that is not a folder (a file, a link, anything a run wrote).
std::vector<std::string> FilesBelow(const fs::path& folder) {
  std::vector<std::string> left;
  for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it)
    if (!it->is_directory() || it->is_symlink())
      left.push_back(fs::relative(it->path(), folder).string());
  return left;
}

} // namespace

TEST(BenchPrograms, each_run_on_its_smallest_size_leaves_no_file_in_the_temporary_folder) {
  const BenchRun runs[] = {
      {"GbXmlImportBench", {}, {{"VESK_BENCH_STOREYS", "1"}}},
      {"ModelAssemblyBench", {}, {{"VESK_BENCH_STOREYS", "1"}}},
      {"RuleCheckBench", {"--benchmark_filter=BM_RuleCheck/3/12"}, {}},
      {"MainJobIniBench", {}, {}},
      {"BuildingCommandsBench", {}, {{"VESK_BENCH_ROOMS", "40"}, {"VESK_BENCH_REPS", "1"}}},
      {"OneStoreyGbXmlBench", {}, {{"VESK_BENCH_ROOMS", "16"}, {"VESK_BENCH_REPS", "1"}}},
  };
  for (const BenchRun& r : runs) {
    SCOPED_TRACE(r.program);
    const fs::path tmp = fs::temp_directory_path() / ("bench-tmp-" + std::to_string(::getpid()) + "-" + r.program);
    fs::remove_all(tmp);
    fs::create_directories(tmp);
    EXPECT_EQ(RunBench(r, tmp), 0);
    const std::vector<std::string> left = FilesBelow(tmp);
    EXPECT_TRUE(left.empty()) << left.size() << " left, first: " << (left.empty() ? "" : left[0]);
    fs::remove_all(tmp);
  }
}
