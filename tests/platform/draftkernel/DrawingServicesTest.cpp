// DrawingServicesTest.cpp - floor table, storey numbers, standard layers, text styles, the
// entity wrapper, global settings and the open rules of the entities' setters.
#include "ArchTestUtil.h"

#include "base/FileIO.h"
#include "buildings/BuildingBuilder.h"
#include "support/ScopedGlobals.h"
#include "cad/AcDbLayerTableRecord.h"
#include "cad/AcDbLine.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/Entity.h"
#include "draftkernel/FloorTable.h"
#include "draftkernel/SGlobalSetting.h"
#include "draftkernel/StdLayers.h"
#include "draftkernel/TDbRect.h"
#include "draftkernel/TDbSpace.h"
#include "draftkernel/TDbWall.h"
#include "draftkernel/ViewZoom.h"
#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"

#include <cmath>
#include <cstdio>

namespace {

TEST(StrToIntList, ParsesListsAndRanges) {
  const struct {
    const char* text;
    std::vector<int> numbers;
  } good[] = {
      {"1", {1}},
      {"1,3~5", {1, 3, 4, 5}},
      {"2~3", {2, 3}},
      {" 1 ， 2～3 ", {1, 2, 3}},
      {"-1,1~2", {-1, 1, 2}},
      {"0", {0}},
      {"4~4", {4}},
  };
  for (const auto& c : good) {
    std::vector<int> out;
    EXPECT_NE(StrToIntList(c.text, out), 0) << c.text;
    EXPECT_EQ(out, c.numbers) << c.text;
  }
  const char* bad[] = {"", " ", "1,,2", "1,", "a", "1~", "~3", "5~3", "1.5", "1~2000", "2~+"};
  for (const char* text : bad) {
    std::vector<int> out{7};
    EXPECT_EQ(StrToIntList(text, out), 0) << text;
    EXPECT_TRUE(out.empty()) << text;
  }
}

TEST(FloorTable, ExpandsToNaturalStoreysBottomUp) {
  const std::vector<XFloorData1> lines = {{"0", "site.dwx", 3000.0}, {"2~3", "std.dwx", 3000.0}, {"1", "f1.dwx", 3300.0}};
  std::vector<XFloorData> storeys;
  ASSERT_NE(ExpandFloorData(lines, storeys), 0);
  ASSERT_EQ(storeys.size(), 3u);
  const struct {
    int floor;
    const char* file;
    double elevation;
  } expected[] = {{1, "f1.dwx", 0.0}, {2, "std.dwx", 3300.0}, {3, "std.dwx", 6300.0}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(storeys[i].m_nFloor, expected[i].floor);
    EXPECT_EQ(storeys[i].m_sFile, expected[i].file);
    EXPECT_DOUBLE_EQ(storeys[i].m_dElevation, expected[i].elevation);
  }
  // A basement stands under storey 1.
  ASSERT_NE(ExpandFloorData(std::vector<XFloorData1>{{"-1", "b.dwx", 3600.0}, {"1~2", "s.dwx", 3000.0}}, storeys), 0);
  ASSERT_EQ(storeys.size(), 3u);
  EXPECT_DOUBLE_EQ(storeys[0].m_dElevation, -3600.0);
  EXPECT_DOUBLE_EQ(storeys[1].m_dElevation, 0.0);
  EXPECT_DOUBLE_EQ(storeys[2].m_dElevation, 3000.0);
}

TEST(FloorTable, RefusesTablesWithoutAClearStoreyOrder) {
  const std::vector<std::vector<XFloorData1>> bad = {
      {{"1", "a", 3000.0}, {"1~2", "b", 3000.0}}, // storey 1 twice
      {{"1", "a", 3000.0}, {"3", "b", 3000.0}},   // storey 2 missing
      {{"1", "a", 0.0}},                          // no height
      {{"0", "site", 3000.0}},                    // the site only
      {{"1,x", "a", 3000.0}},                     // not a number list
      {},
  };
  for (const auto& lines : bad) {
    std::vector<XFloorData> storeys{XFloorData()};
    EXPECT_EQ(ExpandFloorData(lines, storeys), 0);
    EXPECT_TRUE(storeys.empty());
  }
}

TEST(FloorTable, FileModeTableTravelsWithTheDrawing) {
  auto db = NewArchDrawing();
  ASSERT_EQ(SetFloorTable({{"1", 3300.0, AcDbObjectId(), "一层.dwx"}, {"2~5", 3000.0, AcDbObjectId(), "标准层.dwx"}}, 1,
                          db.get()),
            Acad::eOk);
  auto copy = RoundTrip(*db);
  ASSERT_NE(copy, nullptr);
  std::vector<XFloorData1> lines;
  ASSERT_NE(GetFloorData(lines, copy.get()), 0);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].m_sFloors, "2~5");
  EXPECT_EQ(lines[1].m_sFile, "标准层.dwx");
  EXPECT_DOUBLE_EQ(lines[0].m_dHeight, 3300.0);
  std::vector<SFloorData1> frames;
  EXPECT_EQ(GetFloorData(frames, copy.get()), 0) << "a file-mode table has no frames";
  EXPECT_EQ(SetFloorTable({}, 2, db.get()), Acad::eInvalidInput);
}

