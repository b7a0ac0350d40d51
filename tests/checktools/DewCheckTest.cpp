// DewCheckTest.cpp - the winter condensation checks: the dew point of an air state against
// PsychroLib and the Magnus formula, the thermal-bridge forms against the published η tables, the
// surface condensation dialog against the GB 50176-93 bridge and corner formulas evaluated here, and
// the internal condensation table against a Glaser profile computed here layer by layer, with the
// damp check of the insulation layer against the GB 50176-93 §6.1.2 formula written out here.
#include "checktools/CDewCheckMainDlg.h"
#include "checktools/CHeatBridgeChildDlg.h"
#include "checktools/CHeatBridgeNonChildDlg.h"
#include "checktools/CSurfTempCheck.h"
#include "checktools/CWetCheckMainDlg.h"

#include "core/library/LibraryTestUtil.h"
#include "platform/office/OfficeOracle.h"
#include "platform/office/OfficeTestSupport.h"
#include "support/ScopedGlobals.h"

#include "app/CurWorkSet.h"
#include "app/SettingsLink.h"
#include "library/TItemGroup.h"
#include "library/TMatLayer.h"
#include "library/TMatLib.h"
#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "model/DewCheckDlgRegData.h"
#include "rules/items/DewPointCalc.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "CHeatInsulationRes.h"
#include "CQxcsItem.h"
#include "CVaporPressCal.h"

#include "checktools/CBookmarkIndex.h"
#include "office/ExcelApp.h"
#include "office/OfficePrograms.h"
#include "office/RunningPrograms.h"
#include "office/WordApp.h"
#include "office/WordDocument.h"
#include "office/Workbook.h"
#include "office/Worksheet.h"

#include "cad/AcApDocManager.h"
#include "cad/AcDbDatabase.h"
#include "cad/EdCommandLine.h"
#include "draftkernel/ArchEntities.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/ColorIndex.h"
#include "draftkernel/StdLayers.h"
#include "draftkernel/TDbConfig.h"
#include "draftkernel/TDbSheet.h"
#include "cad/EdScriptResponder.h"
#include "draftkernel/CRegProperty.h"
#include "ui/CDC.h"
#include "ui/CUiResources.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"
#include "ui/MessageBoxService.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <filesystem>
#include <limits>

namespace {

namespace fs = std::filesystem;
using officetest::TempFolder;

// The expected values below use this constant instead of a figure read from the checks, so a
// changed surface resistance in the program shows up as a failed comparison.
constexpr double kRi = 0.11; // m²·K/W, GB 50176-93 inner surface resistance

// Dew point by the Magnus formula (Sonntag 1990 coefficients over water, over ice below 0 °C).
double DewCheckMagnusDewPoint(double t, double phi) {
  // Saturation pressure at t times phi, which is a fraction here and not a percentage. For 18 °C
  // and 0.6 the exponential gives about 3.37, so pv is 0.6 * 20.6 = 12.4 hPa.
  const double pv = phi * 6.112 * std::exp(17.62 * t / (243.12 + t)); // hPa
  const double x = std::log(pv / 6.112);
  // The Magnus form solved for the temperature: with x = a t / (b + t), t = b x / (a - x). For pv
  // 12.4 hPa x is 0.704 and the dew point 243.12 * 0.704 / 16.916 = 10.1 °C. A pv of 6.112 hPa
  // makes x zero, so the branch changes coefficients exactly at 0 °C, where both give 0.
  return pv >= 6.112 ? 243.12 * x / (17.62 - x) : 272.62 * x / (22.46 - x);
}

// One air state: temperature and dew point in °C, relative humidity in percent. Callers divide rh
// by 100 before they pass it to CalDewpoint.
struct PsyRow {
  double t, rh, dew;
};
// PsychroLib's states (dew point independent of the pressure in its ideal-gas model).
std::vector<PsyRow> PsychroStates() {
  // A file that cannot be read gives an empty list and no error of its own. The caller therefore
  // asserts a minimum number of rows, since a loop over nothing would pass.
  std::vector<PsyRow> rows;
  std::string text;
  if (!ReadFileBytes(std::string(VESK_SOURCE_DIR) + "/tests/climate/data/psychrolib_states.csv", text))
    return rows;
  for (const std::string& line : Split(text, "\n", false)) {
    // Skips blank lines, # remarks and the heading that starts with "temperature". The test for an
    // empty line must come first, because line[0] is read right after it.
    if (line.empty() || line[0] == '#' || line.rfind("temperature", 0) == 0)
      continue;
    const std::vector<std::string> c = Split(line, ",");
    // Rows with another number of columns are dropped silently. Of the seven, columns 0, 1 and 4
    // are the temperature, the humidity and the dew point.
    if (c.size() == 7)
      rows.push_back({AtofC(c[0]), AtofC(c[1]), AtofC(c[4])});
  }
  return rows;
}

// PsychroLib's saturation pressure (Pa), linear between its tenths of a degree.
double PsychroSat(double t) {
  // The table is read once, at the first call, and kept for the whole run. If the file cannot be
  // read the table stays empty, the search below finds nothing and the result is NaN, which fails
  // an EXPECT_NEAR instead of passing unnoticed.
  static std::vector<std::pair<double, double>> table = [] {
    std::vector<std::pair<double, double>> rows;
    std::string text;
    if (ReadFileBytes(std::string(VESK_SOURCE_DIR) + "/tests/climate/data/psychrolib_saturation.csv", text))
      for (const std::string& line : Split(text, "\n", false)) {
        if (line.empty() || line[0] == '#' || line.rfind("temperature", 0) == 0)
          continue;
        const std::vector<std::string> c = Split(line, ",");
        if (c.size() == 2)
          rows.emplace_back(AtofC(c[0]), AtofC(c[1]));
      }
    return rows;
  }();
  // Takes the first row at or above t and interpolates from the row before it, so the rows must be
  // in ascending order of temperature. A t below the first row is extrapolated from the first two
  // rows; a t above the last leaves the loop and gives NaN.
  for (size_t i = 1; i < table.size(); ++i)
    if (t <= table[i].first) {
      const auto& [t0, p0] = table[i - 1];
      const auto& [t1, p1] = table[i];
      return p0 + (p1 - p0) * (t - t0) / (t1 - t0);
    }
  return std::numeric_limits<double>::quiet_NaN();
}

// ---- forms --------------------------------------------------------------------------------------------------

TEST(HeatBridgeForms, eta_is_read_from_the_published_tables_by_the_look_up_rule) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Form (e) rows at α/δ 0.10: 0.071 (δi/δ 0.5) and 0.04 (δi/δ 0.25).
  const struct Case {
    // The form number runs from 1 for (a) to 5 for (e). The first ratio is α/δ, the second δi/δ,
    // which matters for form (e) alone and is 0 in the other rows.
    int form;
    double ratio, ratioI, eta;
    const char* why;
  } cases[] = {
      {1, 0.2, 0, 0.55, "a key gives its value"},
      {1, 0.2009, 0, 0.55, "within 0.001 of a key gives its value unchanged"},
      {1, 0.49, 0, 0.74 + (0.83 - 0.74) * (0.49 - 0.4) / 0.2, "between 0.4 and 0.6"},
      {2, 2.0, 0, 1.0, "above 1.5 is 1"},
      {2, 1.5, 0, 0.94, "the last key"},
      {1, 0.01, 0, 0.12 + (0.24 - 0.12) * (0.01 - 0.02) / 0.04, "below 0.02 extrapolated"},
      {3, 0.3, 0, 1.26 + (1.27 - 1.26) * 0.5, "form (c)"},
      {5, 0.10, 0.375, (0.071 + 0.04) / 2, "form (e) halfway between its rows"},
      {5, 0.10, 0.6, 0.071 + (0.04 - 0.071) * (0.6 - 0.5) / (0.25 - 0.5), "form (e) extrapolated above 0.5"},
      {6, 0.5, 0, 0.0, "no such form"},
  };
  // The tolerance of 1e-12 tells the rules apart. At 0.2009 plain interpolation would give 0.55 +
  // 0.19 * 0.0009 / 0.2 = 0.550855, so the row passes only if the tabulated 0.55 comes back
  // unchanged. Worked values of others: 0.49 gives 0.7805, 0.01 gives 0.09, form (e) at δi/δ 0.6
  // gives 0.0834.
  for (const Case& c : cases)
    EXPECT_NEAR(HeatBridgeEta(c.form, c.ratio, c.ratioI), c.eta, 1e-12) << c.why;
  // NaN compares false with every key, so a search by comparison could end on some table value.
  // The result has to stay NaN, so that the dialog cannot draw a verdict from it.
  EXPECT_TRUE(std::isnan(HeatBridgeEta(1, nan, 0))) << "a ratio that is no number has no η";
}

