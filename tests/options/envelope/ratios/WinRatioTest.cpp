// WinRatioTest.cpp - the window-to-wall ratio dialog on box buildings: the average page against
// areas worked out by hand, repeated storeys, and the per-bay page's storey, display and sort
// choices, the bays the window-ratio check judges with their limits and marks, colours and the room
// shown in the drawing.
#include "ratios/CWinRatioTabDlg.h"

#include "../support/EnvelopeFixture.h"
#include "options/project/OptionsTestSupport.h"
#include "support/ScopedGlobals.h"

#include "buildings/BuildingBuilder.h"
#include "model/SEBuilding.h"
#include "rules/framework/CReportRule.h"
#include "rules/items/CRWinRatioItem.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"
#include "simulation/ModelBuilders.h"

#include "cad/AcDbDatabase.h"
#include "cad/EdResponder.h"
#include "cad/EdScriptResponder.h"
#include "draftkernel/CSGridRow.h"
#include "draftkernel/CSGridTreeRow.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/TDbSpace.h"
#include "cad/AcDbObject.h"
#include "ui/CComboBox.h"
#include "ui/CDC.h"
#include "ui/CListCtrl.h"
#include "ui/CUiResources.h"
#include "draftkernel/SGlobalSetting.h"

#include "base/AdsOut.h"
#include "office/ExcelApp.h"
#include "office/RunningPrograms.h"
#include "office/WordApp.h"
#include "office/WordDocument.h"
#include "office/Workbook.h"
#include "office/Worksheet.h"
#include "base/StrFormat.h"

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double X = 12000.0, Y = 6000.0, H = 3000.0;

class WinRatio : public EnvelopeDrawing {
protected:
  // One box room of 12 x 6 m, 3 m high, in a storey frame of its own at `x0` (mm) standing for
  // the storeys `floors`, with a window of `southWidth` x 1500 mm in the south wall, one of
  // `eastWidth` x 1500 in the east wall and one of `northWidth` x 1500 in the north wall (0: none).
  void DrawBox(BuildingBuilder& b, double x0, const std::string& floors, double southWidth, double eastWidth,
               int northCatalog = 2, double northWidth = 0) {
    b.AddFrame(XPoint(x0 - 5000, -5000), XPoint(x0 + 20000, 15000), floors, H);
    const XPoint p0(x0, 0), p1(x0 + X, 0), p2(x0 + X, Y), p3(x0, Y);
    const AcDbObjectId s = b.AddWall(p0, p1, 2, H, 240.0, 1);
    const AcDbObjectId e = b.AddWall(p1, p2, 2, H, 240.0, 1);
    const AcDbObjectId n = b.AddWall(p2, p3, northCatalog, H, 240.0, northCatalog == 2 ? 1 : -1);
    const AcDbObjectId w = b.AddWall(p3, p0, 2, H, 240.0, 1);
    if (southWidth > 0)
      b.AddWindow(s, X / 2, southWidth, 1500.0, 900.0, "C1");
    if (eastWidth > 0)
      b.AddWindow(e, Y / 2, eastWidth, 1500.0, 900.0, "C2");
    if (northWidth > 0)
      b.AddWindow(n, X / 2, northWidth, 1500.0, 900.0, "C3");
    const std::vector<AcDbObjectId> walls = {s, e, n, w};
    const AcDbObjectId room = b.AddSpace(MakeRectPoly(x0, 0, X, Y), "房间", 0, H, walls);
    TDbSpace* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, room, AcDb::kForWrite), Acad::eOk);
    space->SetNumber("房间" + floors);
    space->close();
    XPoly2D outline = MakeRectPoly(x0, 0, X, Y);
    outline.Reverse();
    b.AddSpace(outline, "楼层轮廓", 1, H, walls);
  }
  // Builds the model and opens the dialog modeless on it.
  void Open() {
    m_building = std::make_unique<SEBuilding>();
    {
      AdsOutCapture quiet;
      ASSERT_TRUE(InitBuilding(*m_building, m_modelWs));
    }
    EnsureWinRatioTemplates();
    m_dlg = std::make_unique<CWinRatioTabDlg>(m_building.get());
    ASSERT_TRUE(m_dlg->Create(CWinRatioTabDlg::IDD, nullptr));
  }
  void TearDown() override {
    if (m_dlg && m_dlg->IsWindow())
      m_dlg->DestroyWindow();
    m_dlg.reset();
    m_building.reset();
    EnvelopeDrawing::TearDown();
  }
  std::vector<std::string> Row(int row) {
    std::vector<std::string> cells;
    for (int c = 0; c < 4; ++c)
      cells.push_back(m_dlg->AveragePage().List().GetItemText(row, c));
    return cells;
  }
  // The room codes under each group row of page 2, as "南:房间1,房间2".
  std::vector<std::string> Groups() {
    std::vector<std::string> out;
    CSpcCqmjGrid& grid = m_dlg->RoomPage().Grid();
    for (int r = 0; r < grid.GetRootCount(); ++r) {
      CSGridTreeRow* group = grid.GetRootRow(r)->AsTreeRow();
      std::string line = group->GetText(0) + ":";
      for (int c = 0; c < group->GetChildNum(); ++c)
        line += (c ? "," : "") + group->GetChildRow(c)->GetText(0);
      out.push_back(line);
    }
    return out;
  }
  CUiResourceScope m_resources{"ProjectOptions"};
  TWorkSet m_modelWs;
  std::unique_ptr<SEBuilding> m_building;
  std::unique_ptr<CWinRatioTabDlg> m_dlg;
};

