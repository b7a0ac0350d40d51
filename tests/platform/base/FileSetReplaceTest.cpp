// FileSetReplaceTest.cpp - several files replaced as one step: the renames a journal names are
// completed by the next reader; a journal naming anything but the files its writer staged is refused
// and changes nothing; the leftovers of a writer stopped before its journal are removed when it
// starts again (only what its record proves it staged, never through a link); a file of the user's
// under a staged-looking name is kept and the writer goes on beside it; the folder lock.
#include "base/FileSetReplace.h"

#include "base/AppPaths.h"
#include "base/FileIO.h"
#include "base/Text.h"

#include "support/KilledWrite.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// A writer of "a" and "b" in `dir` (their new forms "new a" and "new b") stopped, as a kill would stop
// it, after step `stopAt` of its switch (ReplaceFileSet's numbering), or after its first staged file
// when `stopAt` is negative.
void StopWriter(const std::string& dir, int stopAt) {
  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FileSetWriter set(dir + "set.journal");
    if (stopAt < 0)
      set.m_afterStage = [] { _exit(0); };
    set.Stage(dir + "a", "new a");
    set.Stage(dir + "b", "new b");
    set.Commit(nullptr, [stopAt](int step) {
      if (step == stopAt)
        _exit(0);
    });
    _exit(1); // not stopped
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the writer did not reach step " << stopAt;
}

// A process id no process has: a child that has ended and been waited for.
pid_t GonePid() {
  const pid_t gone = fork();
  if (gone == 0)
    _exit(0);
  waitpid(gone, nullptr, 0);
  return gone;
}

} // namespace

// A writer stopped after its journal (before any rename, after one, after both): the next reader
// completes the switch, and nothing of the writer is left beside the two files.
TEST_F(FileSetReplaceTest, a_writer_stopped_after_its_journal_is_completed_by_the_next_reader) {
  for (const int stopAt : {0, 1, 2}) {
    SCOPED_TRACE("stopped after step " + std::to_string(stopAt));
    for (const auto& e : fs::directory_iterator(m_dir))
      fs::remove(e.path());
    for (const char* name : {"a", "b"})
      ASSERT_TRUE(WriteFileAtomic(m_dir + name, std::string("old ") + name));
    StopWriter(m_dir, stopAt);
    ASSERT_TRUE(fs::exists(m_dir + "set.journal")) << "the state the next reader must put right";
    std::string error;
    std::vector<std::string> completed;
    ASSERT_TRUE(FinishFileSetReplace(m_dir + "set.journal", kAB, &error, &completed)) << error;
    EXPECT_EQ(completed, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Snapshot(), (std::map<std::string, std::string>{{"a", "new a"}, {"b", "new b"}}));
    EXPECT_TRUE(FinishFileSetReplace(m_dir + "set.journal", kAB, &error, &completed)) << "nothing left to do";
    EXPECT_TRUE(completed.empty());
  }
}

