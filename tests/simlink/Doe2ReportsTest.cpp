// Doe2ReportsTest.cpp - the summary report readers on the synthetic report fixtures of reports/
// (laid out from the report formats, see the README there): each expected number is worked out
// here from the value placed in the fixture, the unit change and sign of the report, the city's
// scale factors and the model area; the B1 switches of "vesk.ini" as a table; the label figures as
// result types; the regional exception of the city factors.
#include "Doe2TestSupport.h"

#include "simlink/CDlgDoe2JjOpt.h"
#include "simlink/Doe2B1Options.h"

#include "model/CBEPUData.h"
#include "settings/CQxcsItemEx.h"

#include "base/AdsOut.h"

#include <algorithm>
#include <cmath>

namespace {

const std::string kDoe2ReportsReports = std::string(VESK_SOURCE_DIR) + "/tests/simlink/reports/";

// Values placed in full.out, in the report's units (MWh, kW, heating negative).
constexpr double kDoe2ReportsJanHeating = -35.712, kDoe2ReportsJulCooling = 26.784;        // LS-D months, MWh
constexpr double kLsdTotalCool = 40.1, kLsdTotalHeat = -30.2, kLsdThird = 8.75;
constexpr double kPeakCool = 45.5, kPeakHeat = -38.25;               // LS-D MAX, kW
constexpr double kDoe2ReportsSsdCool = 61.25, kDoe2ReportsSsdHeat = -47.5, kSsdThird = 12.5; // SS-D TOTAL, MWh
constexpr double kFileArea = 1234.5;                                 // BUILDING TOTALS, m²
constexpr double kDoe2ReportsModelArea = 120.5;                                 // the project's stated area, m²
constexpr double kDoe2ReportsScaleH = 1.1, kDoe2ReportsScaleC = 0.9;                       // the city's factors

class Doe2Reports : public Doe2Fixture {
protected:
  Doe2Reports() {
    CQxcsItemEx& city = ws.m_curEnvSetting.GetQXCS();
    city.m_sProvince = "北京";
    city.m_sCity = "北京";
    city.m_dScaleH = kDoe2ReportsScaleH;
    city.m_dScaleC = kDoe2ReportsScaleC;
    UseReport("full.out");
  }
  void UseReport(const char* name) { doe2.m_strReportFile = kDoe2ReportsReports + name; }
  // The project states its floor area (no model is measured).
  void StateModelArea(double area) {
    ws.m_curEnvSetting.SetAutoCalBldgArea(0);
    ws.m_curEnvSetting.SetBuildingArea(area);
  }
  AdsOutCapture out;
};

TEST_F(Doe2Reports, three_value_readers_on_the_full_report) {
  double h = -1, c = -1, a = -1;
  ASSERT_TRUE(doe2.ReadSsdTotals(h, c, a));
  EXPECT_DOUBLE_EQ(c, kDoe2ReportsSsdCool * 1000 * kDoe2ReportsScaleC);
  EXPECT_DOUBLE_EQ(h, kDoe2ReportsSsdHeat * -1000 * kDoe2ReportsScaleH);
  EXPECT_DOUBLE_EQ(a, kFileArea);

  ASSERT_TRUE(doe2.ReadLsdPeaks(h, c, a));
  EXPECT_DOUBLE_EQ(c, kPeakCool * 1000) << "no regional correction";
  EXPECT_DOUBLE_EQ(h, kPeakHeat * -1000);

  ASSERT_TRUE(doe2.ReadLsdJanJul(h, c, a));
  EXPECT_NEAR(h, kDoe2ReportsJanHeating / 744 * -1e6, 1e-6); // 48000 W
  EXPECT_NEAR(c, kDoe2ReportsJulCooling / 744 * 1e6, 1e-6);  // 36000 W

  ASSERT_TRUE(doe2.ReadBepuHeatCool(h, c, a));
  EXPECT_DOUBLE_EQ(h, 9000.0 * kDoe2ReportsScaleH);
  EXPECT_DOUBLE_EQ(c, 18000.0 * kDoe2ReportsScaleC);

  ASSERT_TRUE(doe2.ReadBuildingArea(a));
  EXPECT_DOUBLE_EQ(a, kFileArea);

  double third = -1;
  ASSERT_TRUE(doe2.ReadMonthlyTotals(h, c, third, true));
  EXPECT_DOUBLE_EQ(c, kDoe2ReportsSsdCool * 1000) << "no correction here";
  EXPECT_DOUBLE_EQ(h, kDoe2ReportsSsdHeat * -1000);
  EXPECT_DOUBLE_EQ(third, kSsdThird);
  ASSERT_TRUE(doe2.ReadMonthlyTotals(h, c, third, false));
  EXPECT_DOUBLE_EQ(c, kLsdTotalCool * 1000);
  EXPECT_DOUBLE_EQ(h, kLsdTotalHeat * -1000);
  EXPECT_DOUBLE_EQ(third, kLsdThird);
  EXPECT_EQ(out.Text(), "");

  // The model's stated area replaces the report's whatever the report says.
  StateModelArea(kDoe2ReportsModelArea);
  for (auto reader : {&CDoe2::ReadSsdTotals, &CDoe2::ReadLsdPeaks, &CDoe2::ReadLsdJanJul, &CDoe2::ReadBepuHeatCool}) {
    ASSERT_TRUE((doe2.*reader)(h, c, a));
    EXPECT_DOUBLE_EQ(a, kDoe2ReportsModelArea);
  }
  ASSERT_TRUE(doe2.ReadBuildingArea(a));
  EXPECT_DOUBLE_EQ(a, kDoe2ReportsModelArea);
}

TEST_F(Doe2Reports, bepu_table_with_gas_and_with_coal) {
  CBEPUData bepu;
  bepu.bBase = true;
  ASSERT_TRUE(doe2.ReadBepu(bepu));
  EXPECT_DOUBLE_EQ(bepu.AreaLights, 21000.0);
  EXPECT_DOUBLE_EQ(bepu.MiscEquipmt, 15000.0);
  EXPECT_DOUBLE_EQ(bepu.SpaceHeat, 9000.0);
  EXPECT_DOUBLE_EQ(bepu.SpaceHeat2, 250.0);
  EXPECT_DOUBLE_EQ(bepu.SpaceCool, 18000.0);
  EXPECT_DOUBLE_EQ(bepu.HeatReject, 500.0);
  EXPECT_DOUBLE_EQ(bepu.PumpMisc, 3000.0);
  EXPECT_DOUBLE_EQ(bepu.VentFans, 4000.0);
  EXPECT_DOUBLE_EQ(bepu.Tolal, 70500.0);
  EXPECT_DOUBLE_EQ(bepu.Tolal2, 250.0);
  EXPECT_TRUE(bepu.bHasAreaLights && bepu.bHasSpaceHeat2 && bepu.bHasTolal2 && bepu.bHasVentFans);
  EXPECT_FALSE(bepu.b80) << "the meter line names THERM";
  EXPECT_TRUE(bepu.bBase) << "left as it was";

  UseReport("coal.out");
  CBEPUData coal;
  ASSERT_TRUE(doe2.ReadBepu(coal));
  EXPECT_TRUE(coal.b80);
  EXPECT_DOUBLE_EQ(coal.SpaceHeat, 9000.0) << "reading stops at the BEPU TOTAL line";
  EXPECT_EQ(out.Text(), "") << "a blank second meter column is no fuel of that meter, not a damaged field";
  // The heating and cooling reader reads on: the later SPACE HEAT line wins, and a SPACE COOL line
  // too short for its field holds no figure: the reader fails and names the line, never 0.
  double h = -1, c = -1, a = -1;
  EXPECT_FALSE(doe2.ReadBepuHeatCool(h, c, a));
  EXPECT_DOUBLE_EQ(h, 9999.0 * kDoe2ReportsScaleH);
  EXPECT_TRUE(std::isnan(c));
  EXPECT_NE(out.Text().find("coal.out：第34行：“（空白）”不是数字"), std::string::npos) << out.Text();
}

// columns.out holds each value across the whole width of its field, its first and last characters
// significant: a field read one column early loses the last digit, one column late the first
// character, so every reader shows the exact columns it takes.
TEST_F(Doe2Reports, every_field_is_read_from_its_exact_columns) {
  UseReport("columns.out");
  double h = -1, c = -1, a = -1;
  ASSERT_TRUE(doe2.ReadBuildingArea(a));
  EXPECT_DOUBLE_EQ(a, 12345.67890123);
  ASSERT_TRUE(doe2.ReadLsdJanJul(h, c, a));
  EXPECT_NEAR(h, -35.712345 / 744 * -1e6, 1e-6);
  EXPECT_NEAR(c, 26.7843219 / 744 * 1e6, 1e-6);
  ASSERT_TRUE(doe2.ReadLsdPeaks(h, c, a));
  EXPECT_DOUBLE_EQ(c, 45.56789012 * 1000);
  EXPECT_DOUBLE_EQ(h, -38.2567891 * -1000);
  ASSERT_TRUE(doe2.ReadSsdTotals(h, c, a));
  EXPECT_DOUBLE_EQ(c, 61.25432109 * 1000 * kDoe2ReportsScaleC);
  EXPECT_DOUBLE_EQ(h, -47.54321098765 * -1000 * kDoe2ReportsScaleH);
  double third = -1;
  ASSERT_TRUE(doe2.ReadMonthlyTotals(h, c, third, true));
  EXPECT_DOUBLE_EQ(c, 61.25432109 * 1000);
  EXPECT_DOUBLE_EQ(h, -47.54321098765 * -1000);
  EXPECT_DOUBLE_EQ(third, 12.543210987654);
  ASSERT_TRUE(doe2.ReadMonthlyTotals(h, c, third, false));
  EXPECT_DOUBLE_EQ(c, 40.12345678 * 1000);
  EXPECT_DOUBLE_EQ(h, -30.23456789012 * -1000);
  EXPECT_DOUBLE_EQ(third, 8.7512345678901);
  ASSERT_TRUE(doe2.ReadBepuHeatCool(h, c, a));
  EXPECT_DOUBLE_EQ(h, 9000.123456789 * kDoe2ReportsScaleH);
  EXPECT_DOUBLE_EQ(c, 18000.76543219 * kDoe2ReportsScaleC);
  CBEPUData bepu;
  ASSERT_TRUE(doe2.ReadBepu(bepu));
  EXPECT_DOUBLE_EQ(bepu.AreaLights, 21000.12345678);
  EXPECT_DOUBLE_EQ(bepu.MiscEquipmt, 15000.87654321);
  EXPECT_DOUBLE_EQ(bepu.SpaceHeat, 9000.123456789);
  EXPECT_DOUBLE_EQ(bepu.SpaceHeat2, 250.1234567891);
  EXPECT_DOUBLE_EQ(bepu.SpaceCool, 18000.76543219);
  EXPECT_DOUBLE_EQ(bepu.HeatReject, 500.1234567891);
  EXPECT_DOUBLE_EQ(bepu.PumpMisc, 3000.123456789);
  EXPECT_DOUBLE_EQ(bepu.VentFans, 4000.987654321);
  EXPECT_DOUBLE_EQ(bepu.Tolal, 70500.12345678);
  EXPECT_DOUBLE_EQ(bepu.Tolal2, 260.9876543219);
  EXPECT_EQ(out.Text(), "");
}

TEST_F(Doe2Reports, edge_cases_of_the_edges_fixture) {
  UseReport("edges.out");
  double h = -1, c = -1, a = -1;
  // A JUL line before the JAN line is not taken: January 7.44 MWh and the later July 14.88 MWh.
  ASSERT_TRUE(doe2.ReadLsdJanJul(h, c, a));
  EXPECT_NEAR(h, 7.44 / 744 * 1e6, 1e-6);
  EXPECT_NEAR(c, 14.88 / 744 * 1e6, 1e-6);
  EXPECT_DOUBLE_EQ(a, 0.0) << "no BUILDING TOTALS line and no model area";
  EXPECT_EQ(out.Text(), "");
  // The SS-D marker line holds TOTAL itself: it is the value line; its heating field holds a word of
  // the marker and is no figure.
  EXPECT_FALSE(doe2.ReadSsdTotals(h, c, a));
  EXPECT_DOUBLE_EQ(c, 61.25 * 1000 * kDoe2ReportsScaleC);
  EXPECT_TRUE(std::isnan(h));
  EXPECT_NE(out.Text().find("edges.out：第6行：“SUMMARY”不是数字"), std::string::npos) << out.Text();
  out.Clear();
  // No MAX line: false, the values 0.
  EXPECT_FALSE(doe2.ReadLsdPeaks(h, c, a));
  EXPECT_EQ(h, 0.0);
  EXPECT_EQ(c, 0.0);
  EXPECT_FALSE(doe2.ReadBuildingArea(a));
  EXPECT_EQ(out.Text(), "");
  // A SPACE HEAT line shorter than its field and a "1e999" (not finite) are no figures.
  EXPECT_FALSE(doe2.ReadBepuHeatCool(h, c, a));
  EXPECT_TRUE(std::isnan(h));
  EXPECT_TRUE(std::isnan(c));
  EXPECT_NE(out.Text().find("edges.out：第8行：“（空白）”不是数字"), std::string::npos) << out.Text();
  EXPECT_NE(out.Text().find("edges.out：第9行：“1e999”不是数字"), std::string::npos) << out.Text();
  out.Clear();
  // The last line is cut short: its "12" may be the start of a longer number.
  CBEPUData bepu;
  EXPECT_TRUE(doe2.ReadBepu(bepu)) << "the BEPU marker alone makes it true";
  EXPECT_TRUE(std::isnan(bepu.AreaLights));
  EXPECT_FALSE(bepu.bHasAreaLights);
  EXPECT_FALSE(bepu.bHasTolal);
  EXPECT_NE(out.Text().find("edges.out：第10行：文件在此行中间结束"), std::string::npos) << out.Text();
  out.Clear();
  // Without a file (or without its markers) and a model area: the area is still the model's.
  StateModelArea(kDoe2ReportsModelArea);
  EXPECT_FALSE(doe2.ReadLsdPeaks(h, c, a));
  EXPECT_DOUBLE_EQ(a, kDoe2ReportsModelArea);
  EXPECT_EQ(out.Text(), "");
}

// A plant figure too large for the unit change (1e308 MWh is no finite kWh) and fields the report
// filled with stars, text or "nan" are missing figures: the readers fail and name the line.
TEST_F(Doe2Reports, fields_that_hold_no_finite_figure_fail_the_readers) {
  const struct {
    const char* marker; // the line, found after the SS-D marker
    size_t at;          // the field's column
    const char* field;  // 11 characters
    const char* said;
  } table[] = {
      {"TOTAL       61.25", 6, "     1e308 ", "“1e308”超出范围"},
      {"TOTAL       61.25", 6, "      *****", "“*****”不是数字"},
      {"TOTAL       61.25", 6, "   #GARBAGE", "“#GARBAGE”不是数字"},
      {"TOTAL       61.25", 6, "        nan", "“nan”不是数字"},
  };
  std::string full;
  ASSERT_TRUE(ReadFileBytes(kDoe2ReportsReports + "full.out", full));
  for (const auto& row : table) {
    SCOPED_TRACE(row.field);
    std::string text = full;
    const size_t at = text.find(row.marker, text.find("REPORT- SS-D"));
    ASSERT_NE(at, std::string::npos);
    text.replace(at + row.at, 11, row.field);
    const int line = static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n')) + 1;
    m_root.Write("damaged.out", text);
    doe2.m_strReportFile = m_root.Path() + "/damaged.out";
    out.Clear();
    double h = -1, c = -1, a = -1, third = -1;
    EXPECT_FALSE(doe2.ReadSsdTotals(h, c, a));
    EXPECT_TRUE(std::isnan(c)) << c;
    EXPECT_DOUBLE_EQ(h, kDoe2ReportsSsdHeat * -1000 * kDoe2ReportsScaleH) << "the sound field is read";
    EXPECT_NE(out.Text().find("damaged.out：第" + std::to_string(line) + "行：" + row.said), std::string::npos)
        << out.Text();
    EXPECT_FALSE(doe2.ReadMonthlyTotals(h, c, third, true));
    EXPECT_TRUE(std::isnan(c)) << c;
  }
}

// A heating figure that is finite in the report and after the change to kWh but not after the city's
// correction (× 1.1: 1.7e308 × 1.1 and 1.7e305 × 1000 × 1.1 exceed the largest double, 1.8e308) is
// no figure either: before, the readers gave an infinite heating and said nothing.
TEST_F(Doe2Reports, a_figure_out_of_range_after_the_city_correction_is_no_figure) {
  const struct {
    const char* name;
    const char* marker; // the line, found after its report's marker
    const char* report;
    size_t at, width;
    const char* field;
    const char* said;
  } table[] = {
      {"BEPU", "    SPACE HEAT", "REPORT- BEPU", 47, 14, "       1.7e308", "“1.7e308”超出范围"},
      {"SS-D", "TOTAL       61.25", "REPORT- SS-D", 53, 15, "       -1.7e305", "“-1.7e305”超出范围"},
  };
  std::string full;
  ASSERT_TRUE(ReadFileBytes(kDoe2ReportsReports + "full.out", full));
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    std::string text = full;
    const size_t at = text.find(row.marker, text.find(row.report));
    ASSERT_NE(at, std::string::npos);
    text.replace(at + row.at, row.width, row.field);
    const int line = static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n')) + 1;
    m_root.Write("damaged.out", text);
    doe2.m_strReportFile = m_root.Path() + "/damaged.out";
    out.Clear();
    double h = -1, c = -1, a = -1;
    const bool read = std::string(row.name) == "BEPU" ? doe2.ReadBepuHeatCool(h, c, a) : doe2.ReadSsdTotals(h, c, a);
    EXPECT_FALSE(read);
    EXPECT_TRUE(std::isnan(h)) << h;
    EXPECT_TRUE(std::isfinite(c)) << "the sound field is read: " << c;
    EXPECT_NE(out.Text().find("damaged.out：第" + std::to_string(line) + "行：" + row.said), std::string::npos)
        << out.Text();
  }
}

