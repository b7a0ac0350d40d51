// CQxcsTest.cpp - the weather library on the shipped weather table and on temporary copies.
#include "CQxcs.h"
#include "ClimateTestUtil.h"
#include "DbfColumn.h"

#include "draftkernel/CodeBase.h"
#include "draftkernel/XDbfTable.h"

#include "base/AdsOut.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/StrFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

class ShippedWeatherTable : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_EQ(lib.Load(ShippedTable("WeaData.dbf")), 1); }
  CQxcs lib;
};

TEST_F(ShippedWeatherTable, loads_every_capital_and_finds_it_by_full_and_bare_name) {
  struct Case {
    const char* full;
    const char* bare;
    double latitude, heatTemp; // °N and °C from GB 50736-2012 Table A
  };
  const Case cases[] = {
      {"北京-北京", "北京", 39.8, -7.6},          {"黑龙江-哈尔滨", "哈尔滨", 45.75, -24.2},
      {"上海-上海", "上海", 31.1667, -0.3},       {"广东-广州", "广州", 23.1667, 8.0},
      {"新疆-乌鲁木齐", "乌鲁木齐", 43.7833, -19.7}, {"西藏-拉萨", "拉萨", 29.6667, -5.2},
      {"海南-海口", "海口", 20.0333, 12.6},       {"云南-昆明", "昆明", 25.0167, 3.6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.full);
    CQxcsItem* byFull = lib.GetItem(std::string(c.full));
    ASSERT_NE(byFull, nullptr);
    EXPECT_EQ(lib.GetItem(std::string(c.bare)), byFull);
    EXPECT_EQ(byFull->GetFullCityName(), c.full);
    EXPECT_NEAR(*byFull->GetRefValue(0), c.latitude, 1e-4);
    EXPECT_DOUBLE_EQ(byFull->GetHeatTemp(), c.heatTemp);
    EXPECT_EQ(byFull->CanModify(), 0); // delivered rows are "System" rows
  }
  EXPECT_EQ(lib.GetIndex(std::string("火星")), -1);
  EXPECT_EQ(lib.GetItem(std::string("北京-火星")), nullptr);
}

TEST_F(ShippedWeatherTable, holds_all_31_provincial_capitals) {
  std::vector<std::string> provinces;
  lib.GetProvinceList(provinces);
  EXPECT_EQ(provinces.size(), 31u);
  const char* capitals[] = {"北京", "天津", "石家庄", "太原", "呼和浩特", "沈阳", "长春", "哈尔滨",
                            "上海", "南京", "杭州", "合肥", "福州", "南昌", "济南", "郑州",
                            "武汉", "长沙", "广州", "南宁", "海口", "重庆", "成都", "贵阳",
                            "昆明", "拉萨", "西安", "兰州", "西宁", "银川", "乌鲁木齐"};
  ASSERT_EQ(provinces.size(), std::size(capitals));
  for (size_t i = 0; i < provinces.size(); ++i)
    EXPECT_EQ(lib.GetProvCap(provinces[i]), capitals[i]) << provinces[i];
}

TEST_F(ShippedWeatherTable, lists_provinces_in_table_order_and_cities_in_province_order) {
  std::vector<std::string> provinces;
  lib.GetProvinceList(provinces);
  ASSERT_GE(provinces.size(), 3u);
  EXPECT_EQ(provinces[0], "北京");
  EXPECT_EQ(provinces[1], "天津");
  EXPECT_EQ(provinces[2], "河北");
  std::vector<CQxcsItem*> cities;
  // The stations of 黑龙江 in the order of GB 50736-2012 Table A; the prefecture 大兴安岭地区 holds
  // two of them, named by their stations.
  lib.GetCityList("黑龙江", cities);
  const std::vector<std::string> heilongjiang = {"哈尔滨", "齐齐哈尔", "鸡西", "鹤岗", "伊春", "佳木斯",
                                                 "牡丹江", "双鸭山", "黑河", "绥化", "漠河", "加格达奇"};
  ASSERT_EQ(cities.size(), heilongjiang.size());
  for (size_t i = 0; i < cities.size(); ++i)
    EXPECT_EQ(cities[i]->m_sCity, heilongjiang[i]);
  lib.GetCityList("火星", cities);
  EXPECT_TRUE(cities.empty());
  EXPECT_EQ(lib.GetProvCap("火星"), "");
}