TEST_F(WinRatio, average_page_against_areas_worked_out_by_hand) {
  BuildingBuilder b(Db());
  DrawBox(b, 0, "1", 1200, 1000);
  b.WriteFloorTable();
  Open();
  // Walls on their axes: south and north 12 m x 3 m, east and west 6 m x 3 m. Windows 1.2 x 1.5
  // south and 1.0 x 1.5 east.
  EXPECT_EQ(Row(0), (std::vector<std::string>{"东", "1.500", "18.000", "0.083"}));
  EXPECT_EQ(Row(1), (std::vector<std::string>{"南", "1.800", "36.000", "0.050"}));
  EXPECT_EQ(Row(2), (std::vector<std::string>{"西", "0.000", "18.000", "0.000"}));
  EXPECT_EQ(Row(3), (std::vector<std::string>{"北", "0.000", "36.000", "0.000"}));
  // 3.3 / 108 = 0.03056.
  EXPECT_EQ(Row(4), (std::vector<std::string>{"平均", "3.300", "108.000", "0.031"}));
  EXPECT_EQ(Row(5)[0], "屋顶");
  EXPECT_EQ(Row(5)[1], "0.000");
  EXPECT_EQ(Row(5)[3], "0.000");
  EXPECT_EQ(Row(5)[2], "72.000") << "the roof over the 12 x 6 m room";
  // Every cell on pale cyan, as the list itself.
  CListCtrl& list = m_dlg->AveragePage().List();
  EXPECT_EQ(list.GetBkColor(), RGB(221, 255, 255));
  for (int row = 0; row < 6; ++row)
    for (int col = 0; col < 4; ++col) {
      COLORREF text = 0, back = 0;
      ASSERT_TRUE(list.GetPaintColors(row, col, text, back));
      EXPECT_EQ(back, RGB(221, 255, 255)) << row << "," << col;
      EXPECT_EQ(text, GetSysColor(COLOR_WINDOWTEXT)) << row << "," << col;
    }
}

TEST_F(WinRatio, an_orientation_without_wall_area_has_the_ratio_0) {
  BuildingBuilder b(Db());
  // The north wall an interior one: no exterior wall faces north.
  DrawBox(b, 0, "1", 1200, 0, 1);
  b.WriteFloorTable();
  Open();
  EXPECT_EQ(Row(3), (std::vector<std::string>{"北", "0.000", "0.000", "0.000"}));
  EXPECT_EQ(Row(1)[3], "0.050");
}

TEST_F(WinRatio, a_storey_standing_for_three_counts_three_times_except_on_the_roof_row) {
  BuildingBuilder b(Db());
  DrawBox(b, 0, "1~3", 1200, 0);
  b.WriteFloorTable();
  Open();
  EXPECT_EQ(Row(1), (std::vector<std::string>{"南", "5.400", "108.000", "0.050"}));
  EXPECT_EQ(Row(0), (std::vector<std::string>{"东", "0.000", "54.000", "0.000"}));
  double window = 0, wall = 0, ratio = 0;
  CDlgWinRatio::Figures(*m_building, Vesk::kUp, window, wall, ratio);
  EXPECT_EQ(m_dlg->AveragePage().List().GetItemText(5, 2), StrFormatC("%.3f", wall));
}

