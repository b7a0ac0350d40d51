// QhQrJiangsuTest.cpp - the Jiangsu consumption engine on a box building: qH with ε, the daily-mean
// qR with infiltration by the hour, the electricity indices and the result map against the
// standard's formulas evaluated here from the box, the city table row and constant radiation; the
// refusals without rule or trade-off item, of a zero building area and of a missing radiation table.
#include "QhQrBoxFixture.h"

#include "ItemTestUtil.h"
#include "provincial/CCalcQhQr.h"
#include "provincial/CJiangSuOptions.h"
#include "provincial/CSRSubTableSet_Prov.h"
#include "provincial/DesignDayState.h"
#include "provincial/JiangSuLookup.h"
#include "JiangSuPublishedTables.h"
#include "settings/CQxcsItemEx.h"
#include "support/ScopedGlobals.h"

#include "model/ModelModes.h"

#include "base/StrFormat.h"
#include "model/SSimResults.h"
#include "rules/framework/CReportRule.h"

#include "base/AdsOut.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// The tests of this file and the names they take from their suite's namespace.
namespace QhQrJiangsuCases {

namespace {

using namespace qhqrtest;

constexpr int kNanjing = 15001;
constexpr double kLatitude = 32.0;
const std::initializer_list<std::pair<const char*, double>> kQhQrJiangsuCity = {{"v3", kLatitude}, {"v6", 1025.2}};
constexpr double kRel = 1e-6;

class QhQrJiangsu : public ::testing::Test {
protected:
  void SetUp() override {
    m_inst.Write("SunRadJS.ini", ConstantSunRadTable(5));
    MakeSunRadSets();
    m_box.SetCity("江苏", "南京", kNanjing, kQhQrJiangsuCity);
    m_box.Build();
    m_engine.SetBuilding(&m_box.Building());
    ASSERT_EQ(LoadItems("ITEM TradeOff \"权衡判断\" {\n}\n"), "");
    m_row = JiangSu::FindCity(kNanjing);
    ASSERT_NE(m_row, nullptr);
  }
  void TearDown() override {
    m_engine.ClearLists();
    FreeSunRadSets();
  }
  bool Go(std::initializer_list<SSimRes::Type> asked) {
    m_engine.m_Results.clear();
    for (SSimRes::Type t : asked)
      m_engine.m_Results.SetValue(t, 0.0);
    return m_engine.Prepare() && m_engine.Run() && m_engine.Evaluate();
  }
  double Te(int h) const { return m_row->summerMean + 10.2 * kBeta[h]; }

