// SaveSyncWallOpeningTest.cpp - a drawing save synchronises the walls and openings of model space:
// driven through the host's document manager with EnergyModel started; other entities, paper space,
// saves that are not drawings, entities held open elsewhere and failing saves are checked too.
#include "app/CoreReactors.h"
#include "core/app/AppTestUtil.h"
#include "core/settings/SettingsTestUtil.h"
#include "support/ScopedGlobals.h"

#include "app/SettingsLink.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "draftkernel/ArchEntities.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/TDbOpening.h"
#include "draftkernel/TDbSpace.h"
#include "draftkernel/TDbWall.h"

#include "cad/AcApDocManager.h"
#include "cad/AcDbBlockTable.h"
#include "cad/AcDbBlockTableRecord.h"
#include "cad/AcRxEntry.h"

#include "base/AdsOut.h"
#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId);

namespace {

// The entities of the fixture drawing by role.
struct SDrawing {
  std::vector<AcDbObjectId> modelWalls, modelOpenings; // synchronised by a drawing save
  std::vector<AcDbObjectId> others;                    // a room in model space, a wall and an opening in paper space
};

class SaveSyncWallOpening : public ::testing::Test {
protected:
  ScopedValue<SBalcFixup> m_fixup{g_BalcFixup, SBalcFixup()};
  void SetUp() override {
    ASSERT_EQ(acDocManager->documentCount(), 0) << "the tests expect no drawing open before them";
    RegisterArchEntities();
    AdsOutCapture quiet;
    acrxEntryPoint(AcRx::kInitAppMsg, &m_appId);
    m_doc = acDocManager->newDocument();
    ASSERT_NE(m_doc, nullptr);
  }
  void TearDown() override {
    AdsOutCapture quiet;
    if (m_doc)
      acDocManager->closeDocument(m_doc);
    acrxEntryPoint(AcRx::kUnloadAppMsg, &m_appId);
  }

  std::string Folder() {
    std::filesystem::create_directories(m_scratch.Path() + "P");
    return m_scratch.Path() + "P/";
  }
  static TDbWall* Wall(double x0, double x1) {
    auto* w = new TDbWall;
    w->SetBaseCurve(SWallBase(XPoint(x0, 0), XPoint(x1, 0)));
    return w;
  }
  static TDbOpening* Window(double x) {
    auto* op = new TDbOpening;
    op->SetInsertPoint(XPoint(x, 0));
    return op;
  }
  // Two walls, each with a window, and a room in model space; a wall and a window in paper space.
  SDrawing Build() {
    AcDbDatabase* db = m_doc->database();
    SDrawing d;
    for (double x0 : {0.0, 6000.0}) {
      d.modelWalls.push_back(AddToModelSpace(Wall(x0, x0 + 6000.0), 1, db));
      d.modelOpenings.push_back(AddToModelSpace(Window(x0 + 3000.0), 1, db));
    }
    d.others.push_back(AddToModelSpace(new TDbSpace, 1, db));
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecord* paper = nullptr;
    EXPECT_EQ(table->getAt(ACDB_PAPER_SPACE, paper, AcDb::kForWrite), Acad::eOk);
    table->close();
    for (AcDbEntity* ent : {static_cast<AcDbEntity*>(Wall(0, 3000)), static_cast<AcDbEntity*>(Window(1500))}) {
      AcDbObjectId id;
      EXPECT_EQ(paper->appendAcDbEntity(id, ent), Acad::eOk);
      ent->close();
      d.others.push_back(id);
    }
    paper->close();
    for (const auto* list : {&d.modelWalls, &d.modelOpenings, &d.others})
      for (AcDbObjectId id : *list)
        EXPECT_FALSE(id.isNull());
    return d;
  }
  // How often each entity was recorded as changed since it was made.
  static std::map<AcDbObjectId, int> Counts(const SDrawing& d) {
    std::map<AcDbObjectId, int> counts;
    for (const auto* list : {&d.modelWalls, &d.modelOpenings, &d.others})
      for (AcDbObjectId id : *list) {
        AcDbEntity* ent = nullptr;
        EXPECT_EQ(acdbOpenObject(ent, id, AcDb::kForRead), Acad::eOk);
        counts[id] = ent ? ent->graphicsModifiedCount() : -1;
        if (ent)
          ent->close();
      }
    return counts;
  }
  // Expects each model-space wall and opening `synced` times more recorded than before, and every
  // other entity unchanged.
  static void ExpectSynced(const SDrawing& d, const std::map<AcDbObjectId, int>& before, int synced,
                           const std::map<AcDbObjectId, int>& after) {
    for (const auto* list : {&d.modelWalls, &d.modelOpenings})
      for (AcDbObjectId id : *list)
        EXPECT_EQ(after.at(id) - before.at(id), synced);
    for (AcDbObjectId id : d.others)
      EXPECT_EQ(after.at(id), before.at(id)) << "another kind or paper space was touched";
  }

