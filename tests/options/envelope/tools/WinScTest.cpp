// WinScTest.cpp - the shading coefficients of windows: the list by facade with its numbering and
// composite coefficients, the average against the statistics' own, the environment-shading switch
// around both roads and a model that cannot be built; the calculator's method and region, the
// recess of a window without shading, the louvre's slat, the given coefficients and its input.
#include "tools/CAvgWinScDlg.h"
#include "tools/CCalWinScDlg.h"

#include "options/envelope/support/EnvelopeFixture.h"
#include "options/project/OptionsTestSupport.h"

#include "app/CurWorkSet.h"
#include "records/CPrWindow.h"
#include "settings/COpeningType.h"
#include "settings/CVesStdSetting.h"

#include "cad/AcDbEntity.h"
#include "cad/AcDbObject.h"
#include "draftkernel/CSGrid.h"
#include "draftkernel/TDbText.h"

#include "ui/CUiResources.h"
#include "ui/CUiResponder.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"

#include "base/AdsOut.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"

#include "support/ScopedGlobals.h"

#include <cmath>
#include <functional>
#include <numbers>

using optionstest::TempFolder;

namespace {

// Hands every dialog to a check when its loop starts (after OnInitDialog), then answers from the
// script.
class CInspectingResponder : public CUiScriptResponder {
public:
  CInspectingResponder(CUiLineSource& lines, std::function<void(CDialog&)> check)
      : CUiScriptResponder(lines), m_check(std::move(check)) {}
  void DialogShown(CDialog& dialog) override {
    ++shown;
    if (m_check)
      m_check(dialog);
    CUiScriptResponder::DialogShown(dialog);
  }
  int shown = 0;

private:
  std::function<void(CDialog&)> m_check;
};

class WinSc : public EnvelopeDrawing {
protected:
  // Runs `run` with the script and the check; returns the command line.
  std::string Run(const std::string& script, const std::function<void(CDialog&)>& check, const std::function<void()>& run,
                  int* shown = nullptr) {
    CUiTextLines lines(script);
    CInspectingResponder responder(lines, check);
    CUiResponderScope scope(&responder);
    AdsOutCapture out;
    run();
    EXPECT_EQ(responder.Errors(), 0) << script << out.Text();
    if (shown)
      *shown = responder.shown;
    return out.Text();
  }
  void SetShade(AcDbObjectId id, const CPrExtShadeData& shade) {
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
    CPrWindow::SetExtShade(e, shade);
    e->close();
  }
  CUiResourceScope m_resources{"ProjectOptions"};
  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet};
};

// The rows of the grid, each its cells joined by "|".
std::vector<std::string> WinScGridRows(const CSGrid& grid) {
  std::vector<std::string> rows;
  for (int r = 0; r < grid.GetRowCount(); ++r) {
    std::string row;
    for (int c = 0; c < grid.GetColumnCount(); ++c)
      row += (c ? "|" : "") + grid.GetCellText(r, c);
    rows.push_back(row);
  }
  return rows;
}

} // namespace

