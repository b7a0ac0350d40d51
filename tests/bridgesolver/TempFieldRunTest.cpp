// TempFieldRunTest.cpp - JWDC: a plain wall in a window against its closed form (heat flow, the
// inner surface minimum and its mark), the colour scale widened only beyond -10..20, old results in
// the window erased, a cancelled window, a rotated rectangle and a refused model with its reason;
// the result window's text with its guard below 1 K, the node title from a node table, and the
// snapshot block of exploded pieces.
#include "BridgeModes.h"
#include "BridgeParams.h"
#include "ColourScale.h"
#include "MatRectTestUtil.h"
#include "MaterialRect.h"
#include "QelLinearHeatTranBaseline.h"
#include "TempFieldCalc.h"
#include "TempFieldResult.h"

#include "draftkernel/DrawingUnits.h"
#include "draftkernel/StdLayers.h"
#include "draftkernel/STemperatureField.h"
#include "draftkernel/TDbConfig.h"
#include "draftkernel/TDbPromptMark.h"
#include "draftkernel/TDbSheet.h"

#include "cad/AcDbBlockTableRecord.h"
#include "cad/AcDbResValue.h"
#include "cad/AcDbText.h"
#include "cad/EdHighlight.h"
#include "cad/EdResponder.h"
#include "cad/EdScriptResponder.h"
#include "ui/CModelessDialog.h"

#include "base/AdsOut.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

// Runs temperature field calculations on small drawings and compares them with results that can be
// worked out by hand. The tests reach the calculation through the JWDC command with scripted
// answers, through RunForFrame, or by calling the TempFieldCalc helpers directly. The expected
// temperatures and heat flows rest on Wall and U, a layered wall with heat crossing it in one
// direction. Air temperatures, output switches and colour bounds are static or global state shared
// by the tests, so SetUp and TearDown put them back around each one.
class TempFieldRun : public MatRectDrawing {
protected:
  void SetUp() override {
    MatRectDrawing::SetUp();
    ResetBridgeParams();
    // The tests start from cell texts and the minimum mark switched on and the picture off; a test
    // that needs another output changes the switch after this.
    CDlgTempFieldCalcPara::m_bOutGraphic = 1;
    CDlgTempFieldCalcPara::m_bOutMinTemp = 1;
    CDlgTempFieldCalcPara::m_bOutPicture = 0;
  }
  void TearDown() override {
    ResetBridgeParams();
    // A run leaves its colour bounds in these globals, so without this reset the bounds of one
    // test would still be set when the next one starts.
    g_dMax = 20.0;
    g_dMin = -10.0;
    MatRectDrawing::TearDown();
  }
  // The responder scope must be in place before the command asks for its window, and the capture
  // before it prints. The answers are the window's two corners, one per line, or ^C to cancel.
  static std::string Run(const char* answers) {
    EdScriptResponder script(answers);
    EdResponderScope scope(&script);
    AdsOutCapture out;
    CmdJWDC();
    return out.Text();
  }
  // The plain wall of three layers, outside below (cells of 10), 1000 long.
  static std::vector<AcDbObjectId> Wall() {
    // Layer i lies between edge[i] and edge[i+1], in mm from the outside: 20, 200 and 50 thick. U
    // repeats these thicknesses in metres with the same conductivities, so the two must change
    // together.
    const double edge[4] = {0, 20, 220, 270}, lambda[3] = {0.87, 1.74, 0.04};
    std::vector<AcDbObjectId> ids;
    for (int i = 0; i < 3; ++i) {
      const AcDbObjectId id = AddMatRect(0, edge[i], 1000, edge[i + 1], lambda[i]);
      TDbRect* raw = nullptr;
      EXPECT_EQ(acdbOpenObject(raw, id, AcDb::kForWrite), Acad::eOk);
      AcDbOpened<TDbRect> r(raw);
      SBoundarySpec s;
      // The bottom of the first layer gets kind 3, the outside air, and the top of the last gets
      // kind 2, the room air. The joints get 0. Nothing is set on the left and right sides, which
      // suits a closed form with vertical flow alone.
      s.m_nKind = i == 0 ? 3 : 0;
      r->SetBottomBound(s);
      s.m_nKind = i == 2 ? 2 : 0;
      r->SetTopBound(s);
      ids.push_back(id);
    }
    return ids;
  }
  // One over the sum of the surface and layer resistances: 0.1149 + 0.0230 + 0.1149 + 1.25 +
  // 0.0435 = 1.5464, so U is about 0.6467 W/(m²·K).
  static double U() { return 1.0 / (1 / 8.7 + 0.02 / 0.87 + 0.2 / 1.74 + 0.05 / 0.04 + 1 / 23.0); }
};

