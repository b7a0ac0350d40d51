// CWinKSCDlgTest.cpp - the window reference dialog: the co-extruded table file (series, full-width
// commas, comments, bad lines by their physical line number, the table kept or read again), both
// pages' recompute and write-back into a window row, the series-based row names, the glazing ratio
// driving the frame share, range checks, and the placement beside the cell.
#include "browsers/CDlgHtml.h"
#include "module/LayerCatalogModule.h"
#include "project/CWinKSCMainDlg.h"
#include "project/DoorWinGndPages.h"
#include "project/WinKSCTable.h"

#include "catalog/StructLibFixture.h"
#include "grids/TStructGrid.h"
#include "support/ScopedGlobals.h"

#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "settings/CVesStdSetting.h"
#include "settings/CWinStructTrans.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"
#include "ui/MessageBoxService.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using D1 = CWinKSC1Dlg;
using D2 = CWinKSC2Dlg;

// Two series; the numbers are the test's own (glazing ratio, glass K, glass SC, frame ratio, frame
// K, window K, window SC, transmittance).
const char* const kTable = "; 铝塑共挤节能门窗\n"
                           "[塑钢常用系列]\n"
                           "5+9A+5，0.7，2.8，0.8，0.3，5.0，3.2，0.5，0.75\n"
                           "[常用系列二]]\n"
                           "5+9A+5,0.75,2.7,0.7,0.25,4.0,3.0,0.45,0.7\n";

class WinKSC : public StructLibRoot {
protected:
  void SetUp() override {
    StructLibRoot::SetUp();
    ResetWinKSCTable();
    CVesStdSetting::g_stdSet = CVesStdSetting();
    m_ws.m_structLib.Clear();
    AddGroup(m_ws.m_structLib, "外窗", {{"41", "塑钢中空窗", "2*0*1.00"}});
    m_ws.m_structLib.GetStruct(41L, nullptr)->SetSC(0.62);
    m_ws.m_winStructTrans.Append(new CWinStructTrans(41, 0.71));
    m_parent.CreateChild(nullptr, 1);
  }
  void TearDown() override {
    ResetWinKSCTable();
    CloseHelpPage(); // a reference button may have shown a page
    // Choosing from the library makes the module's list of used materials; the module is not loaded
    // here, so no unload deletes it.
    delete g_pJudgeUsedMatLib;
    g_pJudgeUsedMatLib = nullptr;

    StructLibRoot::TearDown();
  }
  std::string TablePath() const { return m_dir + "/sys/挤塑节能门窗.txt"; }
  static int RowOf(const CSGrid& grid, const std::string& name) {
    for (int r = 0; r < grid.GetRowCount(); ++r)
      if (grid.GetCellText(r, 0) == name)
        return r;
    return -1;
  }
  // Presses the button of `col` in the window row and answers the dialog with `script`.
  bool PressButton(CWinStructGrid& grid, int row, int col, const std::string& script, std::string& text) {
    CUiTextLines lines(script);
    CUiScriptResponder responder(lines);
    CUiResponderScope scope(&responder);
    text = grid.GetCellText(row, col);
    const bool done = grid.OnCellButtonDown(*grid.GetCell(row, col), text);
    m_left = lines.Remaining();
    return done;
  }
  // Runs the dialog on `trans` alone with `script`.
  int RunDialog(CWinKSCMainDlg& dlg, const std::string& script) {
    CUiTextLines lines(script);
    CUiScriptResponder responder(lines);
    CUiResponderScope scope(&responder);
    return static_cast<int>(dlg.DoModal());
  }

  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet};
  TWorkSet m_ws;
  CWnd m_parent;
  std::size_t m_left = 0;
};

} // namespace

