// SpaceValuesTest.cpp - the room type values kept on space entities: defaults by project type, the
// no-floor rule, labels, the room xrecord values, the transfer between a room type and a space, the
// photovoltaic value's own key, and writing a room type list onto a drawing's spaces.
#include "records/CPrRoom.h"
#include "records/CPrRoomType.h"
#include "records/CRoomTypeList.h"
#include "records/CRoomXrecData.h"

#include "core/CoreTestContext.h"
#include "core/records/RecordTestUtil.h"

#include "buildings/BuildingBuilder.h"
#include "base/AdsOut.h"
#include "draftkernel/DocData.h"
#include "draftkernel/TDbSpace.h"
#include "settings/CCurEnvSetting.h"
#include "settings/TWorkSet.h"

#include <cmath>
#include <functional>

namespace {

// Fixture for the tests below. TestSettings() hands out shared settings whose pointers outlast a
// single test, so the fixture owns the object they point at and detaches them again in TearDown.
class SpaceValues : public RecordDrawing {
protected:
  // Each call adds another 3000 by 4000 rectangle at the same origin, so spaces made in one test
  // overlap; they are told apart by the returned id, not by position. A kind other than 0 gives
  // the spaces that several tests expect to be treated as not ordinary.
  AcDbObjectId AddSpace(const std::string& name, int kind = 0) {
    BuildingBuilder b(*db);
    return b.AddSpace(MakeRectPoly(0, 0, 3000, 4000), name, kind);
  }
  // A space whose room xrecord stores the usage (flags as given).
  AcDbObjectId AddSpaceOfUsage(const std::string& usage, const char* ac = "1", const char* heated = "1",
                               int kind = 0) {
    const AcDbObjectId id = AddSpace(usage, kind);
    // The five strings share group code 301, so only their order tells them apart: the third is
    // the usage, the fourth the air-conditioning flag and the fifth the heating flag. Swapping or
    // dropping one shifts the meaning of those after it.
    PlantXrecord(id, "OSTREVA_ROOM_XREC", RBList(301, "", 301, "", 301, usage.c_str(), 301, ac, 301, heated));
    return id;
  }
  // Makes `type` (1 residential, 2 public) the current working set's project type.
  void ProjectType(int type) {
    // Changes the fixture's own working set in place, so a test may call this repeatedly and the
    // next read of an entity sees the new type.
    ws.m_curEnvSetting.SetProjectType(type);
    TestSettings().workSet = &ws;
    // Points inside ws, not at a copy, so both routes to the environment setting agree.
    TestSettings().env = &ws.m_curEnvSetting;
  }
  // The pointers are cleared before the base class tears down and before ws is destroyed with the
  // fixture; otherwise the next test would start with pointers to a dead object.
  void TearDown() override {
    TestSettings().workSet = nullptr;
    TestSettings().env = nullptr;
    RecordDrawing::TearDown();
  }
  // Must live as long as TestSettings() refers to it, which is why it is a member and not a local
  // of ProjectType.
  TWorkSet ws;
};

// Nothing is stored on the space, so what the getters return are defaults. The same space is read
// under both project types, which shows that the default is chosen when reading and not when the
// space is created.
TEST_F(SpaceValues, defaults_by_project_type) {
  const AcDbObjectId id = AddSpace("房间");
  // One row per project type with the values expected under it. For example, a public project (2)
  // gives equipment 20 from 7 to 19, a residential one (1) gives 0 from 8 to 18.
  const struct {
    int project;
    double equip, people, light, fresh;
    int sport, start, end;
    double summerT, winterT, summerDamp, winterDamp;
  } cases[] = {
      {2, 20, 4, 11, 30, 1, 7, 19, 26, 20, 60, 40},
      {1, 0, 0, 0, 0, 3, 8, 18, 26, 18, 45, 65},
  };
  for (const auto& c : cases) {
    ProjectType(c.project);
    WithRead(id, [&](AcDbEntity* e) {
      SCOPED_TRACE(c.project);
      EXPECT_EQ(CPrRoomType::GetEquipQ(e), c.equip);
      EXPECT_EQ(CPrRoomType::GetPeopleNum(e), c.people);
      EXPECT_EQ(CPrRoomType::GetLightHeat(e), c.light);
      EXPECT_EQ(CPrRoomType::GetFreshAirFlow(e), c.fresh);
      EXPECT_EQ(CPrRoomType::GetSportLevel(e), c.sport);
      EXPECT_EQ(CPrRoomType::GetEquipStartTime(e), c.start);
      EXPECT_EQ(CPrRoomType::GetEquipEndTime(e), c.end);
      // The people and lighting hours are held against the equipment columns, because these
      // defaults share the same start and end.
      EXPECT_EQ(CPrRoomType::GetPeopleEnterTime(e), c.start);
      EXPECT_EQ(CPrRoomType::GetLightOffTime(e), c.end);
      EXPECT_EQ(CPrRoomType::GetSummerTemp(e), c.summerT);
      EXPECT_EQ(CPrRoomType::GetWinterTemp(e), c.winterT);
      EXPECT_EQ(CPrRoomType::GetSummerDamp(e), c.summerDamp);
      EXPECT_EQ(CPrRoomType::GetWinterDamp(e), c.winterDamp);
      // Fixed defaults do not depend on the project.
      EXPECT_EQ(CPrRoomType::GetEquipHeatUnit(e), -1);
      EXPECT_TRUE(CPrRoomType::GetIsWithCover(e));
      EXPECT_EQ(CPrRoomType::GetMassCo(e), 1.0);
      EXPECT_EQ(CPrRoomType::GetLightType(e), 1);
      EXPECT_EQ(CPrRoomType::GetFreshAirPointDamp(e), 90.0);
      EXPECT_EQ(CPrRoomType::Get_Win_FreshAirPointTemp(e), 18.0);
      EXPECT_EQ(CPrRoomType::GetAirChange(e), 0.5);
      EXPECT_EQ(CPrRoomType::GetApartTranHeat(e), 10.0);
      EXPECT_EQ(CPrRoomType::GetEquipSchID(e), "");
    });
  }
}

// The rule under test is applied on reading: the stored equipment, people and light values stay in
// place but a space flagged as having no floor reports 0 for them.
TEST_F(SpaceValues, a_space_without_floor_reads_no_gains) {
  // The line is the control: it gets the same values but is not a space, so the rule must not
  // touch it.
  const AcDbObjectId id = AddSpace("中庭"), line = AddLine();
  for (AcDbObjectId target : {id, line})
    WithWrite(target, [](AcDbEntity* e) {
      CPrRoomType::SetEquipQ(e, 15.0);
      CPrRoomType::SetPeopleNum(e, 0.2);
      CPrRoomType::SetLightHeat(e, 9.0);
      CPrRoomType::SetFreshAirFlow(e, 30.0);
    });
  // Set after the values are written, so the zeros below cannot come from the setters having
  // refused a floorless space.
  WithWrite(id, [](AcDbEntity* e) { TDbSpace::cast(e)->SetFlag(8); });
  WithRead(id, [](AcDbEntity* e) {
    EXPECT_EQ(CPrRoomType::GetEquipQ(e), 0.0);
    EXPECT_EQ(CPrRoomType::GetPeopleNum(e), 0.0);
    EXPECT_EQ(CPrRoomType::GetLightHeat(e), 0.0);
    EXPECT_EQ(CPrRoomType::GetFreshAirFlow(e), 30.0) << "not a gain of the floor";
  });
  WithRead(line, [](AcDbEntity* e) { EXPECT_EQ(CPrRoomType::GetEquipQ(e), 15.0) << "not a space"; });
}

// Each setter turns a number into a text and each getter turns it back. A number without a label
// is stored as an empty text, which then reads as the fallback: sport level 6 stores "" and reads
// 1.
TEST_F(SpaceValues, labels_are_stored_as_texts_and_out_of_range_reads_the_fallback) {
  ProjectType(2); // default sport level 1
  const AcDbObjectId id = AddSpace("房间");
  struct Case {
    const char* what;
    // Plain function pointers fit because the accessors are static. The pointer type also picks
    // the entity overload of GetSportLevel, which has another one taking an int.
    void (*set)(AcDbEntity*, int);
    int (*get)(const AcDbEntity*);
    const char* key;
    int value;
    // The exact text expected under the key, as opposed to the number the getter returns for it.
    const char* stored;
    int read;
  };
  // The cases run in order on one space, so a later row overwrites an earlier one with the same
  // key. "sport 0" follows "sport 2" and must read 1; if the setter merely ignored the bad value,
  // the old 2 would still be there.
  const Case cases[] = {
      {"sport 2", &CPrRoomType::SetSportLevel, &CPrRoomType::GetSportLevel, "VESK_ROOM_SPORT", 2, "极轻劳动", 2},
      {"sport 0", &CPrRoomType::SetSportLevel, &CPrRoomType::GetSportLevel, "VESK_ROOM_SPORT", 0, "", 1},
      {"sport 6", &CPrRoomType::SetSportLevel, &CPrRoomType::GetSportLevel, "VESK_ROOM_SPORT", 6, "", 1},
      {"light 2", &CPrRoomType::SetLightType, &CPrRoomType::GetLightType, "VESK_ROOM_LTYPE", 2, "暗装荧光灯或明装白炽灯", 2},
      {"light 3", &CPrRoomType::SetLightType, &CPrRoomType::GetLightType, "VESK_ROOM_LTYPE", 3, "", 1},
      {"point 2", &CPrRoomType::SetFreshAirPointType, &CPrRoomType::GetFreshAirPointType,
       "VESK_ROOM_FRESH_AIR_POINT_TYPE", 2, "处理到自定义状态点", 2},
      {"winter point -1", &CPrRoomType::Set_Win_FreshAirPointType, &CPrRoomType::Get_Win_FreshAirPointType,
       "VESK_ROOM_WIN_FRESH_AIR_POINT_TYPE", -1, "", 0},
      {"recovery 1", &CPrRoomType::SetFreshAirHeatReclaimType, &CPrRoomType::GetFreshAirHeatReclaimType,
       "VESK_ROOM_FRESH_AIR_HEAT_RECLAINM_TYPE", 1, "指定热回收状态点", 1},
      {"recovery 3", &CPrRoomType::SetFreshAirHeatReclaimType, &CPrRoomType::GetFreshAirHeatReclaimType,
       "VESK_ROOM_FRESH_AIR_HEAT_RECLAINM_TYPE", 3, "", 0},
  };
  for (const Case& c : cases) {
    WithWrite(id, [&](AcDbEntity* e) { c.set(e, c.value); });
    WithRead(id, [&](AcDbEntity* e) {
      // The marker keeps a stored empty text distinct from a key that was never written, since
      // both would otherwise leave an empty string.
      std::string text = "<absent>";
      EXPECT_TRUE(CPrBase::GetRefValue(e, c.key, text)) << c.what;
      EXPECT_EQ(text, c.stored) << c.what;
      EXPECT_EQ(c.get(e), c.read) << c.what;
    });
  }
  EXPECT_EQ(CPrRoomType::GetSportLevel(5), "重劳动");
  // The literal 0 is an int, so the label overload is chosen over the one taking an entity
  // pointer.
  EXPECT_EQ(CPrRoomType::GetSportLevel(0), "");
  // Texts that are not numbers are not taken (never 0 or their digits): the values as if not stored,
  // and the key and the text named.
  const AcDbObjectId fresh = AddSpace("房间");
  // The defaults are read from the untouched space first, and compared with later, so this part
  // does not depend on which numbers they are.
  double q0 = -1;
  int start0 = -1;
  WithRead(fresh, [&](AcDbEntity* e) {
    q0 = CPrRoomType::GetEquipQ(e);
    start0 = CPrRoomType::GetEquipStartTime(e);
  });
  // Guards the comparison: if the default were 0 or 9, a parser that turned "abc" into 0 or "9x"
  // into 9 would pass unnoticed.
  ASSERT_NE(q0, 0.0);
  ASSERT_NE(start0, 9);
  // Planted directly, because the setters take numbers and could not produce such a text.
  PlantXrecord(fresh, "VESK_ROOM_EL", RBList(280, 1, 301, "abc"));
  PlantXrecord(fresh, "VESK_ROOM_ESTART", RBList(280, 1, 301, "9x"));
  WithRead(fresh, [&](AcDbEntity* e) {
    // Has to exist before the getters run, as the messages are issued while they read.
    AdsOutCapture out;
    EXPECT_EQ(CPrRoomType::GetEquipQ(e), q0);
    EXPECT_EQ(CPrRoomType::GetEquipStartTime(e), start0);
    // The two failures have different messages: "abc" is reported as not a number, "9x" as having
    // extra characters after the number.
    EXPECT_NE(out.Text().find("VESK_ROOM_EL“abc”不是数值"), std::string::npos) << out.Text();
    EXPECT_NE(out.Text().find("VESK_ROOM_ESTART“9x”数值后有多余字符"), std::string::npos) << out.Text();
  });
}

// Both values are written, then the count alone is changed from 4 to 6. With a shared key the
// photovoltaic value would no longer read 2.5.
TEST_F(SpaceValues, photovoltaic_value_and_light_guide_count_are_kept_apart) {
  const AcDbObjectId id = AddSpace("房间");
  WithRead(id, [](AcDbEntity* e) {
    EXPECT_EQ(CPrRoomType::GetPhotovoltaicPowerGeneration(e), 1.0);
    EXPECT_EQ(CPrRoomType::GetNumOfLightInducedHole(e), 0);
  });
  WithWrite(id, [](AcDbEntity* e) {
    CPrRoomType::SetNumOfLightInducedHole(e, 4);
    CPrRoomType::SetPhotovoltaicPowerGeneration(e, 2.5);
  });
  WithRead(id, [](AcDbEntity* e) {
    EXPECT_EQ(CPrRoomType::GetNumOfLightInducedHole(e), 4);
    EXPECT_EQ(CPrRoomType::GetPhotovoltaicPowerGeneration(e), 2.5);
  });
  // Writing the count last is the point of this step: only the second value written would survive
  // if both used one key.
  WithWrite(id, [](AcDbEntity* e) { CPrRoomType::SetNumOfLightInducedHole(e, 6); });
  WithRead(id, [](AcDbEntity* e) { EXPECT_EQ(CPrRoomType::GetPhotovoltaicPowerGeneration(e), 2.5); });
}

// Setting the summer temperature must rewrite one item of the shared room xrecord and carry the
// others over. The space starts with air-conditioning "0", so a record rebuilt from scratch with
// the flag on would show.
TEST_F(SpaceValues, design_values_live_in_the_room_xrecord) {
  const AcDbObjectId id = AddSpaceOfUsage("卧室", "0");
  WithWrite(id, [](AcDbEntity* e) { CPrRoomType::SetSummerTemp(e, 26.0); });
  WithRead(id, [](AcDbEntity* e) {
    CRoomXrecData x;
    ASSERT_TRUE(x.GetFrom(e));
    // The number is kept as text with six decimals, so 26.0 becomes "26.000000".
    EXPECT_EQ(x.m_sSummerTemp, "26.000000");
    EXPECT_EQ(x.m_sUsing, "卧室");
    EXPECT_EQ(x.m_bIsAC, 0) << "the other items kept";
    EXPECT_EQ(CPrRoomType::GetSummerTemp(e), 26.0);
  });
}

TEST_F(SpaceValues, set_data_to_then_get_data_from_gives_back_the_written_fields) {
  ProjectType(2);
  CPrRoomType type;
  type.SummerT = 24.5;
  type.WinterT = 21.25;
  type.SummerFa = 55.0;
  type.WinterFa = 35.0;
  type.EquipUnit = tagPrRoomType::UT_TOTAL;
  type.Equip = 13.1234567; // rounded to six decimals
  type.EquipWC = 0;
  type.EquipST = 6;
  type.EquipET = 22;
  type.EquipDaySch = "1-8:0,9-18:1";
  type.People = 0.125;
  type.MassCo = 0.9;
  type.LabLev = 4;
  type.PersonST = 5;
  type.PersonET = 23;
  type.BodyDaySch = "p";
  type.Light = 9.5;
  type.LightType = 2;
  type.iLightStartTime = 4;
  type.iLightEndTime = 21;
  type.LightDaySch = "l";
  type.FreshAirFlow = 33.0;
  type.ePointType = tagPrRoomType::PT_ENTHALPY;
  type.dFreshAirPointTemp = 23.0;
  type.dFreshAirPointDamp = 70.0;
  type.eHeatReclaimType = tagPrRoomType::HR_RATIO;
  type.dReclaimPointTemp = 28.0;
  type.dReclaimPointDamp = 75.0;
  type.dExcludeAirFlow = 12.0;
  type.dEntirelyHeatExchangeRatio = 65.0;
  type.dObviousHeatExchangeRatio = 70.0;
  type.dDampExchangeRatio = 10.0;
  type.OWet = 0.3;
  type.OCold = 4.0;
  type.OHeat = 5.0;
  type.InterModiCo = 0.8;
  type.LightModiCo = 0.7;
  type.OtherModiCo = 0.6;
  type.Cooling = 0;
  type.Heating = 1;
  const AcDbObjectId id = AddSpaceOfUsage("办公室");
  WithWrite(id, [&](AcDbEntity* e) { type.SetDataTo(e); });
  CPrRoomType back;
  // Deliberately differs from the UT_TOTAL that was written, so the later check can tell a field
  // left alone from one read back.
  back.EquipUnit = tagPrRoomType::UT_AIR_CHANGE; // units are not read back
  WithRead(id, [&](AcDbEntity* e) { back.GetDataFrom(e); });
  // Returning double lets numbers, flags and enumerations share one table. The schedule texts do
  // not fit and are compared separately. A new numeric field needs a row here to be covered.
  const struct {
    const char* field;
    std::function<double(const CPrRoomType&)> of;
  } fields[] = {
      {"SummerT", [](const CPrRoomType& t) { return t.SummerT; }},
      {"WinterT", [](const CPrRoomType& t) { return t.WinterT; }},
      {"SummerFa", [](const CPrRoomType& t) { return t.SummerFa; }},
      {"WinterFa", [](const CPrRoomType& t) { return t.WinterFa; }},
      {"Equip", [](const CPrRoomType& t) { return std::round(t.Equip * 1e6) / 1e6; }},
      {"EquipWC", [](const CPrRoomType& t) { return t.EquipWC; }},
      {"EquipST", [](const CPrRoomType& t) { return t.EquipST; }},
      {"EquipET", [](const CPrRoomType& t) { return t.EquipET; }},
      {"People", [](const CPrRoomType& t) { return t.People; }},
      {"MassCo", [](const CPrRoomType& t) { return t.MassCo; }},
      {"LabLev", [](const CPrRoomType& t) { return t.LabLev; }},
      {"PersonST", [](const CPrRoomType& t) { return t.PersonST; }},
      {"PersonET", [](const CPrRoomType& t) { return t.PersonET; }},
      {"Light", [](const CPrRoomType& t) { return t.Light; }},
      {"LightType", [](const CPrRoomType& t) { return t.LightType; }},
      {"iLightStartTime", [](const CPrRoomType& t) { return t.iLightStartTime; }},
      {"iLightEndTime", [](const CPrRoomType& t) { return t.iLightEndTime; }},
      {"FreshAirFlow", [](const CPrRoomType& t) { return t.FreshAirFlow; }},
      {"ePointType", [](const CPrRoomType& t) { return t.ePointType; }},
      {"dFreshAirPointTemp", [](const CPrRoomType& t) { return t.dFreshAirPointTemp; }},
      {"dFreshAirPointDamp", [](const CPrRoomType& t) { return t.dFreshAirPointDamp; }},
      {"eHeatReclaimType", [](const CPrRoomType& t) { return t.eHeatReclaimType; }},
      {"dReclaimPointTemp", [](const CPrRoomType& t) { return t.dReclaimPointTemp; }},
      {"dReclaimPointDamp", [](const CPrRoomType& t) { return t.dReclaimPointDamp; }},
      {"dExcludeAirFlow", [](const CPrRoomType& t) { return t.dExcludeAirFlow; }},
      {"dEntirelyHeatExchangeRatio", [](const CPrRoomType& t) { return t.dEntirelyHeatExchangeRatio; }},
      {"dObviousHeatExchangeRatio", [](const CPrRoomType& t) { return t.dObviousHeatExchangeRatio; }},
      {"dDampExchangeRatio", [](const CPrRoomType& t) { return t.dDampExchangeRatio; }},
      {"OWet", [](const CPrRoomType& t) { return t.OWet; }},
      {"OCold", [](const CPrRoomType& t) { return t.OCold; }},
      {"OHeat", [](const CPrRoomType& t) { return t.OHeat; }},
      {"InterModiCo", [](const CPrRoomType& t) { return t.InterModiCo; }},
      {"LightModiCo", [](const CPrRoomType& t) { return t.LightModiCo; }},
      {"OtherModiCo", [](const CPrRoomType& t) { return t.OtherModiCo; }},
      {"Cooling", [](const CPrRoomType& t) { return t.Cooling; }},
      {"Heating", [](const CPrRoomType& t) { return t.Heating; }},
  };
  // The comparison is exact, which works because the chosen values need at most six decimals.
  // Equip is the exception and is rounded on both sides: 13.1234567 becomes 13.123457.
  for (const auto& f : fields)
    EXPECT_EQ(f.of(back), f.of(type)) << f.field;
  EXPECT_EQ(back.EquipDaySch, type.EquipDaySch);
  EXPECT_EQ(back.BodyDaySch, type.BodyDaySch);
  EXPECT_EQ(back.LightDaySch, type.LightDaySch);
  EXPECT_EQ(back.EquipUnit, tagPrRoomType::UT_AIR_CHANGE) << "units are written only";

  // Out-of-range labels come back as their fallbacks.
  type.LabLev = 0;
  type.LightType = 3;
  // Written over the same space, so the valid level 4 and light type 2 from the first pass must be
  // replaced, not kept.
  WithWrite(id, [&](AcDbEntity* e) { type.SetDataTo(e); });
  WithRead(id, [&](AcDbEntity* e) { back.GetDataFrom(e); });
  EXPECT_EQ(back.LabLev, 1) << "the public project's default sport level";
  EXPECT_EQ(back.LightType, 1);
}

// Compares two ways of writing a room type. SetLoadDataTo decides the two conditioning flags from
// the usage of the space, while SetDataTo takes them from the room type.
TEST_F(SpaceValues, conditioning_by_usage_and_by_the_room_type) {
  CCurEnvSetting env;
  TestSettings().env = &env;
  struct Case {
    const char* usage;
    // The heating flag stored before the write. It matters for the kitchen, which keeps it: "0"
    // stays unheated although the room type is heated.
    const char* heatedBefore;
    bool stairHeated;
    bool ac, heated; // after SetLoadDataTo
  };
  // The two staircase rows start from the opposite of their expected result: stored "0" with the
  // setting on ends heated, stored "1" with it off ends unheated. So the setting decides, not the
  // stored flag.
  const Case cases[] = {
      {"厨房", "0", false, false, false}, // kitchen: no air-conditioning, heating as it was
      {"卫生间", "1", false, false, true},
      {"空房间", "1", false, false, false},
      {"封闭阳台", "1", false, false, false},
      {"楼梯间", "0", true, false, true}, // staircase: heated by the project's setting
      {"楼梯间", "1", false, false, false},
      {"卧室", "0", false, true, true},
  };
  CPrRoomType type; // air-conditioned and heated
  for (const Case& c : cases) {
    SCOPED_TRACE(c.usage);
    // Must be set before the writes below, since the staircase result depends on it.
    env.SetBitInf(CCurEnvSetting::BI_STAIRWELL_HEATED, c.stairHeated);
    // Two spaces with the same start, so that neither write sees the result of the other.
    const AcDbObjectId loadOnly = AddSpaceOfUsage(c.usage, "1", c.heatedBefore);
    const AcDbObjectId whole = AddSpaceOfUsage(c.usage, "1", c.heatedBefore);
    WithWrite(loadOnly, [&](AcDbEntity* e) { type.SetLoadDataTo(e); });
    WithWrite(whole, [&](AcDbEntity* e) { type.SetDataTo(e); });
    WithRead(loadOnly, [&](AcDbEntity* e) {
      EXPECT_EQ(CPrRoom::GetIsAC(e), c.ac);
      EXPECT_EQ(CPrRoom::GetIsHeating(e), c.heated);
    });
    WithRead(whole, [&](AcDbEntity* e) {
      EXPECT_TRUE(CPrRoom::GetIsAC(e)) << "the room type's own flags win";
      EXPECT_TRUE(CPrRoom::GetIsHeating(e));
    });
  }
  // env is a local and is gone before TearDown runs, so the pointer is cleared here already.
  TestSettings().env = nullptr;
}

// Both spaces store the same choices and differ only in kind, so the zeros on the outline come
// from its kind.
TEST_F(SpaceValues, enabling_predicates_need_an_ordinary_space) {
  const AcDbObjectId room = AddSpace("房间"), outline = AddSpace("外轮廓", 1);
  for (AcDbObjectId id : {room, outline})
    WithWrite(id, [](AcDbEntity* e) {
      CPrRoomType::SetFreshAirPointType(e, 2);
      CPrRoomType::Set_Win_FreshAirPointType(e, 1);
      CPrRoomType::SetFreshAirHeatReclaimType(e, 2);
    });
  WithRead(room, [](AcDbEntity* e) {
    // The stored choice decides which inputs are enabled: type 2 enables temperature and humidity
    // of the point, winter type 1 only the humidity, and recovery type 2 the exhaust flow but not
    // the recovery point's temperature.
    EXPECT_EQ(CPrRoomType::EnableFreshAirPointTemp(e), 1);
    EXPECT_EQ(CPrRoomType::EnableFreshAirPointDamp(e), 1);
    EXPECT_EQ(CPrRoomType::Enable_Win_FreshAirPointTemp(e), 0);
    EXPECT_EQ(CPrRoomType::Enable_Win_FreshAirPointDamp(e), 1);
    EXPECT_EQ(CPrRoomType::EnableFreshAirHeatReclaimPointTemp(e), 0);
    EXPECT_EQ(CPrRoomType::EnableExcludeAirFlow(e), 1);
  });
  WithRead(outline, [](AcDbEntity* e) {
    EXPECT_EQ(CPrRoomType::EnableFreshAirPointDamp(e), 0);
    EXPECT_EQ(CPrRoomType::EnableExcludeAirFlow(e), 0);
  });
}

// A room type reaches a space when its name equals the stored usage and the space is an ordinary
// one. The spaces cover two matches for one type, a single match, a usage without a type, and a
// matching usage on another kind.
TEST_F(SpaceValues, room_types_are_written_onto_the_ordinary_spaces_of_their_usage) {
  CRoomTypeList list;
  for (const auto& [name, equip] : {std::pair<const char*, double>{"办公室", 15.0}, {"会议室", 5.0}}) {
    auto* t = new CPrRoomType();
    t->Name = name;
    t->Equip = equip;
    ASSERT_TRUE(list.Append(t));
  }
  const AcDbObjectId office1 = AddSpaceOfUsage("办公室"), office2 = AddSpaceOfUsage("办公室");
  const AcDbObjectId meeting = AddSpaceOfUsage("会议室");
  const AcDbObjectId unknown = AddSpaceOfUsage("档案室");
  // The usage matches a type in the list, so only kind 2 can be the reason this space is passed
  // over.
  const AcDbObjectId dwelling = AddSpaceOfUsage("办公室", "1", "1", 2);
  SDocData* doc = GetCurDocData();
  ASSERT_NE(doc, nullptr);
  // An arbitrary value that is easy to recognise, so a setting left changed by the call would be
  // noticed afterwards.
  doc->m_iAutoUpdate = 7;
  // The result counts the spaces written, not the types used: two offices and one meeting room
  // make 3.
  EXPECT_EQ(list.ApplyToSpaceEntity(), 3);
  EXPECT_EQ(GetCurDocData()->m_iAutoUpdate, 7) << "the document's setting is put back";
  const struct {
    AcDbObjectId id;
    bool written;
    double equip;
  } cases[] = {{office1, true, 15.0}, {office2, true, 15.0}, {meeting, true, 5.0}, {unknown, false, 0},
               {dwelling, false, 0}};
  for (const auto& c : cases)
    WithRead(c.id, [&](AcDbEntity* e) {
      std::string text;
      // Looks for the key itself, because the getter would return a default for an unwritten space
      // and hide the difference.
      EXPECT_EQ(CPrBase::GetRefValue(e, "VESK_ROOM_EL", text) != 0, c.written);
      if (c.written) {
        EXPECT_EQ(CPrRoomType::GetEquipQ(e), c.equip);
      }
    });
}

TEST_F(SpaceValues, a_drawing_without_spaces_writes_none) {
  CRoomTypeList list;
  // The drawing is not empty, so the 0 also shows that an entity of another type is not counted.
  AddLine();
  EXPECT_EQ(list.ApplyToSpaceEntity(), 0);
}

} // namespace
