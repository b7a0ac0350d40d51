// OpeningTableTest.cpp - the external window table: facade blocks with their totals and merges on
// drawn buildings, the standard's flag 4096 put back, the table shown in a grid, and the command's
// preview placing the table or leaving the drawing as it was.
#include "openings/CDlgOpeningTable.h"
#include "openings/CGridFromQelTable.h"
#include "openings/COpeningTbl.h"
#include "tools/SetupBuildingForCalc.h"

#include "options/envelope/support/EnvelopeFixture.h"

#include "foundation/DrawingTables.h"
#include "model/SEBuilding.h"
#include "settings/CVesStdSetting.h"

#include "cad/AcDbEntity.h"
#include "cad/AcDbObject.h"
#include "cad/EdResponder.h"
#include "cad/EdScriptResponder.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/TDbSheet.h"

#include "ui/CUiResources.h"
#include "ui/CUiResponder.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"

#include "base/AdsOut.h"

#include "support/ScopedGlobals.h"

#include <memory>

namespace {

class OpeningTable : public EnvelopeDrawing {
protected:
  std::unique_ptr<TDbSheet> Build() {
    SEBuilding building;
    AdsOutCapture quiet;
    EXPECT_EQ(SetupBuildingForCalc(building), 1) << quiet.Text();
    COpeningTbl table(&building);
    return std::unique_ptr<TDbSheet>(table.BuildSheet());
  }
  int Sheets() {
    std::vector<AcDbObjectId> ids;
    GetEntityFromDatabase(ids);
    int n = 0;
    for (const AcDbObjectId& id : ids) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk)
        continue;
      n += TDbSheet::cast(e) != nullptr;
      e->close();
    }
    return n;
  }
  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet};
};

// Three window types on the south wall: C1 twice (1.2 x 1.5 m), C2 (1.5 x 1.5 m), C3 (0.9 x 1.5 m).
const std::vector<EnvelopeDrawing::SWindow> kSouthWindows = {
    {EnvelopeDrawing::kSouth, 1500, 1200, "C1"}, {EnvelopeDrawing::kSouth, 4500, 1200, "C1"},
    {EnvelopeDrawing::kSouth, 7500, 1500, "C2"}, {EnvelopeDrawing::kSouth, 10500, 900, "C3"}};

} // namespace

// All windows south: one block "南向" with its total, merged over its three rows; the table has one
// row more than window rows (its column head); the flag 4096 of the standard is back as it was.
TEST_F(OpeningTable, windows_all_south_give_one_merged_block_and_the_flag_comes_back) {
  DrawRoom(kSouthWindows);
  for (int flag : {1, 0}) {
    CVesStdSetting::g_stdSet.SetOtherFlag(COpeningTbl::kStatOffFlag, flag);
    std::unique_ptr<TDbSheet> sheet = Build();
    EXPECT_EQ(CVesStdSetting::g_stdSet.HasOtherFlag(COpeningTbl::kStatOffFlag), flag != 0);
    ASSERT_TRUE(sheet) << "the windows are counted with the flag off, whatever it was";
    ASSERT_EQ(sheet->GetRowCount(), 4);
    ASSERT_EQ(sheet->GetColCount(), 7);
    EXPECT_EQ(sheet->GetTitle(), "外窗表");
    EXPECT_EQ(sheet->GetColHead(), 1);
    const std::vector<std::string> heads = {"朝向", "编号", "尺寸", "楼层", "数量", "单个面积", "合计面积"};
    for (int c = 0; c < 7; ++c)
      EXPECT_EQ(sheet->GetHeadText(c), heads[static_cast<size_t>(c)]);
    // 2 x 1.8 + 2.25 + 1.35 m².
    EXPECT_EQ(sheet->GetText(1, 0), "南向\n7.20");
    const std::vector<std::vector<std::string>> rows = {
        {"C1", "1.20×1.50", "2", "1.80", "3.60"}, {"C2", "1.50×1.50", "1", "2.25", "2.25"}, {"C3", "0.90×1.50", "1", "1.35", "1.35"}};
    for (int r = 0; r < 3; ++r) {
      const auto& want = rows[static_cast<size_t>(r)];
      EXPECT_EQ(sheet->GetText(r + 1, 1), want[0]);
      EXPECT_EQ(sheet->GetText(r + 1, 2), want[1]);
      EXPECT_FALSE(sheet->GetText(r + 1, 3).empty()) << "the storeys";
      EXPECT_EQ(sheet->GetText(r + 1, 4), want[2]);
      EXPECT_EQ(sheet->GetText(r + 1, 5), want[3]);
      EXPECT_EQ(sheet->GetText(r + 1, 6), want[4]);
    }
    ASSERT_EQ(sheet->GetMerges().size(), 1u);
    EXPECT_EQ(sheet->GetMerges()[0], (TDbSheet::Merge{1, 0, 3, 0}));
  }
}