TEST_F(WinRatio, rooms_page_by_storey_display_and_sort) {
  BuildingBuilder b(Db());
  // Storeys 1 to 6, each one room; the south window narrows storey by storey.
  for (int s = 1; s <= 6; ++s)
    DrawBox(b, (s - 1) * 40000.0, std::to_string(s), 600.0 * (7 - s), 0);
  b.WriteFloorTable();
  Open();
  auto choose = [&](int id, const std::string& text) {
    auto* combo = dynamic_cast<CComboBox*>(m_dlg->GetDlgItem(id));
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(combo->UserSelect(combo->FindStringExact(-1, text))) << text;
  };
  // Each bay by where it is: its storey and room.
  const auto bays = [](std::initializer_list<int> storeys) {
    std::string line = "南:";
    for (int s : storeys)
      line += (line.size() > 4 ? "," : "") + StrFormat("第%d层 房间%d", s, s);
    return std::vector<std::string>{line};
  };
  EXPECT_EQ(Groups(), bays({1, 2, 3, 4, 5, 6}));
  choose(CWinRatioTabDlg::IDC_STOREY, "3");
  EXPECT_EQ(Groups(), bays({3}));
  // A text a~b keeps storeys a to b - 1.
  m_dlg->RoomPage().Fill(0, "3~6", 0);
  EXPECT_EQ(Groups(), bays({3, 4, 5}));
  m_dlg->RoomPage().Fill(0, "三", 0);
  EXPECT_EQ(Groups(), std::vector<std::string>{"南:"});
  // Without a rule file no bay has a limit: empty limit cells, no ratio marked, and "显示超标"
  // keeps no bay (a ratio is never marked above a limit there is none of).
  choose(CWinRatioTabDlg::IDC_STOREY, CSpcCqmjGrid::kAllStoreys);
  choose(CWinRatioTabDlg::IDC_DISPLAY, "显示超标");
  EXPECT_EQ(Groups(), std::vector<std::string>{"南:"});
  choose(CWinRatioTabDlg::IDC_DISPLAY, "全部显示");
  CSpcCqmjGrid& grid = m_dlg->RoomPage().Grid();
  ASSERT_EQ(grid.GetColumnCount(), 5);
  EXPECT_EQ(grid.GetCellText(1, 4), "");
  const CSGridCell* ratio = grid.GetCell(1, 3);
  ASSERT_NE(ratio, nullptr);
  EXPECT_EQ(grid.GetTextColor(*ratio), RGB(0, 0, 0));
  // Room rows carry their outline: blue number with its tip.
  const CSGridCell* number = grid.GetCell(1, 0);
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(grid.GetTextColor(*number), RGB(0, 0, 255));
  std::string tip;
  EXPECT_TRUE(grid.OnCellTip(1, 0, tip));
  EXPECT_EQ(tip, "双击可查看对应图形位置");
  // Sorted by ratio: the widest window (storey 1) last.
  choose(CWinRatioTabDlg::IDC_SORT, "按窗墙比值");
  EXPECT_EQ(Groups(), bays({6, 5, 4, 3, 2, 1}));
  choose(CWinRatioTabDlg::IDC_SORT, "按房间编号");
  EXPECT_EQ(Groups(), bays({1, 2, 3, 4, 5, 6}));
}

TEST_F(WinRatio, a_room_shown_in_the_drawing_leaves_nothing_behind) {
  BuildingBuilder b(Db());
  DrawBox(b, 0, "1", 1200, 0);
  b.WriteFloorTable();
  Open();
  std::vector<AcDbObjectId> before;
  GetEntityFromDatabase(before, &Db());
  CSpcCqmjGrid& grid = m_dlg->RoomPage().Grid();
  ASSERT_GE(grid.GetRowCount(), 2);
  for (const char* answer : {"\n", "^C\n", "任意\n"}) {
    EdScriptResponder script(answer);
    EdResponderScope scope(&script);
    AdsOutCapture out;
    EXPECT_TRUE(grid.ShowRoom(*grid.GetRowPtr(1)));
    EXPECT_NE(out.Text().find("<返回>"), std::string::npos);
    std::vector<AcDbObjectId> after;
    GetEntityFromDatabase(after, &Db());
    EXPECT_EQ(after.size(), before.size()) << answer;
    EXPECT_TRUE(m_dlg->IsWindowVisible());
  }
  // A group row has no room to show.
  EXPECT_FALSE(grid.ShowRoom(*grid.GetRowPtr(0)));
}

