// JiangSuTest.cpp - the Jiangsu tables, switches and solar radiation provider.
#include "ProvincialTestUtil.h"

#include "provincial/ProvinceVariant.h"

#ifdef VESK_PROVINCE_JIANGSU
#include "provincial/CGetJiangSuJ.h"
#include "provincial/CJiangSuOptions.h"
#include "provincial/CSRSubTableSet_Prov.h"
#include "provincial/JiangSuLookup.h"

#include "JiangSuPublishedTables.h"

#include "CQxcsItem.h"
#include "base/AdsOut.h"
#include "base/StrFormat.h"
#include "library/CGetJwServer.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CQxcsItemEx.h"
#include "settings/IWorkSetAcSystems.h"
#include "settings/IWorkSetExtShades.h"
#include "settings/IWorkSetRoomTypes.h"
#include "settings/IWorkSetSimDocs.h"
#include "settings/SettingsContext.h"

#include <gtest/gtest.h>

#include <string>

// The tests of this file and the names they take from their suite's namespace.
namespace JiangSuCases {

namespace {

// Whether the provider's table was all 0 when the program started, before any test loaded it.
bool g_zeroAtStart = false;
class ZeroAtStart : public ::testing::Environment {
public:
  void SetUp() override {
    CGetJiangSuJ j;
    g_zeroAtStart = true;
    for (int o = -1; o <= 6; ++o)
      for (int h = 0; h < 24; ++h)
        g_zeroAtStart = g_zeroAtStart && j.GetJ(h, static_cast<Vesk::OrientType>(o)) == 0.0;
  }
};
[[maybe_unused]] ::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new ZeroAtStart);

CQxcsItem City(int no, const char* province, const char* lat, int grade) {
  CQxcsItem c;
  c.m_iNo = no;
  c.m_sProvince = province;
  c.m_iTransparent = grade;
  c.SetFieldText("v3", lat);
  c.StrToDbl();
  return c;
}

using namespace JiangSu;

TEST(JiangSuTables, CityLookups) {
  CQxcsItem other = City(20001, "浙江", "30", 4);
  other.SetFieldText("hs_Avg_T", "4.5");
  other.SetFieldText("v33_1", "60");
  other.SetFieldText("v15", "28.1");
  other.StrToDbl();
  other.m_dACDay = 37.8;
  CQxcsItem noHeat = City(20002, "浙江", "30", 4);
  // A city of another province whose number is one of the table's takes nothing of the table.
  CQxcsItem sameNo = other;
  sameNo.m_iNo = 15009;
  sameNo.m_sProvince = "山东";
  // A city of the province under a number the table does not hold: its own record, here empty.
  CQxcsItem ownNo = City(10001, "江苏", "32", 5);
  using OptD = std::optional<double>;
  using OptI = std::optional<int>;
  const struct {
    CQxcsItem city;
    OptD heatTemp;
    OptI heatDays;
    OptI acDays;
    OptD mean;
    OptD mean15009Old;
    double qerl;
  } cases[] = {
      {City(15001, "江苏", "32", 5), 3.0, 83, 58, 27.4, 27.4, 12.8},
      {City(15003, "江苏", "32", 5), 1.4, 105, 41, 26.5, 26.5, 10.0},
      {City(15009, "江苏", "32", 5), 2.1, 71, 49, 27.0, 26.6, 12.8},
      {City(15024, "江苏", "32", 5), 3.0, 97, 58, 27.4, 27.4, 12.8},
      // Not in the table: the weather record and the limit 12.8.
      {other, 4.5, 60, 37, 28.1, 28.1, 12.8},
      {sameNo, 4.5, 60, 37, 28.1, 28.1, 12.8},
      // Values the record leaves empty are unknown, not 0.
      {noHeat, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 12.8},
      {ownNo, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 12.8},
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.city.GetFullCityName() + " " + std::to_string(c.city.m_iNo));
    EXPECT_EQ(HeatOutdoorTemp(c.city), c.heatTemp);
    EXPECT_EQ(HeatingDays(c.city), c.heatDays);
    EXPECT_EQ(AirConditionDays(c.city), c.acDays);
    EXPECT_EQ(SummerMeanTemp(c.city, false), c.mean);
    EXPECT_EQ(SummerMeanTemp(c.city, true), c.mean15009Old);
    EXPECT_DOUBLE_EQ(QERL(c.city), c.qerl);
  }
  EXPECT_EQ(FindCity(sameNo), nullptr);
  EXPECT_EQ(FindCity(City(15009, "江苏", "32", 5)), FindCity(15009));
  CQxcsItem nanjing = City(15001, "江苏", "32", 5);
  EXPECT_EQ(HeatingDays(nanjing, 90.4), 90);
  EXPECT_EQ(HeatingDays(nanjing, 0.0), 0);
  EXPECT_EQ(AirConditionDays(nanjing, 45.5), 46);
  // The trade-off item's days stand in for a record without them.
  EXPECT_EQ(AirConditionDays(ownNo, 45.5), 46);
}

