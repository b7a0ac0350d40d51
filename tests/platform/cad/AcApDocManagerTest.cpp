// AcApDocManagerTest.cpp - documents: opening, activation, locks, saving, closing and reactors.
#include "cad/AcApDocManager.h"
#include "cad/AcAxDocLock.h"
#include "cad/AcApDocManagerReactor.h"
#include "cad/AcApDrawingStore.h"
#include "cad/AcEditor.h"
#include "cad/AcEditorReactor.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbLine.h"
#include "cad/EdLisp.h"
#include "cad/EdLispRegistry.h"

#include "draftkernel/DrawingSpace.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/FileIO.h"
#include "base/FileSetReplace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Drawings as numbered tokens; files are "saved" into a set.
class FakeStore : public AcApDrawingStore {
public:
  AcDbDatabase* create() override { return token(); }
  bool read(const std::string& path, AcDbDatabase*& db, std::string& error) override {
    if (!FileExists(path)) {
      error = path + ": missing";
      return false;
    }
    db = token();
    return true;
  }
  bool save(AcDbDatabase*, const std::string& path, std::string& error) override {
    if (failSave) {
      error = "disk full";
      return false;
    }
    saved.push_back(path);
    return WriteFileAtomic(path, content, &error);
  }
  void destroy(AcDbDatabase* db) override {
    if (db)
      ++destroyed;
  }
  void makeWorking(AcDbDatabase* db) override { working = db; }

  AcDbDatabase* token() { return reinterpret_cast<AcDbDatabase*>(&slots[next++ % 8]); }
  char slots[8] = {};
  int next = 0;
  int destroyed = 0;
  bool failSave = false;
  std::string content = "drawing"; // what a save writes
  AcDbDatabase* working = nullptr;
  std::vector<std::string> saved;
};

struct Recorder : AcApDocManagerReactor, AcEditorReactor {
  std::vector<std::string> events;
  void documentCreated(AcApDocument* d) override { events.push_back(std::string("created ") + d->docTitle()); }
  void documentActivated(AcApDocument* d) override { events.push_back(std::string("activated ") + d->docTitle()); }
  void documentToBeDestroyed(AcApDocument* d) override { events.push_back(std::string("destroy ") + d->docTitle()); }
  void saveComplete(AcDbDatabase*, const char* f) override { events.push_back(std::string("saved ") + f); }
};

