// The storey combination dialog in process: without a drawing (so no model) the border drag stopped
// at three OK-button widths, the buttons kept centred as a pair below the growing preview, the view
// commands' directions and up vectors, and the preview's default parallel view; on the residential
// sample the model built beside the drawing, which stays byte for byte as it was until the model is
// inserted, and the inserted block the same entities as the model built in the drawing itself.
#include "viewer/C3DViewDlg.h"

#include "CurrentDrawing.h"

#include "model/SEBuilding.h"

#include "cad/AcDbBlockReference.h"
#include "cad/AcDbBlockTableRecord.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbExtents.h"
#include "cad/AcDbLayerTable.h"
#include "cad/DwxFile.h"
#include "draftkernel/StdLayers.h"
#include "draftkernel/XEntityDevice.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"
#include "ui/UiDefs.h"

#include "support/ScopedGlobals.h"
#include "support/ToolBarPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// Runs a check on the dialog once it is shown, then answers it from the script.
class CheckingResponder : public CUiScriptResponder {
public:
  CheckingResponder(CUiLineSource& lines, std::function<void(C3DViewDlg&)> check)
      : CUiScriptResponder(lines), m_check(std::move(check)) {}
  void DialogShown(CDialog& dialog) override {
    if (auto* d = dynamic_cast<C3DViewDlg*>(&dialog))
      m_check(*d);
    CUiScriptResponder::DialogShown(dialog);
  }

private:
  std::function<void(C3DViewDlg&)> m_check;
};

CRect RectOf(CWnd* w) {
  CRect r;
  if (w)
    w->GetWindowRect(&r);
  return r;
}

TEST(C3DViewDlg, sizing_stops_at_three_button_widths_and_the_buttons_stay_centred) {
  C3DViewDlg dlg;
  EXPECT_TRUE(dlg.BlockId().isNull()) << "no floor table, no model";
  CUiTextLines lines("Cancel\n");
  bool checked = false;
  CheckingResponder responder(lines, [&](C3DViewDlg& d) {
    checked = true;
    const CRect ok = RectOf(d.GetDlgItem(IDOK));
    ASSERT_GT(ok.Width(), 0);
    EXPECT_EQ(d.MinimumSize(), 3 * ok.Width());
    // A drag to 10 x 10 pixels is held at the minimum both ways; a larger one passes.
    CRect drag(100, 100, 110, 110);
    d.SendMessage(0x0214, 8, reinterpret_cast<LPARAM>(&drag));
    EXPECT_EQ(drag.Width(), d.MinimumSize());
    EXPECT_EQ(drag.Height(), d.MinimumSize());
    CRect big(0, 0, 900, 700);
    d.SendMessage(0x0214, 8, reinterpret_cast<LPARAM>(&big));
    EXPECT_EQ(big.Width(), 900);
    EXPECT_EQ(big.Height(), 700);

    // The client grows by (100, 60): the preview grows as much, the buttons go down 60 and sit
    // centred as a pair.
    CRect client;
    d.GetClientRect(&client);
    const CRect preview = RectOf(&d.Preview());
    const CRect cancel = RectOf(d.GetDlgItem(IDCANCEL));
    const int cx = client.Width() + 100, cy = client.Height() + 60;
    d.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(cx, cy));
    const CRect preview2 = RectOf(&d.Preview());
    EXPECT_EQ(preview2.Width(), preview.Width() + 100);
    EXPECT_EQ(preview2.Height(), preview.Height() + 60);
    const CRect ok2 = RectOf(d.GetDlgItem(IDOK));
    const CRect cancel2 = RectOf(d.GetDlgItem(IDCANCEL));
    const int bw = ok.Width();
    EXPECT_EQ(ok2.left, cx / 2 - bw * 5 / 4);
    EXPECT_EQ(cancel2.left, cx / 2 + bw / 4);
    EXPECT_EQ(ok2.top, ok.top + 60);
    EXPECT_EQ(cancel2.top, cancel.top + 60);
    // The preview starts edged and shaded (mode 7), looking from the south-west down at 45 degrees.
    EXPECT_EQ(d.Preview().renderMode(), 7);
    const AcGsView* view = d.Preview().getView();
    ASSERT_NE(view, nullptr);
    const AcGeVector3d dir = view->position() - view->target();
    EXPECT_NEAR(dir.x, -1, 1e-12);
    EXPECT_NEAR(dir.y, -1, 1e-12);
    EXPECT_NEAR(dir.z, 1, 1e-12);
    EXPECT_FALSE(view->isPerspective());
    EXPECT_GE(view->fieldWidth(), 100.0);
    EXPECT_GE(view->fieldHeight(), 100.0);
    // The toolbar's buttons form one group: the edged shading pressed at start; a button the user
    // presses stays pressed alone.
    CDlgToolBar& bar = d.ToolBar();
    for (UINT id : bar.GetCommands()) {
      if (id != 0) {
        EXPECT_EQ(bar.IsButtonChecked(id), id == 32930) << id;
      }
    }
    for (const auto& [id, mode] : {std::pair<UINT, int>{32925, 3}, {32931, 3}}) {
      bar.SendMessage(WM_COMMAND, id, 0);
      EXPECT_EQ(d.Preview().renderMode(), mode) << id;
      for (UINT other : bar.GetCommands()) {
        if (other != 0) {
          EXPECT_EQ(bar.IsButtonChecked(other), other == id) << id << " " << other;
        }
      }
    }
  });
  CUiResponderScope scope(&responder);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(checked);
}

