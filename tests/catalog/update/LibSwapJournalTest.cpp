// LibSwapJournalTest.cpp - the journal of a stopped library swap read at the next start: one whose
// names the swap cannot have made is refused and touches nothing.
#include "update/LibFolderSwap.h"

#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

// A name holding a NUL byte ("lib\0\0.new") ends at the NUL where the file system reads it: it
// named the library itself, which the recovery then removed as a leftover checkout.
TEST(LibSwapJournal, names_with_control_characters_are_refused_and_touch_nothing) {
  const fs::path root = fs::temp_directory_path() / ("libswap-" + std::to_string(getpid()));
  fs::remove_all(root);
  const std::string journals[] = {
      std::string("lib\0\0\0.new\nlib.old\n", 19),
      std::string("lib.new\nlib\0.old\n", 17),
      std::string("lib\t.new\nlib.old\n"),
  };
  for (const std::string& journal : journals) {
    fs::create_directories(root / "lib");
    fs::create_directories(root / "lib.old");
    ASSERT_TRUE(WriteFileAtomic((root / "lib" / "STRUCTURE.DBF").string(), "the library"));
    ASSERT_TRUE(WriteFileAtomic((root / ".lib.swap").string(), journal));
    std::string said;
    EXPECT_FALSE(RecoverLibSwap((root / "lib").string(), said)) << said;
    EXPECT_FALSE(said.empty());
    std::string kept;
    EXPECT_TRUE(ReadFileBytes((root / "lib" / "STRUCTURE.DBF").string(), kept)) << said;
    EXPECT_EQ(kept, "the library");
    EXPECT_TRUE(fs::exists(root / ".lib.swap")) << "a refused journal stays";
    fs::remove_all(root);
  }
}