// Reads the number right after the last occurrence of the key. A missing key gives NaN, which
// fails any EXPECT_NEAR, so a value that was not printed can't pass for zero.
double TempFieldRunPrinted(const std::string& out, const std::string& key) {
  const size_t at = out.rfind(key);
  return at == std::string::npos ? std::nan("") : std::strtod(out.c_str() + at + key.size(), nullptr);
}

// Plants a text on the result layer, which makes it look like the output of an earlier run. The
// layer is set up first so that setLayer finds it.
AcDbObjectId TempFieldRunAddOldResult(double x, double y) {
  InitStdLayer(kHBResultLayerKey);
  auto* t = new AcDbText(AcGePoint3d(x, y, 0), "9.9", AcDbObjectId(), 5.0);
  t->setLayer(LayerKey2Name(kHBResultLayerKey).c_str());
  return AddToModelSpace(t);
}
// An erased entity does not open for a plain read, so a failed open counts as gone. The entity is
// closed at once so that later opens are not blocked.
bool TempFieldRunExists(AcDbObjectId id) {
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk)
    return false;
  e->close();
  return true;
}

} // namespace

TEST_F(TempFieldRun, a_plain_wall_gives_its_flow_its_inner_minimum_and_its_cell_texts) {
  Wall();
  const AcDbObjectId inside = TempFieldRunAddOldResult(500, 100);
  const AcDbObjectId outside = TempFieldRunAddOldResult(5000, 100);
  const std::string out = Run("-10,-10\n1010,300\n");
  // With 18 inside and -10 outside the difference is 28 K, and the wall is 1 m long, so the flow
  // is 0.6467 × 28 = 18.107 W. In the steady state the heat released equals the heat absorbed.
  EXPECT_NEAR(TempFieldRunPrinted(out, "放热量(W)="), U() * 28, 1e-4) << out;
  EXPECT_NEAR(TempFieldRunPrinted(out, "吸热量(W)="), U() * 28, 1e-4) << out;
  // Cells of 10 mm: 1000 / 10 = 100 columns by 270 / 10 = 27 rows.
  EXPECT_NE(out.find("\n单元格数目=2700"), std::string::npos) << out;
  EXPECT_FALSE(TempFieldRunExists(inside)) << "old results in the window erased";
  EXPECT_TRUE(TempFieldRunExists(outside));
  EXPECT_EQ(g_dMax, 20.0);
  EXPECT_EQ(g_dMin, -10.0);
  std::vector<AcDbObjectId> texts, marks;
  GetEntByDxf("TEXT", texts);
  // One text per cell, plus the planted text outside the window that must survive. The minimum is
  // a prompt mark, not a text, so it does not add to this count.
  EXPECT_EQ(texts.size(), 2700u + 1u);
  GetEntByDxf("QEL_PROMPTMARK", marks);
  ASSERT_EQ(marks.size(), 1u);
  TDbPromptMark* raw = nullptr;
  ASSERT_EQ(acdbOpenObject(raw, marks[0], AcDb::kForRead), Acad::eOk);
  AcDbOpened<TDbPromptMark> mark(raw);
  char want[64];
  // The inner surface is colder than the room by flow over surface coefficient: 18.107 / 8.7 =
  // 2.08, so the mark reads 15.9.
  std::snprintf(want, sizeof want, "Tmin=%.1f ℃", 18.0 - U() * 28 / 8.7);
  EXPECT_EQ(mark->GetText(), want);
  EXPECT_NEAR(mark->GetPosition().y, 270.0, 1e-9) << "on the inner surface";
  EXPECT_EQ(mark->layer(), LayerKey2Name(kHBResultLayerKey));
  EXPECT_EQ(mark->colorIndex(), 1);
  EXPECT_EQ(mark->GetShape(), 7);
  EXPECT_TRUE(mark->GetDrawText());
  EXPECT_DOUBLE_EQ(mark->GetSize(), dbMM2MU(35.0));
  EXPECT_DOUBLE_EQ(mark->GetSize2(), dbMM2MU(35.0));
  EXPECT_EQ(mark->GetTextStyle(), InitTextStyle(8)) << "the style of the cell texts";
}

