// WeaDataSourceTest.cpp - the shipped weather table against its readable source and against an
// independent dBase reader; its climate zones and degree days against the rows of GB 50176-2016
// Tables A.0.1 and A.0.2 (the copies of the transcription in data/sys/src), read here on their own.
#include "CQxcs.h"
#include "ClimateTestUtil.h"

#include "../core/SourceCsvTestUtil.h"

#include "base/Cp936.h"
#include "base/NumberText.h"
#include "base/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

namespace {

struct SourceRow {
  std::map<std::string, std::string> cells;
  double Num(const char* column) const { return AtofC(cells.at(column)); }
  // False for a cell the source leaves empty (a value the transcription lacks or that failed the
  // checks below): an empty cell is no value and takes part in no comparison.
  bool Has(const char* column) const { return !cells.at(column).empty(); }
};

std::vector<SourceRow> ReadSource() {
  std::string text;
  EXPECT_TRUE(ReadFileBytes(ShippedDataRoot() + "/sys/src/WeaData.csv", text));
  std::vector<std::string> header;
  std::vector<SourceRow> rows;
  for (const std::string& raw : Split(text, "\n", false)) {
    std::string line = TrimRight(raw);
    if (line.empty() || line[0] == '#')
      continue;
    std::vector<std::string> cells = Split(line, ",");
    if (header.empty()) {
      header = cells;
      continue;
    }
    SourceRow r;
    for (size_t i = 0; i < header.size() && i < cells.size(); ++i)
      r.cells[header[i]] = cells[i];
    rows.push_back(r);
  }
  return rows;
}

TEST(ShippedWeatherSource, published_values_keep_the_orderings_of_the_standard) {
  // Catches transcription slips: in GB 50736-2012 Table A the winter air-conditioning temperature
  // never exceeds the heating one, which never exceeds the winter ventilation one; the summer wet
  // bulb, ventilation and daily mean temperatures stay below the summer dry bulb; summer pressure
  // is below winter pressure, except on the high plateau (winter pressure below 800 hPa, about
  // 2000 m and up: 拉萨 652.9 against 650.6 hPa), where summer may lie up to about 6 hPa above.
  std::vector<SourceRow> rows = ReadSource();
  ASSERT_GE(rows.size(), 31u);
  auto le = [](const SourceRow& r, const char* a, const char* b) {
    if (r.Has(a) && r.Has(b)) {
      EXPECT_LE(r.Num(a), r.Num(b)) << a << " <= " << b;
    }
  };
  for (const SourceRow& r : rows) {
    SCOPED_TRACE(r.cells.at("v1") + "-" + r.cells.at("v2"));
    le(r, "v10", "v9");
    le(r, "v9", "v12");
    le(r, "v13", "v14");
    le(r, "v15", "v14");
    if (r.Has("v17")) {
      EXPECT_LT(r.Num("v17"), r.Num("v14"));
    }
    if (r.Has("v6") && r.Has("v7")) {
      const bool plateau = r.Num("v6") < 800.0;
      EXPECT_LT(r.Num("v7"), r.Num("v6") + (plateau ? 7.0 : 0.0));
    }
    for (const char* column : {"v23", "v24", "v33_1"}) {
      if (r.Has(column)) {
        EXPECT_GE(r.Num(column), 0.0) << column;
      }
    }
    EXPECT_GT(r.Num("v19"), 0.0);
    EXPECT_LE(r.Num("v19"), 100.0);
  }
}

TEST(ShippedWeatherSource, station_pressure_fits_the_station_elevation) {
  // An independent check of elevation and pressure: the ICAO standard atmosphere gives the
  // pressure at an elevation H (m) as 1013.25 (1 - 2.25577e-5 H)^5.25588 hPa. The mean of a
  // station's winter and summer pressures stays within 3 % of it for every station of Table A
  // (the largest, 日喀则, 2.5 %); a slipped digit in either (错那's "9280 m" for about 4300 m, or
  // a sea-level pressure at 607 m) misses it by far more.
  for (const SourceRow& r : ReadSource()) {
    if (!r.Has("H") || !r.Has("v6") || !r.Has("v7"))
      continue;
    SCOPED_TRACE(r.cells.at("v1") + "-" + r.cells.at("v2"));
    const double standard = 1013.25 * std::pow(1.0 - 2.25577e-5 * r.Num("H"), 5.25588);
    EXPECT_NEAR((r.Num("v6") + r.Num("v7")) / 2.0 / standard, 1.0, 0.03);
  }
}

TEST(ShippedWeatherSource, holds_every_station_of_the_published_table_once) {
  // GB 50736-2012 Table A lists 294 stations; each appears once, by station number, and each
  // city name once within its province, since the program finds a city by "province-city".
  std::vector<SourceRow> rows = ReadSource();
  EXPECT_EQ(rows.size(), 294u);
  std::set<std::string> stations, names, numbers;
  for (const SourceRow& r : rows) {
    EXPECT_TRUE(stations.insert(r.cells.at("台站号")).second) << r.cells.at("台站号");
    EXPECT_TRUE(names.insert(r.cells.at("v1") + "-" + r.cells.at("v2")).second) << r.cells.at("v2");
    EXPECT_TRUE(numbers.insert(r.cells.at("编号")).second) << r.cells.at("编号");
  }
}

TEST(ShippedWeatherSource, table_holds_every_source_row_unchanged) {
  std::vector<SourceRow> rows = ReadSource();
  CQxcs lib;
  ASSERT_EQ(lib.Load(ShippedTable("WeaData.dbf")), 1);
  ASSERT_EQ(lib.GetItemCount(), static_cast<int>(rows.size())) << "regenerate with WeaTableGen";
  for (const SourceRow& r : rows) {
    const std::string full = r.cells.at("v1") + "-" + r.cells.at("v2");
    SCOPED_TRACE(full);
    CQxcsItem* item = lib.GetItem(full);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_iNo, AtoiC(r.cells.at("编号")));
    for (const char* column : {"v6", "v7", "v9", "v10", "v12", "v13", "v14", "v15", "v17", "v19", "v23", "v24", "v33_1"})
      EXPECT_DOUBLE_EQ(item->GetValue(column), r.Num(column)) << column;
    EXPECT_DOUBLE_EQ(item->GetH(), r.Num("H"));
    // The climate zone and degree days as texts, empty where the source leaves them empty.
    EXPECT_EQ(item->GetRegion(), r.cells.at("region"));
    EXPECT_EQ(item->GetSubRegion(), r.cells.at("sub_region"));
    EXPECT_EQ(item->m_sHDD18, r.cells.at("HDD18"));
    EXPECT_EQ(item->m_sCDD26, r.cells.at("CDD26"));
  }
}

