// RoomRecordsTest.cpp - the room record of a space: defaults, id validation, single-value writes,
// the usage change with its walls, the space predicates and the filing of QelPrRoom.
#include "records/CPrRoom.h"
#include "records/CRoomXrecData.h"
#include "records/CustomClasses.h"
#include "records/QelPrBase.h"
#include "records/QelPrRoom.h"

#include "model/SpaceStairWalls.h"

#include "core/CoreTestContext.h"
#include "core/records/RecordTestUtil.h"
#include "support/ScopedGlobals.h"

#include "base/Cp936.h"
#include "base/FileIO.h"
#include "buildings/BuildingBuilder.h"
#include "cad/AcDbDeepCloneFiler.h"
#include "cad/AcDbDxfFiler.h"
#include "draftkernel/SGlobalSetting.h"
#include "draftkernel/TDbSpace.h"
#include "draftkernel/TDbWall.h"
#include "draftkernel/XrecordChain.h"
#include "library/TItemGroup.h"
#include "library/TMatStruct.h"
#include "settings/TWorkSet.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace {

class RoomRecords : public RecordDrawing {
protected:
  AcDbObjectId AddSpace(const std::string& name, int kind = 0, const std::vector<AcDbObjectId>& walls = {}) {
    BuildingBuilder b(*db);
    return b.AddSpace(MakeRectPoly(0, 0, 3000, 4000), name, kind, 3000.0, walls);
  }
  static std::string NameOf(AcDbObjectId id) {
    std::string name;
    WithRead(id, [&](AcDbEntity* e) { name = TDbSpace::cast(e)->GetName(); });
    return name;
  }
  static std::string KeyText(AcDbObjectId id, const char* key) {
    std::string text = "<absent>";
    WithRead(id, [&](AcDbEntity* e) { CPrBase::GetRefValue(e, key, text); });
    return text;
  }
};

// A working set whose library holds the floor construction 3 ("楼板") and the roof construction 4
// ("屋顶").
struct SLibraryWorkSet {
  TWorkSet ws;
  SLibraryWorkSet() {
    ws.m_structLib.Clear();
    for (const auto& [group, id] : {std::pair<const char*, const char*>{"楼板", "3"}, {"屋顶", "4"}}) {
      auto* grp = new TItemGroup(group);
      grp->SetParent(&ws.m_structLib);
      auto* st = new TMatStruct(std::string(group) + id);
      st->SetIdText(id);
      st->SetParent(grp);
      grp->AddTail(st);
      ws.m_structLib.AddTail(grp);
    }
    TestSettings().workSet = &ws;
  }
  ~SLibraryWorkSet() { TestSettings().workSet = nullptr; }
};

TEST_F(RoomRecords, a_bare_space_reads_the_defaults) {
  SLibraryWorkSet lib;
  const AcDbObjectId id = AddSpace("卧室");
  WithRead(id, [&](AcDbEntity* e) {
    CPrRoom r;
    r.m_bHasFloor = false;
    r.m_lRoofStructID = 8;
    r.ClearData();
    r.GetDataFrom(e);
    EXPECT_TRUE(r.m_bHasFloor);
    EXPECT_TRUE(r.m_bIsHeating);
    EXPECT_TRUE(r.m_bIsAC);
    EXPECT_EQ(r.m_sAcSys, "");
    EXPECT_EQ(r.m_sUsing, lib.ws.GetDefaultSpaceTypeForOpm());
    for (long v : {r.m_lFloorStructID, r.m_lUnHtFloorStructID, r.m_lExFloorStructID, r.m_lRoofStructID,
                   r.m_lExGroundStructID, r.m_lInsideGroundStructID, r.m_lTopTopRoofStructID,
                   r.m_lOneFloorBottomStructID, r.m_lOpeningGrdTopFlrStructID})
      EXPECT_EQ(v, -1);
    EXPECT_FALSE(r.m_bAOBalcFlag || r.m_bIfOpeningRoomFlag || r.m_bIgnoreWinRatioChk);
    EXPECT_EQ(r.m_dSNSpcArea, 0.0);
    EXPECT_EQ(r.m_dEWSpcArea, 0.0);
    EXPECT_EQ(CPrRoom::GetUsing(e), lib.ws.GetDefaultSpaceTypeForOpm());
    EXPECT_EQ(CPrRoom::IsHeightByStorey(e), lib.ws.m_curEnvSetting.IsSpaceHeightByStoreyDefault());
    EXPECT_EQ(CPrRoom::GetHourlyReport(e), 0);
  });
  TestSettings().workSet = nullptr;
  WithRead(id, [](AcDbEntity* e) {
    EXPECT_EQ(CPrRoom::GetUsing(e), "");
    EXPECT_EQ(CPrRoom::IsHeightByStorey(e), 1) << "no working set";
  });
}