class AcApDocManagerTest : public ::testing::Test {
protected:
  void SetUp() override {
    dm = acDocManager;
    dm->closeAll();
    dm->setDrawingStore(&store);
    dm->addReactor(&rec);
    acedEditor->addReactor(&rec);
    dir = std::filesystem::temp_directory_path() / ("docmgr-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    a = (dir / "Plan.dwx").string();
    WriteFileAtomic(a, "x");
  }
  void TearDown() override {
    dm->closeAll();
    dm->removeReactor(&rec);
    acedEditor->removeReactor(&rec);
    dm->setDrawingStore(nullptr);
    std::filesystem::remove_all(dir);
  }
  AcApDocManager* dm = nullptr;
  FakeStore store;
  Recorder rec;
  std::filesystem::path dir;
  std::string a;
};

TEST_F(AcApDocManagerTest, opening_makes_the_document_current_and_tells_the_reactors_in_order) {
  std::string error;
  AcApDocument* untitled = dm->newDocument();
  AcApDocument* plan = dm->openDocument(a, error);
  ASSERT_NE(plan, nullptr) << error;
  EXPECT_EQ(dm->curDocument(), plan);
  EXPECT_EQ(dm->mdiActiveDocument(), plan);
  EXPECT_EQ(store.working, plan->database());
  EXPECT_TRUE(untitled->isUntitled());
  EXPECT_EQ(std::string(untitled->fileName()).find('/'), std::string::npos) << "untitled: no folder";
  const std::string t = untitled->docTitle();
  EXPECT_EQ(rec.events, (std::vector<std::string>{"created " + t, "activated " + t, "created Plan.dwx",
                                                   "activated Plan.dwx"}));
  // Opening the same file again (any case) activates the open one.
  rec.events.clear();
  dm->activateDocument(untitled);
  EXPECT_EQ(dm->openDocument((dir / "PLAN.DWX").string(), error), plan) << "paths match without regard to case";
  EXPECT_EQ(dm->curDocument(), plan);
  EXPECT_EQ(dm->findDocument((dir / "plan.DWX").string()), plan);
  EXPECT_EQ(dm->openDocument(a, error), plan);
  EXPECT_EQ(dm->documentCount(), 2);
}

TEST_F(AcApDocManagerTest, a_missing_file_opens_nothing) {
  std::string error;
  EXPECT_EQ(dm->openDocument((dir / "none.dwx").string(), error), nullptr);
  EXPECT_NE(error.find("none.dwx"), std::string::npos);
  EXPECT_EQ(dm->documentCount(), 0);
  EXPECT_EQ(dm->appContextOpenDocument((dir / "none.dwx").string().c_str()), Acad::eFileNotFound);
}

TEST_F(AcApDocManagerTest, saving_needs_a_name_and_tells_the_editor_when_done) {
  std::string error;
  AcApDocument* d = dm->newDocument();
  EXPECT_FALSE(dm->saveDocument(d, error));
  EXPECT_TRUE(store.saved.empty());
  const std::string target = (dir / "out.dwx").string();
  ASSERT_TRUE(dm->saveDocumentAs(d, target, error)) << error;
  EXPECT_FALSE(d->isUntitled());
  EXPECT_EQ(std::string(d->fileName()), target);
  EXPECT_EQ(rec.events.back(), "saved " + target);
  store.failSave = true;
  rec.events.clear();
  EXPECT_FALSE(dm->saveDocument(d, error));
  EXPECT_EQ(error, "disk full");
  EXPECT_TRUE(rec.events.empty()) << "a failed save is not reported as complete";
}

// A reactor that saves a file of the drawing's folder with the drawing, as a module's project file.
struct CompanionSaver : AcEditorReactor {
  std::string text = "project";
  void saveComplete(AcDbDatabase* db, const char* fileName) override {
    AcApDocument* doc = acDocManager->document(db);
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(doc->saveSet(), nullptr) << "a drawing file's save takes files saved with it";
    EXPECT_TRUE(doc->saveSet()->Stage(PathFolder(fileName) + "proj.ws", text));
  }
};

// The drawing and its companion are put in place together: each is first written beside its file,
// and neither is in place before the reactors are done.
TEST_F(AcApDocManagerTest, a_drawing_and_the_files_saved_with_it_are_put_in_place_together) {
  dm->addSaveCompanion("proj.ws");
  CompanionSaver saver;
  acedEditor->addReactor(&saver);
  std::string error;
  AcApDocument* d = dm->newDocument();
  std::vector<std::string> seen;
  dm->setSaveStepHook([&] {
    seen.push_back(std::string(FileExists((dir / "out.dwx").string()) ? "d" : "-") +
                   (FileExists((dir / "proj.ws").string()) ? "p" : "-"));
  });
  ASSERT_TRUE(dm->saveDocumentAs(d, (dir / "out.dwx").string(), error)) << error;
  dm->setSaveStepHook({});
  // Two files staged, the journal, two renames, the journal removed.
  EXPECT_EQ(seen, (std::vector<std::string>{"--", "--", "--", "d-", "dp", "dp"}));
  // The drawing was written once, beside its file under a staged name of its own.
  ASSERT_EQ(store.saved.size(), 1u);
  EXPECT_EQ(PathFolder(store.saved[0]), dir.string() + "/");
  EXPECT_EQ(StagedTargetName(PathFileName(store.saved[0])), "out.dwx") << store.saved[0];
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes((dir / "proj.ws").string(), bytes));
  EXPECT_EQ(bytes, "project");
  acedEditor->removeReactor(&saver);
  dm->removeSaveCompanion("proj.ws");
}

