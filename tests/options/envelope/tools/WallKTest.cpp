// WallKTest.cpp - the K of one wall from its parts, the wall K with linear thermal bridges and the
// average K and D of the external walls: the means against hand computations, the bridge lists on
// fixture bridges (their ψ values are test data), the formula text and the routing of "PJKZ".
#include "tools/CAverageKDDlg.h"
#include "tools/CCalWallKDlg.h"
#include "tools/CCalcWallLTKDlg.h"
#include "tools/LinearThermalSwitch.h"
#include "tools/ModelWallLookup.h"
#include "tools/SetupBuildingForCalc.h"

#include "options/envelope/support/EnvelopeFixture.h"
#include "options/project/OptionsTestSupport.h"
#include "core/model/WallFixture.h"

#include "library/CLinearThermalType.h"
#include "library/TItemGroup.h"
#include "library/TMatStruct.h"
#include "model/ModelModes.h"
#include "model/SCalMeanValue.h"
#include "model/SEBuilding.h"
#include "model/SELinearThermal.h"
#include "model/SEWall.h"
#include "rules/means/WallBridgeTreatment.h"
#include "settings/CVesStdSetting.h"

#include "cad/AcDbObject.h"
#include "cad/AcDbHandle.h"
#include "cad/EdResponder.h"
#include "draftkernel/CSGrid.h"

#include "ui/CUiResources.h"
#include "ui/CUiResponder.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"

#include "base/AdsOut.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"

#include "support/ScopedGlobals.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

class WallKCCheckingResponder : public CUiScriptResponder {
public:
  WallKCCheckingResponder(CUiLineSource& lines, std::function<void(CDialog&)> check)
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

std::vector<std::string> GridRows(const CSGrid& grid) {
  std::vector<std::string> rows;
  for (int r = 0; r < grid.GetRowCount(); ++r) {
    std::string row;
    for (int c = 0; c < grid.GetColumnCount(); ++c)
      row += (c ? "|" : "") + grid.GetCellText(r, c);
    rows.push_back(row);
  }
  return rows;
}

// A bridge of `length` m (count 1) carried by no wall: the summaries count it south.
SELinearThermal* Bridge(int type, const char* form, double psi, double length) {
  auto* b = new SELinearThermal;
  b->SetType(type);
  b->SetIndexName(form);
  b->SetTran(psi);
  b->SetLine(XLine(XPoint(0, 0), XPoint(length, 0)));
  return b;
}

SCalItem* Item(double area, double k, double d) {
  auto* item = new SCalItem;
  item->m_dWeight = area;
  item->m_dK = k;
  item->m_dValue2 = d;
  item->m_iStructId = 1;
  return item;
}

class WallK : public EnvelopeDrawing {
protected:
  // `answers`: the prompts' answers, in order.
  std::string Run(const std::string& script, const std::function<void(CDialog&)>& check, const std::function<void()>& run,
                  int* shown = nullptr, std::deque<std::string> answers = {}) {
    EdFeedScope prompts(std::move(answers));
    CUiTextLines lines(script);
    WallKCCheckingResponder responder(lines, check);
    CUiResponderScope scope(&responder);
    AdsOutCapture out;
    run();
    EXPECT_EQ(responder.Errors(), 0) << script << out.Text();
    if (shown)
      *shown = responder.shown;
    return out.Text();
  }
  static std::string Handle(AcDbObjectId id) { return id.handle().ascii(); }

  CUiResourceScope m_resources{"ProjectOptions"};
  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet};
  ScopedValue<int> m_slabMode{g_iBaySlabMode};
  optionstest::TempFolder m_dir;
  std::vector<AcDbObjectId> m_windows;
};

} // namespace