TEST_F(WinRatio, the_page_shown_last_is_remembered_and_the_sort_starts_over) {
  BuildingBuilder b(Db());
  DrawBox(b, 0, "1", 1200, 0);
  b.WriteFloorTable();
  Open();
  m_dlg->ShowPage(1);
  EXPECT_EQ(m_dlg->GetDlgItem(CWinRatioTabDlg::IDC_PLACE)->GetText(), "导出Word");
  EXPECT_TRUE(m_dlg->GetDlgItem(CWinRatioTabDlg::IDC_SORT)->IsWindowVisible());
  CWinRatioTabDlg::s_sort = 1;
  m_dlg->DestroyWindow();
  m_dlg = std::make_unique<CWinRatioTabDlg>(m_building.get());
  EXPECT_EQ(CWinRatioTabDlg::s_sort, 0);
  ASSERT_TRUE(m_dlg->Create(CWinRatioTabDlg::IDD, nullptr));
  EXPECT_EQ(m_dlg->CurrentPage(), 1);
  EXPECT_FALSE(m_dlg->AveragePage().IsWindowVisible());
  m_dlg->ShowPage(0);
  EXPECT_EQ(m_dlg->GetDlgItem(CWinRatioTabDlg::IDC_PLACE)->GetText(), "插入图中");
  EXPECT_FALSE(m_dlg->GetDlgItem(CWinRatioTabDlg::IDC_SORT)->IsWindowVisible());
}

TEST_F(WinRatio, exports_of_an_empty_grid_do_nothing) {
  BuildingBuilder b(Db());
  DrawBox(b, 0, "1", 0, 0);
  b.WriteFloorTable();
  Open();
  EXPECT_EQ(m_dlg->RoomPage().Grid().GetRowCount(), 0);
  EXPECT_FALSE(m_dlg->RoomPage().ExportToExcel());
  EXPECT_FALSE(m_dlg->RoomPage().ExportToWord());
}

} // namespace

namespace {

TEST_F(WinRatio, the_room_table_goes_to_a_landscape_document_and_a_workbook) {
  BuildingBuilder b(Db());
  DrawBox(b, 0, "1", 1200, 1000);
  b.WriteFloorTable();
  Open();
  CSpcCqmjGrid& grid = m_dlg->RoomPage().Grid();
  ASSERT_GT(grid.GetRowCount(), 0);
  {
    AdsOutCapture quiet;
    ASSERT_TRUE(m_dlg->RoomPage().ExportToWord()) << quiet.Text();
    ASSERT_TRUE(m_dlg->RoomPage().ExportToExcel()) << quiet.Text();
  }
  const std::shared_ptr<office::WordApp> word = office::ActiveWordApp();
  ASSERT_TRUE(word && word->ActiveDocument());
  office::Document& doc = *word->ActiveDocument();
  EXPECT_NE(doc.SectionXml().find("w:orient=\"landscape\""), std::string::npos);
  EXPECT_EQ(doc.Text().rfind("开间窗墙比", 0), 0u) << doc.Text();
  EXPECT_EQ(doc.TableCount(), 1);
  EXPECT_NE(doc.Text().find("房间1"), std::string::npos) << doc.Text();
  const std::shared_ptr<office::ExcelApp> excel = office::ActiveExcelApp();
  ASSERT_TRUE(excel && excel->ActiveWorkbook());
  office::Worksheet& sheet = excel->ActiveWorkbook()->Sheet(1);
  EXPECT_EQ(sheet.Name(), "开间窗墙比");
  bool found = false;
  std::string seen;
  for (int row = 0; row <= grid.GetRowCount() + 2 && !found; ++row)
    for (int col = 0; col <= grid.GetColumnCount() && !found; ++col)
      if (const office::SheetCell* c = sheet.Find(row, col)) {
        found = c->value.text.find("房间1") != std::string::npos; // tree rows carry their marks
        seen += c->value.text + "|";
      }
  EXPECT_TRUE(found) << seen;
  office::QuitAllPrograms();
}

} // namespace

