// QhQrGuizhouTest.cpp - the Guizhou consumption engine on a box building: qH, q_HT, q_INF, the peak
// hour qR and the result map against the standard's formulas evaluated here from the box's
// dimensions, its constructions, the city record and constant radiation tables; the engine's
// refusals of a zero building area and of a missing radiation table.
#include "QhQrBoxFixture.h"

#include "provincial/CCalcQhQr.h"
#include "provincial/CSRSubTableSet_Prov.h"
#include "provincial/DesignDayState.h"
#include "support/ScopedGlobals.h"
#include "ItemTestUtil.h"

#include "model/SSimResults.h"
#include "rules/framework/CReportRule.h"

#include "base/AdsOut.h"

#include <gtest/gtest.h>

#include <string>

#include <algorithm>
#include <cmath>
#include <limits>

// The tests of this file and the names they take from their suite's namespace.
namespace QhQrGuizhouCases {

namespace {

using namespace qhqrtest;

constexpr double kTe = -1.3, kTwp = 26.3, kTwg = 30.1, kP = 887.8;

const std::initializer_list<std::pair<const char*, double>> kQhQrGuizhouCity = {
    {"v3", 26.58}, {"v6", kP}, {"v9", kTe}, {"v14", kTwg}, {"v15", kTwp}};

// Hourly gains are compared to 1e-6 of their size: the β table is stored in single precision.
constexpr double kRel = 1e-6;

double Rho(double t) { return kP / 1013.25 * 1.2 / (1.0 + 0.0036609921288669233 * t); }
double Te(int h) { return kTwp + kBeta[h] * (kTwg - kTwp) / 0.52; }

class QhQrGuizhou : public ::testing::Test {
protected:
  void SetUp() override {
    m_inst.Write("SunRadGZ.ini", ConstantSunRadTable(4));
    MakeSunRadSets();
    m_box.SetCity("贵州", "贵阳", 13001, kQhQrGuizhouCity);
    m_box.Build();
    m_engine.SetBuilding(&m_box.Building());
  }
  void TearDown() override {
    m_engine.ClearLists();
    FreeSunRadSets();
  }
  // Prepare, Run and Evaluate with the result types asked.
  bool Go(std::initializer_list<SSimRes::Type> asked) {
    m_engine.m_Results.clear();
    for (SSimRes::Type t : asked)
      m_engine.m_Results.SetValue(t, 0.0);
    return m_engine.Prepare() && m_engine.Run() && m_engine.Evaluate();
  }

