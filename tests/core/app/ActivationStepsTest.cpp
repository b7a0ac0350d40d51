// ActivationStepsTest.cpp - the last steps of a drawing's activation: its rooms are drawn again with
// the room types just loaded, and when opening the project added the balcony partition group, the
// construction ids of the copied groups are written back to the drawing's elements.
#include "app/CDocWorkSetMap.h"
#include "app/CoreReactors.h"
#include "app/CurWorkSet.h"
#include "app/SettingsLink.h"
#include "core/app/AppTestUtil.h"
#include "core/settings/SettingsTestUtil.h"
#include "platform/draftkernel/ArchTestUtil.h"
#include "support/ScopedGlobals.h"

#include "buildings/BuildingBuilder.h"
#include "buildings/SampleBuildings.h"

#include "library/TMatStruct.h"
#include "model/SEBuilding.h"
#include "records/CPrWall.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "base/NumberText.h"
#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "cad/AcRxEntry.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/TDbWall.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId);

namespace {

// The id of the first construction of a group of the working set's construction library; -1 when
// the group is missing or empty.
long FirstStructId(TWorkSet& ws, const char* group) {
  TItemGroup* g = ws.m_structLib.GetStructGroup(group);
  if (!g)
    return -1;
  for (TTreeItem** p = g->GetFirst(); p; p = g->GetNext(p))
    if (auto* st = dynamic_cast<TMatStruct*>(*p); st && !st->IsParent())
      return AtoiC(st->GetIdText());
  return -1;
}

// The first girder id of every wall of a drawing, in drawing order, with whether the wall is drawn
// as an exterior wall.
struct SWallGirder {
  bool exterior;
  long girder;
};
std::vector<SWallGirder> GirderIds(AcDbDatabase* db) {
  std::vector<AcDbObjectId> ids;
  GetEntByDxf("QEL_WALL", ids, 0, db);
  std::vector<SWallGirder> walls;
  for (const AcDbObjectId& id : ids) {
    TDbWall* wall = nullptr;
    if (acdbOpenObject(wall, id, AcDb::kForRead) != Acad::eOk)
      continue;
    walls.push_back({wall->GetCatalog() == TDbWall::kExterior, CPrWall::GetGirderStructID1(wall)});
    wall->close();
  }
  return walls;
}

// How often each room of a drawing was asked to be drawn again.
std::vector<int> RoomRedraws(AcDbDatabase* db) {
  std::vector<AcDbObjectId> ids;
  GetEntByDxf("QEL_SPACE", ids, 0, db);
  std::vector<int> counts;
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* room = nullptr;
    if (acdbOpenObject(room, id, AcDb::kForRead) != Acad::eOk)
      continue;
    counts.push_back(room->graphicsModifiedCount());
    room->close();
  }
  return counts;
}

// EnergyModel started in a private installation holding the shipped default working set, with the
// shell's provider of the settings' context; drawings are opened from a scratch folder.
class ActivationSteps : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(acDocManager->documentCount(), 0) << "the tests expect no drawing open before them";
    ASSERT_TRUE(m_root.CopyShipped("sys/qel_workset.ws_"));
    AdsOutCapture quiet;
    acrxEntryPoint(AcRx::kInitAppMsg, &m_appId);
  }
  void TearDown() override {
    AdsOutCapture quiet;
    for (auto it = m_docs.rbegin(); it != m_docs.rend(); ++it)
      acDocManager->closeDocument(*it);
    acrxEntryPoint(AcRx::kUnloadAppMsg, &m_appId);
  }

  // Writes a project's working set made from the defaults into folder `name` of the scratch folder,
  // less the groups named; answers the folder (ending with '/').
  std::string Project(const char* name, const std::vector<const char*>& dropGroups) {
    const std::string folder = m_scratch.Path() + name + "/";
    std::filesystem::create_directories(folder);
    TWorkSet ws;
    EXPECT_TRUE(ws.LoadDefault());
    for (const char* group : dropGroups)
      EXPECT_GT(ws.m_structLib.DeleteItem(group), 0) << group;
    ws.SetPath(folder.c_str());
    EXPECT_TRUE(ws.Save(0));
    return folder;
  }
  // A one-storey grid building of two rooms (exterior walls and one interior wall) whose walls all