// Fp 10, Kp 0.6 and a column of 2 m² at 1.5 give (6 + 3) / 12; no area at all gives no mean.
TEST_F(WallK, the_single_wall_mean_is_weighted_by_the_part_areas) {
  struct Case {
    double k[5], area[5];
    const char* shown;
  };
  const Case cases[] = {
      {{0.6, 1.5, 0, 0, 0}, {10, 2, 0, 0, 0}, "0.750"},
      {{0.6, 1.5, 2.0, 1.0, 3.0}, {10, 2, 1, 1, 1}, "1.000"}, // 6 + 3 + 2 + 1 + 3 = 15 W/K over 15 m²
      {{0.6, 1.5, 2.0, 1.0, 3.0}, {0, 0, 0, 0, 0}, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CCalWallKDlg::MeanText(c.k, c.area), c.shown);
  // The same through the edits: every change recomputes the result, clearing the areas empties it.
  CCalWallKDlg dlg(nullptr);
  Run("type 10003 0.6\ntype 10004 10\ntype 10007 1.5\ntype 10008 2\ntype 10004 0\ntype 10008 \nCancel\n", nullptr,
      [&] { dlg.DoModal(); });
  EXPECT_EQ(dlg.m_result, "");
  CCalWallKDlg again(nullptr);
  Run("type 10003 0.6\ntype 10004 10\ntype 10007 1.5\ntype 10008 2\nCancel\n", nullptr, [&] { again.DoModal(); });
  EXPECT_EQ(again.m_result, "0.750");
}

// A part's K or area that is not one number ("0.5abc" was 0.5, "abc" 0): the result names the field
// and the text instead of a mean; an empty part is no part. The wall with bridges likewise.
TEST_F(WallK, a_typed_number_that_is_no_number_shows_in_the_result_named) {
  const std::pair<const char*, const char*> hostile[] = {
      {"abc", "不是数值"},     {"1,5", "数值后有多余字符"}, {"nan", "不是有限数值"},
      {"1e400", "不是有限数值"}, {"30度", "数值后有多余字符"}, {"0.5abc", "数值后有多余字符"}};
  for (const auto& [text, why] : hostile) {
    CCalWallKDlg parts(nullptr);
    Run(StrFormat("type 10003 0.6\ntype 10004 10\ntype 10007 1.5\ntype 10008 %s\nCancel\n", text), nullptr,
        [&] { parts.DoModal(); });
    EXPECT_EQ(parts.m_result, std::string("柱 Fb1“") + text + "”" + why);
    CCalcWallLTKDlg bridges(nullptr);
    Run(StrFormat("type 10003 %s\ntype 10004 20\nCancel\n", text), nullptr, [&] { bridges.DoModal(); });
    EXPECT_EQ(bridges.m_sMeanK, std::string("传热系数K“") + text + "”" + why);
  }
}

// The beam and the slab rows: a model wall's first girder (the beam) and second girder (the slab)
// fill their own K and area edits, and what is typed there enters the mean.
TEST_F(WallK, the_beam_and_slab_rows_take_the_two_girders_and_count_in_the_mean) {
  WallBench bench;
  bench.AddStruct("外墙", 1, 0.5);
  bench.AddStruct("热桥梁", 11, 2.0);
  bench.AddStruct("热桥梁", 13, 1.2);
  // A 6 m × 3 m wall under a 0.5 m beam and a 0.12 m slab edge.
  SEWall* w = bench.AddWall(0, 6, 3);
  w->SetStructId(1);
  SetPart(*w, SEWall::kGirder1, 0.5);
  w->GetGirder1().SetStructId(11);
  SetPart(*w, SEWall::kGirder2, 0.12);
  w->GetGirder2().SetStructId(13);
  CCalWallKDlg parts(nullptr);
  parts.SetWall(*w);
  EXPECT_EQ(parts.m_k[2], "2.000") << "beam";
  EXPECT_EQ(parts.m_area[2], "3.000") << "beam: 6 m × 0.5 m";
  EXPECT_EQ(parts.m_k[4], "1.200") << "slab";
  EXPECT_EQ(parts.m_area[4], "0.720") << "slab: 6 m × 0.12 m";
  // Typed into the dialog: body 10 m² at 0.6, beam 2 m² at 2.0 and slab 1 m² at 1.4 give
  // (6 + 4 + 1.4) / 13; the beam alone with the body (6 + 4) / 12.
  CCalWallKDlg dlg(nullptr);
  Run("type 10003 0.6\ntype 10004 10\ntype 10005 2.0\ntype 10006 2\ntype 10011 1.4\ntype 10014 1\nCancel\n",
      nullptr, [&] { dlg.DoModal(); });
  EXPECT_EQ(dlg.m_result, StrFormatC("%.3f", 11.4 / 13.0));
  CCalWallKDlg beam(nullptr);
  Run("type 10003 0.6\ntype 10004 10\ntype 10005 2.0\ntype 10006 2\nCancel\n", nullptr, [&] { beam.DoModal(); });
  EXPECT_EQ(beam.m_result, StrFormatC("%.3f", 10.0 / 12.0));
}

// Mean K = K + ΣΨL / A; an area of (nearly) 0 leaves the text empty instead of dividing by it, and
// typing a new area changes the mean at once.
TEST_F(WallK, the_wall_mean_with_bridges_is_k_plus_psi_l_over_a) {
  EXPECT_EQ(CCalcWallLTKDlg::MeanKText(0.6, 20.0, 3.0), "0.750");
  EXPECT_EQ(CCalcWallLTKDlg::MeanKText(0.6, 0.0, 3.0), "");
  EXPECT_EQ(CCalcWallLTKDlg::MeanKText(0.6, 0.001, 3.0), "");
  EXPECT_EQ(CCalcWallLTKDlg::MeanKText(0.6, -0.0005, 3.0), "");
  EXPECT_EQ(CCalcWallLTKDlg::MeanKText(0.6, 20.0, 0.0), "0.600");
  CCalcWallLTKDlg dlg(nullptr);
  Run("type 10003 0.6\ntype 10004 20\nCancel\n", nullptr, [&] { dlg.DoModal(); });
  EXPECT_EQ(dlg.m_sMeanK, "0.600");
  EXPECT_EQ(dlg.Grid().GetRowCount(), 0);
}

// One wall's bridges line by line with their sum; a selection's bridges summed by type and form over
// the orientations, each with its length and heat.
TEST_F(WallK, bridge_lists_of_one_wall_and_of_a_selection) {
  SCalMeanValue mean;
  SCalItem* body = Item(20.0, 0.6, 3.0);
  body->m_linearThermals.Append(Bridge(CLinearThermalType::Wall2Roof, "R1", 0.5, 4.0));
  body->m_linearThermals.Append(Bridge(CLinearThermalType::Wall2WindowSide, "W1", 0.25, 6.0));
  mean.Append(body);
  SCalItem* other = Item(10.0, 0.8, 2.5);
  other->m_linearThermals.Append(Bridge(CLinearThermalType::Wall2Roof, "R1", 0.5, 2.0));
  mean.Append(other);
  const std::string roof = CLinearThermalType(CLinearThermalType::Wall2Roof).GetTypeChsStr();
  const std::string side = CLinearThermalType(CLinearThermalType::Wall2WindowSide).GetTypeChsStr();
  CCalcWallLTKGrid grid;
  grid.SetupColumns();
  CCalcWallLTKDlg::FillBridgeGrid(grid, mean, false, true);
  // The body's bridges; the sum line holds the heat of every item's bridges: 2 + 1.5 + 1.
  EXPECT_EQ(GridRows(grid), (std::vector<std::string>{roof + "|R1|0.50|4.00|2.00", side + "|W1|0.25|6.00|1.50",
                                                      "合计||||4.50"}));
  CCalcWallLTKDlg::FillBridgeGrid(grid, mean, true, true);
  const std::vector<std::string> summary = GridRows(grid);
  ASSERT_EQ(summary.size(), 3u);
  EXPECT_EQ(summary[0], roof + "|R1|0.50|6.00|3.00");
  EXPECT_EQ(summary[1], side + "|W1|0.25|6.00|1.50");
  EXPECT_EQ(summary[2], "合计||||4.50");
  // A wall without bridges: only the sum line, 0.00.
  SCalMeanValue bare;
  bare.Append(Item(5.0, 0.5, 3.0));
  CCalcWallLTKDlg::FillBridgeGrid(grid, bare, false, true);
  EXPECT_EQ(GridRows(grid), (std::vector<std::string>{"合计||||0.00"}));
  CCalcWallLTKDlg::FillBridgeGrid(grid, SCalMeanValue(), false, true);
  EXPECT_EQ(grid.GetRowCount(), 0);
}

TEST_F(WallK, formula_text_counts_the_bridges_over_the_area) {
  EXPECT_EQ(CAverageKDDlg::FormulaText(0.6, 4.5, 30.0), "平均传热系数Km = 0.600 + 4.50/30.00 = 0.750");
  // Without wall area there is no mean: no number at all.
  EXPECT_EQ(CAverageKDDlg::FormulaText(0.6, 4.5, 0.0005), "平均传热系数Km = －");
  EXPECT_EQ(CAverageKDDlg::FormulaText(0.0, 0.0, 0.0), "平均传热系数Km = －");
  EXPECT_EQ(CAverageKDDlg::FormulaText(std::nan(""), 0.0, 30.0), "平均传热系数Km = －");
}

// Where the standard's wall limit is a mean K with the structural thermal bridges, the formula is the
// Km the wall check judges with its treatment when the treatment changes the figure (the simplified
// correction, or no factor: unknown); bridges the walls carry themselves leave the formula above.
TEST_F(WallK, treated_formula_is_the_checks_km_with_its_treatment) {
  const struct {
    SWallBridgeTreatment::Kind kind;
    std::optional<double> meanK;
    const char* formula;
  } cases[] = {
      {SWallBridgeTreatment::kSimplified, 0.6692, "平均传热系数Km = 0.67（热桥：甲）"},
      {SWallBridgeTreatment::kSimplified, 0.3504, "平均传热系数Km = 0.3504（热桥：甲）"}, // above its limit 0.35
      {SWallBridgeTreatment::kNoFactor, std::nullopt, "平均传热系数Km = －（热桥：甲）"},
      {SWallBridgeTreatment::kEnteredBridges, 0.52, ""},
      {SWallBridgeTreatment::kWeightedParts, 0.52, ""},
      {SWallBridgeTreatment::kCoefficientMethod, 0.52, ""},
  };
  for (const auto& c : cases) {
    SWallBridgeTreatment t;
    t.kind = c.kind;
    t.meanK = c.meanK;
    t.limitK = 0.35;
    t.note = "热桥：甲";
    EXPECT_EQ(CAverageKDDlg::TreatedFormulaText(t), c.formula) << c.kind;
  }
}

// An orientation without walls has no mean K or D: the sum row and the formula show no number.
TEST_F(WallK, without_walls_the_mean_reads_a_dash) {
  CAverageKDDlg dlg(nullptr);
  std::vector<std::string> rows;
  std::string formula;
  double meanK = 0.0;
  Run("Cancel\n",
      [&](CDialog& d) {
        auto& average = dynamic_cast<CAverageKDDlg&>(d);
        average.Fill(2);
        rows = GridRows(average.Grid());
        formula = average.GetDlgItemText(CAverageKDDlg::IDC_FORMULA);
        meanK = average.MeanK();
      },
      [&] { dlg.DoModal(); });
  EXPECT_EQ(rows, (std::vector<std::string>{"汇总平均|0.00|－|－|－"}));
  EXPECT_EQ(formula, "平均传热系数Km = －");
  EXPECT_TRUE(std::isnan(meanK));
}

// The rows and "汇总平均" of each orientation against the model's own accumulator; the bay-window
// slab mode of the standard while the dialog is open, the former one afterwards.
TEST_F(WallK, average_rows_follow_the_models_accumulator_by_orientation) {
  DrawRoom({{kSouth, 3000, 1200, "C1"}});
  SEBuilding building;
  ASSERT_EQ(SetupBuildingForCalc(building), 1);
  for (const bool bayBoards : {false, true}) {
    m_dir.WriteCp936("t.std", bayBoards ? "[凸窗处理]\n凸窗板=1\n" : "[凸窗处理]\n凸窗板=0\n");
    ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(m_dir.File("t.std")));
    g_iBaySlabMode = 2;
    int during = -1;
    std::vector<std::vector<std::string>> shown(5), expected(5);
    std::vector<std::string> formulas(5);
    CAverageKDDlg dlg(&building);
    Run("Cancel\n",
        [&](CDialog& d) {
          auto& average = dynamic_cast<CAverageKDDlg&>(d);
          during = g_iBaySlabMode;
          for (int choice = 0; choice < 5; ++choice) {
            average.Fill(choice);
            shown[choice] = GridRows(average.Grid());
            formulas[choice] = average.GetDlgItemText(CAverageKDDlg::IDC_FORMULA);
            SCalMeanValue mean;
            building.GetExtWallK(mean, static_cast<Vesk::OrientType>(choice - 1));
            mean.SumList(false, false);
            const double total = mean.CalTotalWeight();
            for (int i = 0; i < mean.Length(); ++i) {
              const SCalItem& item = *mean[i];
              TMatStruct* st = m_ws.m_structLib.GetStruct(item.m_iStructId, nullptr);
              expected[choice].push_back(StrFormatC("%s|%.2f|%.2f|%.3f|%.3f", st ? st->GetName().c_str() : "",
                                                    item.m_dWeight, item.m_dWeight / total, item.m_dK, item.m_dValue2));
            }
            expected[choice].push_back(StrFormatC("汇总平均|%.2f|1.00|%.3f|%.3f", total, mean.CalMeanValue(),
                                                  mean.CalMeanValueEx()));
            EXPECT_EQ(formulas[choice], CAverageKDDlg::FormulaText(mean.CalMeanValue(), mean.GetLinearThermalHeat(), total));
          }
        },
        [&] { dlg.DoModal(); });
    EXPECT_EQ(during, bayBoards ? 1 : 0);
    EXPECT_EQ(g_iBaySlabMode, 2);
    for (int choice = 0; choice < 5; ++choice)
      EXPECT_EQ(shown[choice], expected[choice]) << choice;
    // All four walls over the whole, one wall a facade.
    EXPECT_EQ(shown[0].size(), 2u);
    EXPECT_EQ(shown[2].size(), 2u);
  }
}

