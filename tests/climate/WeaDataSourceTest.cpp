// WeaDataSourceTest.cpp - the shipped weather table against its readable source and against an
// independent dBase reader.
#include "CQxcs.h"
#include "ClimateTestUtil.h"

#include "base/Cp936.h"
#include "base/NumberText.h"
#include "base/Text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

namespace {

struct SourceRow {
  std::map<std::string, std::string> cells;
  double Num(const char* column) const { return AtofC(cells.at(column)); }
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
  // is below winter pressure.
  std::vector<SourceRow> rows = ReadSource();
  ASSERT_GE(rows.size(), 31u);
  for (const SourceRow& r : rows) {
    SCOPED_TRACE(r.cells.at("v2"));
    EXPECT_LE(r.Num("v10"), r.Num("v9"));
    EXPECT_LE(r.Num("v9"), r.Num("v12"));
    EXPECT_LT(r.Num("v17"), r.Num("v14"));
    EXPECT_LE(r.Num("v13"), r.Num("v14"));
    EXPECT_LE(r.Num("v15"), r.Num("v14"));
    EXPECT_LT(r.Num("v7"), r.Num("v6") + 5.0); // high plateau stations have nearly equal pressures
    EXPECT_GE(r.Num("v23"), 0.0);
    EXPECT_GE(r.Num("v24"), 0.0);
    EXPECT_GE(r.Num("v33_1"), 0.0);
    EXPECT_GT(r.Num("v19"), 0.0);
    EXPECT_LE(r.Num("v19"), 100.0);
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
