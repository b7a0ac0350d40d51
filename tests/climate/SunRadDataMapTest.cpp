// SunRadDataMapTest.cpp - measured radiation by city: row addressing, the "CitySunRad.ini" file,
// the choice of a substitute city and the city-name provider.
#include "CQxcs.h"
#include "CSunRadDataCityName.h"
#include "CSunRadDataMap.h"
#include "ClimateTestUtil.h"

#include "base/AdsOut.h"
#include "base/Cp936.h"
#include "base/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CityRadiation, east_reads_the_west_row_mirrored_and_night_hours_are_zero) {
  CSunRadData d;
  for (int h = 6; h <= 18; ++h) {
    d.SetValue(1, h, 100 + h); // south
    d.SetValue(2, h, 200 + h); // west
    d.SetValue(3, h, 300 + h); // north
    d.SetValue(4, h, 400 + h); // horizontal
  }
  struct Case {
    int code, hour;
    double value;
  };
  const Case cases[] = {{1, 6, 106}, {2, 18, 218}, {0, 7, 217}, {0, 18, 206}, {3, 12, 312},
                        {4, 9, 409}, {5, 9, 409},  {1, 5, 0},   {1, 19, 0},   {-1, 12, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(d.GetValue(c.code, c.hour), c.value) << c.code << " " << c.hour;
  d.SetValue(0, 8, 1.0); // east at 8 is west at 16
  EXPECT_EQ(d.GetValue(2, 16), 1.0);
  d.SetValue(1, 19, 5.0);
  d.SetValue(1, 5, 5.0);
  EXPECT_EQ(d.GetValue(1, 18), 118);
  EXPECT_EQ(d.GetValue(1, 6), 106);
}

TEST(CityRadiation, maximum_hour_is_the_first_greatest_and_six_for_an_empty_row) {
  CSunRadData d;
  EXPECT_EQ(d.GetMaxHour(1), 6);
  EXPECT_EQ(d.GetMaxValue(1), 0.0);
  d.SetValue(1, 7, -5);
  EXPECT_EQ(d.GetMaxHour(1), 6); // negatives never beat the start value 0
  d.SetValue(1, 11, 300);
  d.SetValue(1, 13, 300);
  EXPECT_EQ(d.GetMaxHour(1), 11);
  EXPECT_EQ(d.GetMaxValue(1), 300.0);
  EXPECT_DOUBLE_EQ(d.GetDayAverage(1), 595.0 / 24);
  d.SetValue(2, 15, 700); // west at 15 is east at 9
  EXPECT_EQ(d.GetMaxHour(0), 9);
  EXPECT_EQ(d.GetMaxHour(2), 15);
}

const char* const kMapFile = "[列表]\n城市列表=乙南,乙北\n"
                             "[乙北]\nS=120,250\nW=1,2,3,4,5,6,7,8,9,10,11,12,13,99,99\nN=0\nH=0\n"
                             "[乙南]\nS=1\nW=2\nN=3\nH=4\n";

class CityRadiationFile : public ::testing::Test {
protected:
  bool Write(const std::string& utf8) {
    std::string bytes;
    return Cp936FromUtf8(utf8, bytes) && inst.WriteSys("CitySunRad.ini", bytes);
  }
  TempInstallation inst;
  CSunRadDataMap map;
};

TEST_F(CityRadiationFile, reads_the_listed_cities_and_only_the_first_thirteen_items) {
  ASSERT_TRUE(Write(kMapFile));
  ASSERT_EQ(map.LoadFormIni(), 1);
  EXPECT_EQ(map.HasLoaded(), 1);
  EXPECT_EQ(map.GetCount(), 2);
  CSunRadData* north = map.GetData("乙省", "乙北");
  ASSERT_NE(north, nullptr);
  EXPECT_EQ(north->GetValue(1, 6), 120.0);
  EXPECT_EQ(north->GetValue(1, 7), 250.0);
  for (int h = 8; h <= 18; ++h)
    EXPECT_EQ(north->GetValue(1, h), 0.0);
  EXPECT_EQ(north->GetValue(2, 18), 13.0);
  EXPECT_EQ(map.GetData("乙省", "乙南")->GetValue(4, 6), 4.0);
  map.Unload();
  EXPECT_EQ(map.HasLoaded(), 0);
  EXPECT_EQ(map.GetCount(), 0);
}

TEST_F(CityRadiationFile, missing_file_or_list_loads_nothing) {
  EXPECT_EQ(map.LoadFormIni(), 0);
  EXPECT_EQ(map.GetCount(), 0);
  ASSERT_TRUE(Write("[列表]\n其他=1\n"));
  AdsOutCapture out;
  EXPECT_EQ(map.LoadFormIni(), 0);
  EXPECT_EQ(map.HasLoaded(), 0);
  EXPECT_NE(out.Text().find("城市列表"), std::string::npos);
}

// A listed city without its section used to leave a zero entry for it (and for the cities read
// before it) that read as "no sun" on every later load; the load now drops the whole map and says
// so once.
TEST_F(CityRadiationFile, listed_city_without_its_section_drops_the_map_and_is_reported_once) {
  ASSERT_TRUE(Write("[列表]\n城市列表=乙北,丙城\n[乙北]\nS=1\nW=1\nN=1\nH=1\n"));
  AdsOutCapture out;
  EXPECT_EQ(map.LoadFormIni(), 0);
  EXPECT_EQ(map.GetCount(), 0);
  EXPECT_EQ(map.HasData("乙北"), 0);
  EXPECT_NE(out.Text().find("丙城"), std::string::npos);
  const std::string first = out.Text();
  EXPECT_EQ(map.LoadFormIni(), 0); // the retry of the next use stays quiet
  EXPECT_EQ(out.Text(), first);
  EXPECT_EQ(map.GetData("乙省", "乙北"), nullptr);

  ASSERT_TRUE(Write("[列表]\n城市列表=乙北\n[乙北]\nS=1\nW=1\nH=1\n"));
  EXPECT_EQ(map.LoadFormIni(), 0); // a missing row: a different fault, reported too
  EXPECT_NE(out.Text().find("\"N\""), std::string::npos);
  EXPECT_EQ(map.GetCount(), 0);
}

// An hour's figure that is not one number ("abc", "", "nan", "1e400", "30度", "12abc") used to
// read as its leading digits or 0; it drops the map as a missing row does, named with the city,
// the row, the item and the text.
TEST_F(CityRadiationFile, an_hour_figure_that_is_no_number_drops_the_map_and_is_named) {
  const std::pair<const char*, const char*> hostile[] = {
      {"abc", "不是数值"},     {"", "不是数值"},         {"nan", "不是有限数值"},
      {"1e400", "不是有限数值"}, {"30度", "数值后有多余字符"}, {"12abc", "数值后有多余字符"}};
  for (const auto& [text, why] : hostile) {
    ASSERT_TRUE(Write(std::string("[列表]\n城市列表=乙北\n[乙北]\nS=120, ") + text + " ,5\nW=1\nN=1\nH=1\n"));
    AdsOutCapture out;
    EXPECT_EQ(map.LoadFormIni(), 0) << text;
    EXPECT_EQ(map.GetCount(), 0) << text;
    EXPECT_EQ(map.GetData("乙省", "乙北"), nullptr) << text;
    EXPECT_NE(out.Text().find(std::string("城市\"乙北\"\"S\"行第2项“") + text + "”" + why), std::string::npos)
        << out.Text();
  }
  // Blanks around a figure are the file's own layout ("%4.0f"): read.
  ASSERT_TRUE(Write("[列表]\n城市列表=乙北\n[乙北]\nS= 120, 250\nW=1\nN=1\nH=1\n"));
  ASSERT_EQ(map.LoadFormIni(), 1);
  EXPECT_EQ(map.GetData("乙省", "乙北")->GetValue(1, 7), 250.0);
}

TEST_F(CityRadiationFile, written_map_reads_back_with_integer_hours) {
  CSunRadData& d = map.Entry("乙北");
  for (int h = 6; h <= 18; ++h)
    d.SetValue(1, h, h * 10.4);
  d.SetValue(4, 12, 899.5);
  map.Entry("甲城").SetValue(3, 6, 1.49);
  ASSERT_TRUE(map.OutputToIni("CitySunRad.ini"));
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(inst.SysPath("CitySunRad.ini"), bytes));
  const std::vector<std::string> lines = Split(Utf8FromCp936(bytes), "\n", false);
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[0], "[列表]");
  EXPECT_EQ(lines[1], "城市列表=甲城,乙北"); // code-page-936 byte order: 甲 (BCD7) before 乙 (D2D2)
  EXPECT_EQ(lines[7], "[乙北]");
  EXPECT_EQ(lines[8], "S=  62,  73,  83,  94, 104, 114, 125, 135, 146, 156, 166, 177, 187,  18,  187,"
                      "  1622,  67.6");

  CSunRadDataMap back;
  ASSERT_EQ(back.LoadFormIni(), 1);
  const CSunRadData* r = back.GetData("", "乙北");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->GetValue(1, 7), 73.0);
  EXPECT_EQ(r->GetValue(4, 12), 900.0); // printf rounds 899.5 to the even 900
  EXPECT_EQ(back.GetData("", "甲城")->GetValue(3, 6), 1.0);
}

