// WinRadCalcTest.cpp - the window irradiation results: the tree built from a model whose windows
// hold results set here, the result grid's rows, units and column widths, and the drawing left as
// it was after a row was shown in it.
#include "tools/CDlgWinRadCalc.h"
#include "tools/CDlgWinRadCalcRes.h"
#include "tools/WinRadCalc.h"

#include "../support/EnvelopeFixture.h"

#include "buildings/BuildingBuilder.h"
#include "model/CommandModel.h"
#include "model/SEBuilding.h"
#include "model/SEMainEnclosure.h"
#include "model/SEOpening.h"
#include "model/SERadRes.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"
#include "model/SEWinRadCalcPara.h"
#include "model/SEWindow.h"
#include "foundation/CivilTime.h"

#include "cad/AcDbDatabase.h"
#include "cad/EdHighlight.h"
#include "cad/EdResponder.h"
#include "cad/EdScriptResponder.h"
#include "draftkernel/CSGridRow.h"
#include "draftkernel/DrawingSpace.h"
#include "ui/CUiResources.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"

#include "CExcelApp.h"
#include "CExcelBook.h"
#include "CExcelSheet.h"
#include "CGridToExcel.h"
#include "office/ExcelApp.h"
#include "office/RunningPrograms.h"
#include "office/Workbook.h"
#include "office/Worksheet.h"

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