// The journal of a writer stopped before its renames, altered as damage or a planted file would
// alter it: a name outside the folder, a file of the folder that is not one of the set's, names only
// (as an earlier version wrote), a staged name of another target or of the plain ".new" form, a
// staged file that is no longer the one written (the same name, other bytes), one gone while its
// target is not it either, one that is a link. Each is refused with the reason; no file of the folder
// or outside it changes, and the journal stays for the user to see. The writer's own journal then
// completes.
TEST_F(FileSetReplaceTest, a_journal_naming_anything_but_what_its_writer_staged_is_refused_and_changes_nothing) {
  const std::string lib = m_dir + "lib/";
  fs::create_directories(lib);
  ASSERT_TRUE(WriteFileAtomic(m_dir + "victim", "kept"));
  ASSERT_TRUE(WriteFileAtomic(m_dir + "outside", "outside"));
  for (const char* name : {"a", "b"})
    ASSERT_TRUE(WriteFileAtomic(lib + name, std::string("old ") + name));
  ASSERT_TRUE(WriteFileAtomic(lib + "X", "the user's"));
  ASSERT_TRUE(WriteFileAtomic(lib + "a.new", "the user's a.new"));
  StopWriter(lib, 0);
  const std::string journal = lib + "set.journal";
  std::string real;
  ASSERT_TRUE(ReadFileBytes(journal, real));
  const std::vector<std::string> lines = Split(real, "\n", false);
  ASSERT_EQ(lines.size(), 2u) << real;
  const std::vector<std::string> la = Split(lines[0], "\t"), lb = Split(lines[1], "\t");
  ASSERT_EQ(la.size(), 3u) << real;
  ASSERT_EQ(lb.size(), 3u) << real;
  ASSERT_EQ(la[0], "a");
  ASSERT_EQ(StagedTargetName(la[1]), "a");
  auto line = [](const std::string& target, const std::string& staged, const std::string& id) {
    return target + "\t" + staged + "\t" + id + "\n";
  };
  // A staged name of the suite's form that nothing is under, and one under which a link lies.
  const std::string gone = PathFileName(NewStagedName(lib + "b"));
  const std::string linked = PathFileName(NewStagedName(lib + "b"));
  fs::create_symlink(m_dir + "outside", lib + linked);
  const struct {
    std::string journal;
    const char* why;
  } cases[] = {
      {line("../victim", la[1], la[2]), "../victim"},
      {line("..", la[1], la[2]), "“..”"},
      {line("X", la[1], la[2]), "“X”"},
      {lines[0] + "\n" + line("X", lb[1], lb[2]), "“X”"},
      {"a\nb\n", "只列了文件名“a”"},
      {"a\r\nb\r\n", "“a\r”"},
      {line("a", lb[1], lb[2]), "不是保存时写的新文件"},
      {line("a", "a.new", la[2]), "不是保存时写的新文件"},
      {line("a", la[1], "1:2:3:4:5"), "已不是那次保存写的文件"},
      {line("a", la[1], la[2] + ":6"), "不是保存时写的新文件"},
      {line("b", gone, lb[2]), "不见了，b也不是它"},
      {line("b", linked, lb[2]), "不是普通文件"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.journal);
    ASSERT_TRUE(WriteFileAtomic(journal, c.journal));
    const auto before = Snapshot();
    std::string error;
    EXPECT_FALSE(FinishFileSetReplace(journal, kAB, &error));
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
    EXPECT_NE(error.find("拒绝执行，什么都没有改"), std::string::npos) << error;
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Text("lib/a"), "old a");
    EXPECT_EQ(Text("lib/b"), "old b");
    EXPECT_EQ(Text("lib/X"), "the user's");
    EXPECT_EQ(Text("lib/a.new"), "the user's a.new");
    EXPECT_EQ(Text("victim"), "kept");
    EXPECT_EQ(Text("outside"), "outside");
    EXPECT_TRUE(FileExists(journal));
  }
  // The same staged file with other bytes of the same size: no longer the one the writer wrote.
  {
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(lib + la[1], bytes));
    ASSERT_TRUE(WriteFileAtomic(journal, real));
    ASSERT_TRUE(WriteFileAtomic(lib + la[1] + ".swapped", "mine!"));
    ASSERT_EQ(std::rename((lib + la[1]).c_str(), (lib + "kept-aside").c_str()), 0);
    ASSERT_EQ(std::rename((lib + la[1] + ".swapped").c_str(), (lib + la[1]).c_str()), 0);
    std::string error;
    EXPECT_FALSE(FinishFileSetReplace(journal, kAB, &error));
    EXPECT_NE(error.find("已不是那次保存写的文件"), std::string::npos) << error;
    EXPECT_EQ(Text("lib/a"), "old a");
    ASSERT_EQ(std::rename((lib + "kept-aside").c_str(), (lib + la[1]).c_str()), 0);
  }
  // A journal that is a link is no journal of ours either.
  fs::remove(journal);
  ASSERT_TRUE(WriteFileAtomic(m_dir + "elsewhere.journal", real));
  fs::create_symlink(m_dir + "elsewhere.journal", journal);
  std::string error;
  EXPECT_FALSE(FinishFileSetReplace(journal, kAB, &error));
  EXPECT_EQ(Text("lib/a"), "old a");
  // The writer's own journal completes.
  fs::remove(journal);
  ASSERT_TRUE(WriteFileAtomic(journal, real));
  ASSERT_TRUE(FinishFileSetReplace(journal, kAB, &error)) << error;
  EXPECT_EQ(Text("lib/a"), "new a");
  EXPECT_EQ(Text("lib/b"), "new b");
  EXPECT_EQ(Text("lib/a.new"), "the user's a.new");
}