TEST(FloorTable, FrameModeNeedsEveryFrame) {
  auto db = NewArchDrawing();
  BuildingBuilder b(*db);
  b.AddFrame(XPoint(0, 0), XPoint(20000, 15000), "1", 3000.0);
  const AcDbObjectId second = b.AddFrame(XPoint(30000, 15000), XPoint(50000, 0), "2", 3000.0);
  ASSERT_TRUE(b.WriteFloorTable());
  std::vector<SFloorData1> lines;
  ASSERT_NE(GetFloorData(lines, db.get()), 0);
  ASSERT_EQ(lines.size(), 2u);
  // Corners given in any order make the same frame.
  EXPECT_DOUBLE_EQ(lines[1].m_frame.Area(), 20000.0 * 15000.0);
  EXPECT_DOUBLE_EQ(lines[1].m_ptBase.y, 0.0);
  Entity(second).Delete();
  EXPECT_EQ(GetFloorData(lines, db.get()), 0);
  EXPECT_TRUE(lines.empty());
}

TEST(StdLayers, DoorAndWindowDetailsHaveKeysOfTheirOwn) {
  for (const char* key : {"详图-门窗-范围", "详图-门窗-洞口", "详图-门窗-窗扇", "详图-门窗-编号"})
    EXPECT_EQ(LayerKey2Name(key, 0), key);
}

// The zoom sets the current document's view to the window of the two corners and keeps the view
// before it for a zoom back; without a document or with corners that are not finite it refuses.
TEST(ArxZoom, ZoomsTheCurrentViewToTheWindow) {
  AcApDocument* previous = acDocManager->curDocument();
  AcApDocument* doc = acDocManager->newDocument();
  ASSERT_NE(doc, nullptr);
  acDocManager->setCurDocument(doc);
  EXPECT_EQ(arxZoom(XPoint(1000, 2000), XPoint(5000, 3000)), RTNORM);
  const EdViewState::View& v = doc->viewState().view();
  EXPECT_DOUBLE_EQ(v.centre.x, 3000.0);
  EXPECT_DOUBLE_EQ(v.centre.y, 2500.0);
  EXPECT_DOUBLE_EQ(v.height, 4000.0) << "the larger side";
  EXPECT_EQ(arxZoom(XPoint(0, 0), XPoint(NAN, 1)), RTERROR);
  EXPECT_TRUE(doc->viewState().zoomPrevious());
  EXPECT_DOUBLE_EQ(doc->viewState().view().height, 1000.0);
  acDocManager->closeDocument(doc);
  if (previous)
    acDocManager->setCurDocument(previous);
}