TEST_F(ShippedWeatherTable, nearest_city_is_the_closest_in_degrees) {
  struct Case {
    double lat, lon;
    const char* expected; // null: nothing within 100 degrees
  };
  const Case cases[] = {
      {39.9, 116.4, "北京"}, {22.5, 114.0, "深圳"}, {23.2, 113.2, "广州"}, {53.0, 122.0, "漠河"},
      {29.6, 91.0, "拉萨"},  {36.0, 120.3, "青岛"}, {-60.0, -40.0, nullptr},
  };
  for (const Case& c : cases) {
    double lat = c.lat, lon = c.lon;
    CQxcsItem* item = lib.GetNearestCity(lat, lon, nullptr);
    if (!c.expected) {
      EXPECT_EQ(item, nullptr);
      continue;
    }
    ASSERT_NE(item, nullptr) << c.expected;
    EXPECT_EQ(item->m_sCity, c.expected);
  }
  // A filter that accepts nothing finds nothing.
  double lat = 39.9, lon = 116.4;
  EXPECT_EQ(lib.GetNearestCity(lat, lon, [](const CQxcsItem*) { return false; }), nullptr);
}

TEST_F(ShippedWeatherTable, wind_speeds_and_heating_days_by_city_name) {
  struct Case {
    const char* city;
    double winter, summer; // m/s, GB 50736-2012 Table A
    int heatingDays;       // days with a daily mean of +5 °C or below
  };
  const Case cases[] = {{"北京", 2.6, 2.1, 123}, {"大连", 5.2, 4.1, 132}, {"哈尔滨", 3.2, 3.2, 176},
                        {"广州", 1.7, 1.7, 0},   {"黑龙江-漠河", 1.3, 1.9, 224}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.city);
    EXPECT_DOUBLE_EQ(lib.GetWinterWindySpeed(c.city), c.winter);
    EXPECT_DOUBLE_EQ(lib.GetSummerWindySpeed(c.city), c.summer);
    CQxcsItem* item = lib.GetItem(std::string(c.city));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetHeatingDay(), c.heatingDays);
  }
  EXPECT_EQ(lib.GetWinterWindySpeed("火星"), 0.0);
  EXPECT_EQ(lib.GetSummerWindySpeed("火星"), 0.0);
}

TEST_F(ShippedWeatherTable, unsourced_columns_read_as_empty) {
  // No published table of the sources gives these for the shipped cities: they stay empty.
  CQxcsItem* bj = lib.GetItem(std::string("北京"));
  ASSERT_NE(bj, nullptr);
  EXPECT_EQ(lib.GetOritAmend("北京", "东"), 0.0);
  EXPECT_EQ(bj->GetFieldText("E"), "");
  EXPECT_EQ(bj->GetFieldText("Eh"), "");
  double v = 99;
  EXPECT_EQ(bj->GetHeatingPeriodAvgTemp(v), 0);
  EXPECT_EQ(v, 99);
  // The coldest-month mean falls back to the winter ventilation temperature.
  EXPECT_DOUBLE_EQ(bj->GetColdestAvgTemp(), -3.6);
}

