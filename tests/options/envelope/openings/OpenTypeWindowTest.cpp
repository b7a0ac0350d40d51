// OpenTypeWindowTest.cpp - the opening-type window driven as a script drives it: one window for
// MCLX, input modes, cell edits with their checks, the pick and template buttons, the orientation
// filter and OK, tips, colours, the selection message and the layout.
#include "OpenTypeFixture.h"

#include "openings/COpenTypeDlg.h"

#include "platform/cad/EdTestScript.h"

#include "model/SEOpening.h"
#include "records/CPrWindow.h"
#include "settings/CCurEnvSetting.h"
#include "app/CurWorkSet.h"

#include "cad/AcDbPolyline.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/PolyConvert.h"
#include "draftkernel/TDbWall.h"
#include "ui/CMenu.h"
#include "ui/CModelessDialog.h"
#include "ui/MessageBoxService.h"

#include "cad/AcApDocManager.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcApDocument.h"
#include "draftkernel/StdLayers.h"
#include "draftkernel/TDbRect.h"
#include "draftkernel/TDbText.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"

#include "base/AdsOut.h"

// The tests of this file and the names they take from their suite's namespace.
namespace OpenTypeWindowCases {

using namespace openingtest;

namespace {

// Applies "in 201 ..." lines as the host does while the window is open; false with the reason.
::testing::AssertionResult In(const std::string& action) {
  std::string error;
  if (!CModelessDialog::ApplyScriptLine("in 201 " + action, error))
    return ::testing::AssertionFailure() << action << ": " << error;
  return ::testing::AssertionSuccess();
}

class OpenTypeWindow : public OpenTypeDrawing {
protected:
  COpenTypeDlg& Open() {
    AdsOutCapture quiet;
    CmdOpenType();
    EXPECT_NE(g_pOpenTypeDlg, nullptr);
    return *g_pOpenTypeDlg;
  }
  COpenTypeGrid& Grid() { return g_pOpenTypeDlg->Grid(); }
  int Row(const std::string& label) {
    for (int i = 0; i < Grid().GetRowCount(); ++i)
      if (Grid().GetCellText(i, COpenTypeGrid::kColLabel) == label)
        return i;
    return -1;
  }
  std::string Cell(const std::string& label, int col) { return Grid().GetCellText(Row(label), col); }
  std::string Edit(const std::string& label, int col, const std::string& text) {
    return "edit 200 " + std::to_string(Row(label)) + " " + std::to_string(col) + " " + text;
  }
};

int OpenWindowsOf201() {
  int n = 0;
  for (CDialog* d : CModelessDialog::OpenDialogs())
    n += d->GetTemplateId() == COpenTypeDlg::IDD ? 1 : 0;
  return n;
}

} // namespace

// MCLX twice leaves one window; a minimised window comes back restored, a hidden one shown.
// Cancel closes it without writing.
TEST_F(OpenTypeWindow, mclx_shows_the_one_window_again_and_cancel_closes_it) {
  Window(Wall(0, 0, TDbWall::kExterior, Side::kRoom, Side::kOutside), 500, 1000, 2000, "C2");
  COpenTypeDlg& dlg = Open();
  ASSERT_TRUE(dlg.IsWindow());
  EXPECT_EQ(dlg.GetText(), "门窗类型");
  Open();
  EXPECT_EQ(g_pOpenTypeDlg, &dlg);
  EXPECT_EQ(OpenWindowsOf201(), 1);
  ASSERT_TRUE(In("minimize"));
  EXPECT_TRUE(dlg.IsIconic());
  Open();
  EXPECT_FALSE(dlg.IsIconic()) << "restored";
  dlg.ShowWindow(SW_HIDE);
  Open();
  EXPECT_TRUE(dlg.IsWindowVisible());
  EXPECT_EQ(OpenWindowsOf201(), 1);

  ASSERT_TRUE(In(Edit("C2", COpenTypeGrid::kColRatio, "0.5")));
  ASSERT_TRUE(In("cancel"));
  EXPECT_EQ(g_pOpenTypeDlg, nullptr);
  EXPECT_EQ(OpenWindowsOf201(), 0);
  EXPECT_EQ(m_ws.m_openingTypes.Length(), 0) << "nothing written";
  EXPECT_EQ(DestroyOpenTypeDlg(), 1) << "no window open";
}

// By ratio (mode 1): a ratio sets the openable area over a count of 1 at full opening; values above
// 1 or below 0 at five decimals are refused with the message and the old text kept.
TEST_F(OpenTypeWindow, a_ratio_sets_the_openable_area_and_is_checked_at_five_decimals) {
  Window(Wall(0, 0, TDbWall::kExterior, Side::kRoom, Side::kOutside), 500, 1000, 2000, "C2"); // 2 m²
  Open();
  MessageBoxRecorder boxes;
  ASSERT_TRUE(In(Edit("C2", COpenTypeGrid::kColRatio, "0.5")));
  EXPECT_EQ(Cell("C2", COpenTypeGrid::kColRatio), "0.5");
  EXPECT_EQ(Cell("C2", COpenTypeGrid::kColLength), "1");
  EXPECT_EQ(Cell("C2", COpenTypeGrid::kColWidth), "1");
  EXPECT_EQ(Cell("C2", COpenTypeGrid::kColFrame), "实际开启100%");
  EXPECT_EQ(Grid().GetCol(COpenTypeGrid::kColLength)->GetWidth(), 0) << "hidden by ratio";
  EXPECT_TRUE(boxes.Calls().empty());

  const struct {
    const char* text;
    bool taken;
  } cases[] = {{"1.0001", false}, {"-0.1", false}, {"-0.000004", true}, {"1.00000", true}, {"0.25", true}};
  for (const auto& c : cases) {
    const std::string before = Cell("C2", COpenTypeGrid::kColRatio);
    boxes.Clear();
    In(Edit("C2", COpenTypeGrid::kColRatio, c.text));
    EXPECT_EQ(Cell("C2", COpenTypeGrid::kColRatio), c.taken ? c.text : before) << c.text;
    ASSERT_EQ(boxes.Calls().size(), c.taken ? 0u : 1u) << c.text;
    if (!c.taken) {
      EXPECT_EQ(boxes.Calls()[0].text, "可开启比例需在0与1之间！");
      EXPECT_EQ(boxes.Calls()[0].caption, "提示");
    }
  }
  EXPECT_EQ(Cell("C2", COpenTypeGrid::kColLength), "0.5") << "0.25 of 2 m²";

  // The gap length: a number not below 0, or a formula.
  boxes.Clear();
  In(Edit("C2", COpenTypeGrid::kColGap, "-1"));
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "缝隙长度不能小于0");
  EXPECT_EQ(Cell("C2", COpenTypeGrid::kColGap), "0");
  ASSERT_TRUE(In(Edit("C2", COpenTypeGrid::kColGap, "3*W+3*H")));
  EXPECT_EQ(Cell("C2", COpenTypeGrid::kColGap), "3*W+3*H");

