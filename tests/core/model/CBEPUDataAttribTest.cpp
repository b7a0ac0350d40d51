// CBEPUDataAttribTest.cpp - the energy attributes of the rule language and the regional rules of
// Yunnan, over stored design and reference records, a working set with its other energy parameters
// and a building with one office space. Every expected value is worked out here from the inputs.
#include "BepuFixture.h"

#include "ElementTestUtil.h"
#include "core/CoreTestContext.h"
#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"

#include "records/CPrRoomType.h"
#include "records/CRoomTypeList.h"
#include "records/CWorkSetRoomTypes.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CPowerEquipPara.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

namespace {

constexpr double kArea = 200.0; // m²

// Hot water of the fixture: 200 m² / 40 m² = 5 persons × 10 L = 50 L a day from 7 °C to 60 °C,
// heated with 4.2 kJ/(kg·K) on 365 days (kWh), times the grade's k2 × k1.
double HotWater(double k1, double k2) { return (60.0 - 7.0) * k2 * k1 * 50.0 * 4.2 * 365.0 / 3600.0; }

class BepuAttrib : public BepuFixture {
protected:
  void SetUp() override {
    SetArea(kArea);
    // Lighting by the area method unless a test asks for the simulation's (the guard restores it).
    veskSet.SetYunNanLightUseDoe2(false);
    LoadStd("[设计建筑附加能耗]\n照明=1\n动力=2\n生活热水=3\n设备=4\n"
            "[对比建筑附加能耗]\n照明=5\n动力=6\n生活热水=7\n设备=8\n");
    // Design: heating 5000 + 1000 (second meter), cooling 3000, lighting 4000, pumps 200.
    CBEPUData design(false);
    design.SpaceHeat = 5000;
    design.SpaceHeat2 = 1000;
    design.SpaceCool = 3000;
    design.AreaLights = 4000;
    design.MiscEquipmt = 100;
    design.PumpMisc = 200;
    design.VentFans = 300;
    design.HeatReject = 50;
    ASSERT_TRUE(design.SaveToFile());
    // Reference: heating 8000, cooling 4000, lighting 5000, pumps 250.
    CBEPUData ref(true);
    ref.SpaceHeat = 8000;
    ref.SpaceCool = 4000;
    ref.AreaLights = 5000;
    ref.PumpMisc = 250;
    ASSERT_TRUE(ref.SaveToFile());

    // One office of 100 m²: standard lighting 11 W/m², designed 8 W/m².
    CRoomTypeList* list = CWorkSetRoomTypes::Of(&m_project.WorkSet());
    ASSERT_NE(list, nullptr);
    auto* rt = new CPrRoomType();
    rt->IsCustom = 1;
    rt->Name = "办公室";
    rt->Light = 11.0;
    rt->SetBldgType("办公建筑");
    rt->GetDesign().Light = 8.0;
    ASSERT_TRUE(list->Append(rt));
    SEStorey* storey = AddStorey(Building(), 1);
    SESpace* space = NewSpace(&Building());
    space->SetStorey(storey);
    space->SetUsage("办公室");
    space->SetAxisAreaM2(100.0);
    storey->AddSpace(space);
    ASSERT_EQ(space->GetRoomType(), rt);

    CDornParaOther& p = Other();
    p.NumOfLIH = 2;
    p.PhotPowerGen = 25;
    p.DayLightRegion = 3;
    // Pumps: 3 × 2 kW all year (8760 h); a traction lift of 10 kW for 2920 h with measure A.
    auto* pump = new CPowerEquipPara(CPowerEquipPara::Pump);
    pump->Name = "给水泵";
    pump->nPower = 2;
    pump->nCount = 3;
    ASSERT_TRUE(p.Pump.Append(pump));
    auto* lift = new CPowerEquipPara(CPowerEquipPara::TraTypeEle);
    lift->Name = "客梯";
    lift->nPower = 10;
    lift->nCount = 1;
    lift->bHas_a = 1;
    ASSERT_TRUE(p.TraTypeEle.Append(lift));
    m_liftRate = lift->GetSaveRate();
    ASSERT_LT(m_liftRate, 1.0f);
  }