// "全部" numbers on from the east rows through the south and west to the north rows, each label
// with its facade; the average is the statistics' composite coefficient; a facade shows its rows
// without prefix and its mean.
TEST_F(WinSc, all_facades_number_on_and_the_average_is_the_composite_coefficient) {
  const std::vector<AcDbObjectId> ids =
      DrawRoom({{kSouth, 3000, 1200, "C1"}, {kSouth, 9000, 1500, "C2"}, {kEast, 3000, 900, "C5"}, {kNorth, 6000, 1200, "C4"}});
  // The south C2 under given coefficients 0.5 / 0.5: its external coefficient is 0.5.
  CPrExtShadeData half(SEExtShading::kUserInput, "半");
  half.UserInput.SummerSC = half.UserInput.WinterSC = 0.5;
  SetShade(ids[1], half);
  std::vector<std::string> all, south;
  double average = -1, expected = -2, southAverage = -1, southMean = -2;
  std::string shownAverage;
  const std::string out = Run(
      "Cancel\n",
      [&](CDialog& d) {
        auto& dlg = dynamic_cast<CAvgWinScDlg&>(d);
        south = WinScGridRows(dlg.Grid());
        double sum = 0, area = 0;
        for (int i = 0; i < dlg.Stat().m_southWins.Length(); ++i) {
          const CRptOpen& r = dlg.Stat().m_southWins[i];
          sum += r.TotalArea() * r.m_dSCz * r.m_dSCw;
          area += r.TotalArea();
        }
        southMean = sum / area;
        southAverage = AtofC(dlg.GetDlgItemText(CAvgWinScDlg::IDC_AVERAGE));
        average = dlg.Fill(CAvgWinScDlg::kAll);
        shownAverage = dlg.GetDlgItemText(CAvgWinScDlg::IDC_AVERAGE);
        expected = dlg.Stat().CalComplexSc();
        all = WinScGridRows(dlg.Grid());
      },
      [] { RunAvgWinScDlg(false); });
  ASSERT_EQ(all.size(), 4u) << out;
  const char* starts[] = {"1|东-C5|", "2|南-C1|", "3|南-C2|", "4|北-C4|"};
  for (size_t i = 0; i < 4; ++i)
    EXPECT_EQ(all[i].rfind(starts[i], 0), 0u) << all[i];
  // C2: one of 2.25 m² whose external coefficient is 0.5.
  EXPECT_NE(all[2].find("|1|2.250|2.250|"), std::string::npos) << all[2];
  EXPECT_NE(all[2].find("|0.500|"), std::string::npos) << all[2];
  EXPECT_DOUBLE_EQ(average, expected);
  EXPECT_EQ(shownAverage, StrFormat("%.3f", expected));
  // The dialog opens on "南向": its rows without prefix and its mean, weighted by count x area.
  ASSERT_EQ(south.size(), 2u);
  EXPECT_EQ(south[0].rfind("1|C1|", 0), 0u) << south[0];
  EXPECT_NEAR(southAverage, southMean, 0.0005);
}

// A facade without windows has no mean coefficient: the average reads "－", never 0.000.
TEST_F(WinSc, a_facade_without_windows_has_no_average) {
  DrawRoom({{kSouth, 3000, 1200, "C1"}});
  double east = 0.0, all = 0.0;
  std::string eastShown, allShown;
  Run("Cancel\n",
      [&](CDialog& d) {
        auto& dlg = dynamic_cast<CAvgWinScDlg&>(d);
        east = dlg.Fill(CAvgWinScDlg::kEast);
        eastShown = dlg.GetDlgItemText(CAvgWinScDlg::IDC_AVERAGE);
        all = dlg.Fill(CAvgWinScDlg::kAll);
        allShown = dlg.GetDlgItemText(CAvgWinScDlg::IDC_AVERAGE);
      },
      [] { RunAvgWinScDlg(false); });
  EXPECT_TRUE(std::isnan(east));
  EXPECT_EQ(eastShown, "－");
  EXPECT_TRUE(std::isfinite(all));
  EXPECT_EQ(allShown, StrFormat("%.3f", all));
}

// A row of self coefficient 0.8 and external 0.5 shows 0.400 as its composite coefficient.
TEST_F(WinSc, the_composite_of_a_row_is_self_times_external) {
  DrawRoom({{kSouth, 3000, 1200, "C1"}});
  std::vector<std::string> rows;
  Run("Cancel\n",
      [&](CDialog& d) {
        auto& dlg = dynamic_cast<CAvgWinScDlg&>(d);
        CRptOpen& row = const_cast<CWinScStat&>(dlg.Stat()).m_southWins[0];
        row.m_dSCz = 0.8;
        row.m_dSCw = 0.5;
        dlg.Fill(CAvgWinScDlg::kSouth);
        rows = WinScGridRows(dlg.Grid());
      },
      [] { RunAvgWinScDlg(false); });
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].substr(rows[0].size() - 17), "0.800|0.500|0.400") << rows[0];
}