  // A hostile number typed into the openable share, the glass distance or the gap length: refused,
  // the box naming the column and the text, the cell and the row's other cells as they were.
  const std::pair<int, const char*> columns[] = {{COpenTypeGrid::kColRatio, "开启比例"},
                                                 {COpenTypeGrid::kColGlassDist, "玻璃距离外侧(m)"},
                                                 {COpenTypeGrid::kColGap, "缝隙长度(mm)"}};
  const std::pair<const char*, const char*> hostile[] = {
      {"abc", "不是数值"},     {"1,5", "数值后有多余字符"}, {"", "不是数值"},
      {"nan", "不是有限数值"}, {"1e400", "不是有限数值"},  {"30度", "数值后有多余字符"},
      {"0.25ab", "数值后有多余字符"}};
  for (const auto& [col, field] : columns) {
    const std::string before = Cell("C2", col), length = Cell("C2", COpenTypeGrid::kColLength);
    for (const auto& [text, why] : hostile) {
      boxes.Clear();
      In(Edit("C2", col, text));
      EXPECT_EQ(Cell("C2", col), before) << field << " " << text;
      EXPECT_EQ(Cell("C2", COpenTypeGrid::kColLength), length) << field << " " << text;
      ASSERT_EQ(boxes.Calls().size(), 1u) << field << " " << text;
      EXPECT_EQ(boxes.Calls()[0].text, std::string(field) + "“" + text + "”" + why + "，保留原值“" + before + "”。");
    }
  }
}

