// CVesStdSettingTest.cpp - the standard's defaults, whole copies and resets, and its queries.
#include "core/CoreTestContext.h"
#include "settings/CVesStdSetting.h"

#include "SettingsTestUtil.h"
#include "StdTestFiles.h"

#include "library/TMatLayer.h"
#include "library/TMatStruct.h"
#include "library/TMaterial.h"
#include "library/TStructLib.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace {

class StdSettingTest : public ::testing::Test {
protected:
  CVesStdSetting LoadText(const std::string& text, const std::string& name = "a.std") {
    EXPECT_TRUE(m_root.Write("sys/STD/" + name, text));
    CVesStdSetting s;
    EXPECT_TRUE(s.LoadFromFile(m_root.Dir() + "/sys/STD/" + name));
    return s;
  }
  TempInstall m_root;
};

TEST_F(StdSettingTest, NewStandardHasTheDocumentedDefaults) {
  CVesStdSetting s;
  EXPECT_EQ(s.GetLTMethods(), std::vector<int>{0});
  EXPECT_TRUE(s.CalcOutFreshAirLoad());
  EXPECT_FALSE(s.IsDewCheckNoRe() || s.IsDoe2WinK() || s.IsDoe2AreaEx() || s.AdjStrucByOld() || s.CalcInsulationEnc() ||
               s.ShowOtherEnergyTypeUnderDorn() || s.DoNotAutoAddTotalEnergy() || s.WithoutHeatingRoomNeedExtEnc() ||
               s.CalcVentFansEnergy() || s.CalcMiscEquipEnergy() || s.NotAllowCalcTwiceForUserInputShading());
  EXPECT_FALSE(s.IfCtrlShowFlagValid());
  EXPECT_EQ(s.SpecifiedSystemType(), -1);
  EXPECT_EQ(s.GetScAbItems(), nullptr);
  EXPECT_FLOAT_EQ(s.GetMaxSupplyT(), FLT_MIN);
  EXPECT_FLOAT_EQ(s.GetMinSupplyT(), FLT_MAX);
  EXPECT_EQ(s.GetGrdKDataFile(), "地面K_严寒寒冷2010.txt");
  EXPECT_EQ(s.GetPowerIndexTemplate(), "耗电指数模板.xlt");
  EXPECT_EQ(s.GetDotEnergyEfficienyResult(), "能效计算结果.doc");
  const double r[] = {0.04, 0.11, 0.04, 0.04, 0.11, 0.11, 0.11};
  for (int i = 0; i < CVesStdSetting::R_COUNT; ++i)
    EXPECT_DOUBLE_EQ(s.GetSurfaceR(i), r[i]);
  const CHeatConJudge& j = s.GetHeatConJudge();
  EXPECT_EQ(j.m_clrHeatIns, 128u);
  EXPECT_EQ(j.m_clrCons, 128u | 128u << 16);
  EXPECT_EQ(j.m_clrHeatInsCons, 128u << 8);
  EXPECT_EQ(s.GetSealLevelStandardWin(), "《建筑外窗气密性能分级及检测方法》（GB/T 7107-2002）");
  EXPECT_EQ(s.GetSealLevelStandardCurt(), "《建筑幕墙性能分级》（GB/T 15225-94）");
  ACPeriodSetting p = s.GetHeatCoolPeriod();
  EXPECT_EQ(p.m_p1.m_start.m_month * 100 + p.m_p1.m_start.m_day, 1130);
  EXPECT_EQ(p.m_p1.m_end.m_month * 100 + p.m_p1.m_end.m_day, 228);
  EXPECT_EQ(p.m_p2.m_start.m_month * 100 + p.m_p2.m_start.m_day, 614);
  EXPECT_EQ(p.m_p2.m_end.m_month * 100 + p.m_p2.m_end.m_day, 831);
}

// A standard must never carry anything of the one loaded before it: Reset clears names, rule files,
// the bridge library and every list, and a load starts from that state.
TEST_F(StdSettingTest, ResetClearsEverythingALoadSets) {
  CVesStdSetting s = LoadText(RichStdText());
  ASSERT_EQ(s.GetStdName(), "甲标准");
  s.Reset();
  EXPECT_EQ(s, CVesStdSetting());
  EXPECT_EQ(s.GetStdName(), "");
  EXPECT_EQ(s.GetStdDesc(), "");
  EXPECT_EQ(s.GetRuleFile(), "");
  EXPECT_EQ(s.GetPerfRuleFile(), "");
  EXPECT_EQ(s.GetAuditRuleFile(), "");
  EXPECT_EQ(s.GetLinearThermalLib(), "");
  EXPECT_TRUE(s.GetShadeFilter().empty());
  EXPECT_TRUE(s.GetAddRRoof().empty());
  EXPECT_FALSE(s.IsBayBoards());
  EXPECT_EQ(s.GetAbsorbModiMethod(), 0);

  ASSERT_TRUE(m_root.Write("sys/STD/b.std", "[标准概况]\n建筑类型=公共建筑\n"));
  CVesStdSetting loaded = LoadText(RichStdText());
  ASSERT_TRUE(loaded.LoadFromFile(m_root.Dir() + "/sys/STD/b.std"));
  EXPECT_EQ(loaded, LoadText("[标准概况]\n建筑类型=公共建筑\n", "c.std"));
}

