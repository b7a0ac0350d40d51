// ClimateTestUtil.h - helpers of the climate table tests: the shipped data folder and temporary
// copies of its tables.
#pragma once

#include "base/AppPaths.h"
#include "base/FileIO.h"

#include "support/ScopedGlobals.h"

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

// A private installation folder with a "sys" folder, made the installation root while it lives
// (the previous root comes back afterwards). The weather library and the per-city radiation map
// are unloaded on entry and exit, so each test reads its own files.
class TempInstallation {
public:
  TempInstallation();
  ~TempInstallation();
  TempInstallation(const TempInstallation&) = delete;
  TempInstallation& operator=(const TempInstallation&) = delete;

  const std::string& Root() const { return m_root; }
  std::string SysPath(const std::string& name) const { return m_root + "/sys/" + name; }
  // Writes a file of the sys folder (bytes as given).
  bool WriteSys(const std::string& name, const std::string& bytes) const;
  // Copies a shipped table into the sys folder.
  bool CopyShipped(const std::string& name) const;

private:
  std::string m_root;
  std::string m_previousRoot;
};