// By size (mode 0): the first click shows the area warnings, once until the rows are filled again;
// length, width and frame give the ratio; the ratio itself cannot be edited.
TEST_F(OpenTypeWindow, sizes_give_the_ratio_and_the_warnings_show_once_per_fill) {
  const AcDbObjectId wall = Wall(0, 0, TDbWall::kExterior, Side::kRoom, Side::kOutside);
  Window(wall, 500, 1000, 2000, "C2");
  Window(wall, 2000, 1200, 1500, "C3");
  Window(wall, 3500, 1600, 1500, "C3");
  Open();
  MessageBoxRecorder boxes;
  ASSERT_TRUE(In("press 10149"));
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "编号为 \"C3\" 的多个普通外窗对象有不同面积，程序按 1.8 计算！");
  EXPECT_EQ(boxes.Calls()[0].caption, "警告：");
  EXPECT_EQ(boxes.Calls()[0].type & MB_ICONMASK, MB_ICONEXCLAMATION);
  EXPECT_EQ(g_iOpenTypeInputMode, 0);
  EXPECT_EQ(Grid().GetCol(COpenTypeGrid::kColLength)->GetWidth(), COpenTypeGrid::kLengthWidth);
  ASSERT_TRUE(In("press 10052"));
  ASSERT_TRUE(In("press 10149"));
  EXPECT_EQ(boxes.Calls().size(), 1u) << "not again before the rows are filled anew";
  ASSERT_TRUE(In("select 10250 南"));
  ASSERT_TRUE(In("select 10250 全部"));
  ASSERT_TRUE(In("press 10052"));
  ASSERT_TRUE(In("press 10149"));
  EXPECT_EQ(boxes.Calls().size(), 2u) << "again after a fill";

  ASSERT_TRUE(In(Edit("C2", COpenTypeGrid::kColLength, "1.2")));
  ASSERT_TRUE(In(Edit("C2", COpenTypeGrid::kColWidth, "1")));
  ASSERT_TRUE(In(Edit("C2", COpenTypeGrid::kColFrame, "铝合金框80%")));
  EXPECT_EQ(Cell("C2", COpenTypeGrid::kColRatio), "0.48");
  EXPECT_FALSE(In(Edit("C2", COpenTypeGrid::kColRatio, "0.3"))) << "read-only by size";
}