// Assignment copies every field: a copy of a fully loaded standard equals it, deep tables included,
// and copying another standard over it leaves nothing of the first.
TEST_F(StdSettingTest, AssignmentCopiesEveryField) {
  CVesStdSetting rich = LoadText(RichStdText());
  CVesStdSetting copy;
  copy = rich;
  EXPECT_EQ(copy, rich);
  ASSERT_NE(copy.GetScAbItems(), nullptr);
  EXPECT_NE(copy.GetScAbItems(), rich.GetScAbItems()); // a deep copy, not a shared table
  EXPECT_EQ(copy.GetPlusEnergy(true), rich.GetPlusEnergy(true));
  EXPECT_EQ(copy.GetHeatCoolPeriod().m_p1.m_start.m_day, 14);
  EXPECT_EQ(copy.GetAbsorbModiMethod(), 3);
  EXPECT_EQ(copy.GetLinearThermalLib(), "线性库.lib");
  EXPECT_TRUE(copy.IsBayGlass());

  CVesStdSetting plain = LoadText("[标准概况]\n标准名称=乙\n[报审表]\n乙表=乙.doc\n", "b.std");
  copy = plain;
  EXPECT_EQ(copy, plain);
  EXPECT_EQ(copy.GetAuditTabItems(), (std::vector<CAuditTabItem>{{"乙表", "乙.doc", ""}}));
  EXPECT_EQ(copy.GetScAbItems(), nullptr);
  EXPECT_TRUE(copy.GetShadeFilter().empty());
  EXPECT_EQ(copy.GetLinearThermalLib(), "");

  // Save-and-restore through g_stdSet, as an evaluation under another standard does it.
  ScopedValue<CVesStdSetting> applied(CVesStdSetting::g_stdSet);
  CVesStdSetting::g_stdSet = rich;
  CVesStdSetting saved = CVesStdSetting::g_stdSet;
  CVesStdSetting::g_stdSet = plain;
  CVesStdSetting::g_stdSet = saved;
  EXPECT_EQ(CVesStdSetting::g_stdSet, rich);
}

TEST_F(StdSettingTest, DefaultKeyAliasesAreAddedOnlyForMissingKeys) {
  CVesStdSetting s;
  s.EnsureDefaultKeyAlias();
  struct Pair {
    const char* key;
    const char* alias;
  };
  const Pair pairs[] = {{"梁柱", "热桥柱"},
                        {"栏板", "阳台栏板"},
                        {"接触室外底板", "阳台底板"},
                        {"接触室外顶板", "阳台顶板"},
                        {"控温与非控温空间隔墙", "控温与非控温隔墙"},
                        {"分户墙", "户间隔墙"},
                        {"户墙", "楼梯间隔墙"},
                        {"楼板", "控温房间楼板"},
                        {"控温与非控温空间楼板", "控温与非控温楼板"},
                        {"封闭阳台门", "封闭阳台隔门"},
                        {"内墙", "控温房间隔墙"}};
  ASSERT_EQ(s.GetStructGrpAliases().size(), 11u);
  for (const Pair& p : pairs) {
    EXPECT_EQ(s.StructGrpKey2Alias(p.key), p.alias);
    EXPECT_EQ(s.StructGrpAlias2Key(p.alias), p.key);
  }
  EXPECT_EQ(s.StructGrpKey2Alias("外墙"), "外墙"); // unknown keys map to themselves
  EXPECT_EQ(s.StructGrpKey2Alias("非周边地面"), "非周边地面");
  s.EnsureDefaultKeyAlias();
  EXPECT_EQ(s.GetStructGrpAliases().size(), 11u);
}

