// CVaporPressCalTest.cpp - the saturation vapour pressure table against PsychroLib and at the
// edges of its lookup.
#include "CVaporPressCal.h"
#include "ClimateTestUtil.h"
#include "DbfColumn.h"
#include "WeaTableLayout.h"

#include "base/AdsOut.h"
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