// Both roads switch the working set's environment shading for the dialog only; a model that cannot
// be built shows no dialog and puts the switch back too; without a working set nothing happens.
TEST_F(WinSc, the_environment_switch_is_put_back_on_both_roads) {
  DrawRoom({{kSouth, 3000, 1200, "C1"}});
  for (bool before : {false, true}) {
    for (bool road : {false, true}) {
      m_ws.SetUseEnvShading(before);
      bool during = !road;
      int shown = 0;
      Run("Cancel\n", [&](CDialog&) { during = GetCurWorkSet()->GetUseEnvShading(); }, [&] { RunAvgWinScDlg(road); },
          &shown);
      EXPECT_EQ(shown, 1);
      EXPECT_EQ(during, road);
      EXPECT_EQ(m_ws.GetUseEnvShading(), before);
    }
  }
}

TEST_F(WinSc, a_model_that_cannot_be_built_gives_the_message_and_no_dialog) {
  m_ws.SetUseEnvShading(false);
  int shown = 0;
  const std::string out = Run("", nullptr, [] { RunAvgWinScDlg(true); }, &shown);
  EXPECT_NE(out.find("\n模型错误!"), std::string::npos) << out;
  EXPECT_EQ(shown, 0);
  EXPECT_FALSE(m_ws.GetUseEnvShading());
  SetCurWorkSet(nullptr);
  const std::string none = Run("", nullptr, [] { RunAvgWinScDlg(true); }, &shown);
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(none.find("模型错误"), std::string::npos);
  SetCurWorkSet(&m_ws);
}

// The method and the region by the standard's parent standard and range text.
TEST_F(WinSc, the_calculator_takes_method_and_region_from_the_standard) {
  TempFolder dir;
  const struct {
    const char* file;
    SEExtShading::CalMethod method;
    int region;
  } cases[] = {
      {"[标准概况]\n上级标准=JGJ75-2003\n地理范围=北区\n", SEExtShading::kMethodJGJ75, 1},
      {"[标准概况]\n上级标准=JGJ75-2012\n地理范围=南区\n", SEExtShading::kMethodJGJ75, 2},
      {"[标准概况]\n上级标准=GB50189-2005\n地理范围=夏热冬冷\n", SEExtShading::kMethodPublic, 2},
      {"[标准概况]\n上级标准=GB50189-2005\n地理范围=夏热冬暖\n", SEExtShading::kMethodPublic, 3},
      {"[标准概况]\n上级标准=JGJ26-2010\n地理范围=北区\n", SEExtShading::kMethodPublic, 1},
  };
  for (const auto& c : cases) {
    dir.WriteCp936("t.std", c.file);
    CVesStdSetting std;
    ASSERT_TRUE(std.LoadFromFile(dir.File("t.std"))) << c.file;
    CVesStdSetting::g_stdSet = std;
    const CCalWinScDlg dlg;
    EXPECT_EQ(dlg.Method(), c.method) << c.file;
    EXPECT_EQ(dlg.Region(), c.region) << c.file;
  }
}

