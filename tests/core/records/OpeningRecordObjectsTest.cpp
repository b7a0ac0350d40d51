// OpeningRecordObjectsTest.cpp - the object-store forms of the opening, door, window and bay-window
// data: registration, DWG and DXF filing (ids above 16 bits, the window's shading record inside),
// DXF streams written by hand, version handling, the static accessors while the object store is
// selected, and a drawing file carrying a window object.
#include "records/CPrBayWindow.h"
#include "records/CPrDoor.h"
#include "records/CPrOpening.h"
#include "records/CustomClasses.h"
#include "records/QelPrBayWindow.h"
#include "records/QelPrDoor.h"
#include "records/QelPrOpening.h"
#include "records/QelPrWindow.h"

#include "core/records/RecordTestUtil.h"
#include "support/ScopedGlobals.h"

#include "cad/AcDbDeepCloneFiler.h"
#include "cad/AcDbDxfFiler.h"
#include "cad/AcDbProxyObject.h"
#include "cad/DwxFile.h"
#include "draftkernel/TDbOpening.h"

#include <vector>

namespace {

class OpeningRecordObjects : public RecordDrawing {
protected:
  void SetUp() override {
    RecordDrawing::SetUp();
    RegisterCustomClasses(true);
  }
  void TearDown() override {
    RecordDrawing::TearDown();
    RegisterCustomClasses(false);
  }
};

std::vector<AcDbResValue> OpeningRecordObjectsDxfOut(const AcDbObject& obj) {
  AcDbDxfFiler w;
  EXPECT_EQ(obj.dxfOutFields(&w), Acad::eOk);
  return w.takeItems();
}

// The items after the subclass marker of the class, version item included.
std::vector<AcDbResValue> OwnItems(const std::vector<AcDbResValue>& items, const char* marker) {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].code() == 100 && items[i].textValue() == marker)
      return {items.begin() + static_cast<long>(i) + 1, items.end()};
  return {};
}

// Files the object out and into `back` (DWG for form 0, DXF otherwise).
template <class T>
void RoundTrip(int form, const T& obj, T& back) {
  if (form == 0) {
    AcDbDeepCloneFiler f;
    EXPECT_EQ(obj.dwgOutFields(&f), Acad::eOk);
    f.seek(0, AcDb::kSeekFromStart);
    EXPECT_EQ(back.dwgInFields(&f), Acad::eOk);
  } else {
    AcDbDxfFiler r(OpeningRecordObjectsDxfOut(obj));
    EXPECT_EQ(back.dxfInFields(&r), Acad::eOk);
  }
}

TEST_F(OpeningRecordObjects, registration_names) {
  struct {
    const char* cls;
    const char* dxf;
  } const cases[] = {{"QelPrOpening", "QEL_PR_OPENING"},
                     {"QelPrDoor", "QEL_PR_DOOR"},
                     {"QelPrBayWindow", "QEL_PR_BAY_WINDOW"},
                     {"QelPrWindow", "QEL_PR_WINDOW"}};
  for (const auto& c : cases) {
    const AcRxClass* cls = acrxFindClass(c.cls);
    ASSERT_NE(cls, nullptr) << c.cls;
    EXPECT_STREQ(cls->dxfName(), c.dxf);
    EXPECT_STREQ(cls->parentName(), "QelPrBase");
  }
  EXPECT_STREQ(QelPrOpening::GetXDicName(), "QelPrOpening");
  EXPECT_STREQ(QelPrDoor::GetXDicName(), "QelPrDoor");
  EXPECT_STREQ(QelPrBayWindow::GetXDicName(), "QelPrBayWindow");
  EXPECT_STREQ(QelPrWindow::GetXDicName(), "QelPrWindow");
}

