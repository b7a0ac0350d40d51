// CVaporPressCalTest.cpp - the saturation vapour pressure table against PsychroLib and at the
// edges of its lookup.
#include "CVaporPressCal.h"
#include "ClimateTestUtil.h"
#include "DbfColumn.h"
#include "WeaTableLayout.h"

#include "base/AdsOut.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/Text.h"
#include "draftkernel/CodeBase.h"
#include "draftkernel/XDbfTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace {

// A table of (°C, hPa) rows in a temporary file.
std::string MakeTable(const std::vector<std::pair<double, double>>& rows) {
  // A fresh name: tables are never created over an existing file.
  std::string path = MakeTempFile("vapor-", ".dbf");
  std::remove(path.c_str());
  CodeBase db;
  XDbfTable* t = db.Create(path, VaporPressFields());
  if (!t)
    return {};
  for (auto [celsius, hPa] : rows) {
    t->AppendBegin();
    DbfSetDouble(*t, "温度", celsius);
    DbfSetDouble(*t, "饱和压力", hPa);
    t->AppendEnd();
  }
  return t->Close() ? path : std::string();
}

TEST(VaporPressure, shipped_table_agrees_with_psychrolib_within_half_a_percent) {
  CVaporPressCal cal;
  ASSERT_TRUE(cal.Initialize(ShippedTable("VaporPress.dbf")));
  EXPECT_EQ(cal.RowCount(), 851); // every 0.1 °C from -20 to 65
  std::string text;
  ASSERT_TRUE(ReadFileBytes("data/psychrolib_saturation.csv", text));
  int compared = 0;
  for (const std::string& line : Split(text, "\n", false)) {
    if (line[0] == '#' || !std::isdigit(static_cast<unsigned char>(line.back())) || line.find(',') == std::string::npos ||
        line.rfind("temperature", 0) == 0)
      continue;
    std::vector<std::string> cells = Split(line, ",");
    double t = AtofC(cells[0]), oracle = AtofC(cells[1]);
    double p = cal.GetVaporPress(t);
    EXPECT_NEAR(p, oracle, 0.005 * oracle) << "at " << t << " °C";
    // And back: the temperature of that pressure within the same relative band.
    EXPECT_NEAR(cal.GetTemperature(p), t, 1e-6) << "at " << t << " °C";
    ++compared;
  }
  EXPECT_EQ(compared, 851);
}

TEST(VaporPressure, lookup_interpolates_between_rows_and_hits_rows_exactly) {
  // The rows at -20.5 and 65.5 °C lie outside the table's range and are dropped; 65.0 is kept.
  std::string path = MakeTable({{-20.5, 1.0}, {10.0, 12.28}, {11.0, 13.12}, {65.0, 250.0}, {65.5, 255.0}});
  CVaporPressCal cal;
  ASSERT_TRUE(cal.Initialize(path));
  EXPECT_EQ(cal.RowCount(), 3);
  EXPECT_NEAR(cal.GetVaporPress(10.5), 1270.0, 1e-9);
  EXPECT_EQ(cal.GetVaporPress(10.00005), 1228.0); // within the 0.0001 tolerance of a row
  EXPECT_NEAR(cal.GetTemperature(1270.0), 10.5, 1e-9);
  // Below the first row: the first segment extended, not refused.
  EXPECT_NEAR(cal.GetVaporPress(9.0), 1228.0 - 84.0, 1e-9);
  EXPECT_TRUE(cal.IsValidTemperature(10.0));
  EXPECT_TRUE(cal.IsValidTemperature(65.0));
  EXPECT_FALSE(cal.IsValidTemperature(65.01));
  EXPECT_TRUE(cal.IsValidVaporPress(1228.0));
  EXPECT_FALSE(cal.IsValidVaporPress(1227.0));
  std::remove(path.c_str());
}

TEST(VaporPressure, missing_table_is_reported_once_and_conversions_fail_visibly) {
  ScopedAppRoot root(GetTempFolder() + "no-such-installation");
  AdsOutCapture out;
  CVaporPressCal cal;
  double t = 20.0, p = 2337.0;
  EXPECT_TRUE(std::isnan(cal.GetVaporPress(t)));
  EXPECT_TRUE(std::isnan(cal.GetTemperature(p)));
  EXPECT_FALSE(cal.IsValidTemperature(t));
  std::string text = out.Text();
  size_t first = text.find("VaporPress.dbf");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(text.find("VaporPress.dbf", first + 1), std::string::npos); // once
}

