// CWinStructGridTest.cpp - the window page: range checks of the shading coefficients, glazing
// ratio and visible transmittance, the glass and window shading coefficients kept consistent with
// the glazing ratio (both ways of the standard's option), new rows with their composition, and the
// compositions stored with the constructions.
#include "project/DoorWinGndPages.h"

#include "catalog/StructLibFixture.h"
#include "support/ScopedGlobals.h"

#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "settings/CVesStdSetting.h"
#include "settings/CWinStructTrans.h"
#include "settings/TWorkSet.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "ui/MessageBoxService.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Gives each test a working set with three windows in two groups, of which window 41 alone has a
// composition, so 42 and 43 show what a page does without one. Each test builds its own page on
// m_ws. Reading cells works straight after that, while the tests that edit call Show first to
// create the grid's window.
class WinGrid : public StructLibRoot {
protected:
  void SetUp() override {
    StructLibRoot::SetUp();
    // Starts from a default standard, so option 4096 is off unless a test sets it before building
    // its page. This runs after m_ws was constructed, so nothing the working set did to the global
    // standard remains.
    CVesStdSetting::g_stdSet = CVesStdSetting();
    m_ws.m_structLib.Clear();
    AddGroup(m_ws.m_structLib, "外窗", {{"41", "塑钢中空窗", "2*0*1.00"}, {"42", "铝合金单玻窗", "1*0*1.00"}});
    AddGroup(m_ws.m_structLib, "天窗", {{"43", "天窗一", "3*0*1.00"}});
    // The window SC lives on the construction, the rest in the composition below. 0.62
    // deliberately differs from what the composition would give, 0.8 · 0.8 + 0.2 · 0.2 = 0.68, so
    // a cell showing 0.620 was loaded and not computed.
    m_ws.m_structLib.GetStruct(41L, nullptr)->SetSC(0.62);
    // The first window's composition: a frame of a fifth of the area, frame SC 0.2.
    auto* t = new CWinStructTrans(41, 0.71);
    t->m_dFrameAreaRatio = 0.2;
    t->m_dFrameSc = 0.2;
    t->m_dWinSc = 0.8;
    t->m_iGlassLayerNum = 2;
    m_ws.m_winStructTrans.Append(t);
    m_parent.CreateChild(nullptr, 1);
  }
  // Returns the first row whose name matches, or -1. A row number goes stale once a row is
  // inserted above it, so look it up again after adding rows.
  static int RowOf(const CSGrid& grid, const std::string& name) {
    for (int r = 0; r < grid.GetRowCount(); ++r)
      if (grid.GetCellText(r, 0) == name)
        return r;
    return -1;
  }
  // Returns void because ASSERT_TRUE leaves the enclosing function with a plain return.
  void Show(CWinStructGrid& grid) {
    ASSERT_TRUE(grid.Create(&m_parent, 1059, WS_CHILD | WS_VISIBLE));
    grid.MoveWindow(CRect(0, 0, 1000, 500));
  }

  // Declared before m_ws so that it is bound to the global standard before the working set's
  // constructor runs, and outlives the working set too.
  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet};
  TWorkSet m_ws;
  CWnd m_parent;
};

} // namespace

TEST_F(WinGrid, rows_show_their_composition_or_the_defaults) {
  CWinStructPage page(&m_ws);
  CWinStructGrid& grid = page.GetGrid();
  const int known = RowOf(grid, "塑钢中空窗");
  const int plain = RowOf(grid, "铝合金单玻窗");
  ASSERT_GE(known, 0);
  ASSERT_GE(plain, 0);
  EXPECT_EQ(grid.GetCellText(known, grid.GetTransmittanceCol()), "0.710");
  // The grid shows the glazed share, not the stored frame share: 1 − 0.2 = 0.80.
  EXPECT_EQ(grid.GetCellText(known, grid.GetRatioCol()), "0.80");
  EXPECT_EQ(grid.GetCellText(known, grid.GetGlassScCol()), "0.800");
  EXPECT_EQ(grid.GetCellText(known, grid.GetWinScCol()), "0.620");
  EXPECT_EQ(grid.GetCellText(known, grid.GetLayerNumCol()), "2");
  // The default text is "1.0", while a loaded value has three decimals, so the format also tells
  // that no composition was found.
  EXPECT_EQ(grid.GetCellText(plain, grid.GetTransmittanceCol()), "1.0");
  EXPECT_EQ(grid.GetCellText(plain, grid.GetRatioCol()), "1.00");
  EXPECT_EQ(grid.GetCellText(plain, grid.GetLayerNumCol()), "1");
  EXPECT_EQ(grid.GetCol(grid.GetGlassScCol())->GetWidth(), 0) << "without option 4096 the window SC is typed";
  EXPECT_GT(grid.GetCol(grid.GetWinScCol())->GetWidth(), 0);
  ASSERT_NE(CWinStructGrid::RowDataOf(*grid.GetRowPtr(known)), nullptr);
  EXPECT_EQ(CWinStructGrid::RowDataOf(*grid.GetRowPtr(known))->m_trans.m_iGlassLayerNum, 2);
}

