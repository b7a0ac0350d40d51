// MatRectEditTest.cpp - the rectangle edit dialog and the following of its neighbours: which side
// moves for each answer to the width question (and a cancel), a stored negative width, a kind-4
// side written back as 0, an edit of the number alone that changes no flag and moves nobody, the
// library texts shown for a rectangle without its own, and the updater's moves, stretches, cell
// sizes and retyped sides; last the whole edit through the hook with a scripted dialog.
#include "CMatRectDlg.h"
#include "CMatRectsUpdater.h"
#include "MatRectTestUtil.h"
#include "MaterialRect.h"

#include "ui/CUiResponder.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"
#include "ui/MessageBoxService.h"

#include "cad/AcRxDynamicLinker.h"
#include "cad/EdResponder.h"
#include "cad/EdScriptResponder.h"
#include "cad/EdSelection.h"

#include "base/AdsOut.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using MatRectEdit = MatRectDrawing;

template <class F> void Change(AcDbObjectId id, F f) {
  TDbRect* raw = nullptr;
  ASSERT_EQ(acdbOpenObject(raw, id, AcDb::kForWrite), Acad::eOk);
  AcDbOpened<TDbRect> rect(raw);
  f(*rect);
}

SBoundarySpec Kind(int kind) {
  SBoundarySpec s;
  s.m_nKind = kind;
  return s;
}

// Loads the dialog from the rectangle, lets `edit` change its fields, applies them with the
// command-line answer given (one line; "" is Enter), and returns the flags. `asked` gets the prompts shown.
template <class F>
CMatRectUpdatedFields Apply(AcDbObjectId id, F edit, const char* answers, std::string* asked = nullptr) {
  CMatRectDlg dlg;
  CMatRectUpdatedFields changes;
  TDbRect* raw = nullptr;
  EXPECT_EQ(acdbOpenObject(raw, id, AcDb::kForWrite), Acad::eOk);
  if (!raw)
    return changes;
  AcDbOpened<TDbRect> rect(raw);
  dlg.InitFrom(rect.get());
  edit(dlg);
  EdScriptResponder script(std::string(answers) + "\n");
  EdResponderScope scope(&script);
  AdsOutCapture out;
  EXPECT_TRUE(dlg.ApplyTo(rect.get(), changes));
  EXPECT_TRUE(rect->isWriteEnabled()) << "back at write access";
  if (asked)
    *asked = out.Text();
  return changes;
}

// Loads the dialog from the rectangle of the drawing (with its extended data).
bool InitFromDrawing(CMatRectDlg& dlg, AcDbObjectId id) {
  TDbRect* raw = nullptr;
  if (acdbOpenObject(raw, id, AcDb::kForRead) != Acad::eOk)
    return false;
  AcDbOpened<TDbRect> rect(raw);
  return dlg.InitFrom(rect.get());
}

// The ids of the drawing's material rectangles, as the edit hook selects them.
std::vector<AcDbObjectId> All() {
  ads_name ss;
  if (SelectAllMatRects(ss) != RTNORM)
    return {};
  std::vector<AcDbObjectId> ids = SelectionIds(ss);
  acedSSFree(ss);
  return ids;
}

} // namespace

TEST_F(MatRectEdit, a_changed_width_moves_the_side_the_answer_names) {
  struct Case {
    const char* answer;
    double centre; // x of the centre after 100 -> 160 from centre 50
    double width;
    bool flag;
  } cases[] = {{"R", 80, 160, true}, {"r", 80, 160, true}, {"L", 20, 160, true},
               {"C", 50, 160, true}, {"", 50, 160, true},  {"^C", 50, 100, false}};
  for (const Case& c : cases) {
    const AcDbObjectId id = AddMatRect(0, 0, 100, 100);
    std::string asked;
    const CMatRectUpdatedFields f = Apply(id, [](CMatRectDlg& d) { d.m_dSizeX = 160; }, c.answer, &asked);
    const auto r = ReadRect(id);
    EXPECT_EQ(r->GetCenter().x, c.centre) << "answer '" << c.answer << "'";
    EXPECT_EQ(r->GetSizeX(), c.width) << "answer '" << c.answer << "'";
    EXPECT_EQ(f.SizeX, c.flag ? 1u : 0u) << c.answer;
    EXPECT_NE(asked.find("矩形宽度变了[移动左边(L)/移动右边(R)/左右对称移动(C)]<C>:"), std::string::npos) << asked;
    EXPECT_EQ(r->GetSizeY(), 100.0);
    EXPECT_EQ(f.SizeY, 0u);
  }
}