  SEBuilding& Building() { return m_project.Building(); }
  CDornParaOther& Other() { return m_project.WorkSet().m_dornOptions.ParaOther; }

  float m_liftRate = 1.0f;
};

enum class EFn { Attr, Plus, YunNan, Building };

std::optional<double> CBEPUDataAttribAsk(EFn fn, SEBuilding& b, const std::string& name, int* decimals = nullptr) {
  double value = -99.0;
  int d = 2;
  bool answered = false;
  switch (fn) {
  case EFn::Attr: answered = CBEPUData::CalcAttr(name.c_str(), value, d); break;
  case EFn::Plus: answered = CBEPUData::CalcAttrPlus(&b, name.c_str(), value, d); break;
  case EFn::YunNan: answered = CBEPUData::CalcAttrYunNan(&b, name.c_str(), value, d); break;
  case EFn::Building: answered = b.CalAttribTwo(name, value, d) == 1; break;
  }
  if (decimals)
    *decimals = d;
  if (!answered) {
    EXPECT_EQ(value, fn == EFn::Building ? value : -99.0) << name << ": value changed though not answered";
    return std::nullopt;
  }
  return value;
}

TEST_F(BepuAttrib, every_name_family_answers_its_value) {
  const double lightDesign = 8 * 100 * 3650 * 0.001 - 2 * 150 * 3650 * 0.001 - 25; // 2920 - 1095 - 25
  const double lightRef = 11 * 100 * 3650 * 0.001;                                // 4015
  const double hwDesign = HotWater(0.8, 0.55), hwRef = HotWater(1.0, 0.5);        // grade 3
  const double pumps = 3 * 2 * 8760.0, lift = 10 * 2920.0;
  const double powerDesign = pumps + lift * m_liftRate, powerRef = pumps + lift;
  const double totalDesign = (5000 + 1000 + 3000) + lightDesign + hwDesign + powerDesign;
  const double totalRef = 2 * (8000 + 4000) + 2 * lightRef + hwRef + powerRef;
  const std::optional<double> no;
  const struct {
    EFn fn;
    const char* name;
    std::optional<double> value;
  } cases[] = {
      // The stored records.
      {EFn::Attr, "AreaLights-Design", 4000},
      {EFn::Attr, "MiscEquipmt-Design", 100},
      {EFn::Attr, "SpaceHeat-Ref", 8000},
      {EFn::Attr, "SpaceHeat2-Design", 1000},
      {EFn::Attr, "SpaceCool-Ref", 4000},
      {EFn::Attr, "PumpMisc-Ref", 250},
      {EFn::Attr, "VentFans-Design", 300},
      {EFn::Attr, "Total-Design", 4000 + 5000 + 3000 + 200 + 1000}, // no equipment, fans, rejection
      {EFn::Attr, "Total-Ref", 5000 + 8000 + 4000 + 250},
      {EFn::Attr, "HeatReject-Design", no},
      {EFn::Attr, "SpaceHeat-Base", no},
      {EFn::Attr, "SpaceHeat", no},
      // Sources, intensities and totals with the standard's additional energy.
      {EFn::Plus, "冷源能耗Design", 3000},
      {EFn::Plus, "冷源能耗指标Design", 3000 / kArea},
      {EFn::Plus, "热源能耗Ref", 8000},
      {EFn::Plus, "热源能耗指标Design", 6000 / kArea},
      {EFn::Plus, "冷热源能耗Design", 9000},
      {EFn::Plus, "冷热源能耗指标Ref", 12000 / kArea},
      {EFn::Plus, "照明能耗Design", 1 * kArea},
      {EFn::Plus, "动力能耗Ref", 6 * kArea},
      {EFn::Plus, "生活热水能耗Design", 3 * kArea},
      {EFn::Plus, "设备能耗Ref", 8 * kArea},
      {EFn::Plus, "照明能耗Base", no},
      {EFn::Plus, "总能耗Design", 9000 + 10 * kArea},
      {EFn::Plus, "总能耗Ref", 12000 + 26 * kArea},
      {EFn::Plus, "冷热源节能率Ref", (1 - 9000.0 / 12000.0) * 100},
      {EFn::Plus, "冷热源节能率Design", no},
      // The base building is twice the reference building.
      {EFn::Plus, "冷源能耗Base", 8000},
      {EFn::Plus, "冷源能耗指标Base", 8000 / kArea},
      {EFn::Plus, "热源能耗Base", 16000},
      {EFn::Plus, "热源能耗指标Base", 16000 / kArea},
      {EFn::Plus, "冷热源能耗Base", 24000},
      {EFn::Plus, "冷热源能耗指标Base", 24000 / kArea},
      {EFn::Plus, "总能耗Base", 2 * (12000 + 26 * kArea)},
      {EFn::Plus, "冷热源节能率Base", (1 - 9000.0 / 24000.0) * 100},
      // "总能耗-Design" ends in "Design" too: CalcAttrPlus hands it to the regional total.
      {EFn::Plus, "总能耗-Design", totalDesign},
      // Regional totals: the reference counts heating, cooling and lighting twice.
      {EFn::YunNan, "总能耗-Design", totalDesign},
      {EFn::YunNan, "总能耗-Ref", totalRef},
      {EFn::YunNan, "总能耗指标-Design", totalDesign / kArea},
      {EFn::YunNan, "总能耗指标-Ref", totalRef / kArea},
      {EFn::YunNan, "节能率-Ref", (1 - totalDesign / totalRef) * 100},
      {EFn::YunNan, "节能率-Design", no},
      // Hot water.
      {EFn::YunNan, "建筑面积-HW-Design", kArea},
      {EFn::YunNan, "热水用水定额-HW-Ref", 10},
      {EFn::YunNan, "设计人员密度-HW-Design", 40},
      {EFn::YunNan, "地面用水初始温度-HW-Ref", 7},
      {EFn::YunNan, "地下用水初始温度-HW-Design", no}, // no ground heat source
      {EFn::YunNan, "固有能耗系数-HW-Design", 0.8},
      {EFn::YunNan, "热水输出率-HW-Design", 0.55},
      {EFn::YunNan, "固有能耗系数-HW-Ref", no},
      {EFn::YunNan, "转换率-HW-Design", no}, // no solar water heating
      {EFn::YunNan, "热水保证率-HW-Design", no},
      {EFn::YunNan, "总能耗-HW-Design", hwDesign},
      {EFn::YunNan, "总能耗-HW-Ref", hwRef},
      {EFn::YunNan, "总能耗指标-HW-Ref", hwRef / kArea},
      {EFn::YunNan, "节能率-HW-Ref", (1 - hwDesign / hwRef) * 100},
      // Lighting: 100 m² × 8 W/m² × 3650 h = 2920 kWh less two light guides (1095) and 25 of PV.
      {EFn::YunNan, "光气候分区-L-Design", 3},
      {EFn::YunNan, "光气候分区-L-Ref", 3},
      {EFn::YunNan, "光诱导孔数-L-Design", 2},
      {EFn::YunNan, "光诱导孔数-L-Ref", no},
      {EFn::YunNan, "光诱导节电量-L-Design", 1095},
      {EFn::YunNan, "光伏发电量-L-Design", 25},
      {EFn::YunNan, "总能耗-L-Design", lightDesign},
      {EFn::YunNan, "总能耗-L-Ref", lightRef},
      {EFn::YunNan, "总能耗-L-Base", 2 * lightRef},
      {EFn::YunNan, "总能耗指标-L-Base", 2 * lightRef / kArea},
      {EFn::YunNan, "节能率-L-Ref", (1 - lightDesign / lightRef) * 100},
      {EFn::YunNan, "节能率-L-Base", (1 - lightDesign / (2 * lightRef)) * 100},
      // Lifts, escalators, pumps and fans.
      {EFn::YunNan, "总能耗-P-Design", powerDesign},
      {EFn::YunNan, "总能耗-P-Ref", powerRef},
      {EFn::YunNan, "总能耗指标-P-Ref", powerRef / kArea},
      {EFn::YunNan, "节能率-P-Ref", (1 - powerDesign / powerRef) * 100},
      {EFn::YunNan, "节能率-P-Design", no},
      {EFn::YunNan, "曳引式电梯能耗-P-Ref", lift},
      {EFn::YunNan, "曳引式电梯能耗-P-Design", lift * m_liftRate},
      {EFn::YunNan, "液压式电梯能耗-P-Design", 0},
      {EFn::YunNan, "自动扶梯能耗-P-Ref", 0},
      {EFn::YunNan, "水泵能耗-P-Design", pumps},
      {EFn::YunNan, "风机能耗-P-Ref", 0},
      // Through the building's attribute evaluator, in the order of its chain.
      {EFn::Building, "SpaceCool-Design", 3000},
      {EFn::Building, "总能耗Base", 2 * (12000 + 26 * kArea)},
      {EFn::Building, "总能耗-L-Design", lightDesign},
  };
  for (const auto& c : cases) {
    const std::optional<double> got = CBEPUDataAttribAsk(c.fn, Building(), c.name);
    ASSERT_EQ(got.has_value(), c.value.has_value()) << c.name;
    if (got) {
      EXPECT_NEAR(*got, *c.value, 1e-9 * std::max(1.0, std::abs(*c.value))) << c.name;
    }
  }
}

TEST_F(BepuAttrib, only_the_heater_grade_sets_the_decimals_and_grades_give_their_coefficients) {
  int decimals = 2;
  EXPECT_EQ(CBEPUDataAttribAsk(EFn::YunNan, Building(), "电热水器能效等级-HW-Design", &decimals), 3.0);
  EXPECT_EQ(decimals, 0);
  EXPECT_NEAR(CBEPUDataAttribAsk(EFn::YunNan, Building(), "总能耗-HW-Design", &decimals).value_or(-1), HotWater(0.8, 0.55), 1e-9);
  EXPECT_EQ(decimals, 2);

  const struct {
    int grade;
    double k1, k2;
  } grades[] = {{1, 0.6, 0.7}, {2, 0.7, 0.6}, {3, 0.8, 0.55}, {4, 0.9, 0.55}, {5, 1.0, 0.5}, {6, 1.0, 0.5}};
  for (const auto& g : grades) {
    Other().nHeatWaterElecEnergyCoLevel = g.grade;
    EXPECT_EQ(CBEPUDataAttribAsk(EFn::YunNan, Building(), "固有能耗系数-HW-Design"), g.k1) << g.grade;
    EXPECT_EQ(CBEPUDataAttribAsk(EFn::YunNan, Building(), "热水输出率-HW-Design"), g.k2) << g.grade;
    EXPECT_NEAR(CBEPUData::CalcHotWaterEnergyYunNan(true, kArea, Building()), HotWater(g.k1, g.k2), 1e-9);
  }
}

TEST_F(BepuAttrib, solar_and_ground_water_answer_only_when_used) {
  CDornParaOther& p = Other();
  p.bUseSolarEnergy = 1;
  p.nSolarEnergyAssuranceRatio = 0.5f;
  p.nConversionRateOfSoalrEnergy = 0.8f;
  p.bHasGroundHeatSource = 1;
  p.nInitialGourndWaterTemp = 15;
  EXPECT_EQ(CBEPUDataAttribAsk(EFn::YunNan, Building(), "热水保证率-HW-Design"), 0.5);
  EXPECT_NEAR(*CBEPUDataAttribAsk(EFn::YunNan, Building(), "转换率-HW-Design"), 0.8, 1e-7);
  EXPECT_EQ(CBEPUDataAttribAsk(EFn::YunNan, Building(), "地下用水初始温度-HW-Ref"), 15.0);
  // Ground water from 15 °C, half of it from the sun at a conversion rate of 0.8.
  const double design = 0.8f * (1 - 0.5) * (60.0 - 15.0) * 0.55 * 0.8 * 50.0 * 4.2 * 365.0 / 3600.0;
  EXPECT_NEAR(CBEPUData::CalcHotWaterEnergyYunNan(true, kArea, Building()), design, 1e-6);
  // Nobody to serve: no water, no energy.
  p.nAreaPerPerson = 0;
  EXPECT_EQ(CBEPUData::CalcHotWaterEnergyYunNan(true, kArea, Building()), 0.0);
}

TEST_F(BepuAttrib, lighting_from_the_simulation_when_the_switch_says_so) {
  veskSet.SetYunNanLightUseDoe2(true);
  EXPECT_EQ(CBEPUDataAttribAsk(EFn::YunNan, Building(), "总能耗-L-Design"), 4000.0 - 1095 - 25);
  EXPECT_EQ(CBEPUDataAttribAsk(EFn::YunNan, Building(), "总能耗-L-Ref"), 5000.0);
  // The member form takes its own record's lighting.
  CBEPUData own;
  own.AreaLights = 700;
  EXPECT_EQ(own.CalcLightEnergyYunNan2(false, kArea, Building()), 700.0);
  // Without the stored record the rule counts 0, but the attribute is not answered.
  std::remove(CBEPUData(true).GetDefualtFile().c_str());
  EXPECT_EQ(CBEPUData::CalcLightEnergyYunNan(false, kArea, Building()), 0.0);
  EXPECT_FALSE(CBEPUDataAttribAsk(EFn::YunNan, Building(), "总能耗-L-Ref").has_value());
}

TEST_F(BepuAttrib, daylight_hours_by_zone_and_building_type) {
  CPrRoomType hotel;
  hotel.SetBldgType("宾馆建筑");
  EXPECT_EQ(CBEPUData::GetDayLightNumOfHoursAll(2, &hotel), 3249.0f);
  EXPECT_EQ(CBEPUData::GetDayLightNumOfHoursPart(2, &hotel), 657.0f);
  EXPECT_EQ(CBEPUData::GetDayLightNumOfHoursAll(6, &hotel), 0.0f);
  EXPECT_EQ(CBEPUData::GetDayLightNumOfHoursPart(0, &hotel), 0.0f);
  EXPECT_EQ(CBEPUData::GetDayLightNumOfHoursAll(1, nullptr), 0.0f);
  CPrRoomType shop;
  shop.SetBldgType("商场建筑");
  EXPECT_EQ(CBEPUData::GetDayLightNumOfHoursAll(5, &shop), 2453.0f);
  EXPECT_EQ(CBEPUData::GetDayLightNumOfHoursPart(5, &shop), 571.0f);
  CPrRoomType other;
  other.SetBldgType("工业建筑");
  EXPECT_EQ(CBEPUData::GetDayLightNumOfHoursAll(3, &other), 0.0f);
  // The office of the fixture in zone 3: 8 W/m² × 100 m² × (2150 + 0.5 × 100) h.
  EXPECT_NEAR(CBEPUData::CalcLightEnergyYunNanDayLight(true, Building()), 8 * 100 * 2200 * 0.001, 1e-9);
  EXPECT_NEAR(CBEPUData::CalcLightEnergyYunNanDayLight(false, Building()), 11 * 100 * 2200 * 0.001, 1e-9);
}

TEST_F(BepuAttrib, divisions_by_about_nothing_are_not_answered) {
  // No building area: no index, but the energies themselves.
  SetArea(0.0);
  // An entered area of 0 falls back to the model's figure: the model has none either.
  TestSettings().buildingArea = [](const SEBuilding&) { return 0.0; };
  for (const char* name : {"冷源能耗指标Design", "冷热源能耗指标Base", "总能耗指标-Design", "总能耗指标-HW-Ref",
                           "总能耗指标-L-Ref", "总能耗指标-P-Design"})
    EXPECT_FALSE(CBEPUDataAttribAsk(EFn::Plus, Building(), name).has_value()) << name;
  EXPECT_EQ(CBEPUDataAttribAsk(EFn::Plus, Building(), "冷源能耗Design"), 3000.0);

  // A reference record with neither heating nor cooling: no saving rate against it.
  SetArea(kArea);
  SaveRecord(true, 0, 0, 0);
  double value = -99.0;
  int decimals = 2;
  for (const char* name : {"冷热源节能率Ref", "冷热源节能率Base"}) {
    EXPECT_FALSE(CBEPUData::CalcAttrPlus(&Building(), name, value, decimals)) << name;
    EXPECT_EQ(value, -99.0) << name;
  }
  // No light at all in the reference building: no lighting saving rate.
  Other().NumOfLIH = 0;
  CPrRoomType* rt = CWorkSetRoomTypes::Of(&m_project.WorkSet())->GetRoomType("办公室");
  ASSERT_NE(rt, nullptr);
  rt->Light = 0;
  EXPECT_FALSE(CBEPUDataAttribAsk(EFn::YunNan, Building(), "节能率-L-Ref").has_value());
}

TEST_F(BepuAttrib, missing_or_damaged_records_answer_nothing_and_the_building_calls_them_not_available) {
  std::remove(CBEPUData(false).GetDefualtFile().c_str());
  ASSERT_TRUE(WriteFileAtomic(CBEPUData(true).GetDefualtFile(), "<Root><SpaceHeat>8000</Spa"));
  for (const char* name : {"SpaceHeat-Design", "Total-Ref", "冷源能耗Ref", "总能耗Design", "冷热源节能率Ref",
                           "总能耗-Design", "节能率-Ref"})
    EXPECT_FALSE(CBEPUDataAttribAsk(EFn::Plus, Building(), name).has_value() || CBEPUDataAttribAsk(EFn::Attr, Building(), name).has_value())
        << name;
  // Known to the building, not available: 0 and the result 0, never a figure read as 0.
  double value = -99.0;
  int flag = 2;
  EXPECT_EQ(Building().CalAttribTwo("SpaceHeat-Design", value, flag), 0);
  EXPECT_EQ(value, 0.0);
  // What needs no record still answers.
  EXPECT_EQ(CBEPUDataAttribAsk(EFn::Plus, Building(), "照明能耗Design"), kArea);
}

TEST(BepuAttribNoProject, without_a_working_set_only_what_needs_none_answers) {
  SEBuilding building;
  double value = -99.0;
  int decimals = 2;
  EXPECT_FALSE(CBEPUData::CalcAttrYunNan(&building, "总能耗-HW-Design", value, decimals));
  EXPECT_FALSE(CBEPUData::CalcAttrYunNan(nullptr, "总能耗-Design", value, decimals));
  EXPECT_EQ(CBEPUData::CalcLightEnergyInduced(building), 0.0);
  EXPECT_EQ(CBEPUData::CalcPowerEnergyYunNan(true, 100, building), 0.0);
  EXPECT_EQ(CBEPUData::CalcHotWaterEnergyYunNan(true, 100, building), 0.0);
  // An index needs the working set's area; a plain intensity takes area 0.
  EXPECT_FALSE(CBEPUData::CalcAttrPlus(&building, "冷源能耗指标Design", value, decimals));
  EXPECT_TRUE(CBEPUData::CalcAttrPlus(&building, "照明能耗Design", value, decimals));
  EXPECT_EQ(value, 0.0);
}

} // namespace