TEST_F(WinKSC, the_table_file_reads_series_and_rows_with_its_comment_rules) {
  WriteText(TablePath(), "5+9A+5,0.7,2.8,0.8,0.3,5.0,3.2,0.5,0.75\n"  // 1: before any series
                         "[[系列一]]\n"                                 // 2
                         "/* 注释也以 */\n"                             // 3: opens, stays open
                         "在注释中,1,2,3,4,5,6,7,8\n"                   // 4
                         "// 行注释 */\n"                               // 5: closes nothing
                         "仍在注释中 */\n"                              // 6: closes
                         "  双玻，0.72，2.9，0.85，0.28，6.0，3.77，0.61，0.8  \n" // 7
                         "八段,1,2,3,4,5,6,7\n"                         // 8
                         "\n"
                         "[系列二]\n"                                   // 10
                         "三玻,0.7,1.8,0.5,0.3,2.0,1.86,0.35,0.6\n"    // 11
                         "错值,0.7,1.8,0.5,0.3,2.0,1.86,O.35,0.6\n"    // 12: a letter O, no 0
                         "非数,0.7,1.8,0.5,0.3,2.0,nan,0.35,0.6\n"     // 13: "nan" reads as a double, no K
                         "无穷,0.7,1.8,0.5,0.3,inf,1.86,0.35,0.6\n");  // 14
  AdsOutCapture out;
  TWinKSCTable t;
  ASSERT_TRUE(ReadWinKSCTable(TablePath(), "挤塑节能门窗.txt", t));
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].name, "系列一");
  ASSERT_EQ(t[0].rows.size(), 1u);
  const TWinKSCRow& r = t[0].rows[0];
  EXPECT_EQ(r.name, "双玻");
  const double values[] = {r.glazingRatio, r.frameK, r.avgK, r.trans};
  const double expected[] = {0.72, 6.0, 3.77, 0.8};
  for (int i = 0; i < 4; ++i)
    EXPECT_DOUBLE_EQ(values[i], expected[i]) << i;
  EXPECT_DOUBLE_EQ(r.glassK, 2.9);
  EXPECT_DOUBLE_EQ(r.glassSc, 0.85);
  EXPECT_DOUBLE_EQ(r.frameRatio, 0.28);
  EXPECT_DOUBLE_EQ(r.avgSc, 0.61);
  EXPECT_EQ(t[1].name, "系列二");
  ASSERT_EQ(t[1].rows.size(), 1u);
  EXPECT_EQ(out.Text(), " 警告：文件 \"挤塑节能门窗.txt\" 第 1 行有错误，忽略该行！\n"
                        " 警告：文件 \"挤塑节能门窗.txt\" 第 8 行有错误，忽略该行！\n"
                        " 警告：文件 \"挤塑节能门窗.txt\" 第 12 行有错误，忽略该行！\n"
                        " 警告：文件 \"挤塑节能门窗.txt\" 第 13 行有错误，忽略该行！\n"
                        " 警告：文件 \"挤塑节能门窗.txt\" 第 14 行有错误，忽略该行！\n");
}

TEST_F(WinKSC, the_table_is_kept_once_read_and_a_missing_one_is_read_again) {
  {
    AdsOutCapture out;
    EXPECT_TRUE(GetWinKSCTable().empty());
    EXPECT_NE(out.Text().find("挤塑节能门窗.txt"), std::string::npos) << "the missing file is named";
  }
  WriteText(TablePath(), kTable);
  ASSERT_EQ(GetWinKSCTable().size(), 2u) << "an empty table is read again";
  WriteText(TablePath(), "[别的]\n");
  EXPECT_EQ(GetWinKSCTable().size(), 2u) << "a table read is kept";
}

