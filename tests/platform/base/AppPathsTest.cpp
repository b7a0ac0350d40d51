// AppPathsTest.cpp - Windows-style paths resolved case-insensitively under the installation root.
#include "base/AppPaths.h"
#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A private folder with a small installation tree:
//   Sys/vesk.ini  Sys/STD/Gb50189.ini  Doe2.1E/bdlkey.bin  data.txt
class AppPathsTest : public ::testing::Test {
protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vesk-paths-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    m_root = std::string(tmpl) + "/";
    mkdir((m_root + "Sys").c_str(), 0755);
    mkdir((m_root + "Sys/STD").c_str(), 0755);
    mkdir((m_root + "Doe2.1E").c_str(), 0755);
    Touch("Sys/vesk.ini");
    Touch("Sys/STD/Gb50189.ini");
    Touch("Doe2.1E/bdlkey.bin");
    Touch("data.txt");
    m_savedRoot = g_sAppRoot;
    SetAppRoot(m_root);
  }
  void TearDown() override {
    g_sAppRoot = m_savedRoot;
    std::system(("rm -rf '" + m_root + "'").c_str());
  }
  void Touch(const std::string& rel) { std::ofstream(m_root + rel) << "x"; }

  std::string m_root;
  std::string m_savedRoot;
};

