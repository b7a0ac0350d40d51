// WeatherFmtTest.cpp - reading WEATHER.FMT and filling the weather year, on fixtures written from
// formulas (WeatherFixtures.h).
#include "WeatherFixtures.h"

#include "weather/SPubLoad.h"
#include "weather/WeatherFmt.h"

#include "cad/EdPrompts.h"

#include "base/AdsOut.h"
#include "base/FileIO.h"
#include "base/Text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

// The tests of this file and the names they take from their suite's namespace.
namespace WeatherFmtCases {

using namespace weather_test;

namespace {

class WeatherFmtReading : public ::testing::Test {
protected:
  void TearDown() override { g_yearPubLoad.Clear(); }
  TempRoot root;
};

const SHourPubLoad& HourOf(int month, int day, int hour) {
  return g_yearPubLoad.GetMonth(SMonthCls(month)).GetDay(SDateCls(month, day)).GetHour(SHourCls(hour));
}

int DayCount() {
  int n = 0;
  for (const auto& [k, m] : g_yearPubLoad.Months())
    n += static_cast<int>(m.Days().size());
  return n;
}

TEST_F(WeatherFmtReading, a_year_needs_three_header_lines_and_8760_hours) {
  // 8763 counted lines are accepted; 8762 are refused and the year keeps what it held.
  const std::string full = root.Write("full.fmt", MakeFmt(8760, false));
  const std::string shortFile = root.Write("short.fmt", MakeFmt(8759, false));
  AdsOutCapture out;
  ASSERT_TRUE(FillYearWeather(full, true));
  EXPECT_EQ(DayCount(), 365);
  const double kept = HourOf(7, 1, 12).m_dDryBulb;
  EXPECT_FALSE(FillYearWeather(shortFile, true));
  EXPECT_EQ(out.Text(), "\n生成的WEATHER.FMT文件数据不全!\n\n气象数据获取出错!");
  EXPECT_EQ(DayCount(), 365);
  EXPECT_EQ(HourOf(7, 1, 12).m_dDryBulb, kept);
  // The header lines are handed on, as the file holds them.
  std::string header;
  ASSERT_TRUE(ReadFileBytes(root.Path("doe2.1e/EXE/noTimeWeaDataFile.txt").string(), header));
  EXPECT_EQ(header, kHeader);
}

TEST_F(WeatherFmtReading, unreadable_file_is_reported) {
  AdsOutCapture out;
  EXPECT_FALSE(FillYearWeather(root.Path("none.fmt").string(), true));
  EXPECT_EQ(out.Text(), "\nWEATHER.FMT文件打开出错!\n气象数据获取出错!");
  CWeatherFmtTable table;
  EXPECT_EQ(ReadWeatherFmt("", table), 1);
}

TEST_F(WeatherFmtReading, short_lines_anywhere_are_skipped_and_not_counted) {
  // Blank, one-character and CR-only lines inside the header and between hours; with them the file
  // has 8762 real lines plus the noise, so counting the noise would wrongly accept it, and shifting
  // the header would misplace the hours.
  // The row is kept in the 7-character total radiation column.
  std::string text = MakeFmt(8759, false, [](int row, FmtHour& h) { h.total = row; });
  std::istringstream in(text);
  std::string line, noisy;
  int n = 0;
  while (std::getline(in, line)) {
    noisy += line + "\n";
    if (n++ % 1000 == 0)
      noisy += "\n7\n\r\n";
  }
  AdsOutCapture out;
  EXPECT_FALSE(FillYearWeather(root.Write("noisy.fmt", noisy), false));
  // One more hour makes it complete, and every hour sits where its row says.
  FmtHour last;
  last.month = 12, last.day = 31, last.hour = 24, last.total = 8759;
  noisy += FmtLine(last) + "\n\n";
  ASSERT_TRUE(FillYearWeather(root.Write("noisy.fmt", noisy), false));
  EXPECT_EQ(HourOf(1, 1, 0).m_dTotalSolar, 0);
  EXPECT_EQ(HourOf(1, 2, 0).m_dTotalSolar, 24);
  EXPECT_EQ(HourOf(12, 31, 23).m_dTotalSolar, 8759);
}

TEST_F(WeatherFmtReading, leap_file_is_read_on_a_common_calendar) {
  // The file's 29 February becomes 1 March of the year, and its 31 December is dropped.
  // The column holds the file's own month × 100 + day.
  const std::string path = root.Write("leap.fmt", MakeFmt(8784, true, [](int, FmtHour& h) {
    h.total = h.month * 100 + h.day;
  }));
  ASSERT_TRUE(FillYearWeather(path, false));
  EXPECT_EQ(DayCount(), 365);
  EXPECT_EQ(HourOf(2, 28, 23).m_dTotalSolar, 228);
  EXPECT_EQ(HourOf(3, 1, 0).m_dTotalSolar, 229);
  EXPECT_EQ(HourOf(3, 2, 0).m_dTotalSolar, 301);
  EXPECT_EQ(HourOf(12, 31, 23).m_dTotalSolar, 1230);
}

TEST_F(WeatherFmtReading, si_conversion_of_every_field) {
  const std::string path = root.Write("units.fmt", MakeFmt(8760, false, [](int row, FmtHour& h) {
    if (row == 0) {
      h.dry = 212.0;
      h.wet = 32.0;
      h.wind = 10.0;
      h.pressure = 29.92;
      h.humRatio = 0.01;
      h.density = 0.075;
      h.enthalpy = 99.0; // not used in SI
      h.total = 100.0;
      h.direct = 317.2;
      h.snow = 1, h.rain = 1, h.dir = 16, h.cloudType = 2, h.cloud = 7.5;
    } else if (row == 1) {
      // Off the freezing point, where a wrong scale of the wet bulb would still read 0.
      h.dry = -40.0;
      h.wet = 77.0;
    }
  }));
  ASSERT_TRUE(FillYearWeather(path, true));
  const SHourPubLoad& h = HourOf(1, 1, 0);
  EXPECT_NEAR(h.m_dDryBulb, 100.0, 1e-12);
  EXPECT_NEAR(h.m_dWetBulb, 0.0, 1e-12);
  EXPECT_NEAR(HourOf(1, 1, 1).m_dWetBulb, 25.0, 1e-12);
  EXPECT_NEAR(HourOf(1, 1, 1).m_dDryBulb, -40.0, 1e-12);
  EXPECT_NEAR(h.m_dWindSpeed, 5.1444, 1e-12);
  EXPECT_NEAR(h.m_dPressure, 29.92 * 3385.312, 1e-9);
  EXPECT_NEAR(h.m_dHumRatio, 10.0, 1e-12);
  EXPECT_NEAR(h.m_dDensity, 0.075 * 16.018459, 1e-12);
  EXPECT_NEAR(h.m_dTotalSolar, 315.248, 1e-9);
  EXPECT_NEAR(h.m_dDirectSolar, 317.2 * 3.15248, 1e-9);
  // Enthalpy from the converted values: 1.005 × 100 + 10 × (2500 + 1.84 × 100) / 1000.
  EXPECT_NEAR(h.m_dEnthalpy, 100.5 + 26.84, 1e-9);
  EXPECT_EQ(h.m_nSnow, 1);
  EXPECT_EQ(h.m_nRain, 1);
  EXPECT_EQ(h.m_nWindDir, 16);
  EXPECT_EQ(h.m_nCloudType, 2);
  EXPECT_EQ(h.m_dCloudAmount, 7.5);
  // In the file's units everything stays, the enthalpy column included.
  ASSERT_TRUE(FillYearWeather(path, false));
  EXPECT_EQ(HourOf(1, 1, 0).m_dDryBulb, 212.0);
  EXPECT_EQ(HourOf(1, 1, 0).m_dEnthalpy, 99.0);
  EXPECT_EQ(HourOf(1, 1, 0).m_dWindSpeed, 10.0);
}

TEST(WeatherEnthalpy, formula_agrees_with_psychrolib_within_half_a_percent) {
  // PsychroLib's states (tests/climate/data, made with npm psychrolib): its enthalpy uses
  // 1.006 t + W (2501 + 1.86 t); ours the coefficients 1.005, 2500 and 1.84. Near 0 kJ/kg a relative
  // error means nothing, so the tolerance is 0.5 % of at least 10 kJ/kg.
  std::ifstream in((std::string(VESK_SOURCE_DIR) + "/tests/climate/data/psychrolib_states.csv"));
  ASSERT_TRUE(in.good());
  std::string line;
  int checked = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#' || line[0] == 't')
      continue;
    const auto f = Split(line, ",");
    ASSERT_GE(f.size(), 4u);
    const double t = std::stod(f[0]), w = std::stod(f[2]), h = std::stod(f[3]);
    EXPECT_NEAR(MoistAirEnthalpy(t, w), h, 0.005 * std::max(std::fabs(h), 10.0)) << line;
    ++checked;
  }
  EXPECT_EQ(checked, 120);
}

TEST_F(WeatherFmtReading, bounds_of_lines_and_rows_are_kept) {
  // A line longer than 255 characters is one line, cut: its tail is neither read as a line of its
  // own nor written anywhere. Rows beyond 9000 are counted, not stored.
  std::string text = MakeFmt(9100, false, [](int row, FmtHour& h) { h.total = row; });
  const size_t firstHour = text.find('\n', text.find('\n', text.find('\n') + 1) + 1) + 1;
  const size_t end = text.find('\n', firstHour);
  text.insert(end, std::string(400, '9'));
  CWeatherFmtTable table;
  EXPECT_EQ(ReadWeatherFmt(root.Write("long.fmt", text), table), 0);
  EXPECT_EQ(table.m_nRows, kWeatherFmtMaxRows);
  EXPECT_EQ(table.m_totalSolar[0], 0);
  EXPECT_EQ(table.m_totalSolar[1], 1);
  EXPECT_EQ(table.m_totalSolar[8999], 8999);
}

// A column that holds no number was read as 0 (a dry bulb of "abcde" became -17.778 °C), and a file
// cut inside its last line was accepted with that hour at 0: both are refused with the line, and the
// year keeps what it held.
TEST_F(WeatherFmtReading, a_column_that_is_no_number_or_a_cut_line_refuses_the_file) {
  const std::string good = MakeFmt(8760, false);
  // Where hourly line `n` (from 0) starts and ends in the text.
  auto hourLine = [&](int n) {
    size_t begin = 0;
    for (int i = 0; i < 3 + n; ++i)
      begin = good.find('\n', begin) + 1;
    return std::make_pair(begin, good.find('\n', begin));
  };
  // The text with characters of hourly line `n` from `at` replaced by `with`.
  auto hourChanged = [&](int n, size_t at, const std::string& with) {
    std::string text = good;
    text.replace(hourLine(n).first + at, with.size(), with);
    return text;
  };
  // The same with two replacements in the line.
  auto bothChanged = [&](int n, size_t at, const std::string& with, size_t at2, const std::string& with2) {
    std::string text = hourChanged(n, at, with);
    text.replace(hourLine(n).first + at2, with2.size(), with2);
    return text;
  };
  // The text with hourly line `n` cut to `length` characters.
  auto hourCut = [&](int n, size_t length) {
    const auto [begin, end] = hourLine(n);
    std::string text = good;
    text.erase(begin + length, end - begin - length);
    return text;
  };
  // Hourly line n is line 4 + n of the file (the fixture has no skipped lines).
  const struct {
    const char* what;
    std::string text;
    std::string said;
  } table[] = {
      {"letters", hourChanged(0, 11, "abcde"), ": line 4: the dry bulb \"abcde\" is not a number"},
      {"stars", hourChanged(100, 11, "*****"), ": line 104: the dry bulb \"*****\" is not a number"},
      {"nan", hourChanged(4000, 11, "  nan"), ": line 4004: the dry bulb \"nan\" is not a number"},
      {"out of range", hourChanged(8759, 11, "1e999"), ": line 8763: the dry bulb \"1e999\" is not a number"},
      // Finite in the file's units, not in SI units: (1e308 - 32) × 5 / 9 °C and 1e308 × 3385 Pa
      // pass the largest double (1.8e308); so does the enthalpy of 1.7e307 °C and 1e305 lb/lb
      // (1e308 g/kg): 1e308 × (2500 + 1.84 × 1.7e307) / 1000.
      {"out of range in °C", hourChanged(2, 11, "1e308"), ": line 6: the dry bulb \"1e308\" is out of range"},
      {"out of range in Pa", hourChanged(3, 16, " 1e308"), ": line 7: the pressure \"1e308\" is out of range"},
      {"enthalpy out of range", bothChanged(9, 11, "3e307", 37, "  1e305"),
       ": line 13: the enthalpy of the dry bulb \"3e307\" and the humidity ratio \"1e305\" is out of range"},
      {"blank", hourChanged(5, 56, "       "), ": line 9: the total solar \"\" is not a number"},
      {"a month of text", hourChanged(7, 0, "x1"), ": line 11: the month \"x1\" is not a number"},
      {"a line that ends early", hourCut(1, 16), ": line 5: the line ends before the pressure column"},
      {"cut inside the last line", good.substr(0, good.size() - 3), ": line 8763: the file ends inside the line"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.what);
    const std::string path = root.Write("bad.fmt", row.text);
    AdsOutCapture out;
    CWeatherFmtTable t;
    EXPECT_EQ(ReadWeatherFmt(path, t), 1);
    EXPECT_EQ(t.m_nRows, 0);
    EXPECT_NE(out.Text().find("\n" + path + row.said), std::string::npos) << out.Text();
  }
  // Through the command's filling: the year keeps what it held.
  ASSERT_TRUE(FillYearWeather(root.Write("good.fmt", good), true));
  const double kept = HourOf(1, 1, 0).m_dDryBulb;
  AdsOutCapture out;
  EXPECT_FALSE(FillYearWeather(root.Write("bad.fmt", table[0].text), true));
  EXPECT_EQ(HourOf(1, 1, 0).m_dDryBulb, kept);
  EXPECT_NE(out.Text().find("\n气象数据获取出错!"), std::string::npos);
}

TEST_F(WeatherFmtReading, a_user_break_keeps_the_days_filled_so_far) {
  const std::string path = root.Write("year.fmt", MakeFmt(8760, false));
  EdRequestBreak();
  ASSERT_TRUE(FillYearWeather(path, true));
  EXPECT_EQ(DayCount(), 0);
  EXPECT_EQ(acedUsrBrk(), 0); // the request was taken
}

} // namespace

} // namespace WeatherFmtCases