// The row of GB 50176-2016 Table A.0.1 (the copy of the transcription) of a province and a name,
// or null.
const SourceCsvRow* FindA01(const std::vector<SourceCsvRow>& a01, const std::string& province, const std::string& name) {
  for (const SourceCsvRow& r : a01)
    if (r.at("province") == province && r.at("city") == name)
      return &r;
  return nullptr;
}

// The row a station takes its zone and degree days from, as GB 50176-2016 says: its own row of Table
// A.0.1 (by station name, else city name) when that row is usable; when Table A.0.1 does not list
// it, the usable Table A.0.1 row of the reference town that a medium row of Table A.0.2 gives it (in
// the province, else the only row of that name); otherwise none. `basis` says which table led there.
const SourceCsvRow* RowOfStation(const SourceRow& s, const std::vector<SourceCsvRow>& a01,
                                 const std::vector<SourceCsvRow>& a02, std::string& basis) {
  const std::string& province = s.cells.at("v1");
  const std::string names[] = {s.cells.at("台站"), s.cells.at("v2")};
  basis.clear();
  for (const std::string& name : names)
    if (const SourceCsvRow* row = FindA01(a01, province, name)) {
      if (row->at("zone_hdd_cdd_usable") != "yes")
        return nullptr;
      basis = "A.0.1";
      return row;
    }
  for (const std::string& name : names)
    for (const SourceCsvRow& ref : a02) {
      if (ref.at("province") != province || ref.at("target_town") != name)
        continue;
      if (ref.at("confidence") != "medium")
        return nullptr;
      const std::string& town = ref.at("reference_town");
      const SourceCsvRow* row = FindA01(a01, province, town);
      for (const SourceCsvRow& r : a01)
        if (!row && r.at("city") == town)
          row = &r;
      if (!row || row->at("zone_hdd_cdd_usable") != "yes")
        return nullptr;
      basis = "A.0.2";
      return row;
    }
  return nullptr;
}