namespace {

// The page lists the bays the window-ratio check judges, every orientation of a room: a room with a
// south window (1.2 x 1.5 m on 36 m², 0.05) and a north one 7.296 m wide (10.944 / 36 = 0.304, above a
// north limit of 0.30 that reads the same at two decimals). Each bay is listed with its room, areas,
// ratio and limit; the failing north bay reads 0.304, is marked red and is what "显示超标" keeps, as
// the check's own per-bay rows judge it.
TEST_F(WinRatio, the_rooms_page_lists_the_bays_the_check_judges_with_their_limits) {
  optionstest::TempFolder root;
  root.WriteCp936("SYS/STD/t.std", "[节能评估]\n规定指标=r.rul\n");
  root.WriteCp936("SYS/STD/r.rul", "RK-VESK-STD VERSION 1\n"
                                   "ITEM WinRatio \"窗墙面积比\" {\n"
                                   "  DECLARE \"窗墙比-南向\" AS RS PREC 2; DECLARE \"窗墙比-北向\" AS RN PREC 2;\n"
                                   "  DECLARE \"开间窗墙比-南向\" AS BS PREC 2; DECLARE \"开间窗墙比-北向\" AS BN PREC 2;\n"
                                   "  DECLARE \"限值-窗墙比-南向\" LS PREC 2; DECLARE \"限值-窗墙比-北向\" LN PREC 2;\n"
                                   "  LS = 0.50; LN = 0.30;\n"
                                   "  VALIDATE { REQ = 2; TradeOff = 0; DESC = \"各开间窗墙比\"; }\n"
                                   "}\n");
  const ScopedAppRoot appRoot(root.Path() + "/");
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet);
  ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(root.File("SYS/STD/t.std")));
  ScopedValue<int> product(archSet.m_nProductKind, 5); // the working set's own standard is in force
  m_ws.SetStdName("t");
  BuildingBuilder b(Db());
  DrawBox(b, 0, "1", 1200, 0, 2, 7296);
  b.WriteFloorTable();
  Open();
  CSpcCqmjGrid& grid = m_dlg->RoomPage().Grid();
  ASSERT_TRUE(grid.JudgedByCheck());

  // The check's own verdict on the bays of the same model: its per-bay rows.
  CReportRuleScope scope;
  ASSERT_TRUE(InitReportRule(false));
  auto* item = dynamic_cast<CRWinRatioItem*>(scope.Get()->GetItemByEnKey("WinRatio"));
  ASSERT_NE(item, nullptr);
  scope.Get()->Evaluate(*m_building);
  CRItemCheckList rows;
  EXPECT_EQ(item->Validate(rows, m_building.get()), Vesk::kCheckFailed);
  std::string northRow;
  for (int i = 0; i < rows.Length(); ++i)
    if (rows[i].m_sTitle == "窗墙面积比\\开间\\北向")
      northRow = rows[i].m_sResult;
  EXPECT_EQ(northRow, "不满足");

  EXPECT_EQ(Groups(), (std::vector<std::string>{"南:第1层 房间1", "北:第1层 房间1"}));
  const auto cells = [&](int row) {
    std::vector<std::string> out;
    for (int c = 0; c < 5; ++c)
      out.push_back(grid.GetCellText(row, c));
    return out;
  };
  // Rows: 0 south group, 1 its bay, 2 north group, 3 its bay (areas in m², the wall 12 m x 3 m).
  EXPECT_EQ(cells(1), (std::vector<std::string>{"第1层 房间1", "1.80", "36.00", "0.05", "0.50"}));
  EXPECT_EQ(cells(3), (std::vector<std::string>{"第1层 房间1", "10.94", "36.00", "0.304", "0.30"}));
  EXPECT_EQ(grid.GetTextColor(*grid.GetCell(1, 3)), RGB(0, 0, 0));
  EXPECT_EQ(grid.GetTextColor(*grid.GetCell(3, 3)), RGB(255, 0, 0));
  // The page's bays are the check's, verdicts included.
  ASSERT_EQ(grid.Bays().size(), item->GetBays().size());
  for (size_t i = 0; i < grid.Bays().size(); ++i) {
    EXPECT_EQ(grid.Bays()[i].Where(), item->GetBays()[i].Where());
    EXPECT_EQ(grid.Bays()[i].m_iOrient, item->GetBays()[i].m_iOrient);
    EXPECT_EQ(grid.Bays()[i].m_bOk, item->GetBays()[i].m_bOk);
  }
  m_dlg->RoomPage().Fill(0, CSpcCqmjGrid::kAllStoreys, 1);
  EXPECT_EQ(Groups(), (std::vector<std::string>{"南:", "北:第1层 房间1"}));
}