  provtest::ScratchInstall m_inst;
  ScopedValue<SDesignDayState> m_state{g_DesignDay};
  ScopedValue<CJiangSuOptions> m_options{g_JsOptions};
  ScopedValue<int> m_winMode{g_iAddExtWinKMode};
  CReportRuleScope m_scope;
  AdsOutCapture m_out;
  QhQrBox m_box;
  CCalcQhQr m_engine;
  const SJsCityRow* m_row = nullptr;
};

TEST_F(QhQrJiangsu, KeysAndResultTypes) {
  EXPECT_STREQ(m_engine.GetKey(), "QhQr江苏");
  EXPECT_STREQ(m_engine.GetDesc(), "耗热量耗冷量计算器(江苏)");
  SSimResTypeSet types;
  m_engine.InsertRes(types);
  EXPECT_EQ(types.size(), 7u);
  for (SSimRes::Type t : {SSimRes::qH, SSimRes::qR, SSimRes::qER, SSimRes::qHR, SSimRes::qHRqER, SSimRes::qERL,
                          SSimRes::qHqR})
    EXPECT_TRUE(types.contains(t)) << t;
}

TEST_F(QhQrJiangsu, HeatingIndexWeighsTheEnvelopeByEpsilon) {
  const int mode = g_iAddExtWinKMode;
  ASSERT_TRUE(Go({SSimRes::qH, SSimRes::qR})) << m_out.Text();
  EXPECT_EQ(g_iAddExtWinKMode, mode) << "the window mode is put back";
  // The box stands in the hot-summer-cold-winter zone.
  const auto& eps = jspub::kEpsilonHscw;
  double sumEKA = eps[4] * m_box.Roof().OnlyGetUValue() * QhQrBox::kRoofArea;
  for (int o = 0; o < 4; ++o) {
    sumEKA += eps[o] * m_box.Wall().OnlyGetUValue() * m_box.WallArea(o);
    // Windows without a glazing layer count are double glazed (kinds 2 and 3), none shaded.
    sumEKA += jspub::kWinEpsilonDoubleUnshadedHscw * QhQrBox::kWinK * m_box.WinArea(o);
  }
  EXPECT_NEAR(m_engine.GetSumKA(), sumEKA, 1e-6);
  const double te = m_row->heatTemp;
  const double v = QhQrBox::kVolume * 0.60; // the option "使用外包体积" is on by default
  const double qHT = sumEKA * (18.0 - te) / QhQrBox::kArea;
  const double qInf = (18.0 - te) * 0.28 * 1.29 * 1.0 * v / QhQrBox::kArea;
  EXPECT_NEAR(m_engine.GetQHT(), qHT, 1e-9);
  EXPECT_NEAR(m_engine.GetQInf(), qInf, 1e-9);
  EXPECT_NEAR(m_engine.GetQH(), qHT + qInf - 3.8, 1e-9);
  EXPECT_NEAR(m_engine.m_Results.GetResult(SSimRes::qH), qHT + qInf - 3.8, 1e-9);
}

// The 24 hourly cooling indices, each with infiltration and 3.8 W/m², averaged; N by the standard.
TEST_F(QhQrJiangsu, CoolingIndexIsTheMeanOfTheHourlyIndices) {
  for (const char* stdName : {"江苏省居住建筑热环境和节能设计标准", "DGJ32/J71-2001"}) {
    m_box.WorkSet().SetStdName(stdName);
    ASSERT_TRUE(Go({SSimRes::qH, SSimRes::qR})) << m_out.Text();
    const double n = std::string(stdName).find("2001") != std::string::npos ? 1.5 : 1.0;
    EXPECT_EQ(m_engine.GetCoolAirChange(), n);
    const int weight = m_box.Building().GetAutoWeightType();
    ASSERT_TRUE(weight >= 0 && weight <= 2) << weight;
    auto te = [this](int h) { return Te(h); };
    const double v = QhQrBox::kVolume * 0.60;
    double sum = 0.0;
    for (int h = 0; h < 24; ++h) {
      double a = OpaqueGain(m_box.Roof(), QhQrBox::kRoofArea, h, te, false);
      double c = 0.0;
      for (int o = 0; o < 4; ++o) {
        a += OpaqueGain(m_box.Wall(), m_box.WallArea(o), h, te, false);
        const double clq = jspub::Clq(h, o, weight);
        const double sunlit = SunInFront(o, h, kLatitude) ? m_box.WinArea(o) : 0.0;
        c += sunlit * clq * jspub::kD1Hscw[o] * QhQrBox::kWinSC +
             m_box.WinArea(o) * clq * jspub::kD2Hscw[o] * QhQrBox::kWinSC;
      }
      const double b = QhQrBox::kWinK * m_box.WinAreaTotal() * (Te(h) - 26.0);
      const double inf = (Te(h) - 26.0) * 0.28 * 1.16 * n * v;
      EXPECT_NEAR(m_engine.GetHourA(h), a, kRel * (1.0 + std::abs(a))) << h;
      EXPECT_NEAR(m_engine.GetHourB(h), b, kRel * (1.0 + std::abs(b))) << h;
      EXPECT_NEAR(m_engine.GetHourC(h), c, kRel * (1.0 + std::abs(c))) << h;
      EXPECT_NEAR(m_engine.GetHourInf(h), inf, kRel * (1.0 + std::abs(inf))) << h;
      const double qc = (a + b + 0.0 + c + inf) / QhQrBox::kArea + 3.8;
      EXPECT_NEAR(m_engine.GetHourQC(h), qc, 1e-6) << h;
      sum += qc;
    }
    EXPECT_EQ(m_engine.GetQint(), 0.0) << "one room: no partitions";
    EXPECT_NEAR(m_engine.GetQR(), sum / 24.0, 1e-6);
    m_engine.ClearLists();
  }
}

TEST_F(QhQrJiangsu, ElectricityIndicesAndResultMapRules) {
  struct Case {
    std::initializer_list<SSimRes::Type> asked;
    bool qH, qR, qHR, qHRqER, qERL, qHqR;
  } cases[] = {
      {{SSimRes::qH, SSimRes::qR, SSimRes::qHR, SSimRes::qHRqER, SSimRes::qHqR}, true, true, true, true, false, true},
      {{SSimRes::qH, SSimRes::qR}, true, true, false, false, true, false},
      // Neither index asked: qER and qERL all the same.
      {{}, false, false, false, false, true, false},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Go(c.asked)) << m_out.Text();
    const SSimResults& r = m_engine.m_Results;
    EXPECT_EQ(r.Has(SSimRes::qH), c.qH);
    EXPECT_EQ(r.Has(SSimRes::qR), c.qR);
    EXPECT_TRUE(r.Has(SSimRes::qER));
    EXPECT_EQ(r.Has(SSimRes::qHR), c.qHR);
    EXPECT_EQ(r.Has(SSimRes::qHRqER), c.qHRqER);
    EXPECT_EQ(r.Has(SSimRes::qERL), c.qERL);
    EXPECT_EQ(r.Has(SSimRes::qHqR), c.qHqR);
    const double qHR = m_row->heatDays * 0.024 * m_engine.GetQH() / 1.0;
    const double qER = m_row->acDays * 0.024 * m_engine.GetQR() / 1.0;
    EXPECT_NEAR(r.GetResult(SSimRes::qER), qER, 1e-9);
    if (c.qHR) {
      EXPECT_NEAR(r.GetResult(SSimRes::qHR), qHR, 1e-9);
    }
    if (c.qHRqER) {
      EXPECT_NEAR(r.GetResult(SSimRes::qHRqER), qHR + qER, 1e-9);
    }
    if (c.qERL) {
      EXPECT_DOUBLE_EQ(r.GetResult(SSimRes::qERL), m_row->qERL);
    }
    if (c.qHqR) {
      EXPECT_NEAR(r.GetResult(SSimRes::qHqR), m_engine.GetQH() + m_engine.GetQR(), 1e-9);
    }
    m_engine.ClearLists();
  }
}

TEST_F(QhQrJiangsu, UnconditionedRoomsCountWhenTheOptionIsOff) {
  // A second room, not heated, behind its own south wall.
  QhQrBox box;
  box.SetCity("江苏", "南京", kNanjing, kQhQrJiangsuCity);
  box.Build();
  SEStorey& st = box.Building().GetStoreys()[0];
  QuantityBuilding& qb = box.Quantities();
  SESpace* cold = qb.AddSpace(&st, "储藏", false);
  SEWall* w = qb.AddWall(&st, cold, 10, 0, 14, 0, -std::numbers::pi / 2, Vesk::kSouth);
  w->SetStructId(1);
  m_engine.SetBuilding(&box.Building());
  auto southWalls = [&] {
    double area = 0.0;
    for (size_t i = 0; i < m_engine.OpaqueList().Size(); ++i)
      if (m_engine.OpaqueList()[i].GetType() == 1 && m_engine.OpaqueList()[i].GetOrient() == 1)
        area += m_engine.OpaqueList()[i].GetA();
    return area;
  };
  ASSERT_TRUE(Go({SSimRes::qR})) << m_out.Text();
  const double onlyConditioned = southWalls();
  EXPECT_NEAR(onlyConditioned, box.WallArea(1), 1e-6);
  m_engine.ClearLists();
  g_JsOptions.m_bOnlyAirCondRooms = false;
  m_inst.Write("vesk.ini", "[江苏居建]\n仅算空调房间=0\n");
  ASSERT_TRUE(Go({SSimRes::qR})) << m_out.Text();
  EXPECT_NEAR(southWalls(), box.WallArea(1) + 4.0 * 3.0, 1e-6);
  m_engine.ClearLists();
}

TEST_F(QhQrJiangsu, RunRefusesWithoutRuleOrTradeOffItem) {
  {
    ScopedValue<CReportRule*> none{CReportRule::g_pCurRule, nullptr};
    m_out.Clear();
    ASSERT_TRUE(m_engine.Prepare());
    EXPECT_FALSE(m_engine.Run());
    EXPECT_EQ(m_out.Text(), "\n未初始化Rep文件.");
    // Through the run protocol the engine's reason is the one failure line: the frame adds none.
    m_out.Clear();
    EXPECT_FALSE(m_engine._Go(true));
    EXPECT_EQ(m_out.Text(), "\n未初始化Rep文件.");
  }
  CReportRuleScope empty;
  ASSERT_EQ(LoadItems("ITEM Other \"其他\" {\n}\n"), "");
  m_out.Clear();
  EXPECT_FALSE(m_engine.Run());
  EXPECT_EQ(m_out.Text(), "\n找不到权衡项.");
}

TEST_F(QhQrJiangsu, AZeroBuildingAreaFailsTheEvaluation) {
  QhQrBox empty;
  empty.SetCity("江苏", "南京", kNanjing, kQhQrJiangsuCity);
  empty.Env().SetBuildingArea(0.0);
  m_engine.SetBuilding(&empty.Building());
  m_engine.m_Results.SetValue(SSimRes::qH, 0.0);
  m_out.Clear();
  EXPECT_FALSE(m_engine._Go(true));
  EXPECT_EQ(m_out.Text(), "\n建筑面积为0，无法计算耗热量和耗冷量指标.");
  EXPECT_FALSE(m_engine.m_Results.Has(SSimRes::qER));
}

// The city's data by its record when the province's table has no row of it: a city of the province
// under a number of its own, and a city of another province under a number the table holds (it
// takes nothing of the table). What the record leaves empty makes every index that needs it
// unknown: none in the Known... forms, stored as 0 ("not computed"), named on the command line.
TEST_F(QhQrJiangsu, ACityWithoutTableRowTakesItsRecordAndMissingDataLeaveIndicesUnknown) {
  struct Case {
    const char* province;
    const char* city;
    int no;
    const char* heatMean;  // "hs_Avg_T", null: empty
    double heatDays;       // "v33_1", 0: empty
    double acDays;         // "AC_day", -1: unset
    double tradeOffDays;   // the trade-off item's "空调期天数", -1: none
    bool qH, qER;
    std::vector<std::string> says;
  } cases[] = {
      // Outside the province the national radiation tables serve (here those of the test).
      {"山东", "济南", kNanjing, "1.5", 90, 30, -1, true, true, {}},
      {"江苏", "南京", 10001, nullptr, 0, -1, -1, false, false,
       {"城市'江苏-南京'没有采暖期室外平均温度，耗热量指标无法计算.", "城市'江苏-南京'没有采暖期天数",
        "城市'江苏-南京'没有空调期天数，空调耗电量指标无法计算."}},
      {"江苏", "南京", 10001, nullptr, 90, 0, 45, false, true, {"城市'江苏-南京'没有采暖期室外平均温度"}},
  };
  m_inst.Write("SunRad.ini", ConstantSunRadTable(3));
  FreeSunRadSets();
  MakeSunRadSets();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.city) + " " + std::to_string(c.no));
    CReportRuleScope scope;
    const bool days = c.tradeOffDays > 0.0;
    ASSERT_EQ(LoadItems(days ? "ITEM TradeOff \"权衡判断\" {\n  DECLARE \"空调期天数\" AS D PREC 0;\n}\n"
                             : "ITEM TradeOff \"权衡判断\" {\n}\n"),
              "");
    if (days)
      Computed(*CReportRule::g_pCurRule->GetItemByEnKey("TradeOff"), "空调期天数", c.tradeOffDays);
    QhQrBox box;
    box.SetCity(c.province, c.city, c.no, {{"v3", kLatitude}, {"v6", 1025.2}, {"v15", 28.0}, {"v33_1", c.heatDays}});
    CQxcsItemEx& rec = box.Env().GetMemberQXCS();
    if (c.heatMean) {
      ASSERT_TRUE(rec.SetFieldText("hs_Avg_T", c.heatMean));
    }
    rec.m_dACDay = c.acDays;
    box.Build();
    m_engine.SetBuilding(&box.Building());
    m_out.Clear();
    ASSERT_TRUE(Go({SSimRes::qH, SSimRes::qR, SSimRes::qHR, SSimRes::qHRqER, SSimRes::qHqR})) << m_out.Text();
    const SSimResults& r = m_engine.m_Results;
    // The cooling index needs none of the missing data.
    ASSERT_TRUE(m_engine.KnownQR().has_value());
    const double qR = *m_engine.KnownQR();
    EXPECT_GT(qR, 0.0);
    EXPECT_DOUBLE_EQ(g_DesignDay.m_dTwp, 28.0) << "the record's summer mean";
    EXPECT_EQ(m_engine.KnownQH().has_value(), c.qH);
    EXPECT_EQ(m_engine.KnownQER().has_value(), c.qER);
    if (c.qH) {
      const double te = std::stod(c.heatMean);
      const double qH = (m_engine.GetSumKA() + 0.28 * 1.29 * QhQrBox::kVolume * 0.60) * (18.0 - te) / QhQrBox::kArea - 3.8;
      EXPECT_NEAR(r.GetResult(SSimRes::qH), qH, 1e-9);
      EXPECT_NEAR(r.GetResult(SSimRes::qHR), c.heatDays * 0.024 * qH, 1e-9);
      EXPECT_NEAR(r.GetResult(SSimRes::qHqR), qH + qR, 1e-9);
    } else {
      for (SSimRes::Type t : {SSimRes::qH, SSimRes::qHR, SSimRes::qHRqER, SSimRes::qHqR})
        EXPECT_EQ(r.GetResult(t), 0.0) << t;
      EXPECT_FALSE(m_engine.KnownQHR().has_value());
    }
    if (c.qER) {
      const double acDays = days ? c.tradeOffDays : c.acDays;
      EXPECT_EQ(m_engine.GetCoolingDays(), static_cast<int>(acDays));
      EXPECT_NEAR(r.GetResult(SSimRes::qER), acDays * 0.024 * qR, 1e-9);
    } else {
      EXPECT_EQ(r.GetResult(SSimRes::qER), 0.0);
      EXPECT_FALSE(m_engine.HasCoolingDays());
    }
    EXPECT_DOUBLE_EQ(r.GetResult(SSimRes::qR), qR);
    for (const std::string& line : c.says)
      EXPECT_NE(m_out.Text().find(line), std::string::npos) << line << "\n" << m_out.Text();
    // The run says the city has no row of the province's table.
    EXPECT_NE(m_out.Text().find(StrFormatC("城市'%s-%s'(编号%d)不在江苏居建城市表中", c.province, c.city, c.no)),
              std::string::npos)
        << m_out.Text();
    if (c.says.empty()) {
      EXPECT_EQ(m_out.Text().find("无法计算"), std::string::npos) << m_out.Text();
    }
    m_engine.ClearLists();
    m_engine.SetBuilding(&m_box.Building());
  }
}

