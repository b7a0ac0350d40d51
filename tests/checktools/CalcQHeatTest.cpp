// CalcQHeatTest.cpp - the heating-consumption engine on the box building with a settings file
// written here: q_HT, q_INF and q_H worked out by hand from the box's dimensions and constructions
// (JGJ 26 steady balance: Σ ε·K·F·(t_i − t_e) less the solar gain, over the building area, plus
// the infiltration (t_i − t_e)·c_p·ρ·N·V with 0.28·0.5 per hour, less the internal gain 3.8 W/m²),
// and the coal index 24·Z·q_H/(8140·η1·η2); the failures the engine reports instead of a q_H.
#include "checktools/CCalcQHeat.h"

#include "checktools/EnvelopeBox.h"
#include "platform/office/OfficeTestSupport.h"
#include "support/ScopedGlobals.h"

#include "app/CurWorkSet.h"
#include "app/SettingsLink.h"
#include "model/CEnergyERes_Dwelling.h"
#include "model/ModelModes.h"
#include "settings/CDornHeatPara.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"

#include "simulation/SimSetupFuncs.h"
#include "rules/framework/CRItemAttrib.h"
#include "rules/items/CRTradeOffItem.h"

#include "office/ExcelApp.h"
#include "office/OfficePrograms.h"
#include "office/RunningPrograms.h"
#include "office/Workbook.h"
#include "office/Worksheet.h"
#include "office/SheetRange.h"
#include "ui/MessageBoxService.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/Cp936.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using officetest::TempFolder;

// Walls of all orientations with the correction eS of the only group, the windows with 100 W/m² of
// radiation, the first storey's roof at a stated outside temperature of -10 °C (Tn 9995 counts as
// unset); a second list with a switched-off filter is ignored by the balance.
constexpr const char* kHcr = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<QHeatSetings>
<ModCoefGroupList>
<ModCoefGroup><ModCoef Name="eS" Value="0.95"/></ModCoefGroup>
</ModCoefGroupList>
<ItemListList>
<ItemList>
<Item Name="外墙" ModCoef="eS"><SubItem EnclsType="外墙" OrientType="全部"/></Item>
<Item Name="外窗" Ity="100"><SubItem EnclsType="外窗" OrientType="全部"/></Item>
<Item Name="屋顶" Tn="9995" Te="-10"><SubItem EnclsType="一层屋顶" OrientType="全部"/></Item>
<Item Name="关闭的外窗" Ity="50" Filter="0"><SubItem EnclsType="外窗" OrientType="南"/></Item>
</ItemList>
</ItemListList>
</QHeatSetings>
)xml";

class CalcQHeat : public ::testing::Test {
protected:
  ScopedProvider<ISettingsContext> m_link{g_SettingsContext, &CoreSettingsLink()};
  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet, CVesStdSetting()};
  AdsOutCapture m_out;

  static constexpr double kTi = 18.0, kTe = -2.0, kZ = 120.0, kV0 = 240.0, kA0 = 80.0;

  void SetUp() override {
    m_box.Build();
    m_box.WorkSet().m_curEnvSetting.SetBuildingVolumn(kV0);
    m_box.WorkSet().m_curEnvSetting.SetBitInf(CCurEnvSetting::BI_STAIRWELL_HEATED, 0);
    m_file = m_tmp.File("box.hcr");
    std::ofstream(m_file) << kHcr;
    m_e.SetBuilding(&m_box.Building());
    m_e.m_sSettingsFile = m_file;
    m_e.m_dModCoefs[0] = kTi;
    m_e.m_dModCoefs[1] = kTe;
    m_e.m_dModCoefs[2] = kZ;
    for (SSimRes::Type t : {SSimRes::Qh, SSimRes::Qc, SSimRes::WD, SSimRes::QEnclosure, SSimRes::QAirInfiltration,
                            SSimRes::Area})
      m_e.m_Results.SetValue(t, 0.0);
  }

  TempFolder m_tmp;
  std::string m_file;
  EcfBox m_box;
  CCalcQHeat m_e;
};

