// Doe2HeadBlocksTest.cpp - the head of the LOADS section as golden text: title with a fixed date,
// diagnostics levels from "vesk.ini", run period and holidays by energy kind, the location with
// its azimuth, and the load reports.
#include "Doe2TestSupport.h"

#include "base/AdsOut.h"

#include <numbers>

namespace {

using Doe2HeadBlocksStrings = std::vector<std::string>;

// Both calls append to the same text, so their order is the order of the blocks. The three lines
// from INPUT LOADS on are one command, closed by the single ".." after the output units.
TEST_F(Doe2Fixture, title_and_loads_header) {
  auto file = NewFile();
  file->WriteTitle();
  file->WriteLoadsHeader();
  EXPECT_EQ(Lines(file->Text()), (Doe2HeadBlocksStrings{"$ 样例工程.inp   DOE2 Input File", "", "$Created by VESK 26.03.07", "",
                                           "INPUT LOADS", "INPUT-UNITS METRIC", "OUTPUT-UNITS METRIC  ..", ""}));
}

// `ini` is the body put under the [DOE2] section; `abort` and `list` are the words expected after
// ABORT and LIST.
struct LevelCase {
  const char* ini;
  const char* abort;
  const char* list;
};

TEST(Doe2Diagnostics, levels_from_the_settings_file_with_their_defaults) {
  // Quoted and bare numbers must read alike. A list level of 0 or 6 gives WARNINGS, the same as no
  // key at all. Abort levels 1 and 4 both give ERRORS, which is also the default.
  const LevelCase cases[] = {
      {"中断级别=3\n诊断级别=5\n", "CAUTIONS", "COMMENTS"},
      {"中断级别=4\n诊断级别=0\n", "ERRORS", "WARNINGS"},
      {"中断级别=\"2\"\n诊断级别=\"4\"\n", "WARNINGS", "DEFAULTS"},
      {"中断级别=1\n诊断级别=6\n", "ERRORS", "WARNINGS"},
      {"", "ERRORS", "WARNINGS"},
  };
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(c.ini);
    // A fresh root for each case keeps one case's settings from reaching the next.
    TempFolder root;
    root.Write("sys/vesk.ini", std::string("[DOE2]\n") + c.ini);
    ScopedAppRoot scope(root.Path());
    CDoe2File file(nullptr);
    file.WriteDiagnostics();
    EXPECT_EQ(Lines(file.Text()), (Doe2HeadBlocksStrings{std::string("ABORT ") + c.abort + "   ..", std::string("LIST ") + c.list + "   ..", ""}));
  }
  // Unlike the last case above, which still has an empty [DOE2] section, here there is no file to
  // open.
  TempFolder none;
  ScopedAppRoot scope(none.Path());
  CDoe2File file(nullptr);
  file.WriteDiagnostics();
  EXPECT_EQ(Lines(file.Text()), (Doe2HeadBlocksStrings{"ABORT ERRORS   ..", "LIST WARNINGS   ..", ""})) << "no settings file";
}

// The year and the holiday list must change together with the energy kind: 2013 with scattered
// single days for 25, 2001 with three seven-day blocks for 1. Each kind gets its own file object
// because the text accumulates.
TEST_F(Doe2Fixture, run_period_and_holidays_by_energy_kind) {
  ws.SetEnType(25);
  auto kind25 = NewFile();
  kind25->WriteRunPeriod();
  kind25->WriteHolidays();
  EXPECT_EQ(Lines(kind25->Text()),
            (Doe2HeadBlocksStrings{"RUN-PERIOD    JAN 1 2013 THRU DEC 31 2013  ..", "", "ALT-HOLIDAYS", " JAN 1", " FEB 11 FEB 12 FEB 13",
                     " APR 4", " MAY 1", " JUN 12", " SEP 19", " OCT 1 OCT 2 OCT 3 ..", ""}));
  ws.SetEnType(1);
  auto kind1 = NewFile();
  kind1->WriteRunPeriod();
  kind1->WriteHolidays();
  EXPECT_EQ(Lines(kind1->Text()),
            (Doe2HeadBlocksStrings{"RUN-PERIOD    JAN 1 2001 THRU DEC 31 2001  ..", "", "ALT-HOLIDAYS", " JAN 1",
                     " FEB 1 FEB 2 FEB 3 FEB 4 FEB 5 FEB 6 FEB 7", " MAY 1 MAY 2 MAY 3 MAY 4 MAY 5 MAY 6 MAY 7",
                     " OCT 1 OCT 2 OCT 3 OCT 4 OCT 5 OCT 6 OCT 7 ..", ""}));
}

// The expected azimuth is 90 minus the north angle in degrees, with 360 added when that is
// negative: north 180 gives -90, written as 270. A result of exactly 360 (north -270) stays 360
// and is not folded to 0.
TEST_F(Doe2Fixture, location_block_with_the_azimuth_of_the_north_angle) {
  const struct {
    double north;
    const char* azimuth;
  } cases[] = {{std::numbers::pi / 2, "  AZIMUTH= 0"}, {0.0, "  AZIMUTH= 90"}, {-3 * std::numbers::pi / 2, "  AZIMUTH= 360"},
               {std::numbers::pi, "  AZIMUTH= 270"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.azimuth);
    auto file = NewFile();
    // The longitude goes in as east-positive and comes out negated, in line with the time zone of
    // -8 for UTC+8.
    EXPECT_TRUE(file->WriteLocation(c.north, 39.93, 116.28, 54.7));
    EXPECT_EQ(Lines(file->Text()), (Doe2HeadBlocksStrings{"$Locaiton: City=北京       DateFile=Beijing.bin", "BUILDING-LOCATION", c.azimuth,
                                             "  HOLIDAY = YES", "  LAT=39.93 LON=-116.28 T-Z=-8 ALT=  54.7   ..", ""}));
  }
}

