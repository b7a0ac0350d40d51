// DbTestUtil.cpp - temporary paths for drawing files.
#include "DbTestUtil.h"

#include "base/FileIO.h"

#include <filesystem>
#include <unistd.h>

namespace {

// The program's folder, made on first use and removed with what is in it when the program ends.
struct DrawingFolder {
  std::string path = GetTempFolder() + "cadtests-" + std::to_string(getpid()) + "/";
  DrawingFolder() { std::filesystem::create_directories(path); }
  ~DrawingFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

} // namespace

std::string TempDrawingPath(const std::string& name) {
  static const DrawingFolder folder;
  return folder.path + name;
}