// Every cell of the published η tables (GB 50176-93 appendix 2): forms (a) to (d) by α/δ, and the
// two rows of form (e) by α/δ at δi/δ 0.5 and 0.25.
TEST(HeatBridgeForms, every_tabulated_eta_is_the_published_one) {
  // Forms (a) to (d) share these nine α/δ keys. The rows below follow the form numbers, so form 1
  // reads eta[0].
  const double keys[9] = {0.02, 0.06, 0.1, 0.2, 0.4, 0.6, 0.8, 1.0, 1.5};
  const double eta[4][9] = {
      {0.12, 0.24, 0.38, 0.55, 0.74, 0.83, 0.87, 0.90, 0.95},
      {0.07, 0.15, 0.26, 0.42, 0.62, 0.73, 0.81, 0.85, 0.94},
      {0.25, 0.50, 0.96, 1.26, 1.27, 1.21, 1.16, 1.10, 1.00},
      {0.04, 0.10, 0.17, 0.32, 0.50, 0.62, 0.71, 0.77, 0.89},
  };
  for (int form = 1; form <= 4; ++form)
    for (int i = 0; i < 9; ++i)
      EXPECT_DOUBLE_EQ(HeatBridgeEta(form, keys[i], 0), eta[form - 1][i]) << "form " << form << " α/δ " << keys[i];
  // Form (e) has keys of its own, eight of them from 0.04 to 0.18, and one row of values for each
  // of the two δi/δ ratios. Asking at exactly 0.5 and 0.25 checks the rows themselves, with no
  // interpolation between them.
  const double keysE[8] = {0.04, 0.06, 0.08, 0.10, 0.12, 0.14, 0.16, 0.18};
  const double e50[8] = {0.011, 0.025, 0.044, 0.071, 0.102, 0.136, 0.17, 0.205};
  const double e25[8] = {0.006, 0.014, 0.025, 0.04, 0.054, 0.074, 0.092, 0.112};
  for (int i = 0; i < 8; ++i) {
    EXPECT_DOUBLE_EQ(HeatBridgeEta(5, keysE[i], 0.5), e50[i]) << "form (e) δi/δ 0.5 α/δ " << keysE[i];
    EXPECT_DOUBLE_EQ(HeatBridgeEta(5, keysE[i], 0.25), e25[i]) << "form (e) δi/δ 0.25 α/δ " << keysE[i];
  }
}

// ---- LDWD ---------------------------------------------------------------------------------------------------

class DewInstall : public ::testing::Test {
protected:
  // Builds a small installation in the temporary folder, with the saturation table as its one
  // system file, and loads the global g_VPCal from that copy. CalDewpoint and the condensation
  // tables are used after this, so derived fixtures must call this SetUp before their own work.
  void SetUp() override {
    fs::create_directories(m_root.File("sys"));
    fs::copy_file(fs::path(VESK_SOURCE_DIR) / "data" / "sys" / "VaporPress.dbf", m_root.File("sys/VaporPress.dbf"));
    g_VPCal.Initialize(m_root.File("sys/VaporPress.dbf"));
  }
  // Must stay the first member: the application root and the settings file below take their paths
  // from it while they are constructed, and they are destroyed before it.
  TempFolder m_root;
  ScopedAppRoot m_appRoot{m_root.Path()};
  // The dialogs store their fields when they close. With the store inside the fixture's own
  // folder, values typed in one test do not become the starting values of the next.
  ScopedUserSettingsFile m_store{m_root.File("settings.reg")};
  AdsOutCapture m_out;
};

// ---- the dialog's calculation ---------------------------------------------------------------------------

TEST_F(DewInstall, bridge_and_corner_follow_the_standard_formulas) {
  // The bridge formula traced: (0.3 + 0.78 * 0.2) / (0.5 * 0.3) = 3.04, times Ri 0.11 and the 27 K
  // difference is 9.03 K, so the surface is at 8.97 °C. The dew point of this air is about 10.1
  // °C, so the plane bridge condenses.
  const double p = 100000, te = -9, ti = 18, fa = 0.6, r0 = 0.5;
  const double td = CalDewpoint(ti, p, fa);
  // Plane bridge, η 0.78, R'0 0.3.
  const SDewCheckResult b = DewCheckCalc(p, te, ti, fa, r0, false, 0.78, 0.3);
  const double thetaB = ti - (0.3 + 0.78 * (r0 - 0.3)) / (r0 * 0.3) * kRi * (ti - te);
  EXPECT_NEAR(b.thetaI, thetaB, 1e-12);
  EXPECT_EQ(b.m_sTSurIn, StrFormat("%.2f", thetaB));
  EXPECT_EQ(b.m_sConclusion, td > thetaB ? "结露!" : "不结露!");
  // Corner: ξ by R0.
  for (const auto& [r, xi] : {std::pair{0.4, 1.42}, {0.45, 1.72}, {0.5, 1.73}}) {
    // The last two arguments, η and R'0, are 0 because the corner formula has no use for them; ξ
    // takes their place. For R0 0.5 the drop is 27 / 0.5 * 0.11 * 1.73 = 10.28 K and the surface
    // is at 7.72 °C.
    const SDewCheckResult c = DewCheckCalc(p, te, ti, fa, r, true, 0, 0);
    const double theta = ti - (ti - te) / r * kRi * xi;
    EXPECT_EQ(c.m_sCoCo, StrFormat("%.2f", xi));
    EXPECT_NEAR(c.thetaI, theta, 1e-12);
    // The added resistance that would lift the corner surface to the dew point. It is 0 when θi
    // equals td and positive when the surface is colder. For R0 0.5 it is 13.5 * (1/7.9 -
    // 1/10.28), roughly 0.4 m²·K/W.
    EXPECT_NEAR(c.radmin, r * (ti - te) * (1 / (ti - td) - 1 / (ti - theta)), 1e-12);
  }
}

TEST_F(DewInstall, equal_temperatures_do_not_condense_and_undefined_values_draw_no_conclusion) {
  const double p = 100000, ti = 18, fa = 0.6;
  const double td = CalDewpoint(ti, p, fa);
  // te chosen so that the corner surface is exactly at the dew point: θi = ti - (ti - te) Ri ξ / R0.
  const double r0 = 1.0, xi = 1.73;
  // The corner formula solved for te with θi set to td. With td near 10.1 °C this is 18 - 7.9 /
  // 0.1903, about -23.5 °C.
  const double te = ti - (ti - td) * r0 / (kRi * xi);
  const SDewCheckResult eq = DewCheckCalc(p, te, ti, fa, r0, true, 0, 0);
  // An assertion and not an expectation, because the checks that follow mean something only if the
  // surface really sits on the dew point.
  ASSERT_NEAR(eq.thetaI, td, 1e-9);
  // Only a surface strictly colder than the dew point condenses; equal texts ("%.2f") do not.
  EXPECT_EQ(eq.m_sTSurIn, eq.m_sTl);
  // Rounding may leave θi a last digit above or below td, so the expected verdict is taken from
  // the two unrounded results and not fixed in advance.
  EXPECT_EQ(eq.m_sConclusion, eq.td > eq.thetaI ? "结露!" : "不结露!");
  // A change of 1e-6 K outdoors moves the surface by about 1.9e-7 K. That is far above rounding
  // noise yet invisible in two decimals, so the verdict has to come from the numbers and not from
  // their texts.
  EXPECT_EQ(DewCheckCalc(p, te + 1e-6, ti, fa, r0, true, 0, 0).m_sConclusion, "不结露!");
  EXPECT_EQ(DewCheckCalc(p, te - 1e-6, ti, fa, r0, true, 0, 0).m_sConclusion, "结露!");

  // Each row puts a zero into a divisor that its case uses: R0 and R'0 for the plane bridge, R0
  // alone for the corner. The surface temperature must then show "－" and the conclusion stay open.
  const struct Case {
    double r0, r0b, ti;
    bool corner;
    const char* why;
  } cases[] = {{0.0, 0.3, 18, false, "R0 = 0"},
               {0.5, 0.0, 18, false, "R'0 = 0"},
               {0.0, 0.0, 18, true, "corner with R0 = 0"}};
  for (const Case& c : cases) {
    const SDewCheckResult r = DewCheckCalc(p, -9, c.ti, fa, c.r0, c.corner, 0.78, c.r0b);
    EXPECT_EQ(r.m_sTSurIn, "－") << c.why;
    EXPECT_EQ(r.m_sConclusion, "未知结论") << c.why;
  }
  // ti = td (saturated air): Radmin has no value.
  const SDewCheckResult sat = DewCheckCalc(p, -9, 18, 1.0, 0.5, true, 0, 0);
  // At a humidity of 1 the dew point may come back a hair away from 18, and then ti - td is a tiny
  // number with a defined reciprocal. The check applies only when the two are exactly equal and
  // the divisor is 0.
  if (sat.td == 18.0) {
    EXPECT_EQ(sat.m_sRadmin, "－");
  }
  // A permitted difference of 0.01 K or 0 gives 0 where the division would give a huge or infinite
  // resistance. The ordinary case is (ti - te) * n * Ri / Δt, here 27 * 1 * 0.11 / 6 = 0.495.
  EXPECT_EQ(DewCheckMinR(18, -9, 1, 0.01), 0.0);
  EXPECT_EQ(DewCheckMinR(18, -9, 1, 0.0), 0.0);
  EXPECT_NEAR(DewCheckMinR(18, -9, 1, 6), 27 * kRi / 6, 1e-12);
}

TEST_F(DewInstall, ldwd_with_enter_twice_prints_the_dew_point_of_18_and_60_at_100000_pa) {
  // Two empty answers accept the defaults of both prompts, 18 °C and 60 %. The pressure is not
  // asked for; the command works at 100000 Pa, which the expected value below repeats.
  EdScriptResponder script("\n\n");
  EdResponderScope scope(&script);
  CmdLDWD();
  const double td = CalDewpoint(18, 100000, 0.6);
  // An independent check of the calculation itself. The comparison after it only shows that the
  // command prints what CalDewpoint returns.
  EXPECT_NEAR(td, DewCheckMagnusDewPoint(18, 0.6), 0.1);
  EXPECT_NE(m_out.Text().find(StrFormat("\n 露点温度为%g℃", td)), std::string::npos) << m_out.Text();
  EXPECT_NE(m_out.Text().find("输入相对湿度(%):<60.0>"), std::string::npos) << "the format prints (%)";
}