// A writer stopped before its journal: the old files are whole, and its next start removes the new
// files it staged (its staging record names them) and the temporary files of its unfinished writes -
// only of its own names, only regular files, and only those whose writer is gone. A link under a
// staged name stays, and so does the file it leads to; a "<target>.new" is the user's even when a
// record names it.
TEST_F(FileSetReplaceTest, leftovers_of_a_writer_stopped_before_its_journal_are_removed_at_its_next_start) {
  const pid_t gone = GonePid();
  const std::string handMade = "a.tmp." + std::to_string(gone) + ".k1ll3d"; // the user's: no proof
  for (const char* name : {"a", "b", "c"})
    ASSERT_TRUE(WriteFileAtomic(m_dir + name, std::string("old ") + name));
  const std::string stagedA = PathFileName(NewStagedName(m_dir + "a"));
  const std::string stagedB = PathFileName(NewStagedName(m_dir + "b"));
  ASSERT_TRUE(WriteFileAtomic(m_dir + stagedA, "staged a"));
  ASSERT_TRUE(WriteFileAtomic(m_dir + "a.new", "the user's a.new"));
  ASSERT_TRUE(WriteFileAtomic(m_dir + "c.new", "the user's c.new")); // not a name of the set
  ASSERT_TRUE(WriteFileAtomic(m_dir + "outside", "outside"));
  fs::create_symlink(m_dir + "outside", m_dir + stagedB);
  for (const std::string& name : {stagedA, std::string("a"), std::string("set.journal")})
    ASSERT_FALSE(testsupport::KilledWrite(m_dir + name, "half " + name).empty());
  const std::string killedC = testsupport::KilledWrite(m_dir + "c", "half c"); // not a name of the set
  ASSERT_FALSE(killedC.empty());
  ASSERT_TRUE(WriteFileAtomic(m_dir + handMade, "the user's"));
  ASSERT_TRUE(WriteFileAtomic(StagingRecordName(m_dir + "set.journal"), stagedA + "\n" + stagedB + "\n"));
  AtomicFileWriter live(m_dir + "a"); // being written now, by this process
  ASSERT_TRUE(live.Write("being written"));
  std::string liveName;
  for (const auto& e : fs::directory_iterator(m_dir)) {
    const std::string name = e.path().filename().string();
    if (name.rfind("a.tmp.", 0) == 0 && name != handMade && Snapshot()[name] == "being written")
      liveName = name;
  }
  ASSERT_FALSE(liveName.empty());

  // While a journal is there, the staged files are its own: nothing goes.
  ASSERT_TRUE(WriteFileAtomic(m_dir + "set.journal", "X\n"));
  auto before = Snapshot();
  EXPECT_TRUE(RemoveFileSetLeftovers(m_dir + "set.journal", kAB).empty());
  EXPECT_EQ(Snapshot(), before);
  fs::remove(m_dir + "set.journal");

  std::vector<std::string> kept;
  EXPECT_EQ(RemoveFileSetLeftovers(m_dir + "set.journal", kAB, &kept), std::vector<std::string>{stagedA});
  EXPECT_EQ(kept, (std::vector<std::string>{"a.new", handMade}));
  std::map<std::string, std::string> expected = {
      {"a", "old a"},
      {"b", "old b"},
      {"c", "old c"},
      {"a.new", "the user's a.new"},
      {"c.new", "the user's c.new"},
      {"outside", "outside"},
      {stagedB, "-> " + m_dir + "outside"},
      {liveName, "being written"},
      {handMade, "the user's"},
      {killedC, "half c"},
  };
  EXPECT_EQ(Snapshot(), expected);
}