  TempInstall m_root;
  CActivationReloadScope m_reloads;
  ScopedProvider<ISettingsContext> m_link{g_SettingsContext, &CoreSettingsLink()};
  CScratchFolder m_scratch;
  AcApDocument* m_doc = nullptr;
  int m_appId = 0;
};

TEST_F(SaveSyncWallOpening, a_drawing_save_synchronises_model_space_walls_and_openings_only) {
  const SDrawing d = Build();
  struct Case {
    const char* file;
    int synced; // records added to each model-space wall and opening
  };
  // Drawings in any case count; an exchange file or a template does not.
  const Case cases[] = {{"a.dwx", 1}, {"b.DWG", 1}, {"c.dxf", 0}, {"d.dwt", 0}, {"a.dwx", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const auto before = Counts(d);
    std::string error;
    AdsOutCapture quiet;
    ASSERT_TRUE(acDocManager->saveDocumentAs(m_doc, Folder() + c.file, error)) << error;
    ExpectSynced(d, before, c.synced, Counts(d));
  }
}

TEST_F(SaveSyncWallOpening, the_saved_file_holds_the_walls_and_openings_as_drawn) {
  const SDrawing d = Build();
  std::string error;
  AdsOutCapture quiet;
  ASSERT_TRUE(acDocManager->saveDocumentAs(m_doc, Folder() + "a.dwx", error)) << error;
  AcDbDatabase saved(false);
  ASSERT_EQ(saved.readDwgFile((Folder() + "a.dwx").c_str()), Acad::eOk);
  std::vector<AcDbObjectId> walls, openings;
  EXPECT_EQ(GetEntByDxf("QEL_WALL", walls, 0, &saved), 2);
  ASSERT_EQ(GetEntByDxf("QEL_OPENING", openings, 0, &saved), 2);
  for (std::size_t i = 0; i < openings.size(); ++i) {
    TDbOpening* drawn = nullptr;
    TDbOpening* read = nullptr;
    ASSERT_EQ(acdbOpenObject(drawn, d.modelOpenings[i], AcDb::kForRead), Acad::eOk);
    ASSERT_EQ(acdbOpenObject(read, openings[i], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(read->GetInsertPoint().x, drawn->GetInsertPoint().x);
    EXPECT_DOUBLE_EQ(read->GetOutlineArea(), drawn->GetOutlineArea());
    drawn->close();
    read->close();
  }
}

TEST_F(SaveSyncWallOpening, an_entity_held_open_elsewhere_is_skipped_and_the_rest_follow) {
  const SDrawing d = Build();
  const auto before = Counts(d);
  TDbWall* held = nullptr;
  ASSERT_EQ(acdbOpenObject(held, d.modelWalls[0], AcDb::kForRead), Acad::eOk);
  std::string error;
  AdsOutCapture quiet;
  const bool saved = acDocManager->saveDocumentAs(m_doc, Folder() + "a.dwx", error);
  EXPECT_EQ(held->graphicsModifiedCount(), before.at(d.modelWalls[0]));
  held->close();
  ASSERT_TRUE(saved) << error;
  const auto after = Counts(d);
  EXPECT_EQ(after.at(d.modelWalls[1]) - before.at(d.modelWalls[1]), 1);
  for (AcDbObjectId id : d.modelOpenings)
    EXPECT_EQ(after.at(id) - before.at(id), 1);
}

TEST_F(SaveSyncWallOpening, synchronising_asks_for_a_write_open) {
  const SDrawing d = Build();
  TDbWall* wall = nullptr;
  ASSERT_EQ(acdbOpenObject(wall, d.modelWalls[0], AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(wall->SynchronizeVeskData(), Acad::eNotOpenForWrite);
  EXPECT_EQ(wall->graphicsModifiedCount(), 0);
  wall->close();
  TDbOpening* op = nullptr;
  ASSERT_EQ(acdbOpenObject(op, d.modelOpenings[0], AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(op->SynchronizeVeskData(), Acad::eNotOpenForWrite);
  EXPECT_EQ(op->graphicsModifiedCount(), 0);
  op->close();
  EXPECT_EQ(SyncWallOpeningData(nullptr), 0);
  EXPECT_EQ(SyncWallOpeningData(m_doc->database()), 4);
}

TEST_F(SaveSyncWallOpening, a_failing_save_keeps_the_file_and_synchronises_nothing) {
  const SDrawing d = Build();
  const std::string path = Folder() + "a.dwx";
  std::string error;
  AdsOutCapture quiet;
  ASSERT_TRUE(acDocManager->saveDocumentAs(m_doc, path, error)) << error;
  std::string old;
  ASSERT_TRUE(ReadFileBytes(path, old));
  // More drawn after the save, then the drawing's file made read-only: the host refuses to write
  // it (also to the superuser), so this fails under CI too.
  AddToModelSpace(Wall(20000, 26000), 1, m_doc->database());
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
  const auto before = Counts(d);
  EXPECT_FALSE(acDocManager->saveDocument(m_doc, error));
  EXPECT_FALSE(error.empty());
  ExpectSynced(d, before, 0, Counts(d));
  std::string now;
  ASSERT_TRUE(ReadFileBytes(path, now));
  EXPECT_EQ(now, old) << "the drawing's file is as it was";
}

} // namespace
