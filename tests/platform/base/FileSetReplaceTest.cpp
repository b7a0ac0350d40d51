// FileSetReplaceTest.cpp - several files replaced as one step: the renames a journal names are
// completed by the next reader; a journal naming anything but the files of its set is refused and
// changes nothing; the leftovers of a writer stopped before its journal are removed when it starts
// again (only its own names, never through a link); the staging writer and the folder lock.
#include "base/FileSetReplace.h"

#include "base/AppPaths.h"
#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class FileSetReplaceTest : public ::testing::Test {
protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vesk-fileset-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    m_dir = std::string(tmpl) + "/";
  }
  void TearDown() override { fs::remove_all(m_dir); }
  std::string Text(const std::string& name) {
    std::string text;
    ReadFileBytes(m_dir + name, text);
    return text;
  }
  // Every name in the folder with its bytes ("-> target" for a link, "<dir>" for a folder).
  std::map<std::string, std::string> Snapshot() {
    std::map<std::string, std::string> all;
    for (const auto& e : fs::directory_iterator(m_dir)) {
      const std::string name = e.path().filename().string();
      if (e.is_symlink())
        all[name] = "-> " + fs::read_symlink(e.path()).string();
      else if (e.is_directory())
        all[name] = "<dir>";
      else
        all[name] = Text(name);
    }
    return all;
  }
  std::string m_dir;
};

const FileSetNames kAB = [](const std::string& name) { return name == "a" || name == "b"; };

// A process id no process has: a child that has ended and been waited for.
pid_t GonePid() {
  const pid_t gone = fork();
  if (gone == 0)
    _exit(0);
  waitpid(gone, nullptr, 0);
  return gone;
}

} // namespace

TEST_F(FileSetReplaceTest, a_journal_left_by_a_stopped_writer_is_completed_by_the_next_reader) {
  for (const char* name : {"a", "b"}) {
    ASSERT_TRUE(WriteFileAtomic(m_dir + name, std::string("old ") + name));
    ASSERT_TRUE(WriteFileAtomic(StagedName(m_dir + name), std::string("new ") + name));
  }
  // As a writer stopped after its journal and its first rename leaves them.
  ASSERT_TRUE(WriteFileAtomic(m_dir + "set.journal", "a\nb\n"));
  ASSERT_EQ(std::rename(StagedName(m_dir + "a").c_str(), (m_dir + "a").c_str()), 0);
  std::string error;
  std::vector<std::string> completed;
  ASSERT_TRUE(FinishFileSetReplace(m_dir + "set.journal", kAB, &error, &completed)) << error;
  EXPECT_EQ(completed, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Text("a"), "new a");
  EXPECT_EQ(Text("b"), "new b");
  EXPECT_FALSE(FileExists(m_dir + "set.journal"));
  EXPECT_FALSE(FileExists(StagedName(m_dir + "b")));
  EXPECT_TRUE(FinishFileSetReplace(m_dir + "set.journal", kAB, &error, &completed)) << "nothing left to do";
  EXPECT_TRUE(completed.empty());
}