TEST_F(CityRadiationFile, unwritable_file_is_reported_and_nothing_written) {
  map.Entry("乙北");
  AdsOutCapture out;
  EXPECT_FALSE(map.OutputToIni("../escape.ini"));
  EXPECT_NE(out.Text().find("无法打开输出文件"), std::string::npos);
}

// The substitute city: the weather library holds two provinces of test cities whose latitudes are
// exact binary fractions, so that equal distances are exactly equal.
class SubstituteCity : public CityRadiationFile {
protected:
  void SetUp() override {
    ASSERT_TRUE(inst.CopyShipped("WeaData.dbf"));
    ASSERT_EQ(GetWeaLib().IsLoaded(), 1);
    ASSERT_EQ(g_qel_weather.TablePath().rfind(inst.Root(), 0), 0u) << "cities go into the private copy only";
    int no = 40001;
    for (auto [province, city, latitude] : {std::tuple{"乙省", "乙北", "31.75"}, {"乙省", "乙南", "30.75"},
                                            {"乙省", "乙其", "20"}, {"甲省", "甲都", "40"},
                                            {"甲省", "甲镇", "31.25"}}) {
      auto* item = new CQxcsItem;
      item->m_iNo = no++;
      item->m_sProvince = province;
      item->m_sCity = city;
      item->SetFieldText("v3", latitude);
      item->StrToDbl();
      ASSERT_GE(GetWeaLib().InsertItem(item), 0) << city;
    }
    ASSERT_TRUE(Write(kMapFile));
    ASSERT_EQ(map.LoadFormIni(), 1);
  }
  std::string DataCity(const char* province, const char* city) {
    std::string c = city;
    map.GetDataCity(province, c);
    return c;
  }
};