TEST_F(MatRectEdit, a_changed_height_moves_the_top_or_the_bottom) {
  const AcDbObjectId top = AddMatRect(0, 0, 100, 100);
  EXPECT_EQ(Apply(top, [](CMatRectDlg& d) { d.m_dSizeY = 40; }, "T").SizeY, 1u);
  EXPECT_EQ(ReadRect(top)->GetCenter().y, 20.0) << "the bottom stays";
  const AcDbObjectId bottom = AddMatRect(200, 0, 300, 100);
  Apply(bottom, [](CMatRectDlg& d) { d.m_dSizeY = 40; }, "b");
  EXPECT_EQ(ReadRect(bottom)->GetCenter().y, 80.0) << "the top stays";
}

TEST_F(MatRectEdit, a_negative_stored_width_turns_positive_without_a_question_or_a_flag) {
  const AcDbObjectId id = AddMatRect(0, 0, 100, 100);
  Change(id, [](TDbRect& r) { r.SetSizeX(-100.0); });
  std::string asked;
  const CMatRectUpdatedFields f = Apply(id, [](CMatRectDlg& d) { EXPECT_EQ(d.m_dSizeX, 100.0); }, "", &asked);
  EXPECT_EQ(ReadRect(id)->GetSizeX(), 100.0);
  EXPECT_TRUE(f.IsEmpty());
  EXPECT_EQ(asked.find("矩形宽度"), std::string::npos);
}

TEST_F(MatRectEdit, a_material_side_of_kind_4_is_shown_as_0_and_written_back_so) {
  const AcDbObjectId id = AddMatRect(0, 0, 100, 100);
  Change(id, [](TDbRect& r) {
    SBoundarySpec s = Kind(4);
    s.m_dCoef = 8.7;
    r.SetTopBound(s);
  });
  const CMatRectUpdatedFields f = Apply(id, [](CMatRectDlg& d) { EXPECT_EQ(d.m_nTopKind, 0); }, "");
  EXPECT_EQ(f.TopBound, 1u);
  EXPECT_EQ(f.BottomBound + f.LeftBound + f.RightBound, 0u);
  EXPECT_EQ(ReadRect(id)->GetTopBound().m_nKind, 0);
  EXPECT_EQ(ReadRect(id)->GetTopBound().m_dCoef, 8.7) << "only the kind is written";
}

TEST_F(MatRectEdit, only_a_new_number_changes_no_flag_and_moves_no_neighbour) {
  const AcDbObjectId id = AddMatRect(0, 0, 100, 100, 1.0, 3);
  const AcDbObjectId next = AddMatRect(100, 0, 200, 100);
  const CMatRectUpdatedFields f = Apply(id, [](CMatRectDlg& d) { d.m_nBlockIndex = 9; }, "");
  EXPECT_TRUE(f.IsEmpty());
  EXPECT_EQ(ReadRect(id)->GetBlockIndex(), 9u);
  EXPECT_EQ(ReadRect(next)->GetLeftBound().m_nKind, 1) << "no side was retyped";
  // Cells: 0 counts as 1, and the cell size follows the dialog's width.
  const CMatRectUpdatedFields cells = Apply(id, [](CMatRectDlg& d) { d.m_nCellsX = 0; }, "");
  EXPECT_EQ(cells.UnitX, 1u);
  EXPECT_EQ(ReadRect(id)->GetUnitX(), 100.0);
}