// The writer: each file staged beside its target with the target's mode, put in place together;
// a target read-only, no regular file or in another folder is refused before anything is written;
// a set not committed leaves the old files and no staged one; a refused set replaces nothing.
TEST_F(FileSetReplaceTest, the_writer_stages_beside_the_targets_and_replaces_them_together_or_not_at_all) {
  ASSERT_TRUE(WriteFileAtomic(m_dir + "a", "old a"));
  ::chmod((m_dir + "a").c_str(), 0600);
  fs::create_directories(m_dir + "other");
  fs::create_directories(m_dir + "dir");
  ASSERT_TRUE(WriteFileAtomic(m_dir + "ro", "read-only"));
  ::chmod((m_dir + "ro").c_str(), 0444);
  const auto start = Snapshot();
  {
    FileSetWriter set(m_dir + "set.journal");
    std::string error;
    for (const auto& [target, why] : std::vector<std::pair<std::string, std::string>>{
             {m_dir + "other/x", "之外"}, {m_dir + "dir", "不是普通文件"}, {m_dir + "ro", "文件是只读的"}}) {
      EXPECT_FALSE(set.Stage(target, "x", &error)) << target;
      EXPECT_NE(error.find(why), std::string::npos) << error;
      EXPECT_EQ(set.StagedOf(target), "") << target;
    }
    EXPECT_EQ(Snapshot(), start) << "nothing staged, nothing recorded";
    ASSERT_TRUE(set.Stage(m_dir + "a", "new a", &error)) << error;
    ASSERT_TRUE(set.Stage(m_dir + "b", "new b", &error)) << error;
    const std::string stagedA = set.StagedOf(m_dir + "a");
    EXPECT_EQ(StagedTargetName(PathFileName(stagedA)), "a") << stagedA;
    EXPECT_EQ(PathFolder(stagedA), m_dir);
    EXPECT_EQ(Text(PathFileName(stagedA)), "new a");
    // Not committed: gone with the writer.
  }
  EXPECT_EQ(Snapshot(), start);

  // A part that could not be written refuses the set: nothing of it is put in place.
  {
    FileSetWriter set(m_dir + "set.journal");
    ASSERT_TRUE(set.Stage(m_dir + "a", "new a"));
    set.Refuse("b could not be written");
    set.Refuse("a second reason");
    std::string error;
    EXPECT_FALSE(set.Commit(&error));
    EXPECT_EQ(error, "b could not be written");
  }
  EXPECT_EQ(Snapshot(), start);

  FileSetWriter set(m_dir + "set.journal");
  int staged = 0;
  set.m_afterStage = [&] { ++staged; };
  ASSERT_TRUE(set.Stage(m_dir + "a", "first a"));
  ASSERT_TRUE(set.Stage(m_dir + "b", "new b"));
  ASSERT_TRUE(set.Stage(m_dir + "a", "new a")) << "staged twice: the later form";
  std::vector<int> steps;
  std::string error;
  ASSERT_TRUE(set.Commit(&error, [&](int step) { steps.push_back(step); })) << error;
  EXPECT_EQ(staged, 3);
  EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 3}));
  auto after = start;
  after["a"] = "new a";
  after["b"] = "new b";
  EXPECT_EQ(Snapshot(), after) << "no journal, record or staged file left";
  EXPECT_EQ(fs::status(m_dir + "a").permissions() & fs::perms::all, fs::perms(0600)) << "the mode it had";
}