TEST_F(CalcQHeat, HeatIndexEqualsTheBalanceWorkedOutByHand) {
  ASSERT_TRUE(m_e.Evaluate()) << m_out.Text();
  // Envelope by hand: wall areas less their windows, K of each facade's construction.
  const double wallKA = 0.9 * (24 - 1) + 1.0 * (30 - 3) + 1.5 * 24 + 1.2 * (30 - 1.5); // 117.9 W/K
  const double winA = 1 + 3 + 1.5, winKA = EcfBox::kWinK * winA;                       // 13.75 W/K
  const double roofKA = EcfBox::kRoofK * 80.0;                                        // 64 W/K
  const double sumEKF = 0.95 * wallKA + winKA + roofKA;
  const double qT = (0.95 * wallKA + winKA) * (kTi - kTe) + roofKA * (kTi - (-10.0));
  // Solar gain of the windows: I·c0·0.87·SC·F with the standard's dirt factor c0 and SC 0.6; the
  // switched-off south window adds its gain too (I 50, 3 m²).
  const CVesStdSetting& std = CVesStdSetting::g_stdSet;
  const double c = std.GetDirtShadeCoe() * 0.87 * EcfBox::kWinSC;
  const double qr = 100.0 * c * winA + 50.0 * c * 3.0;
  const double qHT = (qT - qr) / kA0;
  const double rho = std.GetAirRow() > 1e-6 ? std.GetAirRow() : 353.0163 / (kTe + 273.15);
  const double qINF = (kTi - kTe) * 0.28 * rho * 0.5 * (0.60 * kV0) / kA0;
  const double qH = qHT + qINF - 3.8;
  const double qC = 24.0 * kZ * qH / (8140.0 * std.GetOutdoorNetEff() * std.GetBoilerEff());

  EXPECT_NEAR(m_e.m_Results.GetResult(SSimRes::WD), sumEKF, 1e-6);
  EXPECT_NEAR(m_e.m_Results.GetResult(SSimRes::QEnclosure), qHT, 1e-6);
  EXPECT_NEAR(m_e.m_Results.GetResult(SSimRes::QAirInfiltration), qINF, 1e-6);
  EXPECT_NEAR(m_e.m_Results.GetResult(SSimRes::Qh), qH, 1e-6);
  EXPECT_NEAR(m_e.m_Results.GetResult(SSimRes::Qc), qC, 1e-6);
  EXPECT_NEAR(m_e.m_Results.GetResult(SSimRes::Area), kA0, 1e-9);
  EXPECT_TRUE(ModelModesAtRest());

  // The stairwell heated: 0.65 of the volume ventilates.
  m_box.WorkSet().m_curEnvSetting.SetBitInf(CCurEnvSetting::BI_STAIRWELL_HEATED, 1);
  ASSERT_TRUE(m_e.Evaluate());
  EXPECT_NEAR(m_e.m_Results.GetResult(SSimRes::QAirInfiltration), qINF * 0.65 / 0.60, 1e-6);
}

// With the limit requested the engine sums the items and stops: q_H 0, nothing printed after the
// sums.
TEST_F(CalcQHeat, LimitRequestStopsAfterTheSums) {
  m_e.m_Results.SetValue(SSimRes::Limit, 0.0);
  ASSERT_TRUE(m_e.Evaluate());
  EXPECT_GT(m_e.m_Results.GetResult(SSimRes::WD), 100.0);
  EXPECT_EQ(m_e.m_Results.GetResult(SSimRes::Qh), 0.0);
  EXPECT_EQ(m_e.m_Results.GetResult(SSimRes::QEnclosure), 0.0);
  EXPECT_EQ(m_out.Text().find("单位建筑面积"), std::string::npos);
}

// Instead of a q_H of 0 that a trade-off would pass: no settings file, no heating-period
// temperature, no building each fail the evaluation with a message.
TEST_F(CalcQHeat, MissingInputsFailTheEvaluation) {
  m_e.m_sSettingsFile = m_tmp.File("none.hcr");
  EXPECT_FALSE(m_e.Evaluate());
  EXPECT_NE(m_out.Text().find("失败"), std::string::npos);

  m_e.m_sSettingsFile = m_file;
  m_e.m_dModCoefs[1] = -1000.0; // and the project's weather record has none
  m_out.Clear();
  EXPECT_FALSE(m_e.Evaluate());
  EXPECT_NE(m_out.Text().find("没有找到合适的采暖期平均外温"), std::string::npos);
  // Nothing is computed without it: no item printed with a perimeter-ground K of the coldest band.
  EXPECT_EQ(m_out.Text().find("传热系数="), std::string::npos) << m_out.Text();

  // A stated area of 0 falls back to the area the model computes; an engine without a building
  // has none.
  m_e.m_dModCoefs[1] = kTe;
  m_e.SetBuilding(nullptr);
  m_out.Clear();
  EXPECT_FALSE(m_e.Evaluate());
  m_e.SetBuilding(&m_box.Building());
  EXPECT_TRUE(ModelModesAtRest());
}

// The box's settings file with more: variables (a VarList), coefficients of its group, items.
std::string BoxSettings(const std::string& vars, const std::string& coefs, const std::string& items) {
  std::string text = kHcr;
  if (!vars.empty())
    text.replace(text.find("<ModCoefGroupList>"), 0, "<VarList>" + vars + "</VarList>\n");
  const std::string eS = "<ModCoef Name=\"eS\" Value=\"0.95\"/>";
  text.replace(text.find(eS) + eS.size(), 0, coefs);
  text.replace(text.find("</ItemList>"), 0, items);
  return text;
}