// A reactor that cannot write its file refuses the save: nothing of it is put in place, the drawing's
// file stays as it was, nothing staged is left, and the error says so.
TEST_F(AcApDocManagerTest, a_file_saved_with_the_drawing_that_cannot_be_written_fails_the_whole_save) {
  dm->addSaveCompanion("proj.ws");
  struct Refuser : CompanionSaver {
    void saveComplete(AcDbDatabase* db, const char* fileName) override {
      CompanionSaver::saveComplete(db, fileName);
      acDocManager->document(db)->saveSet()->Refuse("proj.ws 未能写入");
    }
  } refuser;
  acedEditor->addReactor(&refuser);
  std::string error;
  AcApDocument* d = dm->openDocument(a, error);
  ASSERT_NE(d, nullptr) << error;
  EXPECT_FALSE(dm->saveDocument(d, error));
  EXPECT_NE(error.find("proj.ws 未能写入"), std::string::npos) << error;
  EXPECT_NE(error.find("都保持原样"), std::string::npos) << error;
  std::map<std::string, std::string> now;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    std::string bytes;
    ReadFileBytes(e.path().string(), bytes);
    now[e.path().filename().string()] = bytes;
  }
  EXPECT_EQ(now, (std::map<std::string, std::string>{{"Plan.dwx", "x"}}));
  acedEditor->removeReactor(&refuser);
  dm->removeSaveCompanion("proj.ws");
}

// What a save stopped half way left, or what lies beside the drawings without a save of this program
// having left it, at the next open of a drawing of the folder: a journal or record that names files
// no save staged - an earlier version's of names only, a planted one naming the user's files or a
// file of another module - acts on nothing and says so; files under staged-looking names that no
// record of ours names are kept and named.
TEST_F(AcApDocManagerTest, the_next_open_acts_on_nothing_a_save_did_not_stage_and_says_so) {
  dm->addSaveCompanion("proj.ws");
  const std::string d = dir.string() + "/";
  const struct {
    const char* what;
    const char* journal; // null: none
    std::vector<std::pair<std::string, std::string>> files;
    const char* said;
    bool journalStays;
  } cases[] = {
      {"a journal of names only (an earlier version's): refused", "Plan.dwx\nproj.ws\n",
       {{"Plan.dwx", "old"}, {"proj.ws", "old"}, {"proj.ws.new", "new"}},
       "其记录未能处理，文件未改动", true},
      {"a planted record naming the user's Plan.dwx.new: both kept", nullptr,
       {{"Plan.dwx", "old"}, {"Plan.dwx.new", "the user's"}, {".drawing-save.journal.staged", "Plan.dwx.new\n"}},
       ".drawing-save.journal.staged、Plan.dwx.new 不是保存时写的，已保留", false},
      // Another drawing's staged file and a user's copy of the project file under a staged name, with
      // no journal and no record: no save of this program left them.
      {"no journal, no record: another drawing's and the user's files kept and named", nullptr,
       {{"Plan.dwx", "old"}, {"Other.dwx.new", "another drawing's"}, {"proj.ws.new", "the user's copy"}},
       "Other.dwx.new、proj.ws.new 不是保存时写的，已保留", false},
      {"a journal naming the user's file: refused", "notes.txt\n",
       {{"Plan.dwx", "old"}, {"notes.txt", "the user's"}, {"notes.txt.new", "planted"}},
       "其记录未能处理，文件未改动", true},
      {"a journal naming a file of another module: refused", "other.ws\n",
       {{"Plan.dwx", "old"}, {"other.ws", "kept"}, {"other.ws.new", "planted"}},
       "其记录未能处理，文件未改动", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dm->closeAll();
    for (const auto& e : std::filesystem::directory_iterator(dir))
      std::filesystem::remove(e.path());
    std::map<std::string, std::string> after;
    for (const auto& [name, bytes] : c.files) {
      ASSERT_TRUE(WriteFileAtomic(d + name, bytes));
      after[name] = bytes;
    }
    if (c.journal) {
      ASSERT_TRUE(WriteFileAtomic(d + ".drawing-save.journal", c.journal));
      if (c.journalStays)
        after[".drawing-save.journal"] = c.journal;
    }
    AdsOutCapture out;
    std::string error;
    ASSERT_NE(dm->openDocument(d + "Plan.dwx", error), nullptr) << error;
    EXPECT_NE(out.Text().find(c.said), std::string::npos) << out.Text();
    EXPECT_EQ(out.Text().find("已删除"), std::string::npos) << out.Text();
    EXPECT_EQ(out.Text().find("已按其记录完成"), std::string::npos) << out.Text();
    std::map<std::string, std::string> now;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
      std::string bytes;
      ReadFileBytes(e.path().string(), bytes);
      now[e.path().filename().string()] = bytes;
    }
    EXPECT_EQ(now, after);
  }
  dm->removeSaveCompanion("proj.ws");
}