// A rule file that judges no bays but gives room ratio limits: the page lists the building's bays
// against them, each judged by its full ratio as the check is, so the north bay at 0.304 fails its
// limit 0.30 (the same at two decimals), reads 0.304, is red and is what "显示超标" keeps.
TEST_F(WinRatio, without_judged_bays_the_rooms_page_judges_the_full_ratio_against_the_room_limits) {
  optionstest::TempFolder root;
  root.WriteCp936("SYS/STD/t.std", "[节能评估]\n规定指标=r.rul\n");
  root.WriteCp936("SYS/STD/r.rul", "RK-VESK-STD VERSION 1\n"
                                   "ITEM SpaceWinRatio \"房间窗墙比\" {\n"
                                   "  DECLARE \"房间窗墙比-南向\" AS RS PREC 2; ATTRIB RS { LIMIT = 0.50; }\n"
                                   "  DECLARE \"房间窗墙比-北向\" AS RN PREC 2; ATTRIB RN { LIMIT = 0.30; }\n"
                                   "  VALIDATE { REQ = 2; TradeOff = 0; DESC = \"房间窗墙比\"; }\n"
                                   "}\n");
  const ScopedAppRoot appRoot(root.Path() + "/");
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet);
  ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(root.File("SYS/STD/t.std")));
  ScopedValue<int> product(archSet.m_nProductKind, 5); // the working set's own standard is in force
  m_ws.SetStdName("t");
  BuildingBuilder b(Db());
  DrawBox(b, 0, "1", 1200, 0, 2, 7296);
  b.WriteFloorTable();
  Open();
  CSpcCqmjGrid& grid = m_dlg->RoomPage().Grid();
  ASSERT_FALSE(grid.JudgedByCheck());
  EXPECT_EQ(Groups(), (std::vector<std::string>{"南:第1层 房间1", "北:第1层 房间1"}));
  EXPECT_EQ(grid.GetCellText(1, 3), "0.05");
  EXPECT_EQ(grid.GetCellText(1, 4), "0.50");
  EXPECT_EQ(grid.GetCellText(3, 3), "0.304");
  EXPECT_EQ(grid.GetCellText(3, 4), "0.30");
  EXPECT_EQ(grid.GetTextColor(*grid.GetCell(1, 3)), RGB(0, 0, 0));
  EXPECT_EQ(grid.GetTextColor(*grid.GetCell(3, 3)), RGB(255, 0, 0));
  m_dlg->RoomPage().Fill(0, CSpcCqmjGrid::kAllStoreys, 1);
  EXPECT_EQ(Groups(), (std::vector<std::string>{"南:", "北:第1层 房间1"}));
}

} // namespace