TEST_F(StdSettingTest, ClimateZoneLookupByProvinceAndCity) {
  CVesStdSetting s = LoadText("[气候区]\n广东省-深圳=夏热冬暖,南区\n广东-广州=夏热冬暖\n");
  struct Case {
    const char* text;
    const char* region; // null: no zone
  };
  const Case cases[] = {{"广东-深圳", "夏热冬暖"}, {"广东省-深圳", "夏热冬暖"}, {"广东省-广州", "夏热冬暖"},
                        {"广东深圳", nullptr},     {"广西-深圳", nullptr},      {"广东-深圳-南山", nullptr},
                        {"广东-深", nullptr}};
  for (const Case& c : cases) {
    const SiteClimaticZone* z = s.GetSiteClimaticZone(c.text);
    if (!c.region) {
      EXPECT_EQ(z, nullptr) << c.text;
      continue;
    }
    ASSERT_NE(z, nullptr) << c.text;
    EXPECT_EQ(z->m_sRegion, c.region);
  }
  EXPECT_EQ(s.GetSiteClimaticZone("广东-深圳")->m_sSubRegion, "南区");
}

TEST_F(StdSettingTest, AutoEnergyTypeFollowsTheParentStandard) {
  // Code 8 (JGJ26-2018) is a heating standard as its predecessors of JGJ 26; 9 is no code.
  const int expected[] = {7, 10, 4, 1, 7, 4, 10, 1, 10, 7};
  CVesStdSetting s;
  for (int code = 0; code <= 9; ++code) {
    s.SetParentStd(code);
    EXPECT_EQ(s.GetAutoEnType(), expected[code]) << code;
  }
}

int g_cVesStdSettingProjectType = 0;
int g_energyKind = 0;
bool CVesStdSettingFakeWorkSet(SCurWorkSetInfo& info) {
  info.iProjectType = g_cVesStdSettingProjectType;
  info.iEnergyKind = g_energyKind;
  return true;
}

TEST_F(StdSettingTest, BuildingUseNamesFallBackByProjectType) {
  CVesStdSetting s;
  EXPECT_EQ(s.GetBldUseTypeNames(), "居住建筑");
  TestSettings().workSetInfo = &CVesStdSettingFakeWorkSet;
  g_cVesStdSettingProjectType = 2;
  EXPECT_EQ(s.GetBldUseTypeNames(), "办公建筑,宾馆建筑,商场建筑,公建通用");
  EXPECT_EQ(s.GetBldUseTyNameArr(), (std::vector<std::string>{"办公建筑", "宾馆建筑", "商场建筑", "公建通用"}));
  g_cVesStdSettingProjectType = 1;
  EXPECT_EQ(s.GetBldUseTyNameArr().size(), 4u); // cached until Reset
  s.Reset();
  EXPECT_EQ(s.GetBldUseTyNameArr(), std::vector<std::string>{"居住建筑"});
  g_energyKind = 23;
  EXPECT_EQ(s.IsDesginLightDif(), 1);
  g_energyKind = 22;
  EXPECT_EQ(s.IsDesginLightDif(), 0);
  GlobalSettingsGuard settings;
  veskSet.SetTARN(1);
  EXPECT_EQ(s.IsDesginLightDif(), 1);
}

TEST_F(StdSettingTest, FiltersMatchSubstringsAndAnEmptyShadingFilterMatchesAll) {
  CVesStdSetting s;
  EXPECT_TRUE(s.IsScEq1RoomUsing("厨房"));
  EXPECT_TRUE(s.IsActiveShadeRoomUsing("厨房"));
  EXPECT_FALSE(s.FilterOut("楼梯间"));
  s.SetWinRatioFilterOut(" 楼梯 ，, 电梯 ");
  EXPECT_TRUE(s.FilterOut("1#楼梯间"));
  EXPECT_TRUE(s.FilterOut("电梯厅"));
  EXPECT_FALSE(s.FilterOut("卧室"));
}

TEST_F(StdSettingTest, FlagSetsSetAndClearBits) {
  CVesStdSetting s;
  s.SetOtherExtFlag(0x400 | 0x100, 1);
  EXPECT_FALSE(s.HasOtherExtFlag(0x400)); // never reported
  EXPECT_TRUE(s.HasOtherExtFlag(0x100));
  EXPECT_TRUE(s.IfShowOpeningGrdTopFlr());
  s.SetOtherExtFlag(0x100, 0);
  EXPECT_FALSE(s.IfShowOpeningGrdTopFlr());
  s.SetCtrlShowFlag(-1, 0); // every bit cleared: a given, empty set
  EXPECT_TRUE(s.IfCtrlShowFlagValid());
  s.SetCalcOutFreshAirLoad(false);
  EXPECT_FALSE(s.CalcOutFreshAirLoad());
}

} // namespace