// The row of a station in GB50176-2016-StationZones.csv (the zones of the stations Tables A.0.1 and
// A.0.2 leave out), or null; a row of confidence low is no source ("do not use without a second").
const SourceCsvRow* StationZoneRow(const SourceRow& s, const std::vector<SourceCsvRow>& zones) {
  for (const std::string& name : {s.cells.at("台站"), s.cells.at("v2")})
    for (const SourceCsvRow& r : zones)
      if (r.at("province") == s.cells.at("v1") && r.at("station") == name)
        return r.at("confidence") == "low" ? nullptr : &r;
  return nullptr;
}

// The JGJ 26-2018 Appendix A row naming a station, or null (the municipalities' rows are printed under
// "直辖市": the copy names them by their own name as province).
const SourceCsvRow* AppendixARow(const SourceRow& s, const std::vector<SourceCsvRow>& appendix) {
  for (const std::string& name : {s.cells.at("台站"), s.cells.at("v2")})
    for (const SourceCsvRow& r : appendix)
      if (r.at("province") == s.cells.at("v1") && r.at("city") == name)
        return &r;
  return nullptr;
}

const std::map<char, std::string> kRegions = {
    {'1', "严寒"}, {'2', "寒冷"}, {'3', "夏热冬冷"}, {'4', "夏热冬暖"}, {'5', "温和"}};

