// SCalMeanValueLTTest.cpp - the coefficient methods of linear thermal bridges on a fixture
// coefficient table in the standard's file format, against hand computations.
#include "model/SCalMeanValue.h"

#include "core/model/MeanFixture.h"
#include "core/settings/SettingsTestUtil.h"

#include "model/SEBuilding.h"
#include "model/SEDormer.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"
#include "settings/CVesStdSetting.h"

#include "support/MissingProviderCheck.h"
#include "QuantityFixture.h"
#include "support/ScopedGlobals.h"

#include "draftkernel/TDbDormer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Coefficients over K for walls of outside insulation: ordinary windows 1.1 at K 0.4 to 1.3 at K
// 0.8, bay windows 1.2 to 1.4; linear between.
const char* kCoefXml = R"(<?xml version="1.0" encoding="GB2312"?>
<LinearThermalLib Code="3">
  <Group Type="外保温">
    <Item Index="普通窗"><Data Thick="0.4" Tran="1.1"/><Data Thick="0.8" Tran="1.3"/></Item>
    <Item Index="凸窗"><Data Thick="0.4" Tran="1.2"/><Data Thick="0.8" Tran="1.4"/></Item>
  </Group>
  <Group Type="内保温">
    <Item Index="普通窗"><Data Thick="0.4" Tran="1.5"/></Item>
  </Group>
</LinearThermalLib>
)";

// A standard naming the coefficient file, with its bay-window ratio and table mode; the standard
// and the current working set are put back at the end.
class CoefficientMethods : public ::testing::Test {
protected:
  void LoadStandard(const std::string& heatBridgeSection) {
    ASSERT_TRUE(m_root.Write("sys/STD/coef.xml", kCoefXml));
    ASSERT_TRUE(m_root.Write("sys/STD/lt.std", "[热桥设置]\n" + heatBridgeSection));
    ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(m_root.Dir() + "/sys/STD/lt.std"));
  }
  void SetUp() override {
    TestSettings().workSet = &m_b.WorkSet();
    TestModel().extWallKLimit = [](SEBuilding*) { return 0.6; };
  }

  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet};
  TempInstall m_root;
  MeanBuilding m_b{1};
};

TEST_F(CoefficientMethods, CoefficientsReadAtTheLimitOfTheInsulationGroup) {
  LoadStandard("线性热桥修正系数文件=coef.xml\n");
  static SEBuilding* asked = nullptr;
  TestModel().extWallKLimit = [](SEBuilding* b) { asked = b; return 0.6; };
  double plain = 0.0, bay = 0.0;
  EXPECT_TRUE(GetTMScaleLTMethodCoefVal(plain, bay, &m_b.Building()));
  EXPECT_EQ(asked, &m_b.Building());
  EXPECT_NEAR(plain, 1.2, 1e-12);
  EXPECT_NEAR(bay, 1.3, 1e-12);
  double c = 0.0;
  EXPECT_TRUE(GetTMBJScaleLTMethodCoefVal(c, true, 0.5));
  EXPECT_NEAR(c, 1.25, 1e-12);
  // Inside insulation: the group has no bay-window item, which keeps its 1.0.
  m_b.WorkSet().m_linearThermalSet.SetHeatType(CLinearThermalType::HeatInside);
  EXPECT_FALSE(GetTMScaleLTMethodCoefVal(plain, bay, &m_b.Building()));
  EXPECT_NEAR(plain, 1.5, 1e-12);
  EXPECT_EQ(bay, 1.0);
  EXPECT_FALSE(GetTMBJScaleLTMethodCoefVal(c, true, 0.5));
  EXPECT_EQ(c, 1.0);
  // Sandwich insulation: no group at all.
  m_b.WorkSet().m_linearThermalSet.SetHeatType(CLinearThermalType::HeatSandwich);
  EXPECT_FALSE(GetTMScaleLTMethodCoefVal(plain, bay, &m_b.Building()));
  EXPECT_EQ(plain, 1.0);
  EXPECT_EQ(bay, 1.0);
}