TEST(JiangSuTables, CoefficientLookups) {
  EXPECT_EQ(ZoneOf("寒冷"), kCold);
  EXPECT_EQ(ZoneOf("夏热冬冷"), kHotSummerColdWinter);
  const struct {
    int orient;
    double cold, hscw;
  } eps[] = {{0, 0.87, 0.85}, {1, 0.71, 0.67}, {2, 0.87, 0.85}, {3, 0.92, 0.93}, {4, 0.94, 0.91},
             {5, 1.0, 1.0}, {-1, 1.0, 1.0}};
  for (auto e : eps) {
    EXPECT_DOUBLE_EQ(Epsilon(e.orient, kCold), e.cold) << e.orient;
    EXPECT_DOUBLE_EQ(Epsilon(e.orient, kHotSummerColdWinter), e.hscw) << e.orient;
  }
  const struct {
    int kind;
    bool shaded;
    double cold, hscw;
  } win[] = {{1, true, 0.78, 0.66}, {0, false, 0.65, 0.56}, {2, true, 0.72, 0.48}, {3, false, 0.50, 0.33},
             {7, false, 0.50, 0.33}};
  for (auto w : win) {
    EXPECT_DOUBLE_EQ(WinEpsilon(w.kind, w.shaded, kCold), w.cold) << w.kind;
    EXPECT_DOUBLE_EQ(WinEpsilon(w.kind, w.shaded, kHotSummerColdWinter), w.hscw) << w.kind;
  }
  EXPECT_FLOAT_EQ(static_cast<float>(D1(kHotSummerColdWinter, 4)), 799.2f);
  EXPECT_FLOAT_EQ(static_cast<float>(D1(kCold, 2)), 485.6f);
  EXPECT_FLOAT_EQ(static_cast<float>(D2(kCold, 1)), 69.0f);
  EXPECT_FLOAT_EQ(static_cast<float>(D2(kHotSummerColdWinter, 6)), 28.2f); // other: north
  // CLQ: the hour index runs 5..17; weight types outside 0..2 read the medium rows; orientations
  // other than east..north read north.
  const struct {
    int hour, orient, weight;
    float clq;
  } clq[] = {{5, 0, 0, 0.16f}, {17, 0, 2, 0.09f}, {13, 1, 1, 0.58f}, {13, 1, 3, 0.58f}, {13, 1, -1, 0.58f},
             {16, 2, 2, 0.76f}, {6, 3, 2, 0.48f}, {6, 4, 2, 0.48f}, {4, 1, 1, 0.0f}, {18, 1, 1, 0.0f}};
  for (auto c : clq)
    EXPECT_FLOAT_EQ(static_cast<float>(CLQ(c.hour, c.orient, c.weight)), c.clq) << c.hour << " " << c.orient;
}

// Every cell of the solar gain factors and of the cooling load coefficients against the published
// tables written out in the test.
TEST(JiangSuTables, EveryCellOfTheSolarTablesIsThePublishedOne) {
  for (int o = 0; o < 5; ++o) {
    SCOPED_TRACE(o);
    EXPECT_FLOAT_EQ(static_cast<float>(D1(kHotSummerColdWinter, o)), jspub::kD1Hscw[o]);
    EXPECT_FLOAT_EQ(static_cast<float>(D1(kCold, o)), jspub::kD1Cold[o]);
    EXPECT_FLOAT_EQ(static_cast<float>(D2(kHotSummerColdWinter, o)), jspub::kD2Hscw[o]);
    EXPECT_FLOAT_EQ(static_cast<float>(D2(kCold, o)), jspub::kD2Cold[o]);
    EXPECT_DOUBLE_EQ(Epsilon(o, kCold), jspub::kEpsilonCold[o]);
    EXPECT_DOUBLE_EQ(Epsilon(o, kHotSummerColdWinter), jspub::kEpsilonHscw[o]);
  }
  for (int o = 0; o < 4; ++o)
    for (int w = 0; w < 3; ++w)
      for (int h = 5; h <= 17; ++h)
        EXPECT_FLOAT_EQ(static_cast<float>(CLQ(h, o, w)), jspub::kClq[o][w][h - 5])
            << "orientation " << o << " weight " << w << " hour " << h;
}