TEST(WeatherLibrary, same_province_and_city_twice_keeps_both_and_indexes_the_later) {
  std::string path = CopyOfShippedTable("WeaData.dbf");
  ASSERT_FALSE(path.empty());
  {
    CodeBase db;
    XDbfTable* t = db.Open(path);
    ASSERT_TRUE(t);
    t->AppendBegin();
    DbfSetText(*t, "v1", "北京");
    DbfSetText(*t, "v2", "北京");
    DbfSetText(*t, "v3", "40.0");
    t->AppendEnd();
    ASSERT_TRUE(t->Close());
  }
  CQxcs lib;
  ASSERT_EQ(lib.Load(path), 1);
  std::vector<CQxcsItem*> cities;
  lib.GetCityList("北京", cities);
  ASSERT_EQ(cities.size(), 2u);
  CQxcsItem* later = lib.GetItem(lib.GetItemCount() - 1);
  EXPECT_EQ(lib.GetItem(std::string("北京-北京")), later);
  EXPECT_EQ(lib.ExistsCity("北京", "北京"), 1);
  std::remove(path.c_str());
}

TEST(WeatherLibrary, load_failure_reports_the_path_and_leaves_the_library_empty) {
  AdsOutCapture out;
  CQxcs lib;
  EXPECT_EQ(lib.Load("/nonexistent/WeaData.dbf"), 0);
  EXPECT_EQ(lib.IsLoaded(), 0);
  EXPECT_EQ(lib.GetItemCount(), 0);
  EXPECT_NE(out.Text().find("不能打开文件 '/nonexistent/WeaData.dbf'!"), std::string::npos);
}

TEST(WeatherLibrary, load_by_path_while_loaded_keeps_the_old_records_and_path) {
  CQxcs lib;
  ASSERT_EQ(lib.Load(ShippedTable("WeaData.dbf")), 1);
  int count = lib.GetItemCount();
  EXPECT_EQ(lib.Load("/nonexistent/WeaData.dbf"), 1);
  EXPECT_EQ(lib.GetItemCount(), count);
  EXPECT_EQ(lib.TablePath(), ShippedTable("WeaData.dbf"));
}

TEST(WeatherLibrary, reload_failure_writes_the_message_and_leaves_it_unloaded) {
  AdsOutCapture out;
  EXPECT_FALSE(ReloadWeaLib("/nonexistent/WeaData.dbf"));
  EXPECT_FALSE(WeaLibHasLoaded());
  EXPECT_NE(out.Text().find("\n 加载气象数据失败:/nonexistent/WeaData.dbf"), std::string::npos);
  EXPECT_TRUE(ReloadWeaLib(ShippedTable("WeaData.dbf")));
  EXPECT_TRUE(WeaLibHasLoaded());
  EXPECT_NE(GetWeaLib().GetItem(std::string("北京")), nullptr);
  g_qel_weather.Unload();
}

// Insert, update and delete on a copy of the shipped table, each checked by loading it afresh.
class WeatherTableCopy : public ::testing::Test {
protected:
  void SetUp() override {
    path = CopyOfShippedTable("WeaData.dbf");
    ASSERT_FALSE(path.empty());
    ASSERT_EQ(lib.Load(path), 1);
  }
  void TearDown() override { std::remove(path.c_str()); }
  static CQxcsItem* NewCity(const char* province, const char* city) {
    auto* item = new CQxcsItem;
    item->m_iNo = 8003;
    item->m_sProvince = province;
    item->m_sCity = city;
    item->SetFieldText("v3", "47.5");
    item->SetFieldText("v4", "130.1");
    item->SetFieldText("v9", "-25.1");
    item->SetFieldText("E", "-5");
    item->SetFieldText("NW", "10");
    item->SetFieldText("region", "严寒");
    item->SetFieldText("sub_region", "B区");
    item->StrToDbl();
    return item;
  }
  CQxcsItem* Reloaded(const std::string& name) {
    fresh.Unload();
    EXPECT_EQ(fresh.Load(path), 1);
    return fresh.GetItem(name);
  }
  std::string path;
  CQxcs lib, fresh;
};