// A damaged or planted journal: a name outside the folder, a file of the folder that is not one of
// the set's, or a new file that is a link. Each is refused with the reason; no file of the folder or
// outside it changes, and the journal stays for the user to see.
TEST_F(FileSetReplaceTest, a_journal_naming_anything_but_its_own_files_is_refused_and_changes_nothing) {
  fs::create_directories(m_dir + "lib");
  ASSERT_TRUE(WriteFileAtomic(m_dir + "victim", "kept"));
  ASSERT_TRUE(WriteFileAtomic(StagedName(m_dir + "victim"), "replaced"));
  ASSERT_TRUE(WriteFileAtomic(m_dir + "lib/a", "old a"));
  ASSERT_TRUE(WriteFileAtomic(StagedName(m_dir + "lib/a"), "new a"));
  ASSERT_TRUE(WriteFileAtomic(m_dir + "lib/X", "the user's"));
  ASSERT_TRUE(WriteFileAtomic(StagedName(m_dir + "lib/X"), "planted"));
  ASSERT_TRUE(WriteFileAtomic(m_dir + "outside", "outside"));
  const struct {
    const char* journal;
    const char* why;
  } cases[] = {
      {"../victim\n", "../victim"},
      {"..\n", "“..”"},
      {"sub\\..\\..\\victim\n", "victim"},
      {"a\nX\n", "“X”"},
      {"X\na\n", "“X”"},
      {"a\r\nb\r\n", "“a\r”"},
      {"b\n", "b.new不是普通文件"}, // b.new is a link below
  };
  fs::create_symlink(m_dir + "outside", m_dir + "lib/b.new");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.journal);
    ASSERT_TRUE(WriteFileAtomic(m_dir + "lib/set.journal", c.journal));
    const auto before = Snapshot();
    std::string error;
    EXPECT_FALSE(FinishFileSetReplace(m_dir + "lib/set.journal", kAB, &error));
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
    EXPECT_NE(error.find("拒绝执行，什么都没有改"), std::string::npos) << error;
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Text("lib/a"), "old a");
    EXPECT_EQ(Text("lib/X"), "the user's");
    EXPECT_EQ(Text("victim"), "kept");
    EXPECT_EQ(Text("outside"), "outside");
    EXPECT_TRUE(FileExists(m_dir + "lib/set.journal"));
  }
  // A journal that is a link is no journal of ours either.
  fs::remove(m_dir + "lib/set.journal");
  ASSERT_TRUE(WriteFileAtomic(m_dir + "elsewhere.journal", "a\n"));
  fs::create_symlink(m_dir + "elsewhere.journal", m_dir + "lib/set.journal");
  std::string error;
  EXPECT_FALSE(FinishFileSetReplace(m_dir + "lib/set.journal", kAB, &error));
  EXPECT_EQ(Text("lib/a"), "old a");
}

// A writer stopped before its journal: the old files are whole, and its next start removes the new
// files it staged (its staging record names them) and the temporary files of its unfinished writes -
// only of its own names, only regular files, and only those whose writer is gone. A link under a
// staged name stays, and so does the file it leads to.
TEST_F(FileSetReplaceTest, leftovers_of_a_writer_stopped_before_its_journal_are_removed_at_its_next_start) {
  const pid_t gone = GonePid();
  const std::string dead = ".tmp." + std::to_string(gone) + ".k1ll3d";
  const std::string live = ".tmp." + std::to_string(::getpid()) + ".a11ve0";
  for (const char* name : {"a", "b", "c"})
    ASSERT_TRUE(WriteFileAtomic(m_dir + name, std::string("old ") + name));
  ASSERT_TRUE(WriteFileAtomic(m_dir + "a.new", "staged a"));
  ASSERT_TRUE(WriteFileAtomic(m_dir + "c.new", "the user's c.new")); // not a name of the set
  ASSERT_TRUE(WriteFileAtomic(m_dir + "outside", "outside"));
  fs::create_symlink(m_dir + "outside", m_dir + "b.new");
  ASSERT_TRUE(WriteFileAtomic(m_dir + "a.new" + dead, "half staged a"));
  ASSERT_TRUE(WriteFileAtomic(m_dir + "a" + dead, "half a"));
  ASSERT_TRUE(WriteFileAtomic(m_dir + "a" + live, "being written"));
  ASSERT_TRUE(WriteFileAtomic(m_dir + "set.journal" + dead, "a\n"));
  ASSERT_TRUE(WriteFileAtomic(m_dir + "c" + dead, "the user's c"));
  ASSERT_TRUE(WriteFileAtomic(StagingRecordName(m_dir + "set.journal"), "a.new\nb.new\n"));

  // While a journal is there, the staged files are its own: nothing goes.
  ASSERT_TRUE(WriteFileAtomic(m_dir + "set.journal", "X\n"));
  auto before = Snapshot();
  EXPECT_TRUE(RemoveFileSetLeftovers(m_dir + "set.journal", kAB).empty());
  EXPECT_EQ(Snapshot(), before);
  fs::remove(m_dir + "set.journal");

  EXPECT_EQ(RemoveFileSetLeftovers(m_dir + "set.journal", kAB), std::vector<std::string>{"a.new"});
  auto after = Snapshot();
  std::map<std::string, std::string> expected = {
      {"a", "old a"},          {"b", "old b"},
      {"c", "old c"},          {"c.new", "the user's c.new"},
      {"outside", "outside"},  {"b.new", "-> " + m_dir + "outside"},
      {"a" + live, "being written"}, {"c" + dead, "the user's c"},
  };
  EXPECT_EQ(after, expected);
}

