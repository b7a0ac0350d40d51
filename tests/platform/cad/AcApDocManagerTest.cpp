// AcApDocManagerTest.cpp - documents: opening, activation, locks, saving, closing and reactors.
#include "cad/AcApDocManager.h"
#include "cad/AcAxDocLock.h"
#include "cad/AcApDocManagerReactor.h"
#include "cad/AcApDrawingStore.h"
#include "cad/AcEditor.h"
#include "cad/AcEditorReactor.h"
#include "cad/EdLisp.h"
#include "cad/EdLispRegistry.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/FileIO.h"
#include "base/FileSetReplace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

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
    return WriteFileAtomic(path, "drawing", &error);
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
  EXPECT_EQ(store.saved, std::vector<std::string>{(dir / "out.dwx.new").string()});
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes((dir / "proj.ws").string(), bytes));
  EXPECT_EQ(bytes, "project");
  acedEditor->removeReactor(&saver);
  dm->removeSaveCompanion("proj.ws");
}

// What a save stopped half way left is put right by the next open of a drawing of the folder, and
// said: a journal is completed, new files without a journal are removed, and a journal that names
// anything but the folder's drawings and the files saved with them is refused and changes nothing.
TEST_F(AcApDocManagerTest, the_next_open_puts_right_a_save_stopped_half_way_and_refuses_foreign_journals) {
  dm->addSaveCompanion("proj.ws");
  const std::string d = dir.string() + "/";
  const struct {
    const char* what;
    const char* journal; // null: none
    std::vector<std::pair<std::string, std::string>> files;
    std::map<std::string, std::string> after; // every file of the folder afterwards
    const char* said;
  } cases[] = {
      {"a journal: completed", "Plan.dwx\nproj.ws\n",
       {{"Plan.dwx", "old"}, {"proj.ws", "old"}, {"proj.ws.new", "new"}},
       {{"Plan.dwx", "old"}, {"proj.ws", "new"}},
       "已按其记录完成那次保存，Plan.dwx、proj.ws 都是那次保存的新内容"},
      {"stopped before the journal: what its record names removed", nullptr,
       {{"Plan.dwx", "old"}, {"Plan.dwx.new", "new"}, {"proj.ws.new", "new"}, {"notes.txt.new", "the user's"},
        {".drawing-save.journal.staged", "Plan.dwx.new\nproj.ws.new\n"}},
       {{"Plan.dwx", "old"}, {"notes.txt.new", "the user's"}},
       "已删除未写完的 "},
      // Another drawing's staged file and a user's copy of the project file under a staged name, with
      // no journal and no record: no save of this program left them.
      {"no journal, no record: another drawing's and the user's files kept and named", nullptr,
       {{"Plan.dwx", "old"}, {"Other.dwx.new", "another drawing's"}, {"proj.ws.new", "the user's copy"}},
       {{"Plan.dwx", "old"}, {"Other.dwx.new", "another drawing's"}, {"proj.ws.new", "the user's copy"}},
       "Other.dwx.new、proj.ws.new 不是保存时写的，已保留"},
      {"a journal naming the user's file: refused", "notes.txt\n",
       {{"Plan.dwx", "old"}, {"notes.txt", "the user's"}, {"notes.txt.new", "planted"}},
       {{"Plan.dwx", "old"}, {"notes.txt", "the user's"}, {"notes.txt.new", "planted"}, {".drawing-save.journal", "notes.txt\n"}},
       "其记录未能处理，文件未改动"},
      {"a journal naming a file of another module: refused", "other.ws\n",
       {{"Plan.dwx", "old"}, {"other.ws", "kept"}, {"other.ws.new", "planted"}},
       {{"Plan.dwx", "old"}, {"other.ws", "kept"}, {"other.ws.new", "planted"}, {".drawing-save.journal", "other.ws\n"}},
       "其记录未能处理，文件未改动"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dm->closeAll();
    for (const auto& e : std::filesystem::directory_iterator(dir))
      std::filesystem::remove(e.path());
    for (const auto& [name, bytes] : c.files)
      ASSERT_TRUE(WriteFileAtomic(d + name, bytes));
    if (c.journal) {
      ASSERT_TRUE(WriteFileAtomic(d + ".drawing-save.journal", c.journal));
    }
    AdsOutCapture out;
    std::string error;
    ASSERT_NE(dm->openDocument(d + "Plan.dwx", error), nullptr) << error;
    EXPECT_NE(out.Text().find(c.said), std::string::npos) << out.Text();
    if (std::string(c.said).find("已删除") == std::string::npos) {
      EXPECT_EQ(out.Text().find("已删除"), std::string::npos) << out.Text();
    }
    std::map<std::string, std::string> now;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
      std::string bytes;
      ReadFileBytes(e.path().string(), bytes);
      now[e.path().filename().string()] = bytes;
    }
    EXPECT_EQ(now, c.after);
  }
  dm->removeSaveCompanion("proj.ws");
}

// A save stopped (as a kill would stop it) after its first or its second staged file, before its
// journal: the next open of a drawing of the folder removes what that save staged, as its record
// names, and keeps another drawing's staged file and the user's copy under a staged name beside it.
TEST_F(AcApDocManagerTest, a_save_stopped_before_its_journal_is_cleaned_up_and_nothing_else) {
  dm->addSaveCompanion("proj.ws");
  CompanionSaver saver;
  acedEditor->addReactor(&saver);
  const std::string d = dir.string() + "/";
  for (const int stopAt : {1, 2}) {
    SCOPED_TRACE("stopped after staged file " + std::to_string(stopAt));
    ASSERT_TRUE(WriteFileAtomic(d + "Other.dwx.new", "another drawing's"));
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      int staged = 0;
      dm->setSaveStepHook([&] {
        if (++staged == stopAt)
          _exit(0);
      });
      std::string error;
      dm->saveDocumentAs(dm->newDocument(), d + "out.dwx", error);
      _exit(1); // not stopped
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(FileExists(d + "out.dwx.new")) << "the state the next open must put right";
    AdsOutCapture out;
    std::string error;
    AcApDocument* doc = dm->openDocument(a, error);
    ASSERT_NE(doc, nullptr) << error;
    EXPECT_NE(out.Text().find("已删除未写完的 out.dwx.new"), std::string::npos) << out.Text();
    EXPECT_NE(out.Text().find("Other.dwx.new 不是保存时写的，已保留"), std::string::npos) << out.Text();
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
      names.insert(e.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"Plan.dwx", "Other.dwx.new"}));
    dm->closeAll();
  }
  acedEditor->removeReactor(&saver);
  dm->removeSaveCompanion("proj.ws");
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

} // namespace