// An input that is no figure - a variable or coefficient a formula of the file names, an item's
// radiation area, the stored volume, b under the infiltration method 1 - fails the evaluation with
// a message naming it, and no figure is written: its 0 would give a q_H (and a trade-off a verdict).
// The same figure unknown but named by no formula, or stated by the file, changes nothing.
// Oracle: the building data as the building-data command stores them when a roof cannot be measured
// (no external surface, no coefficient) or rooms do not close (no volume).
TEST_F(CalcQHeat, AnInputThatIsNoFigureGivesNoHeatIndexAndIsNamed) {
  CCurEnvSetting& env = m_box.WorkSet().m_curEnvSetting;
  enum Project { kKnown, kNoSurface, kNoVolume, kNoStoreys, kMethod1WithoutB };
  const std::string northWall = "<SubItem EnclsType=\"外墙\" OrientType=\"北\"/></Item>\n";
  const struct {
    const char* what;
    std::string vars, coefs, items;
    Project project;
    const char* missing; // null: the evaluation succeeds
  } cases[] = {
      {"S in a correction", "", "", "<Item Name=\"北墙\" ModCoef=\"S>0.5 ? 1.1 : 1\">" + northWall, kNoSurface,
       "S(体形系数)：外表面积无法得出，体形系数未知"},
      {"S without a volume", "", "", "<Item Name=\"北墙\" ModCoef=\"S>0.5 ? 1.1 : 1\">" + northWall, kNoVolume,
       "S(体形系数)：建筑体积无法得出，体形系数未知"},
      {"S in a filter", "", "", "<Item Name=\"北墙\" Filter=\"S>0.5\">" + northWall, kNoSurface,
       "S(体形系数)：外表面积无法得出，体形系数未知"},
      {"S through a coefficient", "", "<ModCoef Name=\"eF\" Value=\"S*2\"/>",
       "<Item Name=\"北墙\" ModCoef=\"eF\">" + northWall, kNoSurface, "S(体形系数)：外表面积无法得出，体形系数未知"},
      {"S in a coefficient no item uses", "", "<ModCoef Name=\"eF\" Value=\"S*2\"/>", "", kNoSurface, nullptr},
      {"S named by no formula", "", "", "", kNoSurface, nullptr},
      {"S known", "", "", "<Item Name=\"北墙\" ModCoef=\"S>0.5 ? 1.1 : 1\">" + northWall, kKnown, nullptr},
      {"an attribute the model does not know", "<Var Name=\"x\" ChsName=\"没有的属性\"/>", "",
       "<Item Name=\"北墙\" ModCoef=\"x\">" + northWall, kKnown, "x(没有的属性)：建筑模型未能得出"},
      {"the same stated by the file", "<Var Name=\"x\" Value=\"1.2\" ChsName=\"没有的属性\"/>", "",
       "<Item Name=\"北墙\" ModCoef=\"x\">" + northWall, kKnown, nullptr},
      {"degree days the record lacks", "", "", "<Item Name=\"北墙\" ModCoef=\"hdd>2000 ? 1 : 1.1\">" + northWall,
       kKnown, "hdd(采暖度日数)：当前城市的气象数据中没有"},
      {"storeys above ground", "", "", "<Item Name=\"北墙\" ModCoef=\"NumFloor>3 ? 1 : 1.1\">" + northWall,
       kNoStoreys, "NumFloor(地上层数)：未能得出"},
      {"a radiation area the model does not know", "", "",
       "<Item Name=\"南窗\" Ity=\"50\" ModifyFI=\"没有的面积\"><SubItem EnclsType=\"外窗\" OrientType=\"南\"/></Item>\n",
       kKnown, "南窗的辐射面积(没有的面积)：建筑模型未能得出"},
      {"no stored volume", "", "", "", kNoVolume, "建筑体积：工程的建筑数据中没有"},
      {"infiltration method 1 without b", "", "", "", kMethod1WithoutB, "空气渗透耗热量系数b：权衡判断项未给出"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The building-data command's figures of the box: 188 m² over 240 m³, 80 m², one storey.
    env.SetBuildingArea(kA0);
    env.SetBuildingExtSurfArea(188.0);
    env.SetBuildingVolumn(kV0);
    env.SetBuildingShapeCoe(188.0 / kV0);
    env.SetAutoCalNumStoreyAboveGround(1);
    CVesStdSetting::g_stdSet.SetQinfCalcMethod(0);
    m_e.m_dB = 0.0;
    switch (c.project) {
    case kKnown: break;
    case kNoSurface: // a roof the region boolean could not measure
      env.SetBuildingExtSurfArea(0.0);
      env.SetBuildingShapeCoe(0.0);
      break;
    case kNoVolume: // rooms that do not close
      env.SetBuildingVolumn(0.0);
      env.SetBuildingShapeCoe(0.0);
      break;
    case kNoStoreys: // a stated count never entered
      env.SetAutoCalNumStoreyAboveGround(0);
      env.SetNumStoreyAboveGround(0);
      break;
    case kMethod1WithoutB: CVesStdSetting::g_stdSet.SetQinfCalcMethod(1); break;
    }
    std::ofstream(m_file, std::ios::trunc) << BoxSettings(c.vars, c.coefs, c.items);
    m_e.m_Results.SetValue(SSimRes::Qh, -7.0);
    m_out.Clear();
    const bool ok = m_e.Evaluate();
    if (!c.missing) {
      EXPECT_TRUE(ok) << m_out.Text();
      EXPECT_NE(m_e.m_Results.GetResult(SSimRes::Qh), -7.0);
      continue;
    }
    EXPECT_FALSE(ok);
    EXPECT_NE(m_out.Text().find("耗热量计算缺少数据："), std::string::npos) << m_out.Text();
    EXPECT_NE(m_out.Text().find(c.missing), std::string::npos) << m_out.Text();
    EXPECT_EQ(m_e.m_Results.GetResult(SSimRes::Qh), -7.0) << "no figure is written";
    EXPECT_EQ(m_out.Text().find("单位建筑面积通过围护结构的耗热量="), std::string::npos) << m_out.Text();
  }
}

// A settings file with a number that is not one (an item's row "1.5abc", once read as row 1) fails
// the evaluation naming the file, line and value, and no figure is computed from it.
TEST_F(CalcQHeat, ASettingsFileWithAValueThatIsNoNumberFailsTheEvaluationNamingIt) {
  std::string text = kHcr;
  const std::string item = "<Item Name=\"外窗\" Ity=\"100\">";
  const size_t at = text.find(item);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, item.size(), "<Item Name=\"外窗\" Ity=\"100\" Row=\"1.5abc\">");
  std::ofstream(m_file, std::ios::trunc) << text;
  m_e.m_Results.SetValue(SSimRes::Qh, -7.0);
  EXPECT_FALSE(m_e.Evaluate());
  EXPECT_NE(m_out.Text().find("加载文件“" + m_file + "”失败！"), std::string::npos) << m_out.Text();
  EXPECT_NE(m_out.Text().find("第9行 <Item> Row=\"1.5abc\" 数值后有多余字符"), std::string::npos) << m_out.Text();
  EXPECT_EQ(m_e.m_Results.GetResult(SSimRes::Qh), -7.0) << "no figure is written";
  EXPECT_EQ(m_out.Text().find("传热系数="), std::string::npos) << m_out.Text();
}