// A save of a drawing and its companion beside the user's own "out.dwx.new" and another drawing's
// "Other.dwx.new", stopped (as a kill would stop it) after each of its steps: two files staged, the
// journal written, two files put in place, the journal removed. The next open of a drawing of the
// folder removes what a save stopped before its journal staged, as its record names, or completes a
// save whose journal was written, and says which: the drawing and its companion are both there or
// both absent, and the files of others beside them are kept and named.
TEST_F(AcApDocManagerTest, a_save_stopped_at_any_step_is_put_right_and_nothing_else_is_touched) {
  dm->addSaveCompanion("proj.ws");
  CompanionSaver saver;
  acedEditor->addReactor(&saver);
  const std::string d = dir.string() + "/";
  for (int stopAt = 1; stopAt <= 6; ++stopAt) {
    SCOPED_TRACE("stopped after step " + std::to_string(stopAt));
    dm->closeAll();
    for (const auto& e : std::filesystem::directory_iterator(dir))
      std::filesystem::remove(e.path());
    ASSERT_TRUE(WriteFileAtomic(a, "x"));
    ASSERT_TRUE(WriteFileAtomic(d + "Other.dwx.new", "another drawing's"));
    ASSERT_TRUE(WriteFileAtomic(d + "out.dwx.new", "the user's"));
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      int steps = 0;
      dm->setSaveStepHook([&] {
        if (++steps == stopAt)
          _exit(0);
      });
      std::string error;
      dm->saveDocumentAs(dm->newDocument(), d + "out.dwx", error);
      _exit(1); // not stopped
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    AdsOutCapture out;
    std::string error;
    AcApDocument* doc = dm->openDocument(a, error);
    ASSERT_NE(doc, nullptr) << error;
    const bool saved = stopAt >= 3; // the journal written
    if (stopAt <= 2) {
      EXPECT_NE(out.Text().find("已删除未写完的 out.dwx.new."), std::string::npos) << out.Text();
    } else if (stopAt <= 5) {
      EXPECT_NE(out.Text().find("已按其记录完成那次保存，out.dwx、proj.ws 都是那次保存的新内容"), std::string::npos)
          << out.Text();
    }
    EXPECT_NE(out.Text().find("Other.dwx.new、out.dwx.new 不是保存时写的，已保留"), std::string::npos) << out.Text();
    std::map<std::string, std::string> now;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
      std::string bytes;
      ReadFileBytes(e.path().string(), bytes);
      now[e.path().filename().string()] = bytes;
    }
    std::map<std::string, std::string> expected = {
        {"Plan.dwx", "x"}, {"Other.dwx.new", "another drawing's"}, {"out.dwx.new", "the user's"}};
    if (saved) {
      expected["out.dwx"] = "drawing";
      expected["proj.ws"] = "project";
    }
    EXPECT_EQ(now, expected);
  }
  acedEditor->removeReactor(&saver);
  dm->removeSaveCompanion("proj.ws");
}

