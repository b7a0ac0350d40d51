// SystemsDialogsTest.cpp - the fire-barrier dialogs and the layer usage grid on a drawing of their
// own, driven by scripts.
#include "systems/CAntiFireBarSetDlg.h"
#include "systems/CAntifireSetDlg.h"
#include "systems/CDlgLayerUsge.h"

#include "records/CPrThermoObject.h"

#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbLayerTable.h"
#include "cad/AcDbLayerTableRecord.h"

#include "draftkernel/XPushPrec.h"

#include "ui/CUiResources.h"
#include "ui/CUiResponder.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"
#include "ui/MessageBoxService.h"

#include <gtest/gtest.h>

namespace {

// A new drawing made current for the test, closed afterwards.
class DrawingTest : public ::testing::Test {
protected:
  // The dialogs and CAntiFireSetting are handed no drawing, so the new document has to be current
  // before a test body runs. The old one is noted first so that TearDown can return to it. A
  // failed ASSERT_NE leaves SetUp at once, and gtest then skips the test body.
  void SetUp() override {
    m_previous = acDocManager->curDocument();
    m_doc = acDocManager->newDocument();
    ASSERT_NE(m_doc, nullptr);
    acDocManager->setCurDocument(m_doc);
  }
  void TearDown() override {
    acDocManager->closeDocument(m_doc);
    // m_previous is null when no drawing was open before the test, and then there is nothing to go
    // back to.
    if (m_previous)
      acDocManager->setCurDocument(m_previous);
  }
  // Adds a layer to the test's own drawing and returns its id, which the usage records are keyed
  // by. Once added, the record belongs to the database, so it is closed and not deleted. The table
  // was opened for write and has to be closed too, or the dialog could not open it afterwards.
  AcDbObjectId AddLayer(const char* name, bool off = false) {
    AcDbLayerTable* table = nullptr;
    EXPECT_EQ(m_doc->database()->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbLayerTableRecord;
    record->setName(name);
    record->setIsOff(off);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, record), Acad::eOk);
    record->close();
    table->close();
    return id;
  }
  // Plays the script against the modal dialog and returns what DoModal returned. The scope has to
  // be in place before DoModal, since that call does not come back until the dialog ends. Without
  // an errors pointer, one script line that fails also fails the test; with a pointer the count
  // goes to the caller, for tests that expect a refusal.
  template <class Dlg> int Run(Dlg& dlg, const char* script, int* errors = nullptr) {
    CUiTextLines lines(script);
    CUiScriptResponder responder(lines);
    CUiResponderScope scope(&responder);
    const int result = dlg.DoModal();
    if (errors)
      *errors = responder.Errors();
    else
      EXPECT_EQ(responder.Errors(), 0) << script;
    return result;
  }

  AcApDocument* m_previous = nullptr;
  AcApDocument* m_doc = nullptr;
};

using FireBarrierTest = DrawingTest;
using LayerUsageTest = DrawingTest;

} // namespace

// Follows one set of sizes through both unit changes: 600 typed is stored as 0.6 and shown as 600
// again.
TEST_F(FireBarrierTest, compartments_are_stored_in_metres_for_all_orientations_and_shown_again) {
  XPushPrec prec(1.0, 1e-6);
  {
    CAntifireSetDlg dlg;
    MessageBoxRecorder boxes;
    EXPECT_EQ(Run(dlg, "type 10045 600\ntype 10043 3000\ntype 10044 2000\nOK\n"), IDOK);
    EXPECT_TRUE(boxes.Calls().empty());
  }
  CAntiFireSetting stored;
  ASSERT_TRUE(stored.Load());
  // One dialog entry has to reach all four orientations, so each is checked and not just the
  // first.
  for (const CAntiFireDat* d : {&stored.m_east, &stored.m_south, &stored.m_west, &stored.m_north}) {
    EXPECT_DOUBLE_EQ(d->GapWid(true), 0.6);
    EXPECT_DOUBLE_EQ(d->SizeH(true), 3.0);
    EXPECT_DOUBLE_EQ(d->SizeV(true), 2.0);
  }
  // This dialog is not run; its members are read straight after construction, so the constructor
  // itself has to load the stored values.
  CAntifireSetDlg again;
  EXPECT_DOUBLE_EQ(again.m_dBandWidth, 600);
  EXPECT_DOUBLE_EQ(again.m_dSizeH, 3000);
  EXPECT_DOUBLE_EQ(again.m_dSizeV, 2000);
}