TEST(C3DViewDlg, the_toolbar_buttons_show_their_pictures_in_the_order_of_the_commands) {
  C3DViewDlg dlg;
  CUiTextLines lines("Cancel\n");
  bool checked = false;
  CheckingResponder responder(lines, [&](C3DViewDlg& d) {
    checked = true;
    CDlgToolBar& bar = d.ToolBar();
    EXPECT_EQ(bar.GetImageSize(), CSize(16, 16));
    // Seventeen 23 x 22 buttons and two separators, above the preview.
    CRect barRect, preview;
    bar.GetWindowRect(&barRect);
    EXPECT_EQ(barRect, CRect(4, 2, 4 + 17 * 23 + 2 * 8, 2 + 22));
    d.Preview().GetWindowRect(&preview);
    EXPECT_LE(barRect.bottom, preview.top);
    ASSERT_NO_FATAL_FAILURE(ExpectButtonsInsideTheBar(bar));
    const CUiBitmap* strip = CUiResources::FindBitmap("SceneViewer", C3DViewDlg::IDC_TOOLBAR);
    ASSERT_NE(strip, nullptr) << "the module's bitmap 6142";
    EXPECT_EQ(strip->width, 17 * 16);
    ASSERT_NO_FATAL_FAILURE(ExpectButtonsShowTheirCells(bar, *strip));
    // The edged smooth shading starts pressed and is painted so.
    CWnd* pressed = bar.GetDlgItem(32930);
    ASSERT_NE(pressed, nullptr);
    const CDCRecording* paint = pressed->GetLastPaint();
    ASSERT_NE(paint, nullptr);
    const std::vector<CDCOp> frame = paint->Of(CDCOp::kFrameControl);
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_NE(frame[0].state & DFCS_PUSHED, 0u);
  });
  CUiResponderScope scope(&responder);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(checked);
}

TEST(C3DViewDlg, view_commands_look_from_their_directions_and_keep_the_field) {
  const struct {
    UINT id;
    AcGeVector3d from, up;
  } cases[] = {
      {32931, {0, 0, 1}, {0, 1, 0}},   {32932, {0, 0, -1}, {0, -1, 0}}, {32933, {-1, 0, 0}, {0, 0, 1}},
      {32934, {1, 0, 0}, {0, 0, 1}},   {32935, {0, -1, 0}, {0, 0, 1}},  {32936, {0, 1, 0}, {0, 0, 1}},
      {32939, {-1, -1, 1}, {0, 0, 1}}, {32940, {1, -1, 1}, {0, 0, 1}},  {32941, {1, 1, 1}, {0, 0, 1}},
      {32942, {-1, 1, 1}, {0, 0, 1}},
  };
  C3DViewDlg dlg;
  CUiTextLines lines("Cancel\n");
  CheckingResponder responder(lines, [&](C3DViewDlg& d) {
    AcGsView* view = d.Preview().getView();
    ASSERT_NE(view, nullptr);
    view->setView(AcGePoint3d(5, 6, 8), AcGePoint3d(5, 6, 7), AcGeVector3d(0, 1, 0), 300, 200, AcGsView::kParallel);
    for (const auto& c : cases) {
      d.SendMessage(WM_COMMAND, c.id, 0);
      const AcGeVector3d from = view->position() - view->target();
      EXPECT_TRUE(from.isEqualTo(c.from)) << c.id;
      EXPECT_TRUE(view->upVector().isEqualTo(c.up)) << c.id;
      EXPECT_TRUE(view->target().isEqualTo(AcGePoint3d(5, 6, 7))) << c.id;
      EXPECT_EQ(view->fieldWidth(), 300) << c.id;
      EXPECT_EQ(view->fieldHeight(), 200) << c.id;
    }
    // The shading commands set the preview's render modes.
    const std::pair<UINT, int> modes[] = {{32923, 0}, {32926, 2}, {32925, 3}, {32927, 4},
                                          {32928, 5}, {32929, 6}, {32930, 7}};
    for (const auto& [id, mode] : modes) {
      d.SendMessage(WM_COMMAND, id, 0);
      EXPECT_EQ(d.Preview().renderMode(), mode) << id;
    }
  });
  CUiResponderScope scope(&responder);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// An entity as its class, layer and extents to the millimetre.
std::string C3DViewEntityKey(const AcDbEntity& e) {
  std::string key = std::string(e.isA()->name()) + "@" + e.layer();
  AcDbExtents box;
  if (e.getGeomExtents(box) == Acad::eOk)
    for (const AcGePoint3d& p : {box.minPoint(), box.maxPoint()})
      for (double v : {p.x, p.y, p.z})
        key += " " + std::to_string(std::lround(v));
  return key;
}

std::multiset<std::string> C3DViewBlockKeys(AcDbObjectId blockId) {
  std::multiset<std::string> keys;
  AcDbBlockTableRecord* block = nullptr;
  if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk)
    return keys;
  const std::vector<AcDbObjectId> ids = block->entityIds();
  block->close();
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) == Acad::eOk) {
      keys.insert(C3DViewEntityKey(*e));
      e->close();
    }
  }
  return keys;
}

