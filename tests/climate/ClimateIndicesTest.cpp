// ClimateIndicesTest.cpp - degree days, the guideline tables and energy limits, the summer
// temperatures, and the sol-air temperature and its amplitude of a city record.
#include "CHeatInsulationRes.h"
#include "CQxcs.h"
#include "CQxcsItem.h"
#include "CSunRadDataMap.h"
#include "ClimateTestUtil.h"

#include "base/AdsOut.h"
#include "base/Cp936.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

CQxcsItem City(const char* province, const char* city) {
  CQxcsItem item;
  item.m_sProvince = province;
  item.m_sCity = city;
  return item;
}

TEST(DegreeDays, come_from_the_record_else_from_the_built_in_table) {
  CQxcsItem shanghai = City("上海", "上海");
  double h = -1, c = -1;
  EXPECT_EQ(shanghai.GetHDD18(h), 1);
  EXPECT_EQ(h, 1691);
  EXPECT_EQ(shanghai.GetCDD26(c), 1);
  EXPECT_EQ(c, 164);
  CQxcsItem last = City("广东", "韶关"); // the last row of the table
  EXPECT_EQ(last.GetHDD18(h), 1);
  EXPECT_EQ(h, 835);
  shanghai.m_sHDD18 = "1500.5";
  EXPECT_EQ(shanghai.GetHDD18(h), 1);
  EXPECT_EQ(h, 1500.5);
  CQxcsItem beijing = City("北京", "北京");
  h = c = -1;
  EXPECT_EQ(beijing.GetHDD18(h), 0);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(beijing.GetCDD26(c), 0);
  EXPECT_EQ(c, 0);
  CQxcsItem suffixed = City("上海", "上海市"); // exact names only
  EXPECT_EQ(suffixed.GetHDD18(h), 0);
}

// The guideline tables of the hot-summer and cold-winter residential standard, reproduced at every
// table point (the truncation of x / 100 and x / 25 must land on the right segment there).
TEST(Guidelines, reproduce_every_point_of_the_winter_and_summer_tables) {
  const double winter[18][3] = {
      {800, 10.1, 11.1},  {900, 10.9, 13.4},  {1000, 11.7, 15.6}, {1100, 12.5, 17.8}, {1200, 13.4, 20.1},
      {1300, 14.2, 22.3}, {1400, 15.0, 24.5}, {1500, 15.8, 26.7}, {1600, 16.6, 29.0}, {1700, 17.5, 31.2},
      {1800, 18.3, 33.4}, {1900, 19.1, 35.7}, {2000, 19.9, 37.9}, {2100, 20.7, 40.1}, {2200, 21.6, 42.4},
      {2300, 22.4, 44.6}, {2400, 23.2, 46.8}, {2500, 24.0, 49.0}};
  for (const auto& row : winter) {
    double qh = 0, eh = 0;
    EXPECT_EQ(CQxcsItem::CalcWinterGuideline(row[0], qh, eh), 1);
    EXPECT_NEAR(qh, row[1], 1e-9) << row[0];
    EXPECT_NEAR(eh, row[2], 1e-9) << row[0];
  }
  const double summer[12][3] = {{25, 18.4, 13.7},  {50, 19.9, 15.6},  {75, 21.3, 17.4},  {100, 22.8, 19.3},
                                {125, 24.3, 21.2}, {150, 25.8, 23.0}, {175, 27.3, 24.9}, {200, 28.8, 26.8},
                                {225, 30.3, 28.6}, {250, 31.8, 30.5}, {275, 33.3, 32.4}, {300, 34.8, 34.2}};
  for (const auto& row : summer) {
    double qc = 0, ec = 0;
    EXPECT_EQ(CQxcsItem::CalcSummerGuideline(row[0], qc, ec), 1);
    EXPECT_NEAR(qc, row[1], 1e-9) << row[0];
    EXPECT_NEAR(ec, row[2], 1e-9) << row[0];
  }
}