// Only the first of the three values is bad. The other two would pass alone, which shows that one
// refused field holds back the whole set.
TEST_F(FireBarrierTest, a_value_below_the_snap_distance_is_refused_and_nothing_saved) {
  XPushPrec prec(1.0, 1e-6);
  // The baseline is taken before the dialog opens. If the refused OK had saved anything, the typed
  // 3000 would show up below as a SizeH of 3.0.
  CAntiFireSetting before;
  before.Load();
  CAntifireSetDlg dlg;
  MessageBoxRecorder boxes;
  // Refused, the dialog stays open, and the end of the script cancels it.
  EXPECT_EQ(Run(dlg, "type 10045 0\ntype 10043 3000\ntype 10044 2000\nOK\n"), IDCANCEL);
  // A fatal assert, because the next lines index the first call and must not run on an empty list.
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "数据无效，请确认");
  EXPECT_EQ(boxes.Calls()[0].caption, "提醒");
  CAntiFireSetting after;
  after.Load();
  EXPECT_DOUBLE_EQ(after.m_east.SizeH(true), before.m_east.SizeH(true));
  // The snap distance itself is accepted.
  CAntifireSetDlg edge;
  // With XPushPrec set to 1.0 a typed 1 passes, so the check refuses smaller values only and lets
  // an equal one through.
  EXPECT_EQ(Run(edge, "type 10045 1\ntype 10043 1\ntype 10044 1\nOK\n"), IDOK);
}

TEST_F(FireBarrierTest, band_widths_default_and_come_back_as_typed) {
  CAntiFireBarSetDlg dlg;
  EXPECT_EQ(dlg.wallBandWidth, "300");
  EXPECT_EQ(dlg.roofBandWidth, "500");
  // The library buttons call LayerCatalog by name; without it nothing happens.
  EXPECT_EQ(Run(dlg, "press 10188\npress 10260\ntype 10258 250\ntype 10259 300.5\nOK\n"), IDOK);
  // The widths are kept as text, so 300.5 comes back exactly as typed and is not reformatted.
  EXPECT_EQ(dlg.wallBandWidth, "250");
  EXPECT_EQ(dlg.roofBandWidth, "300.5");
  // A width that is not one number keeps the dialog open, named with its text.
  for (const auto& [text, why] : std::initializer_list<std::pair<const char*, const char*>>{
           {"abc", "不是数值"}, {"1,5", "数值后有多余字符"}, {"nan", "不是有限数值"},
           {"1e400", "不是有限数值"}, {"30度", "数值后有多余字符"}}) {
    // Recorder and dialog are new in each pass, so the single message counted below belongs to
    // this text alone.
    MessageBoxRecorder boxes;
    CAntiFireBarSetDlg refused;
    // OK should leave the dialog open, and the Cancel after it then ends the run. IDCANCEL as the
    // result therefore proves that OK was refused.
    const std::string script = std::string("type 10259 ") + text + "\nOK\nCancel\n";
    EXPECT_EQ(Run(refused, script.c_str()), IDCANCEL) << text;
    ASSERT_EQ(boxes.Calls().size(), 1u) << text;
    // For 1,5 the expected message is 屋顶隔离带宽“1,5”数值后有多余字符, then a line break and the request for a
    // number.
    EXPECT_EQ(boxes.Calls()[0].text, std::string("屋顶隔离带宽“") + text + "”" + why + "\n请输入数值。");
  }
}

TEST_F(LayerUsageTest, choices_go_to_every_selected_row_and_ok_stores_them) {
  const AcDbObjectId wall = AddLayer("A墙", true);
  const AcDbObjectId window = AddLayer("B窗");
  const AcDbObjectId roof = AddLayer("C屋顶");
  // The roof and window layers start with usages other than kWall, so finding kWall later can only
  // come from the dialog.
  CPrThermoObject::SetFaceUsageByLayer(roof, CPrThermoObject::kByLayer);
  CPrThermoObject::SetFaceUsageByLayer(window, CPrThermoObject::kWindow);
  {
    CDlgLayerUsge dlg;
    // Cancel writes nothing.
    EXPECT_EQ(Run(dlg, "select 10113 1 2 3\nedit 10113 1 2 墙\nCancel\n"), IDCANCEL);
  }
  // The cancelled run had set this layer's row to 墙, so kWindow here shows that the edit stayed
  // inside the grid.
  EXPECT_EQ(CPrThermoObject::GetFaceUsageByLayer(window), CPrThermoObject::kWindow);
  // Rows 1 to 3 are selected and only row 2 is edited, yet all three must end as kWall. Row 0 lies
  // outside the selection, so its edit to 无 must change that row alone.
  CDlgLayerUsge dlg;
  // Rows: "0", then the three layers in the table's order.
  EXPECT_EQ(Run(dlg, "select 10113 1 2 3\nedit 10113 2 2 墙\nedit 10113 0 2 无\nOK\n"), IDOK);
  EXPECT_EQ(dlg.Grid().GetCellText(1, 1), "关") << "a layer that is off can still be given a usage";
  for (AcDbObjectId id : {wall, window, roof})
    EXPECT_EQ(CPrThermoObject::GetFaceUsageByLayer(id), CPrThermoObject::kWall);
  AcDbObjectId zero;
  AcDbLayerTable* table = nullptr;
  ASSERT_EQ(m_doc->database()->getLayerTable(table, AcDb::kForRead), Acad::eOk);
  table->getAt("0", zero);
  table->close();
  EXPECT_EQ(CPrThermoObject::GetFaceUsageByLayer(zero), CPrThermoObject::kNone);
}