namespace {

TEST(HeatConJudgeTest, InsulationAndBearingLayersAtTheirMinimums) {
  CHeatConJudge j; // 0.15 m²·K/W; 200 kg/m² and 120 mm
  struct Case {
    double r;
    bool insulation;
  };
  // By full value: 0.1495 falls short of the minimum though it reads 0.150 at 3 decimals.
  for (const Case& c : {Case{0.15, true}, Case{0.1495, false}, Case{0.1494, false}, Case{2.0, true}, Case{0, false}})
    EXPECT_EQ(j.IsHeatInsR(c.r), c.insulation) << c.r;
  struct Bearing {
    double weight;
    int thick;
    bool bearing;
  };
  for (const Bearing& c : {Bearing{200, 120, true}, Bearing{199.9995, 120, false}, Bearing{200.0001, 120, true},
                           Bearing{480, 119, false}, Bearing{480, 240, true}})
    EXPECT_EQ(j.IsConsWeightThick(c.weight, c.thick), c.bearing) << c.weight << " " << c.thick;
}

} // namespace

namespace {

TEST(HeatConJudgeTest, LayersOfAConstructionAreJudgedByTheirValues) {
  CHeatConJudge j;
  EXPECT_FALSE(j.IsHeatInsMatLay(nullptr));
  EXPECT_FALSE(j.IsConsMatLay(nullptr));
  TMaterial insulation("保温板");
  insulation.SetConductivity(0.04); // W/(m·K)
  insulation.SetDensity(30);
  insulation.SetHeatStoreCoef(0.36); // W/(m²·K); a material without S is ignored by the layer
  TMaterial concrete("钢筋混凝土");
  concrete.SetConductivity(1.74);
  concrete.SetDensity(2500); // kg/m³
  concrete.SetHeatStoreCoef(17.2);
  struct Case {
    TMaterial* mat;
    int thick;       // mm
    bool insulation; // R = thick / 1000 / λ reaches 0.15
    bool bearing;    // weight = thick / 1000 × density reaches 200 and thick reaches 120
  };
  const Case cases[] = {{&insulation, 6, true, false},  // R 0.15
                        {&insulation, 5, false, false}, // R 0.125
                        {&concrete, 120, false, true},  // 300 kg/m², R 0.069
                        {&concrete, 80, false, false},  // 200 kg/m² but only 80 mm
                        {nullptr, 200, false, false}};  // no material: R and weight 0
  for (const Case& c : cases) {
    TMatLayer layer;
    layer.SetMaterial(c.mat, false);
    layer.SetThick(c.thick);
    EXPECT_EQ(j.IsHeatInsMatLay(&layer), c.insulation) << c.thick;
    EXPECT_EQ(j.IsConsMatLay(&layer), c.bearing) << c.thick;
  }
}

} // namespace

namespace {

TStructLib* g_lib = nullptr;
bool WorkSetWithLib(SCurWorkSetInfo& info) {
  info.pStructLib = g_lib;
  return true;
}

TEST(StdStructNamesTest, FirstConstructionOfAnAliasedGroupTakesTheAliasName) {
  TempInstall root;
  TStructLib lib("构造库");
  auto addGroup = [&](const std::string& name, std::vector<std::string> children, bool subGroupFirst) {
    auto* g = new TItemGroup(name);
    if (subGroupFirst)
      g->AddTail(new TItemGroup("子组"));
    for (const std::string& c : children) {
      auto* st = new TMatStruct;
      st->SetName(c);
      g->AddTail(st);
    }
    lib.AddTail(g);
    return g;
  };
  TItemGroup* beams = addGroup("梁柱", {"梁柱一", "梁柱二"}, true); // a sub-group is passed over
  TItemGroup* walls = addGroup("分户墙", {"普通墙", "分户墙二"}, false);
  TItemGroup* slabs = addGroup("楼板", {}, false);
  g_lib = &lib;
  TestSettings().workSetInfo = &WorkSetWithLib;
  CVesStdSetting s;
  s.EnsureDefaultKeyAlias();
  s.ModiStructNamesByAlias();
  beams->MoveTo(1);
  EXPECT_EQ(beams->GetCurData()->GetName(), "热桥柱构造一");
  beams->MoveTo(2);
  EXPECT_EQ(beams->GetCurData()->GetName(), "梁柱二");
  walls->MoveTo(0);
  EXPECT_EQ(walls->GetCurData()->GetName(), "普通墙"); // does not begin with the key
  walls->MoveTo(1);
  EXPECT_EQ(walls->GetCurData()->GetName(), "分户墙二");
  EXPECT_EQ(slabs->GetDataNum(), 0);
  g_lib = nullptr;
}

} // namespace