TEST_F(Doe2Fixture, long_city_and_weather_names_still_give_the_location_block) {
  auto file = NewFile();
  file->m_strCity = "新疆维吾尔自治区-伊犁哈萨克自治州-察布查尔锡伯自治县";
  file->m_strWeaFile = "XinJiang_YiLi_ChaBuChaEr_XiBo_Autonomous_County.bin";
  EXPECT_TRUE(file->WriteLocation(0.0, 43.83, 81.15, 600.0));
  EXPECT_FALSE(file->Failed());
  const std::vector<std::string> lines = Lines(file->Text());
  // Must be an ASSERT: the checks below index into the lines.
  ASSERT_EQ(lines.size(), 6u);
  // The limit counts characters, not bytes; a Chinese character takes three bytes in UTF-8.
  EXPECT_EQ(Utf8CharCount(lines[0]), 80u) << "the comment is cut, not dropped";
  EXPECT_EQ(lines[1], "BUILDING-LOCATION");
  EXPECT_EQ(lines[4], "  LAT=43.83 LON=-81.15 T-Z=-8 ALT=  600.0   ..");
}

// The three steps share one root folder, so their order matters: the built-in text can only be
// checked before the report file is written.
TEST_F(Doe2Fixture, load_reports_built_in_from_a_file_and_with_the_whole_building_hours) {
  auto builtIn = NewFile();
  builtIn->WriteLoadsReport();
  const Doe2HeadBlocksStrings defaults{"$Report:", "LOADS-REPORT", "    S (LS-C,LS-D,LS-E,LS-F)", "    V (LV-B,LV-I)", "    ..", ""};
  EXPECT_EQ(Lines(builtIn->Text()), defaults) << "no sys\\LOADS_REPORT.txt";

  m_root.Write("sys/LOADS_REPORT.txt", "  \r\n\t\r\n\r\n");
  auto blank = NewFile();
  blank->WriteLoadsReport();
  EXPECT_EQ(Lines(blank->Text()), defaults) << "a file of blank lines";

  m_root.Write("sys/LOADS_REPORT.txt", "$ 本工程的报告\r\nLOADS-REPORT\r\n    S (LS-A)\r\n    ..\r\n");
  // The test never sets the switch itself; it must come on from this key while the file is made or
  // written. The hourly block then precedes the report text taken from the file.
  m_root.Write("sys/vesk.ini", "[DOE2]\n输出整楼全年逐时负荷=\"1\"\n");
  auto own = NewFile();
  own->WriteLoadsReport();
  EXPECT_TRUE(g_bDoe2BldgHourlyLoad);
  EXPECT_EQ(Lines(own->Text()),
            (Doe2HeadBlocksStrings{"RB-Bud-Load = REPORT-BLOCK", "   VARIABLE-TYPE = BUILDING", "VARIABLE-LIST = (1,2,19,20) ..",
                     "HR-Bud-Load HOURLY-REPORT", "    REPORT-SCHEDULE = YearSchALL1", "   REPORT-BLOCK = (RB-Bud-Load)",
                     "   ..", "$ 本工程的报告", "LOADS-REPORT", "    S (LS-A)", "    ..", ""}));
}

TEST(Doe2Switches, hourly_load_option_and_trim_string) {
  // Starting from true makes the "0" case prove that the key turns the option off. The scope
  // restores the global for later tests.
  ScopedValue<bool> hourly{g_bDoe2BldgHourlyLoad, true};
  const struct {
    const char* ini;
    bool on;
  } cases[] = {{"1", true}, {"\"1\"", true}, {"0", false}, {"是", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ini);
    TempFolder root;
    root.Write("sys/vesk.ini", std::string("[DOE2]\n输出整楼全年逐时负荷=") + c.ini + "\n");
    ScopedAppRoot scope(root.Path());
    EXPECT_EQ(ReadBldgHourlyLoadOption(), c.on);
  }
  TempFolder none;
  ScopedAppRoot scope(none.Path());
  // Set again because the cases above may have left the switch off.
  g_bDoe2BldgHourlyLoad = true;
  EXPECT_TRUE(ReadBldgHourlyLoadOption()) << "no key: the switch keeps its value";

  // The limit works out at two units per character, whatever the character: 10 keeps five
  // characters, and 1 keeps none, even of a plain "x".
  std::string five = "五个字符啊", six = "六个字符啊啊", any = "x";
  TrimString(five, 10);
  TrimString(six, 10);
  TrimString(any, 1);
  EXPECT_EQ(five, "五个字符啊");
  EXPECT_EQ(six, "六个字符啊");
  EXPECT_EQ(any, "");
  // These are process-wide defaults, so they hold here only if tests that change a switch restore
  // it.
  EXPECT_FALSE(g_bDoe2Improved);
  EXPECT_TRUE(g_bDoe2KCorrection);
  EXPECT_FALSE(g_bDoe2Evaluation);
  EXPECT_FALSE(g_bDoe2Bldg1980s);
}

} // namespace
