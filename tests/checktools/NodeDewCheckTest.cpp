// NodeDewCheckTest.cpp - the condensation check of the drawn thermal-bridge nodes: a node table and
// material rectangles built here, the lowest inner-surface temperature of a layered wall against
// the series-resistance closed form, failed nodes, the verdict at one decimal, the dialog's grid
// and the grid's table export.
#include "checktools/CCalcTempFldMinT.h"
#include "checktools/CDewCheckMainDlg.h"
#include "checktools/CJWDCDewChkDlg.h"
#include "checktools/CJWDCDewChkRpt.h"
#include "checktools/SNodePicList.h"

#include "platform/office/OfficeOracle.h"
#include "platform/office/OfficeTestSupport.h"
#include "support/ScopedGlobals.h"

#include "app/CurWorkSet.h"
#include "library/CNewLinearThermalLib.h"
#include "model/DewCheckDlgRegData.h"
#include "rules/items/DewPointCalc.h"
#include "settings/TWorkSet.h"
#include "library/TItemGroup.h"
#include "library/TMatLib.h"
#include "library/TMaterial.h"
#include "core/library/LibraryTestUtil.h"
#include "office/WordTable.h"
#include "model/SEBuilding.h"
#include "rules/framework/CReportRule.h"

#include "office/OfficePrograms.h"
#include "office/RunningPrograms.h"
#include "office/WordApp.h"
#include "office/WordDocument.h"
#include "office/ExcelApp.h"
#include "office/Workbook.h"
#include "office/Worksheet.h"

#include "CGridToTable.h"
#include "CQxcsItem.h"
#include "CVaporPressCal.h"

#include "cad/EdHighlight.h"
#include "cad/AcApDocManager.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbOpened.h"
#include "cad/EdPrompts.h"
#include "cad/EdScreenPixels.h"
#include "cad/EdViewState.h"
#include "draftkernel/ArchEntities.h"
#include "draftkernel/CRegProperty.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/STemperatureField.h"
#include "draftkernel/StdLayers.h"
#include "draftkernel/TDbRect.h"
#include "draftkernel/TDbSheet.h"
#include "ui/CUiResources.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"
#include "ui/MessageBoxService.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"
#include "support/ShellOutput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <array>
#include <map>
#include <memory>