TEST(JiangSuOptions, SwitchesFromTheSettingsFile) {
  provtest::ScratchInstall inst;
  CJiangSuOptions o;
  // No file: the defaults stay.
  EXPECT_FALSE(o.Read());
  EXPECT_TRUE(o.m_bOnlyAirCondRooms);
  EXPECT_FALSE(o.m_bEffAreaFactor);
  EXPECT_TRUE(o.m_bEnvelopeVolume);
  EXPECT_FALSE(o.m_bOldTemp);
  // Another section only: unchanged.
  inst.Write("vesk.ini", "[其它]\n仅算空调房间=0\n");
  EXPECT_FALSE(o.Read());
  EXPECT_TRUE(o.m_bOnlyAirCondRooms);
  // Keys present set their switches; an absent key keeps its value.
  inst.Write("vesk.ini", "[江苏居建]\n仅算空调房间=0\n考虑有效面积系数=1\n使用旧温度=2\n");
  EXPECT_TRUE(o.Read());
  EXPECT_FALSE(o.m_bOnlyAirCondRooms);
  EXPECT_TRUE(o.m_bEffAreaFactor);
  EXPECT_TRUE(o.m_bEnvelopeVolume);
  EXPECT_TRUE(o.m_bOldTemp);
}

// A radiation table with latitudes 30 and 34 at one grade; the value of key k at hour h is
// base + 10 k + h (+ 20 at 34).
std::string JiangSuTable(int grade, double base) {
  std::string text;
  for (const char* cat : {"Tol", "WinZ", "WinS"})
    for (int lat : {30, 34}) {
      text += StrFormatC("[%s-%d-%d]\n", cat, lat, grade);
      int k = 0;
      for (const char* key : {"S", "SE", "E", "NE", "N", "H"}) {
        text += std::string(key) + "=";
        for (int h = 6; h <= 18; ++h)
          text += StrFormatC(h == 6 ? "%g" : ",%g", base + 10 * k + h + (lat == 34 ? 20 : 0));
        text += "\n";
        ++k;
      }
    }
  return text;
}

TEST(JiangSuProvider, ZeroBeforeTheFirstLoad) { EXPECT_TRUE(g_zeroAtStart); }

TEST(JiangSuProvider, ProvincialAndNationalTablesAndTheRegistry) {
  provtest::ScratchInstall inst;
  FreeSunRadSets();
  inst.Write("SunRadJS.ini", JiangSuTable(5, 100));
  inst.Write("SunRad.ini", JiangSuTable(3, 500) + JiangSuTable(5, 900));
  CGetJiangSuJ j;
  // Rows east, south, west, north, up read the table codes E (key 2), S (0), W (E mirrored),
  // N (4), H (5); at latitude 32 the value is midway between 30 and 34 (+10).
  auto expected = [](double base, int orient, int hour) {
    switch (orient) {
    case Vesk::kEast: return base + 20 + hour + 10;
    case Vesk::kSouth: return base + hour + 10;
    case Vesk::kWest: return base + 20 + (24 - hour) + 10;
    case Vesk::kUp: return base + 50 + hour + 10;
    default: return base + 40 + hour + 10;
    }
  };
  ASSERT_TRUE(LoadJiangSuJ(City(15001, "江苏", "32", 3))) << JiangSuJError();
  for (int o = -1; o <= 6; ++o)
    for (int h = 0; h < 24; ++h) {
      const auto orient = static_cast<Vesk::OrientType>(o);
      const double want = h < 6 || h > 18 ? 0.0 : expected(100, o, h);
      EXPECT_DOUBLE_EQ(j.GetJ(h, orient), want) << o << " " << h;
      EXPECT_DOUBLE_EQ(j.GetJcz(h, orient) + j.GetJcs(h, orient), j.GetJ(h, orient));
    }
  // A city outside 江苏: the national table at its own grade.
  ASSERT_TRUE(LoadJiangSuJ(City(20001, "浙江", "32", 3))) << JiangSuJError();
  EXPECT_DOUBLE_EQ(j.GetJ(12, Vesk::kSouth), expected(500, Vesk::kSouth, 12));
  ASSERT_TRUE(LoadJiangSuJ(City(20001, "浙江", "32", 5)));
  EXPECT_DOUBLE_EQ(j.GetJ(9, Vesk::kWest), expected(900, Vesk::kWest, 9));

  // Registered first, the provider serves the window shading of every city.
  ASSERT_TRUE(g_GetJwServer.AddGetJ(&j));
  EXPECT_EQ(g_GetJwServer.GetCurJ(), &j);
  EXPECT_DOUBLE_EQ(g_GetJwServer.GetCurJ()->GetJ(9, Vesk::kWest), expected(900, Vesk::kWest, 9));
  EXPECT_TRUE(g_GetJwServer.DelGetJ(&j));
  FreeSunRadSets();
}