TEST(Guidelines, interpolate_between_points_and_extend_the_end_segments) {
  struct Case {
    bool winter;
    double x, q, e;
  };
  const Case cases[] = {
      {true, 1750, 17.9, 32.3},   {true, 2550, 24.4, 50.1},  // beyond 2500: t = 1.5 on the last segment
      {true, 700, 9.3, 8.8},      {true, 0, 3.7, -7.3},      // below 800: the first segment extended
      {false, 10, 17.5, 12.56},   {false, 37.5, 19.15, 14.65}, {false, 350, 37.8, 37.8},
  };
  for (const Case& c : cases) {
    double q = 0, e = 0;
    if (c.winter)
      CQxcsItem::CalcWinterGuideline(c.x, q, e);
    else
      CQxcsItem::CalcSummerGuideline(c.x, q, e);
    EXPECT_NEAR(q, c.q, 1e-9) << c.x;
    EXPECT_NEAR(e, c.e, 1e-9) << c.x;
  }
}

struct Limits {
  double hdd = -1, cdd = -1, qh = -1, eh = -1, qc = -1, ec = -1;
  int result = -1;
};
Limits LimitsOf(CQxcsItem& item) {
  Limits l;
  l.result = item.GetElLimit(l.hdd, l.cdd, l.qh, l.eh, l.qc, l.ec);
  return l;
}

TEST(EnergyLimits, table_values_scaled_to_the_city_values) {
  double qh0 = 0, eh0 = 0, qc0 = 0, ec0 = 0;
  CQxcsItem::CalcWinterGuideline(1691, qh0, eh0);
  CQxcsItem::CalcSummerGuideline(164, qc0, ec0);

  CQxcsItem plain = City("上海", "上海");
  Limits l = LimitsOf(plain);
  EXPECT_EQ(l.result, 1);
  EXPECT_DOUBLE_EQ(l.qh, qh0);
  EXPECT_DOUBLE_EQ(l.ec, ec0);

  CQxcsItem both = City("上海", "上海");
  both.SetFieldText("Eh", "30");
  both.SetFieldText("Ec", "20");
  l = LimitsOf(both);
  EXPECT_DOUBLE_EQ(l.eh, 30);
  EXPECT_DOUBLE_EQ(l.ec, 20);
  EXPECT_DOUBLE_EQ(l.qh, qh0 / eh0 * 30);
  EXPECT_DOUBLE_EQ(l.qc, qc0 / ec0 * 20);

  // "Eh" alone does not count: the total of "EhEc" applies.
  CQxcsItem total = City("上海", "上海");
  total.SetFieldText("Eh", "20");
  total.SetFieldText("EhEc", "50");
  l = LimitsOf(total);
  const double k = 50 / (eh0 + ec0);
  EXPECT_DOUBLE_EQ(l.eh + l.ec, 50);
  EXPECT_DOUBLE_EQ(l.qh, qh0 * k);
  EXPECT_DOUBLE_EQ(l.qc, qc0 * k);
}

TEST(EnergyLimits, four_henan_cities_have_limits_of_their_own) {
  struct Case {
    const char* city;
    double total, qh, qc;
  };
  for (const Case& c : {Case{"南阳", 45.2, 14.1, 22.0}, Case{"驻马店市", 45.2, 14.1, 22.0},
                        Case{"平顶山", 46.6, 13.8, 23.7}, Case{"信阳", 48.4, 13.7, 25.4}}) {
    CQxcsItem item = City("河南", c.city);
    item.m_sHDD18 = "2000";
    item.m_sCDD26 = "150";
    Limits l = LimitsOf(item);
    double qh0 = 0, eh0 = 0, qc0 = 0, ec0 = 0;
    CQxcsItem::CalcWinterGuideline(2000, qh0, eh0);
    CQxcsItem::CalcSummerGuideline(150, qc0, ec0);
    EXPECT_EQ(l.qh, c.qh) << c.city;
    EXPECT_EQ(l.qc, c.qc) << c.city;
    EXPECT_NEAR(l.eh + l.ec, c.total, 1e-9) << c.city;
    EXPECT_NEAR(l.eh / l.ec, eh0 / ec0, 1e-9) << c.city; // the split keeps the table's proportion
  }
  CQxcsItem other = City("湖北", "南阳"); // the province is part of the match
  other.m_sHDD18 = "2000";
  EXPECT_NE(LimitsOf(other).qh, 14.1);
}