TEST(StdLayers, KeysNameLayersThatAreMadeOnce) {
  auto db = NewArchDrawing();
  EXPECT_EQ(LayerKey2Name("建筑-屋顶", 1), "建筑-屋顶");
  EXPECT_EQ(LayerKey2Name("没有的键", 0), "");
  EXPECT_EQ(LayerKey2Name("没有的键", 1), "没有的键");
  const AcDbObjectId id = InitStdLayer("节能-热桥柱", 1, db.get());
  ASSERT_FALSE(id.isNull());
  EXPECT_EQ(InitStdLayer("节能-热桥柱", 1, db.get()), id);
  {
    ReadOpen<AcDbLayerTableRecord> rec(id);
    EXPECT_EQ(rec->name(), "节能-热桥柱");
    EXPECT_EQ(rec->colorIndex(), StdLayerColor("节能-热桥柱"));
  }
  EXPECT_TRUE(InitStdLayer("没有的键", 0, db.get()).isNull());
  SetStdLayerName("建筑-墙", "WALL");
  EXPECT_EQ(LayerKey2Name("建筑-墙"), "WALL");
  EXPECT_EQ(GetLayerIdFromString("WALL", db.get()), AcDbObjectId());
  EXPECT_FALSE(InitStdLayer("建筑-墙", 1, db.get()).isNull());
  EXPECT_FALSE(GetLayerIdFromString("WALL", db.get()).isNull());
  SetStdLayerName("建筑-墙", "");
  EXPECT_EQ(LayerKey2Name("建筑-墙"), "建筑-墙");

  const AcDbObjectId style = InitTextStyle(7, db.get());
  ASSERT_FALSE(style.isNull());
  EXPECT_EQ(InitTextStyle(7, db.get()), style);
  EXPECT_NE(InitTextStyle(8, db.get()), style);
  EXPECT_EQ(InitTextStyle(1, db.get()), db->textstyle());
}

TEST(EntityWrapper, ReadsAndWritesByDataCode) {
  auto db = NewArchDrawing();
  BuildingBuilder b(*db);
  const AcDbObjectId wall = b.AddWall(XPoint(0, 0), XPoint(6000, 0), TDbWall::kExterior, 3000.0, 240.0, 1);
  const AcDbObjectId line = AddToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)), 1, db.get());

  Entity w = Entity::FromHandle(wall.handle().ascii(), db.get());
  ASSERT_TRUE(w.IsValid());
  EXPECT_TRUE(w.Is("qel_wall"));
  EXPECT_TRUE(w.Is(TDbWall::desc()));
  AcDbResValue v;
  ASSERT_TRUE(w.GetData(75, v));
  EXPECT_EQ(v.intValue(), TDbWall::kExterior);
  ASSERT_TRUE(w.GetData(74, v));
  EXPECT_EQ(v.intValue(), TDbWall::kBrick);
  EXPECT_FALSE(w.GetData(999, v));
  // The codes other programs read: a space's kind (71) and a rectangle's style (70).
  auto* room = new TDbSpace();
  room->SetKind(TDbSpace::kDwelling);
  auto* rect = new TDbRect();
  const AcDbObjectId roomId = AddToModelSpace(room, 1, db.get());
  const AcDbObjectId rectId = AddToModelSpace(rect, 1, db.get());
  ASSERT_TRUE(Entity(roomId).GetData(71, v));
  EXPECT_EQ(v.intValue(), TDbSpace::kDwelling);
  ASSERT_TRUE(Entity(rectId).GetData(70, v));
  EXPECT_EQ(v.intValue(), TDbRect::kMaterial);
  ASSERT_EQ(w.SetData(AcDbResValue::integer(74, TDbWall::kCurtainWall, AcDbResValue::kInt16)), Acad::eOk);
  {
    ReadOpen<TDbWall> back(wall);
    EXPECT_TRUE(back->IsCurtainWall());
  }
  EXPECT_EQ(w.SetData(AcDbResValue::text(40, "高")), Acad::eInvalidInput);
  EXPECT_EQ(w.SetData(AcDbResValue::real(999, 1.0)), Acad::eInvalidInput);

  // Host entities by their filed items; a refused value leaves them as they were.
  Entity l(line);
  ASSERT_TRUE(l.GetData(11, v));
  EXPECT_DOUBLE_EQ(v.pointValue()[0], 10.0);
  ASSERT_EQ(l.SetData(AcDbResValue::point(11, 20.0, 5.0)), Acad::eOk);
  ASSERT_TRUE(l.GetData(11, v));
  EXPECT_DOUBLE_EQ(v.pointValue()[1], 5.0);
  EXPECT_NE(l.SetData(AcDbResValue::text(11, "x")), Acad::eOk);
  ASSERT_TRUE(l.GetData(11, v));
  EXPECT_DOUBLE_EQ(v.pointValue()[0], 20.0);

  ASSERT_EQ(l.Delete(), Acad::eOk);
  EXPECT_FALSE(l.IsValid());
  EXPECT_FALSE(Entity::FromHandle(line.handle().ascii(), db.get()).IsValid());
  EXPECT_FALSE(Entity::FromHandle("FFFFF", db.get()).IsValid());
  EXPECT_FALSE(Entity::FromHandle("not hex", db.get()).IsValid());
}

