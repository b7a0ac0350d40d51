// OpeningRecordObjectsTest.cpp - the object-store forms of the opening, door and bay-window data:
// registration, DWG and DXF filing (ids above 16 bits), a DXF stream written by hand, and the
// static accessors while the object store is selected.
#include "records/CPrBayWindow.h"
#include "records/CPrDoor.h"
#include "records/CPrOpening.h"
#include "records/CustomClasses.h"
#include "records/QelPrBayWindow.h"
#include "records/QelPrDoor.h"
#include "records/QelPrOpening.h"

#include "core/records/RecordTestUtil.h"
#include "support/ScopedGlobals.h"

#include "cad/AcDbDeepCloneFiler.h"
#include "cad/AcDbDxfFiler.h"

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

std::vector<AcDbResValue> DxfOut(const AcDbObject& obj) {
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
    AcDbDxfFiler r(DxfOut(obj));
    EXPECT_EQ(back.dxfInFields(&r), Acad::eOk);
  }
}

TEST_F(OpeningRecordObjects, registration_names) {
  struct {
    const char* cls;
    const char* dxf;
  } const cases[] = {{"QelPrOpening", "QEL_PR_OPENING"}, {"QelPrDoor", "QEL_PR_DOOR"}, {"QelPrBayWindow", "QEL_PR_BAY_WINDOW"}};
  for (const auto& c : cases) {
    const AcRxClass* cls = acrxFindClass(c.cls);
    ASSERT_NE(cls, nullptr) << c.cls;
    EXPECT_STREQ(cls->dxfName(), c.dxf);
    EXPECT_STREQ(cls->parentName(), "QelPrBase");
  }
  EXPECT_STREQ(QelPrOpening::GetXDicName(), "QelPrOpening");
  EXPECT_STREQ(QelPrDoor::GetXDicName(), "QelPrDoor");
  EXPECT_STREQ(QelPrBayWindow::GetXDicName(), "QelPrBayWindow");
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
  const std::vector<AcDbResValue> own = OwnItems(DxfOut(door), "QelPrDoor");
  ASSERT_EQ(own.size(), 4u);
  EXPECT_EQ(own[0].code(), 280); // version
  EXPECT_EQ(own[1].code(), 140);
  EXPECT_EQ(own[2].code(), 300);
  EXPECT_EQ(own[3].code(), 142);
  // The base part as the filer writes it, then the bay window's part by hand in another order.
  std::vector<AcDbResValue> items = DxfOut(QelPrBase());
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
  std::vector<AcDbResValue> noMarker = DxfOut(QelPrOpening());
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