namespace {

namespace fs = std::filesystem;
using officetest::TempFolder;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The layered wall of node WR-1: outside air | 200 mm brick λ 0.81 | 50 mm insulation λ 0.04 |
// inside air; top and bottom adiabatic.
constexpr double kBrick = 200, kBrickLambda = 0.81, kIns = 50, kInsLambda = 0.04;

// The inner surface temperature of that wall in one dimension: the surface resistances and the
// layers in series.
double LayeredWallSurface(double ti, double te) {
  const double rsi = 1 / 8.7, rse = 1 / 23.0;
  const double r = rsi + kBrick / 1000 / kBrickLambda + kIns / 1000 / kInsLambda + rse;
  return ti - (ti - te) * rsi / r;
}

SBoundarySpec Side(int kind, double coef = 0, double temp = 0) {
  SBoundarySpec s;
  s.m_nKind = kind;
  s.m_dCoef = coef;
  s.m_dTemp = temp;
  return s;
}

// A material rectangle from (x0, y0) to (x1, y1) with sides left, right, top, bottom.
AcDbObjectId AddRect(double x0, double y0, double x1, double y1, double lambda, SBoundarySpec left,
                     SBoundarySpec right, double rotation = 0) {
  auto* r = new TDbRect();
  r->SetRectStyle(TDbRect::kMaterial);
  r->SetCenter(XPoint((x0 + x1) / 2, (y0 + y1) / 2));
  r->SetSizeX(x1 - x0);
  r->SetSizeY(y1 - y0);
  r->SetConductivity(lambda);
  r->SetUnitX(10);
  r->SetUnitY(10);
  r->SetRotation(rotation);
  r->SetMatName("材料");
  r->SetLeftBound(left);
  r->SetRightBound(right);
  r->SetTopBound(Side(1));
  r->SetBottomBound(Side(1));
  return AddToModelSpace(r);
}

std::unique_ptr<TDbRect> ReadRect(AcDbObjectId id) {
  TDbRect* raw = nullptr;
  if (acdbOpenObject(raw, id, AcDb::kForRead) != Acad::eOk)
    return nullptr;
  AcDbOpened<TDbRect> rect(raw);
  return std::unique_ptr<TDbRect>(TDbRect::cast(rect->cloneEntity()));
}

// The node table and rectangles of the tests in the working drawing `db`: the cells' lower-left
// corners by node row, and the two rectangles of WR-1.
void AddNodeTable(AcDbDatabase* db, std::map<int, XPoint>& cells, AcDbObjectId& outside, AcDbObjectId& inside) {
  auto* sheet = new TDbSheet;
  EXPECT_EQ(sheet->InitSheet(7, 3, 8.0, 25.0), Acad::eOk);
  sheet->SetPScale(100);
  sheet->SetInsertPoint(XPoint(0, 10000));
  sheet->SetText(0, 1, "外墙-屋顶(WR)");
  for (int r = 1; r <= 4; ++r)
    sheet->SetText(r, 1, StrFormat("ψ=0.%d", r));
  sheet->SetText(6, 1, "ψ=0.9");
  sheet->SetText(0, 2, "无括号");
  sheet->SetText(1, 2, "ψ=0.5");
  for (int r = 1; r <= 4; ++r) {
    XPoly2D cell;
    EXPECT_TRUE(sheet->GetCellRect(r, 1, cell));
    cells[r] = cell[0];
  }
  sheet->setLayer(InitStdLayer(CNewLinearThermalLib::kLayer, 1, db));
  AddToModelSpace(sheet, 1, db);
  // WR-1.
  const XPoint c1 = cells[1];
  outside = AddRect(c1.x + 500, c1.y + 200, c1.x + 500 + kBrick, c1.y + 500, kBrickLambda, Side(3, 1, 5), Side(0));
  inside = AddRect(c1.x + 500 + kBrick, c1.y + 200, c1.x + 500 + kBrick + kIns, c1.y + 500, kInsLambda, Side(0),
                     Side(2, 1, 5));
  // WR-2: rotated.
  const XPoint c2 = cells[2];
  AddRect(c2.x + 500, c2.y + 200, c2.x + 700, c2.y + 500, 1.0, Side(3), Side(2), 0.3);
  // WR-3: a block that conducts nothing next to a sound one.
  const XPoint c3 = cells[3];
  AddRect(c3.x + 500, c3.y + 200, c3.x + 700, c3.y + 500, 1.0, Side(3), Side(0));
  AddRect(c3.x + 700, c3.y + 200, c3.x + 750, c3.y + 500, 0.0, Side(0), Side(2));
}

// A drawing with a node table: column 1 "外墙-屋顶(WR)" with the nodes WR-1 (the layered wall),
// WR-2 (a rotated block), WR-3 (a block of zero conductivity), WR-4 (no block), then an empty cell
// and a cell below it that is not read; column 2 a head without brackets.
class NodeDrawing : public ::testing::Test {
protected:
  void SetUp() override {
    fs::create_directories(m_root.File("sys"));
    fs::copy_file(fs::path(VESK_SOURCE_DIR) / "data" / "sys" / "VaporPress.dbf", m_root.File("sys/VaporPress.dbf"));
    g_VPCal.Initialize(m_root.File("sys/VaporPress.dbf"));
    RegisterArchEntities();
    m_previous = acDocManager->curDocument();
    ASSERT_NE(acDocManager->newDocument(), nullptr);
    AddNodeTable(acdbWorkingDatabase(), m_cells, m_outside, m_inside);
    m_prevMethod = STemperatureField::g_eSolveType;
  }
  void TearDown() override {
    STemperatureField::g_eSolveType = m_prevMethod;
    acDocManager->closeDocument(acDocManager->curDocument());
    if (m_previous)
      acDocManager->setCurDocument(m_previous);
    CNewLinearThermalLib::g_NewLTLib.Reset();
  }

  TempFolder m_root;
  ScopedAppRoot m_appRoot{m_root.Path()};
  ScopedUserSettingsFile m_store{m_root.File("settings.reg")};
  AdsOutCapture m_out;
  AcApDocument* m_previous = nullptr;
  std::map<int, XPoint> m_cells; // lower-left corner of the cell of each node row
  AcDbObjectId m_outside, m_inside;
  int m_prevMethod = 2;
};

TEST_F(NodeDrawing, the_layered_wall_gives_the_closed_form_surface_temperature_by_every_method) {
  const double ti = 18, te = -9.0;
  for (int method : {0, 1, 2}) {
    SNodeTableRun run;
    run.ti = ti;
    run.te = te;
    run.solveType = method;
    run.singleNode = "WR-1";
    std::vector<SNodeMinTResult> results;
    ASSERT_TRUE(CalcNodeTableMinT(run, results));
    ASSERT_EQ(results.size(), 1u) << method;
    EXPECT_EQ(results[0].m_sPartName, "外墙－屋顶");
    EXPECT_EQ(results[0].m_sNodeName, "WR-1");
    EXPECT_NEAR(results[0].m_dTmin, LayeredWallSurface(ti, te), 1e-6) << "method " << method;
  }
  // The air sides keep the values of the run; the other sides are untouched.
  const auto outside = ReadRect(m_outside), inside = ReadRect(m_inside);
  ASSERT_TRUE(outside && inside);
  EXPECT_EQ(outside->GetLeftBound(), Side(3, 23.0, te));
  EXPECT_EQ(outside->GetRightBound(), Side(0));
  EXPECT_EQ(inside->GetRightBound(), Side(2, 8.7, ti));
  EXPECT_EQ(inside->GetTopBound(), Side(1));
}

TEST_F(NodeDrawing, every_node_down_to_the_first_empty_cell_and_the_failed_ones) {
  SNodeTableRun run;
  run.ti = 20;
  run.te = -5;
  std::vector<SNodeMinTResult> results;
  ASSERT_TRUE(CalcNodeTableMinT(run, results));
  ASSERT_EQ(results.size(), 4u) << "the column without brackets and the cell after the gap are not read";
  const char* const names[] = {"WR-1", "WR-2", "WR-3", "WR-4"};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(results[i].m_sPartName, "外墙－屋顶");
    EXPECT_EQ(results[i].m_sNodeName, names[i]);
  }
  EXPECT_NEAR(results[0].m_dTmin, LayeredWallSurface(20, -5), 1e-6);
  for (size_t i = 1; i < 4; ++i)
    EXPECT_EQ(results[i].m_dTmin, kNodeFailedTmin) << names[i];
  EXPECT_NE(m_out.Text().find("注意：不支持旋转过的材料块!"), std::string::npos);
}

