// GroupKeysTest.cpp - the construction group keys over a small drawing made with the building
// builder: walls between flats, a stair, a closed balcony with its outer space, a curtain wall, a
// column, openings and 3D face meshes, with project bit 14 off and on.
#include "records/CPrRoof.h"
#include "records/CPrThermoObject.h"
#include "records/CRoomXrecData.h"
#include "records/CWallXrecData.h"
#include "records/StructGroupKeys.h"

#include "core/CoreTestContext.h"
#include "core/records/RecordTestUtil.h"

#include "buildings/BuildingBuilder.h"
#include "cad/AcDbLayerTable.h"
#include "cad/AcDbLayerTableRecord.h"
#include "cad/AcDbPolyFaceMesh.h"
#include "draftkernel/TDbColumn.h"
#include "draftkernel/TDbOpening.h"
#include "draftkernel/TDbSpace.h"
#include "draftkernel/TDbWall.h"
#include "settings/CCurEnvSetting.h"

namespace {

class GroupKeys : public RecordDrawing {
protected:
  void SetUp() override {
    RecordDrawing::SetUp();
    TestSettings().env = &env;
  }
  AcDbObjectId Space(const std::string& usage, int kind = TDbSpace::kRoom, bool ac = true) {
    BuildingBuilder b(*db);
    const AcDbObjectId id = b.AddSpace(MakeRectPoly(x, 0, 1000, 1000), usage, kind);
    x += 2000;
    WithWrite(id, [&](AcDbEntity* e) {
      CRoomXrecData r;
      r.m_sUsing = usage;
      r.m_bIsAC = ac;
      r.SetTo(e);
    });
    return id;
  }
  AcDbObjectId Wall(int catalog, AcDbObjectId left, AcDbObjectId right, int material = TDbWall::kBrick) {
    BuildingBuilder b(*db);
    const AcDbObjectId id = b.AddWall(XPoint(0, y, 0), XPoint(3000, y, 0), catalog);
    y += 1000;
    AcDbObject* o = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(o, id, AcDb::kForWrite), Acad::eOk);
    auto* w = TDbWall::cast(o);
    w->SetSpaces(left, right);
    w->SetUseType(material);
    o->close();
    return id;
  }
  AcDbObjectId Opening(AcDbObjectId wall, int kind) {
    auto* o = new TDbOpening;
    o->SetKind(kind);
    o->SetWallId(wall);
    return AddToModelSpace(o, 1, db);
  }
  AcDbObjectId Mesh(int usage, const char* layer = nullptr) {
    const AcDbObjectId id = AddToModelSpace(new AcDbPolyFaceMesh, 1, db);
    if (layer)
      WithWrite(id, [&](AcDbEntity* e) { e->setLayer(layer); });
    CPrThermoObject::SetFaceUsageByEntity(id, static_cast<CPrThermoObject::TFaceUsage>(usage));
    return id;
  }
  std::string Key(AcDbObjectId id) {
    std::string key;
    WithRead(id, [&](AcDbEntity* e) { key = CPrThermoObject::GetGroupKey(e); });
    return key;
  }
  void AddLayer(const char* name) {
    AcDbLayerTable* t = nullptr;
    ASSERT_EQ(db->getLayerTable(t, AcDb::kForWrite), Acad::eOk);
    auto* r = new AcDbLayerTableRecord;
    r->setName(name);
    t->add(r);
    r->close();
    t->close();
  }

  CCurEnvSetting env;
  double x = 0, y = 0;
};