TEST_F(AppPathsTest, resolves_mixed_case_backslash_paths) {
  struct Case {
    const char* path;
    const char* expected; // relative to the root
  } cases[] = {
      {"sys\\vesk.ini", "Sys/vesk.ini"},
      {"SYS\\VESK.INI", "Sys/vesk.ini"},
      {"sys\\std\\GB50189.INI", "Sys/STD/Gb50189.ini"},
      {"SYS\\STD\\", "Sys/STD/"},
      {"doe2.1e\\BDLKEY.bin", "Doe2.1E/bdlkey.bin"},
      {"sys/std/gb50189.ini", "Sys/STD/Gb50189.ini"},
      // Not there yet: existing folders are matched, the new parts kept as written.
      {"sys\\New\\Report.docx", "Sys/New/Report.docx"},
      {"SYS\\STD\\new.ini", "Sys/STD/new.ini"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ResolvePath(c.path), m_root + c.expected) << c.path;
  // The root itself joined to a Windows tail, as code appending to g_sAppRoot writes it.
  EXPECT_EQ(ResolvePath(g_sAppRoot + "sys\\VESK.ini"), m_root + "Sys/vesk.ini");
}

TEST_F(AppPathsTest, an_exact_match_wins_over_a_case_insensitive_one) {
  Touch("Sys/VESK.INI");
  EXPECT_EQ(ResolvePath("sys\\VESK.INI"), m_root + "Sys/VESK.INI");
  EXPECT_EQ(ResolvePath("sys\\vesk.ini"), m_root + "Sys/vesk.ini");
}

TEST_F(AppPathsTest, outside_names_never_leave_their_folder) {
  std::string out;
  EXPECT_FALSE(ResolveInside(m_root + "Sys", "..\\data.txt", out));
  EXPECT_FALSE(ResolveInside(m_root + "Sys", "std\\..\\..\\data.txt", out));
  EXPECT_FALSE(ResolveInside(m_root + "Sys", "/etc/passwd", out));
  EXPECT_FALSE(ResolveInside(m_root + "Sys", "\\etc\\passwd", out));
  EXPECT_FALSE(ResolveInside(m_root + "Sys", "C:\\Windows\\win.ini", out));
  ASSERT_TRUE(ResolveInside(m_root + "Sys", "std\\..\\VESK.ini", out));
  EXPECT_EQ(out, m_root + "Sys/vesk.ini"); // a ".." that stays inside is fine
  ASSERT_TRUE(ResolveInside(m_root + "sys", "STD\\gb50189.ini", out));
  EXPECT_EQ(out, m_root + "Sys/STD/Gb50189.ini");
}

TEST_F(AppPathsTest, find_file_searches_root_then_sys) {
  std::string full;
  EXPECT_TRUE(FindFile("VESK.INI", &full));
  EXPECT_EQ(full, m_root + "Sys/vesk.ini");
  EXPECT_TRUE(FindFile("data.txt", &full));
  EXPECT_EQ(full, m_root + "data.txt");
  EXPECT_TRUE(FindFile("std\\gb50189.ini"));
  EXPECT_FALSE(FindFile("missing.ini", &full));
  EXPECT_FALSE(FindFile("..\\etc\\passwd"));
  EXPECT_FALSE(FindFile(""));
}

TEST_F(AppPathsTest, root_comes_from_argument_then_environment_then_fallback) {
  const char* saved = std::getenv("VESK_ROOT");
  const std::string savedEnv = saved ? saved : "";
  setenv("VESK_ROOT", (m_root + "Sys").c_str(), 1);
  EXPECT_TRUE(InitAppRoot(m_root + "Doe2.1E", "/nonexistent"));
  EXPECT_EQ(g_sAppRoot, m_root + "Doe2.1E/");
  EXPECT_TRUE(InitAppRoot("", "/nonexistent"));
  EXPECT_EQ(g_sAppRoot, m_root + "Sys/");
  unsetenv("VESK_ROOT");
  EXPECT_FALSE(InitAppRoot("", "/nonexistent"));
  EXPECT_EQ(g_sAppRoot, "/nonexistent/");
  if (saved)
    setenv("VESK_ROOT", savedEnv.c_str(), 1);
}

// The host sets the root once from a relative --data; paths built on it later must not depend on
// the working folder (a relative root made "data/" + "sys\\x" resolve to "data/data/sys/x").
TEST_F(AppPathsTest, a_relative_root_is_fixed_against_the_working_folder_when_set) {
  char* saved = getcwd(nullptr, 0);
  ASSERT_NE(saved, nullptr);
  ASSERT_EQ(chdir(m_root.c_str()), 0);
  std::string error;
  EXPECT_TRUE(InitAppRoot("./Doe2.1E/../Sys", "/nonexistent", &error)) << error;
  EXPECT_EQ(g_sAppRoot, m_root + "Sys/");
  ASSERT_EQ(chdir("/"), 0);
  EXPECT_EQ(ResolvePath(g_sAppRoot + "std\\GB50189.INI"), m_root + "Sys/STD/Gb50189.ini");
  EXPECT_EQ(ResolvePath("std\\GB50189.INI"), m_root + "Sys/STD/Gb50189.ini");
  std::string full;
  EXPECT_TRUE(FindFile("VESK.INI", &full));
  EXPECT_EQ(full, m_root + "Sys/vesk.ini");
  ASSERT_EQ(chdir(m_root.c_str()), 0);
  SetAppRoot("Sys");
  EXPECT_EQ(g_sAppRoot, m_root + "Sys/");
  EXPECT_EQ(chdir(saved), 0);
  std::free(saved);
}

TEST_F(AppPathsTest, a_root_that_is_missing_or_a_file_is_refused_with_the_reason) {
  const struct {
    std::string folder;
    const char* reason;
  } cases[] = {
      {m_root + "NoSuchFolder", "it does not exist"},
      {m_root + "data.txt", "it is not a folder"},
      {m_root + "data.txt/", "it is not a folder"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(InitAppRoot(c.folder, "/nonexistent", &error)) << c.folder;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_NE(error.find("command line"), std::string::npos) << error;
  }
  EXPECT_TRUE(FileExists(m_root + "data.txt")) << "the file named as root is left alone";
  EXPECT_FALSE(DirExists(m_root + "NoSuchFolder")) << "nothing is created";
}

TEST_F(AppPathsTest, folder_and_file_name_parts) {
  EXPECT_EQ(PathFolder("sys\\std\\a.ini"), "sys\\std\\");
  EXPECT_EQ(PathFileName("sys\\std\\a.ini"), "a.ini");
  EXPECT_EQ(PathFolder("a.ini"), "");
  EXPECT_EQ(PathFileName("/x/y/"), "");
}

} // namespace