// The solar-gain coefficient of a window item under each radiation correction method, worked out
// from the coefficient rules: the default c0·0.87·SC (c0 0.9 here), method 1 scaling a balcony
// window's by its balcony's SC·0.87, method 3 with 0.34 and 0.39, method 2 with the fixed 0.53
// and 0.61 once SC is not zero; an unknown method keeps the default.
TEST(QHeatRadiationCoef, EachMethodWithAndWithoutABalcony) {
  const struct {
    int method;
    double sc, balconySC;
    bool balcony;
    double cr;
  } cases[] = {
      {0, 0.6, 0.5, false, 0.9 * 0.87 * 0.6},          {0, 0.6, 0.5, true, 0.9 * 0.87 * 0.6},
      {1, 0.6, 0.5, false, 0.9 * 0.87 * 0.6},          {1, 0.6, 0.5, true, 0.5 * 0.87 * 0.9 * 0.87 * 0.6},
      {2, 0.6, 0.5, false, 0.61},                      {2, 0.6, 0.5, true, 0.53},
      {2, 0.0, 0.5, false, 0.0},                       {2, 0.0, 0.5, true, 0.0},
      {3, 0.6, 0.5, false, 0.6 * 0.39},                {3, 0.6, 0.5, true, 0.6 * 0.34 * 0.5},
      {4, 0.6, 0.5, true, 0.9 * 0.87 * 0.6},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(CCalcQHeat::RadiationCoef(c.method, 0.9, c.sc, c.balconySC, c.balcony), c.cr, 1e-12)
        << "method " << c.method << " SC " << c.sc << (c.balcony ? " balcony window" : "");
}

// In the engine, method 2: an item counts as a balcony window by its first element (an unheated
// enclosed balcony's window, of a bay balcony or of a recessed one), whatever follows.
TEST_F(CalcQHeat, RadiationMethodTwoTellsBalconyWindowsByTheirFirstElement) {
  const std::string stdText = "[标准概况]\n标准简称=测试标准\n[其他设置]\n太阳辐射修正系数计算方法=2\n";
  std::ofstream(m_tmp.File("m2.std"), std::ios::binary) << Cp936FromUtf8Lossy(stdText);
  ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(m_tmp.File("m2.std")));
  ASSERT_EQ(CVesStdSetting::g_stdSet.GetRadiationModiMethod(), 2);
  std::ofstream(m_file) << R"xml(<?xml version="1.0" encoding="UTF-8"?>
<QHeatSetings>
<ItemListList>
<ItemList>
<Item Name="外窗" Ity="100"><SubItem EnclsType="外窗" OrientType="全部"/></Item>
<Item Name="阳台窗" Ity="100"><SubItem EnclsType="不采暖封闭阳台窗" OrientType="全部"/><SubItem EnclsType="外窗" OrientType="全部"/></Item>
<Item Name="凸阳台窗" Ity="100"><SubItem EnclsType="不采暖封闭凸阳台窗" OrientType="全部"/><SubItem EnclsType="外窗" OrientType="全部"/></Item>
<Item Name="凹阳台窗" Ity="100"><SubItem EnclsType="不采暖封闭凹阳台窗" OrientType="全部"/><SubItem EnclsType="外窗" OrientType="全部"/></Item>
<Item Name="窗后阳台" Ity="100"><SubItem EnclsType="外窗" OrientType="全部"/><SubItem EnclsType="不采暖封闭阳台窗" OrientType="全部"/></Item>
</ItemList>
</ItemListList>
</QHeatSetings>
)xml";
  ASSERT_TRUE(m_e.Evaluate()) << m_out.Text();
  ASSERT_EQ(m_e.m_settings.m_lists.size(), 1u);
  const double winA = 1 + 3 + 1.5; // the box has no balconies: every item holds the box's windows
  const struct {
    const char* name;
    double cr;
  } expected[] = {{"外窗", 0.61}, {"阳台窗", 0.53}, {"凸阳台窗", 0.53}, {"凹阳台窗", 0.53}, {"窗后阳台", 0.61}};
  const auto& items = m_e.m_settings.m_lists[0]->Items;
  ASSERT_EQ(items.size(), std::size(expected));
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i]->Name, expected[i].name);
    EXPECT_NEAR(items[i]->RadCoef, expected[i].cr, 1e-12) << expected[i].name;
    EXPECT_NEAR(items[i]->RadHeat, 100.0 * expected[i].cr * winA, 1e-9) << expected[i].name;
  }
}