// carry the girder id, saved as `file`.
  static void Drawing(const std::string& file, long girderId) {
    auto db = NewArchDrawing();
    BuildingBuilder b(*db);
    DrawGridBuilding(b, 1, 2);
    std::vector<AcDbObjectId> ids;
    GetEntByDxf("QEL_WALL", ids, 0, db.get());
    ASSERT_FALSE(ids.empty());
    for (const AcDbObjectId& id : ids) {
      AcDbEntity* wall = nullptr;
      ASSERT_EQ(acdbOpenObject(wall, id, AcDb::kForWrite), Acad::eOk);
      CPrWall::SetGirderStructID1(wall, girderId);
      wall->close();
    }
    ASSERT_EQ(db->saveAs(file.c_str()), Acad::eOk);
  }
  AcApDocument* Open(const std::string& file) {
    std::string error;
    AcApDocument* doc = acDocManager->openDocument(file, error);
    EXPECT_NE(doc, nullptr) << error;
    if (doc)
      m_docs.push_back(doc);
    return doc;
  }

  ScopedValue<SBalcFixup> m_fixup{g_BalcFixup, SBalcFixup()};
  ScopedValue<double> m_lowStorey{g_dLowStoreyMaxH}; // the model built at activation scales it
  TempInstall m_root;
  CActivationReloadScope m_reloads;
  ScopedProvider<ISettingsContext> m_link{g_SettingsContext, &CoreSettingsLink()};
  CScratchFolder m_scratch;
  std::vector<AcApDocument*> m_docs;
  int m_appId = 0;
};

TEST_F(ActivationSteps, the_rooms_are_drawn_again_on_every_activation) {
  const std::string folder = Project("P", {});
  Drawing(folder + "a.dwx", 0);
  AdsOutCapture quiet;
  AcApDocument* a = Open(folder + "a.dwx");
  ASSERT_NE(a, nullptr);
  const std::size_t rooms = RoomRedraws(a->database()).size();
  ASSERT_GE(rooms, 2u) << "the two rooms (and the storey's outline, a space entity too)";
  EXPECT_EQ(RoomRedraws(a->database()), std::vector<int>(rooms, 1));
  AcApDocument* b = acDocManager->newDocument();
  m_docs.push_back(b);
  acDocManager->activateDocument(a); // a switch within the session redraws them again
  EXPECT_EQ(RoomRedraws(a->database()), std::vector<int>(rooms, 2));
  EXPECT_EQ(QueueSpacesForRegen(b->database()), 0) << "a drawing without rooms";
}

// The project's file lacks the balcony partition group (and the girder group the walls' girder ids
// belong to): opening it copies them anew, and the walls' girder ids follow the copy. Interior
// walls are not of a copied group and keep theirs. A project that has the groups changes nothing,
// nor do the copies an earlier activation made for another project.
TEST_F(ActivationSteps, opening_a_project_without_the_partition_group_repoints_the_drawings_ids) {
  TWorkSet defaults;
  ASSERT_TRUE(defaults.LoadDefault());
  const long girder = FirstStructId(defaults, "梁柱");
  ASSERT_GT(girder, 0);

  // In this order: the ids copied for one project are not applied to the next one's drawing.
  struct Case {
    const char* what;
    std::vector<const char*> drop;
    bool partition; // opening the project added the partition group
    bool remapped;  // and copied the girder group anew
  } cases[] = {
      {"old project", {"阳台隔墙", "热桥梁"}, true, true},
      {"project lacking only the partition group", {"阳台隔墙"}, true, false},
      {"current project", {}, false, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = Project(("P" + std::to_string(++n)).c_str(), c.drop);
    Drawing(folder + "a.dwx", girder);
    AdsOutCapture out;
    AcApDocument* doc = Open(folder + "a.dwx");
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(out.Text().find("模型错误"), std::string::npos) << out.Text();
    EXPECT_EQ(g_BalcFixup.partition, c.partition);
    TWorkSet* ws = FindDocWorkSet(doc);
    ASSERT_NE(ws, nullptr);
    const long copy = FirstStructId(*ws, "热桥梁");
    ASSERT_GT(copy, 0);
    if (c.remapped) {
      ASSERT_NE(copy, girder) << "the copy has an id of its own";
    }
    // Exterior walls are of the group "外墙", whose girders are remapped; interior ones of no
    // copied group.
    int exterior = 0, interior = 0;
    for (const SWallGirder& w : GirderIds(doc->database())) {
      (w.exterior ? exterior : interior) += 1;
      EXPECT_EQ(w.girder, w.exterior && c.remapped ? copy : girder) << (w.exterior ? "exterior" : "interior");
    }
    EXPECT_GT(exterior, 0);
    EXPECT_GT(interior, 0);
    acDocManager->closeDocument(doc);
    m_docs.pop_back();
  }
}

} // namespace