TEST_F(NodeDrawing, the_break_key_stops_with_the_results_so_far_and_a_missing_node_gives_none) {
  SNodeTableRun run;
  run.singleNode = "WR-9";
  std::vector<SNodeMinTResult> results;
  ASSERT_TRUE(CalcNodeTableMinT(run, results));
  EXPECT_TRUE(results.empty());
  run.singleNode.clear();
  EdRequestBreak();
  ASSERT_TRUE(CalcNodeTableMinT(run, results));
  EXPECT_TRUE(results.empty());
}

using testsupport::Shell;

TEST_F(NodeDrawing, the_field_picture_has_the_scale_strip_and_one_pixel_per_screen_pixel) {
  // The node window, 2500 x 800 mm, is 200 pixels wide at this zoom (800 pixels show 10000 mm).
  const XPoint c1 = m_cells[1];
  AcApDocument* doc = acDocManager->curDocument();
  doc->viewState().zoomCentre(AcGePoint3d(c1.x + 1250, c1.y + 400, 0), 10000.0 * kEdScreenHeightPx / 800);
  CCalcTempFldMinT calc;
  calc.SetWindow(XPoint(c1.x + 2500, c1.y + 800), c1);
  EXPECT_EQ(calc.GetPixelWidth(), 200);
  calc.m_dTIn = 18;
  calc.m_dTOut = -9;
  const std::string file = m_root.File("WR-1Rslt.bmp");
  calc.SetPicturePath(file);
  double tmin = 0;
  ASSERT_TRUE(calc.CalcMinT(tmin));
  EXPECT_NEAR(tmin, LayeredWallSurface(18, -9), 1e-6);
  ASSERT_TRUE(fs::exists(file));
  // 200 + 100 wide, 200 * 800 / 2500 = 64 high.
  EXPECT_EQ(fs::file_size(file), 54u + 300u * 3u * 64u);
  if (Shell("command -v identify").empty())
    GTEST_SKIP() << "ImageMagick's identify is not installed";
  // The wall lies from 500 to 750 mm of the window (pixels 40 to 60) and from 300 to 600 mm below
  // its top (rows 24 to 48); the outside half is colder than the inside.
  const std::string info = Shell("identify -format '%m %w %h|%[pixel:p{110,36}]|%[pixel:p{142,36}]|%[pixel:p{158,36}]' '" +
                                 file + "'");
  const std::vector<std::string> parts = [&] {
    std::vector<std::string> v;
    size_t from = 0;
    for (size_t at; (at = info.find('|', from)) != std::string::npos; from = at + 1)
      v.push_back(info.substr(from, at - from));
    v.push_back(info.substr(from));
    return v;
  }();
  ASSERT_EQ(parts.size(), 4u) << info;
  EXPECT_EQ(parts[0], "BMP3 300 64");
  EXPECT_EQ(parts[1], "srgb(255,255,255)") << "outside the material";
  EXPECT_NE(parts[2], "srgb(255,255,255)");
  EXPECT_NE(parts[3], "srgb(255,255,255)");
  EXPECT_NE(parts[2], parts[3]);
}

TEST_F(NodeDrawing, an_inside_corner_is_read_at_the_corner_itself) {
  // The corner of a 240 mm wall (λ 0.81) with 1000 mm legs, outside wrapping (x0, y0 + 1240), the
  // inside corner at (x0 + 240, y0 + 1000); the default cells of 10 mm.
  const double x0 = 50000, y0 = 0, d = 240, l = 1000;
  auto add = [](double a0, double b0, double a1, double b1, SBoundarySpec left, SBoundarySpec right, SBoundarySpec top,
                SBoundarySpec bottom) {
    const AcDbObjectId id = AddRect(a0, b0, a1, b1, 0.81, left, right);
    TDbRect* raw = nullptr;
    ASSERT_EQ(acdbOpenObject(raw, id, AcDb::kForWrite), Acad::eOk);
    AcDbOpened<TDbRect> r(raw);
    r->SetTopBound(top);
    r->SetBottomBound(bottom);
  };
  add(x0, y0, x0 + d, y0 + l, Side(3), Side(2), Side(0), Side(1));
  add(x0, y0 + l, x0 + d, y0 + l + d, Side(3), Side(0), Side(3), Side(0));
  add(x0 + d, y0 + l, x0 + d + l, y0 + l + d, Side(0), Side(1), Side(3), Side(2));
  CCalcTempFldMinT calc;
  calc.SetWindow(XPoint(x0 - 10, y0 - 10), XPoint(x0 + d + l + 10, y0 + l + d + 10));
  calc.m_dTIn = 18;
  calc.m_dTOut = -10;
  double tmin = 0;
  ASSERT_TRUE(calc.CalcMinT(tmin));
  // The corner's temperature by a vertex-centred reference graded to 0.05 mm at the corner
  // (STemperatureFieldAccuracyTest): 6.655 °C. Half a cell away along either face the surface is
  // some 0.4 K warmer, which is what a reading at the faces' midpoints gave.
  EXPECT_NEAR(tmin, 6.655, 0.05);
  EXPECT_LE(tmin, 6.656);
  EXPECT_NEAR(calc.m_ptMin.x, x0 + d, 1e-6);
  EXPECT_NEAR(calc.m_ptMin.y, y0 + l, 1e-6);
}

