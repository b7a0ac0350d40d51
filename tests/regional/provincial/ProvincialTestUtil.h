// ProvincialTestUtil.h - a scratch installation with a "sys" folder for the provincial tests.
#pragma once

#include "support/ScopedGlobals.h"

#include "base/AppPaths.h"
#include "base/Cp936.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace provtest {

// A temporary folder made the installation root for the scope, removed afterwards.
class ScratchInstall {
public:
  ScratchInstall() : m_root(MakeRoot()), m_appRoot(m_root) {}
  ~ScratchInstall() {
    std::error_code ec;
    std::filesystem::remove_all(m_root, ec);
  }
  ScratchInstall(const ScratchInstall&) = delete;
  ScratchInstall& operator=(const ScratchInstall&) = delete;

  std::string Sys(const std::string& name) const { return m_root + "/sys/" + name; }
  // Writes a file of the "sys" folder in code page 936, as the installation's files are stored.
  void Write(const std::string& name, const std::string& utf8) const {
    std::ofstream(Sys(name), std::ios::binary | std::ios::trunc) << Cp936FromUtf8Lossy(utf8);
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(Sys(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

private:
  static std::string MakeRoot() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vesk-prov-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    const std::string root = made ? made : pattern;
    std::filesystem::create_directories(root + "/sys");
    return root;
  }

  std::string m_root;
  ScopedAppRoot m_appRoot;
};

} // namespace provtest
