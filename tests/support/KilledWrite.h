// KilledWrite.h - what an atomic write killed half way leaves: its temporary file beside the target,
// of a writer that is gone.
#pragma once

#include "base/FileIO.h"

#include <filesystem>
#include <set>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

// Starts an atomic write of `path` in a child process that writes `bytes` and ends without putting
// the file in place (as a kill would end it); answers the name of the temporary file it left (empty
// when none was left).
inline std::string KilledWrite(const std::string& path, const std::string& bytes) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(path).parent_path();
  std::set<std::string> before;
  for (const auto& e : fs::directory_iterator(folder))
    before.insert(e.path().filename().string());
  const pid_t child = ::fork();
  if (child == 0) {
    auto* writer = new AtomicFileWriter(path);
    writer->Write(bytes);
    ::_exit(0);
  }
  ::waitpid(child, nullptr, 0);
  const std::string prefix = fs::path(path).filename().string() + ".tmp.";
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (!before.count(name) && name.rfind(prefix, 0) == 0)
      return name;
  }
  return {};
}

} // namespace testsupport