TEST_F(DewInstall, ldwd_takes_typed_values_and_a_cancel_ends_it) {
  {
    // The humidity is typed in percent, so 80 has to reach the calculation as 0.8.
    EdScriptResponder script("25\n80\n");
    EdResponderScope scope(&script);
    CmdLDWD();
    EXPECT_NE(m_out.Text().find(StrFormat("\n 露点温度为%g℃", CalDewpoint(25, 100000, 0.8))), std::string::npos);
  }
  // The capture still holds the result line of the first run, which would make the search for a
  // missing result fail.
  m_out.Clear();
  {
    // The cancel answers the first prompt; no dew point may be printed from the default values.
    EdScriptResponder script("^C\n");
    EdResponderScope scope(&script);
    CmdLDWD();
    EXPECT_EQ(m_out.Text().find("露点温度为"), std::string::npos);
  }
}

TEST_F(DewInstall, the_dew_point_agrees_with_psychrolib_over_a_grid_of_states_and_pressures) {
  const std::vector<PsyRow> rows = PsychroStates();
  // Guards against a missing or shortened data file, with which the loops below would compare
  // nothing and pass.
  ASSERT_GT(rows.size(), 100u);
  int compared = 0;
  for (const double p : {90000.0, 100000.0, 101325.0})
    for (const PsyRow& r : rows) {
      if (r.dew < -19.0 || r.t > 40.0) // inside the installation's saturation table
        continue;
      EXPECT_NEAR(CalDewpoint(r.t, p, r.rh / 100.0), r.dew, 0.1) << r.t << " °C " << r.rh << " % " << p << " Pa";
      ++compared;
    }
  // The filter does not depend on the pressure, so each state that passes is counted three times:
  // more than 150 comparisons mean at least 51 states inside the table's range.
  EXPECT_GT(compared, 150);
}

// ---- the library of the dialogs --------------------------------------------------------------------------

// A working set whose library holds every group the dialogs list, a two-layer wall of the starter
// library's materials (rock wool 50 mm outside, brick 240 mm inside) and a bridge beam; the project's
// climate record: 1021.7 hPa, heating design temperature -7.6 °C, 114 heating days.
class DewDialogs : public DewInstall {
protected:
  // The base SetUp comes first because it provides the folder and the saturation table. The
  // material library must be open before the first Add, which resolves the material numbers of the
  // layers in it, and the working set becomes current only once it is filled.
  void SetUp() override {
    DewInstall::SetUp();
    ASSERT_TRUE(m_mats.OpenMatLib(ShippedLibFile("MATERIAL.DBF")));
    for (const char* g : {"外墙", "阳台隔墙", "梁柱", "热桥梁", "热桥板", "屋顶"})
      Group(g);
    // The make-up lists the layers from outside to inside, each as material number * thickness in
    // mm: 31 is the rock wool, 24 the brick.
    m_wall = Add("外墙", "91", "岩棉砖墙", "31*50,24*240");
    m_beam = Add("梁柱", "92", "砖柱", "24*370");
    CQxcsItem& rec = m_ws.m_curEnvSetting.GetMemberQXCS();
    // This field is in hPa while the dialogs work in Pa: 1021.7 appears there as 102170.
    rec.m_dValue[CQxcsItem::V6] = 1021.7;
    rec.m_dValue[CQxcsItem::V9] = -7.6;
    rec.m_dValue[CQxcsItem::V33_1] = 114;
    m_prevWs = GetCurWorkSet();
    SetCurWorkSet(&m_ws);
  }
  // The former working set is put back while m_ws still exists, so the global pointer never refers
  // to a destroyed object. Posted commands are run before the log is cleared, because running them
  // writes to the log. The recording switch and its results are global too and would reach the
  // next test.
  void TearDown() override {
    SetCurWorkSet(m_prevWs);
    EdRunPostedCommands();
    EdClearCommandLog();
    CHeatInsulationRes::m_bOn = false;
    g_HIRes.Reset();
  }
  // Returns the group of that name and makes it only if it is not there yet, so SetUp and Add can
  // both ask for "外墙" and get the same one.
  TItemGroup* Group(const char* name) {
    TItemGroup* grp = m_ws.m_structLib.GetStructGroup(name);
    if (!grp) {
      grp = new TItemGroup(name);
      grp->SetParent(&m_ws.m_structLib);
      m_ws.m_structLib.AddTail(grp);
    }
    return grp;
  }
  // Adds a construction to a group and makes it ready for calculation. The order counts: the
  // layers must have their materials before CalUValue, which works from them. A test that replaces
  // a material afterwards has to call CalUValue again.
  TMatStruct* Add(const char* group, const char* id, const char* name, const char* makeUp) {
    TMatStruct* st = MakeStruct(id, name, makeUp, group);
    TItemGroup* grp = Group(group);
    st->SetParent(grp);
    grp->AddTail(st);
    st->FindMatPtrIn(m_mats, false);
    st->CalUValue();
    return st;
  }

  ScopedProvider<ISettingsContext> m_link{g_SettingsContext, &CoreSettingsLink()};
  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet, CVesStdSetting()};
  // Declared before m_ws and so destroyed after it: the constructions in the working set point to
  // materials of this library.
  TMatLib m_mats{"材料库"};
  TWorkSet m_ws;
  TWorkSet* m_prevWs = nullptr;
  TMatStruct* m_wall = nullptr;
  TMatStruct* m_beam = nullptr;
};

// Answers a dialog from a script, one action on a line. The members build on each other: the
// responder reads the lines, and the scope, which puts the responder in charge, comes last so that
// it starts when the rest is ready and ends first. The tests create it before the dialog it is to
// drive.
struct ScriptRun {
  CUiResourceScope resources{"CheckTools"};
  CUiTextLines lines;
  CUiScriptResponder responder;
  CUiResponderScope scope;
  explicit ScriptRun(const std::string& script) : lines(script), responder(lines), scope(&responder) {}
};

TEST_F(DewDialogs, jljc_form_a_shows_the_ratio_and_eta_and_the_bridge_temperature) {
  {
    // The form's sizes are stored before the dialog exists and are picked up when it is built. The
    // inner block ends the settings object first.
    ArchReg::CRegProperty page(DialogSettingsKey("CHeatBridge1ChildDlg"));
    page.Write("m_sAlpha", "240");
    page.Write("m_sDelta", "490");
    page.Write("m_sR0", "0.35");
  }
  ScriptRun run("page 0\nOK\n");
  // The argument selects the layout: 0 is the full dialog with its tabs, 1 the compact corner
  // check.
  CDewCheckMainDlg dlg(0);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(run.responder.Errors(), 0);
  const CHeatBridgeAChildDlg& a = *dlg.m_forms[0];
  EXPECT_EQ(a.m_sRatio, "0.49");
  const double eta = AtofC(a.EtaText());
  EXPECT_GT(eta, 0.74);
  EXPECT_LT(eta, 0.83);
  // η comes from the unrounded ratio 240/490 = 0.4898 and not from the displayed 0.49: 0.74 + 0.09
  // * 0.0898 / 0.2 = 0.7804, shown as 0.78.
  EXPECT_EQ(a.EtaText(), StrFormat("%.2f", 0.74 + 0.09 * (240.0 / 490.0 - 0.4) / 0.2));
  // The construction: the first wall; R0 = 1/K with the surface resistances.
  EXPECT_EQ(dlg.m_sCurStruct, "岩棉砖墙");
  // R0 and η are taken back from the texts of the dialog, so the surface temperature worked out
  // below follows the figures a user can read there. The tolerance of 1e-4 on R0 allows for the
  // rounding of its text.
  const double r0 = AtofC(dlg.m_sR0);
  EXPECT_NEAR(r0, 1.0 / m_wall->GetUValue(0), 1e-4);
  const double ti = 18, te = -7.6;
  EXPECT_EQ(dlg.m_sP, "102170");
  const double theta = ti - (0.35 + eta * (r0 - 0.35)) / (r0 * 0.35) * kRi * (ti - te);
  EXPECT_EQ(dlg.m_sTSurIn, StrFormat("%.2f", theta));
  EXPECT_EQ(dlg.m_sTl, StrFormat("%.2f", CalDewpoint(ti, 102170, 0.6)));
  // The minimum resistance with n 1 and Δt 6: 25.6 * 0.11 / 6 = 0.469.
  EXPECT_EQ(dlg.m_sRMin, StrFormat("%.3f", (ti - te) * 1 * kRi / 6));
}