TEST_F(OpeningRecordObjects, dwg_and_dxf_round_trips_keep_wide_ids) {
  QelPrOpening op;
  op.m_dLintelHeight = 75.5;
  op.m_dLintelOverWidth = 240.0;
  op.m_lLintelStructID = 40001;
  op.m_sLTSideType = "not filed";
  QelPrDoor door;
  door.m_dGapCo = 0.35;
  door.m_sGapLen = "12.5";
  door.m_dHeatPressCo = 0.7;
  door.m_iDoorType = 3; // not filed
  QelPrBayWindow bay;
  bay.m_lBottomSlabStructID = 70000;
  bay.m_lSideSlabStructID = 34;
  bay.m_lTopSlabStructID = -1;
  for (int form = 0; form < 2; ++form) {
    SCOPED_TRACE(form == 0 ? "DWG" : "DXF");
    QelPrOpening o;
    RoundTrip(form, op, o);
    EXPECT_EQ(o.m_dLintelHeight, 75.5);
    EXPECT_EQ(o.m_dLintelOverWidth, 240.0);
    EXPECT_EQ(o.m_lLintelStructID, 40001);
    EXPECT_EQ(o.m_sLTSideType, "");
    QelPrDoor d;
    RoundTrip(form, door, d);
    EXPECT_EQ(d.m_dGapCo, 0.35);
    EXPECT_EQ(d.m_sGapLen, "12.5");
    EXPECT_EQ(d.m_dHeatPressCo, 0.7);
    EXPECT_EQ(d.m_iDoorType, 0);
    QelPrBayWindow b;
    RoundTrip(form, bay, b);
    EXPECT_EQ(b.m_lBottomSlabStructID, 70000);
    EXPECT_EQ(b.m_lSideSlabStructID, 34);
    EXPECT_EQ(b.m_lTopSlabStructID, -1);
  }
}

TEST_F(OpeningRecordObjects, dxf_groups_in_order_and_a_hand_written_stream) {
  QelPrDoor door;
  const std::vector<AcDbResValue> own = OwnItems(OpeningRecordObjectsDxfOut(door), "QelPrDoor");
  ASSERT_EQ(own.size(), 4u);
  EXPECT_EQ(own[0].code(), 280); // version
  EXPECT_EQ(own[1].code(), 140);
  EXPECT_EQ(own[2].code(), 300);
  EXPECT_EQ(own[3].code(), 142);
  // The base part as the filer writes it, then the bay window's part by hand in another order.
  std::vector<AcDbResValue> items = OpeningRecordObjectsDxfOut(QelPrBase());
  items.push_back(AcDbResValue::text(100, "QelPrBayWindow"));
  items.push_back(AcDbResValue::integer(280, 2));
  items.push_back(AcDbResValue::integer(92, 56));
  items.push_back(AcDbResValue::integer(90, 12));
  items.push_back(AcDbResValue::integer(91, 34));
  AcDbDxfFiler r(items);
  QelPrBayWindow bay;
  ASSERT_EQ(bay.dxfInFields(&r), Acad::eOk);
  EXPECT_EQ(bay.m_lBottomSlabStructID, 12);
  EXPECT_EQ(bay.m_lSideSlabStructID, 34);
  EXPECT_EQ(bay.m_lTopSlabStructID, 56);
  // Without its marker the part stays unread.
  std::vector<AcDbResValue> noMarker = OpeningRecordObjectsDxfOut(QelPrOpening());
  for (auto it = noMarker.begin(); it != noMarker.end(); ++it)
    if (it->code() == 100 && it->textValue() == "QelPrOpening") {
      noMarker.erase(it);
      break;
    }
  AcDbDxfFiler r2(noMarker);
  QelPrOpening op;
  op.m_lLintelStructID = 5;
  EXPECT_EQ(op.dxfInFields(&r2), Acad::eBadDxfSequence);
  EXPECT_EQ(op.m_lLintelStructID, 5);
}

TEST_F(OpeningRecordObjects, static_accessors_use_the_object_store_when_selected) {
  ScopedValue<bool> objectStore(CPrBase::g_iOldVer, false);
  const AcDbObjectId id = AddLine();
  WithWrite(id, [](AcDbEntity* e) {
    CPrOpening::SetLinteStructID(e, 40001);
    CPrDoor::SetGapLen(e, "2.5");
    CPrBayWindow::SetSideSlabStructID(e, 70000);
  });
  WithRead(id, [](AcDbEntity* e) {
    EXPECT_EQ(CPrOpening::GetLintelStructID(e), 40001);
    EXPECT_EQ(CPrOpening::GetLintelHeight(e), 50.0);
    EXPECT_EQ(CPrDoor::GetGapLen(e), "2.5");
    EXPECT_EQ(CPrBayWindow::GetSideSlabStructID(e), 70000);
    std::string text;
    EXPECT_FALSE(CPrBase::GetRefValue(e, "VESK_OPENING_LINTELHEIGHT", text)); // no key was written
  });
  EXPECT_EQ(XdictEntries(id), 3); // the three objects, no opening xrecord
}

} // namespace