// Thermal method 2 or 5 with bridges not counted by parts sends a picked wall to the dialog with
// bridges and keeps the bridge grid; method 1 opens "单墙K值" by parts and ends the average at
// "热桥：". A pick that is not an external wall of the model is refused and asked again.
TEST_F(WallK, pjkz_routes_by_the_bridge_method) {
  m_windows = DrawRoom({{kSouth, 3000, 1200, "C1"}});
  SEBuilding model;
  ASSERT_EQ(SetupBuildingForCalc(model), 1);
  const SEWall* modelWall = FindModelWall(&model, Handle(m_walls[kSouth]));
  ASSERT_NE(modelWall, nullptr);
  const std::string south = "handle=" + Handle(m_walls[kSouth]);
  for (const int method : {2, 1}) {
    SCOPED_TRACE(method);
    m_ws.SetThermalMethod(method);
    m_ws.m_curEnvSetting.SetConsiderRQ(0);
    UINT shownTemplate = 0;
    bool bridgeGridShown = false;
    std::string meanK, k, area;
    int shown = 0;
    std::string out = Run("Cancel\n",
                          [&](CDialog& d) {
                            shownTemplate = d.GetTemplateId();
                            if (auto* lt = dynamic_cast<CCalcWallLTKDlg*>(&d)) {
                              meanK = lt->m_sMeanK;
                              k = lt->m_sK;
                              area = lt->m_sArea;
                            }
                            if (auto* parts = dynamic_cast<CCalWallKDlg*>(&d)) {
                              k = parts->m_k[0];
                              area = parts->m_area[0];
                            }
                          },
                          [] { CmdWallKD(); }, &shown, {south});
    EXPECT_EQ(shown, 1) << out;
    EXPECT_EQ(shownTemplate, method == 2 ? CCalcWallLTKDlg::IDD : CCalWallKDlg::IDD) << out;
    if (method == 1) {
      EXPECT_EQ(k, StrFormatC("%.3f", modelWall->GetUValue()));
      EXPECT_EQ(area, StrFormatC("%.3f", modelWall->CalMainArea()));
    }
    EXPECT_GT(AtofC(area), 0.0) << out;
    if (method == 2) {
      EXPECT_EQ(meanK, CCalcWallLTKDlg::MeanKText(AtofC(k), AtofC(area), 0.0));
    }
    Run("Cancel\n",
        [&](CDialog& d) {
          CWnd* label = d.GetDlgItem(CAverageKDDlg::IDC_BRIDGE_LABEL);
          bridgeGridShown = label && label->IsWindowVisible();
        },
        [] { CmdWallKD(); }, nullptr, {"A"});
    EXPECT_EQ(bridgeGridShown, method == 2);
    // A window is no wall: asked again; Enter ends without a dialog.
    out = Run("", nullptr, [] { CmdWallKD(); }, &shown, {"handle=" + Handle(m_windows[0]), ""});
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(std::count(out.begin(), out.end(), ':'), 2) << out;
  }
  m_ws.SetThermalMethod(5);
  m_ws.m_curEnvSetting.SetConsiderRQ(1);
  EXPECT_FALSE(UsesLinearBridgeMethod());
  m_ws.m_curEnvSetting.SetConsiderRQ(0);
  EXPECT_TRUE(UsesLinearBridgeMethod());
}

TEST_F(WallK, tsxxcr_flips_its_switch_silently) {
  const bool before = IsLinearThermalSwitchOn();
  AdsOutCapture out;
  CmdLinearThermalSwitch();
  EXPECT_EQ(IsLinearThermalSwitchOn(), !before);
  CmdLinearThermalSwitch();
  EXPECT_EQ(IsLinearThermalSwitchOn(), before);
  EXPECT_EQ(out.Text(), "");
}