TEST_F(WeatherTableCopy, inserted_city_is_in_the_file_and_in_memory) {
  int before = lib.GetItemCount();
  CQxcsItem* item = NewCity("黑龙江", "测试城");
  int index = lib.InsertItem(item);
  ASSERT_EQ(index, before);
  EXPECT_EQ(lib.GetItem(std::string("黑龙江-测试城")), item);
  CQxcsItem* back = Reloaded("黑龙江-测试城");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->m_iNo, 8003);
  EXPECT_EQ(back->CanModify(), 1);
  EXPECT_DOUBLE_EQ(back->GetHeatTemp(), -25.1);
  EXPECT_EQ(back->GetRegionType(), Vesk::RT_SEVERE_COLD);
  EXPECT_EQ(back->GetSubRegionType(), Vesk::SRT_B);
  // Orientation corrections by orientation text.
  struct Case {
    const char* orientation;
    double expected;
  };
  for (const Case& c : {Case{"东", -5}, Case{"西北", 10}, Case{"南", 0}, Case{"east", 0}, Case{"东 ", 0}})
    EXPECT_EQ(fresh.GetOritAmend("测试城", c.orientation), c.expected) << c.orientation;
}

TEST_F(WeatherTableCopy, inserting_an_existing_city_writes_nothing) {
  std::string before, after;
  ASSERT_TRUE(ReadFileBytes(path, before));
  CQxcsItem* item = NewCity("北京", "北京");
  EXPECT_EQ(lib.InsertItem(item), -1);
  delete item; // the caller keeps a refused record
  ASSERT_TRUE(ReadFileBytes(path, after));
  EXPECT_EQ(before, after);
}

TEST_F(WeatherTableCopy, names_the_table_cannot_hold_whole_are_refused_before_writing) {
  std::string before, after;
  ASSERT_TRUE(ReadFileBytes(path, before));
  // Thirteen double-byte characters are 26 bytes, two more than the city column holds.
  for (const char* city : {"一二三四五六七八九十一二三", "😀"}) {
    AdsOutCapture out;
    CQxcsItem* item = NewCity("黑龙江", city);
    EXPECT_EQ(lib.InsertItem(item), -1) << city;
    EXPECT_NE(out.Text().find(city), std::string::npos);
    delete item;
  }
  ASSERT_TRUE(ReadFileBytes(path, after));
  EXPECT_EQ(before, after);
  // Twelve characters, exactly 24 bytes, fit.
  EXPECT_GE(lib.InsertItem(NewCity("黑龙江", "一二三四五六七八九十一二")), 0);
  EXPECT_NE(Reloaded("黑龙江-一二三四五六七八九十一二"), nullptr);
}

// A degree-day cell that is not one number in range gives the city no figure ("－" in the lists, no
// built-in figure in its place) and is named at load with the table, the record (its row number,
// counted here from the file's own row count) and the text; an empty cell is a city without data.
TEST_F(WeatherTableCopy, a_degree_day_cell_that_is_no_number_is_named_and_gives_no_figure) {
  const struct {
    const char* value;
    const char* why;
  } hostile[] = {{"1.5abc", "数值后有多余字符"}, {"abc", "不是数值"},          {"nan", "不是有限数值"},
                 {"1e400", "不是有限数值"},      {"-", "不是数值"},             {"1,5", "数值后有多余字符"},
                 {"-5", "超出度日数可能的范围"}};
  int n = 0;
  for (const auto& h : hostile)
    for (const bool cooling : {false, true}) {
      const std::string city = "度日城" + std::to_string(++n);
      SCOPED_TRACE(city + " " + h.value);
      CQxcsItem* item = NewCity("黑龙江", city.c_str());
      (cooling ? item->m_sCDD26 : item->m_sHDD18) = h.value;
      (cooling ? item->m_sHDD18 : item->m_sCDD26) = "";
      ASSERT_GE(lib.InsertItem(item), 0);
      int rows = 0;
      {
        CodeBase db;
        db.SetReadOnly(true);
        XDbfTable* t = db.Open(path);
        ASSERT_NE(t, nullptr);
        rows = t->GetRecordCount();
        t->Close();
      }
      AdsOutCapture out;
      CQxcsItem* back = Reloaded("黑龙江-" + city);
      ASSERT_NE(back, nullptr);
      const char* field = cooling ? "CDD26" : "HDD18";
      // Degree days lie within 0 and a year of daily means at -90 °C (HDD18) or +60 °C (CDD26).
      const std::string why = h.value == std::string("-5") ? StrFormat("%s 0~%d", h.why, cooling ? 366 * 34 : 366 * 108) : h.why;
      EXPECT_NE(out.Text().find(StrFormat("\n气象库 '%s' 第%d条记录(黑龙江-%s) %s=\"%s\" %s, 该城市此度日数按无数据处理。",
                                          path.c_str(), rows, city.c_str(), field, h.value, why.c_str())),
                std::string::npos)
          << out.Text();
      double v = -1.0;
      EXPECT_EQ(cooling ? back->GetCDD26(v) : back->GetHDD18(v), 0);
      EXPECT_EQ(back->GetDegreeDaySource(cooling), CQxcsItem::kDegreeDaysNone);
      // The other, empty cell is no figure either, and is not named.
      EXPECT_EQ(out.Text().find("(黑龙江-" + city + ") " + (cooling ? "HDD18=" : "CDD26=")), std::string::npos)
          << out.Text();
    }
}

