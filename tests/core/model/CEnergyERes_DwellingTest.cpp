// CEnergyERes_DwellingTest.cpp - the dwelling heating results: defaults, file round trip and
// refusal of damaged files, result types, bookmarks and parameter lines.
#include "model/CEnergyERes_Dwelling.h"

#include "core/CoreTestContext.h"
#include "core/GlobalSettingsGuard.h"
#include "core/model/EngineDouble.h"

#include "settings/CEGlobalSetting.h"

#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class DwellingTest : public ::testing::Test {
protected:
  void TearDown() override { g_EnergyRes_Dwelling.Reset(); }

  // Every stored value distinct, so a field read into another shows.
  static void Fill(CEnergyERes_Dwelling& r, double base) {
    r.m_dArea = base + 1;
    r.m_dRateRef = base + 0.25;
    r.m_dRateBase = base + 0.125;
    r.m_dHeDwelling = base + 4;
    r.m_dBoiler = base + 5;
    r.m_dCirWaterPump = base + 6;
    r.m_dHePumpUnit = base + 7;
    r.m_dAcUnit = base + 8;
    r.m_dHeQ = base + 9;
    r.m_iZ = static_cast<int>(base) + 10;
    r.m_dHeLoad = base + 11;
    r.m_dN1 = base + 0.75;
    r.m_dN2 = base + 0.5;
    r.m_dHeElec = base + 2.9304;
    r.m_dEHR = base + 0.00577;
  }

  std::string Bookmark(const CEnergyERes_Dwelling& r, const char* key, int expected = 1) {
    std::string text = "old";
    EXPECT_EQ(r.GetBookmarkValue(key, text), expected) << key;
    return text;
  }

  CEngineTestProject m_project{"住宅"};
};

} // namespace

TEST_F(DwellingTest, NewRecordAndItsFile) {
  CEnergyERes_Dwelling r;
  EXPECT_EQ(r.m_dArea, 1.0);
  EXPECT_EQ(r.m_dHeQ, 0.0);
  EXPECT_EQ(r.RefBudERes(), nullptr);
  EXPECT_EQ(r.GetRefBudHeatIdx(), 0.0);
  EXPECT_EQ(Bookmark(r, "耗热量指标Ref", 0), "");
  EXPECT_EQ(r.GetDefaultFile(), m_project.Folder() + "住宅.DwellHeatRes");
  TestSettings().workSet = nullptr;
  EXPECT_EQ(r.GetDefaultFile(), ".DwellHeatRes");
}

// Without a reference copy every "Ref" is empty; reading that back makes a reference copy of
// zeros, its area included.
TEST_F(DwellingTest, FileWithoutReferenceCopy) {
  CEnergyERes_Dwelling r;
  Fill(r, 0);
  ASSERT_EQ(r.SaveToFile(), 1);
  std::string text;
  ASSERT_TRUE(ReadFileBytes(r.GetDefaultFile(), text));
  EXPECT_NE(text.find("<HeQ design=\"9\" Ref=\"\" />"), std::string::npos) << text;
  EXPECT_NE(text.find("<Z design=\"10\" Ref=\"\" />"), std::string::npos) << text;
  EXPECT_LT(text.find("<HeQ"), text.find("<Z "));
  EXPECT_LT(text.find("<EHR"), text.find("<Area"));

  CEnergyERes_Dwelling back;
  ASSERT_EQ(back.LoadFromFile(), 1);
  EXPECT_EQ(back.ToXml(), [&] {
    CEnergyERes_Dwelling expected;
    Fill(expected, 0);
    expected.GetRefBudERes()->m_dArea = 0.0;
    return expected.ToXml();
  }());
  ASSERT_NE(back.RefBudERes(), nullptr);
  EXPECT_EQ(back.RefBudERes()->m_dArea, 0.0);
}