// A target of the set's folder that is a link leading out of it is staged under its own name when the
// writer keeps to the folder: the commit puts the new file in the link's place and the file outside
// is never written. Stopped after any step (a kill), the next reader leaves the link and "b" both
// old or both new, and the file outside as it was. Without that choice the link is refused as a file
// of another folder.
TEST_F(FileSetReplaceTest, a_link_out_of_the_folder_is_replaced_with_the_set_and_never_written_through) {
  const std::string outside = fs::path(m_dir).parent_path().string() + "-outside";
  fs::create_directories(outside);
  ASSERT_TRUE(WriteFileAtomic(outside + "/a", "someone else's a"));
  {
    fs::create_symlink(outside + "/a", m_dir + "a");
    FileSetWriter set(m_dir + "set.journal");
    std::string error;
    EXPECT_FALSE(set.InFolder(m_dir + "a"));
    EXPECT_TRUE(set.InFolder(m_dir + "a", LinkWrite::kKeepInFolder));
    EXPECT_FALSE(set.Stage(m_dir + "a", "new a", &error)) << "followed, the link leads out";
    EXPECT_NE(error.find("之外"), std::string::npos) << error;
  }
  for (int stopAt = -1; stopAt <= 4; ++stopAt) {
    SCOPED_TRACE("stopped after step " + std::to_string(stopAt));
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    fs::create_symlink(outside + "/a", m_dir + "a");
    ASSERT_TRUE(WriteFileAtomic(m_dir + "b", "old b"));
    if (stopAt < 4) {
      std::fflush(nullptr);
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        FileSetWriter set(m_dir + "set.journal");
        if (stopAt < 0)
          set.m_afterStage = [] { _exit(0); };
        set.Stage(m_dir + "a", "new a", nullptr, LinkWrite::kKeepInFolder);
        set.Stage(m_dir + "b", "new b");
        set.Commit(nullptr, [stopAt](int step) {
          if (step == stopAt)
            _exit(0);
        });
        _exit(1);
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
      std::string error;
      ASSERT_TRUE(FinishFileSetReplace(m_dir + "set.journal", kAB, &error)) << error;
      RemoveFileSetLeftovers(m_dir + "set.journal", kAB);
    } else {
      FileSetWriter set(m_dir + "set.journal");
      std::string error;
      ASSERT_TRUE(set.Stage(m_dir + "a", "new a", &error, LinkWrite::kKeepInFolder)) << error;
      ASSERT_TRUE(set.Stage(m_dir + "b", "new b", &error)) << error;
      ASSERT_TRUE(set.Commit(&error)) << error;
    }
    const bool replaced = stopAt >= 0; // the journal was written
    std::map<std::string, std::string> expected;
    if (replaced)
      expected = {{"a", "new a"}, {"b", "new b"}};
    else
      expected = {{"a", "-> " + outside + "/a"}, {"b", "old b"}};
    EXPECT_EQ(Snapshot(), expected);
    std::string back;
    ASSERT_TRUE(ReadFileBytes(outside + "/a", back));
    EXPECT_EQ(back, "someone else's a");
    EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1) << "nothing staged outside";
  }
  fs::remove_all(outside);
}

// A staged file that went missing before the journal (removed by someone else) is no replacement
// done: the writer says so and changes nothing.
TEST_F(FileSetReplaceTest, a_staged_file_missing_at_the_switch_fails_the_writer_and_changes_nothing) {
  ASSERT_TRUE(WriteFileAtomic(m_dir + "a", "old a"));
  ASSERT_TRUE(WriteFileAtomic(m_dir + "b", "old b"));
  const std::string stagedA = NewStagedName(m_dir + "a");
  const std::string stagedB = NewStagedName(m_dir + "b");
  ASSERT_TRUE(WriteFileAtomic(stagedA, "new a"));
  std::string error;
  EXPECT_FALSE(ReplaceFileSet({{m_dir + "a", stagedA}, {m_dir + "b", stagedB}}, m_dir + "set.journal", &error));
  EXPECT_NE(error.find(stagedB + "：新文件不见了"), std::string::npos) << error;
  EXPECT_EQ(Snapshot(), (std::map<std::string, std::string>{{"a", "old a"}, {"b", "old b"}}));
}