namespace {

// Where the page takes a bay's limit from, for the rule files a project may have: the check's own bays
// where it judges them; a room ratio item's limits where the rule has one; else the limits of the
// orientations the window-ratio check judges (a rule that judges no bays, as GB 55015-2021's). The
// standard is in force by the installation's switch alone (the library's product kind left as a
// user's installation has it). The room of DrawBox: a south window (0.05) and a north one at 0.304.
TEST_F(WinRatio, the_rooms_page_takes_its_limits_where_the_rule_file_gives_them) {
  const std::string orientItem = "ITEM WinRatio \"窗墙面积比\" {\n"
                                 "  DECLARE \"窗墙比-南向\" AS RS PREC 2; DECLARE \"窗墙比-北向\" AS RN PREC 2;\n"
                                 "  DECLARE \"限值-窗墙比-南向\" LS PREC 2; DECLARE \"限值-窗墙比-北向\" LN PREC 2;\n"
                                 "  LS = 0.50; LN = 0.30;\n"
                                 "  VALIDATE { REQ = 2; TradeOff = 0; DESC = \"窗墙比\"; }\n"
                                 "}\n";
  const std::string roomItem = "ITEM SpaceWinRatio \"房间窗墙比\" {\n"
                               "  DECLARE \"房间窗墙比-南向\" AS RS PREC 2; ATTRIB RS { LIMIT = 0.45; }\n"
                               "  DECLARE \"房间窗墙比-北向\" AS RN PREC 2; ATTRIB RN { LIMIT = 0.35; }\n"
                               "  VALIDATE { REQ = 2; TradeOff = 0; DESC = \"房间窗墙比\"; }\n"
                               "}\n";
  // The window-ratio item's limits are set by the zone the global item works out, as the shipped
  // files set them: the page evaluates the whole rule, as the check does.
  const std::string zonedItem = "ITEM GlbRptItm \"全局\" { DECLARE \"气候子区\" ZONE PREC 0; ZONE = 22; }\n"
                                "ITEM WinRatio \"窗墙面积比\" {\n"
                                "  DECLARE \"窗墙比-南向\" AS RS PREC 2; DECLARE \"窗墙比-北向\" AS RN PREC 2;\n"
                                "  DECLARE \"限值-窗墙比-南向\" LS PREC 2; DECLARE \"限值-窗墙比-北向\" LN PREC 2;\n"
                                "  VALUE_TAB { CASE (ZONE < 20) LN = 0.25; LS = 0.45; CASE (ZONE > 20) LN = 0.30; LS = 0.50; }\n"
                                "  VALIDATE { REQ = 2; TradeOff = 0; DESC = \"窗墙比\"; }\n"
                                "}\n";
  const struct {
    const char* what;
    std::string rule;
    bool inForce;
    const char *south, *north; // the limit cells
    bool northRed;
  } cases[] = {
      {"orientation limits", orientItem, true, "0.50", "0.30", true},
      {"orientation limits set by the zone", zonedItem, true, "0.50", "0.30", true},
      {"room limits before orientation limits", roomItem + orientItem, true, "0.45", "0.35", false},
      {"no standard in force", orientItem, false, "", "", false},
  };
  BuildingBuilder b(Db());
  DrawBox(b, 0, "1", 1200, 0, 2, 7296);
  b.WriteFloorTable();
  m_ws.SetStdName("t");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    optionstest::TempFolder root;
    root.WriteCp936("SYS/STD/t.std", "[节能评估]\n规定指标=r.rul\n");
    root.WriteCp936("SYS/STD/r.rul", "RK-VESK-STD VERSION 1\n" + c.rule);
    const ScopedAppRoot appRoot(root.Path() + "/");
    ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet);
    ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(root.File("SYS/STD/t.std")));
    ScopedValue<int> product(archSet.m_nProductKind, 1);
    const bool wasInForce = veskSet.IsProjectStdInForce();
    veskSet.SetProjectStdInForce(c.inForce);
    if (m_dlg)
      m_dlg->DestroyWindow();
    Open();
    veskSet.SetProjectStdInForce(wasInForce);
    CSpcCqmjGrid& grid = m_dlg->RoomPage().Grid();
    EXPECT_FALSE(grid.JudgedByCheck());
    // Rows: 0 south group, 1 its bay, 2 north group, 3 its bay.
    ASSERT_EQ(Groups(), (std::vector<std::string>{"南:第1层 房间1", "北:第1层 房间1"}));
    EXPECT_EQ(grid.GetCellText(1, 4), c.south);
    EXPECT_EQ(grid.GetCellText(3, 4), c.north);
    EXPECT_EQ(grid.GetCellText(3, 3), c.northRed ? "0.304" : "0.30");
    EXPECT_EQ(grid.GetTextColor(*grid.GetCell(3, 3)), c.northRed ? RGB(255, 0, 0) : RGB(0, 0, 0));
    m_dlg->RoomPage().Fill(0, CSpcCqmjGrid::kAllStoreys, 1);
    EXPECT_EQ(Groups(), (std::vector<std::string>{"南:", c.northRed ? "北:第1层 房间1" : "北:"}));
  }
}

} // namespace