TEST_F(DewDialogs, the_corner_tab_recomputes_and_the_values_are_read_back_by_a_second_dialog) {
  {
    // Tab 5 is the corner, after the bridge forms; control 1110 is the indoor temperature and 1111
    // the indoor humidity. The block closes the dialog before its stored values are read below.
    ScriptRun run("page 5\ntype 1110 20\ntype 1111 55\nOK\n");
    CDewCheckMainDlg dlg(0);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(run.responder.Errors(), 0);
    const double r0 = AtofC(dlg.m_sR0);
    double xi = 0;
    ModifyCornerCoCo(r0, xi);
    EXPECT_EQ(dlg.m_corner->m_sCoCo, StrFormat("%.2f", xi));
    EXPECT_EQ(dlg.m_sTSurIn, StrFormat("%.2f", 20 - (20 + 7.6) / r0 * kRi * xi));
  }
  const ArchReg::CRegProperty reg(DialogSettingsKey(kDewCheckMainDlgKey));
  std::string t, fa, cur;
  // Starts at a value no tab has, so a missing entry cannot pass for a stored one.
  int page = -1;
  reg.Read("m_sT", t);
  reg.Read("m_sFa", fa);
  reg.Read("m_sCurStruct", cur);
  reg.Read("m_iActivepage", page);
  EXPECT_EQ(t, "20");
  EXPECT_EQ(fa, "55");
  EXPECT_EQ(cur, "岩棉砖墙");
  EXPECT_EQ(page, 5);
  // A second dialog starts from the stored values, and so does what EnergyModel reads.
  ScriptRun run("OK\n");
  CDewCheckMainDlg second(0);
  // Checked before DoModal: the stored values are loaded by the constructor, not when the window
  // opens.
  EXPECT_EQ(second.m_sT, "20");
  second.DoModal();
  EXPECT_EQ(second.m_sT, "20");
  EXPECT_EQ(second.m_sFa, "55");
  EXPECT_EQ(second.m_tab.GetActiveTab(), 5);
  std::string p, faOut, ti, fa2, te;
  ReadRegData_DewCheckMainDlg(p, faOut, ti, fa2, te);
  EXPECT_EQ(ti, "20");
}

// The constructions offered, as the dialog closes.
struct ListingDlg : CDewCheckMainDlg {
  ListingDlg() : CDewCheckMainDlg(0) {}
  std::vector<std::string> offered;
  // The list is copied before the base handler, because that one ends the dialog.
  void OnOK() override {
    for (int i = 0; i < m_structCombo.GetCount(); ++i)
      offered.push_back(m_structCombo.GetLBText(i));
    CDewCheckMainDlg::OnOK();
  }
};

// A construction filed under several groups (the wall also as balcony partition and as roof) is
// offered once (the list sorts its entries); each other construction once too.
// A hostile number typed into a field of the condensation check (the bridge form's sizes too): no
// figure and no verdict, the conclusion naming the field and the text; the minimum resistance of a
// refused ti, te, n or Δt is "－".
TEST_F(DewDialogs, jljc_a_hostile_typed_number_draws_no_conclusion_and_is_named) {
  using D = CDewCheckMainDlg;
  // The label is the text with which the conclusion must begin. The minimum resistance depends on
  // ti, te, n and Δt, so humidity and the sizes of the bridge leave it alone.
  const struct {
    int id;
    const char* field;
    bool minR; // the minimum resistance reads it
  } fields[] = {{D::IDC_T, "ti 室内计算温度(℃)", true},
                {D::IDC_TOUT, "te 室外计算温度(℃)", true},
                {D::IDC_FA, "室内相对湿度(%)", false},
                {D::IDC_N, "修正系数 n", true},
                {D::IDC_DELTAT, "允许温差Δt", true},
                {CHeatBridgeAChildDlg::IDC_ALPHA, "α(mm)", false},
                {CHeatBridgeAChildDlg::IDC_DELTA, "δ(mm)", false}};
  // The refused text with the reason shown for it. "1,5" and "30度" begin with a number and fail on
  // what follows, while "nan" and "1e400" can be read by common number parsers but are not finite.
  // A full conclusion is "修正系数 n“abc”不是数值".
  const std::pair<const char*, const char*> hostile[] = {
      {"abc", "不是数值"},     {"1,5", "数值后有多余字符"}, {"nan", "不是有限数值"},
      {"1e400", "不是有限数值"}, {"30度", "数值后有多余字符"}};
  // The dialog keeps what was typed for the next one: each run types the field's good text back.
  const auto stored = [](int id, const CDewCheckMainDlg& d) {
    // Gives the text a freshly built dialog holds for a control. The sizes of the bridge belong to
    // form (a), the first of the forms; δ is the default case because it is the one control of the
    // table left over.
    switch (id) {
    case D::IDC_T: return d.m_sT;
    case D::IDC_TOUT: return d.m_sTOut;
    case D::IDC_FA: return d.m_sFa;
    case D::IDC_N: return d.m_sN;
    case D::IDC_DELTAT: return d.m_sDeltaT;
    case CHeatBridgeAChildDlg::IDC_ALPHA: return d.m_forms[0]->m_sAlpha;
    default: return d.m_forms[0]->m_sDelta;
    }
  };
  for (const auto& f : fields) {
    // Taken before a refused text is typed, since after that the store would hold the refused one.
    const std::string good = stored(f.id, CDewCheckMainDlg(0));
    for (const auto& [text, why] : hostile) {
      {
        ScriptRun run(StrFormat("page 0\ntype %d %s\nOK\n", f.id, text));
        CDewCheckMainDlg dlg(0);
        // A refused number does not keep the dialog open: OK still ends it and the conclusion
        // carries the message.
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(run.responder.Errors(), 0) << f.field << " " << text;
        EXPECT_EQ(dlg.m_sConclusion, std::string(f.field) + "“" + text + "”" + why) << f.field;
        if (f.minR)
          EXPECT_EQ(dlg.m_sRMin, "－") << f.field << " " << text;
        // These three fields feed the surface temperature or the dew point: ti both, the humidity
        // the dew point, α the surface through η. At least one of the two figures must therefore
        // be blank.
        if (f.id == D::IDC_T || f.id == D::IDC_FA || f.id == CHeatBridgeAChildDlg::IDC_ALPHA)
          EXPECT_EQ(dlg.m_sTSurIn == "－" || dlg.m_sTl == "－", true) << f.field << " " << text;
      }
      // Types the good text back through the dialog, which stores it again. This also shows that a
      // refused entry leaves nothing behind that would prevent the next verdict.
      ScriptRun back(StrFormat("page 0\ntype %d %s\nOK\n", f.id, good.c_str()));
      CDewCheckMainDlg again(0);
      again.DoModal();
      EXPECT_TRUE(again.m_sConclusion == "结露!" || again.m_sConclusion == "不结露!") << again.m_sConclusion;
    }
  }
  // Read whole again: a verdict.
  ScriptRun run("page 0\ntype 1110 18\nOK\n");
  CDewCheckMainDlg dlg(0);
  dlg.DoModal();
  EXPECT_TRUE(dlg.m_sConclusion == "结露!" || dlg.m_sConclusion == "不结露!") << dlg.m_sConclusion;
}

TEST_F(DewDialogs, each_construction_is_offered_once) {
  // The same number, name and make-up as the wall from SetUp, filed under two more groups. Only
  // "平屋顶" below is a new construction, so three names remain with the brick column.
  Add("阳台隔墙", "91", "岩棉砖墙", "31*50,24*240");
  Add("屋顶", "91", "岩棉砖墙", "31*50,24*240");
  Add("屋顶", "93", "平屋顶", "31*80,24*120");
  ScriptRun run("OK\n");
  ListingDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  std::vector<std::string> offered = dlg.offered;
  // Both lists are sorted before the comparison, so the test checks which names are offered and
  // how often, not their order.
  std::sort(offered.begin(), offered.end());
  std::vector<std::string> want{"岩棉砖墙", "砖柱", "平屋顶"};
  std::sort(want.begin(), want.end());
  EXPECT_EQ(offered, want);
}

TEST_F(DewDialogs, a_stored_tab_out_of_range_opens_tab_0) {
  // The settings object is a temporary and is gone at the end of the statement, before the dialog
  // reads the store. The highest tab the tests use is 5, so 7 names none.
  ArchReg::CRegProperty(DialogSettingsKey(kDewCheckMainDlgKey)).Write("m_iActivepage", 7);
  ScriptRun run("OK\n");
  CDewCheckMainDlg dlg(0);
  dlg.DoModal();
  EXPECT_EQ(dlg.m_tab.GetActiveTab(), 0);
}

// The visibility of the controls as the dialog closes.
struct CompactDlg : CDewCheckMainDlg {
  CompactDlg() : CDewCheckMainDlg(1) {}
  // The starting values are the opposite of what the test expects. If OnOK were never reached, all
  // three checks would fail.
  bool tabShown = true, minRShown = true, reportShown = false;
  void OnOK() override {
    tabShown = m_tab.IsWindowVisible();
    minRShown = GetDlgItem(IDC_RMIN)->IsWindowVisible();
    reportShown = GetDlgItem(IDC_REPORT)->IsWindowVisible();
    CDewCheckMainDlg::OnOK();
  }
};

TEST_F(DewDialogs, jljcjs_is_the_compact_corner_and_its_report_posts_jnbg) {
  // Button 16009 is the report button. It ends the dialog through OnOK and posts a command, which
  // waits in the queue until the test runs it.
  ScriptRun run("press 16009\n");
  CompactDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(run.responder.Errors(), 0);
  EXPECT_FALSE(dlg.tabShown);
  EXPECT_FALSE(dlg.minRShown);
  EXPECT_TRUE(dlg.reportShown);
  EXPECT_TRUE(dlg.m_corner->m_bEmbedded);
  EXPECT_FALSE(dlg.m_corner->m_sRadmin.empty());
  EXPECT_TRUE(dlg.IsCornerCase());
  // The log is emptied after the dialog and before the queue runs, so its first entry must be the
  // command the report button posted.
  EdClearCommandLog();
  EdRunPostedCommands();
  ASSERT_FALSE(EdCommandLog().empty());
  EXPECT_EQ(EdCommandLog().front().args[0], "JNBG");
}