TEST_F(CoefficientMethods, MissingTableOrLimitLeavesTheCoefficientsAtOne) {
  LoadStandard("线性热桥凸窗比=0.3\n"); // names no coefficient file
  double plain = 0.0, bay = 0.0, c = 0.0;
  EXPECT_FALSE(GetTMScaleLTMethodCoefVal(plain, bay, &m_b.Building()));
  EXPECT_EQ(plain, 1.0);
  EXPECT_EQ(bay, 1.0);
  EXPECT_FALSE(GetTMBJScaleLTMethodCoefVal(c, false, 0.5));
  EXPECT_EQ(c, 1.0);
  LoadStandard("线性热桥修正系数文件=coef.xml\n");
  {
    // Without the model's context the limit cannot be had: reported, and no coefficient.
    ScopedProvider<IModelContext> none(g_ModelContext, nullptr);
    ExpectMissingProvider expect;
    EXPECT_FALSE(GetTMScaleLTMethodCoefVal(plain, bay, &m_b.Building()));
    EXPECT_EQ(plain, 1.0);
    EXPECT_EQ(bay, 1.0);
  }
  TestSettings().workSet = nullptr; // no working set: no insulation type
  EXPECT_FALSE(GetTMScaleLTMethodCoefVal(plain, bay, &m_b.Building()));
}

// Scale method: walls that carry bay windows ×1.3, walls with other openings ×1.2 (read at the
// limit 0.6); walls without openings, inner walls and roofs unscaled.
TEST_F(CoefficientMethods, ScaleMethodScalesTheWallsThatCarryWindows) {
  LoadStandard("线性热桥修正系数文件=coef.xml\n");
  SEWall* withWin = m_b.AddWall(0, Vesk::kSouth, 1);
  m_b.AddWindow(withWin, SEEnclosure::kExtWindow, 5);
  SEWall* withBay = m_b.AddWall(0, Vesk::kSouth, 1);
  withBay->SetFeature(SEEnclosure::kHasBayWindow, true);
  SEWall* plainWall = m_b.AddWall(0, Vesk::kSouth, 1);
  SEWall* inner = m_b.AddWall(0, Vesk::kSouth, 1);
  inner->SetEnclosureType(SEEnclosure::kInnerWall);
  m_b.AddWindow(inner, SEEnclosure::kInnerWindow, 5);
  SEFloor* roof = m_b.AddRoof(0, 3);
  SCalMeanValue list;
  list.Append(NewItem(withWin, 10.0, 0.5));
  list.Append(NewItem(withBay, 10.0, 0.5));
  list.Append(NewItem(plainWall, 10.0, 0.5));
  list.Append(NewItem(inner, 10.0, 0.5));
  list.Append(NewItem(roof, 10.0, 0.4));
  double w = 0.0;
  const double expected = (10 * 0.5 * 1.2 + 10 * 0.5 * 1.3 + 10 * 0.5 + 10 * 0.5 + 10 * 0.4) / 50.0;
  EXPECT_NEAR(list.CalMeanValueScaleLTK(w), expected, 1e-12);
  EXPECT_NEAR(w, 50.0, 1e-12);
  SCalMeanValue empty;
  EXPECT_EQ(empty.CalMeanValueScaleLTK(w), 0.0);
  EXPECT_EQ(w, 0.0);
}

// Table, roof and total-scale forms on a mean K of 0.5 over 20 m² (no bay-window share known).
TEST_F(CoefficientMethods, TableRoofAndTotalScaleForms) {
  const struct {
    const char* section;
    double table, roof, total;
  } cases[] = {
      // The total-scale form reads at the mean with table mode 1, at the limit 0.6 otherwise.
      {"线性热桥修正系数文件=coef.xml\n线性热桥查表=1\n", 1.15 * 0.5, 1.1 * 0.5, 1.15 * 0.5},
      {"线性热桥修正系数文件=coef.xml\n线性热桥查表=0\n", 1.15 * 0.5, 1.1 * 0.5, 1.2 * 0.5},
      {"线性热桥查表=1\n", 0.5, 1.1 * 0.5, 0.5}, // no table: unscaled
  };
  for (const auto& c : cases) {
    LoadStandard(c.section);
    SCalMeanValue list;
    list.Append(NewItem(m_b.AddWall(0, Vesk::kSouth, 1), 10.0, 0.6));
    list.Append(NewItem(m_b.AddWall(0, Vesk::kSouth, 1), 10.0, 0.4));
    double w = 0.0;
    EXPECT_NEAR(list.CalMeanValueBJScaleLTK(w), c.table, 1e-12) << c.section;
    EXPECT_NEAR(w, 20.0, 1e-12);
    EXPECT_NEAR(list.CalMeanValueBJScaleLTKRoof(w), c.roof, 1e-12) << c.section;
    EXPECT_NEAR(list.CalMeanValueTolScaleLTK(w), c.total, 1e-12) << c.section;
  }
  SCalMeanValue tiny;
  tiny.Append(NewItem(nullptr, 1e-7, 0.5));
  double w = 0.0;
  EXPECT_EQ(tiny.CalMeanValueBJScaleLTK(w), 0.0);
  EXPECT_EQ(tiny.CalMeanValueBJScaleLTKRoof(w), 0.0);
  EXPECT_EQ(tiny.CalMeanValueTolScaleLTK(w), 0.0);
}