// The folder lock: shared within a process, exclusive between processes - a clean-up leaves the
// folder alone while another process writes there.
TEST_F(FileSetReplaceTest, the_folder_lock_keeps_a_clean_up_away_from_another_process_at_work) {
  const std::string staged = PathFileName(NewStagedName(m_dir + "a"));
  ASSERT_TRUE(WriteFileAtomic(m_dir + staged, "staged by a live writer"));
  ASSERT_TRUE(WriteFileAtomic(StagingRecordName(m_dir + "set.journal"), staged + "\n"));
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
  EXPECT_TRUE(fs::exists(m_dir + staged));
  (void)!write(toChild[1], &c, 1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  {
    FolderLock outer(m_dir, FolderLock::kWait);
    ASSERT_TRUE(outer.Held());
    FolderLock inner(m_dir, FolderLock::kTry);
    EXPECT_TRUE(inner.Held()) << "shared within the process";
  }
  EXPECT_EQ(RemoveFileSetLeftovers(m_dir + "set.journal", kAB), std::vector<std::string>{staged});
  for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]})
    close(fd);
}

// Only what a writer noted in its staging record (or a writer of this process is writing) is ever
// removed as a leftover, and only under a staged name of the suite's form: a file no save wrote -
// another program's, a copy the user made, one a planted or earlier version's record names by a plain
// ".new" name - is kept and named. A later save goes on beside such a file under a name of its own and
// leaves it as it was. A writer stopped (as a kill would stop it) after its first staged file leaves a
// record that names it, and its next start removes it.
TEST_F(FileSetReplaceTest, only_what_its_own_record_names_is_removed_and_a_foreign_staged_file_is_kept) {
  const std::string journal = m_dir + "set.journal";
  const std::string record = StagingRecordName(journal);
  for (const char* name : {"a", "b"})
    ASSERT_TRUE(WriteFileAtomic(m_dir + name, std::string("old ") + name));
  const std::string tokenA = PathFileName(NewStagedName(m_dir + "a"));
  const std::string tokenB = PathFileName(NewStagedName(m_dir + "b"));
  const struct {
    const char* what;
    std::string file;       // the file under a staged-looking name
    const char* recordText; // null: no record
    bool removed;
    bool recordKept; // the record is none the suite wrote: it stays, named
  } cases[] = {
      {"no record: kept and named", tokenA, nullptr, false, false},
      {"a record naming it: removed", tokenA, "=\n", true, false},
      {"a record naming the other file only: kept", tokenA, "B\n", false, false},
      {"a damaged record: it and the file kept", tokenA, "../=\n\n", false, true},
      {"a record naming a plain .new of the user's: both kept", "a.new", "=\n", false, true},
      {"a plain .new without a record: kept", "a.new", nullptr, false, false},
      {"the user's notes under the record's name: both kept", tokenA, "my notes\n", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WriteFileAtomic(m_dir + c.file, "the user's file"));
    fs::remove(record);
    if (c.recordText) {
      std::string text = c.recordText;
      for (size_t at; (at = text.find('=')) != std::string::npos;)
        text.replace(at, 1, c.file);
      for (size_t at; (at = text.find('B')) != std::string::npos;)
        text.replace(at, 1, tokenB);
      ASSERT_TRUE(WriteFileAtomic(record, text));
    }
    std::vector<std::string> kept;
    EXPECT_EQ(RemoveFileSetLeftovers(journal, kAB, &kept), c.removed ? std::vector<std::string>{c.file} : std::vector<std::string>{});
    std::vector<std::string> named;
    if (!c.removed)
      named.push_back(c.file);
    if (c.recordKept)
      named.push_back(PathFileName(record));
    std::sort(named.begin(), named.end());
    EXPECT_EQ(kept, named);
    EXPECT_EQ(fs::exists(m_dir + c.file), !c.removed);
    EXPECT_EQ(fs::exists(record), c.recordKept) << "the suite's record goes once its lines are dealt with";
    fs::remove(m_dir + c.file);
    fs::remove(record);
  }

  // A later save goes on beside the user's "a.new" under a name of its own and leaves it as it was.
  ASSERT_TRUE(WriteFileAtomic(m_dir + "a.new", "the user's a.new"));
  {
    FileSetWriter set(journal);
    std::string error;
    ASSERT_TRUE(set.Stage(m_dir + "a", "new a", &error)) << error;
    EXPECT_NE(set.StagedOf(m_dir + "a"), m_dir + "a.new");
    ASSERT_TRUE(set.Commit(&error)) << error;
  }
  EXPECT_EQ(Snapshot(), (std::map<std::string, std::string>{{"a", "new a"}, {"b", "old b"}, {"a.new", "the user's a.new"}}));
  fs::remove(m_dir + "a.new");

  // A writer of this process at work: its staged file is left alone by a clean-up of the folder.
  {
    FileSetWriter set(journal);
    ASSERT_TRUE(set.Stage(m_dir + "a", "newer a"));
    std::vector<std::string> kept;
    EXPECT_TRUE(RemoveFileSetLeftovers(journal, kAB, &kept).empty());
    EXPECT_TRUE(kept.empty());
    EXPECT_EQ(Text(PathFileName(set.StagedOf(m_dir + "a"))), "newer a");
    std::string error;
    ASSERT_TRUE(set.Commit(&error)) << error;
  }
  EXPECT_EQ(Text("a"), "newer a");
  EXPECT_FALSE(fs::exists(record)) << "a committed set leaves no record";

  // Stopped after its first staged file: the record names it, the next start removes it.
  StopWriter(m_dir, -1);
  std::vector<std::string> kept;
  const std::vector<std::string> removed = RemoveFileSetLeftovers(journal, kAB, &kept);
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(StagedTargetName(removed[0]), "a") << removed[0];
  EXPECT_TRUE(kept.empty());
  EXPECT_EQ(Snapshot(), (std::map<std::string, std::string>{{"a", "newer a"}, {"b", "old b"}}));
}