TEST(EnergyLimits, unknown_degree_days_give_zero_and_touch_nothing_else) {
  CQxcsItem item = City("北京", "北京");
  Limits l = LimitsOf(item);
  EXPECT_EQ(l.result, 0);
  EXPECT_EQ(l.hdd, 0);
  EXPECT_EQ(l.cdd, 0);
  EXPECT_EQ(l.qh, -1);
  EXPECT_EQ(l.ec, -1);
  // One known degree day: the other is 0 and its table extends the first segment to it.
  item.m_sCDD26 = "100";
  l = LimitsOf(item);
  EXPECT_EQ(l.result, 1);
  EXPECT_NEAR(l.qh, 3.7, 1e-9);
}

TEST(SolarOrientation, down_resolves_by_the_tropic) {
  CQxcsItem item;
  struct Case {
    const char* latitude;
    int orient, resolved;
  };
  for (const Case& c : {Case{"23.45", 5, 1}, Case{"22.5", 5, 3}, Case{"40", 5, 1}, Case{"22.5", 0, 0},
                        Case{"22.5", 2, 2}, Case{"22.5", 4, 4}}) {
    item.SetFieldText("v3", c.latitude);
    item.StrToDbl();
    EXPECT_EQ(item.GetOri(c.orient), c.resolved) << c.latitude << " " << c.orient;
  }
}

TEST(PhaseDifference, is_the_distance_on_the_24_hour_circle) {
  struct Case {
    double a, b, d;
  };
  for (const Case& c : {Case{15, 9, 6}, Case{15, 2, 11}, Case{1, 23, 2}, Case{23, 1, 2}, Case{15, 15, 0},
                        Case{0, 12, 12}, Case{-1, 23, 0}, Case{25, 1, 0}, Case{15, 3.004, 12},
                        Case{15, 3.006, 11.99}})
    EXPECT_NEAR(CQxcsItem::PhaseDifference(c.a, c.b), c.d, 1e-9) << c.a << " " << c.b;
}

// The insulation results table is process-wide: each test starts it empty and switched as it needs.
class ResultsTable : public ::testing::Test {
protected:
  void SetUp() override {
    g_HIRes.Reset();
    CHeatInsulationRes::m_bOn = true;
  }
  void TearDown() override {
    g_HIRes.Reset();
    CHeatInsulationRes::m_bOn = false;
  }
};

TEST_F(ResultsTable, summer_temperatures_of_the_insulation_check) {
  CQxcsItem item;
  item.SetFieldText("AvgTemp", "30");
  EXPECT_DOUBLE_EQ(item.GetEncSummerMaxTemp(), 35.5); // no maximum: mean + 5.5
  EXPECT_DOUBLE_EQ(g_HIRes.GetValue(std::string("t_e_max")), 35.5);
  g_HIRes.SetValue("t_e_max", 37.0); // a typed value wins from now on
  item.SetFieldText("MaxTemp", "36");
  EXPECT_DOUBLE_EQ(item.GetEncSummerMaxTemp(), 37.0);
  EXPECT_DOUBLE_EQ(item.GetEncSummerAmpTemp(), 7.0);
  EXPECT_DOUBLE_EQ(item.GetInnSummerAmpTemp(), 5.5);
  EXPECT_DOUBLE_EQ(item.GetInnSummerAvgTemp(), 31.5);
  CHeatInsulationRes::m_bOn = false;
  EXPECT_DOUBLE_EQ(item.GetEncSummerMaxTemp(), 36.0);
}

// A city with measured radiation: the south row rises to 450 W/m² at noon.
const double kSouth[13] = {0, 50, 150, 250, 350, 420, 450, 420, 350, 250, 150, 50, 0};

class SolAir : public ResultsTable {
protected:
  void SetUp() override {
    ResultsTable::SetUp();
    std::string text = "[列表]\n城市列表=乙城\n[乙城]\nS=";
    for (int i = 0; i < 13; ++i)
      text += (i ? "," : "") + std::to_string(static_cast<int>(kSouth[i]));
    text += "\nW=0,0,0,0,0,100,200,300,400,500,600,300,0\nN=0\nH=0\n";
    std::string bytes;
    ASSERT_TRUE(Cp936FromUtf8(text, bytes));
    ASSERT_TRUE(inst.WriteSys("CitySunRad.ini", bytes));
    city = City("乙省", "乙城");
    city.SetFieldText("AvgTemp", "30");
    city.SetFieldText("MaxTemp", "36");
  }
  TempInstallation inst;
  CQxcsItem city;
};