// A window without shading whose opening type sets its glass 0.2 m back (a drawing in millimetres)
// shows a plate of no size and the coefficient of the recess alone; under the standard's second
// extension flag 8 it keeps no shading and 1.000. A south window faces 270°.
TEST_F(WinSc, a_recessed_window_without_shading_is_shaded_by_its_recess) {
  const std::vector<AcDbObjectId> ids = DrawRoom({{kSouth, 3000, 1200, "C1"}});
  auto* type = new COpeningType;
  type->SetLabel("C1");
  type->SetGlazType(COpeningType::GT_WINDOW);
  type->SetGlsDistExt(0.2);
  m_ws.m_openingTypes.Append(type);
  for (bool keep : {false, true}) {
    CVesStdSetting::g_stdSet.SetOtherExtFlag2(CCalWinScDlg::kNoRecessFlag, keep ? 1 : 0);
    CCalWinScDlg dlg;
    ASSERT_TRUE(dlg.ReadEntity(ids[0]));
    EXPECT_NEAR(dlg.Width(), 1.2, 1e-9);
    EXPECT_NEAR(dlg.Height(), 1.5, 1e-9);
    EXPECT_NEAR(dlg.Azimuth(), 1.5 * std::numbers::pi, 1e-9);
    EXPECT_NEAR(dlg.Device().m_dGlsDistExt, 0.2, 1e-9);
    // The recess as an overhang and fins of 0.2 m.
    SESlabShading recess;
    SEExtShading::ClearExtShadingData(recess);
    recess.Ah = recess.Av = 0.2;
    const double sd = SEExtShading(recess).CalShadeCoef(dlg.Method(), dlg.Region(), 1.2, 1.5, 1.5 * std::numbers::pi,
                                                        SEExtShading::kAnnual);
    std::string result, glass, azimuth, ah;
    Run("Cancel\n",
        [&](CDialog& d) {
          result = d.GetDlgItemText(CCalWinScDlg::IDC_RESULT);
          glass = d.GetDlgItemText(CCalWinScDlg::IDC_GLASS);
          azimuth = d.GetDlgItemText(CCalWinScDlg::IDC_AZIMUTH);
          ah = d.GetDlgItemText(CCalWinScDlg::IDC_EDIT1);
        },
        [&] { dlg.DoModal(); });
    EXPECT_EQ(glass, "0.200");
    EXPECT_EQ(azimuth, "270");
    EXPECT_EQ(ah, "0.000");
    if (keep) {
      EXPECT_EQ(dlg.Device().GetShadingType(), SEExtShading::kNone);
      EXPECT_EQ(result, "1.000");
    } else {
      EXPECT_EQ(dlg.Device().GetShadingType(), SEExtShading::kSlab);
      EXPECT_LT(sd, 1.0);
      EXPECT_EQ(result, StrFormat("%.3f", sd));
    }
  }
  // An entity that is neither an opening nor a wall changes nothing.
  CCalWinScDlg dlg;
  const TDbText text;
  EXPECT_FALSE(dlg.ReadEntity(&text));
  EXPECT_EQ(dlg.Width(), 1.8);
  EXPECT_EQ(dlg.Height(), 2.4);
}

// Standard method 1 and a louvre without slat width, A 0.3 and C 0.4 m: the slat shown is 0.500,
// A becomes 0.433 and C 0.250. A device of given coefficients shows the plate layout with zeros and
// the mean of its coefficients; text that is not a number counts as 0.
TEST_F(WinSc, the_calculator_derives_the_slat_and_shows_given_coefficients_as_their_mean) {
  CVesStdSetting::g_stdSet.SetExtShadeCalcMethod(1);
  CCalWinScDlg louvre;
  SEShutterShading s;
  s.Extrude = 0.3;
  s.Droop = 0.4;
  s.Spacing = 0.5;
  s.InitDist = 0.0;
  louvre.Device().SetShading(s);
  std::string width;
  Run("Cancel\n", [&](CDialog& d) { width = d.GetDlgItemText(CCalWinScDlg::IDC_EDIT1 + 2); },
      [&] { louvre.DoModal(); });
  EXPECT_EQ(width, "0.500");
  EXPECT_NEAR(louvre.Device().Shutter.InitDist, 0.5, 1e-12);
  EXPECT_NEAR(louvre.Device().Shutter.Extrude, 0.433, 1e-12);
  EXPECT_NEAR(louvre.Device().Shutter.Droop, 0.25, 1e-12);
  EXPECT_EQ(louvre.Picture(), CCalWinScDlg::kSlatPicture);

  CCalWinScDlg given;
  SEUserInputShading u;
  u.SummerSC = 0.6;
  u.WinterSC = 0.4;
  given.Device().SetShading(u);
  std::string result, ah;
  Run("type 10020 abc\n",
      [&](CDialog& d) {
        result = d.GetDlgItemText(CCalWinScDlg::IDC_RESULT);
        ah = d.GetDlgItemText(CCalWinScDlg::IDC_EDIT1);
      },
      [&] { given.DoModal(); });
  EXPECT_EQ(result, "0.500");
  EXPECT_EQ(ah, "0.000");
  EXPECT_EQ(given.Device().GetShadingType(), SEExtShading::kUserInput);
  EXPECT_EQ(given.Device().Slab.Ah, 0.0) << "\"abc\" is refused: the plate keeps its 0";
  EXPECT_EQ(given.Device().UserInput.SummerSC, 0.6) << "the device as it was";
  EXPECT_EQ(given.Picture(), CCalWinScDlg::kPlatePicture);
}