TEST_F(WinKSC, page_one_writes_a_typical_window_back_into_the_row) {
  CWinStructPage page(&m_ws);
  CWinStructGrid& grid = page.GetGrid();
  const int row = RowOf(grid, "塑钢中空窗");
  // A typed frame share out of range is refused when the page recomputes; then a window of frame K
  // 2.0 over a quarter of the area, glass K 2.8 and glass SC 0.8, frame SC 0.2.
  const std::string script = StrFormat("type %d 1.5\npress %d\n"
                                       "type %d 0.25\ntype %d 2.0\ntype %d 0.2\ntype %d 2.8\ntype %d 0.8\n"
                                       "type %d 0.66\ntype %d 3.7\npress %d\nOK\n",
                                       D1::IDC_FRAME_RATIO, CWinKSCMainDlg::IDC_CALC, D1::IDC_FRAME_RATIO,
                                       D1::IDC_FRAME_K, D1::IDC_FRAME_SC, D1::IDC_WIN_K, D1::IDC_WIN_SC,
                                       D1::IDC_TRANS, D1::IDC_LAYERS, CWinKSCMainDlg::IDC_CALC);
  MessageBoxRecorder boxes;
  std::string text;
  ASSERT_TRUE(PressButton(grid, row, grid.GetKCol(), script, text));
  EXPECT_EQ(m_left, 0u);
  ASSERT_EQ(boxes.Calls().size(), 1u) << "1.5 is no frame share";
  const double k = 0.75 * 2.8 + 0.25 * 2.0, sc = 0.75 * 0.8 + 0.25 * 0.2;
  EXPECT_EQ(grid.GetCellText(row, grid.GetKCol()), StrFormat("%g", k));
  EXPECT_EQ(text, StrFormat("%g", k)) << "the clicked cell's text comes back";
  EXPECT_EQ(grid.GetCellText(row, grid.GetWinScCol()), StrFormat("%g", sc));
  EXPECT_EQ(grid.GetCellText(row, grid.GetGlassScCol()), "0.8");
  EXPECT_EQ(grid.GetCellText(row, grid.GetRatioCol()), "0.75");
  EXPECT_EQ(grid.GetCellText(row, grid.GetLayerNumCol()), "3") << "the layer count is cut to an integer";
  EXPECT_EQ(grid.GetCellText(row, grid.GetTransmittanceCol()), "0.66");
  const CWinStructTrans& t = CWinStructGrid::RowDataOf(*grid.GetRowPtr(row))->m_trans;
  EXPECT_EQ(t.m_iDataMode, 1);
  EXPECT_DOUBLE_EQ(t.m_dFrameAreaRatio, 0.25);
  EXPECT_DOUBLE_EQ(t.m_dFrameSc, 0.2);
}

TEST_F(WinKSC, page_two_names_the_row_after_the_series_and_takes_its_values) {
  WriteText(TablePath(), kTable);
  struct Case {
    int series;
    const char* glass;
    const char* name;
    double k, sc, ratio, glassSc, trans;
  };
  const Case cases[] = {
      {0, "5+9A+5", "塑钢+5+9A+5", 3.2, 0.5, 0.7, 0.8, 0.75},
      {1, "5+9A+5", "常用系列二+5+9A+5", 3.0, 0.45, 0.75, 0.7, 0.7},
  };
  for (const Case& c : cases) {
    CWinStructPage page(&m_ws);
    CWinStructGrid& grid = page.GetGrid();
    const int row = RowOf(grid, "塑钢中空窗");
    // Choosing a series or a configuration fills the fields from the row of that name in that series.
    const std::string script = StrFormat("page 1\nselect %d %s\nselect %d %d\nOK\n", D2::IDC_GLASS, c.glass,
                                         D2::IDC_SERIES, c.series);
    std::string text;
    ASSERT_TRUE(PressButton(grid, row, grid.GetWinScCol(), script, text)) << c.name;
    EXPECT_EQ(m_left, 0u);
    EXPECT_EQ(grid.GetCellText(row, 0), c.name);
    EXPECT_EQ(grid.GetCellText(row, grid.GetKCol()), StrFormat("%g", c.k));
    EXPECT_EQ(grid.GetCellText(row, grid.GetWinScCol()), StrFormat("%g", c.sc));
    EXPECT_EQ(grid.GetCellText(row, grid.GetRatioCol()), StrFormat("%g", c.ratio));
    EXPECT_EQ(grid.GetCellText(row, grid.GetGlassScCol()), StrFormat("%g", c.glassSc));
    EXPECT_EQ(grid.GetCellText(row, grid.GetTransmittanceCol()), StrFormat("%g", c.trans));
    const CWinStructTrans& t = CWinStructGrid::RowDataOf(*grid.GetRowPtr(row))->m_trans;
    EXPECT_EQ(t.m_iDataMode, 2);
    EXPECT_EQ(t.m_sWinMat, c.glass);
  }
  EXPECT_EQ(CWinStructGrid::WindowNameOf("常用", "x"), "常用+x");
}