// A city without table row whose record leaves the summer daily mean empty: the cooling index and
// every index built on it are unknown, named on the command line; the heating ones are computed.
TEST_F(QhQrJiangsu, AnEmptySummerMeanLeavesTheCoolingIndicesUnknown) {
  m_inst.Write("SunRad.ini", ConstantSunRadTable(3));
  FreeSunRadSets();
  MakeSunRadSets();
  QhQrBox box;
  box.SetCity("江苏", "南京", 10001, {{"v3", kLatitude}, {"v6", 1025.2}, {"v33_1", 90}});
  CQxcsItemEx& rec = box.Env().GetMemberQXCS();
  ASSERT_TRUE(rec.SetFieldText("hs_Avg_T", "1.5"));
  rec.m_dACDay = 45;
  box.Build();
  m_engine.SetBuilding(&box.Building());
  m_out.Clear();
  ASSERT_TRUE(Go({SSimRes::qH, SSimRes::qR, SSimRes::qHR, SSimRes::qHRqER, SSimRes::qHqR})) << m_out.Text();
  EXPECT_NE(m_out.Text().find("城市'江苏-南京'没有夏季空调日平均温度，耗冷量指标无法计算."), std::string::npos)
      << m_out.Text();
  EXPECT_TRUE(m_engine.KnownQH().has_value());
  EXPECT_TRUE(m_engine.KnownQHR().has_value());
  EXPECT_FALSE(m_engine.KnownQR().has_value());
  EXPECT_FALSE(m_engine.KnownQER().has_value());
  const SSimResults& r = m_engine.m_Results;
  EXPECT_GT(r.GetResult(SSimRes::qH), 0.0);
  EXPECT_GT(r.GetResult(SSimRes::qHR), 0.0);
  for (SSimRes::Type t : {SSimRes::qR, SSimRes::qER, SSimRes::qHRqER, SSimRes::qHqR})
    EXPECT_EQ(r.GetResult(t), 0.0) << t;
  m_engine.ClearLists();
  m_engine.SetBuilding(&m_box.Building());
}