TEST_F(DewDialogs, the_node_table_method_runs_the_node_check_instead_of_the_dialog) {
  // Thermal method 5 alone switches to the node check, with no drawing involved. The method is set
  // back at the end to show that the answer follows the setting and is not remembered.
  m_ws.SetThermalMethod(5);
  EXPECT_TRUE(UseNodeDewCheck());
  // No node table: the node check says so and opens nothing.
  MessageBoxRecorder boxes;
  CmdJLJC();
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "请插入节点表！");
  m_ws.SetThermalMethod(0);
  EXPECT_FALSE(UseNodeDewCheck());
}

TEST_F(DewDialogs, a_node_table_in_the_drawing_runs_the_node_check_and_another_table_does_not) {
  RegisterArchEntities();
  acDocManager->closeAll();
  ASSERT_NE(acDocManager->newDocument(), nullptr);
  AcDbDatabase* db = acdbWorkingDatabase();
  // Puts a small table on the given layer of the current drawing. The layer is set before the
  // table goes into model space, since it is the property by which the node table is recognised.
  auto add = [db](const char* layer) {
    auto* sheet = new TDbSheet;
    sheet->InitSheet(2, 2, 8.0, 25.0);
    sheet->setLayer(InitStdLayer(layer, 1, db));
    AddToModelSpace(sheet, 1, db);
  };
  add("节能-表格");
  EXPECT_FALSE(UseNodeDewCheck()) << "a table on another layer";
  add("_sys_hbtb");
  EXPECT_TRUE(UseNodeDewCheck()) << "the layer compared without regard to case";
  // The node table has no node: the node check opens nothing, and the dew-point dialog neither.
  ScriptRun run("");
  CmdJLJCJS();
  for (const std::string& line : run.responder.Transcript())
    EXPECT_EQ(line.find("dialog"), std::string::npos) << line;
  acDocManager->closeAll();
}

// ---- internal condensation -------------------------------------------------------------------------------

// The Glaser profile of the wall worked out here from the layers' published values: rock wool
// λ 0.045 W/(m·K), μ 0.488 g/(m·h·kPa), 50 mm; brick λ 0.81, μ 0.105, 240 mm.
TEST_F(DewDialogs, the_table_of_a_two_layer_wall_follows_the_glaser_profile) {
  const double ti = 18, te = -7.6, fi = 0.6, fe = 0.65;
  const SDewTable table = CalcDewStructTable(*m_wall, false, ti, te, fi, fe);
  // A construction of n layers gives 2n + 5 rows: outdoors, outdoor film, outer surface, the
  // layers with the boundaries between them, inner surface, indoor film, indoors. Two layers give
  // 9. The figure gets a point for each of the n + 1 boundaries, here 3.
  ASSERT_EQ(table.rows.size(), 9u);
  ASSERT_EQ(table.points.size(), 3u);
  EXPECT_FALSE(table.missingMu);
  // The empty labels are the two layer rows, whose second cell is not compared here.
  const char* labels[9] = {"室外", "室外对流层", "外表面", "", "0~1", "", "内表面", "室内对流层", "室内"};
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(table.rows[static_cast<size_t>(i)].cells[0], std::to_string(i + 1));
    if (*labels[i]) {
      EXPECT_EQ(Trim(table.rows[static_cast<size_t>(i)].cells[1]), labels[i]);
    }
  }
  double ri = 0, re = 0;
  m_wall->CalcAirR(ri, re);
  const double rWool = 0.050 / 0.045, rBrick = 0.240 / 0.81;
  // The table works from the stored K and not from the sum of the resistances. The same rounding
  // has to be done here, or the temperatures below would miss their tolerance of 1e-9.
  const double k = std::round(1.0 / (rWool + rBrick + ri + re) * 1000.0) / 1000.0; // K kept to 3 decimals
  const double r0 = 1.0 / k;
  // Vapour resistance is thickness over permeability, in m²·h·kPa/g: 0.050 / 0.488 = 0.1025 for
  // the wool and 0.240 / 0.105 = 2.2857 for the brick. With the two small surface films below the
  // total is about 2.399.
  const double hWool = 0.050 / 0.488, hBrick = 0.240 / 0.105;
  const double he = 1 / 375.0, hi = 1 / 125.3, h0 = hWool + hBrick + he + hi;
  const double pi = fi * PsychroSat(ti), pe = fe * PsychroSat(te);
  // Boundaries: outer surface (both layers inside it), between the layers (brick inside), inner.
  const double rInside[3] = {rWool + rBrick, rBrick, 0}, hInside[3] = {hWool + hBrick, hBrick, 0};
  const int rows[3] = {2, 4, 6};
  for (int b = 0; b < 3; ++b) {
    const SDewTableRow& row = table.rows[static_cast<size_t>(rows[b])];
    // Temperature and vapour pressure both fall from the indoor value in proportion to the
    // resistance passed. Between the layers brick and indoor film make up 2.2937 of 2.399, so
    // about 96 % of the vapour drop already lies behind that boundary.
    const double theta = ti - (ti - te) / r0 * (rInside[b] + ri);
    const double ps = pi - (hInside[b] + hi) * (pi - pe) / h0;
    EXPECT_NEAR(row.theta, theta, 1e-9) << b;
    // Looser than the temperature because the saturation pressures come from two sources, the
    // installation's table in the program and PsychroLib's here.
    EXPECT_NEAR(row.ps, ps, 0.005 * ps) << b;
    EXPECT_NEAR(row.pb, PsychroSat(theta), 0.005 * PsychroSat(theta)) << b;
    EXPECT_EQ(row.cells[4], StrFormat("%.2f", row.theta));
    EXPECT_NEAR(table.points[static_cast<size_t>(b)].m_dPs, row.ps, 1e-12);
  }
  EXPECT_EQ(table.rows[3].cells[2], "50");
  EXPECT_EQ(table.rows[5].cells[11], StrFormat("%.4f", hBrick));
  // Vapour-tight brick inside, open wool outside: the wool's outer face stays below saturation.
  CDewStructGrid grid;
  grid.Fill(table);
  // A layer row, at an odd index, never counts as condensing; a boundary row does when its vapour
  // pressure exceeds saturation.
  for (int r = 0; r < grid.GetRowCount(); ++r)
    EXPECT_EQ(grid.IsCondensingRow(r), r % 2 == 0 && table.rows[static_cast<size_t>(r)].ps > table.rows[static_cast<size_t>(r)].pb) << r;
}

TEST_F(DewDialogs, condensing_rows_are_red_and_layer_rows_shaded) {
  // Wool inside, brick outside: vapour passes the wool and meets the cold brick.
  TMatStruct* st = Add("外墙", "93", "砖墙内保温", "24*240,31*50");
  // A colder and damper case than before, chosen so that condensation does occur. The wool on the
  // room side holds the heat back but lets the vapour through.
  const SDewTable table = CalcDewStructTable(*st, false, 20, -15, 0.7, 0.8);
  CDewStructGrid grid;
  grid.Fill(table);
  int red = 0;
  for (int r = 0; r < grid.GetRowCount(); ++r) {
    const SDewTableRow& row = table.rows[static_cast<size_t>(r)];
    const bool condensing = row.boundary && row.ps > row.pb;
    EXPECT_EQ(grid.IsCondensingRow(r), condensing) << r;
    red += condensing;
    CSGridCell* cell = grid.GetCell(r, 1);
    EXPECT_EQ(grid.GetBackColor(*cell) == CDewStructGrid::kLayerBack, r % 2 == 1) << r;
    if (condensing) {
      EXPECT_EQ(grid.GetTextColor(*cell), CDewStructGrid::kRed);
    }
  }
  // Without a condensing row the colour check inside the loop would never run.
  EXPECT_GT(red, 0);
}

TEST_F(DewDialogs, a_layer_without_permeability_and_a_construction_without_resistance) {
  TMatLib extra{"补充"};
  // The last argument is the permeability. At 0 the layer's vapour resistance, thickness over μ,
  // has no value, and the table must say so through missingMu.
  TMaterial* steel = MakeMat("95", "无渗透层", 7850, 58.2, 480, 0.0);
  TMatStruct* st = Add("外墙", "94", "带钢板墙", "24*240");
  // The library's brick is replaced by the test's own material, so K has to be calculated again.
  st->GetLayers().GetFirst()->SetMaterial(steel, false);
  st->CalUValue();
  const SDewTable table = CalcDewStructTable(*st, false, 18, -7.6, 0.6, 0.65);
  EXPECT_TRUE(table.missingMu);
  {
    MessageBoxRecorder boxes;
    CHeatBridgeNonChildDlg page;
    // The missing permeability is reported in one message, but the table is still filled and the
    // call succeeds. One layer gives 2 * 1 + 5 = 7 rows.
    EXPECT_TRUE(page.FillTable("带钢板墙", 18, -7.6, 0.6, 0.65));
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "部分材料没有蒸气渗透系数！");
    EXPECT_EQ(boxes.Calls()[0].caption, "警告：");
    EXPECT_EQ(page.m_grid.GetRowCount(), 7);
    EXPECT_FALSE(page.FillTable("不存在的构造", 18, -7.6, 0.6, 0.65));
    EXPECT_EQ(page.m_grid.GetRowCount(), 7) << "a missing construction changes nothing";
  }
  // The test deletes this material itself, so the layer must let go of it first; the construction
  // stays in the library and outlives the test body.
  st->GetLayers().GetFirst()->SetMaterial(nullptr, false);
  delete steel;
  // No resistance (K 0): the boundary temperatures show "－" and nothing condenses.
  TMatStruct* empty = Add("外墙", "96", "无热阻", "24*240");
  // Set after Add, which calculates K and would overwrite it. With K 0 there is no R0 = 1/K, hence
  // no temperature at the boundaries.
  empty->SetUValue(0.0);
  const SDewTable none = CalcDewStructTable(*empty, false, 18, -7.6, 0.6, 0.65);
  EXPECT_EQ(none.rows[2].cells[4], "－");
  CDewStructGrid grid;
  grid.Fill(none);
  EXPECT_FALSE(grid.IsCondensingRow(2));
}