// A window whose id is not one whole number is not window 41: its row shows the defaults, never the
// composition of the id its leading digits name, and the page stores no composition for it.
TEST_F(WinGrid, a_window_whose_id_is_not_one_whole_number_takes_no_composition) {
  // In turn: trailing letters, a decimal, a comma, no text at all, and a number too large for a
  // double.
  for (const char* id : {"41abc", "41.0", "4,1", "", "1e400"}) {
    SCOPED_TRACE(id);
    // A fresh copy for each id keeps the odd windows from piling up in m_ws.
    TWorkSet ws(m_ws);
    auto* odd = new TMatStruct("编号不整窗");
    odd->SetIdText(id);
    odd->SetUsageName("外窗");
    odd->GetLayers().Init("2*0*1.00");
    ASSERT_TRUE(ws.m_structLib.Append(odd, "外窗\\编号不整窗", false));
    CWinStructPage page(&ws);
    CWinStructGrid& grid = page.GetGrid();
    const int row = RowOf(grid, "编号不整窗");
    ASSERT_GE(row, 0);
    EXPECT_EQ(grid.GetCellText(row, grid.GetTransmittanceCol()), "1.0");
    EXPECT_EQ(grid.GetCellText(row, grid.GetRatioCol()), "1.00");
    TWorkSet stored(ws);
    stored.m_structLib.Clear();
    page.StorePage(stored);
    // As many compositions as the same page stores without the window: none for it.
    TWorkSet plain(m_ws);
    CWinStructPage plainPage(&plain);
    TWorkSet plainStored(plain);
    plainStored.m_structLib.Clear();
    plainPage.StorePage(plainStored);
    EXPECT_EQ(stored.m_winStructTrans.Length(), plainStored.m_winStructTrans.Length());
    // Counted by hand because a lookup by id returns one entry and would not reveal a second
    // composition stored under 41.
    int forty_one = 0;
    for (int i = 0; i < stored.m_winStructTrans.Length(); ++i)
      forty_one += stored.m_winStructTrans[i].m_id == 41 ? 1 : 0;
    EXPECT_EQ(forty_one, 1);
    ASSERT_NE(stored.GetWinStructTrans(41), nullptr);
    // Still 0.71, so the odd row's default of 1.0 has not overwritten the real window's value.
    EXPECT_DOUBLE_EQ(stored.GetWinStructTrans(41)->m_dTrans, 0.71);
  }
}

TEST_F(WinGrid, values_outside_their_ranges_are_refused_with_their_message) {
  CWinStructPage page(&m_ws);
  CWinStructGrid& grid = page.GetGrid();
  Show(grid);
  const int row = RowOf(grid, "塑钢中空窗");
  struct Case {
    int col;
    const char* text;
    bool taken;
    const char* message;
  };
  // The cases probe the edges: at the top 1.0005 passes and 1.001 does not, so the limit has a
  // tolerance of less than 0.001; at the bottom 0 and 0.0009 are both refused. They run in order
  // on one row, so an accepted value stays for the cases after it.
  const Case cases[] = {
      {grid.GetRatioCol(), "0", false, "玻窗比须介于0到1之间!"},
      {grid.GetRatioCol(), "1.0005", true, nullptr},
      {grid.GetRatioCol(), "1.001", false, "玻窗比须介于0到1之间!"},
      {grid.GetRatioCol(), "-0.5", false, "玻窗比须介于0到1之间!"},
      {grid.GetWinScCol(), "0.0009", false, "遮阳系数须介于0到1之间!"},
      {grid.GetWinScCol(), "1.2", false, "遮阳系数须介于0到1之间!"},
      {grid.GetTransmittanceCol(), "1.5", false, "可见光透射比须介于0到1之间!"},
      {grid.GetTransmittanceCol(), "0.45", true, nullptr},
  };
  for (const Case& c : cases) {
    const std::string before = grid.GetCellText(row, c.col);
    // A new recorder for each case, so the count of boxes starts from zero.
    MessageBoxRecorder boxes;
    const bool entered = grid.EditCell(row, c.col, c.text);
    if (c.taken) {
      EXPECT_TRUE(entered) << c.text;
      EXPECT_TRUE(boxes.Calls().empty()) << c.text;
      // An accepted text stays as typed: "1.0005" is not rounded to the two decimals of a loaded
      // ratio.
      EXPECT_EQ(grid.GetCellText(row, c.col), c.text);
    } else {
      ASSERT_EQ(boxes.Calls().size(), 1u) << c.text;
      EXPECT_EQ(boxes.Calls()[0].text, c.message);
      EXPECT_EQ(boxes.Calls()[0].caption, "提示");
      EXPECT_EQ(grid.GetCellText(row, c.col), before) << c.text;
    }
  }
}