// The box's envelope as the hand balance above reads it.
double BoxWallKA() { return 0.9 * (24 - 1) + 1.0 * (30 - 3) + 1.5 * 24 + 1.2 * (30 - 1.5); }
double BoxWinKA() { return EcfBox::kWinK * (1 + 3 + 1.5); }
double BoxRoofKA() { return EcfBox::kRoofK * 80.0; }

// The dwelling's heating energy from q_H: the heat load q_H·0.024·Z (kWh/m²), the boiler energy
// load / (η_b·0.92·8.14·0.36) and the pumps' load·EHR, for boilers and for municipal heat; a boiler
// of no efficiency fails instead of dividing by zero.
TEST_F(CalcQHeat, DwellingHeatingEnergyFollowsThePlant) {
  for (SSimRes::Type t : {SSimRes::E_He_Dwelling, SSimRes::E_Boiker, SSimRes::E_Circular_WaterPump, SSimRes::E_C_H})
    m_e.m_Results.SetValue(t, 0.0);
  CDornHeatPara& plant = m_box.WorkSet().m_dornOptions.HeatPara;
  CDornHeatProvider& source = plant.HeatProvider;
  source.HeatTypeVal = CDornHeatProvider::Boilers;
  ASSERT_GT(source.BoilerList.Length(), 0);
  source.BoilerList[0]->Efficiency = 80.0;
  const double ehr = plant.GetDesignBudEHR();
  // Heat-pump units the project keeps for another choice of heat source.
  auto* unit = new CDornHeatPumpUnit;
  unit->RatedCapacity = 350.0;
  unit->COP = 3.2;
  source.PumpUnits.Append(unit);

  ASSERT_TRUE(m_e.Evaluate()) << m_out.Text();
  // The calculation reads the plant; it leaves the heat-pump units as the user entered them.
  ASSERT_GE(source.PumpUnits.Length(), 1);
  const CDornHeatPumpUnit* last = source.PumpUnits[source.PumpUnits.Length() - 1];
  EXPECT_EQ(last->RatedCapacity, 350.0);
  EXPECT_EQ(last->COP, 3.2);
  const double qh = m_e.m_Results.GetResult(SSimRes::Qh);
  const double load = qh * 0.024 * kZ;
  const double boiler = load / (0.80 * 0.92 * 8.14 * 0.36), pump = load * ehr;
  EXPECT_NEAR(m_e.m_Results.GetResult(SSimRes::E_C_H), load, 1e-9);
  EXPECT_NEAR(m_e.m_Results.GetResult(SSimRes::E_Boiker), boiler, 1e-9);
  EXPECT_NEAR(m_e.m_Results.GetResult(SSimRes::E_Circular_WaterPump), pump, 1e-9);
  EXPECT_NEAR(m_e.m_Results.GetResult(SSimRes::E_He_Dwelling), boiler + pump, 1e-9);
  const CEnergyERes_Dwelling& rec = g_EnergyRes_Dwelling;
  EXPECT_NEAR(rec.m_dArea, kA0, 1e-9);
  EXPECT_NEAR(rec.m_dHeQ, qh, 1e-12);
  EXPECT_EQ(rec.m_iZ, 120);
  EXPECT_NEAR(rec.m_dHeLoad, load, 1e-9);
  EXPECT_NEAR(rec.m_dN1, 0.80, 1e-12);
  EXPECT_NEAR(rec.m_dN2, 0.92, 1e-12);
  EXPECT_NEAR(rec.m_dHeElec, 2.9304, 1e-12);
  EXPECT_NEAR(rec.m_dBoiler, boiler, 1e-9);
  EXPECT_NEAR(rec.m_dEHR, ehr, 1e-12);
  EXPECT_NEAR(rec.m_dCirWaterPump, pump, 1e-9);
  EXPECT_NEAR(rec.m_dHeDwelling, boiler + pump, 1e-9);

  // Municipal heat: efficiency 1, the network's EHR.
  source.HeatTypeVal = CDornHeatProvider::MunicipalHeat;
  source.Municipal.EER = 0.005;
  ASSERT_TRUE(m_e.Evaluate());
  EXPECT_NEAR(m_e.m_Results.GetResult(SSimRes::E_Boiker), load / (0.92 * 8.14 * 0.36), 1e-9);
  EXPECT_NEAR(m_e.m_Results.GetResult(SSimRes::E_Circular_WaterPump), load * 0.005, 1e-12);

  source.HeatTypeVal = CDornHeatProvider::Boilers;
  source.BoilerList[0]->Efficiency = 0.0;
  m_out.Clear();
  EXPECT_FALSE(m_e.Evaluate());
  EXPECT_NE(m_out.Text().find("锅炉效率为零"), std::string::npos) << m_out.Text();
}

