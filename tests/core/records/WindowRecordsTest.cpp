// WindowRecordsTest.cpp - the window and bay-window records: coefficients, the shading type in the
// opening xrecord, the shading record and its devices on a window, the predicates of windows,
// skylight outlines, shading carriers and read-only shading, and the selection filter of shading
// carriers over a small drawing.
#include "records/CPrBayWindow.h"
#include "records/CPrWindow.h"
#include "records/COpeningXrecData.h"
#include "records/CPrThermoObject.h"

#include "core/records/RecordTestUtil.h"

#include "base/AdsOut.h"
#include "cad/AcDbBlockTable.h"
#include "cad/AcDb2dPolyline.h"
#include "cad/AcDbCircle.h"
#include "cad/AcDbPolyline.h"
#include "cad/AcutResbuf.h"
#include "cad/EdSelection.h"
#include "draftkernel/StdLayers.h"
#include "draftkernel/TDbCornerWin.h"
#include "draftkernel/TDbOpening.h"
#include "draftkernel/TDbWall.h"

#include <set>
#include <string>

namespace {

class WindowRecords : public RecordDrawing {
protected:
  AcDbObjectId Opening(int kind) {
    auto* o = new TDbOpening;
    o->SetKind(kind);
    return AddToModelSpace(o, 1, db);
  }
  AcDbObjectId Square(bool closed, bool crossed = false) {
    auto* p = new AcDbPolyline;
    p->addVertexAt(0, AcGePoint2d(0, 0));
    p->addVertexAt(1, AcGePoint2d(1000, 0));
    p->addVertexAt(2, crossed ? AcGePoint2d(0, 1000) : AcGePoint2d(1000, 1000));
    p->addVertexAt(3, crossed ? AcGePoint2d(1000, 1000) : AcGePoint2d(0, 1000));
    p->setClosed(closed);
    return AddToModelSpace(p, 1, db);
  }
  AcDbObjectId OldPolyline(int usage) {
    const AcDbObjectId id = AddToModelSpace(new AcDb2dPolyline, 1, db);
    if (usage >= 0)
      CPrThermoObject::SetFaceUsageByEntity(id, static_cast<CPrThermoObject::TFaceUsage>(usage));
    return id;
  }
  static void OnSkylightLayer(AcDbObjectId id) {
    const AcDbObjectId layer = InitStdLayer("建筑-门窗-天窗", 1);
    WithWrite(id, [&](AcDbEntity* e) { e->setLayer(layer); });
  }
  static std::string Key(const AcDbEntity* e, const char* key) {
    std::string v = "<absent>";
    CPrBase::GetRefValue(e, key, v);
    return v;
  }
};

TEST_F(WindowRecords, coefficients_defaults_setters_and_clear_keeping_env_text) {
  const AcDbObjectId id = Opening(TDbOpening::kWindow);
  WithRead(id, [](AcDbEntity* e) {
    CPrWindow rec;
    rec.GetDataFrom(e);
    EXPECT_EQ(rec.m_dValidAreaCo, 1.0);
    EXPECT_EQ(rec.m_dGlassCo, 1.0);
    EXPECT_EQ(rec.m_dInShadeCo, 1.0);
    EXPECT_EQ(rec.m_sEnvShadeCo, "");
    EXPECT_EQ(CPrWindow::GetShadingType(e), 0);
    EXPECT_EQ(CPrWindow::GetIsCurtain(e), 0);
  });
  WithWrite(id, [](AcDbEntity* e) {
    CPrWindow::SetEnvShadeCo(e, "0.83");
    CPrWindow::SetGlassCo(e, 0.8);
    CPrWindow::SetValidAreaCo(e, 0.9);
  });
  WithRead(id, [](AcDbEntity* e) {
    EXPECT_EQ(Key(e, "VESK_WIN_GLASSCO"), "0.800000");
    EXPECT_EQ(Key(e, "VESK_WIN_VALIDAREACO"), "0.900000");
    EXPECT_EQ(Key(e, "VESK_WIN_INNERSHADECO"), "1.000000");
    EXPECT_EQ(CPrWindow::GetGlassCo(e), 0.8);
    EXPECT_EQ(CPrWindow::GetValidAreaCo(e), 0.9);
    EXPECT_EQ(CPrWindow::GetEnvShadeCo(e), "0.83");
    CPrWindow rec;
    rec.GetDataFrom(e);
    rec.ClearData();
    EXPECT_EQ(rec.m_dGlassCo, 1.0);
    EXPECT_EQ(rec.m_sEnvShadeCo, "0.83");
  });
}

TEST_F(WindowRecords, bay_window_ids_in_items_eight_six_seven) {
  const AcDbObjectId id = Opening(4);
  WithWrite(id, [](AcDbEntity* e) {
    CPrBayWindow::SetBottomSlabStructID(e, 12);
    CPrBayWindow::SetSideSlabStructID(e, 34);
    CPrBayWindow::SetTopSlabStructID(e, 56);
  });
  WithRead(id, [](AcDbEntity* e) {
    COpeningXrecData x;
    ASSERT_TRUE(x.GetFrom(e));
    EXPECT_EQ(x.m_sBottomSlabID, "12");
    EXPECT_EQ(x.m_sSideSlabID, "34");
    EXPECT_EQ(x.m_sTopSlabID, "56");
    CPrBayWindow rec;
    rec.GetDataFrom(e);
    EXPECT_EQ(rec.m_lBottomSlabStructID, 12);
    EXPECT_EQ(rec.m_lSideSlabStructID, 34);
    EXPECT_EQ(rec.m_lTopSlabStructID, 56);
    EXPECT_TRUE(CPrWindow::IsBayWindow(e));
  });
  PlantXrecord(id, "OSTREVA_OPENING_XREC", RBList(301, "0.5", 70, 2));
  WithRead(id, [](AcDbEntity* e) {
    EXPECT_EQ(CPrBayWindow::GetSideSlabStructID(e), -1); // a failed read keeps the cleared id
    EXPECT_EQ(CPrWindow::GetShadingType(e), 0);
  });
}

TEST_F(WindowRecords, window_louver_bay_and_shading_predicates) {
  const AcDbObjectId skylight = Square(true), openSquare = Square(false), crossed = Square(true, true);
  const AcDbObjectId circle = AddToModelSpace(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), 500), 1, db);
  for (AcDbObjectId id : {skylight, openSquare, crossed, circle})
    OnSkylightLayer(id);
  const AcDbObjectId plainSquare = Square(true);
  const AcDbObjectId door = Opening(TDbOpening::kDoor), door7 = Opening(7), window = Opening(TDbOpening::kWindow);
  const AcDbObjectId corner = AddToModelSpace(new TDbCornerWin, 1, db);
  const AcDbObjectId oldWin = OldPolyline(CPrThermoObject::kWindow);
  const AcDbObjectId oldGlass = OldPolyline(CPrThermoObject::kGlassCurtain);
  const AcDbObjectId oldSky = OldPolyline(CPrThermoObject::kSkylight);
  struct Case {
    const char* what;
    AcDbObjectId id;
    int window, louver, bay, canShade;
  };
  const Case cases[] = {
      {"skylight outline", skylight, 1, 1, 0, 0},  {"open outline", openSquare, 0, 0, 0, 0},
      {"crossed outline", crossed, 0, 0, 0, 0},    {"skylight circle", circle, 1, 1, 0, 0},
      {"plain square", plainSquare, 0, 0, 0, 0},   {"door", door, 0, 0, 0, 0},
      {"door kind 7", door7, 0, 0, 0, 0},          {"window", window, 1, 0, 0, 1},
      {"corner window", corner, 1, 0, 1, 1},       {"old polyline window", oldWin, 1, 0, 0, 0},
      {"old polyline glass", oldGlass, 1, 0, 0, 1}, {"old polyline skylight", oldSky, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WithRead(c.id, [&](AcDbEntity* e) {
      EXPECT_EQ(!!CPrWindow::IsWindow(e), !!c.window);
      EXPECT_EQ(!!CPrWindow::IsLouver(e), !!c.louver);
      EXPECT_EQ(!!CPrWindow::IsBayWindow(e), !!c.bay);
    });
    EXPECT_EQ(!!CPrWindow::IsCanShading(c.id), !!c.canShade);
  }
  // Shading type: item 4 drives the three device predicates of a shading carrier.
  WithWrite(window, [](AcDbEntity* e) {
    COpeningXrecData x;
    x.m_iShadingType = 2;
    x.SetTo(e);
  });
  EXPECT_FALSE(CPrWindow::IsSlabShading(window));
  EXPECT_TRUE(CPrWindow::IsShutShading(window));
  EXPECT_FALSE(CPrWindow::IsInputShading(window));
  AcDbObjectIdArray ids;
  EXPECT_TRUE(CPrWindow::IsAllShutShading(ids));
  ids.append(window);
  EXPECT_TRUE(CPrWindow::IsAllShutShading(ids));
  ids.append(corner);
  EXPECT_FALSE(CPrWindow::IsAllShutShading(ids));
  EXPECT_TRUE(CPrWindow::IsAllCanShading(ids));
}