// The error count is requested because the edit line is meant to fail. The OK after it still runs
// and must write back kByLayer, although the list has no such entry.
TEST_F(LayerUsageTest, follow_the_layer_is_shown_but_not_offered) {
  const AcDbObjectId layer = AddLayer("随层层");
  CPrThermoObject::SetFaceUsageByLayer(layer, CPrThermoObject::kByLayer);
  CDlgLayerUsge dlg;
  int errors = 0;
  EXPECT_EQ(Run(dlg, "edit 10113 1 2 随层\nOK\n", &errors), IDOK);
  EXPECT_EQ(errors, 1) << "the list does not offer 随层";
  EXPECT_EQ(dlg.Grid().GetCellText(1, 2), "随层");
  EXPECT_EQ(CPrThermoObject::GetFaceUsageByLayer(layer), CPrThermoObject::kByLayer);
}

TEST_F(LayerUsageTest, header_clicks_sort_descending_first_then_ascending) {
  // The layers are added out of order, so neither expected sequence can come from the order of
  // creation.
  AddLayer("b层");
  AddLayer("A层");
  AddLayer("c层");
  CDlgLayerUsge dlg;
  EXPECT_EQ(Run(dlg, "head 10113 0\nOK\n"), IDOK);
  std::vector<std::string> names;
  for (int i = 0; i < dlg.Grid().GetRowCount(); ++i)
    names.push_back(dlg.Grid().GetCellText(i, 0));
  EXPECT_EQ(names, (std::vector<std::string>{"c层", "b层", "A层", "0"}));
  // A second dialog starts with no earlier click, so its two clicks give descending and then
  // ascending order.
  CDlgLayerUsge twice;
  EXPECT_EQ(Run(twice, "head 10113 0\nhead 10113 0\nOK\n"), IDOK);
  names.clear();
  for (int i = 0; i < twice.Grid().GetRowCount(); ++i)
    names.push_back(twice.Grid().GetCellText(i, 0));
  EXPECT_EQ(names, (std::vector<std::string>{"0", "A层", "b层", "c层"}));
  // Each row kept its own layer through the swaps.
  EXPECT_EQ(twice.Grid().Layer(1)->name, "A层");
}

TEST_F(LayerUsageTest, the_grid_and_the_buttons_follow_the_dialog_size) {
  CDlgLayerUsge registered; // the first run registers the template
  EXPECT_EQ(Run(registered, "Cancel\n"), IDCANCEL);
  CUiResourceScope resources("ProjectOptions");
  CDlgLayerUsge dlg;
  // Create makes the dialog without a modal loop, which lets the test move the window and measure
  // it directly.
  ASSERT_TRUE(dlg.Create(CDlgLayerUsge::IDD, nullptr));
  CRect dialog, grid, ok;
  dlg.GetWindowRect(&dialog);
  dlg.Grid().GetWindowRect(&grid);
  dlg.GetDlgItem(IDOK)->GetWindowRect(&ok);
  dlg.MoveWindow(dialog.left, dialog.top, dialog.Width() + 100, dialog.Height() + 40);
  CRect grid2, ok2;
  dlg.Grid().GetWindowRect(&grid2);
  dlg.GetDlgItem(IDOK)->GetWindowRect(&ok2);
  // The grid takes up the whole growth and keeps its top left corner, while OK moves by the same
  // 100 and 40 and keeps its width.
  EXPECT_EQ(grid2.Width(), grid.Width() + 100);
  EXPECT_EQ(grid2.Height(), grid.Height() + 40);
  EXPECT_EQ(TopLeftOf(grid2), TopLeftOf(grid));
  EXPECT_EQ(ok2.left, ok.left + 100);
  EXPECT_EQ(ok2.top, ok.top + 40);
  EXPECT_EQ(ok2.Width(), ok.Width());
  // No DoModal ends this window, so the test has to destroy it itself.
  dlg.DestroyWindow();
}