// The correction group of an item text: the first whose filter holds and whose city list fits the
// weather record's province (and city) or, without a province, the project's city.
TEST_F(CalcQHeat, CorrectionGroupByProvinceOrByCity) {
  std::ofstream(m_file) << R"xml(<?xml version="1.0" encoding="UTF-8"?>
<QHeatSetings>
<ModCoefGroupList>
<ModCoefGroup Filter="0"><ModCoef Name="eS" Value="0.1"/></ModCoefGroup>
<ModCoefGroup><CityList Province="甲省"><City>甲市</City></CityList><ModCoef Name="eS" Value="0.5"/></ModCoefGroup>
<ModCoefGroup><CityList><City>乙市</City></CityList><ModCoef Name="eS" Value="0.7"/></ModCoefGroup>
<ModCoefGroup><ModCoef Name="eS" Value="1"/></ModCoefGroup>
</ModCoefGroupList>
<ItemListList>
<ItemList>
<Item Name="外墙" ModCoef="eS"><SubItem EnclsType="外墙" OrientType="全部"/></Item>
</ItemList>
</ItemListList>
</QHeatSetings>
)xml";
  CCurEnvSetting& env = m_box.WorkSet().m_curEnvSetting;
  struct Case {
    const char *province, *wcity, *city;
    double coef;
  };
  const Case cases[] = {
      {"甲省", "甲市", "丙市", 0.5}, // province and its listed city
      {"甲省", "丁市", "乙市", 0.7}, // province fits, its city not listed: the city group
      {"戊省", "甲市", "乙市", 0.7}, // another province: the city group by the project's city
      {"戊省", "甲市", "丙市", 1.0}, // neither: the group without a list
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coef);
    env.GetQXCS().m_sProvince = c.province;
    env.GetQXCS().m_sCity = c.wcity;
    env.SetCityText(c.city);
    ASSERT_TRUE(m_e.Evaluate()) << m_out.Text();
    EXPECT_NEAR(m_e.m_Results.GetResult(SSimRes::WD), c.coef * BoxWallKA(), 1e-9);
  }
}

// In energy-label mode the evaluation prints nothing and hands on no parts.
TEST_F(CalcQHeat, LabelModePrintsNothing) {
  struct TarnBack {
    int old = veskSet.IsTARN();
    ~TarnBack() { veskSet.SetTARN(old); }
  } back;
  veskSet.SetTARN(1);
  m_out.Clear();
  ASSERT_TRUE(m_e.Evaluate());
  EXPECT_EQ(m_out.Text().find("外墙:"), std::string::npos) << m_out.Text();
  EXPECT_EQ(m_out.Text().find("单位建筑面积"), std::string::npos) << m_out.Text();
  EXPECT_EQ(m_e.m_Results.GetResult(SSimRes::QEnclosure), 0.0);
  EXPECT_EQ(m_e.m_Results.GetResult(SSimRes::QAirInfiltration), 0.0);
  EXPECT_NEAR(m_e.m_Results.GetResult(SSimRes::WD), 0.95 * BoxWallKA() + BoxWinKA() + BoxRoofKA(), 1e-9);
  EXPECT_NE(m_e.m_Results.GetResult(SSimRes::Qh), 0.0);
}


// b, the infiltration heat coefficient, comes from the trade-off item's attribute
// "空气渗透耗热量系数" when the building's city number answers 1; with the standard's
// infiltration method 1 it replaces (t_i − t_e)·0.28·ρ·0.5 in q_INF.
class TradeOffWithB : public CRTradeOffItem {
public:
  void Add(const char* key, double value) {
    auto* a = new CRItemAttrib;
    a->m_sKey = key;
    a->m_dValue = value;
    a->m_state = CRItemAttrib::kGiven;
    m_attribs.MoveEnd();
    m_attribs.Insert(a);
  }
};