TEST(JiangSuProvider, DamagedTableNamesItsSectionAndGivesNoValue) {
  provtest::ScratchInstall inst;
  FreeSunRadSets();
  inst.Write("SunRadJS.ini", JiangSuTable(5, 100));
  CGetJiangSuJ j;
  ASSERT_TRUE(LoadJiangSuJ(City(15001, "江苏", "32", 3)));
  ASSERT_NE(j.GetJ(12, Vesk::kSouth), 0.0);
  std::string damaged = JiangSuTable(5, 100);
  damaged.replace(damaged.find("H=", damaged.find("[WinS-34-5]")), 2, "H=x");
  inst.Write("SunRadJS.ini", damaged);
  AdsOutCapture out;
  EXPECT_FALSE(LoadJiangSuJ(City(15002, "江苏", "33", 3)));
  EXPECT_NE(JiangSuJError().find("[WinS-34-5]"), std::string::npos) << JiangSuJError();
  for (int o = 0; o <= 4; ++o)
    for (int h = 0; h < 24; ++h)
      EXPECT_EQ(j.GetJ(h, static_cast<Vesk::OrientType>(o)), 0.0);
  // Said once: loading again (the next drawing, the next city) fails the same way silently.
  EXPECT_EQ(out.Text(), "\n" + JiangSuJError());
  EXPECT_FALSE(LoadJiangSuJ(City(15003, "江苏", "33", 3)));
  EXPECT_EQ(out.Text(), "\n" + JiangSuJError());
  FreeSunRadSets();
}

// A settings provider whose only answer is the project settings of one project.
class ProjectOnly : public ISettingsContext {
public:
  explicit ProjectOnly(CCurEnvSetting* env) : m_env(env) {}
  bool CurWorkSetInfo(SCurWorkSetInfo&) override { return false; }
  TWorkSet* CurWorkSet() override { return nullptr; }
  CCurEnvSetting* CurEnvSetting() override { return m_env; }
  const CWinStructTrans* WinStructTrans(long) override { return nullptr; }
  bool SetCurWorkSetEnType(int) override { return false; }
  std::unique_ptr<IWorkSetRoomTypes> NewRoomTypes() override { return nullptr; }
  std::unique_ptr<IWorkSetExtShades> NewExtShades() override { return nullptr; }
  std::unique_ptr<IWorkSetSimDocs> NewSimDocs() override { return nullptr; }
  std::unique_ptr<IWorkSetAcSystems> NewAcSystems() override { return nullptr; }
  double BuildingArea(const SEBuilding&) override { return 0.0; }
  int StoreysAboveGround(const SEBuilding&) override { return 0; }
  double HeightAboveGround(const SEBuilding&) override { return 0.0; }
  bool SetOpeningRecord(AcDbEntity*, int, const std::string&, double) override { return false; }
  bool MakeCurWorkSet(TWorkSet*) override { return false; }

private:
  CCurEnvSetting* m_env;
};

// The registry tells its providers when the project city changes: the provider reloads its table
// for the project's city.
TEST(JiangSuProvider, ReloadsForTheProjectCityWhenTheCityChanges) {
  provtest::ScratchInstall inst;
  FreeSunRadSets();
  inst.Write("SunRadJS.ini", JiangSuTable(5, 100));
  inst.Write("SunRad.ini", JiangSuTable(4, 700));
  CCurEnvSetting env;
  CQxcsItem& city = env.GetQXCS();
  city.m_iNo = 20001;
  city.m_sProvince = "浙江";
  city.m_iTransparent = 4;
  city.SetFieldText("v3", "30");
  city.StrToDbl();
  ProjectOnly provider(&env);
  struct Installed {
    ISettingsContext* previous;
    CGetJiangSuJ* j;
    ~Installed() {
      g_GetJwServer.DelGetJ(j);
      g_SettingsContext.Install(previous);
    }
  };
  CGetJiangSuJ j;
  ASSERT_TRUE(g_GetJwServer.AddGetJ(&j));
  const Installed installed{g_SettingsContext.Install(&provider), &j};
  g_GetJwServer.OnCityChanged();
  EXPECT_DOUBLE_EQ(j.GetJ(12, Vesk::kSouth), 700 + 12);
  city.m_sProvince = "江苏";
  g_GetJwServer.OnCityChanged();
  EXPECT_DOUBLE_EQ(j.GetJ(12, Vesk::kSouth), 100 + 12);
  FreeSunRadSets();
}

} // namespace
} // namespace JiangSuCases

#endif