// The zone and degree days of every station: a usable row of Tables A.0.1/A.0.2, else its StationZones
// row, whose zone is the sub-zone of JGJ 26-2018 Appendix A where that names the station (the two
// must agree); a zone of the first level only ("3") gives no sub-region. No row, no value.
TEST(ShippedWeatherSource, climate_zone_and_degree_days_are_those_of_their_source_rows) {
  const std::vector<SourceCsvRow> a01 = ReadSourceRows("GB50176-2016-CityClimate.csv");
  const std::vector<SourceCsvRow> a02 = ReadSourceRows("GB50176-2016-ReferenceTowns.csv");
  const std::vector<SourceCsvRow> zones = ReadSourceRows("GB50176-2016-StationZones.csv");
  const std::vector<SourceCsvRow> appendix = ReadSourceRows("JGJ26-2018-AppendixA.csv");
  ASSERT_EQ(a01.size(), 355u);
  ASSERT_EQ(a02.size(), 125u);
  ASSERT_EQ(zones.size(), 106u);
  ASSERT_EQ(appendix.size(), 99u);
  std::map<std::string, size_t> byBasis;
  size_t firstLevelOnly = 0;
  for (const SourceRow& s : ReadSource()) {
    SCOPED_TRACE(s.cells.at("v1") + "-" + s.cells.at("v2") + " (" + s.cells.at("台站") + ")");
    std::string basis;
    const SourceCsvRow* row = RowOfStation(s, a01, a02, basis);
    const SourceCsvRow* named = AppendixARow(s, appendix);
    std::string zone, hdd, cdd, rowKey;
    if (row) {
      zone = row->at("zone");
      hdd = row->at("hdd18");
      cdd = row->at("cdd26");
      rowKey = row->at("province") + "-" + row->at("city");
    } else if (const SourceCsvRow* z = StationZoneRow(s, zones)) {
      zone = z->at("zone");
      hdd = z->at("hdd18");
      cdd = z->at("cdd26");
      rowKey = z->at("province") + "-" + z->at("station");
      basis = named ? "JGJ26-2018-A" : z->at("source").find("#9.2.5") != std::string::npos ? "A.0.1-reread" : "GB50189-2015";
    }
    EXPECT_EQ(s.cells.at("climate_basis"), basis);
    ++byBasis[basis];
    if (zone.empty()) {
      // No value without a row: nothing of the zone or the degree days, and a note saying why.
      for (const char* column : {"zone", "region", "sub_region", "HDD18", "CDD26"})
        EXPECT_EQ(s.cells.at(column), "") << column;
      EXPECT_NE(s.cells.at("climate_note"), "");
      continue;
    }
    // The standard's own list of its towns agrees with every zone a station takes.
    if (named) {
      EXPECT_EQ(named->at("zone"), zone) << "JGJ 26-2018 Appendix A";
    }
    ASSERT_TRUE(zone.size() == 1 || zone.size() == 2) << zone;
    EXPECT_EQ(s.cells.at("zone"), zone);
    EXPECT_EQ(s.cells.at("region"), kRegions.at(zone[0]));
    EXPECT_EQ(s.cells.at("sub_region"), zone.size() == 2 ? zone.substr(1) + "区" : "");
    firstLevelOnly += zone.size() == 1;
    EXPECT_EQ(s.cells.at("HDD18"), hdd);
    EXPECT_EQ(s.cells.at("CDD26"), cdd);
    EXPECT_EQ(s.cells.at("climate_row"), rowKey);
  }
  EXPECT_EQ(byBasis["A.0.1"], 96u);
  EXPECT_EQ(byBasis["A.0.2"], 8u);
  // The 105 usable StationZones rows (罗甸's is of confidence low); 28 of them JGJ 26-2018 names.
  EXPECT_EQ(byBasis["A.0.1-reread"] + byBasis["GB50189-2015"] + byBasis["JGJ26-2018-A"], 105u);
  EXPECT_EQ(byBasis["JGJ26-2018-A"], 28u);
  EXPECT_EQ(byBasis[""], 85u);
  EXPECT_EQ(firstLevelOnly, 9u);
}

// Where a station of the severe-cold or cold zone has both degree days, its zone is the one its
// degree days give by the zoning rows (so the rule file's two ways to the sub-zone agree), 2A
// including the towns whose CDD26 is 0 (拉萨, 毕节, 昌都, 林芝).
TEST(ShippedWeatherSource, cold_zone_codes_agree_with_their_degree_days) {
  const std::vector<SourceCsvRow> rows = ReadSourceRows("JGJ26-2018-ClimateSubzones.csv");
  ASSERT_EQ(rows.size(), 5u);
  const auto bound = [](const SourceCsvRow& r, const char* c) {
    return r.at(c).empty() ? std::optional<double>() : std::optional<double>(AtofC(r.at(c)));
  };
  size_t checked = 0, zeroCdd = 0;
  for (const SourceRow& s : ReadSource()) {
    const std::string& zone = s.cells.at("zone");
    if (zone.size() != 2 || (zone[0] != '1' && zone[0] != '2') || !s.Has("HDD18") || !s.Has("CDD26"))
      continue;
    const double h = s.Num("HDD18"), c = s.Num("CDD26");
    std::string derived;
    for (const SourceCsvRow& r : rows) {
      const auto hMin = bound(r, "hdd18_min"), hMax = bound(r, "hdd18_max_exclusive");
      const auto cMin = bound(r, "cdd26_min_exclusive"), cMax = bound(r, "cdd26_max_inclusive");
      if ((hMin && h < *hMin) || (hMax && h >= *hMax) || (cMin && c <= *cMin) || (cMax && c > *cMax))
        continue;
      const int code = static_cast<int>(AtofC(r.at("zone_code")));
      derived = std::string(1, static_cast<char>('0' + code / 10)) + static_cast<char>('A' + code % 10 - 1);
    }
    EXPECT_EQ(derived, zone) << s.cells.at("v2") << " " << h << "/" << c;
    ++checked;
    zeroCdd += c == 0.0;
  }
  EXPECT_GT(checked, 90u);
  EXPECT_GE(zeroCdd, 4u);
}