// Tmin against td by their full values (GB/T 8170-2008 4.3.1): a surface a few hundredths below the
// dew point condenses although both read 10.0 at one decimal.
TEST(NodeDewVerdict, tmin_against_td_by_their_full_values) {
  const struct {
    double tmin, td;
    const char* verdict;
  } cases[] = {
      {10.04, 10.0, "不结露"},
      {10.0, 10.0, "不结露"},
      {9.96, 10.0, "结露"}, // 10.0 both at one decimal
      {9.94, 10.0, "结露"},
      {12.0, 10.0, "不结露"},
      {kNodeFailedTmin, 10.0, ""},
      {kNaN, 10.0, ""},
      {9.0, kNaN, "未知结论"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NodeDewVerdict(c.tmin, c.td), c.verdict) << c.tmin << " " << c.td;
}

TEST(NodeHead, the_part_name_and_code_of_a_column_head) {
  std::string part, code;
  ASSERT_TRUE(ParseNodeHead("外墙-屋顶(WR)", part, code));
  EXPECT_EQ(part, "外墙－屋顶");
  EXPECT_EQ(code, "WR");
  EXPECT_FALSE(ParseNodeHead("外墙-屋顶(WR", part, code));
  EXPECT_FALSE(ParseNodeHead("外墙-屋顶WR)", part, code));
}

TEST(NodeDrawingless, no_node_table_computes_nothing) {
  AcApDocument* previous = acDocManager->curDocument();
  ASSERT_NE(acDocManager->newDocument(), nullptr);
  std::vector<SNodeMinTResult> results;
  EXPECT_FALSE(CalcNodeTableMinT(SNodeTableRun{}, results));
  EXPECT_TRUE(results.empty());
  acDocManager->closeDocument(acDocManager->curDocument());
  if (previous)
    acDocManager->setCurDocument(previous);
}

// ---- the dialog ------------------------------------------------------------------------------------------

struct NodeDewCheckScriptRun {
  CUiResourceScope resources{"CheckTools"};
  CUiTextLines lines;
  CUiScriptResponder responder;
  CUiResponderScope scope;
  explicit NodeDewCheckScriptRun(const std::string& script) : lines(script), responder(lines), scope(&responder) {}
};

class NodeDialog : public NodeDrawing {
protected:
  void SetUp() override {
    NodeDrawing::SetUp();
    CQxcsItem& rec = m_ws.m_curEnvSetting.GetMemberQXCS();
    rec.m_dValue[CQxcsItem::V6] = 1021.7;
    rec.m_dValue[CQxcsItem::V9] = -7.6;
    m_ws.SetStdName("test.std");
    m_prevWs = GetCurWorkSet();
    SetCurWorkSet(&m_ws);
    ASSERT_TRUE(CNewLinearThermalLib::g_NewLTLib.ReLoad());
  }
  void TearDown() override {
    SetCurWorkSet(m_prevWs);
    NodeDrawing::TearDown();
  }
  TWorkSet m_ws;
  TWorkSet* m_prevWs = nullptr;
};

TEST_F(NodeDialog, all_nodes_fill_the_grid_by_part_with_tmin_and_verdict) {
  {
    ArchReg::CRegProperty reg(DialogSettingsKey(kDewCheckMainDlgKey));
    reg.Write("m_sT", "20");
    reg.Write("m_sFa", "60");
  }
  NodeDewCheckScriptRun run("type 1109 -9\npress 16017\nOK\n");
  auto owned = std::make_unique<CJWDCDewChkDlg>();
  CJWDCDewChkDlg& dlg = *owned;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(run.responder.Errors(), 0);
  const CJWDCDewChkGrid& g = dlg.Grid();
  ASSERT_EQ(g.GetRowCount(), 4);
  EXPECT_EQ(g.GetCellText(0, 0), "外墙－屋顶");
  EXPECT_EQ(g.GetCellText(1, 0), "");
  ASSERT_EQ(g.GetMergeCells().size(), 1u);
  EXPECT_EQ(g.GetMergeCells()[0].m_nRows, 4);
  const double tmin = LayeredWallSurface(20, -9);
  const double td = CalDewpoint(20, 102170, 0.6);
  EXPECT_EQ(dlg.m_sTd, StrFormat("%.1f", td));
  EXPECT_EQ(g.GetCellText(0, 1), "WR-1");
  EXPECT_EQ(g.GetCellText(0, 2), "1");
  EXPECT_EQ(g.GetCellText(0, 3), StrFormat("%.1f", tmin));
  EXPECT_EQ(g.GetCellText(0, 4), tmin < td ? "结露" : "不结露");
  for (int r = 1; r < 4; ++r) {
    EXPECT_EQ(g.GetCellText(r, 3), "") << r;
    EXPECT_EQ(g.GetCellText(r, 4), "") << r;
  }
  // The parameters go back to the settings as the dialog goes.
  owned.reset();
  std::string te;
  ArchReg::CRegProperty(DialogSettingsKey(kDewCheckMainDlgKey)).Read("m_sTOut", te);
  EXPECT_EQ(te, "-9");
}

TEST_F(NodeDialog, ticking_computes_one_node_and_clearing_empties_it) {
  // A humid room: the wall's surface lies below the dew point.
  {
    ArchReg::CRegProperty reg(DialogSettingsKey(kDewCheckMainDlgKey));
    reg.Write("m_sT", "20");
    reg.Write("m_sFa", "98");
  }
  NodeDewCheckScriptRun run("type 1109 -20\nedit 16018 0 2 x\nedit 16018 1 2 x\nOK\n");
  const size_t highlightedBefore = EdHighlighted().size();
  CJWDCDewChkDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  // The rotated block of WR-2 is shown highlighted.
  const std::vector<AcDbObjectId> highlighted = EdHighlighted();
  int turned = 0;
  for (size_t i = highlightedBefore; i < highlighted.size(); ++i) {
    TDbRect* rect = nullptr;
    if (acdbOpenObject(rect, highlighted[i], AcDb::kForRead) == Acad::eOk && rect) {
      turned += std::fabs(rect->GetRotation()) > 0.001 ? 1 : 0;
      rect->close();
    }
  }
  EXPECT_EQ(turned, 1);
  const CJWDCDewChkGrid& g = dlg.Grid();
  ASSERT_EQ(g.GetRowCount(), 4) << "rows from the node library";
  const double tmin = LayeredWallSurface(20, -20);
  ASSERT_LT(tmin, CalDewpoint(20, 102170, 0.98));
  EXPECT_EQ(g.GetCellText(0, 2), "1");
  EXPECT_EQ(g.GetCellText(0, 3), StrFormat("%.1f", tmin));
  EXPECT_EQ(g.GetCellText(0, 4), "结露");
  EXPECT_EQ(g.GetCellText(1, 2), "1");
  EXPECT_EQ(g.GetCellText(1, 3), "") << "the rotated node fails";
  EXPECT_EQ(g.GetCellText(2, 2), "") << "untouched rows stay unticked";
  EXPECT_EQ(g.GetCellText(2, 3), "");
}

TEST_F(NodeDialog, nothing_ticked_makes_no_report) {
  NodeDewCheckScriptRun run("press 16030\nbox ok\nOK\n");
  CJWDCDewChkDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(run.responder.Errors(), 0);
  bool asked = false;
  for (const std::string& line : run.responder.Transcript())
    asked = asked || line.find("请选择要输出的项！") != std::string::npos;
  EXPECT_TRUE(asked);
}

TEST_F(NodeDialog, the_dew_point_commands_open_the_node_check) {
  NodeDewCheckScriptRun run("OK\n");
  CmdJLJC();
  EXPECT_EQ(run.responder.Errors(), 0);
  bool shown = false;
  for (const std::string& line : run.responder.Transcript())
    shown = shown || line.rfind("dialog 5044 \"结露检查\"", 0) == 0;
  EXPECT_TRUE(shown);
}

// ---- the report ------------------------------------------------------------------------------------------

class NodeReport : public NodeDialog {
protected:
  void SetUp() override {
    NodeDialog::SetUp();
    m_wordWas = office::IsProgramInstalled(office::OfficeProgram::Word);
    office::SetProgramInstalled(office::OfficeProgram::Word, true);
    fs::create_directories(m_root.File("sys/std"));
    fs::copy_file(fs::path(VESK_SOURCE_DIR) / "data/sys/STD/结露检查计算书.docx",
                  m_root.File("sys/std/结露检查计算书.docx"));
  }
  void TearDown() override {
    office::QuitAllPrograms();
    office::SetProgramInstalled(office::OfficeProgram::Word, m_wordWas);
    NodeDialog::TearDown();
  }
  bool m_wordWas = true;
};

TEST_F(NodeReport, conditions_nodes_with_pictures_and_materials_and_the_conclusion) {
  CJWDCDewChkDlg dlg;
  dlg.m_sT = "18";
  dlg.m_sTOut = "-9";
  dlg.m_sFa = "60";
  dlg.m_sTd = "10.1";
  CJWDCDewChkGrid& g = dlg.Grid();
  const char* const rows[][5] = {{"外墙－屋顶", "WR-1", "1", "15.2", "不结露"}, {"", "WR-2", "1", "", ""},
                                 {"", "WR-3", "0", "", ""}};
  for (const auto& row : rows) {
    const int r = g.IndexOf(g.AppendRow());
    for (int c = 0; c < 5; ++c)
      g.SetCellText(r, c, row[c]);
  }
  g.AddMergeCell(g.GetRow(0), 3, 0, 1);
  dlg.m_lstPic.m_items.push_back(std::make_unique<SNodePicItem>("外墙－屋顶", "WR-1"));
  dlg.m_lstPic.m_items.push_back(std::make_unique<SNodePicItem>("外墙－屋顶", "WR-2"));
  TempFolder pictures;
  dlg.m_strPicDir = pictures.Path() + "/";
  MakeReportPictures(dlg);
  const SNodePicItem& wr1 = *dlg.m_lstPic.m_items[0];
  const SNodePicItem& wr2 = *dlg.m_lstPic.m_items[1];
  ASSERT_EQ(wr1.m_groups.size(), 1u) << "two rectangles of one material make one group";
  EXPECT_EQ(wr1.m_groups[0]->m_ids.size(), 2u);
  EXPECT_FALSE(wr1.m_pickSet.empty());
  EXPECT_TRUE(fs::exists(wr1.m_sFieldPic));
  EXPECT_TRUE(fs::exists(wr1.m_sNodePic));
  EXPECT_TRUE(wr2.m_sFieldPic.empty()) << "the rotated node has no field picture";
  EXPECT_TRUE(fs::exists(wr2.m_sNodePic));
  EXPECT_EQ(dlg.m_arrFiles.size(), 3u);

  SEBuilding building;
  CReportRule rule;
  CJWDCDewChkRpt report(&building, &rule);
  report.m_pDlg = &dlg;
  ASSERT_TRUE(report.Write()) << m_out.Text();
  auto app = office::ActiveWordApp();
  ASSERT_NE(app, nullptr);
  auto doc = app->ActiveDocument();
  ASSERT_NE(doc, nullptr);
  const std::string text = doc->Text();
  size_t at = 0;
  for (const std::string needle : {"结露检查计算书", "评价内容", "计算条件和露点温度", "室内露点温度(℃)", "10.1",
                                   "热桥节点图和内表面温度计算", "外墙－屋顶(WR-1)节点", "材料名称", "W/(m.K)", "材料",
                                   "0.810", "外墙－屋顶(WR-2)节点", "找不到热桥节点效果图！", "结论",
                                   "标准要求：围护结构内表面最低温度大于室内露点温度10.1℃", "WR-1", "15.2", "不结露", "WR-2"}) {
    const size_t found = text.find(needle, at);
    ASSERT_NE(found, std::string::npos) << needle << " after " << at << " in:\n" << text;
    at = found + needle.size();
  }
  EXPECT_EQ(text.find("WR-3", at), std::string::npos) << "an unticked node is not concluded";
  // The QR stamp of the cover, the two pictures of WR-1 and the drawing of WR-2.
  EXPECT_EQ(doc->PictureCount(), 4) << m_out.Text();
}

// The dialog computes every node and exports its grid; the spreadsheet and the document are read
// back by LibreOffice.
TEST_F(NodeReport, the_exports_hold_the_ticked_rows_in_four_columns_with_the_red_verdict) {
  bool excelWas = office::IsProgramInstalled(office::OfficeProgram::Excel);
  office::SetProgramInstalled(office::OfficeProgram::Excel, true);
  {
    ArchReg::CRegProperty reg(DialogSettingsKey(kDewCheckMainDlgKey));
    reg.Write("m_sT", "20");
    reg.Write("m_sFa", "98");
  }
  NodeDewCheckScriptRun run("type 1109 -20\npress 16017\npress 16019\npress 16020\nOK\n");
  CJWDCDewChkDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(run.responder.Errors(), 0);
  const std::string tmin = StrFormat("%.1f", LayeredWallSurface(20, -20));
  ASSERT_EQ(dlg.Grid().GetCellText(0, 4), "结露");

  auto excel = office::ActiveExcelApp();
  ASSERT_NE(excel, nullptr);
  ASSERT_EQ(excel->WorkbookCount(), 1);
  office::Worksheet& sheet = excel->WorkbookItem(1)->Sheet(1);
  EXPECT_EQ(sheet.Name(), "结露检查");
  EXPECT_EQ(sheet.Cells(1, 1).Text(), "热桥部位");
  EXPECT_EQ(sheet.Cells(1, 4).Text(), "结论");
  EXPECT_EQ(sheet.Cells(1, 5).Text(), "");
  EXPECT_EQ(sheet.Cells(2, 1).Text(), "外墙－屋顶");
  EXPECT_EQ(sheet.Cells(2, 2).Text(), "WR-1");
  EXPECT_EQ(sheet.Cells(2, 4).Text(), "结露");
  EXPECT_EQ(sheet.Cells(5, 2).Text(), "WR-4");

  auto word = office::ActiveWordApp();
  ASSERT_NE(word, nullptr);
  const std::string text = word->ActiveDocument()->Text();
  for (const std::string& needle : std::vector<std::string>{"结露检查", "热桥部位", "内表面最低温度(℃)", "WR-1", tmin, "结露", "WR-4"})
    EXPECT_NE(text.find(needle), std::string::npos) << needle << " in\n" << text;

  if (officeoracle::HaveSoffice()) {
    TempFolder out, conv;
    const auto books = office::SaveLeftDocuments(*excel, out.Path());
    ASSERT_EQ(books.size(), 1u);
    const std::string csv =
        officeoracle::SofficeConvert(books[0].path, "csv:Text - txt - csv (StarCalc):44,34,76", conv.Path(), "csv");
    ASSERT_FALSE(csv.empty());
    const std::string table = officetest::ReadText(csv);
    EXPECT_NE(table.find("WR-1," + tmin + ",结露"), std::string::npos) << table;
    const auto docs = office::SaveLeftDocuments(*word, out.Path());
    ASSERT_EQ(docs.size(), 1u);
    const std::string html = officeoracle::SofficeConvert(docs[0].path, "html:HTML (StarWriter)", conv.Path(), "html");
    ASSERT_FALSE(html.empty());
    const std::string page = officetest::ReadText(html);
    const size_t at = page.find(">结露<");
    ASSERT_NE(at, std::string::npos) << page;
    const size_t font = page.rfind("<font", at);
    EXPECT_TRUE(font != std::string::npos && page.substr(font, at - font).find("#ff0000") != std::string::npos)
        << "the verdict is red";
  }
  office::SetProgramInstalled(office::OfficeProgram::Excel, excelWas);
}

namespace {

// The first material of the library tree.
TMaterial* FirstMaterial(TItemGroup& group) {
  for (long i = 0; i < group.GetLength(); ++i) {
    TTreeItem* item = group.GetAt(i);
    if (auto* mat = dynamic_cast<TMaterial*>(item))
      return mat;
    if (auto* sub = dynamic_cast<TItemGroup*>(item))
      if (TMaterial* mat = FirstMaterial(*sub))
        return mat;
  }
  return nullptr;
}

} // namespace

TEST_F(NodeReport, library_and_rectangle_materials_fill_the_same_columns_and_an_invalid_one_dashes) {
  ASSERT_TRUE(m_ws.m_matLib.OpenMatLib(ShippedLibFile("MATERIAL.DBF")));
  TMaterial* mat = FirstMaterial(m_ws.m_matLib);
  ASSERT_NE(mat, nullptr);
  // The library material on a rectangle of the node beside the rectangles of WR-1.
  SNodePicItem item("外墙－屋顶", "WR-1");
  item.Group(mat->GetId() + "#" + mat->GetName());
  SMatRectGroup& drawn = item.Group("材料");
  drawn.m_ids = {m_outside, m_inside};
  CJWDCDewChkRpt report(nullptr, nullptr);
  ASSERT_TRUE(report.Writer().Open(""));
  CMaterialRpt(report, item).Write();
  mat->SetConductivity(0);
  CMaterialRpt(report, item).Write();
  office::Document& doc = *report.Writer().GetDocument();
  ASSERT_EQ(doc.TableCount(), 2);
  const office::Table valid = doc.TableItem(1), invalid = doc.TableItem(2);
  EXPECT_EQ(valid.CellText(1, 2), "材料名称");
  EXPECT_EQ(valid.CellText(2, 3), "W/(m.K)");
  EXPECT_EQ(valid.CellText(3, 1), "1");
  EXPECT_EQ(valid.CellText(3, 2), mat->GetName());
  EXPECT_EQ(valid.CellText(3, 5), StrFormat("%.1f", mat->GetDensity()));
  EXPECT_EQ(valid.CellText(4, 1), "2");
  EXPECT_EQ(valid.CellText(4, 2), "材料");
  EXPECT_EQ(valid.CellText(4, 3), StrFormat("%.3f", kBrickLambda)) << "the first rectangle of the group";
  EXPECT_EQ(valid.CellText(4, 5), "0.0") << "no density on the rectangle";
  for (int c = 3; c <= 7; ++c) {
    EXPECT_FALSE(valid.CellText(3, c).empty()) << c;
    EXPECT_EQ(invalid.CellText(3, c), "－") << c;
  }
}

TEST(NodePictureName, names_from_the_drawing_stay_inside_the_picture_folder) {
  const struct {
    const char* name;
    const char* file;
  } cases[] = {{"WR-1", "WR-1"}, {"../x", "__x"}, {"a/b\\c", "a_b_c"}, {"W R\t1", "W_R_1"}, {"", "_"},
               {"..", "_"}, {"外墙", "外墙"}};
  for (const auto& c : cases)
    EXPECT_EQ(NodePictureName(c.name), c.file) << c.name;
}

// ---- through the host ------------------------------------------------------------------------------------

// JLJC on a copy of the sample house with the node table added: the dialog computes every node and
// its grid shows WR-1 at the closed form.
TEST(NodeHostRun, jljc_opens_the_node_check_and_computes_the_table) {
  TempFolder dir;
  fs::copy((std::string(VESK_SOURCE_DIR) + "/samples/residential"), dir.Path(), fs::copy_options::recursive);
  const std::string drawing = dir.File("residential-2storey.dwx");
  {
    RegisterArchEntities();
    AcDbDatabase db(false, true);
    ASSERT_EQ(db.readDwgFile(drawing.c_str()), Acad::eOk);
    AcDbDatabase* previous = acdbWorkingDatabase();
    acdbSetWorkingDatabase(&db);
    std::map<int, XPoint> cells;
    AcDbObjectId outside, inside;
    AddNodeTable(&db, cells, outside, inside);
    acdbSetWorkingDatabase(previous);
    ASSERT_EQ(db.saveAs(drawing.c_str()), Acad::eOk);
  }
  const std::string cmd = "cd '" + dir.Path() + "' && XDG_CONFIG_HOME='" + dir.File("config") +
                          (std::string("' ") + CADHOST_PATH + " --data '" + VESK_SOURCE_DIR + "/data' --load EnergyModel,CheckTools " "residential-2storey.dwx -c 'JLJC;type 1110 18;type 1109 -9;press 16017;show;OK' </dev/null 2>&1");
  std::string out;
  const int status = officetest::RunCommand(cmd, &out);
  EXPECT_EQ(status, 0) << out;
  // The sample's pressure and 60 % at 18 ℃ put the dew point near 10 ℃, well below the wall's surface.
  const double tmin = LayeredWallSurface(18, -9);
  ASSERT_GT(tmin, 12.0);
  EXPECT_NE(out.find("外墙－屋顶 | WR-1 | 1 | " + StrFormat("%.1f", tmin) + " | 不结露"), std::string::npos) << out;
  EXPECT_NE(out.find(" | WR-2 | 1 |  | "), std::string::npos) << out;
  EXPECT_NE(out.find(" | WR-4 | 1 |  | "), std::string::npos) << out;
  EXPECT_NE(out.find("注意：不支持旋转过的材料块!"), std::string::npos) << out;
}

// ---- the table export ------------------------------------------------------------------------------------

// A sink that keeps what it is told.
struct RecordingSink : CGridToTable {
  RecordingSink() : CGridToTable(0, 0, true) {}
  std::map<std::pair<int, int>, std::string> cells;
  std::map<std::pair<int, int>, unsigned long> textColors;
  std::vector<std::array<int, 4>> merges, gridLines;
  void SetCellValue(int row, int col, const std::string& text) override { cells[{row, col}] = text; }
  void SetCellTextColor(int row, int col, unsigned long color) override { textColors[{row, col}] = color; }
  void SetGridLine(int row, int col, int rowOffset, int colOffset) override {
    gridLines.push_back({row, col, rowOffset, colOffset});
  }
  void AddMergeCell(int r1, int c1, int r2, int c2) override { merges.push_back({r1, c1, r2, c2}); }
};

TEST(OutputDewChkGrid, ticked_rows_in_four_columns_with_the_part_once_and_merged) {
  CJWDCDewChkGrid g;
  const char* const rows[][5] = {
      {"外墙－屋顶", "WR-1", "1", "9.5", "结露"}, {"", "WR-2", "0", "", ""},
      {"", "WR-3", "1", "12.0", "不结露"},     {"", "WR-4", "1", "", ""},
      {"外墙－楼板", "L-1", "0", "", ""},      {"", "L-2", "1", "13.1", "不结露"},
  };
  for (const auto& row : rows) {
    const int r = g.IndexOf(g.AppendRow());
    for (int c = 0; c < 5; ++c)
      g.SetCellText(r, c, row[c]);
  }
  g.AddMergeCell(g.GetRow(0), 4, 0, 1);
  g.AddMergeCell(g.GetRow(4), 2, 0, 1);
  RecordingSink sink;
  ASSERT_TRUE(OutputDewChkGrid(sink, g));
  EXPECT_EQ(sink.cells.at({1, 1}), "热桥部位");
  EXPECT_EQ(sink.cells.at({1, 3}), "内表面最低温度(℃)");
  EXPECT_EQ(sink.cells.count({1, 5}), 0u) << "four columns";
  // Written: WR-1, WR-3, WR-4 (rows 2-4), L-2 (row 5).
  EXPECT_EQ(sink.cells.at({2, 1}), "外墙－屋顶");
  EXPECT_EQ(sink.cells.at({2, 2}), "WR-1");
  EXPECT_EQ(sink.cells.at({2, 4}), "结露");
  EXPECT_EQ(sink.textColors.at({2, 4}), 255u);
  EXPECT_EQ(sink.cells.at({3, 2}), "WR-3");
  EXPECT_EQ(sink.cells.count({3, 1}), 0u);
  EXPECT_EQ(sink.cells.at({5, 2}), "L-2");
  EXPECT_EQ(sink.cells.at({5, 1}), "外墙－楼板") << "the part's name on its first written row";
  EXPECT_EQ(sink.cells.count({6, 2}), 0u);
  ASSERT_EQ(sink.merges.size(), 1u);
  EXPECT_EQ(sink.merges[0], (std::array<int, 4>{2, 1, 4, 1}));
  ASSERT_EQ(sink.gridLines.size(), 1u);
  EXPECT_EQ(sink.gridLines[0], (std::array<int, 4>{1, 1, 4, 3}));

  // Nothing ticked: the header alone.
  for (int r = 0; r < g.GetRowCount(); ++r)
    g.SetCellText(r, 2, "");
  RecordingSink header;
  ASSERT_TRUE(OutputDewChkGrid(header, g));
  EXPECT_EQ(header.cells.size(), 4u);
  EXPECT_TRUE(header.merges.empty());
}

} // namespace