TEST_F(Doe2Reports, a_missing_report_names_the_system_reason_and_leaves_the_outputs) {
  UseReport("no-such-report.out");
  double h = 7, c = 8, a = 9, third = 10;
  EXPECT_FALSE(doe2.ReadSsdTotals(h, c, a));
  EXPECT_FALSE(doe2.ReadMonthlyTotals(h, c, third, true));
  EXPECT_EQ(h, 7);
  EXPECT_EQ(c, 8);
  EXPECT_EQ(a, 9);
  EXPECT_EQ(third, 10);
  CBEPUData bepu;
  bepu.AreaLights = 5;
  EXPECT_FALSE(doe2.ReadBepu(bepu));
  EXPECT_EQ(bepu.AreaLights, 5) << "not cleared";
  EXPECT_EQ(out.Text(), "\n无法打开结果文件! error:No such file or directory\n无法打开结果文件! error:No such file or "
                        "directory\n无法打开结果文件! error:No such file or directory");
}

TEST_F(Doe2Reports, hubei_under_its_own_standard_keeps_the_report_values) {
  CQxcsItemEx& city = ws.m_curEnvSetting.GetQXCS();
  city.m_sProvince = "湖北";
  city.m_sCity = "武汉";
  struct Case {
    const char* standard;
    double heating, cooling;
  };
  const Case cases[] = {
      {"夏热冬冷居建2010-湖北", 100.0, 200.0},
      {"夏热冬冷公建2005", 100.0 * kDoe2ReportsScaleH, 200.0 * kDoe2ReportsScaleC},
  };
  for (const Case& k : cases) {
    ws.SetStdName(k.standard);
    double h = 100.0, c = 200.0;
    ApplyCityLoadFactors(h, c);
    EXPECT_DOUBLE_EQ(h, k.heating) << k.standard;
    EXPECT_DOUBLE_EQ(c, k.cooling) << k.standard;
  }
}