// A SAVEAS of a drawing and its companion into another folder, stopped (as a kill would stop it)
// after each of its steps. The next start of the program, wherever its first drawing is, puts that
// folder right: what a save stopped before its journal staged goes with its staging record, a save
// whose journal was written is completed; nothing is left there but whole files, and the user's
// record of saves under way names the stopped save no more.
TEST_F(AcApDocManagerTest, a_saveas_into_another_folder_stopped_at_any_step_leaves_nothing_after_the_next_start) {
  dm->addSaveCompanion("proj.ws");
  CompanionSaver saver;
  acedEditor->addReactor(&saver);
  const std::string other = (dir / "elsewhere").string() + "/";
  const std::string record = GetUserCacheFolder() + "drawing-saves";
  for (int stopAt = 1; stopAt <= 6; ++stopAt) {
    SCOPED_TRACE("stopped after step " + std::to_string(stopAt));
    dm->closeAll();
    std::filesystem::remove_all(other);
    std::filesystem::create_directories(other);
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      int steps = 0;
      dm->setSaveStepHook([&] {
        if (++steps == stopAt)
          _exit(0);
      });
      std::string error;
      AcApDocument* doc = dm->openDocument(a, error);
      if (doc)
        dm->saveDocumentAs(doc, other + "Copy.dwx", error);
      _exit(1); // not stopped
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::string lines;
    ASSERT_TRUE(ReadFileBytes(record, lines));
    EXPECT_NE(lines.find(std::to_string(child) + "\t" + other), std::string::npos) << lines;
    if (stopAt < 6) {
      EXPECT_GT(std::distance(std::filesystem::directory_iterator(other), std::filesystem::directory_iterator()),
                stopAt >= 3 ? 2 : 0);
    }

    AdsOutCapture out;
    dm->finishSavesElsewhere();
    std::map<std::string, std::string> now;
    for (const auto& e : std::filesystem::directory_iterator(other)) {
      std::string bytes;
      ReadFileBytes(e.path().string(), bytes);
      now[e.path().filename().string()] = bytes;
    }
    std::map<std::string, std::string> expected;
    if (stopAt >= 3) // the journal written
      expected = {{"Copy.dwx", "drawing"}, {"proj.ws", "project"}};
    EXPECT_EQ(now, expected) << out.Text();
    lines.clear();
    ReadFileBytes(record, lines);
    EXPECT_EQ(lines.find(std::to_string(child) + "\t"), std::string::npos) << lines;
  }
  acedEditor->removeReactor(&saver);
  dm->removeSaveCompanion("proj.ws");
}

// A ".drawing-save.journal" or ".drawing-save.journal.staged" of the user's in the drawing's folder:
// the open leaves it alone and says so, and a save neither writes over it nor removes it: it stops,
// naming it, and the drawing stays as it was.
TEST_F(AcApDocManagerTest, a_journal_or_record_of_the_users_stops_the_save_and_is_kept) {
  const std::string d = dir.string() + "/";
  for (const char* name : {".drawing-save.journal", ".drawing-save.journal.staged"}) {
    SCOPED_TRACE(name);
    dm->closeAll();
    ASSERT_TRUE(WriteFileAtomic(a, "x"));
    ASSERT_TRUE(WriteFileAtomic(d + name, "my notes\n"));
    std::string error;
    AcApDocument* doc = dm->openDocument(a, error);
    ASSERT_NE(doc, nullptr) << error;
    EXPECT_FALSE(dm->saveDocument(doc, error));
    EXPECT_NE(error.find(std::string(name) + "：不是保存时写的文件，已保留"), std::string::npos) << error;
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(d + name, bytes));
    EXPECT_EQ(bytes, "my notes\n");
    ASSERT_TRUE(ReadFileBytes(a, bytes));
    EXPECT_EQ(bytes, "x");
    std::filesystem::remove(d + name);
  }
}

TEST_F(AcApDocManagerTest, closing_tells_the_reactors_drops_lisp_functions_and_activates_another) {
  std::string error;
  AcApDocument* first = dm->newDocument();
  AcApDocument* second = dm->openDocument(a, error);
  acedDefun("ShowMe", 0);
  ASSERT_NE(EdLispFunctions().find(second, "showme"), nullptr);
  rec.events.clear();
  EXPECT_EQ(dm->closeDocument(second), Acad::eOk);
  EXPECT_EQ(rec.events, (std::vector<std::string>{"destroy Plan.dwx", std::string("activated ") + first->docTitle()}));
  EXPECT_EQ(EdLispFunctions().find(second, "showme"), nullptr);
  EXPECT_EQ(dm->curDocument(), first);
  EXPECT_EQ(store.destroyed, 1);
  EXPECT_EQ(dm->closeDocument(second), Acad::eInvalidInput) << "closing twice is refused";
  dm->closeAll();
  EXPECT_EQ(dm->curDocument(), nullptr);
  EXPECT_EQ(store.working, nullptr);
}