TEST_F(TempFieldRun, the_colour_scale_widens_only_beyond_its_usual_span) {
  Wall();
  // The bounds are expected to change although no cell texts are drawn.
  CDlgTempFieldCalcPara::m_bOutGraphic = 0;
  CBorderOfAirPara::m_dInTemp = 25.0;
  CBorderOfAirPara::m_dOutTemp = -20.0;
  Run("-10,-10\n1010,300\n");
  EXPECT_EQ(g_dMax, 25.0);
  EXPECT_EQ(g_dMin, -20.0);
  CBorderOfAirPara::m_dInTemp = 18.0;
  CBorderOfAirPara::m_dOutTemp = -5.0;
  // The second run's span of -5 to 18 lies inside the usual one, so the bounds must return to -10
  // and 20. This shows that they are set afresh for each run and don't keep the widest span met so
  // far.
  Run("-10,-10\n1010,300\n");
  EXPECT_EQ(g_dMax, 20.0);
  EXPECT_EQ(g_dMin, -10.0);
}

TEST_F(TempFieldRun, refusals_end_with_their_messages_and_write_nothing) {
  // Cancelled window.
  Wall();
  std::string out = Run("^C\n");
  EXPECT_EQ(out.find("热量"), std::string::npos) << out;
  // A window without rectangles.
  out = Run("5000,5000\n6000,6000\n");
  EXPECT_EQ(out.find("热量"), std::string::npos) << out;

  // A model without air: the message, then the reason.
  acDocManager->closeDocument(acDocManager->curDocument());
  ASSERT_NE(acDocManager->newDocument(), nullptr);
  AddMatRect(0, 0, 100, 100);
  out = Run("-10,-10\n110,110\n");
  const size_t at = out.find("\n 解温度场出错!");
  ASSERT_NE(at, std::string::npos) << out;
  // The extra 1 allows for a line break after the message, so at least one character of the reason
  // itself must follow.
  EXPECT_GT(out.size(), at + std::string("\n 解温度场出错!").size() + 1) << "the reason follows";
  std::vector<AcDbObjectId> texts;
  EXPECT_EQ(GetEntByDxf("TEXT", texts), 0);

  // A rotated rectangle.
  acDocManager->closeDocument(acDocManager->curDocument());
  ASSERT_NE(acDocManager->newDocument(), nullptr);
  const auto ids = Wall();
  {
    TDbRect* raw = nullptr;
    ASSERT_EQ(acdbOpenObject(raw, ids[1], AcDb::kForWrite), Acad::eOk);
    AcDbOpened<TDbRect> r(raw);
    r->SetRotation(0.2);
  }
  out = Run("-10,-10\n1010,300\n");
  EXPECT_NE(out.find("\n 注意：不支持旋转过的材料块!"), std::string::npos) << out;
  EXPECT_EQ(out.find("热量"), std::string::npos) << out;
  EXPECT_EQ(GetEntByDxf("TEXT", texts), 0);
  EXPECT_TRUE(EdIsHighlighted(ids[1])) << "the rotated rectangle is shown";
  EXPECT_FALSE(EdIsHighlighted(ids[0]));
}