TEST(VaporPressure, one_row_table_cannot_be_searched) {
  std::string path = MakeTable({{10.0, 12.28}});
  AdsOutCapture out;
  CVaporPressCal cal;
  ASSERT_TRUE(cal.Initialize(path));
  EXPECT_EQ(cal.RowCount(), 1);
  EXPECT_TRUE(std::isnan(cal.GetVaporPress(10.0)));
  EXPECT_NE(out.Text().find("VaporPress.dbf"), std::string::npos);
  std::remove(path.c_str());
}

// A table whose second row holds the given texts in its two cells, as another program may have
// written them: the row is written with numbers of its own, then those cells' bytes are replaced.
std::string MakeTextTable(const std::string& celsius, const std::string& hPa) {
  const std::string path = MakeTable({{10.0, 12.28}, {14.3, 16.78901}, {20.0, 23.37}});
  std::string bytes;
  if (path.empty() || !ReadFileBytes(path, bytes))
    return {};
  // The fields are N(6,1) and N(12,5): a cell is its text right-aligned in blanks.
  const auto put = [&bytes](const std::string& was, const std::string& utf8) {
    std::string text; // the table's code page
    if (!Cp936FromUtf8(utf8, text))
      return false;
    const size_t at = bytes.find(was);
    if (at == std::string::npos || bytes.find(was, at + 1) != std::string::npos || text.size() > was.size())
      return false;
    bytes.replace(at, was.size(), std::string(was.size() - text.size(), ' ') + text);
    return true;
  };
  if (!put("  14.3", celsius) || !put("    16.78901", hPa) || !WriteFileAtomic(path, bytes))
    return {};
  return path;
}

TEST(VaporPressure, a_cell_that_is_not_one_number_refuses_the_table_naming_its_row) {
  struct Case {
    const char* celsius;
    const char* hPa;
    const char* named; // what the line names
  };
  const Case cases[] = {
      {"15", "abc", "饱和压力“abc”不是数值"},   {"15", "1,5", "饱和压力“1,5”数值后有多余字符"},
      {"15", "", "饱和压力“”不是数值"},        {"nan", "17.05", "温度“nan”不是有限数值"},
      {"15x", "17.05", "温度“15x”数值后有多余字符"}, {"15", "1e400", "饱和压力“1e400”不是有限数值"},
      {"15", "30度", "饱和压力“30度”数值后有多余字符"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.celsius) + " / " + c.hPa);
    const std::string path = MakeTextTable(c.celsius, c.hPa);
    ASSERT_FALSE(path.empty());
    AdsOutCapture out;
    CVaporPressCal cal;
    ASSERT_TRUE(cal.Initialize(path));
    EXPECT_EQ(cal.RowCount(), 0);
    // No figure from the table: never a pressure of 0 or of the cell's leading digits.
    EXPECT_TRUE(std::isnan(cal.GetVaporPress(15.0)));
    EXPECT_TRUE(std::isnan(cal.GetTemperature(1700.0)));
    const std::string text = out.Text();
    EXPECT_NE(text.find("第2行"), std::string::npos) << text;
    EXPECT_NE(text.find(c.named), std::string::npos) << text;
    std::remove(path.c_str());
  }
  // The same table with numbers in the row is read whole.
  const std::string good = MakeTextTable(" 15 ", "17.05");
  CVaporPressCal cal;
  ASSERT_TRUE(cal.Initialize(good));
  EXPECT_EQ(cal.RowCount(), 3);
  EXPECT_NEAR(cal.GetVaporPress(15.0), 1705.0, 1e-9);
  std::remove(good.c_str());
}

TEST(VaporPressure, global_table_is_read_once_the_installation_is_known) {
  // The module's table is built before the host sets the installation root; the first conversion
  // reads it from there.
  ScopedAppRoot root(ShippedDataRoot());
  double t = 20.0;
  EXPECT_NEAR(g_VPCal.GetVaporPress(t), 2337.0, 0.005 * 2337.0);
}

TEST(VaporPressure, check_from_table_needs_two_keys) {
  EXPECT_TRUE(std::isnan(CheckFromTable({}, {}, 1.0)));
  EXPECT_TRUE(std::isnan(CheckFromTable({1.0}, {2.0}, 1.0)));
  EXPECT_DOUBLE_EQ(CheckFromTable({1.0, 2.0}, {10.0, 20.0}, 3.0), 30.0); // last segment extended
}

} // namespace