// The writer: each file staged beside its target with the target's mode, put in place together;
// a target read-only, no regular file or in another folder is refused before anything is written;
// a set not committed leaves the old files and no staged one.
TEST_F(FileSetReplaceTest, the_writer_stages_beside_the_targets_and_replaces_them_together_or_not_at_all) {
  ASSERT_TRUE(WriteFileAtomic(m_dir + "a", "old a"));
  ::chmod((m_dir + "a").c_str(), 0600);
  fs::create_directories(m_dir + "other");
  fs::create_directories(m_dir + "dir");
  ASSERT_TRUE(WriteFileAtomic(m_dir + "ro", "read-only"));
  ::chmod((m_dir + "ro").c_str(), 0444);
  {
    FileSetWriter set(m_dir + "set.journal");
    std::string error;
    for (const auto& [target, why] : std::vector<std::pair<std::string, std::string>>{
             {m_dir + "other/x", "之外"}, {m_dir + "dir", "不是普通文件"}, {m_dir + "ro", "文件是只读的"}}) {
      EXPECT_FALSE(set.Stage(target, "x", &error)) << target;
      EXPECT_NE(error.find(why), std::string::npos) << error;
      EXPECT_FALSE(fs::exists(StagedName(target))) << target;
    }
    ASSERT_TRUE(set.Stage(m_dir + "a", "new a", &error)) << error;
    ASSERT_TRUE(set.Stage(m_dir + "b", "new b", &error)) << error;
    EXPECT_EQ(Text("a.new"), "new a");
    // Not committed: gone with the writer.
  }
  EXPECT_EQ(Text("a"), "old a");
  EXPECT_FALSE(fs::exists(m_dir + "a.new"));
  EXPECT_FALSE(fs::exists(m_dir + "b.new"));
  EXPECT_FALSE(fs::exists(m_dir + "b"));

  FileSetWriter set(m_dir + "set.journal");
  int staged = 0;
  set.m_afterStage = [&] { ++staged; };
  ASSERT_TRUE(set.Stage(m_dir + "a", "new a"));
  ASSERT_TRUE(set.Stage(m_dir + "b", "new b"));
  std::vector<int> steps;
  std::string error;
  ASSERT_TRUE(set.Commit(&error, [&](int step) { steps.push_back(step); })) << error;
  EXPECT_EQ(staged, 2);
  EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(Text("a"), "new a");
  EXPECT_EQ(Text("b"), "new b");
  EXPECT_EQ(fs::status(m_dir + "a").permissions() & fs::perms::all, fs::perms(0600)) << "the mode it had";
  EXPECT_FALSE(fs::exists(m_dir + "set.journal"));
}

// A staged file that went missing before the journal (removed by someone else) is no replacement
// done: the writer says so and changes nothing.
TEST_F(FileSetReplaceTest, a_staged_file_missing_at_the_switch_fails_the_writer_and_changes_nothing) {
  ASSERT_TRUE(WriteFileAtomic(m_dir + "a", "old a"));
  ASSERT_TRUE(WriteFileAtomic(m_dir + "b", "old b"));
  ASSERT_TRUE(WriteFileAtomic(StagedName(m_dir + "a"), "new a"));
  std::string error;
  EXPECT_FALSE(ReplaceFileSet({m_dir + "a", m_dir + "b"}, m_dir + "set.journal", &error));
  EXPECT_NE(error.find("b.new：新文件不见了"), std::string::npos) << error;
  EXPECT_EQ(Text("a"), "old a");
  EXPECT_EQ(Text("b"), "old b");
  EXPECT_FALSE(fs::exists(m_dir + "set.journal"));
  EXPECT_FALSE(fs::exists(m_dir + "a.new"));
}

// The folder lock: shared within a process, exclusive between processes - a clean-up leaves the
// folder alone while another process writes there.
TEST_F(FileSetReplaceTest, the_folder_lock_keeps_a_clean_up_away_from_another_process_at_work) {
  ASSERT_TRUE(WriteFileAtomic(m_dir + "a.new", "staged by a live writer"));
  ASSERT_TRUE(WriteFileAtomic(StagingRecordName(m_dir + "set.journal"), "a.new\n"));
  int toChild[2], toParent[2];
  ASSERT_EQ(pipe(toChild), 0);
  ASSERT_EQ(pipe(toParent), 0);
  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FolderLock lock(m_dir, FolderLock::kWait);
    char c = lock.Held() ? 'h' : 'n';
    (void)!write(toParent[1], &c, 1);
    (void)!read(toChild[0], &c, 1);
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(toParent[0], &c, 1), 1);
  EXPECT_EQ(c, 'h');
  {
    FolderLock tried(m_dir, FolderLock::kTry);
    EXPECT_FALSE(tried.Held());
  }
  EXPECT_TRUE(RemoveFileSetLeftovers(m_dir + "set.journal", kAB).empty());
  EXPECT_TRUE(fs::exists(m_dir + "a.new"));
  (void)!write(toChild[1], &c, 1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  {
    FolderLock outer(m_dir, FolderLock::kWait);
    ASSERT_TRUE(outer.Held());
    FolderLock inner(m_dir, FolderLock::kTry);
    EXPECT_TRUE(inner.Held()) << "shared within the process";
  }
  EXPECT_EQ(RemoveFileSetLeftovers(m_dir + "set.journal", kAB), std::vector<std::string>{"a.new"});
  for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]})
    close(fd);
}