// The pick buttons of columns 2 and 3: a rectangle drawn with "F", a polygon with "F" "D", a closed
// polyline picked, a distance with "D"; a cancelled pick changes nothing. The window is hidden while
// the user picks.
TEST_F(OpenTypeWindow, picks_give_the_openable_size) {
  const AcDbObjectId wall = Wall(0, 0, TDbWall::kExterior, Side::kRoom, Side::kOutside);
  Window(wall, 500, 1200, 1500, "C18"); // 1.8 m²
  AcDbPolyline* pline = NewPolyline(XPoly2D(XPointList{{0, 20000}, {800, 20000}, {800, 21000}, {0, 21000}}));
  const AcDbObjectId plineId = AddToModelSpace(pline, 1, acdbWorkingDatabase());
  COpenTypeDlg& dlg = Open();
  ASSERT_TRUE(In("press 10149"));
  const std::string button = "cellbutton 200 " + std::to_string(Row("C18")) + " ";
  {
    EdTestScript script("F\n0,0\n600,1500\n");
    ASSERT_TRUE(In(button + "2"));
    EXPECT_EQ(Cell("C18", COpenTypeGrid::kColLength), "0.9");
    EXPECT_EQ(Cell("C18", COpenTypeGrid::kColWidth), "1");
    EXPECT_EQ(Cell("C18", COpenTypeGrid::kColRatio), "0.5");
    EXPECT_NE(script.Output().find("请选择闭合PL线或 [尺寸(D)/绘制(F)]<退出>："), std::string::npos) << script.Output();
    EXPECT_NE(script.Output().find("请输入矩形对角点<退出>: "), std::string::npos);
    EXPECT_TRUE(dlg.IsWindowVisible()) << "shown again after the pick";
  }
  {
    // A triangle of half a square metre; the node that followed the pointer is dropped.
    EdTestScript script("F\nD\n0,0\n1000,0\n1000,1000\n\n");
    ASSERT_TRUE(In(button + "3"));
    EXPECT_EQ(Cell("C18", COpenTypeGrid::kColLength), "0.5");
    EXPECT_EQ(Cell("C18", COpenTypeGrid::kColRatio), "0.278");
  }
  {
    (void)plineId;
    EdTestScript script("400,20500\n"); // within the polyline's extents, and nothing smaller there
    ASSERT_TRUE(In(button + "2"));
    EXPECT_EQ(Cell("C18", COpenTypeGrid::kColLength), "0.8");
    EXPECT_EQ(Cell("C18", COpenTypeGrid::kColWidth), "1");
  }
  {
    EdTestScript script("D\n0,0\n300,400\n");
    ASSERT_TRUE(In(button + "3"));
    EXPECT_EQ(Cell("C18", COpenTypeGrid::kColWidth), "0.5");
    EXPECT_EQ(Cell("C18", COpenTypeGrid::kColRatio), "0.222") << "0.8 x 0.5 / 1.8";
  }
  for (const char* cancel : {"^C\n", "F\n^C\n", "F\n0,0\n^C\n", "D\n0,0\n^C\n", "F\nD\n^C\n", "F\nD\n0,0\n1000,0\n\n"}) {
    EdTestScript script(cancel);
    ASSERT_TRUE(In(button + "2"));
    EXPECT_EQ(Cell("C18", COpenTypeGrid::kColLength), "0.8") << cancel;
    EXPECT_EQ(Cell("C18", COpenTypeGrid::kColRatio), "0.222") << cancel;
  }
}

// The gap template menu writes its formula into the current row and every selected row.
TEST_F(OpenTypeWindow, a_gap_template_goes_to_the_selected_rows) {
  const AcDbObjectId wall = Wall(0, 0, TDbWall::kExterior, Side::kRoom, Side::kOutside);
  Window(wall, 500, 1000, 1000, "C1");
  Window(wall, 2000, 1000, 1000, "C2");
  Window(wall, 3500, 1000, 1000, "C3");
  COpenTypeDlg& dlg = Open();
  ASSERT_TRUE(In("select 200 0 1"));
  EXPECT_TRUE(dlg.GetDlgItem(COpenTypeDlg::IDC_MULTI_EDIT)->IsWindowEnabled()) << "two rows selected";
  CPopupMenuRecorder menus;
  ASSERT_TRUE(In("menu 10001"));
  ASSERT_TRUE(In("cellbutton 200 0 7"));
  ASSERT_EQ(menus.Calls().size(), 1u);
  EXPECT_EQ(menus.Calls()[0].texts,
            (std::vector<std::string>{"两扇窗（2*W+3*H）", "三扇窗（2*W+4*H）", "田字窗（3*W+3*H）"}));
  EXPECT_EQ(Cell("C1", COpenTypeGrid::kColGap), "2*W+4*H");
  EXPECT_EQ(Cell("C2", COpenTypeGrid::kColGap), "2*W+4*H");
  EXPECT_EQ(Cell("C3", COpenTypeGrid::kColGap), "0");
  ASSERT_TRUE(In("cell 200 2 0"));
  EXPECT_FALSE(dlg.GetDlgItem(COpenTypeDlg::IDC_MULTI_EDIT)->IsWindowEnabled());
}