TEST_F(WinKSC, page_two_recomputes_from_a_matching_row_or_by_area) {
  WriteText(TablePath(), kTable);
  CWinStructTrans t(41, 0.71);
  t.m_iDataMode = 2;
  t.m_sFrameMat = "塑钢常用系列";
  t.m_sWinMat = "5+9A+5";
  t.m_dFrameAreaRatio = 0.3;
  t.m_dFrameK = 5.0;
  t.m_dWinK = 2.8;
  t.m_dWinSc = 0.8;
  {
    // The fields equal the row within 0.00001: its window values and transmittance.
    CWinKSCMainDlg dlg(nullptr, &t);
    ASSERT_EQ(RunDialog(dlg, StrFormat("type %d 0.700004\npress %d\nOK\n", D2::IDC_GLAZING, CWinKSCMainDlg::IDC_CALC)),
              IDOK);
    EXPECT_DOUBLE_EQ(dlg.m_page2.m_dAvgK, 3.2);
    EXPECT_DOUBLE_EQ(dlg.m_page2.m_dAvgSc, 0.5);
    EXPECT_DOUBLE_EQ(t.m_dTrans, 0.75);
    EXPECT_NEAR(t.m_dFrameAreaRatio, 1 - 0.700004, 1e-12) << "the glazing ratio sets the frame share";
  }
  {
    // 0.00002 off the row's glazing ratio (and its frame share) is beyond 0.00001: no row, the
    // averages by area and the transmittance as it was.
    t.m_dTrans = 0.6;
    t.m_dFrameAreaRatio = 0.3;
    CWinKSCMainDlg dlg(nullptr, &t);
    ASSERT_EQ(RunDialog(dlg, StrFormat("type %d 0.70002\npress %d\nOK\n", D2::IDC_GLAZING, CWinKSCMainDlg::IDC_CALC)),
              IDOK);
    EXPECT_NEAR(dlg.m_page2.m_dAvgK, 2.8 * 0.70002 + 5.0 * (1 - 0.70002), 1e-12);
    EXPECT_NEAR(dlg.m_page2.m_dAvgSc, 0.70002 * 0.8, 1e-12);
    EXPECT_DOUBLE_EQ(t.m_dTrans, 0.6);
  }
  {
    // No row has these values: K = 2.8 × 0.7 + 5.0 × 0.3, SC = 0.7 × glass SC; T stays.
    t.m_dTrans = 0.6;
    t.m_dFrameAreaRatio = 0.3;
    CWinKSCMainDlg dlg(nullptr, &t);
    ASSERT_EQ(RunDialog(dlg, StrFormat("type %d 0.7\ntype %d 0.82\npress %d\nOK\n", D2::IDC_GLAZING, D2::IDC_WIN_SC,
                                       CWinKSCMainDlg::IDC_CALC)),
              IDOK);
    EXPECT_NEAR(dlg.m_page2.m_dAvgK, 3.46, 1e-12);
    EXPECT_NEAR(dlg.m_page2.m_dAvgSc, 0.7 * 0.82, 1e-12);
    EXPECT_DOUBLE_EQ(t.m_dTrans, 0.6);
    EXPECT_EQ(t.m_sFrameMat, "塑钢常用系列");
  }
  {
    // Cancel writes nothing.
    const CWinStructTrans before = t;
    CWinKSCMainDlg dlg(nullptr, &t);
    ASSERT_EQ(RunDialog(dlg, StrFormat("type %d 0.5\nCancel\n", D2::IDC_GLAZING)), IDCANCEL);
    EXPECT_DOUBLE_EQ(t.m_dFrameAreaRatio, before.m_dFrameAreaRatio);
  }
}

TEST_F(WinKSC, without_a_table_page_two_keeps_its_initial_values) {
  AdsOutCapture out;
  CWinStructTrans t(41, 0.71);
  t.m_iDataMode = 2;
  CWinKSCMainDlg mode2(nullptr, &t);
  EXPECT_TRUE(mode2.m_page2.Table().empty());
  CWinStructTrans fresh(42, 0.71);
  CWinKSCMainDlg dlg(nullptr, &fresh);
  EXPECT_DOUBLE_EQ(dlg.m_page2.m_dFrameAreaRatio, 0.35);
  EXPECT_DOUBLE_EQ(dlg.m_page2.m_dTrans, 0.89);
  EXPECT_DOUBLE_EQ(dlg.m_page2.m_dAvgK, 4.4);
  EXPECT_DOUBLE_EQ(dlg.m_page2.m_dAvgSc, 0.62);
  // A fresh composition (data mode 1) opens on the first page: OK writes that page.
  ASSERT_EQ(RunDialog(dlg, "OK\n"), IDOK);
  EXPECT_EQ(fresh.m_iDataMode, 1);
}