// Damp check: expanded polystyrene (GB 50176-93 appendix 4: ρ 30 kg/m³, λ 0.042 W/(m·K),
// μ 0.0000162 g/(m·h·Pa)) 60 mm inside brick 240 mm, against the formula of §6.1.2.
class DampCheck : public DewDialogs {
protected:
  void SetUp() override {
    DewDialogs::SetUp();
    // MakeMat takes μ per kPa: 0.0162 g/(m·h·kPa) is the 0.0000162 g/(m·h·Pa) of the standard. The
    // inner layer is given this material directly below, and K is then calculated once more.
    m_eps = MakeMat("97", "聚苯乙烯泡沫塑料", 30, 0.042, 1380, 0.0162);
    m_st = Add("外墙", "98", "砖墙聚苯内保温", "24*240,97*60");
    m_st->GetLayers().GetNext(m_st->GetLayers().GetFirst())->SetMaterial(m_eps, false);
    m_st->CalUValue();
  }
  // The layer lets go of the material before it is deleted, because the construction is still in
  // the library of m_ws when that is destroyed after this method.
  void TearDown() override {
    m_st->GetLayers().GetNext(m_st->GetLayers().GetFirst())->SetMaterial(nullptr, false);
    delete m_eps;
    DewDialogs::TearDown();
  }
  // The damp formula worked out apart from the program, in percent by weight. The condensing plane
  // is the outer face of the insulation, so its temperature counts the indoor film and the
  // polystyrene. The vapour resistances leave out the surface films, and R0 is not rounded.
  double Oracle(double ti, double te, double fi, double fe, int z) {
    double ri = 0, re = 0;
    m_st->CalcAirR(ri, re);
    const double rBrick = 0.24 / 0.81, rEps = 0.06 / 0.042;
    const double r0 = rBrick + rEps + ri + re;
    const double thetaC = ti - (ti - te) / r0 * (ri + rEps);
    const double psc = PsychroSat(thetaC);
    const double hoi = 0.06 / 0.0000162, hoe = 0.24 / 0.000105; // m²·h·Pa/g
    const double pi = fi * PsychroSat(ti), pe = fe * PsychroSat(te);
    // Vapour arriving from the room less vapour leaving outwards, in g/(m²·h), over z days of 24
    // hours. Dividing by 10 ρ δ turns g/m² into percent of the insulation's weight: 1000 g per kg
    // over 100 % leaves the 10. Here the divisor is 18, so 114 days give a factor of 152.
    return 24.0 * z * ((pi - psc) / hoi - (psc - pe) / hoe) / (10.0 * 30 * 0.06);
  }
  TMaterial* m_eps = nullptr;
  TMatStruct* m_st = nullptr;
};

TEST_F(DampCheck, the_increment_follows_the_standard_and_is_compared_unrounded) {
  const double ti = 18, te = -7.6, fi = 0.6, fe = 0.65;
  const int z = 114;
  // While this object lives the calculation also leaves its inputs and its result in g_HIRes under
  // the symbols of the report, which the checks below read.
  CHIRecording recording;
  const SDampResult r = CalcWeightHumidityIncrement(*m_st, 102170, ti, te, fi, fe, z);
  ASSERT_TRUE(r.ok);
  const double dw = Oracle(ti, te, fi, fe, z);
  // Ensures a case with a real increase, so that the relative tolerance below is not close to
  // zero.
  ASSERT_GT(dw, 1.0);
  EXPECT_NEAR(r.dw, dw, 0.02 * dw);
  EXPECT_EQ(r.recorded, static_cast<int>(std::trunc(r.dw)));
  EXPECT_EQ(r.allowed, 15);
  EXPECT_EQ(g_HIRes.GetValue("ω_l"), r.recorded);
  EXPECT_NEAR(g_HIRes.GetValue("Z"), 114, 0);
  EXPECT_NEAR(g_HIRes.GetValue("δi"), 0.06, 1e-12);
  // The truncated value is recorded, the unrounded one compared: a limit equal to the truncated
  // increase is not met when the increase has a fraction.
  ASSERT_GT(r.dw - r.recorded, 0.0);
  EXPECT_FALSE(DampLimitMet(r.recorded, r.dw));
  EXPECT_TRUE(DampLimitMet(r.recorded + 1, r.dw));
  EXPECT_FALSE(DampLimitMet(12, 12.9));
  EXPECT_TRUE(DampLimitMet(12, 12.0));
  // Outdoors warmer and wetter: the balance is negative and the increase 0.
  const SDampResult warm = CalcWeightHumidityIncrement(*m_st, 102170, 18, 10, 0.3, 0.9, z);
  ASSERT_TRUE(warm.ok);
  EXPECT_LT(Oracle(18, 10, 0.3, 0.9, z), 0.0);
  EXPECT_EQ(warm.dw, 0.0);
  EXPECT_EQ(warm.recorded, 0);
}

TEST_F(DampCheck, no_insulation_layer_or_no_heating_days_gives_no_result) {
  EXPECT_FALSE(CalcWeightHumidityIncrement(*m_beam, 102170, 18, -7.6, 0.6, 0.65, 114).ok) << "brick only";
  EXPECT_FALSE(CalcWeightHumidityIncrement(*m_st, 102170, 18, -7.6, 0.6, 0.65, 0).ok) << "no heating days";
  // The insulation outermost has no vapour resistance outside it: it does not count.
  TMatStruct* outside = Add("外墙", "99", "聚苯外保温", "97*60,24*240");
  outside->GetLayers().GetFirst()->SetMaterial(m_eps, false);
  outside->CalUValue();
  const SDampResult r = CalcWeightHumidityIncrement(*outside, 102170, 18, -7.6, 0.6, 0.65, 114);
  EXPECT_FALSE(r.ok);
  // The allowed increment is found from the material even though no increase can be calculated, so
  // a caller must look at ok and not at allowed.
  EXPECT_EQ(r.allowed, 15);
  // Before the fixture's TearDown deletes m_eps, which this layer still uses.
  outside->GetLayers().GetFirst()->SetMaterial(nullptr, false);
}

// A construction without an increase (its insulation outermost) after one with an increase: the
// dialog shows no figure and no verdict of the construction before it.
TEST_F(DampCheck, fcys_dialog_keeps_nothing_of_the_last_construction_when_the_new_one_gives_no_result) {
  TMatStruct* outside = Add("外墙", "99", "聚苯外保温", "97*60,24*240");
  outside->GetLayers().GetFirst()->SetMaterial(m_eps, false);
  outside->CalUValue();
  MessageBoxRecorder boxes;
  {
    ScriptRun run("select 1133 砖墙聚苯内保温\nclose\n");
    CWetCheckMainDlg dlg;
    dlg.DoModal();
    // The first run proves that the chosen wall does have figures. Without it the blank fields of
    // the second run could be blank for another reason.
    EXPECT_TRUE(std::isfinite(dlg.m_dIncrease)) << "the inside-insulated wall has an increase";
    EXPECT_EQ(dlg.m_sIncrease, StrFormat("%d", dlg.m_nIncrease));
    EXPECT_NE(dlg.m_sResult, "未知结论");
  }
  {
    // Both constructions are chosen in the same dialog, one after the other, so figures of the
    // first would still be there if they were not cleared.
    ScriptRun run("select 1133 砖墙聚苯内保温\nselect 1133 聚苯外保温\nclose\n");
    CWetCheckMainDlg dlg;
    dlg.DoModal();
    EXPECT_EQ(run.responder.Errors(), 0) << run.lines.Remaining();
    EXPECT_EQ(dlg.m_sIncrease, "－");
    EXPECT_EQ(dlg.m_sResult, "未知结论");
    EXPECT_TRUE(std::isnan(dlg.m_dIncrease));
  }
  outside->GetLayers().GetFirst()->SetMaterial(nullptr, false);
}

