// OpenAreaCheckGridTest.cpp - the openable-area grid: the columns of the two groupings with the
// widths the user gave them, the result column without an item, the expansion levels and colours.
#include "report/COpenAreaCheckDlg.h"

#include "app/CurWorkSet.h"

#include "draftkernel/CSGridCol.h"
#include "ui/CAcModuleResourceOverride.h"
#include "ui/CUiResponder.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"
#include "draftkernel/CSGridTreeRow.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> Widths(const COpenAreaGrid& g) {
  std::vector<int> w;
  for (int c = 0; c < g.GetColumnCount(); ++c)
    w.push_back(g.GetCol(c)->GetWidth());
  return w;
}

// Storey > room > opening, two of each below the top.
void Tree(COpenAreaGrid& g) {
  CSGridRow* storey = g.AppendRow();
  storey->SetText(0, "1");
  for (int r = 0; r < 2; ++r) {
    CSGridTreeRow* room = g.AppendChildRow(storey);
    room->SetText(0, "room");
    for (int o = 0; o < 2; ++o) {
      CSGridTreeRow* opening = g.AppendChildRow(room);
      opening->SetText(COpenAreaGrid::kColResult, o == 0 ? "不满足" : "满足");
    }
  }
}

} // namespace

TEST(OpenAreaGrid, grouping_switches_columns_and_keeps_user_widths) {
  COpenAreaGrid g;
  ASSERT_EQ(g.GetColumnCount(), 11);
  g.SetColumnsForGrouping();
  EXPECT_EQ(Widths(g), (std::vector<int>{120, 60, 60, 60, 60, 60, 65, 65, 65, 0, 50}));
  g.SetColWidth(5, 90); // the user widens a column shown by storey
  g.SetGrouping(1);
  g.SetColumnsForGrouping();
  EXPECT_EQ(g.GetCol(0)->GetName(), "\r\n户型\\房间\\门窗编号");
  EXPECT_EQ(Widths(g), (std::vector<int>{120, 60, 60, 60, 0, 0, 0, 0, 0, 80, 50}));
  g.SetColWidth(9, 111);
  g.SetGrouping(0);
  g.SetColumnsForGrouping();
  EXPECT_EQ(g.GetCol(0)->GetName(), "\r\n楼层\\房间\\门窗编号");
  EXPECT_EQ(Widths(g), (std::vector<int>{120, 60, 60, 60, 60, 90, 65, 65, 65, 0, 50}));
  g.SetGrouping(1);
  g.SetColumnsForGrouping();
  EXPECT_EQ(g.GetCol(9)->GetWidth(), 111);
}

TEST(OpenAreaGrid, result_column_shrinks_to_one_pixel_without_an_item_and_comes_back) {
  COpenAreaGrid g;
  g.SetColWidth(COpenAreaGrid::kColResult, 70);
  g.ShowResultColumn(false);
  EXPECT_EQ(g.GetCol(COpenAreaGrid::kColResult)->GetWidth(), 1);
  g.ShowResultColumn(false);
  g.ShowResultColumn(true);
  EXPECT_EQ(g.GetCol(COpenAreaGrid::kColResult)->GetWidth(), 70);
}

TEST(OpenAreaGrid, expansion_levels_and_colours_by_depth) {
  COpenAreaGrid g;
  Tree(g);
  const int shown[] = {1, 3, 7};
  for (int level = 0; level <= 2; ++level) {
    g.ExpandAllToLevel(level);
    EXPECT_EQ(g.GetRowCount(), shown[level]) << level;
  }
  // Rows shown: storey, room, opening (failing), opening, room, ...
  EXPECT_EQ(g.GetBackColor(0, 0), COpenAreaGrid::kTopBack);
  EXPECT_EQ(g.GetBackColor(1, 3), COpenAreaGrid::kChildBack);
  EXPECT_EQ(g.GetBackColor(2, 0), COpenAreaGrid::kWhite);
  EXPECT_EQ(g.GetTextColor(2, COpenAreaGrid::kColResult), COpenAreaGrid::kRed);
  EXPECT_EQ(g.GetTextColor(3, COpenAreaGrid::kColResult), 0u);
  EXPECT_EQ(g.GetTextColor(2, 0), 0u);
  EXPECT_FALSE(g.OnBeginMoveCol(2));
}

namespace {

class ProbeOpenAreaDlg : public COpenAreaCheckDlg {
public:
  using COpenAreaCheckDlg::COpenAreaCheckDlg;
  bool OnInitDialog() override {
    const bool done = COpenAreaCheckDlg::OnInitDialog();
    for (int id : {IDC_PRESCRIPTIVE, IDC_PERFORMANCE, IDC_BY_STOREY})
      enabled.push_back(GetDlgItem(id) && GetDlgItem(id)->IsWindowEnabled());
    return done;
  }
  std::vector<bool> enabled;
};

} // namespace

// Without a working set there is no standard name: the rule radios are disabled, the grouping ones
// are not; Enter does not close the dialog.
TEST(OpenAreaCheckDlg, rule_radios_need_a_standard_name) {
  TWorkSet* const previous = GetCurWorkSet();
  SetCurWorkSet(nullptr);
  {
    CAcModuleResourceOverride resources("ComplianceBook");
    ProbeOpenAreaDlg dlg(nullptr);
    CUiTextLines lines("OK\nCancel\n");
    CUiScriptResponder responder(lines);
    CUiResponderScope scope(&responder);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.enabled, (std::vector<bool>{false, false, true}));
  }
  SetCurWorkSet(previous);
}
