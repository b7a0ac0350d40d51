// CatalogFixture.h - a temporary installation root with a library root "newStructLib" below it,
// made the installation root for the test, and helpers that lay out library folders and settings
// files (code page 936, as the installation holds them). Everything is removed afterwards, and the
// category cache is emptied on both ends so that no test sees another's.
#pragma once

#include "support/ScopedGlobals.h"

#include "module/LibFolders.h"

#include "app/CurWorkSet.h"
#include "settings/TWorkSet.h"

#include "base/Cp936.h"
#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class CatalogRoot : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "catalog-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
    std::filesystem::create_directories(m_dir + "/newStructLib");
    std::filesystem::create_directories(m_dir + "/sys");
    m_root.emplace(m_dir);
    ClearLibCategories();
  }
  void TearDown() override {
    ClearLibCategories();
    m_root.reset();
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
  }

  // A path below the library root, POSIX form.
  std::string Lib(const std::string& relative = {}) const {
    return m_dir + "/newStructLib" + (relative.empty() ? "" : "/" + relative);
  }
public:
  // Writes a text file in code page 936 (folders made as needed).
  static void WriteText(const std::string& path, const std::string& utf8) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::string bytes;
    ASSERT_TRUE(Cp936FromUtf8(utf8, bytes)) << path;
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string ReadText(const std::string& path) {
    std::string bytes;
    if (!ReadFileBytes(path, bytes))
      return "(missing)";
    return Utf8FromCp936(bytes);
  }
protected:
  // A library folder below the root with the given tables (their content does not matter to the
  // folder model: only that they exist).
  void MakeLib(const std::string& relative, bool material = true, bool structure = true) const {
    std::filesystem::create_directories(Lib(relative));
    if (material)
      std::ofstream(Lib(relative) + "/MATERIAL.DBF") << "x";
    if (structure)
      std::ofstream(Lib(relative) + "/STRUCTURE.DBF") << "x";
  }
  void MakeFolder(const std::string& relative) const { std::filesystem::create_directories(Lib(relative)); }

  std::string m_dir;
  std::optional<ScopedAppRoot> m_root;
};

// A current working set whose project lies in `city` ("省-市") for the scope.
class ProjectCity {
public:
  explicit ProjectCity(const std::string& city) : m_previous(GetCurWorkSet()) {
    m_ws.m_curEnvSetting.SetCityText(city);
    SetCurWorkSet(&m_ws);
  }
  ~ProjectCity() { SetCurWorkSet(m_previous); }
  ProjectCity(const ProjectCity&) = delete;
  ProjectCity& operator=(const ProjectCity&) = delete;

private:
  TWorkSet m_ws;
  TWorkSet* m_previous;
};