// The staged form: the target's name, ".new." and sixteen lowercase hexadecimal digits; any other
// name - the plain ".new" a user may have, a shorter or longer token, capitals - is no staged name.
TEST_F(FileSetReplaceTest, staged_names_carry_a_token_and_nothing_else_reads_as_one) {
  const std::string a = NewStagedName(m_dir + "plan.dwx");
  const std::string b = NewStagedName(m_dir + "plan.dwx");
  EXPECT_NE(a, b) << "each staging its own name";
  EXPECT_EQ(StagedTargetName(PathFileName(a)), "plan.dwx") << a;
  const struct {
    const char* name;
    const char* target;
  } cases[] = {
      {"plan.dwx.new.0123456789abcdef", "plan.dwx"}, {"plan.dwx.new", ""},
      {"plan.dwx.new.0123456789abcde", ""},          {"plan.dwx.new.0123456789abcdef0", ""},
      {"plan.dwx.new.0123456789ABCDEF", ""},         {".new.0123456789abcdef", ""},
      {"a/b.new.0123456789abcdef", ""},              {"plan.dwx.old.0123456789abcdef", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StagedTargetName(c.name), c.target) << c.name;
}

// A file of the user's under the journal's or the staging record's name (the recovery left it alone:
// it is no journal or record a save wrote): a save neither writes over it nor removes it, stops
// naming it, and changes nothing else.
TEST_F(FileSetReplaceTest, a_journal_or_record_of_the_users_is_kept_and_the_save_stops_naming_it) {
  const std::string journal = m_dir + "set.journal";
  for (const std::string& mine : {journal, StagingRecordName(journal)}) {
    SCOPED_TRACE(mine);
    for (const auto& e : fs::directory_iterator(m_dir))
      fs::remove(e.path());
    for (const char* name : {"a", "b"})
      ASSERT_TRUE(WriteFileAtomic(m_dir + name, std::string("old ") + name));
    ASSERT_TRUE(WriteFileAtomic(mine, "my notes\n"));
    const auto before = Snapshot();
    std::string error;
    {
      FileSetWriter set(journal);
      const bool staged = set.Stage(m_dir + "a", "new a", &error) && set.Stage(m_dir + "b", "new b", &error);
      EXPECT_FALSE(staged && set.Commit(&error));
    }
    EXPECT_NE(error.find(PathFileName(mine) + "：不是保存时写的文件，已保留"), std::string::npos) << error;
    EXPECT_EQ(Snapshot(), before);
    std::vector<std::string> kept;
    EXPECT_TRUE(RemoveFileSetLeftovers(journal, kAB, &kept).empty());
    EXPECT_EQ(Snapshot(), before);
  }
}