// With the filter on one orientation the other rows are hidden; OK stores the rows shown and
// commits every row, also those the filter hid, with the ventilation setting.
TEST_F(OpenTypeWindow, ok_under_a_filter_commits_every_row) {
  // A room with a window in its south wall and one in its north wall.
  const AcDbObjectId south = Builder().AddWall(XPoint(0, 0), XPoint(6000, 0), TDbWall::kExterior, 3000, 240, 1);
  const AcDbObjectId north = Builder().AddWall(XPoint(6000, 6000), XPoint(0, 6000), TDbWall::kExterior, 3000, 240, 1);
  Builder().AddSpace(MakeRectPoly(0, 0, 6000, 6000), "房间", 0, 3000, {south, north});
  Window(south, 1000, 1000, 2000, "CS");
  Window(north, 1000, 1000, 2000, "CN");
  Open();
  ASSERT_TRUE(In("select 10250 南"));
  ASSERT_EQ(Grid().GetRowCount(), 1);
  ASSERT_EQ(Cell("CS", COpenTypeGrid::kColLabel), "CS");
  ASSERT_TRUE(In(Edit("CS", COpenTypeGrid::kColRatio, "0.4")));
  // The ventilation box is hidden: its state is the project's, stored back with OK.
  g_pOpenTypeDlg->CheckDlgButton(COpenTypeDlg::IDC_CURTAIN_VENT, 1);
  ASSERT_TRUE(In("ok"));
  EXPECT_EQ(g_pOpenTypeDlg, nullptr) << "closed";
  const COpeningType* cs = m_ws.FindOpeningType("CS", 0);
  const COpeningType* cn = m_ws.FindOpeningType("CN", 0);
  ASSERT_NE(cs, nullptr);
  ASSERT_NE(cn, nullptr) << "the hidden row is committed too";
  EXPECT_DOUBLE_EQ(cs->GetOpenRatio(), 0.4);
  EXPECT_DOUBLE_EQ(cn->GetOpenRatio(), 0.3);
  EXPECT_EQ(m_ws.m_curEnvSetting.IsCurtainWallWithVentilation(), 1);
}

// Tips of the gap, grade and type columns and of the template button; the type of a switchable
// row in blue; the window/curtain switch from the context menu.
TEST_F(OpenTypeWindow, tips_colours_and_the_context_menu) {
  const AcDbObjectId wall = Wall(0, 0, TDbWall::kExterior, Side::kRoom, Side::kOutside);
  Window(wall, 500, 1000, 1000, "C1");
  Door(wall, 2000, "M1", 1);
  Open();
  CSGrid& grid = Grid();
  const int c1 = Row("C1"), m1 = Row("M1");
  std::string tip;
  ASSERT_TRUE(grid.OnCellTip(c1, COpenTypeGrid::kColGap, tip));
  EXPECT_EQ(tip, "支持公式(窗宽:W; 窗高:H)");
  ASSERT_TRUE(grid.OnCellTip(c1, COpenTypeGrid::kColGrade, tip));
  EXPECT_EQ(tip, CVesStdSetting::g_stdSet.GetSealLevelStandardWin());
  ASSERT_TRUE(grid.OnCellTip(c1, COpenTypeGrid::kColType, tip));
  EXPECT_EQ(tip, "可在右键菜单中【窗改幕墙】");
  EXPECT_FALSE(grid.OnCellTip(m1, COpenTypeGrid::kColType, tip)) << "a door does not switch";
  EXPECT_FALSE(grid.OnCellTip(c1, COpenTypeGrid::kColLabel, tip));
  ASSERT_TRUE(grid.OnCellButtonTip(*grid.GetCell(c1, COpenTypeGrid::kColGap), tip));
  EXPECT_EQ(tip, "缝隙长度模板");
  EXPECT_EQ(Grid().GetCellTextColor(c1, COpenTypeGrid::kColType), RGB(0, 0, 255));
  EXPECT_EQ(Grid().GetCellTextColor(m1, COpenTypeGrid::kColType), RGB(0, 0, 0));
  EXPECT_EQ(Grid().GetCellTextColor(c1, COpenTypeGrid::kColLabel), RGB(0, 0, 0));

  CPopupMenuRecorder menus;
  ASSERT_TRUE(In("menu 1001"));
  ASSERT_TRUE(In("rclick 200 " + std::to_string(c1) + " 8"));
  EXPECT_EQ(Cell("C1", COpenTypeGrid::kColType), "幕墙");
  ASSERT_TRUE(grid.OnCellTip(c1, COpenTypeGrid::kColType, tip));
  EXPECT_EQ(tip, "可在右键菜单中【幕墙改窗】");
  ASSERT_TRUE(grid.OnCellTip(c1, COpenTypeGrid::kColGrade, tip));
  EXPECT_EQ(tip, CVesStdSetting::g_stdSet.GetSealLevelStandardCurt()) << "the curtain scale now";
  ASSERT_TRUE(In("menu 1001"));
  ASSERT_TRUE(In("rclick 200 " + std::to_string(c1) + " 8"));
  EXPECT_EQ(Cell("C1", COpenTypeGrid::kColType), "普通外窗");
  ASSERT_TRUE(In("rclick 200 " + std::to_string(m1) + " 8"));
  EXPECT_EQ(menus.Calls().size(), 2u) << "no menu for a row that does not switch";
}