TEST(ShippedWeatherSource, named_cities_carry_their_published_climate) {
  CQxcs lib;
  ASSERT_EQ(lib.Load(ShippedTable("WeaData.dbf")), 1);
  struct Case {
    const char* city;
    const char* region;     // empty: no zone
    const char* subRegion;
    double hdd18, cdd26;    // read only with a zone
  };
  const Case cases[] = {
      // Table A.0.1: 北京 2B, HDD18 2699, CDD26 94; 哈尔滨 1B; 上海 3A; 拉萨 2A with CDD26 0.
      {"北京-北京", "寒冷", "B区", 2699, 94},
      {"黑龙江-哈尔滨", "严寒", "B区", 5032, 14},
      {"上海-上海", "夏热冬冷", "A区", 1540, 199},
      {"西藏-拉萨", "寒冷", "A区", 3425, 0},
      // Table A.0.1 read column by column (the block whose names and values the transcription did not
      // pair): 深圳 4B 223/374, 广州 4B 373/313.
      {"广东-深圳", "夏热冬暖", "B区", 223, 374},
      {"广东-广州", "夏热冬暖", "B区", 373, 313},
      // JGJ 26-2018 Appendix A: 郑州 2B (its Table A.0.1 line 2106/125 agrees).
      {"河南-郑州", "寒冷", "B区", 2106, 125},
      // Not in Table A.0.1; Table A.0.2 gives 抚顺 the reference town 沈阳 (1C, 3929, 25).
      {"辽宁-抚顺", "严寒", "C区", 3929, 25},
      // In none of the tables.
      {"天津-塘沽", "", "", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.city);
    CQxcsItem* item = lib.GetItem(c.city);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetRegion(), c.region);
    EXPECT_EQ(item->GetSubRegion(), c.subRegion);
    double hdd = -1.0, cdd = -1.0;
    const int hasHdd = item->GetHDD18(hdd), hasCdd = item->GetCDD26(cdd);
    if (*c.region) {
      EXPECT_EQ(hasHdd, 1);
      EXPECT_EQ(hasCdd, 1);
      EXPECT_DOUBLE_EQ(hdd, c.hdd18);
      EXPECT_DOUBLE_EQ(cdd, c.cdd26);
    } else {
      EXPECT_EQ(item->GetRegionType(), Vesk::RT_NONE);
      EXPECT_EQ(item->m_sHDD18, "");
      EXPECT_EQ(item->m_sCDD26, "");
    }
  }
}

TEST(ShippedWeatherSource, independent_reader_sees_the_same_rows) {
  FILE* p = popen(("dbfdump -m " + ShippedTable("WeaData.dbf") + " 2>/dev/null").c_str(), "r");
  if (!p)
    GTEST_SKIP() << "dbfdump not available";
  std::string out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0)
    out.append(buf, n);
  if (pclose(p) != 0 || out.empty())
    GTEST_SKIP() << "dbfdump not available";
  std::string text = Utf8FromCp936(out);
  // One block per record in -m mode: the city names and the decimal latitude of Harbin.
  for (const SourceRow& r : ReadSource())
    EXPECT_NE(text.find(r.cells.at("v2")), std::string::npos) << r.cells.at("v2");
  EXPECT_NE(text.find("45.75"), std::string::npos);
}

} // namespace
