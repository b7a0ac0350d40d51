// FindFilesTest.cpp - wildcard matching of file names and listing a folder by pattern.
#include "base/FindFiles.h"

#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdlib.h>

namespace {

TEST(MatchFileName, MatchesAsAWindowsFileSearch) {
  const struct {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*.sp", "卧室.sp", true},
      {"*.sp", "KITCHEN.SP", true},   // ASCII case ignored
      {"*.sp", "a.spb", false},       // the extension must end there
      {"*.sp", "a.sp.bak", false},
      {"*.sp", ".sp", true},          // "*" matches nothing too
      {"?.sp", "卧.sp", true},        // "?" is one whole character, not one byte
      {"?.sp", "卧室.sp", false},
      {"a*b*c", "axxbyyc", true},
      {"a*b*c", "axxbyy", false},
      {"*", "", true},
      {"", "", true},
      {"", "a", false},
      {"***a", "bba", true},
      {"*a*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false}, // no runaway backtracking
  };
  for (const auto& c : cases)
    EXPECT_EQ(MatchFileName(c.pattern, c.name), c.match) << c.pattern << " / " << c.name;
}

TEST(FindFiles, ListsMatchingRegularFilesInByteOrder) {
  std::string tmpl = GetTempFolder() + "findfiles-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  const std::string dir = tmpl + "/";
  for (const char* name : {"b.sp", "a.SP", "c.spb", "卧室.sp"})
    ASSERT_TRUE(WriteFileAtomic(dir + name, "x"));
  std::filesystem::create_directory(dir + "folder.sp"); // a folder is no file

  std::vector<std::string> names{"stale"};
  ASSERT_TRUE(FindFiles(tmpl, "*.sp", names)); // without the trailing separator
  EXPECT_EQ(names, (std::vector<std::string>{"a.SP", "b.sp", "卧室.sp"}));
  EXPECT_TRUE(FindFiles(dir, "*.dbf", names));
  EXPECT_TRUE(names.empty());

  names = {"stale"};
  EXPECT_FALSE(FindFiles(dir + "missing", "*", names));
  EXPECT_TRUE(names.empty());
  std::filesystem::remove_all(tmpl);
}

TEST(FindFolders, ListsSubFoldersInTheOrderAWindowsFileSystemGives) {
  std::string tmpl = GetTempFolder() + "findfolders-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  const std::string dir = tmpl + "/";
  for (const char* name : {"b", "A", "a_", "B2", "用户", "Zeta", "abc"})
    std::filesystem::create_directory(dir + name);
  ASSERT_TRUE(WriteFileAtomic(dir + "file", "x")); // a file is no folder
  std::filesystem::create_directory_symlink(dir + "b", dir + "link"); // a link to a folder counts

  std::vector<std::string> names{"stale"};
  ASSERT_TRUE(FindFolders(tmpl, names));
  // Letters folded to upper case: "A" < "ABC" < "A_" (0x42 < 0x5F) < "B" < "B2" < "LINK" < "ZETA" < "用户".
  EXPECT_EQ(names, (std::vector<std::string>{"A", "abc", "a_", "b", "B2", "link", "Zeta", "用户"}));
  names = {"stale"};
  EXPECT_FALSE(FindFolders(dir + "missing", names));
  EXPECT_TRUE(names.empty());
  std::filesystem::remove_all(tmpl);
}

TEST(AtomicFileWriter, PutsThePiecesInPlaceOnlyWhenCommitted) {
  std::string tmpl = GetTempFolder() + "atomic-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  const std::string path = tmpl + "/lib.bin";
  ASSERT_TRUE(WriteFileAtomic(path, "old"));
  {
    AtomicFileWriter abandoned(path);
    ASSERT_TRUE(abandoned.IsOpen());
    EXPECT_TRUE(abandoned.Write("never "));
    EXPECT_TRUE(abandoned.Write("seen"));
  }
  std::string back;
  ASSERT_TRUE(ReadFileBytes(path, back));
  EXPECT_EQ(back, "old");
  {
    AtomicFileWriter writer(path);
    EXPECT_TRUE(writer.Write("new "));
    EXPECT_TRUE(writer.Write(std::string("by\0parts", 8)));
    EXPECT_TRUE(writer.Commit());
    EXPECT_FALSE(writer.Write("late")) << "a committed writer takes nothing more";
  }
  ASSERT_TRUE(ReadFileBytes(path, back));
  EXPECT_EQ(back, std::string("new by\0parts", 12));
  // No temporary files are left beside it.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(tmpl))
    ++entries;
  EXPECT_EQ(entries, 1);

  AtomicFileWriter nowhere(tmpl + "/no/such/folder/x");
  EXPECT_FALSE(nowhere.IsOpen());
  EXPECT_FALSE(nowhere.Write("x"));
  EXPECT_FALSE(nowhere.Commit());
  EXPECT_NE(nowhere.GetError().find("no/such/folder/x"), std::string::npos) << nowhere.GetError();
  std::filesystem::remove_all(tmpl);
}

} // namespace