namespace {

// Writes `text` (code page 936, blank-padded as the table pads it) into the column of the table's
// last record, as another program or a damaged copy leaves it; the table's own writer takes only
// numbers there.
void PatchLastRecord(const std::string& path, const std::string& column, const std::string& text) {
  std::string bytes, cell;
  ASSERT_TRUE(ReadFileBytes(path, bytes));
  ASSERT_TRUE(Cp936FromUtf8(text, cell));
  const auto byteAt = [&](size_t at) { return static_cast<size_t>(static_cast<unsigned char>(bytes[at])); };
  const size_t records = byteAt(4) | byteAt(5) << 8 | byteAt(6) << 16;
  const size_t headerLength = byteAt(8) | byteAt(9) << 8, recordLength = byteAt(10) | byteAt(11) << 8;
  size_t offset = 1, at = 32;
  std::string name;
  for (; bytes[at] != '\r'; at += 32) {
    std::string cp936Name(bytes.c_str() + at, std::min<size_t>(11, std::strlen(bytes.c_str() + at)));
    name = Utf8FromCp936(cp936Name);
    if (name == column)
      break;
    offset += byteAt(at + 16);
  }
  ASSERT_EQ(name, column);
  const size_t width = byteAt(at + 16);
  ASSERT_LE(cell.size(), width);
  const bool number = bytes[at + 11] == 'N';
  cell = number ? std::string(width - cell.size(), ' ') + cell : cell + std::string(width - cell.size(), ' ');
  bytes.replace(headerLength + (records - 1) * recordLength + offset, width, cell);
  ASSERT_TRUE(WriteFileAtomic(path, bytes));
}

} // namespace