// The table grows with the window; the right-hand buttons follow both ways, the left-hand controls
// move down only; a minimised window lays out nothing.
TEST_F(OpenTypeWindow, the_layout_follows_the_window_size) {
  COpenTypeDlg& dlg = Open();
  CRect grid0, ok0, filter0, win;
  Grid().GetWindowRect(&grid0);
  dlg.GetDlgItem(IDOK)->GetWindowRect(&ok0);
  dlg.GetDlgItem(COpenTypeDlg::IDC_ORIENT)->GetWindowRect(&filter0);
  dlg.GetWindowRect(&win);
  dlg.MoveWindow(win.left, win.top, win.Width() + 100, win.Height() + 50);
  CRect grid1, ok1, filter1;
  Grid().GetWindowRect(&grid1);
  dlg.GetDlgItem(IDOK)->GetWindowRect(&ok1);
  dlg.GetDlgItem(COpenTypeDlg::IDC_ORIENT)->GetWindowRect(&filter1);
  EXPECT_EQ(grid1.Width(), grid0.Width() + 100);
  EXPECT_EQ(grid1.Height(), grid0.Height() + 50);
  EXPECT_EQ(ok1.left, ok0.left + 100);
  EXPECT_EQ(ok1.top, ok0.top + 50);
  EXPECT_EQ(filter1.left, filter0.left);
  EXPECT_EQ(filter1.top, filter0.top + 50);
  dlg.Minimize();
  dlg.Restore();
  Grid().GetWindowRect(&grid0);
  EXPECT_EQ(grid0.Width(), grid1.Width()) << "minimising and restoring change nothing";
}

// ---- the multi-row dialog

namespace {

// Presses "多行修改" with the dialog's script; what "show" wrote and the rest of the output.
std::string MultiRowEdit(const std::string& script) {
  CUiTextLines lines(script);
  CUiScriptResponder responder(lines);
  CUiResponderScope scope(&responder);
  AdsOutCapture out;
  EXPECT_TRUE(In("press 10070"));
  return out.Text();
}

bool Shows(const std::string& out, const std::string& line) { return out.find(line) != std::string::npos; }

} // namespace