TEST_F(DwellingTest, FileRoundTripWithReferenceCopy) {
  CEnergyERes_Dwelling r;
  Fill(r, 0);
  Fill(*r.GetRefBudERes(), 100);
  r.m_dECHeat = 3; // not stored
  ASSERT_EQ(r.SaveToFile(), 1);
  CEnergyERes_Dwelling back;
  ASSERT_EQ(back.LoadFromFile(), 1);
  EXPECT_EQ(back.ToXml(), r.ToXml());
  EXPECT_EQ(back.m_iZ, 10);
  EXPECT_EQ(back.GetRefBudHeatIdx(), 109.0);
  EXPECT_EQ(back.m_dECHeat, 0.0);
}

TEST_F(DwellingTest, DamagedOrMissingFilesChangeNothing) {
  CEnergyERes_Dwelling r;
  Fill(r, 0);
  const std::string before = r.ToXml();
  std::string error;
  EXPECT_EQ(r.LoadFromFile(&error), 0); // no file yet
  EXPECT_FALSE(error.empty());
  for (const char* damaged : {"<Root><HeQ design=\"1\"", "not xml at all",
                              "<Root><HeQ design=\"1\" Ref=\"\"/><Z design=\"ten\" Ref=\"\"/></Root>",
                              "<Root><HeQ design=\"1e999\" Ref=\"\"/></Root>"}) {
    ASSERT_TRUE(WriteFileAtomic(r.GetDefaultFile(), damaged));
    EXPECT_EQ(r.LoadFromFile(&error), 0) << damaged;
    EXPECT_FALSE(error.empty()) << damaged;
    EXPECT_EQ(r.ToXml(), before) << damaged;
  }
  // A document without "Root" is read (there is nothing in it) and makes the reference copy.
  ASSERT_TRUE(WriteFileAtomic(r.GetDefaultFile(), "<Other/>"));
  EXPECT_EQ(r.LoadFromFile(), 1);
  EXPECT_EQ(r.m_dHeQ, 9.0);
  // Missing elements keep their fields.
  ASSERT_TRUE(WriteFileAtomic(r.GetDefaultFile(), "<Root><N2 design=\"0.92\"/></Root>"));
  EXPECT_EQ(r.LoadFromFile(), 1);
  EXPECT_EQ(r.m_dN2, 0.92);
  EXPECT_EQ(r.m_dHeQ, 9.0);
}

TEST_F(DwellingTest, AFileThatCannotBeReplacedStays) {
  CEnergyERes_Dwelling r;
  ASSERT_EQ(r.SaveToFile(), 1);
  std::string before, after;
  ASSERT_TRUE(ReadFileBytes(r.GetDefaultFile(), before));
  ASSERT_EQ(chmod(r.GetDefaultFile().c_str(), 0444), 0);
  Fill(r, 0);
  std::string error;
  EXPECT_EQ(r.SaveToFile(&error), 0);
  EXPECT_FALSE(error.empty());
  ASSERT_TRUE(ReadFileBytes(r.GetDefaultFile(), after));
  EXPECT_EQ(after, before);
  chmod(r.GetDefaultFile().c_str(), 0644);
}

TEST_F(DwellingTest, AssignmentKeepsTheTargetsReferenceCopy) {
  CEnergyERes_Dwelling a, b;
  Fill(a, 0);
  Fill(*a.GetRefBudERes(), 100);
  Fill(*b.GetRefBudERes(), 200);
  b = a;
  EXPECT_EQ(b.m_dHeQ, 9.0);
  EXPECT_EQ(b.GetRefBudHeatIdx(), 209.0);
  CEnergyERes_Dwelling c;
  c = a;
  EXPECT_EQ(c.RefBudERes(), nullptr);
}