// An envelope element whose construction has no heat transfer coefficient would leave its loss
// out: the indices it enters are unknown, the line naming the element and its construction.
TEST_F(QhQrJiangsu, AnElementWithoutKLeavesTheIndicesItEntersUnknown) {
  QhQrBox box;
  box.SetCity("江苏", "南京", kNanjing, kQhQrJiangsuCity);
  box.WorkSet().m_structLib.GetStruct(6, "外窗")->SetUValue(0.0);
  box.Build();
  m_engine.SetBuilding(&box.Building());
  m_out.Clear();
  ASSERT_TRUE(Go({SSimRes::qH, SSimRes::qR})) << m_out.Text();
  EXPECT_FALSE(m_engine.KnownQH().has_value());
  EXPECT_FALSE(m_engine.KnownQR().has_value());
  EXPECT_FALSE(m_engine.KnownQER().has_value());
  EXPECT_EQ(m_engine.m_Results.GetResult(SSimRes::qH), 0.0);
  EXPECT_EQ(m_engine.m_Results.GetResult(SSimRes::qER), 0.0);
  EXPECT_NE(m_out.Text().find("的构造'构造6'没有传热系数，耗热量指标无法计算."), std::string::npos) << m_out.Text();
  EXPECT_NE(m_out.Text().find("的构造'构造6'没有传热系数，耗冷量指标无法计算."), std::string::npos) << m_out.Text();
  m_engine.ClearLists();
  m_engine.SetBuilding(&m_box.Building());
}