TEST_F(GroupKeys, keys_of_walls_openings_columns_and_faces) {
  const AcDbObjectId flat1 = Space("卧室"), flat2 = Space("起居室"), stair = Space("楼梯间");
  const AcDbObjectId balcony = Space("封闭阳台"), outer = Space("", TDbSpace::kStoreyOutline);
  const AcDbObjectId cold1 = Space("储藏", TDbSpace::kRoom, false), cold2 = Space("车库", TDbSpace::kRoom, false);
  const AcDbObjectId stairWall = Wall(TDbWall::kInner, stair, flat1);
  const AcDbObjectId coldWall = Wall(TDbWall::kInner, cold1, cold2);
  const AcDbObjectId mixedWall = Wall(TDbWall::kInner, cold1, flat1);
  const AcDbObjectId balcWall = Wall(TDbWall::kInner, flat1, balcony);
  const AcDbObjectId flatsWall = Wall(TDbWall::kBetweenDwellings, flat1, flat2);
  const AcDbObjectId stairFlatWall = Wall(TDbWall::kBetweenDwellings, stair, flat2);
  const AcDbObjectId curtain = Wall(TDbWall::kInner, flat1, flat2, TDbWall::kCurtainWall);
  const AcDbObjectId balcExt = Wall(TDbWall::kExterior, balcony, outer);
  const AcDbObjectId extWall = Wall(TDbWall::kExterior, flat1, outer);
  const AcDbObjectId underground = Wall(TDbWall::kExterior, flat2, outer);
  WithWrite(underground, [](AcDbEntity* e) { CWallXrecData(4, -1, 0.0).SetTo(e); });
  const AcDbObjectId virtualWall = Wall(TDbWall::kVirtual, flat1, flat2);
  const AcDbObjectId balcWin = Opening(balcExt, TDbOpening::kWindow);
  const AcDbObjectId innerWin = Opening(balcWall, TDbOpening::kWindow);
  const AcDbObjectId extWin = Opening(extWall, TDbOpening::kWindow);
  const AcDbObjectId openBalcDoor = Opening(extWall, TDbOpening::kDoor);
  const AcDbObjectId stairDoor = Opening(stairWall, TDbOpening::kDoor);
  const AcDbObjectId flatDoor = Opening(flatsWall, TDbOpening::kDoor);
  const AcDbObjectId balcDoor = Opening(balcWall, TDbOpening::kDoor);
  const AcDbObjectId column = AddToModelSpace(new TDbColumn, 1, db);
  AddLayer("ROOF");
  const AcDbObjectId wallMesh = Mesh(CPrThermoObject::kWall), glassMesh = Mesh(CPrThermoObject::kGlassCurtain);
  const AcDbObjectId roofMesh = Mesh(CPrThermoObject::kWall, "ROOF");
  const AcDbObjectId floorMesh = Mesh(CPrThermoObject::kOverhangFloor), bare = AddLine();

  struct Case {
    const char* why;
    AcDbObjectId id;
    const char* off; // project bit 14 clear
    const char* on;  // set: a closed balcony is part of its room
  };
  const Case cases[] = {
      {"stair beside a flat", stairWall, "户墙", "户墙"},
      {"two spaces not conditioned", coldWall, "非控温隔墙", "非控温隔墙"},
      {"one conditioned side", mixedWall, "控温与非控温空间隔墙", "控温与非控温空间隔墙"},
      {"room beside a closed balcony", balcWall, "阳台隔墙", "内墙"},
      {"between two flats", flatsWall, "分户墙", "分户墙"},
      {"between a stair and a flat", stairFlatWall, "户墙", "户墙"},
      {"curtain-wall material", curtain, "幕墙", "幕墙"},
      {"closed balcony's external wall", balcExt, "栏板", "栏板"},
      {"external wall", extWall, "外墙", "外墙"},
      {"underground border kind", underground, "地下墙", "地下墙"},
      {"virtual wall", virtualWall, "虚墙", "虚墙"},
      {"window in a closed balcony's external wall", balcWin, "阳台外窗", "阳台外窗"},
      {"window between room and closed balcony", innerWin, "阳台隔窗", "内窗"},
      {"window in an external wall", extWin, "外窗", "外窗"},
      {"door in an external wall, no stair", openBalcDoor, "开敞阳台外门", "开敞阳台外门"},
      {"door between stair and flat", stairDoor, "户门", "户门"},
      {"door between two flats", flatDoor, "户门", "户门"},
      {"door to a closed balcony", balcDoor, "封闭阳台门", "内门"},
      {"column", column, "梁柱", "梁柱"},
      {"face mesh used as wall", wallMesh, "外墙", "外墙"},
      {"face mesh of glass curtain", glassMesh, "幕墙", "幕墙"},
      {"face mesh on the layer ROOF", roofMesh, "屋顶", "屋顶"},
      {"overhanging floor", floorMesh, "挑空楼板", "挑空楼板"},
      {"plain line", bare, "未知", "未知"},
  };
  for (bool bit14 : {false, true}) {
    env.SetBitInf(CCurEnvSetting::BI_BALC_HEATED, bit14);
    for (const Case& c : cases)
      EXPECT_EQ(Key(c.id), bit14 ? c.on : c.off) << c.why << (bit14 ? " (bit 14 on)" : "");
  }
  EXPECT_TRUE(IsClosedBalcExtWall(balcExt));
  EXPECT_FALSE(IsClosedBalcExtWall(extWall));
  EXPECT_FALSE(IsClosedBalcExtWall(flat1)); // not a wall

  // A door of type 0 whose opening is no door: exterior.
  WithRead(extWin, [](AcDbEntity* e) { EXPECT_STREQ(CPrThermoObject::GetDoorGroupKey(e), "外门"); });
  EXPECT_STREQ(CPrThermoObject::GetWinGroupKey(nullptr), "天窗");

  std::string name = "x";
  AcDbObjectIdArray none, walls, mixed;
  EXPECT_TRUE(CPrThermoObject::GetStructGroupName(none, name));
  EXPECT_EQ(name, "");
  walls.append(extWall);
  walls.append(wallMesh);
  EXPECT_TRUE(CPrThermoObject::GetStructGroupName(walls, name));
  EXPECT_EQ(name, "外墙");
  mixed = walls;
  mixed.append(column);
  EXPECT_FALSE(CPrThermoObject::GetStructGroupName(mixed, name));
  WithRead(bare, [&](AcDbEntity* e) { EXPECT_FALSE(CPrThermoObject::GetStructGroupName(e, name)); });
}