namespace {

// Window data with values other than the defaults in every filed field.
tagPrWindow SampleWindow() {
  tagPrWindow w;
  w.m_dValidAreaCo = 0.85;
  w.m_dGlassCo = 0.7;
  w.m_dInShadeCo = 0.6;
  w.m_sEnvShadeCo = "0.9"; // not filed
  CPrExtShadeData& s = w.m_ExtShade;
  s.Type = SEExtShading::kShutter;
  s.Name = "百叶遮阳0";
  s.Acti = 1;
  s.Slab.Ah = 700;
  s.Slab.BalcShad = 1;
  s.Shutter.Type = 1;
  s.Shutter.Spacing = 330;
  s.Shutter.iCount = 40000; // above 16 bits: DWG and DXF hold it
  s.UserInput.SummerSC = 0.4;
  s.UserInput.Desc = "说明";
  s.UserInput.Transparency = 0.3;
  return w;
}

void ExpectSameWindow(const tagPrWindow& b, bool dxf) {
  const tagPrWindow w = SampleWindow();
  EXPECT_EQ(b.m_dValidAreaCo, w.m_dValidAreaCo);
  EXPECT_EQ(b.m_dGlassCo, w.m_dGlassCo);
  EXPECT_EQ(b.m_dInShadeCo, w.m_dInShadeCo);
  EXPECT_EQ(b.m_sEnvShadeCo, "");
  const CPrExtShadeData& s = b.m_ExtShade;
  EXPECT_EQ(s.Type, SEExtShading::kShutter);
  EXPECT_EQ(s.Name, "百叶遮阳0");
  EXPECT_EQ(s.Acti, 1);
  EXPECT_EQ(s.Slab.Ah, 700.0);
  EXPECT_EQ(s.Slab.BalcShad, 1);
  EXPECT_EQ(s.Shutter.Type, 1);
  EXPECT_EQ(s.Shutter.Spacing, 330.0);
  EXPECT_EQ(s.Shutter.iCount, 40000);
  EXPECT_EQ(s.UserInput.SummerSC, 0.4);
  EXPECT_EQ(s.UserInput.Desc, "说明");
  EXPECT_EQ(s.UserInput.Transparency, dxf ? 0.0 : 0.3); // not in the DXF form
}

TEST_F(OpeningRecordObjects, window_object_round_trips_and_dxf_order) {
  QelPrWindow w;
  static_cast<tagPrWindow&>(w) = SampleWindow();
  for (int form = 0; form < 2; ++form) {
    SCOPED_TRACE(form == 0 ? "DWG" : "DXF");
    QelPrWindow back;
    RoundTrip(form, w, back);
    ExpectSameWindow(back, form == 1);
  }
  const std::vector<AcDbResValue> own = OwnItems(OpeningRecordObjectsDxfOut(w), "QelPrWindow");
  ASSERT_GE(own.size(), 6u);
  EXPECT_EQ(own[0].code(), 280);
  EXPECT_EQ(own[1].code(), 40);
  EXPECT_EQ(own[2].code(), 41);
  EXPECT_EQ(own[3].code(), 42);
  EXPECT_EQ(own[4].code(), 100);
  EXPECT_EQ(own[4].textValue(), "CPrExtShadeData");

  // By hand: the base part, then the window's coefficients in another order and a short record.
  std::vector<AcDbResValue> items = OpeningRecordObjectsDxfOut(QelPrBase());
  for (const AcDbResValue& v : std::vector<AcDbResValue>{
           AcDbResValue::text(100, "QelPrWindow"), AcDbResValue::integer(280, 2, AcDbResValue::kInt16),
           AcDbResValue::real(42, 0.5), AcDbResValue::real(40, 0.75), AcDbResValue::text(100, "CPrExtShadeData"),
           AcDbResValue::integer(280, 2, AcDbResValue::kInt16), AcDbResValue::integer(280, 1, AcDbResValue::kInt16),
           AcDbResValue::text(300, "手写"), AcDbResValue::text(100, "CPrSlabShading"), AcDbResValue::real(161, 90)})
    items.push_back(v);
  AcDbDxfFiler r(items);
  QelPrWindow hand;
  ASSERT_EQ(hand.dxfInFields(&r), Acad::eOk);
  EXPECT_EQ(hand.m_dValidAreaCo, 0.75);
  EXPECT_EQ(hand.m_dGlassCo, 1.0);
  EXPECT_EQ(hand.m_dInShadeCo, 0.5);
  EXPECT_EQ(hand.m_ExtShade.Type, SEExtShading::kSlab);
  EXPECT_EQ(hand.m_ExtShade.Name, "手写");
  EXPECT_EQ(hand.m_ExtShade.Slab.Eh, 90.0);
  EXPECT_EQ(hand.m_ExtShade.Shutter.Spacing, 400.0); // its part absent: left as it was
}

// A newer window object, or a newer shading record inside one, keeps the object a proxy.
TEST_F(OpeningRecordObjects, window_object_versions) {
  QelPrWindow w;
  static_cast<tagPrWindow&>(w) = SampleWindow();
  AcDbObject bare;
  AcDbDeepCloneFiler b;
  bare.dwgOutFields(&b);
  const Adesk::Int64 own = b.tell() + 1; // after the base's version byte
  for (Adesk::Int64 at : {own, own + 1}) { // the window's version, then the record's
    AcDbDeepCloneFiler f;
    ASSERT_EQ(w.dwgOutFields(&f), Acad::eOk);
    f.seek(at, AcDb::kSeekFromStart);
    f.writeUInt8(3);
    f.seek(0, AcDb::kSeekFromStart);
    QelPrWindow back;
    EXPECT_EQ(back.dwgInFields(&f), Acad::eMakeMeProxy) << at;
  }
  std::vector<AcDbResValue> items = OpeningRecordObjectsDxfOut(w);
  for (const char* marker : {"QelPrWindow", "CPrExtShadeData"}) {
    std::vector<AcDbResValue> newer = items;
    for (size_t i = 0; i + 1 < newer.size(); ++i)
      if (newer[i].code() == 100 && newer[i].textValue() == marker)
        newer[i + 1] = AcDbResValue::integer(280, 3, AcDbResValue::kInt16);
    AcDbDxfFiler r(newer);
    QelPrWindow back;
    EXPECT_EQ(back.dxfInFields(&r), Acad::eMakeMeProxy) << marker;
  }
  // Without the record's marker the record stays unread and the window reads.
  std::vector<AcDbResValue> noRecord = items;
  for (auto it = noRecord.begin(); it != noRecord.end(); ++it)
    if (it->code() == 100 && it->textValue() == "CPrExtShadeData") {
      noRecord.erase(it);
      break;
    }
  AcDbDxfFiler r(noRecord);
  QelPrWindow back;
  EXPECT_EQ(back.dxfInFields(&r), Acad::eOk);
  EXPECT_EQ(back.m_dGlassCo, 0.7);
  EXPECT_EQ(back.m_ExtShade.Name, "");
}

TEST_F(OpeningRecordObjects, window_accessors_use_the_object_store_and_a_drawing_file_keeps_it) {
  auto* opening = new TDbOpening;
  opening->SetKind(TDbOpening::kWindow);
  const AcDbObjectId id = AddToModelSpace(opening, 1, db);
  {
    ScopedValue<bool> objectStore(CPrBase::g_iOldVer, false);
    WithWrite(id, [](AcDbEntity* e) {
      CPrWindow::SetGlassCo(e, 0.65);
      SEShutterShading shutter;
      shutter.Extrude = shutter.Spacing = shutter.Droop = 0;
      CPrWindow::SetShutShading(e, shutter);
      CPrWindow::SetShadingType(e, SEExtShading::kShutter);
    });
    WithRead(id, [](AcDbEntity* e) {
      EXPECT_EQ(CPrWindow::GetGlassCo(e), 0.65);
      EXPECT_EQ(CPrWindow::GetShadingType(e), 2);
      SEShutterShading shutter;
      CPrWindow::GetShutShading(e, shutter);
      EXPECT_EQ(shutter.Spacing, 400.0); // all zero, given its defaults
      std::string text;
      EXPECT_FALSE(CPrBase::GetRefValue(e, "VESK_WIN_GLASSCO", text)); // no key was written
      EXPECT_EQ(e->xData("QEL_VESK_XDATA2"), nullptr);                 // nor extended data
    });
  }
  EXPECT_EQ(XdictEntries(id), 1);
  WithRead(id, [](AcDbEntity* e) { EXPECT_EQ(CPrWindow::GetShadingType(e), 0); }); // the xrecord store is apart
  WithWrite(id, [](AcDbEntity* e) {
    QelPrWindow::WriteField(e, [](QelPrWindow& o) { static_cast<tagPrWindow&>(o) = SampleWindow(); });
  });
  std::string text, error;
  ASSERT_EQ(DwxFile::write(*db, text, error), Acad::eOk) << error;
  AcDbDatabase back(false);
  ASSERT_EQ(DwxFile::read(text, "window.dwx", back, error), Acad::eOk) << error;
  AcDbObjectId backId;
  ASSERT_EQ(back.getAcDbObjectId(backId, false, id.handle()), Acad::eOk);
  WithRead(backId, [](AcDbEntity* e) {
    // The drawing file files objects in their DXF form, which has no transparency.
    QelPrWindow::ReadField(e, [](const QelPrWindow& o) { ExpectSameWindow(o, true); });
  });
}

} // namespace