// Two rows of ratios 0.3 and 0.4: the box lists both and shows none; left empty, both keep their
// ratios. A ratio typed there is written as typed (1.5: no range check) and the lengths follow it.
TEST_F(OpenTypeWindow, multi_row_ratios_are_listed_kept_when_empty_and_written_as_typed) {
  const AcDbObjectId wall = Wall(0, 0, TDbWall::kExterior, Side::kRoom, Side::kOutside);
  Window(wall, 500, 1000, 1000, "C1");  // 1 m²
  Window(wall, 2000, 1000, 2000, "C2"); // 2 m²
  auto* stored = new COpeningType();
  stored->SetLabel("C2");
  stored->SetOpenRatio(0.4);
  stored->SetSealLevel(4);
  m_ws.m_openingTypes.Append(stored);
  Open();
  EXPECT_FALSE(g_pOpenTypeDlg->GetDlgItem(COpenTypeDlg::IDC_MULTI_EDIT)->IsWindowEnabled());
  ASSERT_TRUE(In("select 200 0 1"));
  std::string out = MultiRowEdit("show\nOK\n");
  EXPECT_TRUE(Shows(out, "combo 10071 [-1] 0:0.300 | 1:0.400")) << out;
  EXPECT_TRUE(Shows(out, "combo 10072 [3] 0:1 | 1:2 | 2:3 | 3:4 | 4:5")) << "both rows of grade 4" << out;
  EXPECT_TRUE(Shows(out, "combo 10073 [0] 0:普通外窗")) << out;
  EXPECT_EQ(Cell("C1", COpenTypeGrid::kColRatio), "0.300");
  EXPECT_EQ(Cell("C2", COpenTypeGrid::kColRatio), "0.400");
  EXPECT_EQ(Cell("C2", COpenTypeGrid::kColLength), "0.8") << "recomputed by ratio";

  MultiRowEdit("type 10071 1.5\nOK\n");
  EXPECT_EQ(Cell("C1", COpenTypeGrid::kColRatio), "1.5");
  EXPECT_EQ(Cell("C2", COpenTypeGrid::kColRatio), "1.5");
  EXPECT_EQ(Cell("C1", COpenTypeGrid::kColLength), "1.5");
  EXPECT_EQ(Cell("C2", COpenTypeGrid::kColLength), "3");

  MultiRowEdit("type 10071 0.2\nCancel\n");
  EXPECT_EQ(Cell("C1", COpenTypeGrid::kColRatio), "1.5") << "Cancel changes nothing";
}

// Rows of two glazing types, both on their default constructions: no type is shown, the
// construction box holds "[默认]" selected, and each row gets its own type's default back.
TEST_F(OpenTypeWindow, multi_row_default_constructions_stay_each_types_own) {
  const AcDbObjectId wall = Wall(0, 0, TDbWall::kExterior, Side::kRoom, Side::kOutside);
  Window(wall, 500, 1000, 1000, "C1");
  Door(wall, 2000, "M1", 1);
  Open();
  ASSERT_TRUE(In("press 10149")); // by size: the ratio box is disabled, the size boxes enabled
  ASSERT_TRUE(In("select 200 0 1"));
  const std::string out = MultiRowEdit("show\ntype 10152 0.7\nOK\n");
  EXPECT_TRUE(Shows(out, "combo 10073 [-1]")) << out;
  EXPECT_TRUE(Shows(out, "combo 10074 [0] 0:[默认]")) << out;
  EXPECT_EQ(Cell("C1", COpenTypeGrid::kColStruct), "[默认]外窗甲");
  EXPECT_EQ(Cell("M1", COpenTypeGrid::kColStruct), "[默认]外门甲");
  EXPECT_EQ(Cell("C1", COpenTypeGrid::kColLength), "0.7");
  EXPECT_EQ(Cell("M1", COpenTypeGrid::kColLength), "0.7");
  EXPECT_EQ(Cell("C1", COpenTypeGrid::kColRatio), "0.7") << "recomputed by size: 0.7 x 1 x 1 / 1 m²";
}

// ---- extraction from detail drawings