TEST_F(GroupKeys, kind_predicates) {
  const AcDbObjectId room = Space("卧室");
  const AcDbObjectId virtualWall = Wall(TDbWall::kVirtual, room, AcDbObjectId());
  const AcDbObjectId extWall = Wall(TDbWall::kExterior, room, AcDbObjectId());
  const AcDbObjectId column = AddToModelSpace(new TDbColumn, 1, db);
  const AcDbObjectId win = Opening(extWall, TDbOpening::kWindow), door = Opening(extWall, TDbOpening::kDoor);
  AddLayer("roof");
  const AcDbObjectId roofMesh = Mesh(CPrThermoObject::kByLayer, "roof");
  const AcDbObjectId skyMesh = Mesh(CPrThermoObject::kSkylight);
  struct Case {
    const char* why;
    AcDbObjectId id;
    int roof, enclosure, k, d, sc, rou;
  };
  const Case cases[] = {
      {"virtual wall", virtualWall, 0, 0, 0, 0, 0, 0},
      {"external wall", extWall, 0, 1, 1, 1, 0, 1},
      {"column", column, 0, 1, 1, 1, 0, 1},
      {"window", win, 0, 1, 1, 0, 1, 0},
      {"door", door, 0, 1, 1, 0, 0, 1},
      {"mesh on layer roof (any case)", roofMesh, 1, 1, 1, 1, 0, 1},
      {"skylight mesh", skyMesh, 1, 1, 1, 0, 1, 1},
      {"space", room, 0, 0, 0, 0, 0, 0},
      {"null id", AcDbObjectId(), 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CPrThermoObject::IsRoof(c.id) != 0, c.roof != 0) << c.why;
    EXPECT_EQ(CPrThermoObject::IsEnclosure(c.id) != 0, c.enclosure != 0) << c.why;
    EXPECT_EQ(CPrThermoObject::IsEnableStructK(c.id) != 0, c.k != 0) << c.why;
    EXPECT_EQ(CPrThermoObject::IsEnableStructD(c.id) != 0, c.d != 0) << c.why;
    EXPECT_EQ(CPrThermoObject::IsEnableStructSC(c.id) != 0, c.sc != 0) << c.why;
    EXPECT_EQ(CPrThermoObject::IsEnableStructRou(c.id) != 0, c.rou != 0) << c.why;
  }
  EXPECT_TRUE(CPrThermoObject::IsWall(extWall));
  EXPECT_FALSE(CPrThermoObject::IsWall(virtualWall));
  const AcDbObjectId glass = Mesh(CPrThermoObject::kGlassCurtain);
  EXPECT_TRUE(CPrThermoObject::IsWall(glass));
  EXPECT_FALSE(CPrThermoObject::IsOpaqueWall(glass));
  EXPECT_TRUE(CPrThermoObject::IsSlopWall(glass));
  AcDbObjectIdArray roofs;
  roofs.append(roofMesh);
  roofs.append(skyMesh);
  EXPECT_TRUE(CPrThermoObject::IsAllRoof(roofs));
  roofs.append(extWall);
  EXPECT_FALSE(CPrThermoObject::IsAllRoof(roofs));
}

} // namespace