  provtest::ScratchInstall m_inst;
  ScopedValue<SDesignDayState> m_state{g_DesignDay};
  ScopedValue<CReportRule*> m_rule{CReportRule::g_pCurRule, nullptr};
  AdsOutCapture m_out;
  QhQrBox m_box;
  CCalcQhQr m_engine;
};

TEST_F(QhQrGuizhou, KeysAndResultTypes) {
  EXPECT_STREQ(m_engine.GetKey(), "QhQr贵州");
  EXPECT_STREQ(m_engine.GetDesc(), "耗热量耗冷量计算器(贵州)");
  SSimResTypeSet types;
  m_engine.InsertRes(types);
  EXPECT_EQ(types.size(), 2u);
  EXPECT_TRUE(types.contains(SSimRes::qH));
  EXPECT_TRUE(types.contains(SSimRes::qR));
}

TEST_F(QhQrGuizhou, HeatingIndexIsTransmissionPlusInfiltrationLessInternalGain) {
  ASSERT_TRUE(Go({SSimRes::qH, SSimRes::qR, SSimRes::Area})) << m_out.Text();
  const double sumKA = m_box.Wall().OnlyGetUValue() * m_box.WallAreaTotal() +
                       m_box.Roof().OnlyGetUValue() * QhQrBox::kRoofArea + QhQrBox::kWinK * m_box.WinAreaTotal();
  EXPECT_NEAR(m_engine.GetSumKA(), sumKA, 1e-6);
  const double qHT = sumKA * (18.0 - kTe) / QhQrBox::kArea;
  const double v = QhQrBox::kVolume * 0.60;
  const double qInf = (18.0 - kTe) * 0.28 * Rho(kTe) * 1.0 * v / QhQrBox::kArea;
  EXPECT_NEAR(m_engine.GetQHT(), qHT, 1e-9);
  EXPECT_NEAR(m_engine.GetQInf(), qInf, 1e-9);
  EXPECT_NEAR(m_engine.GetQH(), qHT + qInf - 3.8, 1e-9);
  EXPECT_NEAR(m_engine.m_Results.GetResult(SSimRes::qH), qHT + qInf - 3.8, 1e-9);
  EXPECT_DOUBLE_EQ(m_engine.m_Results.GetResult(SSimRes::Area), QhQrBox::kArea);
}

TEST_F(QhQrGuizhou, AHeatedStairwellRaisesTheVentilationVolume) {
  m_box.Env().SetBitInf(CCurEnvSetting::BI_STAIRWELL_HEATED, 1);
  ASSERT_TRUE(Go({SSimRes::qH}));
  EXPECT_NEAR(m_engine.GetVolume(), QhQrBox::kVolume * 0.65, 1e-9);
  EXPECT_NEAR(m_engine.GetQInf(), (18.0 - kTe) * 0.28 * Rho(kTe) * QhQrBox::kVolume * 0.65 / QhQrBox::kArea, 1e-9);
}

TEST_F(QhQrGuizhou, CoolingIndexTakesThePeakHourOfTheEnvelopeGains) {
  ASSERT_TRUE(Go({SSimRes::qH, SSimRes::qR}));
  double peak = std::numeric_limits<double>::lowest();
  int peakHour = -1;
  for (int h = 0; h < 24; ++h) {
    double a = 0.0;
    for (int o = 0; o < 4; ++o)
      a += OpaqueGain(m_box.Wall(), m_box.WallArea(o), h, Te, true);
    a += OpaqueGain(m_box.Roof(), QhQrBox::kRoofArea, h, Te, true);
    const double b = QhQrBox::kWinK * m_box.WinAreaTotal() * (Te(h) - 26.0);
    const bool sun = h >= 6 && h <= 18;
    const double d = sun ? m_box.WinAreaTotal() * kWinS * QhQrBox::kWinSC : 0.0;
    // Direct sun on the windows in front of it, diffuse on all.
    double sunlit = 0.0;
    for (int o = 0; o < 4; ++o)
      if (SunInFront(o, h, 26.58))
        sunlit += m_box.WinArea(o);
    const double e = sun ? sunlit * kWinZ * QhQrBox::kWinSC : 0.0;
    EXPECT_NEAR(m_engine.GetHourA(h), a, kRel * (1.0 + std::abs(a))) << h;
    EXPECT_NEAR(m_engine.GetHourB(h), b, kRel * (1.0 + std::abs(b))) << h;
    EXPECT_NEAR(m_engine.GetHourD(h), d, 1e-6) << h;
    EXPECT_NEAR(m_engine.GetHourE(h), e, 1e-6) << h;
    EXPECT_NEAR(m_engine.GetHourC(h), d + e, 1e-6) << h;
    if (a + b + d + e > peak) {
      peak = a + b + d + e;
      peakHour = h;
    }
  }
  EXPECT_EQ(m_engine.GetPeakHour(), peakHour);
  EXPECT_NEAR(m_engine.GetQmax(), peak, kRel * (1.0 + std::abs(peak)));
  const double qInfC = (kTwg - 26.0) * 0.28 * Rho(kTwg) * 1.0 * QhQrBox::kVolume * 0.60 / QhQrBox::kArea;
  const double qR = peak / QhQrBox::kArea + qInfC + 3.8;
  EXPECT_NEAR(m_engine.GetQR(), qR, 1e-6);
  EXPECT_NEAR(m_engine.m_Results.GetResult(SSimRes::qR), qR, 1e-6);
}

TEST_F(QhQrGuizhou, ABuildingWithoutWindowsHasNoSolarGain) {
  QhQrBox bare;
  for (SSide& s : bare.sides)
    s.winW = s.winH = 0.0;
  bare.SetCity("贵州", "贵阳", 13001, kQhQrGuizhouCity);
  bare.Build();
  m_engine.SetBuilding(&bare.Building());
  ASSERT_TRUE(Go({SSimRes::qR}));
  for (int h = 0; h < 24; ++h) {
    EXPECT_EQ(m_engine.GetHourC(h), 0.0) << h;
    EXPECT_EQ(m_engine.GetHourB(h), 0.0) << h;
  }
  m_engine.ClearLists();
}

TEST_F(QhQrGuizhou, ResultMapRules) {
  struct Case {
    std::initializer_list<SSimRes::Type> asked;
    bool qH, qR, area;
  } cases[] = {
      {{SSimRes::qH, SSimRes::qR, SSimRes::Area}, true, true, true},
      {{SSimRes::qH}, true, false, false},
      {{SSimRes::qR, SSimRes::Area}, false, true, true},
      {{SSimRes::Area}, false, false, true},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Go(c.asked));
    EXPECT_EQ(m_engine.m_Results.Has(SSimRes::qH), c.qH);
    EXPECT_EQ(m_engine.m_Results.Has(SSimRes::qR), c.qR);
    EXPECT_EQ(m_engine.m_Results.Has(SSimRes::Area), c.area);
    if (c.qH) {
      EXPECT_NEAR(m_engine.m_Results.GetResult(SSimRes::qH), m_engine.GetQH(), 1e-12);
    }
  }
  // Neither index asked: the area stays as it was (0), nothing is stored.
  ASSERT_TRUE(Go({SSimRes::Area}));
  EXPECT_EQ(m_engine.m_Results.GetResult(SSimRes::Area), 0.0);
  EXPECT_EQ(m_engine.m_Results.size(), 1u);
}

TEST_F(QhQrGuizhou, AZeroBuildingAreaFailsTheEvaluation) {
  // A building without storeys has no area, stored or computed.
  QhQrBox empty;
  empty.SetCity("贵州", "贵阳", 13001, kQhQrGuizhouCity);
  empty.Env().SetBuildingArea(0.0);
  m_engine.SetBuilding(&empty.Building());
  ASSERT_TRUE(m_engine.Prepare());
  ASSERT_TRUE(m_engine.Run());
  m_engine.m_Results.SetValue(SSimRes::qH, 0.0);
  EXPECT_FALSE(m_engine.Evaluate());
  EXPECT_NE(m_out.Text().find("建筑面积为0"), std::string::npos) << m_out.Text();
  EXPECT_EQ(m_engine.m_Results.GetResult(SSimRes::qH), 0.0);
}

// A window construction without a heat transfer coefficient would leave the window's loss and its
// conduction gain out: both indices are unknown (stored as 0, "not computed"), the lines naming the
// element's construction; the evaluation itself goes on.
TEST_F(QhQrGuizhou, AnElementWithoutKLeavesTheIndicesItEntersUnknown) {
  QhQrBox box;
  box.SetCity("贵州", "贵阳", 13001, kQhQrGuizhouCity);
  box.WorkSet().m_structLib.GetStruct(6, "外窗")->SetUValue(0.0);
  box.Build();
  m_engine.SetBuilding(&box.Building());
  ASSERT_TRUE(Go({SSimRes::qH, SSimRes::qR})) << m_out.Text();
  EXPECT_FALSE(m_engine.KnownQH().has_value());
  EXPECT_FALSE(m_engine.KnownQR().has_value());
  EXPECT_EQ(m_engine.m_Results.GetResult(SSimRes::qH), 0.0);
  EXPECT_EQ(m_engine.m_Results.GetResult(SSimRes::qR), 0.0);
  for (const char* index : {"耗热量指标", "耗冷量指标"})
    EXPECT_NE(m_out.Text().find(std::string("的构造'构造6'没有传热系数，") + index + "无法计算."), std::string::npos)
        << m_out.Text();
  m_engine.ClearLists();
  m_engine.SetBuilding(&m_box.Building());
  // The box as built has K everywhere: both indices known.
  ASSERT_TRUE(Go({SSimRes::qH, SSimRes::qR}));
  EXPECT_TRUE(m_engine.KnownQH().has_value());
  EXPECT_TRUE(m_engine.KnownQR().has_value());
}

// A climate value the city record leaves empty makes the indices it enters unknown (stored as 0,
// "not computed"), the line naming the city and the value; the others are still computed.
TEST_F(QhQrGuizhou, AnEmptyClimateColumnLeavesTheIndicesItEntersUnknown) {
  const struct {
    const char* field;
    bool qH, qR;
    const char* says;
  } cases[] = {
      {"v9", false, true, "城市'贵州-贵阳'没有采暖计算温度，耗热量指标无法计算."},
      {"v15", true, false, "城市'贵州-贵阳'没有夏季空调日平均温度，耗冷量指标无法计算."},
      {"v14", true, false, "城市'贵州-贵阳'没有夏季空调计算温度，耗冷量指标无法计算."},
      {"v6", false, false, "城市'贵州-贵阳'没有冬季大气压力，耗热量指标无法计算."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    QhQrBox box;
    box.SetCity("贵州", "贵阳", 13001, kQhQrGuizhouCity);
    CQxcsItemEx& rec = box.Env().GetMemberQXCS();
    ASSERT_TRUE(rec.SetFieldText(c.field, ""));
    rec.m_dValue[CQxcsItem::TextIndex(c.field)] = 0.0;
    box.Build();
    m_engine.SetBuilding(&box.Building());
    m_out.Clear();
    ASSERT_TRUE(Go({SSimRes::qH, SSimRes::qR})) << m_out.Text();
    EXPECT_EQ(m_engine.KnownQH().has_value(), c.qH) << m_out.Text();
    EXPECT_EQ(m_engine.KnownQR().has_value(), c.qR) << m_out.Text();
    if (!c.qH) {
      EXPECT_EQ(m_engine.m_Results.GetResult(SSimRes::qH), 0.0);
    }
    if (!c.qR) {
      EXPECT_EQ(m_engine.m_Results.GetResult(SSimRes::qR), 0.0);
    }
    // The known index is the one of the full record.
    if (c.qH) {
      EXPECT_GT(m_engine.m_Results.GetResult(SSimRes::qH), 0.0);
    }
    if (c.qR) {
      EXPECT_GT(m_engine.m_Results.GetResult(SSimRes::qR), 0.0);
    }
    EXPECT_NE(m_out.Text().find(c.says), std::string::npos) << m_out.Text();
    m_engine.ClearLists();
    m_engine.SetBuilding(&m_box.Building());
  }
  // The full record: both known, nothing said missing.
  m_out.Clear();
  ASSERT_TRUE(Go({SSimRes::qH, SSimRes::qR}));
  EXPECT_TRUE(m_engine.KnownQH().has_value() && m_engine.KnownQR().has_value());
  EXPECT_EQ(m_out.Text().find("无法计算"), std::string::npos) << m_out.Text();
}

// An empty latitude is no latitude 0: the run takes no row of the radiation tables and fails,
// naming the city.
TEST_F(QhQrGuizhou, AnEmptyLatitudeFailsTheRun) {
  QhQrBox box;
  box.SetCity("贵州", "贵阳", 13001, kQhQrGuizhouCity);
  CQxcsItemEx& rec = box.Env().GetMemberQXCS();
  ASSERT_TRUE(rec.SetFieldText("v3", ""));
  rec.m_dValue[CQxcsItem::TextIndex("v3")] = 0.0;
  box.Build();
  m_engine.SetBuilding(&box.Building());
  ASSERT_TRUE(m_engine.Prepare());
  EXPECT_FALSE(m_engine.Run());
  EXPECT_NE(m_out.Text().find("城市'贵州-贵阳'没有纬度，无法取得太阳辐射."), std::string::npos) << m_out.Text();
  m_engine.ClearLists();
  m_engine.SetBuilding(&m_box.Building());
}

TEST_F(QhQrGuizhou, AMissingRadiationTableFailsTheRun) {
  std::filesystem::remove(m_inst.Sys("SunRadGZ.ini"));
  FreeSunRadSets();
  MakeSunRadSets();
  ASSERT_TRUE(m_engine.Prepare());
  EXPECT_FALSE(m_engine.Run());
  EXPECT_NE(m_out.Text().find("SunRadGZ.ini"), std::string::npos) << m_out.Text();
}

// The trade-off item's climate values replace the city's; without the item the city's count.
TEST(QhQrGuizhouTradeOff, TheTradeOffItemOverridesTheClimateValues) {
  provtest::ScratchInstall inst;
  inst.Write("SunRadGZ.ini", ConstantSunRadTable(4));
  MakeSunRadSets();
  ScopedValue<SDesignDayState> state{g_DesignDay};
  QhQrBox box;
  box.SetCity("贵州", "贵阳", 13001, kQhQrGuizhouCity);
  box.Build();
  CCalcQhQr engine;
  engine.SetBuilding(&box.Building());
  engine.m_Results.SetValue(SSimRes::qH, 0.0);
  {
    CReportRuleScope scope;
    ASSERT_EQ(LoadItems("ITEM TradeOff \"权衡判断\" {\n"
                        "  DECLARE \"采暖计算温度\" AS TH PREC 1;\n"
                        "  DECLARE \"夏季空调日平均温度\" AS TP PREC 1;\n"
                        "  DECLARE \"夏季空调计算温度\" AS TG PREC 1;\n}\n"),
              "");
    CReportItem* item = CReportRule::g_pCurRule->GetItemByEnKey("TradeOff");
    ASSERT_NE(item, nullptr);
    Computed(*item, "采暖计算温度", -4.0);
    Computed(*item, "夏季空调日平均温度", 28.0);
    Computed(*item, "夏季空调计算温度", 33.0);
    AdsOutCapture out;
    ASSERT_TRUE(engine.Prepare() && engine.Run() && engine.Evaluate()) << out.Text();
    EXPECT_EQ(g_pTradeOffItem, item);
    EXPECT_DOUBLE_EQ(g_DesignDay.m_dTwp, 28.0);
    EXPECT_DOUBLE_EQ(g_DesignDay.m_dTwg, 33.0);
    EXPECT_NEAR(engine.GetQHT(), engine.GetSumKA() * (18.0 + 4.0) / QhQrBox::kArea, 1e-9);
    engine.ClearLists();
  }
  // No rule: the city's values.
  ScopedValue<CReportRule*> noRule{CReportRule::g_pCurRule, nullptr};
  AdsOutCapture out;
  ASSERT_TRUE(engine.Prepare() && engine.Run() && engine.Evaluate()) << out.Text();
  EXPECT_EQ(g_pTradeOffItem, nullptr);
  EXPECT_DOUBLE_EQ(g_DesignDay.m_dTwp, kTwp);
  EXPECT_DOUBLE_EQ(g_DesignDay.m_dTwg, kTwg);
  EXPECT_NEAR(engine.GetQHT(), engine.GetSumKA() * (18.0 - kTe) / QhQrBox::kArea, 1e-9);
  engine.ClearLists();
  FreeSunRadSets();
}

} // namespace

} // namespace QhQrGuizhouCases
