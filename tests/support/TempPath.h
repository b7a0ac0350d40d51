// TempPath.h - a file name in the temporary folder that carries the test program's process id, so
// that programs run side by side (and a ctest run of single cases) never share a file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <unistd.h>

namespace testsupport {

// <temporary folder>/vesk-<tag>-<process id>-<name>
inline std::string TempPath(std::string_view tag, std::string_view name) {
  return (std::filesystem::temp_directory_path() /
          ("vesk-" + std::string(tag) + "-" + std::to_string(getpid()) + "-" + std::string(name)))
      .string();
}

} // namespace testsupport