TEST_F(RoomRecords, ids_read_back_only_when_the_library_knows_them_in_their_kind) {
  SLibraryWorkSet lib;
  const AcDbObjectId id = AddSpace("卧室");
  const struct {
    void (*set)(AcDbEntity*, long);
    long (*get)(const AcDbEntity*);
    long written, read;
  } cases[] = {
      {&CPrRoom::SetFloorStructID, &CPrRoom::GetFloorStructID, 3, 3},
      {&CPrRoom::SetFloorStructID, &CPrRoom::GetFloorStructID, 4, -1}, // a roof, not a floor
      {&CPrRoom::SetRoofStructID, &CPrRoom::GetRoofStructID, 4, 4},
      {&CPrRoom::SetExFloorStructID, &CPrRoom::GetExFloorStructID, 3, -1}, // a floor, not an overhanging one
      {&CPrRoom::SetInsideGroundStructID, &CPrRoom::GetInsideGroundStructID, -1, -1},
  };
  for (const auto& c : cases) {
    WithWrite(id, [&](AcDbEntity* e) { c.set(e, c.written); });
    WithRead(id, [&](AcDbEntity* e) { EXPECT_EQ(c.get(e), c.read) << c.written; });
  }
  WithWrite(id, [](AcDbEntity* e) {
    CPrRoom::SetFloorStructID(e, 3);
    CPrRoom::SetRoofStructID(e, -1);
  });
  TMatStruct* floor = lib.ws.m_structLib.IndexStruct(0, "楼板");
  TMatStruct* roof = lib.ws.m_structLib.IndexStruct(0, "屋顶");
  floor->SetUValue(1.5);
  roof->SetUValue(0.6);
  WithRead(id, [&](AcDbEntity* e) {
    EXPECT_EQ(CPrRoom::GetFloorStructK(e), floor->GetUValue(0));
    EXPECT_EQ(CPrRoom::GetFloorStructD(e), floor->GetDValue());
    EXPECT_EQ(CPrRoom::GetRoofStructK(e), roof->GetUValue(0)) << "no roof id: the group's first construction";
  });
  TestSettings().workSet = nullptr;
  WithRead(id, [](AcDbEntity* e) { EXPECT_EQ(CPrRoom::GetFloorStructK(e), 0.0) << "no working set"; });
}

TEST_F(RoomRecords, a_single_value_write_keeps_the_ids_the_library_does_not_know) {
  const AcDbObjectId id = AddSpace("卧室");
  // Written without a working set: no library knows the ids, which read -1 ...
  WithWrite(id, [](AcDbEntity* e) {
    CPrRoom::SetFloorStructID(e, 3);
    CPrRoom::SetRoofStructID(e, 4);
    CPrRoom::SetSNSpcArea(e, 12.5);
  });
  WithRead(id, [](AcDbEntity* e) { EXPECT_EQ(CPrRoom::GetFloorStructID(e), -1); });
  // ... and a write of another value must not store them as -1.
  WithWrite(id, [](AcDbEntity* e) {
    CPrRoom::SetHasFloor(e, false);
    CPrRoom::SetIsAC(e, false);
    CPrRoom::SetAcSys(e, "VRV");
    CPrRoom::SetIgnoreWinRatioChk(e, 7);
  });
  EXPECT_EQ(KeyText(id, "VESK_ROOM_FLOOR_ID"), "3");
  EXPECT_EQ(KeyText(id, "VESK_ROOM_ROOF_ID"), "4");
  EXPECT_EQ(KeyText(id, "VESK_ROOM_IGNORWINRTCHK"), "是");
  SLibraryWorkSet lib;
  WithRead(id, [](AcDbEntity* e) {
    EXPECT_EQ(CPrRoom::GetFloorStructID(e), 3);
    EXPECT_EQ(CPrRoom::GetRoofStructID(e), 4);
    EXPECT_FALSE(CPrRoom::GetHasFloor(e));
    EXPECT_FALSE(CPrRoom::GetIsAC(e));
    EXPECT_TRUE(CPrRoom::GetIsHeating(e));
    EXPECT_EQ(CPrRoom::GetAcSys(e), "VRV");
    EXPECT_EQ(CPrRoom::GetIgnoreWinRatioChk(e), 1);
    EXPECT_EQ(CPrRoom::GetSNSpcArea(e), 12.5);
  });
}