TEST_F(DampCheck, fcys_dialog_compares_with_the_limit_and_the_limit_table_sets_15) {
  ArchReg::CRegProperty reg(DialogSettingsKey(kDewCheckMainDlgKey));
  // The damp check reads its humidities from the key of the dew-point dialog. Empty entries must
  // give the defaults 60 and 65, and they have to be written before the dialog below is built.
  reg.Write("m_sFa", "");
  reg.Write("m_sFaOut", "");
  // Choose the last wall (the polystyrene one), set the limit to the truncated increase, then
  // pick "聚苯乙烯泡沫塑料" from the table; the figure tab disables the spreadsheet button.
  ScriptRun run("select 1133 砖墙聚苯内保温\npress 16038\nselect 310 5\nOK\npage 1\nclose\n");
  MessageBoxRecorder boxes;
  struct WetDlg : CWetCheckMainDlg {
    bool excelEnabled = true;
    // Closing comes through OnCancel. The button's state is read before the base handler ends the
    // dialog.
    void OnCancel() override {
      excelEnabled = GetDlgItem(IDC_EXCEL)->IsWindowEnabled();
      CWetCheckMainDlg::OnCancel();
    }
  } dlg;
  EXPECT_EQ(dlg.m_sFa, "60");
  EXPECT_EQ(dlg.m_sFaOut, "65");
  dlg.DoModal();
  EXPECT_EQ(run.responder.Errors(), 0) << run.lines.Remaining();
  EXPECT_EQ(dlg.m_sLimit, "15");
  EXPECT_FALSE(dlg.excelEnabled);
  const double dw = Oracle(18, -7.6, 0.6, 0.65, 114);
  EXPECT_EQ(dlg.m_nIncrease, static_cast<int>(std::trunc(dlg.m_dIncrease)));
  EXPECT_NEAR(dlg.m_dIncrease, dw, 0.02 * dw);
  EXPECT_EQ(dlg.m_sResult, DampLimitMet(2, dlg.m_dIncrease) ? "满足" : "不满足") << "the limit of the last recalculation";
  EXPECT_EQ(dlg.m_dataPage->m_grid.GetRowCount(), 9);
  EXPECT_EQ(dlg.m_figurePage->m_points.Length(), 3);
  EXPECT_TRUE(dlg.m_figurePage->m_curves.ok);
  EXPECT_EQ(dlg.m_figurePage->m_curves.ps.size(), 3u);
  COLORREF c = 0;
  // The call reports whether the control has a colour of its own and returns it through c: blue
  // for a met limit, red for one that is not.
  ASSERT_TRUE(dlg.StaticTextColor(CWetCheckMainDlg::IDC_RESULT, c));
  EXPECT_EQ(c, dlg.m_sResult == "满足" ? CWetCheckMainDlg::kBlue : CWetCheckMainDlg::kRed);
}

// A hostile number typed into the damp check: no table, no increase and no verdict, the result
// naming the field and the text; the limit likewise keeps the increase and gives no verdict.
TEST_F(DampCheck, fcys_a_hostile_typed_number_gives_no_result_and_is_named) {
  using D = CWetCheckMainDlg;
  const std::pair<int, const char*> fields[] = {{D::IDC_P, "冬季室外大气压力(Pa)"}, {D::IDC_T, "ti 室内计算温度(℃)"},
                                                {D::IDC_TOUT, "te 室外计算温度(℃)"}, {D::IDC_FA, "室内相对湿度(%)"},
                                                {D::IDC_FAOUT, "室外相对湿度(%)"}, {D::IDC_LIMIT, "增量限值"}};
  const std::pair<const char*, const char*> hostile[] = {
      {"abc", "不是数值"},     {"1,5", "数值后有多余字符"}, {"nan", "不是有限数值"},
      {"1e400", "不是有限数值"}, {"30度", "数值后有多余字符"}};
  MessageBoxRecorder boxes;
  for (const auto& [id, field] : fields) {
    std::string good;
    {
      ScriptRun run("show\nclose\n");
      CWetCheckMainDlg before;
      before.DoModal();
      // The good text comes from a dialog that ran and closed without changes, so it is also what
      // the store holds before the first refused entry.
      good = id == D::IDC_P ? before.m_sP : id == D::IDC_T ? before.m_sT : id == D::IDC_TOUT ? before.m_sTOut
             : id == D::IDC_FA ? before.m_sFa : id == D::IDC_FAOUT ? before.m_sFaOut : before.m_sLimit;
    }
    for (const auto& [text, why] : hostile) {
      // The dialog stores its fields when it goes: the good text is typed back after each.
      {
        // The limit is read when the dialog recalculates (a construction chosen, a climate figure
        // typed): the construction is chosen after the text.
        ScriptRun run(StrFormat("select 1133 岩棉砖墙\ntype %d %s\nselect 1133 砖墙聚苯内保温\nclose\n", id, text));
        CWetCheckMainDlg dlg;
        dlg.DoModal();
        EXPECT_EQ(run.responder.Errors(), 0) << run.lines.Remaining();
        EXPECT_EQ(dlg.m_sResult, std::string(field) + "“" + text + "”" + why) << field;
        // The limit enters only the comparison. A refused limit takes away the verdict but not the
        // increase, while any other refused field stops the calculation before the table.
        if (id != D::IDC_LIMIT) {
          EXPECT_EQ(dlg.m_sIncrease, "－") << field << " " << text;
          EXPECT_TRUE(std::isnan(dlg.m_dIncrease)) << field << " " << text;
          EXPECT_EQ(dlg.m_dataPage->m_grid.GetRowCount(), 0) << field << " " << text;
        } else {
          EXPECT_TRUE(std::isfinite(dlg.m_dIncrease)) << "the increase does not need the limit";
        }
      }
      ScriptRun back(StrFormat("type %d %s\nclose\n", id, good.c_str()));
      CWetCheckMainDlg again;
      again.DoModal();
    }
  }
}

TEST_F(DampCheck, the_figure_page_holds_the_drawing_mode_at_1_and_paints_the_curves) {
  RegisterArchEntities();
  acDocManager->closeAll();
  ASSERT_NE(acDocManager->newDocument(), nullptr);
  struct WetDlg : CWetCheckMainDlg {
    // Stays at -1 when the drawing has no configuration record, which tells that case from a real
    // mode.
    int mode = -1;
    int pbLines = 0, psLines = 0;
    void OnCancel() override {
      const std::unique_ptr<TDbConfig> config = GetDwgGlobal(nullptr, 0);
      mode = config ? config->GetMode() : -1;
      CStructFigureCtrl& figure = m_figurePage->m_figure;
      // The figure is marked for repainting and painted at once, so the recording read next
      // belongs to the current construction.
      figure.Invalidate();
      figure.UpdateWindow();
      if (const CDCRecording* paint = figure.GetLastPaint())
        for (const CDCOp& op : paint->Of(CDCOp::kLine)) {
          // Lines are counted by colour: the comparison adds 1 for a match and 0 otherwise, so
          // frames and hatching in other colours do not count.
          pbLines += op.color == ColorToRGB(CStructFigureCtrl::kPbColor);
          psLines += op.color == ColorToRGB(CStructFigureCtrl::kPsColor);
        }
      CWetCheckMainDlg::OnCancel();
    }
  };
  {
    // A drawing without a configuration record keeps none.
    ScriptRun run("select 1133 砖墙聚苯内保温\npage 1\nclose\n");
    WetDlg dlg;
    dlg.DoModal();
    EXPECT_EQ(dlg.mode, -1);
    EXPECT_EQ(GetDwgGlobal(nullptr, 0), nullptr);
  }
  ASSERT_TRUE(AddDwgGlobal());
  {
    const std::unique_ptr<TDbConfig> config = GetDwgGlobal(nullptr, 1);
    ASSERT_NE(config, nullptr);
    // Any mode other than 1 will do. It shows both the change to 1 while the page is open and the
    // return to 5 afterwards.
    config->SetMode(5);
  }
  ScriptRun run("select 1133 砖墙聚苯内保温\npage 1\nclose\n");
  WetDlg dlg;
  dlg.DoModal();
  EXPECT_EQ(run.responder.Errors(), 0) << run.lines.Remaining();
  EXPECT_EQ(dlg.mode, 1) << "held at 1 while the page lives";
  // Each curve: two segments (two layers) and its leader, in its colour.
  EXPECT_EQ(dlg.pbLines, 3);
  EXPECT_EQ(dlg.psLines, 3);
  EXPECT_TRUE(dlg.m_figurePage->m_curves.ok);
  EXPECT_EQ(dlg.m_figurePage->m_figure.GetMaterials().Length(), 2);
  EXPECT_DOUBLE_EQ(dlg.m_figurePage->m_figure.GetRotation(), 1.5707963267948966) << "a wall stands";
  const std::unique_ptr<TDbConfig> after = GetDwgGlobal(nullptr, 0);
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->GetMode(), 5) << "the former mode is back once the page is gone";
  // The record is closed before the document that holds it.
  after->close();
  acDocManager->closeAll();
}

TEST(SelDeltW, the_table_holds_the_seven_allowed_increments) {
  // The sum covers all seven values at once but not their order. Row 5 is checked by name below
  // because the dialog test picks the polystyrene by that index.
  int sum = 0;
  for (const SAllowedDeltaW& row : kAllowedDeltaW)
    sum += row.deltaW;
  EXPECT_EQ(sum, 4 + 6 + 7 + 5 + 3 + 15 + 2);
  EXPECT_STREQ(kAllowedDeltaW[5].material, "聚苯乙烯泡沫塑料");
  EXPECT_EQ(kAllowedDeltaW[5].deltaW, 15);
}

// ---- the report, the workbook --------------------------------------------------------------------------

TEST(WetBook, the_shipped_index_names_bookmarks_of_the_shipped_template) {
  const std::string base = std::string(VESK_SOURCE_DIR) + "/data/sys/STD/围护结构内部冷凝受潮验算";
  CBookmarkIndex index;
  ASSERT_TRUE(index.Load(base + ".xml"));
  office::WordApp app;
  auto doc = app.OpenDocument(base + ".dotx");
  ASSERT_NE(doc, nullptr);
  for (const char* fixed : {"DataTab", "OK", "构造序号", "构造类型"})
    EXPECT_TRUE(doc->BookmarkExists(fixed)) << fixed;
  // A bookmark named in the index but absent from the template would leave its value out of the
  // report, so the index is checked against the template item by item.
  for (const auto& group : index.Groups())
    for (const auto& item : group->m_items)
      EXPECT_TRUE(doc->BookmarkExists(item->m_sBookmark)) << group->m_sKey << " -> " << item->m_sBookmark;
  // Every key the damp check records has its group.
  for (const char* key : {"构造ID", "P_e", "t_i", "t_e_avg", "φ_i", "φ_e", "Z", "Pi", "Pe", "Ro", "Ri", "Re", "R_o_i",
                          "θ_c", "Psc", "ρ", "δi", "H_o_i", "H_o_e", "ω_l", "ω", "OK"}) {
    bool found = false;
    for (const auto& group : index.Groups())
      found |= group->m_sKey == key;
    EXPECT_TRUE(found) << key;
  }
}