TEST_F(CalcQHeat, InfiltrationCoefficientFromTheTradeOffItem) {
  // The city number is the current project's.
  TradeOffWithB item;
  item.Add("空气渗透耗热量系数", 0.42);
  TWorkSet* const was = GetCurWorkSet();
  SetCurWorkSet(&m_box.WorkSet());
  double city = 0.0;
  EXPECT_EQ(m_box.Building().CalAttrib("城市编号", city), 1);
  m_e.GetModCoefsFrom(&item);
  EXPECT_EQ(m_e.m_dB, 0.42);
  SetCurWorkSet(was);
  m_e.m_dModCoefs[0] = kTi; // the item states no temperatures; the test's own stand again
  m_e.m_dModCoefs[1] = kTe;
  m_e.m_dModCoefs[2] = kZ;
  CVesStdSetting::g_stdSet.SetQinfCalcMethod(1);
  ASSERT_TRUE(m_e.Evaluate()) << m_out.Text();
  EXPECT_NEAR(m_e.m_Results.GetResult(SSimRes::QAirInfiltration), 0.42 * 0.60 * kV0 / kA0, 1e-12);
  TradeOffWithB without;
  m_e.m_dB = 0.0;
  SetCurWorkSet(&m_box.WorkSet());
  m_e.GetModCoefsFrom(&without);
  EXPECT_EQ(m_e.m_dB, 0.0);
  SetCurWorkSet(was);
}

// The report: a standard whose heat-index template lies in the standards' folder (a fixture
// workbook with the named cells), the question, and the cells read back from the saved workbook:
// named project values, the variables (by cell and by name), the item rows; with the evaluation
// method set and no design-and-reference run nothing is asked or written.
class CalcQHeatReport : public CalcQHeat {
protected:
  void SetUp() override {
    CalcQHeat::SetUp();
    m_excelWas = office::IsProgramInstalled(office::OfficeProgram::Excel);
    office::SetProgramInstalled(office::OfficeProgram::Excel, true);
    std::filesystem::create_directories(m_tmp.File("sys/STD"));
    office::Workbook tpl;
    tpl.AddSheet("耗热量");
    tpl.AddSheet("参数");
    const char* names[][2] = {{"A0", "耗热量!$A$1"}, {"Z", "耗热量!$A$2"}, {"T_Heat", "耗热量!$A$3"},
                              {"rou", "耗热量!$A$4"}, {"QhLim", "耗热量!$A$5"}, {"WinRatioSouth", "耗热量!$A$6"},
                              {"ScSouth", "耗热量!$A$7"}, {"采暖期室外平均温度", "参数!$B$1"}, {"RefA0", "耗热量!$A$8"}};
    for (const auto& n : names)
      tpl.AddName(n[0], n[1]);
    tpl.SaveAs(m_tmp.File("sys/STD/耗热量.xlt"), 54);
    WriteStd(0);
    // Variables: t by name, NumFloor into sheet 2, cell (3, 2); the items into sheet 1 from row 10,
    // K in column 3, area in 4, the window's radiation row 20 with its area and intensity.
    std::ofstream(m_file) << R"xml(<?xml version="1.0" encoding="UTF-8"?>
<QHeatSetings>
<VarList>
<Var Name="t" Prec="1" ChsName="采暖期室外平均温度"/>
<Var Name="NumFloor" Prec="0" SheetIndex="2" Column="2" Row="3"/>
<Var Name="S" Prec="2"/>
</VarList>
<ItemListList>
<ItemList SheetIndex="1" ColumnK="3" ColumnArea="4" ColumnStrucName="2">
<Item Name="外墙" Row="10"><SubItem EnclsType="外墙" OrientType="全部"/></Item>
<Item Name="外窗" Ity="100" Row_I="20" ColumnAreaI="5" ColumnIty="6"><SubItem EnclsType="外窗" OrientType="全部"/></Item>
<Item Name="屋顶" Filter="0"><SubItem EnclsType="一层屋顶" OrientType="全部"/></Item>
</ItemList>
</ItemListList>
</QHeatSetings>
)xml";
  }
  void TearDown() override {
    office::QuitAllPrograms();
    office::SetProgramInstalled(office::OfficeProgram::Excel, m_excelWas);
    SetAppRoot(m_rootWas);
  }
  void WriteStd(int method) {
    const std::string text = "[标准概况]\n标准简称=测试标准\n[能耗计算]\n耗热量指标模板=耗热量.xlt\n评估方法=" +
                             std::to_string(method) + "\n";
    const std::string gbk = Cp936FromUtf8Lossy(text);
    std::ofstream(m_tmp.File("test.std"), std::ios::binary) << gbk;
    SetAppRoot(m_tmp.Path());
    ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(m_tmp.File("test.std")));
  }
  bool m_excelWas = true;
  std::string m_rootWas = g_sAppRoot;
  ScopedValue<bool> m_answer{CCalcQHeat::s_bOutputExcel};
  ScopedValue<bool> m_pair{g_bRunDesignAndRef, false};
  ScopedValue<bool> m_report{g_bReportResult, false};
};