// The number cells' editors take digits only; a text that reaches the grid otherwise (a paste, a
// script) is read whole: refused with the column and the text named, never its leading digits
// ("0.5abc" was 0.5) or 0, and the cell keeps its value.
TEST_F(WinGrid, a_text_that_is_no_number_is_refused_naming_the_column_and_the_text) {
  CWinStructPage page(&m_ws);
  CWinStructGrid& grid = page.GetGrid();
  Show(grid);
  const int row = RowOf(grid, "塑钢中空窗");
  const struct {
    int col;
    const char* text;
    const char* message;
  } cases[] = {
      {grid.GetRatioCol(), "0.5abc", "玻窗比“0.5abc”数值后有多余字符"},
      {grid.GetRatioCol(), "abc", "玻窗比“abc”不是数值"},
      {grid.GetRatioCol(), "", "玻窗比“”不是数值"},
      {grid.GetWinScCol(), "0,5", "窗遮阳系数“0,5”数值后有多余字符"},
      {grid.GetGlassScCol(), "nan", "玻璃遮阳系数“nan”不是有限数值"},
      {grid.GetTransmittanceCol(), "1e400", "可见光透射比“1e400”不是有限数值"},
      {grid.GetTransmittanceCol(), "30度", "可见光透射比“30度”数值后有多余字符"},
      {grid.GetKCol(), "abc", "传热系数(W/m2.K)“abc”不是数值"},
      {grid.GetKCol(), "1,5", "传热系数(W/m2.K)“1,5”数值后有多余字符"},
      {grid.GetKCol(), "1e400", "传热系数(W/m2.K)“1e400”不是有限数值"},
  };
  // The glass SC column is checked as well, although its width is 0 without option 4096.
  for (const auto& c : cases) {
    const std::string before = grid.GetCellText(row, c.col);
    MessageBoxRecorder boxes;
    // Calls the handler directly, since going through the cell editor would filter the text first.
    EXPECT_FALSE(grid.OnModified(*grid.GetCell(row, c.col), c.text)) << c.text;
    ASSERT_EQ(boxes.Calls().size(), 1u) << c.text;
    // The full message is column, quoted text, reason and kept value; for "0.5abc" it ends by
    // naming the old "0.80".
    EXPECT_EQ(boxes.Calls()[0].text, std::string(c.message) + "，保留原值“" + before + "”。");
    EXPECT_EQ(grid.GetCellText(row, c.col), before) << c.text;
  }
}

