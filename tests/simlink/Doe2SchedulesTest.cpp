// Doe2SchedulesTest.cpp - day, week and year schedules and the SPACE-CONDITIONS blocks as golden
// text, with the people and load rules.
#include "Doe2TestSupport.h"

#include "simlink/CDlgDoe2JjOpt.h"

#include "records/CPrRoomType.h"
#include "records/CRoomTypeList.h"

#include "CScheduleMgr.h"

namespace {

using Doe2SchedulesStrings = std::vector<std::string>;

// An office room type of the given people and load units, with published-looking schedule texts.
std::unique_ptr<CPrRoomType> Office(const std::string& name) {
  auto rt = std::make_unique<CPrRoomType>();
  rt->Name = name;
  rt->BldgType = "办公建筑";
  rt->dTemperature = 22.0;
  rt->eZoneType = 0;
  rt->PersonUnit = tagPrRoomType::UT_PER_PERSON;
  rt->People = 10.0;
  rt->dPerSensHG = 65.0;
  rt->dPerLatHG = 69.0;
  rt->bDoe2UseToltalHG = 0;
  rt->LightUnit = tagPrRoomType::UT_PER_AREA;
  rt->Light = 11.0;
  rt->eLightType = 2;
  rt->EquipUnit = tagPrRoomType::UT_PER_AREA;
  rt->Equip = 20.0;
  rt->dFurnFraction = 0.33;
  rt->eFurnType = 3;
  rt->dFurnWeight = 13.5;
  rt->dFloorWeight = 600.0;
  rt->csBodySchName = "YearSch1";
  rt->csLightSchName = "YearSch2";
  rt->csEquipSchName = "YearSch3";
  return rt;
}

TEST_F(Doe2Fixture, space_conditions_golden_block) {
  auto rt = Office("办公室");
  auto file = NewFile();
  file->WriteSpaceConditions(*rt);
  EXPECT_EQ(Lines(file->Text()),
            (Doe2SchedulesStrings{"办公室 SPACE-CONDITIONS", "  ZONE-TYPE=CONDITIONED", "  T=(22.00)", "  AREA/PERSON=10.000",
                     "  PEOPLE-SCHEDULE=YearSch1", "  PEOPLE-HG-SENS=65.00", "  PEOPLE-HG-LAT=69.00", "  L-SCH=YearSch2",
                     "  LIGHTING-W/AREA=11.00", "  LIGHTING-TYPE=REC-FLUOR-NV", "  E-SCH=YearSch3",
                     "  EQUIPMENT-W/AREA=20.00", "  FURN-FRACTION=0.33", "  FURNITURE-TYPE=HEAVEY", "  FURN-WEIGHT=13.50",
                     "  FLOOR-WEIGHT=600.00", "  .."}));
}

// The lines of a block that start with the given text.
Doe2SchedulesStrings Starting(const std::string& text, const std::string& head) {
  Doe2SchedulesStrings out;
  for (const std::string& line : Lines(text))
    if (line.rfind(head, 0) == 0)
      out.push_back(line);
  return out;
}

TEST_F(Doe2Fixture, people_rule_by_unit_and_value) {
  const struct {
    const char* what;
    int unit;
    double people;
    const char* line; // null: no people lines at all
  } cases[] = {
      {"0.0925 m² per person is below DOE-2's least", 1, 0.0925, nullptr},
      {"0.093 m² per person", 1, 0.093, "  AREA/PERSON=0.093"},
      {"0.1 people per m²", 2, 0.1, "  AREA/PERSON=10.000"},
      {"11 people per m² is more than DOE-2 takes", 2, 11.0, nullptr},
      {"12 people in the room", 0, 12.0, "  NUMBER-OF-PEOPLE=12.00"},
      {"no people", 0, 0.0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto rt = Office("房间");
    rt->PersonUnit = static_cast<tagPrRoomType::UnitType>(c.unit);
    rt->People = c.people;
    auto file = NewFile();
    file->WriteSpaceConditions(*rt);
    const Doe2SchedulesStrings people = Starting(file->Text(), "  PEOPLE");
    if (!c.line) {
      EXPECT_TRUE(Starting(file->Text(), "  AREA/PERSON").empty());
      EXPECT_TRUE(Starting(file->Text(), "  NUMBER-OF-PEOPLE").empty());
      EXPECT_TRUE(people.empty()) << "no schedule and no gains without people";
    } else {
      EXPECT_EQ(Lines(file->Text())[3], c.line);
      EXPECT_EQ(people.size(), 3u);
    }
  }
}

TEST_F(Doe2Fixture, total_heat_gain_and_lighting_unit_without_power) {
  auto rt = Office("会议室");
  rt->bDoe2UseToltalHG = 1;
  rt->dPerSensHG = 70.0;
  rt->dPerLatHG = 50.0;
  rt->LightUnit = tagPrRoomType::UT_PER_PERSON;
  rt->EquipUnit = tagPrRoomType::UT_TOTAL;
  rt->Equip = 1500.0;
  auto file = NewFile();
  file->WriteSpaceConditions(*rt);
  EXPECT_EQ(Starting(file->Text(), "  PEOPLE"), (Doe2SchedulesStrings{"  PEOPLE-SCHEDULE=YearSch1", "  PEOPLE-HEAT-GAIN=120.00"}));
  EXPECT_TRUE(Starting(file->Text(), "  LIGHTING-KW").empty());
  EXPECT_TRUE(Starting(file->Text(), "  LIGHTING-W/AREA").empty());
  EXPECT_EQ(Starting(file->Text(), "  L-SCH"), Doe2SchedulesStrings{"  L-SCH=YearSch2"});
  EXPECT_EQ(Starting(file->Text(), "  LIGHTING-TYPE"), Doe2SchedulesStrings{"  LIGHTING-TYPE=REC-FLUOR-NV"});
  EXPECT_EQ(Starting(file->Text(), "  EQUIPMENT"), Doe2SchedulesStrings{"  EQUIPMENT-KW=1.50"});
}

TEST_F(Doe2Fixture, the_1980s_public_building_has_its_own_loads) {
  g_bDoe2Bldg1980s = true;
  auto rt = Office("办公室");
  auto file = NewFile();
  file->WriteSpaceConditions(*rt);
  EXPECT_EQ(Starting(file->Text(), "  LIGHTING-W"), Doe2SchedulesStrings{"  LIGHTING-W/AREA=25.00"});
  EXPECT_EQ(Starting(file->Text(), "  EQUIPMENT"), Doe2SchedulesStrings{"  EQUIPMENT-W/AREA=5.00"});
}

TEST_F(Doe2Fixture, internal_loads_off_give_no_people_and_zero_loads) {
  const int tarn = veskSet.IsTARN();
  OnScopeExit restore([tarn] { veskSet.SetTARN(tarn); });
  veskSet.SetTARN(1);
  ws.SetEnType(4);
  ws.m_dornOptions.CalcOpt.CalGoal = CDornCalcOpt::EnvelopeSavingGoal;
  ws.m_dornOptions.CalcOpt.CalSpaceNR = 0;
  ASSERT_EQ(IsCalSpaceNR(), 0);
  auto rt = Office("办公室");
  auto file = NewFile();
  file->WriteSpaceConditions(*rt);
  EXPECT_TRUE(Starting(file->Text(), "  AREA/PERSON").empty());
  EXPECT_TRUE(Starting(file->Text(), "  PEOPLE").empty());
  EXPECT_EQ(Starting(file->Text(), "  LIGHTING-W"), Doe2SchedulesStrings{"  LIGHTING-W/AREA=0.00"});
  EXPECT_EQ(Starting(file->Text(), "  EQUIPMENT"), Doe2SchedulesStrings{"  EQUIPMENT-W/AREA=0.00"});
}

TEST_F(Doe2Fixture, residential_options_set_the_area_per_person) {
  CreateDoe2JjOpt();
  OnScopeExit drop([] { DeleteDoe2JjOpt(); });
  g_pDoe2JjOpt->m_bPeople = true;
  g_pDoe2JjOpt->m_strAreaPerPerson = "39.8";
  auto rt = Office("卧室");
  auto file = NewFile();
  file->WriteSpaceConditions(*rt);
  EXPECT_EQ(Starting(file->Text(), "  AREA/PERSON"), Doe2SchedulesStrings{"  AREA/PERSON=39.800"});
}

TEST_F(Doe2Fixture, equal_schedules_are_written_once_and_values_are_cut_after_commas) {
  CRoomTypeList list(1);
  auto* a = new CPrRoomType();
  a->Name = "甲";
  a->BldgType = "办公建筑";
  auto* b = new CPrRoomType(*a);
  b->Name = "乙";
  for (CPrRoomType* rt : {a, b}) {
    rt->SetPersonSch("8*0,10*0.95,6*0");
    rt->SetPersonSchWEH("24*0");
    rt->SetLightSch("8*0,10*0.95,6*0");
    rt->SetLightSchWEH("24*0");
    rt->SetEquipSch("7*0,11*1,6*0");
    rt->SetEquipSchWEH("24*0");
    list.Append(rt);
  }
  b->SetEquipSch("bad");
  CScheduleMgr mgr;
  AddRoomTypeSchedules(list, mgr);
  EXPECT_EQ(a->csBodySchName, b->csBodySchName);
  EXPECT_EQ(a->csBodySchName, a->csLightSchName) << "equal texts share one schedule";
  EXPECT_NE(a->csEquipSchName, a->csBodySchName);
  EXPECT_EQ(b->csEquipSchName, "") << "a text that gives no 24 values names no schedule";
  EXPECT_EQ(mgr.getNumDaySchedule(), 3u);
  EXPECT_EQ(mgr.getNumWeekSchedule(), 2u);
  EXPECT_EQ(mgr.getNumYearSchedule(), 2u);

  auto file = NewFile();
  file->WriteSchedules(mgr);
  ASSERT_FALSE(file->Failed()) << file->Error();
  const std::string day = mgr.getDaySchedule(0).getName();
  Doe2SchedulesStrings block = Block(file->Text(), day + " D-SCH");
  for (size_t i = 0; i < block.size(); ++i)
    if (block[i].size() >= 2 && block[i].substr(block[i].size() - 2) == "..") {
      block.resize(i + 1); // the day schedule ends with its values
      break;
    }
  ASSERT_GE(block.size(), 3u);
  EXPECT_EQ(block[1], "  (1,24)");
  std::string values;
  for (size_t i = 2; i < block.size(); ++i) {
    EXPECT_LE(Utf8CharCount(block[i]), 40u);
    if (i + 1 < block.size()) {
      EXPECT_EQ(block[i].back(), ',');
    }
    values += block[i];
  }
  std::string expected = "   VALUES=(";
  for (int h = 0; h < 24; ++h)
    expected += StrFormat(h ? ",%.2f" : "%.2f", mgr.getDaySchedule(0).getData(h));
  EXPECT_EQ(values, expected + ") ..");
  // Every schedule named by a week or a year schedule is defined in the file, once.
  std::map<std::string, int> defined;
  for (const BdlCommand& c : ReadBdl(file->Text()))
    ++defined[c.words.at(0)];
  for (const auto& [name, count] : defined)
    EXPECT_EQ(count, 1) << name;
  const std::string year = a->csBodySchName;
  EXPECT_EQ(Block(file->Text(), year + " SCH").at(1).substr(0, 18), "  THRU DEC 31 Week");
}

} // namespace