class WetReport : public DampCheck {
protected:
  // Marks both office programs as installed whatever the machine has, so the report and the export
  // take their normal path.
  void SetUp() override {
    DampCheck::SetUp();
    office::SetProgramInstalled(office::OfficeProgram::Word, true);
    office::SetProgramInstalled(office::OfficeProgram::Excel, true);
  }
  void TearDown() override {
    // The programs are ended first, so no document of this test is left for the next; then the
    // former installed state returns.
    office::QuitAllPrograms();
    office::SetProgramInstalled(office::OfficeProgram::Word, m_wordWas);
    office::SetProgramInstalled(office::OfficeProgram::Excel, m_excelWas);
    DampCheck::TearDown();
  }
  // Kept apart from SetUp because the report test first needs an installation without these files.
  void CopyReportFiles() {
    fs::create_directories(m_root.File("sys/std"));
    for (const char* ext : {".dotx", ".xml"})
      fs::copy_file(fs::path(VESK_SOURCE_DIR) / "data" / "sys" / "STD" / (std::string("围护结构内部冷凝受潮验算") + ext),
                    m_root.File(std::string("sys/std/围护结构内部冷凝受潮验算") + ext));
  }
  // Read while the fixture is constructed, before SetUp changes the two states.
  bool m_wordWas = office::IsProgramInstalled(office::OfficeProgram::Word);
  bool m_excelWas = office::IsProgramInstalled(office::OfficeProgram::Excel);
};

TEST_F(WetReport, the_report_writes_the_recorded_values_and_libreoffice_reads_them) {
  {
    MessageBoxRecorder boxes;
    // Button 16029 writes the report. Without the index file it must end with one message.
    ScriptRun run("press 16029\nclose\n");
    CWetCheckMainDlg dlg;
    dlg.DoModal();
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "找不到书签索引文件!");
  }
  CopyReportFiles();
  ScriptRun run("select 1133 砖墙聚苯内保温\npress 16029\nclose\n");
  MessageBoxRecorder boxes;
  CWetCheckMainDlg dlg;
  dlg.DoModal();
  EXPECT_EQ(run.responder.Errors(), 0);
  // No message is expected now; one that does appear is reported with its text, which says more
  // than a wrong count.
  for (const auto& call : boxes.Calls())
    ADD_FAILURE() << call.text;
  EXPECT_FALSE(CHeatInsulationRes::m_bOn);
  auto app = office::ActiveWordApp();
  ASSERT_NE(app, nullptr);
  ASSERT_EQ(app->DocumentCount(), 1) << "the second document is closed";
  const std::string text = app->ActiveDocument()->Text();
  const double dw = dlg.m_dIncrease;
  // The texts below expect the verdict for a limit of 2, so the increase has to be above it.
  ASSERT_GT(dw, 2.0) << "the limit 2 is not met";
  for (const std::string& needle : {std::string("构造一：砖墙聚苯内保温"), StrFormat("= %d %%", static_cast<int>(std::trunc(dw))),
                                    std::string("[Δω] = 2 %"), std::string("Z = 114 d"), std::string("结论：不满足")})
    EXPECT_NE(text.find(needle), std::string::npos) << needle << " in\n" << text;

  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  TempFolder out;
  const auto left = office::SaveLeftDocuments(*app, out.Path());
  ASSERT_EQ(left.size(), 1u);
  ASSERT_TRUE(left[0].error.empty()) << left[0].error;
  TempFolder conv;
  const std::string html = officeoracle::SofficeConvert(left[0].path, "html:HTML (StarWriter)", conv.Path(), "html");
  ASSERT_FALSE(html.empty());
  const std::string page = officetest::ReadText(html);
  EXPECT_NE(page.find("砖墙聚苯内保温"), std::string::npos);
  const size_t at = page.find("不满足");
  ASSERT_NE(at, std::string::npos) << page;
  // Searches back from the verdict for the nearest font tag and looks for red between the two
  // only, so red text elsewhere on the page cannot satisfy the check.
  const size_t font = page.rfind("<font", at);
  EXPECT_TRUE(font != std::string::npos && page.substr(font, at - font).find("#ff0000") != std::string::npos)
      << "the verdict is red";
}

TEST_F(WetReport, the_table_goes_to_a_workbook_with_its_colours) {
  AdsOutCapture quiet;
  // Brick outside and wool inside, the construction and climate that give condensing rows, so the
  // exported table has coloured rows too.
  TMatStruct* st = Add("外墙", "100", "砖墙内保温", "24*240,31*50");
  CDewStructGrid grid;
  grid.Fill(CalcDewStructTable(*st, false, 20, -15, 0.7, 0.8));
  ASSERT_TRUE(grid.ExportToExcel());
  auto excel = office::ActiveExcelApp();
  ASSERT_NE(excel, nullptr);
  ASSERT_EQ(excel->WorkbookCount(), 1);
  office::Worksheet& sheet = excel->WorkbookItem(1)->Sheet(1);
  EXPECT_EQ(sheet.Name(), "无热桥");
  EXPECT_EQ(sheet.Cells(1, 1).Text(), "序号");
  EXPECT_EQ(sheet.Cells(1, 6).Text(), "Pb\n饱和水蒸汽分压力\n(Pa)");
  // Grid row r on sheet row r + 2; numbers are read as numbers by the spreadsheet.
  for (int r = 0; r < grid.GetRowCount(); ++r)
    for (int c = 0; c < 12; ++c) {
      const std::string want = grid.GetCellText(r, c), got = sheet.Cells(r + 2, c + 1).Text();
      double a = 0, b = 0;
      // Two numbers are compared by value, since the sheet may write 50.00 as 50. If either side
      // is no number, the trimmed texts have to agree.
      if (ParseDouble(want, a) && ParseDouble(got, b))
        EXPECT_DOUBLE_EQ(a, b) << r << "," << c;
      else
        EXPECT_EQ(Trim(got), Trim(want)) << r << "," << c;
    }

  VESK_NEED_SOFFICE("libreoffice-calc-nogui");
  TempFolder out;
  const auto left = office::SaveLeftDocuments(*excel, out.Path());
  ASSERT_EQ(left.size(), 1u);
  ASSERT_TRUE(left[0].error.empty()) << left[0].error;
  TempFolder conv;
  // The filter options are character codes: comma as separator, double quote around texts, and
  // UTF-8, without which the Chinese label could not be found below.
  const std::string csv = officeoracle::SofficeConvert(left[0].path, "csv:Text - txt - csv (StarCalc):44,34,76", conv.Path(), "csv");
  ASSERT_FALSE(csv.empty());
  const std::string text = officetest::ReadText(csv);
  EXPECT_NE(text.find("室内对流层"), std::string::npos) << text;
  EXPECT_NE(text.find(grid.GetCellText(2, 5)), std::string::npos) << text;
}

TEST_F(DewDialogs, an_empty_table_exports_nothing) {
  CDewStructGrid grid;
  EXPECT_FALSE(grid.ExportToExcel());
}

TEST(FigureCurves, pressures_map_across_the_band_and_equal_pressures_give_no_curves) {
  // Two layers, 50 mm outside and 240 mm inside; a standing wall (view angle π/2).
  const std::vector<SFigurePoint> points = {{300, 200}, {600, 250}, {1900, 1200}};
  const double half = std::acos(0.0);
  const SFigureCurves c = ComputeFigureCurves(points, {50, 240}, half, 1000);
  ASSERT_TRUE(c.ok);
  ASSERT_EQ(c.pb.size(), 3u);
  // Inner surface at distance 0, then 240, then 290 along angle π (-x); across along +y.
  auto at = [&](double p) { return 300 + 400 * (p - 200) / (1900 - 200); };
  // Distance, saturation and vapour pressure, counted from the inner surface: the order is the
  // reverse of the points above, and 290 is 240 + 50.
  const double want[3][3] = {{0, 1900, 1200}, {240, 600, 250}, {290, 300, 200}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(c.pb[static_cast<size_t>(i)].first, -want[i][0], 1e-9);
    EXPECT_NEAR(c.pb[static_cast<size_t>(i)].second, at(want[i][1]), 1e-9);
    EXPECT_NEAR(c.ps[static_cast<size_t>(i)].second, at(want[i][2]), 1e-9);
  }
  // Equal pressures leave a span of 0 to divide by, so there are no curves. The next two calls
  // break the other conditions: the number of points must be the layers plus one, and every
  // pressure must be a number.
  EXPECT_FALSE(ComputeFigureCurves({{500, 500}, {500, 500}, {500, 500}}, {50, 240}, half, 1000).ok);
  EXPECT_FALSE(ComputeFigureCurves(points, {50}, half, 1000).ok) << "one point more than layers";
  EXPECT_FALSE(ComputeFigureCurves({{std::nan(""), 1}, {2, 3}}, {10}, half, 1000).ok);
}

} // namespace