TEST_F(WindowRecords, define_louver_refuses_open_and_crossed_outlines) {
  const AcDbObjectId good = Square(true), open = Square(false), crossed = Square(true, true);
  ads_name name;
  AdsOutCapture out;
  for (AcDbObjectId id : {open, crossed}) {
    ASSERT_EQ(acdbGetAdsName(name, id), Acad::eOk);
    EXPECT_FALSE(CPrWindow::DefineLouver(name));
    EXPECT_FALSE(CPrWindow::IsLouver(name));
  }
  ASSERT_EQ(acdbGetAdsName(name, good), Acad::eOk);
  EXPECT_TRUE(CPrWindow::DefineLouver(name));
  EXPECT_TRUE(CPrWindow::IsLouver(name));
  WithRead(good, [](AcDbEntity* e) { EXPECT_EQ(e->layer(), LayerKey2Name("建筑-门窗-天窗", 1)); });
  EXPECT_EQ(out.Text(), "");
}

TEST_F(WindowRecords, ext_shading_mask_selects_exactly_the_carriers) {
  std::set<AcDbObjectId> expected;
  expected.insert(Opening(TDbOpening::kWindow));
  expected.insert(Opening(TDbOpening::kDoor)); // the filter is by type: doors are openings too
  expected.insert(AddToModelSpace(new TDbCornerWin, 1, db));
  auto wall = [&](int useType) {
    auto* w = new TDbWall;
    w->SetUseType(useType);
    return AddToModelSpace(w, 1, db);
  };
  expected.insert(wall(20));
  const AcDbObjectId wall40 = wall(40);
  expected.insert(OldPolyline(CPrThermoObject::kWindow));
  const AcDbObjectId bareOld = OldPolyline(-1);
  const AcDbObjectId lw = Square(true);
  CPrThermoObject::SetFaceUsageByEntity(lw, CPrThermoObject::kWindow);
  const AcDbObjectId line = AddLine();

  resbuf* mask = CPrWindow::ExtShadingMask();
  ASSERT_NE(mask, nullptr);
  ads_name ss;
  ASSERT_EQ(acedSSGet("X", nullptr, nullptr, mask, ss), RTNORM);
  acutRelRb(mask);
  std::int32_t n = 0;
  acedSSLength(ss, &n);
  std::set<AcDbObjectId> got;
  for (std::int32_t i = 0; i < n; ++i) {
    ads_name en;
    acedSSName(ss, i, en);
    AcDbObjectId id;
    acdbGetObjectId(id, en);
    got.insert(id);
  }
  acedSSFree(ss);
  EXPECT_EQ(got, expected);
  for (AcDbObjectId id : {wall40, bareOld, lw, line})
    EXPECT_EQ(got.count(id), 0u);
}

} // namespace

