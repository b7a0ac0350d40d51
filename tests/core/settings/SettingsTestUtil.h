// SettingsTestUtil.h - helpers of the settings tests: a private installation root with files written
// in code page 936, and the shipped data folder.
#pragma once

#include "core/CoreTestContext.h"
#include "settings/CEGlobalSetting.h"
#include "settings/SettingsContext.h"

#include "base/AppPaths.h"
#include "base/Cp936.h"
#include "base/FileIO.h"

#include <cstdlib>
#include <filesystem>
#include <stdlib.h>
#include <string>

// The installation data folder of the source tree (tests run with VESK_ROOT set to it).
inline std::string SettingsDataRoot() {
  return std::string(VESK_SOURCE_DIR) + "/data";
}

// A fresh installation root for one test: files written into it, the global root pointing at it, and
// the global settings, the working-set hook and the root restored when it ends.
class TempInstall {
public:
  TempInstall() : m_previousRoot(g_sAppRoot) {
    std::string tmpl = GetTempFolder() + "settings-XXXXXX";
    m_dir = mkdtemp(tmpl.data()) ? tmpl : std::string();
    SetAppRoot(m_dir);
    std::filesystem::create_directories(m_dir + "/sys/STD");
    veskSet.InitGlobal();
  }
  ~TempInstall() {
    TestSettings().workSetInfo = nullptr;
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
    veskSet.InitGlobal(); // the folder is gone: every setting back to its default
    g_sAppRoot = m_previousRoot;
  }
  TempInstall(const TempInstall&) = delete;
  TempInstall& operator=(const TempInstall&) = delete;

  const std::string& Dir() const { return m_dir; }
  // Writes a UTF-8 text as code page 936 to a path relative to the root ("sys/vesk.ini").
  bool Write(const std::string& relative, const std::string& utf8) const {
    std::string path = m_dir + "/" + relative;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::string bytes;
    return Cp936FromUtf8(utf8, bytes) && WriteFileAtomic(path, bytes);
  }
  void Remove(const std::string& relative) const { std::filesystem::remove(m_dir + "/" + relative); }
  // Copies a shipped file (relative to the shipped root) into this root.
  bool CopyShipped(const std::string& relative) const {
    std::string bytes;
    if (!ReadFileBytes(SettingsDataRoot() + "/" + relative, bytes))
      return false;
    std::string path = m_dir + "/" + relative;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    return WriteFileAtomic(path, bytes);
  }

private:
  std::string m_previousRoot;
  std::string m_dir;
};