// The tests of this file and the names they take from their suite's namespace.
namespace WinRadCalcCases {

using namespace WinRadCalc;

namespace {

// A time goes to the picker's SYSTEMTIME and back and must come out as the same count of seconds.
// The end of summer is also checked field by field, since two conversions with the same mistake
// would cancel out in the round trip.
TEST(WinRadCalcPara, civil_times_round_trip_through_the_pickers) {
  const SEWinRadCalcPara para;
  const SYSTEMTIME summerEnd = CDlgWinRadCalc::ToSystemTime(para.m_tSummerEnd);
  EXPECT_EQ(summerEnd.wYear, 2014);
  EXPECT_EQ(summerEnd.wMonth, 8);
  EXPECT_EQ(summerEnd.wDay, 31);
  EXPECT_EQ(summerEnd.wHour, 23);
  EXPECT_EQ(summerEnd.wMinute, 59);
  EXPECT_EQ(summerEnd.wSecond, 59);
  // The moment in 1969 is added to the four defaults because a count of seconds from 1970 would be
  // negative there, and division that rounds towards zero would then give a wrong day or hour.
  for (std::int64_t t : {para.m_tSummerStart, para.m_tSummerEnd, para.m_tWinterStart, para.m_tWinterEnd,
                         CivilSeconds(1969, 12, 31, 23, 0, 1)})
    EXPECT_EQ(CDlgWinRadCalc::FromSystemTime(CDlgWinRadCalc::ToSystemTime(t)), t);
}

// A hand-made tree: one storey, one room with a window of 2 m² and one of area 0.
struct STree {
  // Must stay declared above root: members are built in this order and root is given the address
  // of para.
  SEWinRadCalcPara para;
  CWinRadCalc root{&para};
  // Plain pointers into the tree, which owns both windows through its rooms; they hold only while
  // the tree keeps those windows.
  POpening* big = nullptr;
  POpening* none = nullptr;
  STree() {
    // Each child takes the raw address of its parent. Moving the unique_ptr into a vector later
    // leaves the object where it is, so these addresses stay good.
    auto storey = std::make_unique<PStorey>(1, AcGeMatrix3d());
    auto room = std::make_unique<PRoom>(storey.get(), "", "101", "卧室");
    auto w = std::make_unique<POpening>(room.get(), "", "C1");
    w->m_iOrient = 1;
    w->m_dArea = 2.0;
    // Value i is read back from grid column 3 + i: 100 from column 3, 120 from column 4 and 30
    // from column 8.
    const double values[POpening::kValues] = {100, 120, 40, 60, 10, 30};
    std::copy(std::begin(values), std::end(values), w->m_dValues);
    // Taken before the move, which leaves w null.
    big = w.get();
    room->m_windows.push_back(std::move(w));
    auto z = std::make_unique<POpening>(room.get(), "", "C0");
    // Area and orientation are left as constructed; the tests count on an area of 0 and an empty
    // orientation text here.
    z->m_dValues[0] = 5;
    none = z.get();
    room->m_windows.push_back(std::move(z));
    storey->m_rooms.push_back(std::move(room));
    root.m_storeys.push_back(std::move(storey));
  }
};

// Every test gets a new grid, so columns and unit set in one do not carry over to the next.
class WinRadGrid : public ::testing::Test {
protected:
  CGridWinRadCalcRes m_grid;
};

TEST_F(WinRadGrid, values_per_window_and_per_square_metre) {
  STree t;
  m_grid.SetupColumns(&t.para);
  ASSERT_EQ(m_grid.GetColumnCount(), 9);
  m_grid.ShowNode(t.big);
  ASSERT_EQ(m_grid.GetRowCount(), 1);
  EXPECT_EQ(m_grid.GetCellText(0, 1), "C1");
  EXPECT_EQ(m_grid.GetCellText(0, 2), "南");
  EXPECT_EQ(m_grid.GetCellText(0, 3), "100.00");
  EXPECT_EQ(m_grid.GetCellText(0, 8), "30.00");
  // The rows already shown change with the unit, without another ShowNode: 100 / 2 = 50 and 120 /
  // 2 = 60.
  m_grid.SetUnit(1);
  EXPECT_EQ(m_grid.GetCellText(0, 3), "50.00") << "100 kWh on 2 m²";
  EXPECT_EQ(m_grid.GetCellText(0, 4), "60.00");
  // The room: one row per window, the room's label on each; the area-0 window reads 0.00 per m².
  m_grid.ShowNode(t.root.m_storeys[0]->m_rooms[0].get());
  ASSERT_EQ(m_grid.GetRowCount(), 2);
  EXPECT_EQ(m_grid.GetCellText(0, 0), "101[卧室]");
  EXPECT_EQ(m_grid.GetCellText(1, 0), "101[卧室]");
  EXPECT_EQ(m_grid.GetCellText(1, 3), "0.00");
  EXPECT_EQ(m_grid.GetCellText(1, 2), "") << "a window without host has no orientation";
  // The 5 comes back after having read 0.00, so the unit alters only what is shown and not the
  // value held by the window.
  m_grid.SetUnit(0);
  EXPECT_EQ(m_grid.GetCellText(1, 3), "5.00");
  // The root: a tree row above the storey's row above the window rows.
  m_grid.ShowNode(&t.root);
  // One row for the tree, one for the storey and two for the windows.
  ASSERT_EQ(m_grid.GetRowCount(), 4);
  EXPECT_EQ(m_grid.GetCellText(0, 0), "根节点");
  EXPECT_EQ(m_grid.GetCellText(1, 0), "第1层");
}

TEST_F(WinRadGrid, seasons_not_computed_have_columns_of_width_0) {
  STree t;
  t.para.m_i1 = 0;
  t.para.m_i2 = 1;
  t.para.m_i3 = 0;
  m_grid.SetupColumns(&t.para);
  ASSERT_EQ(m_grid.GetColumnCount(), 9);
  // Only the middle flag is set, and of the value columns 3 to 8 only the middle pair, 5 and 6,
  // keeps a width. The column count stays 9, so column numbers do not shift when seasons are left
  // out.
  const int widths[9] = {120, 60, 40, 0, 0, 60, 70, 0, 0};
  for (int c = 0; c < 9; ++c)
    EXPECT_EQ(m_grid.GetCol(c)->GetWidth(), widths[c]) << c;
  m_grid.ShowNode(t.big);
  EXPECT_EQ(m_grid.GetCellText(0, 3), "100.00") << "the hidden columns still hold their values";
  // The export writes the hidden columns too.
  {
    AdsOutCapture quiet;
    CExcelApp app;
    ASSERT_TRUE(app.Initialize());
    CExcelBook book = app.AddBook("");
    CExcelSheet sheet = book.GetSheet(1);
    CGridToExcel sink(sheet, 0, 0);
    sink.GetFrom(static_cast<const CSGrid*>(&m_grid), &m_grid);
  }
  const std::shared_ptr<office::ExcelApp> excel = office::ActiveExcelApp();
  ASSERT_TRUE(excel && excel->ActiveWorkbook());
  office::Worksheet& sheet = excel->ActiveWorkbook()->Sheet(1);
  // The sheet is read from row 1 and column 1, while the grid counts from 0. Numbers are written
  // with two decimals, so 100 is found as "100.00" whether the cell holds a number or text.
  std::vector<std::string> texts;
  for (int row = 1; row <= 3; ++row)
    for (int col = 1; col <= 9; ++col)
      if (const office::SheetCell* c = sheet.Find(row, col))
        texts.push_back(c->value.kind == office::CellValue::Number ? StrFormatC("%.2f", c->value.number) : c->value.text);
  // The two numbers stand in columns 3 and 8, both of width 0. Texts are looked for anywhere in
  // the cells read, not at a fixed place.
  for (const char* text : {"夏季\r\n辐照", "过渡季\r\n无遮挡辐照", "100.00", "30.00"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
  office::QuitAllPrograms();
}

class WinRadTree : public EnvelopeDrawing {};

TEST_F(WinRadTree, built_from_the_model_with_results_set_on_its_windows) {
  {
    // Storey 1: one room of 12 x 6 m with a south and an east window; storey 2: an empty frame.
    BuildingBuilder b(Db());
    // The first frame surrounds the whole room; the second starts at x = 40000, clear of it, and
    // so holds no space.
    b.AddFrame(XPoint(-5000, -5000), XPoint(20000, 15000), "1", 3000);
    b.AddFrame(XPoint(40000, -5000), XPoint(60000, 15000), "2", 3000);
    b.WriteFloorTable();
    const XPoint p0(0, 0), p1(12000, 0), p2(12000, 6000), p3(0, 6000);
    const AcDbObjectId s = b.AddWall(p0, p1, 2, 3000, 240.0, 1);
    const AcDbObjectId e = b.AddWall(p1, p2, 2, 3000, 240.0, 1);
    const AcDbObjectId n = b.AddWall(p2, p3, 2, 3000, 240.0, 1);
    const AcDbObjectId w = b.AddWall(p3, p0, 2, 3000, 240.0, 1);
    b.AddWindow(s, 3000, 1200, 1500, 900, "C1");
    b.AddWindow(e, 3000, 1000, 1500, 900, "C2");
    b.AddSpace(MakeRectPoly(0, 0, 12000, 6000), "房间1", 0, 3000, {s, e, n, w});
  }
  SEBuilding building;
  {
    AdsOutCapture quiet;
    ASSERT_TRUE(SetupCommandModel(building, 2, true));
  }
  // Millimetres become metres before the tree is built, as the areas expected below are in m²:
  // 1200 x 1500 gives 1.2 x 1.5 = 1.8.
  building.UnitConvert(0.001);
  // Results: summer with shading = 100 kWh per window, the rest numbered.
  int windows = 0;
  XList<SEStorey>& storeys = building.GetStoreys();
  for (int s = 0; s < storeys.Length(); ++s)
    for (int i = 0; i < storeys[s].GetSpaces().Length(); ++i) {
      DStack<SEWall>& walls = storeys[s].GetSpaces()[i].GetWalls();
      for (int w = 0; w < walls.Length(); ++w)
        for (int o = 0; o < walls[w]->GetOpenings().Length(); ++o)
          if (auto* window = dynamic_cast<SEWindow*>(&walls[w]->GetOpenings()[o])) {
            window->SetupGrids();
            for (int season = 0; season < 3; ++season)
              if (SERadRes* res = window->GetRadRes(season)) {
                // Each season gets its own pair: 100 and 10, then 1 and 11, then 2 and 12. The
                // tree's values run shaded, unshaded by season, so index 0 must read 100 and index
                // 3, the second season unshaded, 11.
                res->m_dShaded = season == 0 ? 100.0 : season;
                res->m_dUnshaded = 10.0 + season;
              }
            ++windows;
          }
    }
  ASSERT_GT(windows, 0);
  SEWinRadCalcPara para;
  CWinRadCalc root(&para);
  // Comes after the results are set, since the tree takes its values from the windows.
  root.BuildFrom(building);
  ASSERT_EQ(root.m_storeys.size(), 1u) << "the storey without spaces is missing";
  const PStorey& storey = *root.m_storeys[0];
  EXPECT_EQ(storey.Label(), "第1层");
  // The room outline space and the room: the windows belong to the room's walls.
  std::vector<std::string> labels;
  for (const auto& room : storey.m_rooms)
    for (const auto& w : room->m_windows) {
      labels.push_back(w->m_sLabel + ":" + w->OrientText());
      EXPECT_DOUBLE_EQ(w->m_dValues[0], 100.0);
      EXPECT_DOUBLE_EQ(w->m_dValues[3], 11.0);
      EXPECT_NEAR(w->m_dArea, w->m_sLabel == "C1" ? 1.8 : 1.5, 1e-9);
    }
  // Sorted so that the order of rooms and walls does not matter. Comparing the whole list also
  // shows that each window appears once, as a repeat would make a third entry.
  std::sort(labels.begin(), labels.end());
  EXPECT_EQ(labels, (std::vector<std::string>{"C1:南", "C2:东"}));
}

TEST_F(WinRadTree, a_row_shown_in_the_drawing_leaves_nothing_behind) {
  const std::vector<AcDbObjectId> ids = DrawRoom({{kSouth, 3000, 1200, "C1"}});
  SEBuilding building;
  {
    AdsOutCapture quiet;
    ASSERT_TRUE(SetupCommandModel(building, 2, true));
  }
  building.UnitConvert(0.001);
  SEWinRadCalcPara para;
  CWinRadCalc root(&para);
  root.BuildFrom(building);
  ASSERT_FALSE(root.m_storeys.empty());
  // Counted before the grid exists; the later counts are held against this one to show that no
  // entity was added or left.
  std::vector<AcDbObjectId> before;
  GetEntityFromDatabase(before, &Db());
  {
    // The inner block ends the grid's life before the last checks, which are about what its
    // destruction clears.
    CGridWinRadCalcRes grid;
    grid.SetupColumns(&para);
    grid.ShowNode(root.m_storeys[0].get());
    // The first room row with a window.
    int row = -1;
    // Searched by label, so the test does not depend on how many summary rows stand above the
    // window.
    for (int r = 0; r < grid.GetRowCount() && row < 0; ++r)
      if (grid.GetCellText(r, 1) == "C1")
        row = r;
    ASSERT_GE(row, 0);
    // A click marks the room in place: highlighted, its outline drawn on the screen only.
    grid.MarkRow(*grid.GetRowPtr(row));
    EXPECT_EQ(grid.Highlighted().size(), 1u);
    EXPECT_EQ(EdTransientCount(), 1);
    std::vector<AcDbObjectId> marked;
    GetEntityFromDatabase(marked, &Db());
    EXPECT_EQ(marked.size(), before.size());
    // An empty answer and a cancel must end alike: true returned, the prompt shown, no entity
    // added and no highlight left, not even the one from MarkRow.
    for (const char* answer : {"\n", "^C\n"}) {
      EdScriptResponder script(answer);
      EdResponderScope scope(&script);
      AdsOutCapture out;
      EXPECT_TRUE(grid.ShowInDrawing(*grid.GetRowPtr(row), false));
      EXPECT_NE(out.Text().find("<返回>"), std::string::npos);
      std::vector<AcDbObjectId> after;
      GetEntityFromDatabase(after, &Db());
      EXPECT_EQ(after.size(), before.size()) << answer;
      EXPECT_TRUE(EdHighlighted().empty());
    }
    // The window of the row.
    {
      EdScriptResponder script("\n");
      EdResponderScope scope(&script);
      AdsOutCapture out;
      EXPECT_TRUE(grid.ShowInDrawing(*grid.GetRowPtr(row), true));
    }
    // Marked once more because showing the row has cleared the highlight; without a live mark the
    // checks after the block would not test the grid's own clearing.
    grid.MarkRow(*grid.GetRowPtr(row));
  }
  // The grid gone: no highlight, no outline left.
  EXPECT_TRUE(EdHighlighted().empty());
  EXPECT_EQ(EdTransientCount(), 0);
  std::vector<AcDbObjectId> after;
  GetEntityFromDatabase(after, &Db());
  EXPECT_EQ(after.size(), before.size());
}

} // namespace

} // namespace WinRadCalcCases