TEST_F(DwellingTest, ResultTypesOnlyWhereHeldAndWithAnArea) {
  CEnergyERes_Dwelling r;
  Fill(r, 0);
  r.m_dArea = 100;
  r.m_dUnitMaxHeatLoad = 50;
  r.m_dBudMaxHeatLoad = 80;
  r.m_dECHeat = 33;
  SSimResults res;
  for (SSimRes::Type t : {SSimRes::Area, SSimRes::E_Q_h_max, SSimRes::E_Bud_h_max, SSimRes::E_He_Dwelling, SSimRes::E_C_H})
    res.SetValue(t, -1);
  r.AddResTo(res);
  EXPECT_EQ(res.size(), 5u);
  EXPECT_EQ(res.GetResult(SSimRes::E_Q_h_max), 0.5);
  EXPECT_EQ(res.GetResult(SSimRes::E_Bud_h_max), 0.8);
  EXPECT_EQ(res.GetResult(SSimRes::E_He_Dwelling), 4.0);
  EXPECT_EQ(res.GetResult(SSimRes::E_C_H), 33.0);
  EXPECT_EQ(res.GetResult(SSimRes::Area), 100.0);

  // Below 0.001 m² per-area figures mean nothing: nothing is written.
  r.m_dArea = 0.0005;
  res.SetValue(SSimRes::E_He_Dwelling, -1);
  r.AddResTo(res);
  EXPECT_EQ(res.GetResult(SSimRes::E_He_Dwelling), -1.0);
}

TEST_F(DwellingTest, Bookmarks) {
  CEnergyERes_Dwelling r;
  Fill(r, 0);
  struct Case {
    const char* key;
    const char* text;
  };
  const Case cases[] = {
      {"耗热量指标", "9.0"},     {"采暖天数", "10"},       {"累计热负荷", "11.0"},
      {"热效率", "0.75"},        {"外网热输送效率", "0.50"}, {"热电折算系数", "2.93"},
      {"水泵耗电输热比", "0.00577"}, {"水泵电耗", "6.00"},   {"采暖能耗", "4.00"},
      {"相对于比对建筑节能率", "25.00%"}, {"相对于基础建筑节能率", "12.50%"}, {"单元式热泵", "8.00"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Bookmark(r, c.key), c.text) << c.key;
  EXPECT_EQ(Bookmark(r, "相对于比对建筑节能率Ref", 0), "");
  EXPECT_EQ(Bookmark(r, "未知", 0), "");

  Fill(*r.GetRefBudERes(), 100);
  EXPECT_EQ(Bookmark(r, "耗热量指标Ref"), "109.0");
  EXPECT_EQ(Bookmark(r, "采暖天数Ref"), "110");
  EXPECT_EQ(Bookmark(r, "折算电耗Ref"), "105.00"); // the reference is boiler-heated
  EXPECT_EQ(Bookmark(r, "相对于基础建筑节能率Ref", 0), "");

  // The converted electricity follows the project's heat source.
  int& heat = m_project.WorkSet().m_dornOptions.HeatPara.HeatProvider.HeatTypeVal;
  for (const auto& [kind, text] : std::vector<std::pair<int, const char*>>{{0, "5.00"}, {1, "5.00"}, {2, "7.00"}, {3, ""}}) {
    heat = kind;
    EXPECT_EQ(Bookmark(r, "折算电耗"), text) << kind;
  }
}

TEST_F(DwellingTest, ParameterLines) {
  CEnergyERes_Dwelling r;
  std::string text;
  r.GetParameter(text, false);
  EXPECT_EQ(text, ""); // nothing computed
  Fill(r, 0);
  r.GetParameter(text, true); // no reference copy: the record's own
  EXPECT_EQ(text, "耗热量指标(W/㎡):9.0\n采暖天数:10\n累计热负荷(kWH/m2):11.0\n锅炉/市政热效率0.75\n"
                  "外网热输送效率0.50\n热电折算系数2.93\n水泵耗电输热比0.00577\n");
  Fill(*r.GetRefBudERes(), 100);
  text.clear();
  r.GetParameter(text, true);
  EXPECT_EQ(text.rfind("耗热量指标(W/㎡):109.0\n", 0), 0u) << text;

  // The envelope goal of the label calculation shows only the heat consumption index.
  GlobalSettingsGuard settings;
  veskSet.SetTARN(1);
  m_project.WorkSet().m_dornOptions.CalcOpt.CalGoal = CDornCalcOpt::EnvelopeSavingGoal;
  text.clear();
  r.GetParameter(text, false);
  EXPECT_EQ(text, "耗热量指标(W/㎡):9.0\n");
}
