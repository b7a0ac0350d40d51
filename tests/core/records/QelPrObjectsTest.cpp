// QelPrObjectsTest.cpp - the object store: DWG and DXF filing of the four record objects, a
// shuffled DXF wall, the version checks, registration, and a drawing file carrying every store.
#include "records/CustomClasses.h"
#include "records/CPrEnclose.h"
#include "records/CPrRoof.h"
#include "records/COpeningXrecData.h"
#include "records/CRoomXrecData.h"
#include "records/CWallXrecData.h"
#include "records/CloseBalcData.h"
#include "records/QelPrBase.h"
#include "records/QelPrEnclose.h"
#include "records/QelPrThermoObject.h"
#include "records/QelPrWall.h"
#include "records/StructIdXrec.h"

#include "core/records/RecordTestUtil.h"
#include "support/ScopedGlobals.h"

#include "cad/AcDbDeepCloneFiler.h"
#include "cad/AcDbDxfFiler.h"
#include "cad/AcDbLayerTable.h"
#include "cad/AcDbLayerTableRecord.h"
#include "cad/AcDbProxyObject.h"
#include "cad/DwxFile.h"

#include <algorithm>
#include <random>

namespace {

// Registers the record classes for the test and removes them again.
class RecordObjects : public RecordDrawing {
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

tagPrWall SampleWall() {
  tagPrWall w;
  w.m_bIsUnHeatingCloseBalcony = true;
  w.m_dGirderHeight1 = 350.0;
  w.m_dGirderHeight2 = 180.5;
  w.m_dUnderGroundAreaScale = 0.25;
  w.m_lBorderType = 5;
  w.m_lGirderStructID1 = 11;
  w.m_lGirderStructID2 = 12;
  w.m_lGirderAntiFireStructID1 = 13;
  w.m_lGirderAntiFireStructID2 = 14;
  w.m_lAntiFireStructID = 15;
  w.m_iIsBalcExtWall = 1;
  w.m_sLTRoof = "not filed";
  return w;
}

void ExpectSameWall(const tagPrWall& a, const tagPrWall& b) {
  EXPECT_EQ(a.m_bIsUnHeatingCloseBalcony, b.m_bIsUnHeatingCloseBalcony);
  EXPECT_EQ(a.m_dGirderHeight1, b.m_dGirderHeight1);
  EXPECT_EQ(a.m_dGirderHeight2, b.m_dGirderHeight2);
  EXPECT_EQ(a.m_dUnderGroundAreaScale, b.m_dUnderGroundAreaScale);
  EXPECT_EQ(a.m_lBorderType, b.m_lBorderType);
  EXPECT_EQ(a.m_lGirderStructID1, b.m_lGirderStructID1);
  EXPECT_EQ(a.m_lGirderStructID2, b.m_lGirderStructID2);
  EXPECT_EQ(a.m_lGirderAntiFireStructID1, b.m_lGirderAntiFireStructID1);
  EXPECT_EQ(a.m_lGirderAntiFireStructID2, b.m_lGirderAntiFireStructID2);
  EXPECT_EQ(a.m_lAntiFireStructID, b.m_lAntiFireStructID);
  EXPECT_EQ(a.m_iIsBalcExtWall, b.m_iIsBalcExtWall);
}

TEST_F(RecordObjects, registration_data_of_the_family) {
  for (const char* name : {"QelPrBase", "QelPrThermoObject", "QelPrEnclose", "QelPrWall"}) {
    const AcRxClass* cls = acrxFindClass(name);
    ASSERT_NE(cls, nullptr) << name;
    EXPECT_EQ(cls->dwgVersion(), 25) << name;
    EXPECT_EQ(cls->maintenanceVersion(), 0) << name;
    EXPECT_EQ(cls->proxyFlags(), 1) << name;
    EXPECT_STREQ(cls->appName(), "\"缺少核心解释器\"") << name;
    EXPECT_STREQ(cls->parentName(), std::string(name) == "QelPrBase" ? "AcDbObject" : "QelPrBase") << name;
  }
  EXPECT_STREQ(acrxFindClass("QelPrWall")->dxfName(), "QEL_PR_WALL");
  EXPECT_STREQ(acrxFindClass("QelPrEnclose")->dxfName(), "QEL_PR_ENCLOSE");
  // Registering again changes nothing.
  const AcRxClass* before = acrxFindClass("QelPrWall");
  RegisterCustomClasses(true);
  EXPECT_EQ(acrxFindClass("QelPrWall"), before);
  RegisterCustomClasses(false);
  EXPECT_EQ(acrxFindClass("QelPrWall"), nullptr);
  EXPECT_EQ(acrxFindClass("QelPrBase"), nullptr);
  RegisterCustomClasses(true);
}

TEST_F(RecordObjects, dwg_filing_round_trips_and_keeps_the_field_order) {
  QelPrWall wall;
  static_cast<tagPrWall&>(wall) = SampleWall();
  AcDbDeepCloneFiler f;
  ASSERT_EQ(wall.dwgOutFields(&f), Acad::eOk);
  // The field order after the two version bytes.
  AcDbObject bare;
  AcDbDeepCloneFiler b;
  bare.dwgOutFields(&b);
  f.seek(b.tell(), AcDb::kSeekFromStart);
  Adesk::UInt8 v1 = 0, v2 = 0;
  Adesk::Boolean closed = false;
  double h1 = 0, h2 = 0, share = 0;
  f.readUInt8(&v1);
  f.readUInt8(&v2);
  f.readBool(&closed);
  f.readDouble(&h1);
  f.readDouble(&h2);
  f.readDouble(&share);
  EXPECT_EQ(v1, 2);
  EXPECT_EQ(v2, 2);
  EXPECT_TRUE(closed);
  EXPECT_EQ(h1, 350.0);
  EXPECT_EQ(h2, 180.5);
  EXPECT_EQ(share, 0.25);
  f.seek(0, AcDb::kSeekFromStart);
  QelPrWall back;
  ASSERT_EQ(back.dwgInFields(&f), Acad::eOk);
  ExpectSameWall(back, wall);
  EXPECT_EQ(back.m_sLTRoof, ""); // thermal-bridge texts are not filed

  QelPrEnclose enc;
  enc.m_iOrient = -1;
  AcDbDeepCloneFiler fe;
  enc.dwgOutFields(&fe);
  fe.seek(b.tell(), AcDb::kSeekFromStart);
  Adesk::UInt8 orientByte = 0;
  fe.readUInt8(&orientByte); // the base's version
  fe.readUInt8(&orientByte); // the class's version
  fe.readUInt8(&orientByte);
  EXPECT_EQ(orientByte, 255);
  fe.seek(0, AcDb::kSeekFromStart);
  QelPrEnclose encBack;
  encBack.m_iOrient = 2;
  ASSERT_EQ(encBack.dwgInFields(&fe), Acad::eOk);
  EXPECT_EQ(encBack.m_iOrient, -1);

  QelPrThermoObject th;
  th.m_lStructID = 4711;
  AcDbDeepCloneFiler ft;
  th.dwgOutFields(&ft);
  ft.seek(0, AcDb::kSeekFromStart);
  QelPrThermoObject thBack;
  ASSERT_EQ(thBack.dwgInFields(&ft), Acad::eOk);
  EXPECT_EQ(thBack.m_lStructID, 4711);
}

TEST_F(RecordObjects, a_newer_version_asks_to_stay_a_proxy) {
  QelPrThermoObject th;
  AcDbDeepCloneFiler f;
  th.dwgOutFields(&f);
  AcDbObject bare;
  AcDbDeepCloneFiler b;
  bare.dwgOutFields(&b);
  // The class's own version byte (after the base's) becomes 3.
  f.seek(b.tell() + 1, AcDb::kSeekFromStart);
  f.writeUInt8(3);
  f.seek(0, AcDb::kSeekFromStart);
  QelPrThermoObject back;
  EXPECT_EQ(back.dwgInFields(&f), Acad::eMakeMeProxy);
}

std::vector<AcDbResValue> QelPrObjectsDxfOut(const AcDbObject& obj) {
  AcDbDxfFiler w;
  EXPECT_EQ(obj.dxfOutFields(&w), Acad::eOk);
  return w.takeItems();
}

TEST_F(RecordObjects, dxf_filing_order_and_shuffled_wall_groups) {
  QelPrWall wall;
  static_cast<tagPrWall&>(wall) = SampleWall();
  std::vector<AcDbResValue> items = QelPrObjectsDxfOut(wall);
  // The wall's own groups follow its marker and version, 41 before 42.
  auto marker = std::find_if(items.begin(), items.end(), [](const AcDbResValue& v) {
    return v.code() == 100 && v.textValue() == "QelPrWall";
  });
  ASSERT_NE(marker, items.end());
  std::vector<int> codes;
  for (auto it = marker + 1; it != items.end(); ++it)
    codes.push_back(it->code());
  EXPECT_EQ(codes, (std::vector<int>{280, 290, 40, 41, 42, 90, 91, 92, 93, 94, 95, 96}));
  // The wall's groups in any order read the same object.
  std::mt19937 rng(31);
  for (int round = 0; round < 5; ++round) {
    std::vector<AcDbResValue> shuffled(items.begin(), marker + 2);
    std::vector<AcDbResValue> own(marker + 2, items.end());
    std::shuffle(own.begin(), own.end(), rng);
    shuffled.insert(shuffled.end(), own.begin(), own.end());
    AcDbDxfFiler r(shuffled);
    QelPrWall back;
    ASSERT_EQ(back.dxfInFields(&r), Acad::eOk);
    ExpectSameWall(back, wall);
  }
}

TEST_F(RecordObjects, dxf_reading_errors) {
  QelPrEnclose enc;
  enc.m_iOrient = 1;
  std::vector<AcDbResValue> items = QelPrObjectsDxfOut(enc);
  ASSERT_GE(items.size(), 3u);
  // The version item of the class replaced by a foreign group.
  std::vector<AcDbResValue> noVersion = items;
  const size_t at = noVersion.size() - 2; // (280 version)(280 orientation)
  noVersion[at] = AcDbResValue::integer(70, 2);
  AcDbDxfFiler r1(noVersion);
  QelPrEnclose back;
  EXPECT_EQ(back.dxfInFields(&r1), Acad::eInvalidDxfCode);
  EXPECT_EQ(r1.errorMessage(), "\nError: expected group code 280 (version)");
  // Version 3: a proxy.
  std::vector<AcDbResValue> newer = items;
  newer[at] = AcDbResValue::integer(280, 3);
  AcDbDxfFiler r2(newer);
  EXPECT_EQ(back.dxfInFields(&r2), Acad::eMakeMeProxy);
  // Without the marker: a bad sequence.
  std::vector<AcDbResValue> noMarker = items;
  noMarker.erase(noMarker.begin() + static_cast<long>(at) - 1);
  AcDbDxfFiler r3(noMarker);
  EXPECT_EQ(back.dxfInFields(&r3), Acad::eBadDxfSequence);
  // A foreign group after the fields is pushed back for the next reader.
  std::vector<AcDbResValue> extra = items;
  extra.push_back(AcDbResValue::integer(70, 9));
  AcDbDxfFiler r4(extra);
  QelPrEnclose ok;
  EXPECT_EQ(ok.dxfInFields(&r4), Acad::eOk);
  EXPECT_EQ(ok.m_iOrient, 1);
  EXPECT_EQ(r4.remaining(), 1u);
}

TEST_F(RecordObjects, object_store_accessors_make_the_object_when_missing) {
  ScopedValue<bool> objectStore(CPrBase::g_iOldVer, false);
  const AcDbObjectId id = AddLine();
  WithRead(id, [](AcDbEntity* e) { EXPECT_EQ(CPrEnclose::GetOrient(e), -1); });
  EXPECT_EQ(XdictEntries(id), 1); // made by the getter, the entity's read open raised and lowered
  WithWrite(id, [](AcDbEntity* e) {
    CPrEnclose::SetOrient(e, 2);
    CPrThermoObject::SetStructID(e, 8);
  });
  WithRead(id, [](AcDbEntity* e) {
    EXPECT_EQ(CPrEnclose::GetOrient(e), 2);
    EXPECT_EQ(CPrThermoObject::GetStructID(e), 8);
    std::string text;
    EXPECT_FALSE(CPrBase::GetRefValue(e, "VESK_WALL_ORIENTATION", text)); // no key was written
  });
  EXPECT_EQ(XdictEntries(id), 2);
}

// Every store of the records on entities of one drawing, written to a drawing file and read back.
TEST_F(RecordObjects, drawing_file_keeps_every_store) {
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(db->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
  auto* rec = new AcDbLayerTableRecord;
  rec->setName("FACES");
  AcDbObjectId layerId;
  layers->add(layerId, rec);
  rec->close();
  layers->close();
  CPrThermoObject::SetFaceUsageByLayer(layerId, CPrThermoObject::kRoof);
  const AcDbObjectId id = AddLine("FACES");
  WithWrite(id, [](AcDbEntity* e) {
    CPrBase::SetRefValue(e, "VESK_ROOF_BORDTYPE", 3);
    CPrEnclose::SetOrient(e, 1);
    SetStructIDToXrec(e, "OSTREVA_STRUCTLIB_XREC", 21);
    SetStructIDToXrec(e, "OSTREVA_ANTIFIRESTRUCTLIB_XREC", 22);
    SetStructIDToXrec(e, "OST_BALCSTRUCTLIB_XREC", 23);
    SetStructIDToXrec(e, "OST_BALC_AOFLAG", 1);
    CPrThermoObject::SetFaceUsageByEntity(e, CPrThermoObject::kWall);
    COpeningXrecData o;
    o.m_sGapLen = "3.5";
    o.SetTo(e);
    CRoomXrecData r;
    r.m_sUsing = "卧室";
    r.SetTo(e);
    CWallXrecData(4, 30, 0.0).SetTo(e); // also the closed-balcony data
  });
  {
    ScopedValue<bool> objectStore(CPrBase::g_iOldVer, false);
    WithWrite(id, [](AcDbEntity* e) {
      CPrThermoObject::SetStructID(e, 41);
      CPrEnclose::SetOrient(e, -1);
      QelPrWall::WriteField(e, [](QelPrWall& w) { static_cast<tagPrWall&>(w) = SampleWall(); });
      QelPrBase::UseStore<QelPrBase>(e, AcDb::kForWrite, [](QelPrBase&) {});
    });
  }
  std::string text, error;
  ASSERT_EQ(DwxFile::write(*db, text, error), Acad::eOk) << error;
  AcDbDatabase back(false);
  ASSERT_EQ(DwxFile::read(text, "records.dwx", back, error), Acad::eOk) << error;
  AcDbObjectId backId;
  ASSERT_EQ(back.getAcDbObjectId(backId, false, id.handle()), Acad::eOk);
  WithRead(backId, [](AcDbEntity* e) {
    EXPECT_EQ(CPrEnclose::GetOrient(e), 1);
    int bord = 0;
    EXPECT_TRUE(CPrBase::GetRefValue(e, "VESK_ROOF_BORDTYPE", bord));
    EXPECT_EQ(bord, 3);
    EXPECT_EQ(GetStructIDFromXrec(e, "OSTREVA_STRUCTLIB_XREC"), 21);
    EXPECT_EQ(GetStructIDFromXrec(e, "OSTREVA_ANTIFIRESTRUCTLIB_XREC"), 22);
    EXPECT_EQ(GetStructIDFromXrec(e, "OST_BALCSTRUCTLIB_XREC"), 23);
    EXPECT_EQ(GetStructIDFromXrec(e, "OST_BALC_AOFLAG"), 1);
    EXPECT_EQ(CPrThermoObject::GetFaceUsageByEntity(e, false), CPrThermoObject::kWall);
    EXPECT_EQ(CPrThermoObject::GetFaceUsageByLayer(e->layerId()), CPrThermoObject::kRoof);
    COpeningXrecData o;
    EXPECT_TRUE(o.GetFrom(e));
    EXPECT_EQ(o.m_sGapLen, "3.5");
    CRoomXrecData r;
    EXPECT_TRUE(r.GetFrom(e));
    EXPECT_EQ(r.m_sUsing, "卧室");
    CWallXrecData w;
    EXPECT_TRUE(w.GetFrom(e));
    EXPECT_EQ(w.m_lBorderType, 4);
    EXPECT_EQ(w.m_lGirderStructID1, 30);
    bool closed = true;
    EXPECT_TRUE(GetHaveCloseBalcData(e, closed));
    EXPECT_FALSE(closed);
    ScopedValue<bool> objectStore(CPrBase::g_iOldVer, false);
    EXPECT_EQ(CPrThermoObject::GetStructID(e), 41);
    EXPECT_EQ(CPrEnclose::GetOrient(e), -1);
    QelPrWall::ReadField(e, [](const QelPrWall& w) { ExpectSameWall(w, SampleWall()); });
  });
}

} // namespace

namespace {

TEST_F(RecordObjects, a_newer_record_object_in_a_drawing_stays_a_proxy_and_is_written_back_unchanged) {
  const AcDbObjectId id = AddLine();
  {
    ScopedValue<bool> objectStore(CPrBase::g_iOldVer, false);
    WithWrite(id, [](AcDbEntity* e) { CPrThermoObject::SetStructID(e, 41); });
  }
  std::string text, error;
  ASSERT_EQ(DwxFile::write(*db, text, error), Acad::eOk) << error;
  const size_t obj = text.find("class=\"QelPrThermoObject\"");
  ASSERT_NE(obj, std::string::npos);
  // The class's own version item: the second 280 group of the object.
  const std::string version = "c=\"280\" t=\"int16\" v=\"2\"";
  size_t at = text.find(version, obj);
  ASSERT_NE(at, std::string::npos);
  at = text.find(version, at + 1);
  ASSERT_NE(at, std::string::npos);
  std::string newer = text;
  newer.replace(at, version.size(), "c=\"280\" t=\"int16\" v=\"3\"");
  AcDbDatabase back(false);
  ASSERT_EQ(DwxFile::read(newer, "newer.dwx", back, error), Acad::eOk) << error;
  AcDbObjectId backId;
  ASSERT_EQ(back.getAcDbObjectId(backId, false, id.handle()), Acad::eOk);
  AcDbObjectId xdict;
  WithRead(backId, [&](AcDbEntity* e) { xdict = e->extensionDictionary(); });
  AcDbDictionary* dict = nullptr;
  ASSERT_EQ(acdbOpenObject(dict, xdict, AcDb::kForRead), Acad::eOk);
  AcDbObject* entry = nullptr;
  ASSERT_EQ(dict->getAt("QelPrThermoObject", entry, AcDb::kForRead), Acad::eOk);
  dict->close();
  const AcDbProxyObject* proxy = AcDbProxyObject::cast(entry);
  EXPECT_NE(proxy, nullptr);
  if (proxy) {
    EXPECT_STREQ(proxy->originalClassName(), "QelPrThermoObject");
  }
  entry->close();
  std::string again;
  ASSERT_EQ(DwxFile::write(back, again, error), Acad::eOk) << error;
  // The object itself is written back as it was read.
  auto element = [](const std::string& t) {
    const size_t from = t.find("<object class=\"QelPrThermoObject\"");
    return from == std::string::npos ? std::string() : t.substr(from, t.find("</object>", from) - from);
  };
  EXPECT_FALSE(element(newer).empty());
  EXPECT_EQ(element(again), element(newer));
}

} // namespace