TEST_F(AcApDocManagerTest, locks_count_and_unlocking_an_unlocked_document_is_refused) {
  AcApDocument* d = dm->newDocument();
  EXPECT_EQ(d->lockMode(), AcAp::kNotLocked);
  {
    AcAxDocLock lock;
    EXPECT_EQ(lock.lockStatus(), Acad::eOk);
    EXPECT_EQ(d->lockMode(), AcAp::kWrite);
    AcAxDocLock inner(d->database());
    EXPECT_EQ(d->lockCount(), 2);
  }
  EXPECT_EQ(d->lockCount(), 0);
  EXPECT_EQ(dm->unlockDocument(d), Acad::eNotApplicable);
  EXPECT_EQ(dm->popResourceHandle(), Acad::eNotApplicable);
}

// The files of a folder by name, with their bytes.
std::map<std::string, std::string> FolderFiles(const std::filesystem::path& dir) {
  std::map<std::string, std::string> now;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    std::string bytes;
    ReadFileBytes(e.path().string(), bytes);
    now[e.path().filename().string()] = bytes;
  }
  return now;
}

// What another session or program may do to the drawing's file between this session's open and its
// save. A save of the document's own file (QSAVE, or SAVEAS naming it) goes on when nothing of
// another save would be lost - the file untouched, only touched, copied over with the same bytes,
// holding what this save writes, or gone - and is refused otherwise: nothing of its set is written
// (the drawing and its companion stay as they were), the error names the file and the other save and
// says to SAVEAS, and the drawing, still in memory, saves under another name.
TEST_F(AcApDocManagerTest, a_save_of_its_own_file_refuses_to_replace_another_save_of_it) {
  dm->addSaveCompanion("proj.ws");
  CompanionSaver saver;
  acedEditor->addReactor(&saver);
  const std::string d = dir.string() + "/";
  const auto inPlace = [](const std::string& file, const std::string& bytes, bool keepTime) {
    struct stat st;
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    const int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
    if (keepTime) {
      const timespec times[2] = {st.st_atim, st.st_mtim};
      ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    }
  };
  const struct {
    const char* what;
    std::function<void(const std::string& file)> meanwhile;
    bool saved;
  } cases[] = {
      {"nothing happened", [](const std::string&) {}, true},
      {"touched", [](const std::string& f) { ASSERT_EQ(::utimensat(AT_FDCWD, f.c_str(), nullptr, 0), 0); }, true},
      {"copied over with the same bytes", [&](const std::string& f) { inPlace(f, "x", false); }, true},
      {"saved by another session with the very drawing this save writes",
       [](const std::string& f) { ASSERT_TRUE(WriteFileAtomic(f, "drawing")); }, true},
      {"removed", [](const std::string& f) { std::filesystem::remove(f); }, true},
      {"saved by another session", [](const std::string& f) { ASSERT_TRUE(WriteFileAtomic(f, "theirs")); }, false},
      // One byte, as "x" was, and the old modification time put back (a copy keeping times).
      {"copied over in place with other bytes of the same size and time",
       [&](const std::string& f) { inPlace(f, "y", true); }, false},
  };
  for (const bool byName : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (byName ? ", SAVEAS naming its own file" : ", QSAVE"));
      dm->closeAll();
      for (const auto& e : std::filesystem::directory_iterator(dir))
        std::filesystem::remove(e.path());
      ASSERT_TRUE(WriteFileAtomic(a, "x"));
      std::string error;
      AcApDocument* doc = dm->openDocument(a, error);
      ASSERT_NE(doc, nullptr) << error;
      c.meanwhile(a);
      std::map<std::string, std::string> before = FolderFiles(dir);
      const bool saved = byName ? dm->saveDocumentAs(doc, a, error) : dm->saveDocument(doc, error);
      EXPECT_EQ(saved, c.saved) << error;
      if (c.saved) {
        EXPECT_EQ(FolderFiles(dir), (std::map<std::string, std::string>{{"Plan.dwx", "drawing"}, {"proj.ws", "project"}}));
        continue;
      }
      EXPECT_NE(error.find("图形文件 " + a + " 在本次打开之后已被其他会话保存（"), std::string::npos) << error;
      EXPECT_NE(error.find("请用 SAVEAS 另存为其他文件名"), std::string::npos) << error;
      EXPECT_EQ(FolderFiles(dir), before) << "nothing of the refused save is written or left";
      // Asked again, it is refused again; under another name the drawing saves, and that file is
      // this session's own from then on.
      EXPECT_FALSE(dm->saveDocument(doc, error));
      ASSERT_TRUE(dm->saveDocumentAs(doc, d + "Mine.dwx", error)) << error;
      store.content = "drawing, changed again";
      EXPECT_TRUE(dm->saveDocument(doc, error)) << error;
      store.content = "drawing";
      before["Mine.dwx"] = "drawing, changed again";
      before["proj.ws"] = "project";
      EXPECT_EQ(FolderFiles(dir), before);
    }
  }
  acedEditor->removeReactor(&saver);
  dm->removeSaveCompanion("proj.ws");
}