// Only what a writer noted in its staging record (or a writer of this process is writing) is ever
// removed as a leftover; a file under a staged name that no save wrote - another program's, a copy
// the user made - is kept, named, and never written over by a later save. A writer stopped (as a kill
// would stop it) after its first staged file leaves a record that names it, and its next start
// removes it.
TEST_F(FileSetReplaceTest, only_what_its_own_record_names_is_removed_and_a_foreign_staged_file_is_kept) {
  const std::string journal = m_dir + "set.journal";
  const std::string record = StagingRecordName(journal);
  for (const char* name : {"a", "b"})
    ASSERT_TRUE(WriteFileAtomic(m_dir + name, std::string("old ") + name));
  const struct {
    const char* what;
    const char* recordText; // null: no record
    std::vector<std::string> removed, kept;
  } cases[] = {
      {"no record: kept and named", nullptr, {}, {"a.new"}},
      {"a record naming it: removed", "a.new\n", {"a.new"}, {}},
      {"a record naming the other file only: kept", "b.new\n", {}, {"a.new"}},
      {"a damaged record: kept", "../a.new\n\n", {}, {"a.new"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WriteFileAtomic(m_dir + "a.new", "the user's a.new"));
    fs::remove(record);
    if (c.recordText) {
      ASSERT_TRUE(WriteFileAtomic(record, c.recordText));
    }
    std::vector<std::string> kept;
    EXPECT_EQ(RemoveFileSetLeftovers(journal, kAB, &kept), c.removed);
    EXPECT_EQ(kept, c.kept);
    EXPECT_EQ(fs::exists(m_dir + "a.new"), c.removed.empty());
    EXPECT_FALSE(fs::exists(record)) << "the record goes once its files are dealt with";
  }

  // A later save does not write over the user's file: it refuses, names it, and stages nothing.
  ASSERT_TRUE(WriteFileAtomic(m_dir + "a.new", "the user's a.new"));
  {
    FileSetWriter set(journal);
    std::string error;
    EXPECT_FALSE(set.Stage(m_dir + "a", "new a", &error));
    EXPECT_NE(error.find("a.new：已有同名文件"), std::string::npos) << error;
    EXPECT_TRUE(set.Targets().empty());
  }
  EXPECT_EQ(Text("a.new"), "the user's a.new");
  EXPECT_EQ(Text("a"), "old a");
  fs::remove(m_dir + "a.new");

  // A writer of this process at work: its staged file is left alone by a clean-up of the folder.
  {
    FileSetWriter set(journal);
    ASSERT_TRUE(set.Stage(m_dir + "a", "new a"));
    std::vector<std::string> kept;
    EXPECT_TRUE(RemoveFileSetLeftovers(journal, kAB, &kept).empty());
    EXPECT_TRUE(kept.empty());
    EXPECT_EQ(Text("a.new"), "new a");
    std::string error;
    ASSERT_TRUE(set.Commit(&error)) << error;
  }
  EXPECT_EQ(Text("a"), "new a");
  EXPECT_FALSE(fs::exists(record)) << "a committed set leaves no record";

  // Stopped after its first staged file: the record names it, the next start removes it.
  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FileSetWriter set(journal);
    set.m_afterStage = [] { _exit(0); };
    set.Stage(m_dir + "b", "new b");
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_EQ(Text("b.new"), "new b");
  std::vector<std::string> kept;
  EXPECT_EQ(RemoveFileSetLeftovers(journal, kAB, &kept), std::vector<std::string>{"b.new"});
  EXPECT_TRUE(kept.empty());
  EXPECT_EQ(Text("b"), "old b");
  EXPECT_FALSE(fs::exists(record));
}