namespace {

// A detail: its frame from (x, 0) 3000 x 3000, the hole's outline, the sash rectangles (width x
// height, drawing units) and the label text; an empty label draws no text.
void AddDetail(double x, double holeW, double holeH, const std::vector<std::pair<double, double>>& sashes,
               const std::string& label) {
  AcDbDatabase* db = acdbWorkingDatabase();
  auto place = [&](AcDbEntity* e, const char* key) {
    InitStdLayer(key);
    e->setLayer(LayerKey2Name(key).c_str());
    AddToModelSpace(e, 1, db);
  };
  auto rect = [](double cx, double cy, double w, double h) {
    auto* r = new TDbRect();
    r->SetCenter(XPoint(cx, cy));
    r->SetSizeX(w);
    r->SetSizeY(h);
    return r;
  };
  place(rect(x + 1500, 1500, 3000, 3000), "详图-门窗-范围");
  place(NewPolyline(MakeRectPoly(x + 100, 100, holeW, holeH)), "详图-门窗-洞口");
  double at = x + 200;
  for (const auto& [w, h] : sashes) {
    place(rect(at + w / 2, 200 + h / 2, w, h), "详图-门窗-窗扇");
    at += w + 10;
  }
  if (!label.empty()) {
    auto* text = new TDbText();
    text->SetText(label);
    text->SetPosition(XPoint(x + 1500, 2800));
    place(text, "详图-门窗-编号");
  }
}

} // namespace

// One sash of 600 x 1200 on a 1.8 m² row: 0.6, 1.2 and 0.4 at full opening. Two sashes of 0.54 m²:
// their total and a count of 1. A label without a row and a hole of another area are reported and
// change nothing; a detail without its label text is passed over. The view comes back.
TEST_F(OpenTypeWindow, details_fill_the_openable_sizes_of_their_rows) {
  const AcDbObjectId wall = Wall(0, 0, TDbWall::kExterior, Side::kRoom, Side::kOutside);
  Window(wall, 500, 1200, 1500, "C18");  // 1.8 m²
  Window(wall, 2000, 1200, 1500, "C18B"); // 1.8 m²
  Window(wall, 3500, 1000, 2000, "C20");  // 2 m²
  AddDetail(100000, 1200, 1500, {{600, 1200}}, "C18");
  AddDetail(110000, 1200, 1500, {{600, 900}, {600, 900}}, "C18B");
  AddDetail(120000, 1200, 1500, {{600, 900}}, "X9");
  AddDetail(130000, 1200, 1500, {{600, 900}}, "C20");
  AddDetail(140000, 1200, 1500, {{600, 900}}, "");
  COpenTypeDlg& dlg = Open();
  const EdViewState::View before = acDocManager->curDocument()->viewState().view();
  AdsOutCapture out;
  dlg.ExtractOpenInfo();
  const EdViewState::View after = acDocManager->curDocument()->viewState().view();
  EXPECT_TRUE(after.centre.isEqualTo(before.centre)) << "the view shown before";
  EXPECT_NEAR(after.height, before.height, 1e-9 * before.height);

  EXPECT_EQ(Cell("C18", COpenTypeGrid::kColLength), "0.6");
  EXPECT_EQ(Cell("C18", COpenTypeGrid::kColWidth), "1.2");
  EXPECT_EQ(Cell("C18", COpenTypeGrid::kColRatio), "0.4");
  EXPECT_EQ(Cell("C18", COpenTypeGrid::kColFrame), "实际开启100%");
  EXPECT_EQ(Cell("C18B", COpenTypeGrid::kColLength), "1.08");
  EXPECT_EQ(Cell("C18B", COpenTypeGrid::kColWidth), "1");
  EXPECT_EQ(Cell("C18B", COpenTypeGrid::kColRatio), "0.6");
  EXPECT_EQ(Cell("C20", COpenTypeGrid::kColRatio), "0.300") << "unchanged";
  EXPECT_EQ(out.Text(), "\n已经提取\"C18\"的开启信息.\n"
                        "已经提取\"C18B\"的开启信息.\n"
                        "没有找到编号为\"X9\"的门窗！\n"
                        "提取的编号为\"C20\"的普通外窗面积与实际面积不符！\n"
                        "提取完成！\n");
}

TEST_F(OpenTypeWindow, a_drawing_without_details_says_so) {
  Window(Wall(0, 0, TDbWall::kExterior, Side::kRoom, Side::kOutside), 500, 1200, 1500, "C18");
  Open();
  AdsOutCapture out;
  ASSERT_TRUE(In("press 10188"));
  EXPECT_EQ(out.Text(), "\n没有找到开启信息！\n");
}

} // namespace OpenTypeWindowCases
