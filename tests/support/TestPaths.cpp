// TestPaths.cpp - reads the paths of a test program from its build folder.
#include "support/TestPaths.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>

namespace {

// <build>/test-paths/<program>: the program lies in <build>/bin.
std::filesystem::path PathsFolder() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) {
    std::fprintf(stderr, "test paths: cannot find this program's file: %s\n", ec.message().c_str());
    std::abort();
  }
  return exe.parent_path().parent_path() / "test-paths" / exe.filename();
}

} // namespace

const char* VeskTestPath(const char* name) {
  static std::mutex lock;
  static std::map<std::string, std::string> paths;
  const std::lock_guard<std::mutex> guard(lock);
  const auto found = paths.find(name);
  if (found != paths.end())
    return found->second.c_str();
  const std::filesystem::path file = PathsFolder() / name;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in || text.str().empty()) {
    std::fprintf(stderr, "test paths: %s is not set for this program (no file %s)\n", name, file.c_str());
    std::abort();
  }
  return paths.emplace(name, text.str()).first->second.c_str();
}