TEST_F(MatRectEdit, the_flags_record_each_changed_value) {
  const AcDbObjectId id = AddMatRect(0, 0, 100, 100);
  const CMatRectUpdatedFields f = Apply(
      id,
      [](CMatRectDlg& d) {
        d.m_dConductivity = 0.5;
        d.m_dHumiConduct = 0.01;
        d.m_sMatName = "M3#加气混凝土";
        d.m_sHatchPattern = "ANSI31";
        d.m_nLeftKind = 2;
        d.m_nCellsY = 4;
        d.m_sDensity = "700";
      },
      "");
  EXPECT_TRUE(f.Conductivity && f.HumiConduct && f.MatName && f.HatchPattern && f.LeftBound && f.UnitY);
  EXPECT_FALSE(f.SizeX || f.SizeY || f.RightBound || f.UnitX);
  const auto r = ReadRect(id);
  EXPECT_EQ(r->GetUnitY(), 25.0);
  std::string density;
  TDbRect* raw = nullptr;
  ASSERT_EQ(acdbOpenObject(raw, id, AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(GetRectXData(raw, kMatDensityApp, density));
  EXPECT_EQ(density, "700");
  raw->close();
  CMatRectUpdatedFields copy(f);
  copy.Reset();
  EXPECT_TRUE(copy.IsEmpty());
  EXPECT_FALSE(f.IsEmpty());
}

TEST_F(MatRectEdit, widening_moves_the_rectangles_beyond_and_stretches_those_across) {
  const AcDbObjectId edited = AddMatRect(0, 0, 100, 100);
  const AcDbObjectId right = AddMatRect(100, 0, 200, 100);
  const AcDbObjectId farRight = AddMatRect(200, 0, 300, 100);
  const AcDbObjectId above = AddMatRect(0, 100, 100, 200);
  const AcDbObjectId below = AddMatRect(-50, -100, 150, 0);
  const AcDbObjectId leftOf = AddMatRect(-100, 0, 0, 100);
  const AcDbObjectId apart = AddMatRect(1000, 0, 1100, 100); // not connected
  TDbRect snapshot;
  ASSERT_TRUE(CopyRectFields(ReadRect(edited).get(), &snapshot));
  const CMatRectUpdatedFields f = Apply(edited, [](CMatRectDlg& d) { d.m_dSizeX = 150; }, "R");
  ASSERT_EQ(f.SizeX, 1u);
  CMatRectsUpdater updater(All(), edited, &snapshot, f);
  updater.Run();
  struct Want {
    AcDbObjectId id;
    Edges e;
  } want[] = {{edited, {0, 0, 150, 100}},    {right, {150, 0, 250, 100}}, {farRight, {250, 0, 350, 100}},
              {above, {0, 100, 150, 200}},   {below, {-50, -100, 200, 0}}, {leftOf, {-100, 0, 0, 100}},
              {apart, {1000, 0, 1100, 100}}};
  for (const Want& w : want) {
    const Edges e = EdgesOf(w.id);
    EXPECT_NEAR(e.x0, w.e.x0, 1e-9) << w.id.handle().ascii();
    EXPECT_NEAR(e.x1, w.e.x1, 1e-9) << w.id.handle().ascii();
    EXPECT_NEAR(e.y0, w.e.y0, 1e-9) << w.id.handle().ascii();
    EXPECT_NEAR(e.y1, w.e.y1, 1e-9) << w.id.handle().ascii();
  }
  EXPECT_EQ(updater.Cluster().size(), 6u);
}

TEST_F(MatRectEdit, a_new_cell_size_reaches_the_stacked_rectangles_only) {
  const AcDbObjectId edited = AddMatRect(0, 0, 100, 100);
  const AcDbObjectId above = AddMatRect(0, 100, 100, 200);
  const AcDbObjectId aboveNarrow = AddMatRect(20, 200, 80, 300);
  const AcDbObjectId beside = AddMatRect(100, 0, 200, 100);
  TDbRect snapshot;
  ASSERT_TRUE(CopyRectFields(ReadRect(edited).get(), &snapshot));
  const CMatRectUpdatedFields f = Apply(edited, [](CMatRectDlg& d) { d.m_nCellsX = 5; }, "");
  ASSERT_EQ(f.UnitX, 1u);
  CMatRectsUpdater(All(), edited, &snapshot, f).Run();
  EXPECT_EQ(ReadRect(above)->GetUnitX(), 20.0);
  EXPECT_EQ(ReadRect(aboveNarrow)->GetUnitX(), 20.0);
  EXPECT_EQ(ReadRect(beside)->GetUnitX(), 10.0);
  EXPECT_EQ(ReadRect(above)->GetUnitY(), 10.0);
}

TEST_F(MatRectEdit, a_new_conductivity_retypes_the_shared_sides) {
  const AcDbObjectId edited = AddMatRect(0, 0, 100, 100);
  const AcDbObjectId beside = AddMatRect(100, 0, 200, 100);
  const AcDbObjectId above = AddMatRect(0, 100, 100, 200, 0.5);
  for (double lambda : {0.5, 1.0}) {
    TDbRect snapshot;
    ASSERT_TRUE(CopyRectFields(ReadRect(edited).get(), &snapshot));
    const CMatRectUpdatedFields f = Apply(edited, [&](CMatRectDlg& d) { d.m_dConductivity = lambda; }, "");
    ASSERT_EQ(f.Conductivity, 1u);
    CMatRectsUpdater(All(), edited, &snapshot, f).Run();
    const int toBeside = lambda == 1.0 ? 0 : 4;
    const int toAbove = lambda == 0.5 ? 0 : 4;
    EXPECT_EQ(ReadRect(edited)->GetRightBound().m_nKind, toBeside) << lambda;
    EXPECT_EQ(ReadRect(beside)->GetLeftBound().m_nKind, toBeside) << lambda;
    EXPECT_EQ(ReadRect(edited)->GetTopBound().m_nKind, toAbove) << lambda;
    EXPECT_EQ(ReadRect(above)->GetBottomBound().m_nKind, toAbove) << lambda;
    EXPECT_EQ(ReadRect(edited)->GetCenter(), XPoint(50, 50)) << "no geometry changed";
  }
}

TEST_F(MatRectEdit, the_edit_hook_shows_the_dialog_writes_back_and_updates_the_neighbours) {
  const AcDbObjectId edited = AddMatRect(0, 0, 100, 100);
  const AcDbObjectId right = AddMatRect(100, 0, 200, 100);
  CUiTextLines lines("type 3019 160\nOK\n");
  CUiScriptResponder dialogs(lines);
  CUiResponderScope dialogScope(&dialogs);
  EdScriptResponder prompts("R\n");
  EdResponderScope promptScope(&prompts);
  MessageBoxRecorder boxes;
  AdsOutCapture out;
  ASSERT_TRUE(EditMaterialRect(edited, false));
  EXPECT_EQ(EdgesOf(edited).x1, 160.0);
  EXPECT_EQ(EdgesOf(right).x0, 160.0);
  EXPECT_EQ(EdgesOf(right).x1, 260.0);

  // Cancelled: nothing is written.
  CUiTextLines cancel("type 3019 500\nCancel\n");
  CUiScriptResponder cancelled(cancel);
  CUiResponderScope cancelScope(&cancelled);
  ASSERT_TRUE(EditMaterialRect(edited, false));
  EXPECT_EQ(EdgesOf(edited).x1, 160.0);
  // Out of range: the box, and the dialog stays open until cancelled.
  CUiTextLines range("type 3018 0\nOK\nCancel\n");
  CUiScriptResponder ranged(range);
  CUiResponderScope rangeScope(&ranged);
  ASSERT_TRUE(EditMaterialRect(edited, false));
  EXPECT_EQ(ReadRect(edited)->GetConductivity(), 1.0);
  EXPECT_FALSE(boxes.Calls().empty());
}

TEST_F(MatRectEdit, a_rectangle_without_material_texts_shows_the_librarys) {
  AdsOutCapture quiet;
  ASSERT_TRUE(acrxDynamicLinker->loadModule(MAT_LOOKUP_PLUGIN, false));
  const AcDbObjectId id = AddMatRect(0, 0, 100, 100);
  Change(id, [](TDbRect& r) { r.SetMatName("M3#加气混凝土"); });
  CMatRectDlg dlg;
  ASSERT_TRUE(InitFromDrawing(dlg, id));
  EXPECT_EQ(dlg.m_sHeatStore, "3.59");
  EXPECT_EQ(dlg.m_sDensity, "700");
  EXPECT_EQ(dlg.m_sSpecificHeat, "1.05");
  EXPECT_EQ(dlg.m_sComments, "块材");
  EXPECT_EQ(dlg.m_dHumiConduct, 0.0998);
  EXPECT_EQ(dlg.m_dConductivity, 1.0) << "the rectangle's own conductivity stays";
  // Texts of its own are shown as they are.
  Change(id, [](TDbRect& r) { SetRectXData(&r, kMatHeatStoreApp, "9"); });
  CMatRectDlg own;
  ASSERT_TRUE(InitFromDrawing(own, id));
  EXPECT_EQ(own.m_sHeatStore, "9");
  EXPECT_TRUE(own.m_sDensity.empty());
  // The library button takes the chosen material into every field.
  CMatRectDlg chooser;
  ASSERT_TRUE(InitFromDrawing(chooser, id));
  chooser.m_sMatName = "1";
  chooser.OnFromLibrary();
  EXPECT_EQ(chooser.m_sMatName, "M3#加气混凝土");
  EXPECT_EQ(chooser.m_dConductivity, 0.19);
  EXPECT_EQ(chooser.m_sHatchPattern, "ANSI31");
  EXPECT_EQ(chooser.m_sHeatStore, "3.59");
  acrxDynamicLinker->unloadModule(MAT_LOOKUP_PLUGIN);
}
