// DbTestUtil.cpp - temporary paths for drawing files.
#include "DbTestUtil.h"

#include "base/FileIO.h"

#include <filesystem>
#include <unistd.h>

std::string TempDrawingPath(const std::string& name) {
  static const std::string folder = [] {
    std::string dir = GetTempFolder() + "cadtests-" + std::to_string(getpid()) + "/";
    std::filesystem::create_directories(dir);
    return dir;
  }();
  return folder + name;
}