// A plate typed in: the coefficient follows every change, as the standard's method gives it.
TEST_F(WinSc, the_coefficient_follows_the_values_typed) {
  CCalWinScDlg dlg;
  dlg.Device().SetShadingType(SEExtShading::kSlab);
  SEExtShading::ClearExtShadingData(dlg.Device().Slab);
  Run("type 10020 0.6\ntype 222 180\n", nullptr, [&] { dlg.DoModal(); });
  SESlabShading plate;
  SEExtShading::ClearExtShadingData(plate);
  plate.Ah = 0.6;
  const double sd =
      SEExtShading(plate).CalShadeCoef(dlg.Method(), dlg.Region(), 1.8, 2.4, std::numbers::pi, SEExtShading::kAnnual);
  EXPECT_NEAR(dlg.Azimuth(), std::numbers::pi, 1e-12);
  EXPECT_EQ(dlg.Device().Slab.Ah, 0.6);
  EXPECT_NEAR(dlg.Compute(), sd, 1e-12);
}

// A hostile number typed into the plate's sizes, the glass distance or the azimuth: the result names
// the field and the text, the device and the azimuth stay as they were; read whole again, the
// coefficient comes back.
TEST_F(WinSc, a_hostile_typed_number_is_refused_named_and_the_device_kept) {
  const std::pair<int, const char*> fields[] = {{CCalWinScDlg::IDC_EDIT1, "水平A(m)"},
                                                {CCalWinScDlg::IDC_EDIT1 + 4, "挡板D(m)"},
                                                {CCalWinScDlg::IDC_GLASS, "玻璃距外侧(m)"},
                                                {CCalWinScDlg::IDC_AZIMUTH, "方位角"}};
  const std::pair<const char*, const char*> hostile[] = {
      {"abc", "不是数值"},     {"1,5", "数值后有多余字符"}, {"nan", "不是有限数值"},
      {"1e400", "不是有限数值"}, {"30度", "数值后有多余字符"}};
  for (const auto& [id, field] : fields) {
    for (const auto& [text, why] : hostile) {
      CCalWinScDlg dlg;
      dlg.Device().SetShadingType(SEExtShading::kSlab);
      SEExtShading::ClearExtShadingData(dlg.Device().Slab);
      // "show" writes the dialog, the result among its controls, to the command line.
      const std::string shown =
          Run(StrFormat("type 10020 0.6\ntype 222 180\ntype %d %s\nshow\n", id, text), nullptr, [&] { dlg.DoModal(); });
      EXPECT_NE(shown.find(std::string(field) + "“" + text + "”" + why), std::string::npos) << shown;
      EXPECT_EQ(dlg.Device().Slab.Ah, 0.6) << field << " " << text;
      EXPECT_NEAR(dlg.Azimuth(), std::numbers::pi, 1e-12) << field << " " << text;
      EXPECT_TRUE(std::isfinite(dlg.Device().m_dGlsDistExt)) << field << " " << text;
    }
  }
}