TEST_F(TempFieldRun, the_window_text_gives_psi_of_the_horizontal_baselines_and_refuses_below_1_K) {
  QelLinearHeatTranBaseline::RegisterClass();
  const auto ids = Wall();
  // This test does not go through the command, so it puts the air values on the rectangles itself
  // before they are collected into the field.
  ApplyAirParameters(ids, CBorderOfAirPara::Values());
  PickSet rects, baselines;
  for (auto id : ids)
    rects.Add(id);
  auto add = [&](double x0, double y0, double x1, double y1) {
    auto* b = new QelLinearHeatTranBaseline();
    b->SetStartPoint(AcGePoint3d(x0, y0, 0));
    b->SetEndPoint(AcGePoint3d(x1, y1, 0));
    baselines.Add(AddToModelSpace(b));
  };
  add(0, 135, 500, 135);  // half the wall
  add(0, 0, 300, 300);    // slanted: skipped without a word
  STemperatureField field;
  ASSERT_TRUE(TempFieldCalc::CollectMaterialRects(rects, field));
  ASSERT_TRUE(field.CalFieldT(false));
  std::string text;
  TempFieldCalc::CalcLinearHeatTransferText(baselines, field, text);
  EXPECT_EQ(text.rfind("\r\n  单元格数目=2700\r\n  放热量(W)=", 0), 0u) << text;
  size_t count = 0;
  for (size_t at = text.find("主体K"); at != std::string::npos; at = text.find("主体K", at + 1))
    ++count;
  EXPECT_EQ(count, 1u) << text;
  // The baseline covers 500 of the 1000 mm, so the flat part carries half of 18.107 W, about 9.054
  // W. The other 9.054 W over 28 K leaves 0.3233, which is U × 0.5, for the linear coefficient.
  EXPECT_NEAR(TempFieldRunPrinted(text, "平板传热量(W)="), U() * 28 * 0.5, 1e-4) << text;
  EXPECT_NEAR(TempFieldRunPrinted(text, "线性传热系数(W/m)="), U() * 0.5, 1e-5) << text;

  // Leaves 0.5 K between inside and outside, below the 1 K guard. The field is not solved again;
  // the text function reads the new air value itself. The same string is passed in, so the missing
  // coefficient also proves that the earlier text was replaced.
  CBorderOfAirPara::m_dOutTemp = 17.5;
  TempFieldCalc::CalcLinearHeatTransferText(baselines, field, text);
  EXPECT_EQ(text.find("线性传热系数(W/m)="), std::string::npos) << text;
  EXPECT_EQ(text.find("inf"), std::string::npos) << text;
  EXPECT_NE(text.find("室内外温差小于1℃"), std::string::npos) << text;
  QelLinearHeatTranBaseline::UnregisterClass();
}

TEST_F(TempFieldRun, the_node_title_comes_from_the_column_head_with_the_row_when_the_column_holds_more) {
  // A table of three rows of 1000 (row 0 the heads) and two columns, upper-left at (0, 3000).
  auto* t = new TDbSheet();
  ASSERT_EQ(t->InitSheet(3, 2, 10, 10), Acad::eOk);
  t->SetInsertPoint(XPoint(0, 3000));
  t->SetText(0, 1, "外墙(WQ)");
  AddToModelSpace(t);
  AddMatRect(1100, 1100, 1900, 1900); // row 1, column 1
  std::string title;
  TempFieldCalc::FindNodeTitle(title, XPoint(1050, 1050), XPoint(1950, 1950));
  // The bracketed part of the column head is dropped, and no row number is added while the column
  // holds a single rectangle.
  EXPECT_EQ(title, "外墙");
  AddMatRect(1100, 100, 1900, 900); // row 2 too
  TempFieldCalc::FindNodeTitle(title, XPoint(1050, 50), XPoint(1950, 950));
  // Row 2 counted from zero is the third row, hence the 3. The number appears now that two rows of
  // the column are filled.
  EXPECT_EQ(title, "外墙3");
  // A window away from the table: the drawing's name.
  TempFieldCalc::FindNodeTitle(title, XPoint(5000, 5000), XPoint(6000, 6000));
  AcDbResValue v;
  ASSERT_EQ(acdbWorkingDatabase()->getSysVar("DWGNAME", v), Acad::eOk);
  EXPECT_EQ(title, v.textValue());
}