// A north window adds the block "北向" after the south one, of one row and not merged; a building
// without external windows gives no table.
TEST_F(OpeningTable, a_block_of_one_row_is_not_merged_and_no_window_gives_no_table) {
  std::vector<SWindow> windows = kSouthWindows;
  windows.push_back({kNorth, 6000, 1200, "C4"});
  DrawRoom(windows);
  std::unique_ptr<TDbSheet> sheet = Build();
  ASSERT_TRUE(sheet);
  ASSERT_EQ(sheet->GetRowCount(), 5);
  EXPECT_EQ(sheet->GetText(1, 0), "南向\n7.20");
  EXPECT_EQ(sheet->GetText(4, 0), "北向\n1.80");
  EXPECT_EQ(sheet->GetText(4, 1), "C4");
  EXPECT_EQ(sheet->GetMerges().size(), 1u) << "only the south block";
  EXPECT_EQ(sheet->FindMerge(4, 0), nullptr);
}

TEST_F(OpeningTable, a_building_without_windows_gives_no_table) {
  DrawRoom({});
  EXPECT_EQ(Build(), nullptr);
}

// The grid shows the table's head as its header and the other rows as rows, each column 5 pixels
// per millimetre rounded half away from zero, and the merged ranges as merged cells; a table
// without a head shows all its rows and no header.
TEST(GridFromQelTable, the_grid_shows_heads_widths_cells_and_merges) {
  TDbSheet sheet;
  ASSERT_TRUE(InitQelTable(sheet, 4, 2, "表"));
  sheet.SetColHead(1);
  sheet.SetText(0, 0, "朝向");
  sheet.SetText(0, 1, "编号");
  sheet.SetText(1, 0, "南向\n7.20");
  sheet.SetText(2, 1, "C2");
  sheet.SetColumnWidth(1, 10.5); // 52.5 pixels: 53
  ASSERT_EQ(sheet.MergeCells(1, 0, 3, 0), Acad::eOk);
  CGridFromQelTable grid(&sheet);
  EXPECT_TRUE(grid.HasHeaderCtrl());
  ASSERT_EQ(grid.GetColumnCount(), 2);
  EXPECT_EQ(grid.GetCol(0)->GetName(), "朝向");
  EXPECT_EQ(grid.GetCol(0)->GetWidth(), 100);
  EXPECT_EQ(grid.GetCol(1)->GetWidth(), 53);
  ASSERT_EQ(grid.GetRowCount(), 3);
  EXPECT_EQ(grid.GetCellText(0, 0), "南向\n7.20");
  EXPECT_EQ(grid.GetCellText(1, 1), "C2");
  ASSERT_EQ(grid.GetMergeCells().size(), 1u);
  const CMergeCell& m = grid.GetMergeCells()[0];
  EXPECT_EQ(grid.IndexOf(m.m_pRow), 0);
  EXPECT_EQ(m.m_nRows, 3);
  EXPECT_EQ(m.m_nCol, 0);
  EXPECT_EQ(m.m_nCols, 1);
  EXPECT_TRUE(grid.IsReadOnly());

  sheet.SetColHead(0);
  CGridFromQelTable plain(&sheet);
  EXPECT_FALSE(plain.HasHeaderCtrl());
  ASSERT_EQ(plain.GetRowCount(), 4);
  EXPECT_EQ(plain.GetCellText(0, 1), "编号");
  EXPECT_EQ(plain.IndexOf(plain.GetMergeCells().at(0).m_pRow), 1);
}

// "MCB1": "关闭" and the close box leave the drawing as it was; "插入图中" places the table at the
// point given.
TEST_F(OpeningTable, the_preview_places_the_table_only_when_asked) {
  DrawRoom(kSouthWindows);
  CUiResourceScope resources("ProjectOptions");
  AdsOutCapture quiet;
  for (const char* close : {"Cancel\n", "close\n"}) {
    CUiTextLines lines(close);
    CUiScriptResponder dialogs(lines);
    CUiResponderScope scope(&dialogs);
    CmdOpeningTable();
    EXPECT_EQ(dialogs.Errors(), 0);
    EXPECT_EQ(Sheets(), 0) << close;
  }
  CUiTextLines lines("show\nOK\n");
  CUiScriptResponder dialogs(lines);
  CUiResponderScope scope(&dialogs);
  EdScriptResponder points("20000,0\n");
  EdResponderScope pointScope(&points);
  CmdOpeningTable();
  EXPECT_EQ(dialogs.Errors(), 0);
  EXPECT_EQ(Sheets(), 1);
  EXPECT_NE(quiet.Text().find("dialog 10020 \"外窗表\""), std::string::npos) << quiet.Text();
}