std::string C3DViewDrawingText(const AcDbDatabase& db) {
  std::string text, error;
  EXPECT_EQ(DwxFile::write(db, text, error), Acad::eOk) << error;
  return text;
}

TEST(C3DViewDlg, the_model_is_built_beside_the_drawing_and_only_an_insert_puts_it_there) {
  ScopedAppRoot root{std::string(VESK_SOURCE_DIR) + "/data"};
  scene_test::CurrentDrawing dwg{std::string(VESK_SOURCE_DIR) + "/samples/residential/residential-2storey.dwx"};
  ASSERT_TRUE(dwg.Ok());
  AcDbDatabase* drawing = acdbWorkingDatabase();
  ASSERT_NE(drawing, nullptr);
  const std::string before = C3DViewDrawingText(*drawing);
  const std::string groundLayer = LayerKey2Name("建筑-地面", 1);
  std::multiset<std::string> model;
  {
    C3DViewDlg looked;
    ASSERT_FALSE(looked.BlockId().isNull());
    EXPECT_NE(looked.ModelDatabase(), drawing);
    EXPECT_EQ(looked.BlockId().database(), looked.ModelDatabase());
    EXPECT_EQ(acdbWorkingDatabase(), drawing) << "the drawing is working again";
    model = C3DViewBlockKeys(looked.BlockId());
    EXPECT_EQ(C3DViewDrawingText(*drawing), before);
  }
  EXPECT_EQ(C3DViewDrawingText(*drawing), before) << "not inserted: objects, layers and next handle as they were";
  EXPECT_TRUE(std::any_of(model.begin(), model.end(), [&](const std::string& k) {
    return k.rfind("AcDbRegion@" + groundLayer + " ", 0) == 0;
  })) << "the ground regions";

  C3DViewDlg dlg;
  const AcGePoint3d at(5000, 7000, 0);
  const AcDbObjectId refId = dlg.InsertBlockAt(at);
  ASSERT_FALSE(refId.isNull());
  EXPECT_TRUE(dlg.Inserted());
  AcDbBlockReference* ref = nullptr;
  ASSERT_EQ(acdbOpenObject(ref, refId, AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(ref->position().isEqualTo(at));
  const AcDbObjectId inserted = ref->blockTableRecord();
  EXPECT_EQ(ref->ownerId(), drawing->modelSpaceId());
  ref->close();
  EXPECT_EQ(inserted.database(), drawing);
  EXPECT_EQ(C3DViewBlockKeys(inserted), model);
  // The layer the ground regions lie on came with them, in its standard colour.
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(drawing->getLayerTable(layers, AcDb::kForRead), Acad::eOk);
  AcDbLayerTableRecord* ground = nullptr;
  EXPECT_EQ(layers->getAt(groundLayer.c_str(), ground, AcDb::kForRead), Acad::eOk);
  layers->close();
  if (ground) {
    EXPECT_EQ(ground->colorIndex(), StdLayerColor("建筑-地面"));
    ground->close();
  }

  // The same entities as the model built in the drawing itself.
  SEBuilding building;
  AcDbVoidPtrArray ents;
  ASSERT_TRUE(building.GetModelEnt(ents, true));
  std::multiset<std::string> direct;
  for (int i = 0; i < ents.length(); ++i)
    direct.insert(C3DViewEntityKey(*static_cast<const AcDbEntity*>(ents[i])));
  ReleaseEntSet(ents);
  EXPECT_EQ(direct, model);
}

} // namespace