TEST_F(TempFieldRun, a_snapshot_block_holds_the_exploded_pieces_and_leaves_the_entities) {
  auto* t = new TDbSheet();
  ASSERT_EQ(t->InitSheet(2, 2, 10, 10), Acad::eOk);
  t->SetText(1, 1, "x");
  const AcDbObjectId sheet = AddToModelSpace(t);
  const AcDbObjectId rect = AddMatRect(0, 0, 100, 100);
  PickSet set;
  set.Add(sheet);
  set.Add(rect);
  const AcDbObjectId block = TempFieldCalc::MakeSnapshotBlock(set);
  ASSERT_FALSE(block.isNull());
  AcDbBlockTableRecord* raw = nullptr;
  ASSERT_EQ(acdbOpenObject(raw, block, AcDb::kForRead), Acad::eOk);
  AcDbOpened<AcDbBlockTableRecord> rec(raw);
  const char* name = nullptr;
  ASSERT_EQ(rec->getName(name), Acad::eOk);
  EXPECT_EQ(std::string(name).rfind("*U", 0), 0u) << name;
  std::vector<std::string> kinds;
  AcDbBlockTableRecordIterator* it = nullptr;
  ASSERT_EQ(rec->newIterator(it), Acad::eOk);
  for (; !it->done(); it->step()) {
    AcDbEntity* e = nullptr;
    if (it->getEntity(e, AcDb::kForRead) == Acad::eOk) {
      kinds.push_back(e->isA()->dxfName());
      e->close();
    }
  }
  delete it;
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), std::string("TEXT")), 1) << "the table's one text";
  // A 2 by 2 table has three horizontal and three vertical grid lines.
  EXPECT_GE(std::count(kinds.begin(), kinds.end(), std::string("LINE")), 6) << "the table's grid";
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), std::string("QEL_SHEET")), 0) << "nothing left whole";
  EXPECT_TRUE(TempFieldRunExists(sheet));
  EXPECT_TRUE(TempFieldRunExists(rect));

  ASSERT_TRUE(AddDwgGlobal());
  // The setter returns the previous value, so each call checks the one before it, and the last
  // call also restores the flag found at the start.
  const bool before = TempFieldCalc::SetResultModeFlag(true);
  EXPECT_TRUE(TempFieldCalc::SetResultModeFlag(false));
  EXPECT_FALSE(TempFieldCalc::SetResultModeFlag(before));
}

TEST_F(TempFieldRun, a_frame_run_asks_again_for_two_sections_and_fills_the_record) {
  Wall();
  AddMatRect(3000, 0, 3100, 100); // a second, separate section
  {
    // Inside the wall's window, as a result drawn by an earlier run.
    TempFieldRunAddOldResult(500, 100);
  }
  TempFieldResult result;
  AcDbObjectId mesh, pattern;
  {
    // The first window also takes in the separate square at x = 3000, so the run must refuse it
    // and ask again. The second pair of corners holds the wall alone.
    EdScriptResponder script("-10,-10\n3200,300\n-10,-10\n1010,300\n");
    EdResponderScope scope(&script);
    AdsOutCapture out;
    TempFieldCalc calc;
    ASSERT_EQ(calc.RunForFrame(result, nullptr), 1) << out.Text();
    EXPECT_NE(out.Text().find("\n框选区域包含多种热桥节点类型，请重新选择!\n"), std::string::npos) << out.Text();
  }
  // Unlike the command, which keeps at least -10 to 20, a frame run takes the air temperatures
  // themselves as its colour bounds.
  EXPECT_EQ(g_dMax, 18.0);
  EXPECT_EQ(g_dMin, -10.0);
  EXPECT_EQ(result.m_rects.GetCount(), 3);
  EXPECT_EQ(result.m_lowerLeft, XPoint(-10, -10));
  EXPECT_EQ(result.m_size, XPoint(1020, 310));
  // The grid lies on the cells' edges, relative to the window's corner.
  ASSERT_EQ(result.m_grid.xsize(), 101);
  ASSERT_EQ(result.m_grid.ysize(), 28);
  EXPECT_FLOAT_EQ(result.m_grid.x(0), 10.0f);
  EXPECT_FLOAT_EQ(result.m_grid.y(27), 280.0f);
  // Mid-wall at the inner surface: the value of the nearest cell, 5 below it in the insulation.
  const double surface = 18.0 - U() * 28 / 8.7;
  // The flow crosses 5 mm of insulation between the surface and the cell's centre: 15.919 - 18.107
  // × 0.005 / 0.04 = 13.655.
  EXPECT_NEAR(result.m_grid.z(50, 27), surface - U() * 28 * 0.005 / 0.04, 1e-3);
  EXPECT_NEAR(result.m_grid.z(50, 0), -10.0 + U() * 28 / 23.0 + U() * 28 * 0.005 / 0.87, 1e-3);
  EXPECT_NEAR(result.m_dTmin, 18.0 - U() * 28 / 8.7, 1e-6);
  // Relative to the window's corner like the grid, so the inner surface at y = 270 becomes 270 +
  // 10 = 280.
  EXPECT_NEAR(result.m_tminPoint.y, 280.0, 1e-9);
  EXPECT_EQ(result.m_polygons.front()->GetSampleCount(), 2700);
  EXPECT_NE(result.m_text.find("单元格数目=2700"), std::string::npos) << result.m_text;
  AcDbResValue v;
  ASSERT_EQ(acdbWorkingDatabase()->getSysVar("DWGNAME", v), Acad::eOk);
  EXPECT_EQ(result.m_title, v.textValue());
  mesh = result.m_meshBlock;
  pattern = result.m_patternBlock;
  // Opens as AcDbObject because a block table record is not an entity, so TempFieldRunExists would
  // report it as gone.
  auto alive = [](AcDbObjectId id) {
    AcDbObject* obj = nullptr;
    if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk)
      return false;
    obj->close();
    return true;
  };
  EXPECT_TRUE(alive(mesh));
  EXPECT_TRUE(alive(pattern));
  std::vector<AcDbObjectId> texts;
  GetEntByDxf("TEXT", texts);
  EXPECT_TRUE(texts.empty()) << "the old result in the window erased";

  // A recalculation with other air values takes the stored section.
  CBorderOfAirPara::m_dOutTemp = -20.0;
  {
    AdsOutCapture out;
    TempFieldCalc calc;
    const CDlgTempFieldCalcPara recalc;
    // No script is in place here: passing a parameter object instead of null makes the run reuse
    // the section stored in the result, without asking for a window. The difference is now 38 K,
    // so the minimum falls to about 15.175.
    EXPECT_EQ(calc.RunForFrame(result, &recalc), 1) << out.Text();
  }
  EXPECT_EQ(g_dMin, -20.0);
  EXPECT_NEAR(result.m_dTmin, 18.0 - U() * 38 / 8.7, 1e-6);

  // Cancelled window.
  {
    EdScriptResponder script("^C\n");
    EdResponderScope scope(&script);
    AdsOutCapture out;
    TempFieldResult other;
    TempFieldCalc calc;
    EXPECT_EQ(calc.RunForFrame(other, nullptr), -1);
  }
}

