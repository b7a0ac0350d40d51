// LibSwapJournalTest.cpp - the journal of a stopped library swap read at the next start: one whose
// names the swap cannot have made is refused and touches nothing.
#include "update/LibFolderSwap.h"

#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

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

// A journal beside the library that names two valid side-folder names but was not written by the
// swap that made them (planted, or left from another run): the folders it names are the user's. A
// journal of names only proves nothing: with the library in place it acts on nothing and says so (it
// once claimed a new library that never came and removed what it called the old one's leftovers); one
// with what the folders were on disk acts only on folders that are still those. Either way the user's
// folders keep what they hold and the refused journal stays.
TEST(LibSwapJournal, a_planted_journal_naming_side_folder_names_keeps_the_users_folders) {
  const fs::path root = fs::temp_directory_path() / ("libswap-planted-" + std::to_string(getpid()));
  const struct {
    const char* what;
    std::string journal;
    const char* said;
  } cases[] = {
      {"names only", ".lib.checkout.abc123\n.lib.old.xxxxxx\n", "只记了文件夹的名字"},
      {"names only, a user's checkout-named folder there", ".lib.checkout.userco\n.lib.old.xxxxxx\n", "只记了文件夹的名字"},
      {"identities of no folder there", ".lib.checkout.abc123\n.lib.old.xxxxxx\n1:2\n3:4\n", "已不是那次更新所建或移开的"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(root);
    for (const char* folder : {"lib", ".lib.old.xxxxxx", ".lib.checkout.userco"})
      fs::create_directories(root / folder);
    ASSERT_TRUE(WriteFileAtomic((root / "lib" / "STRUCTURE.DBF").string(), "the library"));
    ASSERT_TRUE(WriteFileAtomic((root / ".lib.old.xxxxxx" / "mine.txt").string(), "the user's old"));
    ASSERT_TRUE(WriteFileAtomic((root / ".lib.checkout.userco" / "mine.txt").string(), "the user's checkout"));
    ASSERT_TRUE(WriteFileAtomic((root / ".lib.swap").string(), c.journal));
    std::string said;
    EXPECT_FALSE(RecoverLibSwap((root / "lib").string(), said)) << said;
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_NE(said.find("都未改动"), std::string::npos) << said;
    std::string text;
    EXPECT_TRUE(ReadFileBytes((root / ".lib.old.xxxxxx" / "mine.txt").string(), text)) << said;
    EXPECT_EQ(text, "the user's old");
    EXPECT_TRUE(ReadFileBytes((root / ".lib.checkout.userco" / "mine.txt").string(), text)) << said;
    EXPECT_EQ(text, "the user's checkout");
    EXPECT_TRUE(ReadFileBytes((root / "lib" / "STRUCTURE.DBF").string(), text)) << said;
    EXPECT_EQ(text, "the library");
    EXPECT_TRUE(fs::exists(root / ".lib.swap")) << "a refused journal stays";
    for (const char* folder : {"lib", ".lib.old.xxxxxx", ".lib.checkout.userco"})
      EXPECT_TRUE(fs::is_directory(root / folder)) << folder;
  }
  fs::remove_all(root);
}

// A file of the user's under the side record's name (".lib.sides": notes, or lines naming a folder of
// the user's) is no record an updater wrote: the next start keeps it and names it, and so the folder
// only it names; an updater refuses to make a side folder while it is there, naming it.
TEST(LibSwapJournal, a_side_record_of_the_users_is_kept_and_named) {
  const fs::path root = fs::temp_directory_path() / ("libswap-record-" + std::to_string(getpid()));
  for (const char* text : {"my notes\n", ".lib.checkout.userco\nand more\n", ""}) {
    SCOPED_TRACE(text);
    fs::remove_all(root);
    for (const char* folder : {"lib", ".lib.checkout.userco"})
      fs::create_directories(root / folder);
    ASSERT_TRUE(WriteFileAtomic((root / "lib" / "STRUCTURE.DBF").string(), "the library"));
    ASSERT_TRUE(WriteFileAtomic((root / ".lib.checkout.userco" / "mine.txt").string(), "the user's checkout"));
    const std::string record = (root / ".lib.sides").string();
    ASSERT_TRUE(WriteFileAtomic(record, text));
    std::vector<std::string> kept;
    EXPECT_TRUE(RemoveLibSideLeftovers((root / "lib").string(), &kept).empty());
    EXPECT_EQ(kept, (std::vector<std::string>{".lib.checkout.userco", ".lib.sides"}));
    std::string now;
    ASSERT_TRUE(ReadFileBytes(record, now));
    EXPECT_EQ(now, text);
    std::string error;
    EXPECT_TRUE(MakeLibSideFolder((root / "lib").string(), "checkout", error).empty());
    EXPECT_NE(error.find(".lib.sides：不是更新时写的记录，已保留"), std::string::npos) << error;
    ASSERT_TRUE(ReadFileBytes(record, now));
    EXPECT_EQ(now, text);
    EXPECT_TRUE(fs::exists(root / ".lib.checkout.userco" / "mine.txt"));
  }
  fs::remove_all(root);
}