TEST_F(WinKSC, reference_text_only_without_composition_or_with_option_512) {
  CVesStdSetting::g_stdSet.SetOtherFlag(512, 1);
  CWinStructPage page(&m_ws);
  CWinStructGrid& grid = page.GetGrid();
  const int row = RowOf(grid, "塑钢中空窗");
  std::string text;
  EXPECT_FALSE(PressButton(grid, row, grid.GetKCol(), "OK\n", text));
  EXPECT_EQ(m_left, 1u) << "no dialog took the line";
}

TEST_F(WinKSC, the_dialog_opens_beside_the_cell_in_each_quarter_of_the_screen) {
  const CRect wnd(0, 0, 400, 300);
  struct Case {
    CRect cell;
    CRect placed;
  };
  // Left half: left edge 16 right of the cell's left; right half: right edge 16 right of the cell's
  // right. Upper half: top 48 below the cell's top; lower half: bottom 16 below the cell's bottom.
  const Case cases[] = {
      {CRect(100, 100, 180, 120), CRect(116, 148, 516, 448)},
      {CRect(1500, 100, 1580, 120), CRect(1196, 148, 1596, 448)},
      {CRect(100, 900, 180, 920), CRect(116, 636, 516, 936)},
      {CRect(1500, 900, 1580, 920), CRect(1196, 636, 1596, 936)},
  };
  for (const Case& c : cases) {
    const CRect got = CWinKSCMainDlg::PlaceBeside(c.cell, wnd, 1920, 1080);
    EXPECT_TRUE(got == c.placed) << c.cell.left << "," << c.cell.top << " -> " << got.left << "," << got.top;
  }
}

TEST_F(WinKSC, a_window_imported_from_the_library_takes_the_transmittance_of_its_source_text) {
  g_sStructLibDir = m_folder;
  // The number after the marker, up to the words that follow it; a marker followed by no
  // transmittance leaves the cell as it was (it was 0, or the leading digits).
  const std::pair<const char*, const char*> cases[] = {
      {"图集 可见光透射比=0.62 中空", "0.62"}, {"可见光透射比=abc", "0.710"}, {"可见光透射比=nan", "0.710"},
      {"可见光透射比=1e400", "0.710"},       {"可见光透射比=62%", "0.710"}, {"可见光透射比=", "0.710"}};
  for (const auto& [remark, shown] : cases) {
    {
      TWorkSet lib;
      ASSERT_TRUE(OpenWorkStructLib(lib, m_folder, nullptr, false));
      TMatStruct* window = lib.m_structLib.GetStruct(6L, nullptr);
      ASSERT_NE(window, nullptr);
      window->SetRemark(remark);
      ASSERT_TRUE(lib.m_structLib.Save(m_folder + "STRUCTURE.DBF", false));
    }
    // The library's rows as the choosing dialog lists them.
    TWorkSet listed;
    ASSERT_TRUE(OpenWorkStructLib(listed, m_folder, nullptr, false));
    TStructGrid order(&listed);
    order.ReloadFromGroup(listed.m_structLib, 0, {});
    order.UnFoldAll();
    const int picked = RowOf(order, "中空玻璃窗");
    ASSERT_GE(picked, 0);
    CWinStructPage page(&m_ws);
    CWinStructGrid& grid = page.GetGrid();
    const int row = RowOf(grid, "塑钢中空窗");
    ASSERT_EQ(grid.GetCellText(row, grid.GetTransmittanceCol()), "0.710");
    std::string text;
    ASSERT_TRUE(PressButton(grid, row, 0, StrFormat("cell 1059 %d 0\npress 33020\n", picked), text)) << remark;
    EXPECT_EQ(m_left, 0u);
    EXPECT_EQ(grid.GetCellText(row, grid.GetTransmittanceCol()), shown) << remark;
  }
}