TEST_F(SubstituteCity, listed_city_then_province_capital_then_nearest_latitude) {
  EXPECT_EQ(DataCity("乙省", "乙南"), "乙南");  // listed
  EXPECT_EQ(DataCity("乙省", "乙其"), "乙北");  // the province's first city, though 乙南 is nearer
  EXPECT_EQ(DataCity("甲省", "甲镇"), "乙北");  // 31.25 is 0.5 from both: the first in map order
  EXPECT_EQ(DataCity("甲省", "甲都"), "乙北");  // 40: nearest
  EXPECT_EQ(DataCity("火星", "火城"), "火城");  // unknown everywhere: unchanged
}

class RecordingProvider : public CSunRadDataCityName {
public:
  std::string CityName() override { return name; }
  void SetCityName(const std::string& n) override { name = n; }
  bool IsCityNameValid() const override { return valid; }
  void SetCityNameValid(bool v) override { valid = v; }
  std::string name;
  bool valid = false;
};

class InstalledProvider : public SubstituteCity {
protected:
  void SetUp() override {
    SubstituteCity::SetUp();
    g_pSunRadCity = &provider;
  }
  RecordingProvider provider;
  ScopedValue<CSunRadDataCityName*> m_savedProvider{g_pSunRadCity};
};

TEST_F(InstalledProvider, remembers_the_substitute_and_uses_it_next_time) {
  EXPECT_EQ(map.GetData("甲省", "甲镇"), map.GetData("", "乙北"));
  EXPECT_EQ(provider.name, "乙北");
  EXPECT_TRUE(provider.valid);
  // A valid provider name wins over the city asked for.
  provider.name = "乙南";
  EXPECT_EQ(map.GetData("甲省", "甲镇"), map.GetData("", "乙南"));
  EXPECT_EQ(DataCity("甲省", "甲镇"), "乙南");
  // An invalid one is ignored.
  provider.valid = false;
  EXPECT_EQ(map.GetData("乙省", "乙北"), map.GetData("", "乙北"));
  EXPECT_EQ(provider.name, "乙北");
}

TEST_F(InstalledProvider, empty_map_gives_null_and_records_the_asked_city) {
  map.Unload();
  EXPECT_EQ(map.GetData("甲省", "甲镇"), nullptr);
  EXPECT_EQ(provider.name, "甲镇");
  EXPECT_TRUE(provider.valid);
}

TEST(CityRadiationMap, shipped_file_loads_and_lists_no_city) {
  ScopedAppRoot root(ShippedDataRoot());
  CSunRadDataMap shipped;
  EXPECT_EQ(shipped.LoadFormIni(), 1);
  EXPECT_EQ(shipped.GetCount(), 0);
}

TEST(CityRadiationMap, copies_own_their_entries) {
  CSunRadDataMap a;
  a.Entry("乙北").SetValue(1, 12, 5.0);
  CSunRadDataMap b(a);
  b.Entry("乙北").SetValue(1, 12, 7.0);
  a = b;
  b.Unload();
  EXPECT_EQ(a.GetCount(), 1);
  EXPECT_EQ(a.Entry("乙北").GetValue(1, 12), 7.0);
}

} // namespace
