// AcApDocManagerTest.cpp - documents: opening, activation, locks, saving, closing and reactors.
#include "cad/AcApDocManager.h"
#include "cad/AcAxDocLock.h"
#include "cad/AcApDocManagerReactor.h"
#include "cad/AcApDrawingStore.h"
#include "cad/AcEditor.h"
#include "cad/AcEditorReactor.h"
#include "cad/EdLisp.h"
#include "cad/EdLispRegistry.h"

#include "base/AppPaths.h"
#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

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
    return true;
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