// One session's own saves follow each other at once (within one tick of the file system's clock),
// and a SAVEAS onto a file that another session has open is the replace the user asked for; the
// file saved last is the one the next save compares with.
TEST_F(AcApDocManagerTest, consecutive_saves_and_a_saveas_onto_another_file_are_plain_saves) {
  const std::string theirs = (dir / "Theirs.dwx").string();
  ASSERT_TRUE(WriteFileAtomic(theirs, "their drawing"));
  std::string error;
  AcApDocument* doc = dm->openDocument(a, error);
  ASSERT_NE(doc, nullptr) << error;
  for (const char* version : {"v1", "v2", "v3"}) {
    store.content = version;
    ASSERT_TRUE(dm->saveDocument(doc, error)) << version << ": " << error;
  }
  store.content = "v4";
  ASSERT_TRUE(dm->saveDocumentAs(doc, theirs, error)) << error;
  store.content = "v5";
  ASSERT_TRUE(dm->saveDocument(doc, error)) << error;
  ASSERT_TRUE(WriteFileAtomic(a, "changed by another session")); // no longer this document's file
  store.content = "v6";
  ASSERT_TRUE(dm->saveDocument(doc, error)) << error;
  ASSERT_TRUE(WriteFileAtomic(theirs, "their drawing again"));
  store.content = "v7";
  EXPECT_FALSE(dm->saveDocument(doc, error));
  EXPECT_EQ(FolderFiles(dir), (std::map<std::string, std::string>{{"Plan.dwx", "changed by another session"},
                                                                   {"Theirs.dwx", "their drawing again"}}));
}

// A refused save leaves the drawing in memory as it was: still changed (DBMOD), still named after
// its own file (DWGNAME), so nothing tells the user it was saved; SAVEAS then saves it.
TEST_F(AcApDocManagerTest, a_refused_save_leaves_the_drawing_changed_and_under_its_own_name) {
  dm->setDrawingStore(nullptr); // drawings read and written for real
  const std::string plan = (dir / "Real.dwx").string();
  std::string error;
  AcApDocument* doc = dm->newDocument();
  ASSERT_TRUE(dm->saveDocumentAs(doc, plan, error)) << error;
  AcDbDatabase* db = doc->database();
  AddToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)), 1, db);
  const int changed = db->dbmod();
  ASSERT_GT(changed, 0);
  ASSERT_TRUE(WriteFileAtomic(plan, "<?xml version=\"1.0\"?><dwx version=\"1\"/>")); // another save
  EXPECT_FALSE(dm->saveDocument(doc, error));
  EXPECT_EQ(db->dbmod(), changed);
  EXPECT_EQ(db->fileName(), plan);
  const std::string mine = (dir / "Mine.dwx").string();
  ASSERT_TRUE(dm->saveDocumentAs(doc, mine, error)) << error;
  EXPECT_EQ(db->dbmod(), 0);
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(mine, bytes));
  EXPECT_NE(bytes.find("AcDbLine"), std::string::npos);
  // A save that a file saved with the drawing refuses leaves it changed too.
  struct Refuser : AcEditorReactor {
    void saveComplete(AcDbDatabase* db, const char*) override {
      acDocManager->document(db)->saveSet()->Refuse("proj.ws 未能写入");
    }
  } refuser;
  acedEditor->addReactor(&refuser);
  AddToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 1000, 0)), 1, db);
  const int changedAgain = db->dbmod();
  EXPECT_FALSE(dm->saveDocument(doc, error));
  EXPECT_EQ(db->dbmod(), changedAgain);
  acedEditor->removeReactor(&refuser);
  dm->closeAll();
}

} // namespace