namespace {

// Answers the window prompts like a script, looking first at the parameter dialog the run shows.
class DialogWatcher : public EdResponder {
public:
  explicit DialogWatcher(std::string script) : m_script(std::move(script)) {}
  bool Answer(EdAskKind kind, std::string_view prompt, std::string& answer) override {
    if (!m_seen) {
      // The dialog is examined at the first prompt, while the run is still waiting and the dialog
      // is open. If it is not found, m_visible stays empty and the comparison in the test fails.
      m_seen = true;
      if (auto* dlg = dynamic_cast<CDlgTempFieldCalcPara*>(CModelessDialog::FindOpen(CDlgTempFieldCalcPara::IDD)))
        for (int id : {CDlgTempFieldCalcPara::IDC_OUTPUT_GROUP, CDlgTempFieldCalcPara::IDC_GRAPHIC,
                       CDlgTempFieldCalcPara::IDC_PICTURE, CDlgTempFieldCalcPara::IDC_MIN_TEMP})
          if (CWnd* item = dlg->GetDlgItem(id))
            m_visible[id] = item->IsWindowVisible();
    }
    return m_script.Answer(kind, prompt, answer);
  }
  std::map<int, bool> m_visible;

private:
  EdScriptResponder m_script;
  bool m_seen = false;
};

} // namespace

TEST_F(TempFieldRun, a_frame_run_hides_the_output_switches_it_fixes) {
  Wall();
  DialogWatcher watch("-10,-10\n1010,300\n");
  EdResponderScope scope(&watch);
  AdsOutCapture out;
  TempFieldResult result;
  TempFieldCalc calc;
  ASSERT_EQ(calc.RunForFrame(result, nullptr), 1) << out.Text();
  const std::map<int, bool> want = {{CDlgTempFieldCalcPara::IDC_OUTPUT_GROUP, false},
                                    {CDlgTempFieldCalcPara::IDC_GRAPHIC, false},
                                    {CDlgTempFieldCalcPara::IDC_PICTURE, false},
                                    {CDlgTempFieldCalcPara::IDC_MIN_TEMP, true}};
  EXPECT_EQ(watch.m_visible, want);
  // SetUp had these two switches the other way round, so the values show that the frame run sets
  // them itself.
  EXPECT_EQ(CDlgTempFieldCalcPara::m_bOutGraphic, 0);
  EXPECT_EQ(CDlgTempFieldCalcPara::m_bOutPicture, 1);
}