// The B1 switch table: project kind and the key's value decide which totals feed table B1.
TEST_F(Doe2Reports, b1_loads_follow_the_switches_of_vesk_ini) {
  CBEPUData bepu;
  ASSERT_TRUE(doe2.ReadBepu(bepu));
  const double ssdC = kDoe2ReportsSsdCool * 1000, ssdH = kDoe2ReportsSsdHeat * -1000;
  const double lsdC = kLsdTotalCool * 1000, lsdH = kLsdTotalHeat * -1000;
  // The options' EER factors while the options object exists (their texts read whole: the options
  // dialog refuses any other).
  CDlgDoe2JjOpt options;
  options.m_strSummerEer = " 2.5 ";
  options.m_strWinterEer = "2.0";
  struct Case {
    CCurEnvSetting::ProjectType kind;
    const char* ini; // the "[DOE2]" lines, empty for no key
    bool withOptions;
    double cooling, heating, third;
  };
  const Case cases[] = {
      {CCurEnvSetting::PT_RESIDENTIAL, "", false, ssdC, ssdH, kSsdThird},
      {CCurEnvSetting::PT_RESIDENTIAL, "居建B1=SS-D", false, ssdC, ssdH, kSsdThird},
      {CCurEnvSetting::PT_RESIDENTIAL, "居建B1=LS-D/EER", true, lsdC / 2.5, lsdH / 2.0, kLsdThird},
      {CCurEnvSetting::PT_RESIDENTIAL, "居建B1=LS-D/EER", false, lsdC, lsdH, kLsdThird},
      {CCurEnvSetting::PT_RESIDENTIAL, "居建B1=BEPU", true, 18000.0 * 2.5, 9000.0 * 2.0, 15000.0 + 21000.0},
      {CCurEnvSetting::PT_RESIDENTIAL, "居建B1=其他", false, lsdC, lsdH, kLsdThird},
      {CCurEnvSetting::PT_RESIDENTIAL, "公建B1=LS-D", false, ssdC, ssdH, kSsdThird},
      {CCurEnvSetting::PT_PUBLIC, "", false, ssdC, ssdH, kSsdThird},
      {CCurEnvSetting::PT_PUBLIC, "公建B1=BEPU", true, lsdC, lsdH, kLsdThird},
      {CCurEnvSetting::PT_PUBLIC, "居建B1=BEPU", true, ssdC, ssdH, kSsdThird},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.ini);
    m_root.Write("sys/vesk.ini", std::string("[DOE2]\n") + k.ini + "\n");
    ws.m_curEnvSetting.SetProjectType(k.kind);
    g_pDoe2JjOpt = k.withOptions ? &options : nullptr;
    double h = -1, c = -1, third = -1;
    EXPECT_TRUE(doe2.ReadB1Loads(h, c, third, bepu));
    g_pDoe2JjOpt = nullptr;
    EXPECT_DOUBLE_EQ(c, k.cooling);
    EXPECT_DOUBLE_EQ(h, k.heating);
    EXPECT_DOUBLE_EQ(third, k.third);
  }
  EXPECT_EQ(IsPublicProject(), true);
}