TEST_F(RoomRecords, a_space_named_room_takes_its_usage_on_any_write) {
  const AcDbObjectId room = AddSpace("房间"), other = AddSpace("主卧A");
  for (AcDbObjectId id : {room, other}) {
    PlantXrecord(id, "OSTREVA_ROOM_XREC", RBList(301, "", 301, "", 301, "厨房"));
    WithWrite(id, [](AcDbEntity* e) { CPrRoom::SetHourlyReport(e, 1); }); // own key: no record write
  }
  EXPECT_EQ(NameOf(room), "房间");
  for (AcDbObjectId id : {room, other})
    WithWrite(id, [](AcDbEntity* e) { CPrRoom::SetEWSpcArea(e, 3.0); });
  EXPECT_EQ(NameOf(room), "厨房");
  EXPECT_EQ(NameOf(other), "主卧A");
}

TEST_F(RoomRecords, a_room_xrecord_item_that_is_not_text_keeps_the_five_fields) {
  const AcDbObjectId id = AddSpace("卧室");
  PlantXrecord(id, "OSTREVA_ROOM_XREC", RBList(301, "26", 70, 1));
  WithRead(id, [](AcDbEntity* e) {
    tagPrRoom r;
    r.m_bHasFloor = false;
    r.m_sUsing = "kept";
    r.m_sAcSys = "kept";
    r._GetDataFrom(e);
    EXPECT_FALSE(r.m_bHasFloor);
    EXPECT_EQ(r.m_sUsing, "kept");
    EXPECT_EQ(r.m_sAcSys, "kept");
  });
}