namespace {

// A window whose three devices hold only zeros.
void ZeroDevices(AcDbEntity* e) {
  CPrExtShadeData zero;
  zero.Slab.Ah = 0;
  zero.Shutter.Extrude = zero.Shutter.Spacing = zero.Shutter.Droop = 0;
  zero.Shutter.iCount = 5;
  zero.UserInput.SummerSC = 0.6;
  zero.SetDataTo(e);
}

TEST_F(WindowRecords, set_shading_type_gives_zero_devices_their_defaults_and_none_leaves_them) {
  const AcDbObjectId id = Opening(TDbOpening::kWindow);
  WithWrite(id, [](AcDbEntity* e) {
    ZeroDevices(e);
    CPrWindow::SetShadingType(e, SEExtShading::kShutter);
  });
  WithRead(id, [](AcDbEntity* e) {
    EXPECT_EQ(CPrWindow::GetShadingType(e), 2);
    CPrExtShadeData r;
    CPrWindow::GetExtShade(e, r);
    EXPECT_EQ(r.Type, SEExtShading::kShutter);
    EXPECT_EQ(r.Slab.Ah, 500.0);          // all zero: defaults
    EXPECT_EQ(r.Shutter.Spacing, 400.0);  // all zero: defaults
    EXPECT_EQ(r.Shutter.iCount, -1);
    EXPECT_EQ(r.UserInput.SummerSC, 0.6); // not all zero: kept
  });
  EXPECT_TRUE(CPrWindow::IsShutShading(id));
  // None: only item 4 changes.
  WithWrite(id, [](AcDbEntity* e) {
    SESlabShading slab;
    slab.Ah = 0;
    CPrWindow::SetSlabShading(e, slab);
    CPrWindow::SetShadingType(e, SEExtShading::kNone);
  });
  using Test = int (*)(AcDbObjectId);
  const Test tests[] = {&CPrWindow::IsSlabShading, &CPrWindow::IsShutShading, &CPrWindow::IsInputShading};
  for (Test test : tests)
    EXPECT_FALSE(test(id));
  WithRead(id, [](AcDbEntity* e) {
    EXPECT_EQ(CPrWindow::GetShadingType(e), 0);
    SESlabShading slab;
    CPrWindow::GetSlabShading(e, slab);
    EXPECT_EQ(slab.Ah, 0.0); // the device was left as it was
    SEShutterShading shutter;
    CPrWindow::GetShutShading(e, shutter);
    EXPECT_EQ(shutter.Spacing, 400.0);
  });
}

TEST_F(WindowRecords, devices_window_record_and_model_device) {
  const AcDbObjectId id = Opening(TDbOpening::kWindow);
  WithWrite(id, [](AcDbEntity* e) {
    SEUserInputShading user;
    user.SummerSC = 0.55;
    user.Desc = "遮阳帘";
    CPrWindow::SetInputShading(e, user);
    SEShutterShading shutter;
    shutter.Type = 1;
    shutter.iCount = 4;
    CPrWindow::SetShutShading(e, shutter);
    COpeningXrecData x;
    x.m_iShadingType = 3;
    x.SetTo(e);
    CPrExtShadeData::SetName(e, "库中遮阳");
    CPrWindow::SetGlassCo(e, 0.8); // rewrites the shading record as read
  });
  WithRead(id, [](AcDbEntity* e) {
    SEUserInputShading user;
    CPrWindow::GetInputShading(e, user);
    EXPECT_EQ(user.SummerSC, 0.55);
    EXPECT_EQ(user.Desc, "遮阳帘");
    SEShutterShading shutter;
    CPrWindow::GetShutShading(e, shutter);
    EXPECT_EQ(shutter.Type, 1);
    EXPECT_EQ(shutter.iCount, 4);
    SEExtShading device;
    CPrWindow::GetExtShading(e, device);
    EXPECT_EQ(device.GetShadingType(), SEExtShading::kUserInput);
    EXPECT_EQ(device.UserInput.GetSummerSC(), 0.55);
    EXPECT_EQ(device.Name, "库中遮阳");
    CPrWindow rec;
    rec.GetDataFrom(e);
    EXPECT_EQ(rec.m_dGlassCo, 0.8);
    EXPECT_EQ(rec.m_ExtShade.Type, SEExtShading::kUserInput);
    EXPECT_EQ(rec.m_ExtShade.Shutter.iCount, 4);
    rec.ClearData();
    EXPECT_EQ(rec.m_ExtShade.Shutter.iCount, -1);
    EXPECT_EQ(rec.m_ExtShade.Name, "库中遮阳"); // the record's kind and name stay
  });
}

TEST_F(WindowRecords, read_only_shading) {
  const AcDbObjectId own = Opening(TDbOpening::kWindow), named = Opening(TDbOpening::kWindow);
  WithWrite(named, [](AcDbEntity* e) { CPrExtShadeData::SetName(e, "平板遮阳0"); });
  AcDbObjectId notEntity;
  AcDbBlockTable* blocks = nullptr;
  ASSERT_EQ(db->getBlockTable(blocks, AcDb::kForRead), Acad::eOk);
  notEntity = blocks->objectId();
  blocks->close();
  EXPECT_FALSE(CPrWindow::IsReadOnlyShading(own));
  EXPECT_TRUE(CPrWindow::IsReadOnlyShading(named));
  EXPECT_TRUE(CPrWindow::IsReadOnlyShading(notEntity));
  WithRead(own, [](AcDbEntity* e) { EXPECT_TRUE(CPrWindow::IsNotReadOnlyShading(e)); });
  struct {
    std::vector<AcDbObjectId> ids;
    bool readOnly;
  } const arrays[] = {{{}, false}, {{own}, false}, {{named}, true}, {{own, named}, true}};
  for (const auto& c : arrays) {
    AcDbObjectIdArray ids;
    for (AcDbObjectId id : c.ids)
      ids.append(id);
    EXPECT_EQ(!!CPrWindow::IsReadOnlyShading(ids), c.readOnly) << c.ids.size();
  }
}

} // namespace