TEST(EntitySetters, RefuseUnlessOpenForWrite) {
  auto db = NewArchDrawing();
  BuildingBuilder b(*db);
  const AcDbObjectId wall = b.AddWall(XPoint(0, 0), XPoint(6000, 0), TDbWall::kInner);
  TDbWall* w = nullptr;
  ASSERT_EQ(acdbOpenObject(w, wall, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(w->SetHeight(2000.0), Acad::eNotOpenForWrite);
  EXPECT_EQ(w->SetData(AcDbResValue::real(40, 2000.0)), Acad::eNotOpenForWrite);
  EXPECT_DOUBLE_EQ(w->GetHeight(), 3000.0);
  ASSERT_EQ(w->upgradeOpen(), Acad::eOk);
  EXPECT_EQ(w->SetHeight(2000.0), Acad::eOk);
  w->close();
}

TEST(GlobalSettings, LoadsKnownKeysAndKeepsDefaultsForTheRest) {
  const std::string path = MakeTempFile("archset-", ".ini");
  ASSERT_FALSE(path.empty());
  OnScopeExit remove([&path] { std::remove(path.c_str()); });
  // Code page 936 file: the Chinese name "节能" is written in its two-byte form.
  const std::string text = "[Global]\r\nProductKind=4\r\nNameCn=\xbd\xda\xc4\xdc\r\nVersion=5.6\r\n"
                           "WallSnap=-3\r\nProductCode=x\r\nScaleVar=MYSCALE\r\n";
  ASSERT_TRUE(WriteFileAtomic(path, text));
  SGlobalSetting s;
  ASSERT_TRUE(s.Load(path));
  EXPECT_EQ(s.m_nProductKind, 4);
  EXPECT_EQ(s.m_sNameCn, "节能");
  EXPECT_DOUBLE_EQ(s.VersionNumber(), 5.6);
  EXPECT_DOUBLE_EQ(s.GetWallSnap(), SGlobalSetting().m_dWallSnap) << "a snap not above 0 keeps the default";
  EXPECT_EQ(s.m_nProductCode, 0);
  EXPECT_EQ(s.m_sScaleVar, "MYSCALE");

  ASSERT_TRUE(WriteFileAtomic(path, "[Global]\nProductKind=2\n"));
  ASSERT_TRUE(s.Load(path));
  EXPECT_EQ(s.m_nProductKind, 1) << "only kinds 1, 3, 4 and 5 exist";
  EXPECT_EQ(s.m_sNameCn, SGlobalSetting().m_sNameCn) << "loading starts from the defaults";
  EXPECT_FALSE(s.Load(path + ".missing"));
  EXPECT_EQ(s.m_sVersion, "5.4");
}

TEST(GlobalSettings, the_view_steps_are_read_in_millimetres_and_degrees_and_have_no_default) {
  const std::string path = MakeTempFile("archset-", ".ini");
  ASSERT_FALSE(path.empty());
  OnScopeExit remove([&path] { std::remove(path.c_str()); });
  const struct {
    const char* keys;
    double walk, turn;
  } cases[] = {
      {"WalkStep=500\r\nTurnStep=10\r\n", 500.0, std::acos(-1.0) / 18.0},
      {"WalkStep=0\r\nTurnStep=-5\r\n", 0.0, 0.0},
      {"WalkStep=x\r\nTurnStep=inf\r\n", 0.0, 0.0},
      {"WallSnap=20\r\n", 0.0, 0.0},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(WriteFileAtomic(path, std::string("[Global]\r\n") + c.keys));
    SGlobalSetting s;
    ASSERT_TRUE(s.Load(path));
    EXPECT_DOUBLE_EQ(s.m_dWalkStep, c.walk) << c.keys;
    EXPECT_NEAR(s.m_dTurnStep, c.turn, 1e-15) << c.keys;
  }
}

} // namespace