// The label figures as result types: per area, × the saving rate for the base building only.
TEST_F(Doe2Reports, label_figures_become_requested_result_types) {
  m_root.Write("sys/STD/rate.std", "[能耗计算]\n节能率=0.65\n");
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet);
  ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(m_root.Path() + "/sys/STD/rate.std"));
  SLabelEnergyData d;
  d.Reset();
  d.value[SLabelEnergyData::kArea] = 200.0;
  for (int i = 1; i < SLabelEnergyData::kCount; ++i)
    d.value[i] = 100.0 * i;
  SSimResults all;
  SSimResTypeSet types;
  types.GetAll();
  all.AddResults(types);
  struct Case {
    int kind;
    double m;
  };
  for (const Case& k : {Case{SEnergySimulator::kDesign, 1.0}, Case{SEnergySimulator::kBase, 0.65}}) {
    SCOPED_TRACE(k.kind);
    SSimResults r = all;
    d.ApplyTo(r, k.kind);
    auto v = [&](int i) { return 100.0 * i / 200.0 * k.m; };
    EXPECT_DOUBLE_EQ(r.GetResult(SSimRes::E_Ac_He_Li), v(1) + v(2) + v(3));
    EXPECT_DOUBLE_EQ(r.GetResult(SSimRes::E_Ac_He_Li_TJ), v(1) + v(2) + v(3));
    EXPECT_DOUBLE_EQ(r.GetResult(SSimRes::E_Ac_Li), v(1) + v(3));
    EXPECT_DOUBLE_EQ(r.GetResult(SSimRes::E_He_Li), v(2) + v(3));
    EXPECT_DOUBLE_EQ(r.GetResult(SSimRes::E_Ac_He), v(1) + v(2));
    EXPECT_DOUBLE_EQ(r.GetResult(SSimRes::E_Ac), v(1));
    EXPECT_DOUBLE_EQ(r.GetResult(SSimRes::E_He), v(2));
    EXPECT_DOUBLE_EQ(r.GetResult(SSimRes::E_Li), v(3));
    for (int i = 0; i < 6; ++i)
      EXPECT_DOUBLE_EQ(r.GetResult(static_cast<SSimRes::Type>(SSimRes::E_Ac_Source + i)), v(4 + i)) << i;
    for (int i = 0; i < 3; ++i)
      EXPECT_DOUBLE_EQ(r.GetResult(static_cast<SSimRes::Type>(SSimRes::E_He_Source + i)), v(10 + i)) << i;
    EXPECT_DOUBLE_EQ(r.GetResult(SSimRes::E_Q_c_max), 1300.0 / 200.0) << "loads without the rate";
    EXPECT_DOUBLE_EQ(r.GetResult(SSimRes::E_Q_h_max), 1400.0 / 200.0);
    EXPECT_DOUBLE_EQ(r.GetResult(SSimRes::E_Bud_c_max), 1700.0 / 200.0);
    EXPECT_DOUBLE_EQ(r.GetResult(SSimRes::E_Bud_h_max), 1800.0 / 200.0);
    EXPECT_DOUBLE_EQ(r.GetResult(SSimRes::E_C_C), v(15));
    EXPECT_DOUBLE_EQ(r.GetResult(SSimRes::E_C_H), v(16));
    EXPECT_DOUBLE_EQ(r.GetResult(SSimRes::E_C), v(15) + v(16));
    EXPECT_DOUBLE_EQ(r.GetResult(SSimRes::Area), 200.0) << "the area itself, not divided";
  }
  // An area left at its reset value 1.0 divides nothing; an unrequested type is not added.
  SLabelEnergyData unit;
  unit.Reset();
  unit.value[SLabelEnergyData::kCooling] = 42.0;
  SSimResults only;
  only.SetValue(SSimRes::E_Ac, 0.0);
  unit.ApplyTo(only, SEnergySimulator::kDesign);
  EXPECT_DOUBLE_EQ(only.GetResult(SSimRes::E_Ac), 42.0);
  EXPECT_EQ(only.size(), 1u);
  // No area at all: nothing is set.
  unit.value[SLabelEnergyData::kArea] = 0.0;
  unit.ApplyTo(only, SEnergySimulator::kDesign);
  EXPECT_DOUBLE_EQ(only.GetResult(SSimRes::E_Ac), 42.0);
}

} // namespace