TEST_F(SolAir, amplitude_follows_the_superposition_of_air_and_radiation) {
  const double rho = 0.7;
  const double imax = 450, iavg = 2890.0 / 24;
  const double ats = (imax - iavg) * rho / 19, ate = 6.0;
  const double ratio = ats / ate;                                  // 2.02
  const double beta = 0.93 + (0.94 - 0.93) * (ratio - 2.0) / 0.5; // ratio rows 2.0 and 2.5, 3 hours
  EXPECT_NEAR(city.CalcAtsa(1, rho), (ats + ate) * beta, 1e-9);
  struct Key {
    const char* key;
    double value;
  };
  for (const Key& k : {Key{"t_e_max", 36}, Key{"ρ", rho}, Key{"At_e", ate}, Key{"I_max", imax}, Key{"I_avg", iavg},
                       Key{"At_s", ats}, Key{"At_e|At_s", ratio}, Key{"φt_e", 15}, Key{"φI", 12},
                       Key{"φt_e-φI", 3}, Key{"β(附2.15)", beta}, Key{"At_sa", (ats + ate) * beta}}) {
    double held = 0;
    ASSERT_TRUE(g_HIRes.HasKey(k.key, held)) << k.key;
    EXPECT_NEAR(held, k.value, 1e-9) << k.key;
  }
  EXPECT_EQ(g_HIRes.Length(), 12);
  EXPECT_TRUE(city.HasSolarRadData());
  // Mean sol-air temperature: mean air plus ρ Ī / 19.
  EXPECT_NEAR(city.CalcTsa(1, rho), 30 + rho * iavg / 19, 1e-9);
}

TEST_F(SolAir, held_values_replace_the_computed_ones) {
  g_HIRes.SetValue("At_sa", 4.25);
  EXPECT_EQ(city.CalcAtsa(1, 0.7), 4.25);
  g_HIRes.Reset();
  g_HIRes.SetValue("ρ", 0.0); // a typed absorptance of 0: no radiation amplitude
  city.CalcAtsa(1, 0.7);
  EXPECT_EQ(g_HIRes.GetValue(std::string("At_s")), 0.0);
  EXPECT_EQ(g_HIRes.GetValue(std::string("At_e|At_s")), 1.0); // At_s 0: ratio 1
}

TEST_F(SolAir, east_uses_the_west_row_mirrored_for_its_maximum_hour) {
  EXPECT_EQ(city.GetSolarMaxHour(2), 16);
  EXPECT_EQ(city.GetSolarMaxHour(0), 8);
  EXPECT_EQ(city.GetSolarMaxRad(0), 600);
}

// Equal mean and maximum air temperature give an outdoor amplitude of 0, which used to be divided
// by; the ratio is 1 then and the amplitude stays finite.
TEST_F(SolAir, zero_air_amplitude_does_not_divide_by_zero) {
  city.SetFieldText("MaxTemp", "30");
  const double atsa = city.CalcAtsa(1, 0.7);
  EXPECT_TRUE(std::isfinite(atsa));
  EXPECT_EQ(g_HIRes.GetValue(std::string("At_e|At_s")), 1.0);
  EXPECT_NEAR(atsa, g_HIRes.GetValue(std::string("At_s")) * CQxcs::GetDeltaModifier(1.0, 3), 1e-9);
}

TEST_F(SolAir, city_without_radiation_reports_it_and_can_be_told_apart) {
  CQxcsItem nowhere = City("火星", "火城");
  AdsOutCapture out;
  EXPECT_FALSE(nowhere.HasSolarRadData());
  EXPECT_EQ(nowhere.GetSolarMaxRad(1), 1.0);
  EXPECT_EQ(nowhere.GetSolarAvgRad(1), 1.0);
  EXPECT_EQ(nowhere.GetSolarMaxHour(0), 8);
  EXPECT_EQ(nowhere.GetSolarMaxHour(2), 16);
  EXPECT_EQ(nowhere.GetSolarMaxHour(5), 12);
  EXPECT_NE(out.Text().find("\n该城市没有太阳辐射数据!"), std::string::npos);
}

} // namespace