// The table method asks the building of the first item for its bay-window share ("凸窗外窗比"): from
// 0.30 (at 2 decimals) the bay-window coefficient applies; the roof form asks for the area of its
// windows facing up.
TEST_F(CoefficientMethods, TheBuildingsBayWindowShareChoosesTheCoefficient) {
  class ShareBuilding : public SEBuilding {
  public:
    using SEBuilding::CalAttrib;
    int CalAttrib(const std::string& key, double& value) override {
      asked.push_back(key);
      if (key != "凸窗外窗比")
        return -1;
      value = share;
      return 1;
    }
    double share = 0.0;
    std::vector<std::string> asked;
  };
  LoadStandard("线性热桥修正系数文件=coef.xml\n线性热桥查表=1\n");
  ShareBuilding b;
  b.SetWorkSet(&m_b.WorkSet());
  SEStorey* storey = NewStorey(&b);
  storey->SetStoreyIndex(1);
  b.GetStoreys().Append(storey);
  SEWall* wall = NewWall(&b);
  wall->SetStorey(storey);
  wall->SetCatalog(SEWall::kCatalogExterior);
  wall->SetOrientType(Vesk::kSouth);
  wall->SetStructureId(1);
  storey->AddWall(wall);
  // K 0.5 lies a quarter of the way from 0.4 to 0.8: ordinary windows 1.15, bay windows 1.25 from a
  // share of 0.30 by its full value (0.295 falls short).
  const struct {
    double share, coefficient;
  } cases[] = {{0.0, 1.15}, {0.29, 1.15}, {0.295, 1.15}, {0.3, 1.25}, {0.6, 1.25}};
  for (const auto& c : cases) {
    b.share = c.share;
    b.asked.clear();
    SCalMeanValue list;
    list.Append(NewItem(wall, 10.0, 0.5));
    double w = 0.0;
    EXPECT_NEAR(list.CalMeanValueBJScaleLTK(w), c.coefficient * 0.5, 1e-12) << c.share;
    EXPECT_EQ(b.asked, std::vector<std::string>{"凸窗外窗比"});
    // No window faces up: the roof factor of a roof without skylights.
    EXPECT_NEAR(list.CalMeanValueBJScaleLTKRoof(w), 1.1 * 0.5, 1e-12);
  }
  // A dormer's window faces up in the model but is no skylight: the roof keeps the factor of a roof
  // without skylights.
  TDbDormer e;
  SetTestDormer(e, XPoint(0, 0, 0));
  storey->GetDormersW().Append(new SEDormer(&e, storey));
  ASSERT_GT(b.CalWinArea(Vesk::kUp), 1e-5) << "the model counts the dormer's window up";
  SCalMeanValue list;
  list.Append(NewItem(wall, 10.0, 0.5));
  double w = 0.0;
  EXPECT_NEAR(list.CalMeanValueBJScaleLTKRoof(w), 1.1 * 0.5, 1e-12);
}

// The bay-window share compares by its full value: 0.295 falls short of 0.30 though it reads 0.30 at
// two decimals, 0.304 exceeds it; at the standard's ratio only comparison mode 1 counts bay windows.
// The roof takes 1.2 from a skylight area above 1e-5 m².
TEST(CoefficientDecisions, BayWindowShareAndRoofFactor) {
  const struct {
    double share;
    bool counts;
  } table[] = {{0.295, false}, {0.3, true}, {0.294, false}, {0.0, false}, {0.8, true}, {0.1 + 0.2, true}};
  for (const auto& t : table)
    EXPECT_EQ(SCalMeanValue::BayWinShareCounts(t.share), t.counts) << t.share;
  const struct {
    double share, ratio;
    int mode;
    bool counts;
  } total[] = {{0.3, 0.3, 1, true},   {0.3, 0.3, 0, false},  {0.305, 0.31, 0, false}, {0.304, 0.3, 0, true},
               {0.31, 0.3, 0, true},  {0.29, 0.3, 1, false}, {0.295, 0.3, 1, false}};
  for (const auto& t : total)
    EXPECT_EQ(SCalMeanValue::BayWinShareCounts(t.share, t.ratio, t.mode), t.counts) << t.share << " " << t.mode;
  EXPECT_EQ(SCalMeanValue::RoofLTFactor(0.0), 1.1);
  EXPECT_EQ(SCalMeanValue::RoofLTFactor(0.00001), 1.1);
  EXPECT_EQ(SCalMeanValue::RoofLTFactor(0.00002), 1.2);
  EXPECT_EQ(SCalMeanValue::RoofLTFactor(0.5), 1.2);
}

} // namespace