TEST_F(WinGrid, shading_coefficients_follow_the_glazing_ratio_both_ways_of_the_option) {
  {
    CWinStructPage page(&m_ws);
    CWinStructGrid& grid = page.GetGrid();
    Show(grid);
    const int row = RowOf(grid, "塑钢中空窗");
    ASSERT_TRUE(grid.EditCell(row, grid.GetRatioCol(), "0.7"));
    // The ratio is edited first because the glass SC is derived from the frame share it leaves, 1
    // − 0.7 = 0.3.
    ASSERT_TRUE(grid.EditCell(row, grid.GetWinScCol(), "0.5"));
    // SCg = (SC − f·SCf) / (1 − f), f the frame's share of the area.
    const double f = 0.3, frameSc = 0.2;
    // (0.5 − 0.3 · 0.2) / 0.7 = 0.628571. The cell holds these six digits, the row data the full
    // value, hence the tolerance of 1e-12 below.
    const double glass = (0.5 - f * frameSc) / (1 - f);
    EXPECT_EQ(grid.GetCellText(row, grid.GetGlassScCol()), StrFormat("%g", glass));
    const CWinStructTrans& t = CWinStructGrid::RowDataOf(*grid.GetRowPtr(row))->m_trans;
    EXPECT_NEAR(t.m_dWinSc, glass, 1e-12);
    EXPECT_NEAR(t.m_dFrameAreaRatio, f, 1e-12);
    // The grid's window is a child of this parent and goes with it; the second page then gets a
    // fresh parent for its own grid.
    m_parent.DestroyWindow();
    m_parent.CreateChild(nullptr, 1);
  }
  CVesStdSetting::g_stdSet.SetOtherExtFlag(4096, 1);
  // The first page was not stored, so this one loads the original composition again, with glass SC
  // 0.8 and frame share 0.2.
  CWinStructPage page(&m_ws);
  CWinStructGrid& grid = page.GetGrid();
  Show(grid);
  EXPECT_EQ(grid.GetCol(grid.GetWinScCol())->GetWidth(), 0);
  const int row = RowOf(grid, "塑钢中空窗");
  // The glass SC is kept and the window's follows: (1 − f)·SCg + f·SCf.
  ASSERT_TRUE(grid.EditCell(row, grid.GetRatioCol(), "0.6"));
  // 0.48 + 0.08 = 0.56, replacing the loaded 0.62.
  EXPECT_EQ(grid.GetCellText(row, grid.GetWinScCol()), StrFormat("%g", 0.6 * 0.8 + 0.4 * 0.2));
  ASSERT_TRUE(grid.EditCell(row, grid.GetGlassScCol(), "0.5"));
  // 0.30 + 0.08 = 0.38; the ratio of 0.6 from the previous edit still applies.
  EXPECT_EQ(grid.GetCellText(row, grid.GetWinScCol()), StrFormat("%g", 0.6 * 0.5 + 0.4 * 0.2));
}

TEST_F(WinGrid, a_new_row_gets_a_composition_and_compositions_are_stored_with_the_windows) {
  CWinStructPage page(&m_ws);
  CWinStructGrid& grid = page.GetGrid();
  Show(grid);
  const int before = m_ws.m_winStructTrans.Length();
  grid.SelectRow(RowOf(grid, "天窗一"));
  // Command 1 adds a row directly below the selected one, which is why the skylight is selected
  // first and the new row is looked up at its index plus one.
  grid.SendMessage(WM_COMMAND, 1, 0);
  const int made = RowOf(grid, "天窗一") + 1;
  const std::string id = grid.GetCellText(made, 1);
  ASSERT_EQ(grid.GetCellText(made, 0), "新构造" + id);
  EXPECT_EQ(grid.GetCellText(made, grid.GetWinScCol()), "1.000");
  EXPECT_EQ(grid.GetCellText(made, grid.GetLayerNumCol()), "2");
  EXPECT_EQ(grid.GetCellText(made, grid.GetTransmittanceCol()), "1.000");
  const CWinRowData* data = CWinStructGrid::RowDataOf(*grid.GetRowPtr(made));
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->m_trans.m_iDataMode, 1);
  EXPECT_EQ(data->m_trans.m_id, AtoiC(id));
  // The new composition joins the working set at once, before any store.
  EXPECT_EQ(m_ws.m_winStructTrans.Length(), before + 1);

  ASSERT_TRUE(grid.EditCell(RowOf(grid, "塑钢中空窗"), grid.GetTransmittanceCol(), "0.52"));
  // The copy brings the old compositions along and only its constructions are cleared, so the
  // count below shows whether storing replaces the list or appends to it.
  TWorkSet stored(m_ws);
  stored.m_structLib.Clear();
  page.StorePage(stored);
  // Windows 41, 42, 43 and the new one; 42 and 43 had none before and get theirs from their rows.
  EXPECT_EQ(stored.m_winStructTrans.Length(), 4) << "one per window, the old list replaced";
  const CWinStructTrans* kept = stored.GetWinStructTrans(41);
  ASSERT_NE(kept, nullptr);
  EXPECT_DOUBLE_EQ(kept->m_dTrans, 0.52);
  // The frame values come through a store although only the transmittance was edited.
  EXPECT_DOUBLE_EQ(kept->m_dFrameAreaRatio, 0.2);
  EXPECT_DOUBLE_EQ(kept->m_dFrameSc, 0.2);
  ASSERT_NE(stored.GetWinStructTrans(AtoiC(id)), nullptr);
  const TMatStruct* sky = stored.m_structLib.GetStruct(43L, nullptr);
  ASSERT_NE(sky, nullptr);
  EXPECT_EQ(sky->GetLayers().Format(), "3*0*1.00");
  EXPECT_NEAR(stored.m_structLib.GetStruct(41L, nullptr)->GetSC(), 0.62, 1e-9);
}