// The other number cells of a city: a text that is not one finite number is no figure (never its
// leading digits, never a 0 printed as one), named at load with the table, the record and the text;
// the altitude column ("H", a number column) likewise.
TEST_F(WeatherTableCopy, a_number_cell_that_is_no_number_is_named_and_gives_no_figure) {
  const std::pair<const char*, const char*> hostile[] = {
      {"abc", "不是数值"},     {"1,5", "数值后有多余字符"}, {"nan", "不是有限数值"},
      {"1e400", "不是有限数值"}, {"30度", "数值后有多余字符"}};
  int n = 0;
  for (const char* field : {"v3", "v4", "v9", "hs_Avg_T", "H"})
    for (const auto& [text, why] : hostile) {
      const std::string city = "数值城" + std::to_string(++n);
      SCOPED_TRACE(city + " " + field + " " + text);
      ASSERT_GE(lib.InsertItem(NewCity("黑龙江", city.c_str())), 0);
      PatchLastRecord(path, field, text);
      AdsOutCapture out;
      CQxcsItem* back = Reloaded("黑龙江-" + city);
      ASSERT_NE(back, nullptr);
      const std::string line = std::string(field) + "“" + text + "”" + why;
      EXPECT_NE(out.Text().find("(黑龙江-" + city + ") " + line + ", 该城市此项按无数据处理。"), std::string::npos)
          << out.Text();
      std::string refusal;
      EXPECT_FALSE(back->ReadNumberCell(field, &refusal));
      EXPECT_EQ(refusal, line);
      EXPECT_EQ(back->GetValue(field), 0.0) << "no leading digits";
      double t = -99;
      if (std::string(field) == "hs_Avg_T")
        EXPECT_EQ(back->GetHeatingPeriodAvgTemp(t), 0);
    }
  // A city's own figures still read, and an empty number cell is no data, not named.
  ASSERT_GE(lib.InsertItem(NewCity("黑龙江", "好城")), 0);
  AdsOutCapture out;
  CQxcsItem* good = Reloaded("黑龙江-好城");
  ASSERT_NE(good, nullptr);
  EXPECT_EQ(good->ReadNumberCell("v4").value_or(-1.0), 130.1);
  std::string refusal;
  EXPECT_FALSE(good->ReadNumberCell("hs_Avg_T", &refusal));
  EXPECT_EQ(refusal, "hs_Avg_T无数据");
  EXPECT_EQ(out.Text().find("好城) "), std::string::npos) << out.Text();
}

TEST_F(WeatherTableCopy, updated_city_keeps_its_edit_after_reload) {
  CQxcsItem* item = NewCity("黑龙江", "测试城");
  ASSERT_GE(lib.InsertItem(item), 0);
  *item->GetRefValue(4) = -30.5; // "v9", edited in place as the city dialog does
  item->SetFieldText("hs_Avg_T", "-9.4");
  item->SetDjSwZdFxPjFs(3.2);
  EXPECT_EQ(lib.UpdateItem(item), 1);
  CQxcsItem* back = Reloaded("黑龙江-测试城");
  ASSERT_NE(back, nullptr);
  EXPECT_DOUBLE_EQ(back->GetHeatTemp(), -30.5);
  double t = 0;
  EXPECT_EQ(back->GetHeatingPeriodAvgTemp(t), 1);
  EXPECT_DOUBLE_EQ(t, -9.4);
  EXPECT_DOUBLE_EQ(back->GetDjSwZdFxPjFs(), 3.2);
}

TEST_F(WeatherTableCopy, update_and_delete_of_a_city_without_a_row_report_failure) {
  // A record whose row is gone (the file was replaced underneath): the edit cannot be stored and
  // the caller must be told, or it is lost at the next load.
  CQxcsItem* item = NewCity("黑龙江", "测试城");
  ASSERT_GE(lib.InsertItem(item), 0);
  int index = lib.GetIndex(std::string("黑龙江-测试城"));
  {
    CodeBase db;
    XDbfTable* t = db.Open(path);
    ASSERT_TRUE(t);
    for (t->MoveFirst(1); !t->IsEOF(); t->MoveNext(1))
      if (DbfText(*t, "v2") == "测试城")
        t->Delete();
    ASSERT_TRUE(t->Close());
  }
  EXPECT_EQ(lib.UpdateItem(item), 0);
  EXPECT_EQ(lib.DeleteItem(index), 0);
  EXPECT_EQ(lib.GetItem(index), item); // kept, as on any failure
}