// A "vesk.ini" with the apartment-wall colour 5 and a product kind that colours walls.
class RoomUsage : public RoomRecords {
protected:
  void SetUp() override {
    RoomRecords::SetUp();
    ResetStairWallColor();
    dir = std::filesystem::temp_directory_path() / ("s71e-usage-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "sys");
    ASSERT_TRUE(WriteFileAtomic((dir / "sys" / "vesk.ini").string(), Cp936FromUtf8Lossy("[颜色设置]\n户墙=5\n")));
    root = std::make_unique<ScopedAppRoot>(dir.string() + "/");
  }
  void TearDown() override {
    root.reset();
    ResetStairWallColor();
    std::filesystem::remove_all(dir);
    RoomRecords::TearDown();
  }
  std::filesystem::path dir;
  std::unique_ptr<ScopedAppRoot> root;
  ScopedValue<int> kind{archSet.m_nProductKind, 5};
};

TEST_F(RoomUsage, usage_change_renames_colours_and_turns_the_walls) {
  BuildingBuilder b(*db);
  const AcDbObjectId inner = b.AddWall(XPoint(0, 0), XPoint(3000, 0), TDbWall::kInner);
  const AcDbObjectId outer = b.AddWall(XPoint(3000, 0), XPoint(3000, 4000), TDbWall::kExterior);
  const AcDbObjectId space = AddSpace("卧室", 0, {inner, outer});
  PlantXrecord(space, "OSTREVA_ROOM_XREC", RBList(301, "", 301, "", 301, "卧室"));
  auto wallState = [&](AcDbObjectId w) {
    std::pair<int, int> state;
    WithRead(w, [&](AcDbEntity* e) { state = {TDbWall::cast(e)->GetCatalog(), e->colorIndex()}; });
    return state;
  };
  auto spaceColour = [&] {
    int c = -1;
    WithRead(space, [&](AcDbEntity* e) { c = e->colorIndex(); });
    return c;
  };
  WithWrite(space, [](AcDbEntity* e) { e->setColorIndex(256); });
  const int outerBefore = wallState(outer).second;

  WithWrite(space, [](AcDbEntity* e) { CPrRoom::SetUsing(e, "楼梯间"); });
  EXPECT_EQ(NameOf(space), "楼梯间");
  EXPECT_EQ(spaceColour(), 3);
  EXPECT_EQ(wallState(inner), std::make_pair(3, 5)) << "use code 1 becomes 3 with the apartment-wall colour";
  EXPECT_EQ(wallState(outer), std::make_pair(static_cast<int>(TDbWall::kExterior), outerBefore));
  WithRead(space, [](AcDbEntity* e) { EXPECT_EQ(CPrRoom::GetUsing(e), "楼梯间"); });

  WithWrite(space, [](AcDbEntity* e) { CPrRoom::SetUsing(e, "卧室"); });
  EXPECT_EQ(NameOf(space), "卧室");
  EXPECT_EQ(wallState(inner), std::make_pair(1, 256)) << "back to use code 1, coloured by layer";

  WithWrite(space, [](AcDbEntity* e) { CPrRoom::SetUsing(e, ""); });
  EXPECT_EQ(NameOf(space), "房间");

  // A space of another name keeps it; an unchanged usage does not colour.
  WithWrite(space, [](AcDbEntity* e) {
    TDbSpace::cast(e)->SetName("主卧A");
    e->setColorIndex(7);
  });
  WithWrite(space, [](AcDbEntity* e) { CPrRoom::SetUsing(e, "书房"); });
  EXPECT_EQ(NameOf(space), "主卧A");
  EXPECT_EQ(spaceColour(), 3);
  WithWrite(space, [](AcDbEntity* e) { e->setColorIndex(7); });
  WithWrite(space, [](AcDbEntity* e) { CPrRoom::SetUsing(e, "书房"); });
  EXPECT_EQ(spaceColour(), 7);
}

TEST_F(RoomUsage, wall_colour_rule) {
  const struct {
    int product, from, to, colour;
    int changes, result;
  } cases[] = {
      {5, 1, 3, 7, 1, 5},   {4, 1, 3, 7, 1, 5},    {1, 1, 3, 7, 0, 7}, // only product kinds 4 and 5
      {5, 3, 1, 5, 1, 256}, {5, 3, 1, 6, 0, 6},                       // leaving 3: only the apartment colour
      {5, 3, 3, 5, 0, 5},   {5, 1, 2, 7, 0, 7},
  };
  for (const auto& c : cases) {
    archSet.m_nProductKind = c.product;
    int colour = c.colour;
    EXPECT_EQ(GetStairWallColorChange(c.from, c.to, colour), c.changes) << c.product << c.from << c.to;
    EXPECT_EQ(colour, c.result) << c.product << c.from << c.to;
  }
  archSet.m_nProductKind = 5;
  root.reset();
  root = std::make_unique<ScopedAppRoot>((dir / "nowhere").string() + "/");
  ResetStairWallColor();
  int colour = 7;
  EXPECT_EQ(GetStairWallColorChange(1, 3, colour), 0) << "no file: no colour changes";
  EXPECT_EQ(colour, 7);
}

TEST_F(RoomRecords, space_predicates) {
  const AcDbObjectId room = AddSpace("卧室"), dwelling = AddSpace("户型", 2), noFloor = AddSpace("中庭");
  const AcDbObjectId line = AddLine();
  WithWrite(noFloor, [](AcDbEntity* e) { TDbSpace::cast(e)->SetFlag(8 | 1); });
  EXPECT_EQ(CPrRoom::IsNormalSpace(room), 1);
  EXPECT_EQ(CPrRoom::IsNormalSpace(dwelling), 0);
  EXPECT_EQ(CPrRoom::IsNormalSpace(line), 0);
  EXPECT_EQ(CPrRoom::IsNotEmptyGround(noFloor), 0);
  EXPECT_EQ(CPrRoom::IsNotEmptyGround(room), 1);
  EXPECT_EQ(CPrRoom::IsNotEmptyGround(line), 1) << "no space";
  EXPECT_EQ(CPrRoom::IsSpaceObj(room), 1);
  EXPECT_EQ(CPrRoom::IsSpaceObj(line), 0);
  EXPECT_EQ(CPrRoom::IsAllNormalSpace(AcDbObjectIdArray()), 1);
  AcDbObjectIdArray ids;
  ids.append(room);
  EXPECT_EQ(CPrRoom::IsAllNormalSpace(ids), 1);
  ids.append(db->layerTableId());
  EXPECT_EQ(CPrRoom::IsAllNormalSpace(ids), 0) << "an object that is no entity";
  ids.setLogicalLength(1);
  ids.append(noFloor);
  EXPECT_EQ(CPrRoom::IsAllNotEmptyGround(ids), 0);
  for (const char* usage : {"封闭阳台", "南封闭阳台", "封闭阳台1", "阳台"}) {
    WithWrite(room, [&](AcDbEntity* e) { CPrRoom::SetUsing(e, usage); });
    EXPECT_EQ(CPrRoom::IsClosedBalc(room), std::string(usage) != "阳台") << usage;
  }
  WithWrite(room, [](AcDbEntity* e) { CPrRoom::SetUsing(e, "楼梯间"); });
  EXPECT_EQ(CPrRoom::IsStairRoom(room), 1);
  EXPECT_EQ(CPrRoom::IsStairRoom(line), 0);
}

// ---- QelPrRoom ----

class RoomObjects : public RoomRecords {
protected:
  void SetUp() override {
    RoomRecords::SetUp();
    RegisterCustomClasses(true);
  }
  void TearDown() override {
    RoomRecords::TearDown();
    RegisterCustomClasses(false);
  }
};

tagPrRoom SampleRoom() {
  tagPrRoom r;
  r.m_bHasFloor = false;
  r.m_bIsHeating = true;
  r.m_bIsAC = false; // unlike heating, so that the two flags cannot be swapped unseen
  r.m_sAcSys = "风机盘管";
  r.m_sUsing = "办公室";
  r.m_lFloorStructID = 40001; // above 32767: must not pass through 16 bits
  r.m_lUnHtFloorStructID = 2;
  r.m_lExFloorStructID = 3;
  r.m_lExGroundStructID = 4;
  r.m_lInsideGroundStructID = 5;
  r.m_lRoofStructID = 70000;
  r.m_lTopTopRoofStructID = 9; // not filed
  r.m_dSNSpcArea = 3.0;        // not filed
  return r;
}

void ExpectFiledFields(const tagPrRoom& a, const tagPrRoom& b) {
  EXPECT_EQ(a.m_bHasFloor, b.m_bHasFloor);
  EXPECT_EQ(a.m_bIsHeating, b.m_bIsHeating);
  EXPECT_EQ(a.m_bIsAC, b.m_bIsAC);
  EXPECT_EQ(a.m_sAcSys, b.m_sAcSys);
  EXPECT_EQ(a.m_sUsing, b.m_sUsing);
  EXPECT_EQ(a.m_lFloorStructID, b.m_lFloorStructID);
  EXPECT_EQ(a.m_lUnHtFloorStructID, b.m_lUnHtFloorStructID);
  EXPECT_EQ(a.m_lExFloorStructID, b.m_lExFloorStructID);
  EXPECT_EQ(a.m_lExGroundStructID, b.m_lExGroundStructID);
  EXPECT_EQ(a.m_lInsideGroundStructID, b.m_lInsideGroundStructID);
  EXPECT_EQ(a.m_lRoofStructID, b.m_lRoofStructID);
}

std::vector<AcDbResValue> RoomRecordsDxfOut(const AcDbObject& obj) {
  AcDbDxfFiler w;
  EXPECT_EQ(obj.dxfOutFields(&w), Acad::eOk);
  return w.takeItems();
}

TEST_F(RoomObjects, dwg_round_trip_and_versions) {
  QelPrRoom room;
  static_cast<tagPrRoom&>(room) = SampleRoom();
  AcDbDeepCloneFiler out;
  ASSERT_EQ(room.dwgOutFields(&out), Acad::eOk);
  out.seek(0, AcDb::kSeekFromStart);
  QelPrRoom back;
  ASSERT_EQ(back.dwgInFields(&out), Acad::eOk);
  ExpectFiledFields(back, room);
  EXPECT_EQ(back.m_lTopTopRoofStructID, -1) << "not filed";
  EXPECT_EQ(back.m_dSNSpcArea, 0.0) << "not filed";

  // The stream as a writer of each version writes it, in the order of the table.
  for (Adesk::UInt8 version : {2, 1, 0, 3}) {
    AcDbDeepCloneFiler f;
    QelPrBase().dwgOutFields(&f);
    f.writeUInt8(version);
    f.writeBool(false);
    f.writeBool(true);
    f.writeBool(false);
    f.writeString("风机盘管");
    f.writeString("办公室");
    for (Adesk::Int32 id : {40001, 2, 3, 4, 5, 70000})
      f.writeInt32(id);
    f.seek(0, AcDb::kSeekFromStart);
    QelPrRoom read;
    if (version == 3) {
      EXPECT_EQ(read.dwgInFields(&f), Acad::eMakeMeProxy);
      continue;
    }
    ASSERT_EQ(read.dwgInFields(&f), Acad::eOk) << int(version);
    ExpectFiledFields(read, room);
  }
}

TEST_F(RoomObjects, dxf_order_codes_and_reading) {
  QelPrRoom room;
  static_cast<tagPrRoom&>(room) = SampleRoom();
  std::vector<AcDbResValue> items = RoomRecordsDxfOut(room);
  auto marker = std::find_if(items.begin(), items.end(), [](const AcDbResValue& v) {
    return v.code() == 100 && v.textValue() == "QelPrRoom";
  });
  ASSERT_NE(marker, items.end());
  std::vector<int> codes;
  for (auto it = marker + 1; it != items.end(); ++it)
    codes.push_back(it->code());
  EXPECT_EQ(codes, (std::vector<int>{280, 290, 291, 292, 300, 301, 90, 91, 92, 93, 94, 95}));
  for (auto it = marker + 1; it != items.end(); ++it) {
    if (it->code() == 291) {
      EXPECT_NE(it->intValue(), 0) << "heating under 291";
    }
    if (it->code() == 292) {
      EXPECT_EQ(it->intValue(), 0) << "air-conditioning under 292";
    }
    if (it->code() == 91) {
      EXPECT_EQ(it->intValue(), 70000) << "the roof id under 91";
    }
  }
  AcDbDxfFiler r(items);
  QelPrRoom back;
  ASSERT_EQ(back.dxfInFields(&r), Acad::eOk);
  ExpectFiledFields(back, room);

  // Code 93 alone sets only the overhanging-floor id; a foreign code ends the read and stays.
  std::vector<AcDbResValue> only93(items.begin(), marker + 2);
  only93.push_back(AcDbResValue::integer(93, 33000));
  only93.push_back(AcDbResValue::integer(70, 1));
  only93.push_back(AcDbResValue::integer(94, 8));
  AcDbDxfFiler r93(only93);
  QelPrRoom one;
  ASSERT_EQ(one.dxfInFields(&r93), Acad::eOk);
  EXPECT_EQ(one.m_lExFloorStructID, 33000);
  EXPECT_EQ(one.m_lExGroundStructID, -1);
  EXPECT_EQ(one.m_lFloorStructID, -1);
  EXPECT_TRUE(one.m_bIsAC);
  EXPECT_EQ(r93.remaining(), 2u);

  std::vector<AcDbResValue> newer = items;
  newer[static_cast<size_t>(marker - items.begin()) + 1] = AcDbResValue::integer(280, 3);
  AcDbDxfFiler r3(newer);
  EXPECT_EQ(QelPrRoom().dxfInFields(&r3), Acad::eMakeMeProxy);
}

TEST_F(RoomObjects, object_store_accessors) {
  ScopedValue<bool> objectStore(CPrBase::g_iOldVer, false);
  const AcDbObjectId id = AddSpace("卧室");
  WithRead(id, [](AcDbEntity* e) {
    EXPECT_TRUE(CPrRoom::GetIsAC(e));
    EXPECT_EQ(CPrRoom::GetUsing(e), "");
  });
  WithWrite(id, [](AcDbEntity* e) {
    CPrRoom::SetUsing(e, "办公室");
    CPrRoom::SetIsAC(e, false);
    CPrRoom::SetFloorStructID(e, 40001);
  });
  WithRead(id, [](AcDbEntity* e) {
    EXPECT_EQ(CPrRoom::GetUsing(e), "办公室");
    EXPECT_FALSE(CPrRoom::GetIsAC(e));
    EXPECT_EQ(CPrRoom::GetFloorStructID(e), 40001) << "the object store keeps ids as stored";
    EXPECT_EQ(GetXrecordChain(e, "OSTREVA_ROOM_XREC"), nullptr);
  });
  EXPECT_EQ(NameOf(id), "卧室") << "the object store does not run the usage change";
}

} // namespace