TEST_F(CalcQHeatReport, CellsOfTheTemplateHoldTheEngineFigures) {
  m_e.m_dModCoefs[3] = 14.5; // the limit shown as Qh
  ASSERT_TRUE(m_e.Evaluate()) << m_out.Text();
  MessageBoxRecorder boxes({IDYES});
  ASSERT_TRUE(m_e.ReportResult());
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "是否将计算结果输出到Excel？");
  EXPECT_NE(m_out.Text().find(" 完成\n"), std::string::npos) << m_out.Text();
  std::shared_ptr<office::ExcelApp> app = office::ActiveExcelApp();
  ASSERT_TRUE(app);
  ASSERT_EQ(app->WorkbookCount(), 1);
  const std::string saved = m_tmp.File("out.xlsx");
  app->WorkbookItem(1)->SaveAs(saved);
  office::Workbook back;
  back.Load(saved);
  auto cell = [&](int sheet, int r, int c) { return back.Sheet(sheet).Cells(r, c).Text(); };
  auto num = [&](int sheet, int r, int c) { return std::atof(cell(sheet, r, c).c_str()); };
  EXPECT_NEAR(num(1, 1, 1), kA0, 1e-9);
  EXPECT_NEAR(num(1, 2, 1), kZ, 1e-9);
  EXPECT_NEAR(num(1, 3, 1), kTe, 1e-9);
  EXPECT_NEAR(num(1, 4, 1), 353.0163 / (kTe + 273.15), 1e-4);
  EXPECT_NEAR(num(1, 5, 1), 14.5, 1e-9);
  EXPECT_NEAR(num(1, 6, 1), 3.0 / 30.0, 1e-5) << "south: a 2 × 1.5 window in 10 × 3";
  EXPECT_NEAR(num(1, 7, 1), EcfBox::kWinSC, 1e-5);
  EXPECT_EQ(cell(1, 8, 1), "") << "the reference name is not the design building's";
  EXPECT_NEAR(num(2, 1, 2), -2.0, 1e-9) << "t by name";
  EXPECT_EQ(cell(2, 3, 2), "1") << "NumFloor by sheet, column and row";
  // The wall row: K·F as the hand balance; the window's radiation row; the filtered roof no row.
  EXPECT_NEAR(num(1, 10, 3) * num(1, 10, 4), BoxWallKA(), 1e-3);
  EXPECT_NEAR(num(1, 10, 4), 23 + 27 + 24 + 28.5, 1e-4);
  EXPECT_FALSE(cell(1, 10, 2).empty()) << "the wall's construction name";
  EXPECT_NEAR(num(1, 11, 3), EcfBox::kWinK, 1e-6);
  EXPECT_NEAR(num(1, 20, 5), 5.5, 1e-6);
  EXPECT_NEAR(num(1, 20, 6), 100.0, 1e-9);
  EXPECT_EQ(cell(1, 12, 3), "");
  EXPECT_EQ(cell(1, 12, 4), "");
}

TEST_F(CalcQHeatReport, EvaluationMethodExportsOnlyInADesignAndReferenceRun) {
  WriteStd(1);
  ASSERT_TRUE(m_e.Evaluate());
  {
    MessageBoxRecorder boxes;
    EXPECT_TRUE(m_e.ReportResult());
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_EQ(office::RunningProgramCount(), 0);
  }
  // In a pair: the design building asks and opens the workbook; the reference building writes its
  // figures into the same workbook without asking.
  g_bRunDesignAndRef = true;
  MessageBoxRecorder boxes({IDYES});
  m_e.m_iBldgKind = SEnergySimulator::kDesign;
  ASSERT_TRUE(m_e.ReportResult());
  ASSERT_TRUE(m_e.Evaluate());
  m_e.m_iBldgKind = SEnergySimulator::kReference;
  ASSERT_TRUE(m_e.ReportResult());
  EXPECT_EQ(boxes.Calls().size(), 1u);
  std::shared_ptr<office::ExcelApp> app = office::ActiveExcelApp();
  ASSERT_TRUE(app);
  ASSERT_EQ(app->WorkbookCount(), 1);
  const std::string saved = m_tmp.File("pair.xlsx");
  app->WorkbookItem(1)->SaveAs(saved);
  office::Workbook back;
  back.Load(saved);
  EXPECT_NEAR(std::atof(back.Sheet(1).Cells(1, 1).Text().c_str()), kA0, 1e-9);
  EXPECT_NEAR(std::atof(back.Sheet(1).Cells(8, 1).Text().c_str()), kA0, 1e-9) << "RefA0";
  // A reference run whose design run made no workbook writes nothing.
  office::QuitAllPrograms();
  m_e.m_iBldgKind = SEnergySimulator::kDesign;
  {
    MessageBoxRecorder no({IDNO});
    ASSERT_TRUE(m_e.ReportResult());
  }
  m_e.m_iBldgKind = SEnergySimulator::kReference;
  ASSERT_TRUE(m_e.ReportResult());
  EXPECT_EQ(office::RunningProgramCount(), 0);
}

} // namespace