// An empty latitude is no latitude 0: the run takes no row of the radiation tables and fails,
// naming the city.
TEST_F(QhQrJiangsu, AnEmptyLatitudeFailsTheRun) {
  QhQrBox box;
  box.SetCity("江苏", "南京", 15001, {{"v3", kLatitude}, {"v6", 1025.2}, {"v15", 28.0}});
  CQxcsItemEx& rec = box.Env().GetMemberQXCS();
  ASSERT_TRUE(rec.SetFieldText("v3", ""));
  rec.m_dValue[CQxcsItem::TextIndex("v3")] = 0.0;
  box.Build();
  m_engine.SetBuilding(&box.Building());
  ASSERT_TRUE(m_engine.Prepare());
  EXPECT_FALSE(m_engine.Run());
  EXPECT_NE(m_out.Text().find("城市'江苏-南京'没有纬度，无法取得太阳辐射."), std::string::npos) << m_out.Text();
  m_engine.ClearLists();
  m_engine.SetBuilding(&m_box.Building());
}

TEST_F(QhQrJiangsu, AMissingRadiationTableFailsTheRun) {
  std::filesystem::remove(m_inst.Sys("SunRadJS.ini"));
  FreeSunRadSets();
  MakeSunRadSets();
  ASSERT_TRUE(m_engine.Prepare());
  EXPECT_FALSE(m_engine.Run());
  EXPECT_NE(m_out.Text().find("SunRadJS.ini"), std::string::npos) << m_out.Text();
}

} // namespace

} // namespace QhQrJiangsuCases