TEST_F(WeatherTableCopy, deleted_city_leaves_an_empty_slot_and_the_file) {
  std::vector<CQxcsItem*> cities;
  lib.GetCityList("黑龙江", cities);
  const size_t shippedCities = cities.size();
  CQxcsItem* item = NewCity("黑龙江", "测试城");
  int index = lib.InsertItem(item);
  ASSERT_GE(index, 0);
  int count = lib.GetItemCount();
  EXPECT_EQ(lib.DeleteItem(index), 1);
  EXPECT_EQ(lib.GetItemCount(), count);
  EXPECT_EQ(lib.GetItem(index), nullptr);
  EXPECT_EQ(lib.GetItem(std::string("黑龙江-测试城")), nullptr);
  EXPECT_EQ(lib.ExistsCity("黑龙江", "测试城"), 0);
  EXPECT_EQ(lib.DeleteItem(index), 1); // an emptied slot: nothing to do
  lib.GetCityList("黑龙江", cities);
  EXPECT_EQ(cities.size(), shippedCities);
  EXPECT_EQ(Reloaded("黑龙江-测试城"), nullptr);
  EXPECT_EQ(fresh.GetItemCount(), count - 1);
  std::vector<std::string> lines;
  lib.Export2StrArr(lines);
  EXPECT_EQ(static_cast<int>(lines.size()), count - 1);
}

TEST(WeatherLibrary, amplitude_superposition_coefficient) {
  struct Case {
    double ratio;
    int n;
    bool clamp;
    double expected;
  };
  const Case cases[] = {
      {2.0, 3, false, 0.93},  {0.5, 3, false, 0.93},  {2.25, 4, false, 0.885}, {3.0, -7, false, 0.72},
      {6.0, 10, false, 0.75}, // extrapolated beyond the last ratio row
      {6.0, 10, true, 0.69},  {1.0, 0, false, 1.0},  // 1.01 extrapolated, clamped to 1
      {1.0, 12, false, 0.02}, {5.0, 1, false, 0.99},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(CQxcs::GetDeltaModifier(c.ratio, c.n, c.clamp), c.expected, 1e-9)
        << c.ratio << " " << c.n << " " << c.clamp;
  EXPECT_NEAR(CQxcs::GetDeltaModifier(2.0, 3), 0.93, 1e-9);
}

// Every cell of the amplitude superposition table β of GB 50176-93 (appendix 2, table 2.15), by
// amplitude ratio 1.0 .. 5.0 and phase difference 1 .. 10 h: on the table's own points the
// interpolation gives the cell itself.
TEST(WeatherLibrary, amplitude_superposition_coefficient_every_cell_of_the_published_table) {
  const double beta[9][10] = {
      {0.99, 0.97, 0.92, 0.87, 0.79, 0.71, 0.60, 0.50, 0.38, 0.26}, // 1.0
      {0.99, 0.97, 0.93, 0.87, 0.80, 0.72, 0.63, 0.53, 0.42, 0.32}, // 1.5
      {0.99, 0.97, 0.93, 0.88, 0.81, 0.74, 0.66, 0.58, 0.49, 0.41}, // 2.0
      {0.99, 0.97, 0.94, 0.89, 0.83, 0.76, 0.69, 0.62, 0.55, 0.49}, // 2.5
      {0.99, 0.97, 0.94, 0.90, 0.85, 0.79, 0.72, 0.65, 0.60, 0.55}, // 3.0
      {0.99, 0.97, 0.94, 0.91, 0.86, 0.81, 0.76, 0.69, 0.64, 0.59}, // 3.5
      {0.99, 0.97, 0.95, 0.91, 0.87, 0.82, 0.77, 0.72, 0.67, 0.63}, // 4.0
      {0.99, 0.97, 0.95, 0.92, 0.88, 0.83, 0.79, 0.74, 0.70, 0.66}, // 4.5
      {0.99, 0.98, 0.95, 0.92, 0.89, 0.85, 0.81, 0.76, 0.72, 0.69}, // 5.0
  };
  for (int i = 0; i < 9; ++i)
    for (int n = 1; n <= 10; ++n) {
      const double ratio = 1.0 + 0.5 * i;
      EXPECT_NEAR(CQxcs::GetDeltaModifier(ratio, n), beta[i][n - 1], 1e-12) << "ratio " << ratio << " n " << n;
    }
}

} // namespace
