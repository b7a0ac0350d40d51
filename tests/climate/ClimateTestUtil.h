// ClimateTestUtil.h - helpers of the climate table tests: the shipped data folder and temporary
// copies of its tables.
#pragma once

#include "base/AppPaths.h"
#include "base/FileIO.h"

#include <cstdlib>
#include <string>

// The installation data folder of the source tree (tests run with VESK_ROOT set to it).
inline std::string ShippedDataRoot() {
  const char* root = std::getenv("VESK_ROOT");
  return root ? std::string(root) : std::string("../../data");
}

inline std::string ShippedTable(const std::string& name) { return ShippedDataRoot() + "/sys/" + name; }

// A private copy of a shipped table; the path, or empty on failure.
inline std::string CopyOfShippedTable(const std::string& name) {
  std::string bytes;
  if (!ReadFileBytes(ShippedTable(name), bytes))
    return {};
  std::string path = MakeTempFile("climate-", ".dbf");
  if (path.empty() || !WriteFileAtomic(path, bytes))
    return {};
  return path;
}
