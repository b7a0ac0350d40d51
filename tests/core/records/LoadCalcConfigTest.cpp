// LoadCalcConfigTest.cpp - the drawing's load-calculation settings: defaults and unit texts, the
// entry of the named-object dictionary (made on demand, a newer version's proxy kept), DWG filing
// of versions 1 to 3 and DXF filing with its errors.
#include "records/CustomClasses.h"
#include "records/QelLoadCalcConfig.h"

#include "core/records/RecordTestUtil.h"

#include "cad/AcDbDeepCloneFiler.h"
#include "cad/AcDbDxfFiler.h"
#include "cad/AcDbProxyObject.h"
#include "cad/DwxFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class LoadCalcConfig : public RecordDrawing {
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

// The ten doubles in their filed order, as a new object holds them.
const double kDefaultDoubles[10] = {14.0, 0.0, -0.05, -0.15, -0.05, 0.05, 0.05, 0.05, -0.1, -0.1};

std::vector<double> Doubles(const QelLoadCalcConfig& c) {
  return {c.GetSiloTemp(),
          c.GetWindAddOnCorrectCoe(),
          c.GetOriCorrectCoeEast(),
          c.GetOriCorrectCoeSouth(),
          c.GetOriCorrectCoeWest(),
          c.GetOriCorrectCoeNorth(),
          c.GetOriCorrectCoeNortheast(),
          c.GetOriCorrectCoeNorthwest(),
          c.GetOriCorrectCoeSoutheast(),
          c.GetOriCorrectCoeSouthwest()};
}

TEST_F(LoadCalcConfig, defaults_units_and_registration) {
  const QelLoadCalcConfig c;
  EXPECT_EQ(Doubles(c), std::vector<double>(std::begin(kDefaultDoubles), std::end(kDefaultDoubles)));
  EXPECT_EQ(c.GetGroundSoilK(), 0.47);
  EXPECT_EQ(c.GetHeatLoadType(), 0);
  EXPECT_EQ(c.GetExpandStorey(), 0);
  EXPECT_EQ(c.GetCalcHideArea(), 0);
  EXPECT_EQ(c.GetAreaType(), 0);
  EXPECT_STREQ(c.GetEquipHeatUnitStr(), "单位面积(W/m^2)");
  EXPECT_STREQ(c.GetPersonUnitStr(), "人均(m~2/人)");
  EXPECT_STREQ(c.GetLightHeatUnitStr(), "单位面积(W/m^2)");
  EXPECT_STREQ(c.GetFreshAirFlowUnitStr(), "人均(m^3/h.人)");
  EXPECT_STREQ(c.GetOtherWetLoadUnitStr(), "单位面积(kg/h.m^2)");
  EXPECT_STREQ(c.GetOtherColdLoadUnitStr(), "单位面积(W/m^2)");
  EXPECT_STREQ(c.GetOtherHeatLoadUnitStr(), "单位面积(W/m^2)");

  QelLoadCalcConfig u;
  u.SetFreshAirFlowUnit(QelLoadCalcConfig::kAirChange);
  u.SetEquipHeatUnit(QelLoadCalcConfig::kAirChange);
  u.SetPersonUnit(QelLoadCalcConfig::kTotal);
  u.SetOtherWetLoadUnit(QelLoadCalcConfig::kPerPerson);
  EXPECT_STREQ(u.GetFreshAirFlowUnitStr(), "换气次数(次/h)");
  EXPECT_EQ(u.GetEquipHeatUnitStr(), nullptr);
  EXPECT_STREQ(u.GetPersonUnitStr(), "总量(人)");
  EXPECT_STREQ(u.GetOtherWetLoadUnitStr(), "人均(kg/h.人)");

  const AcRxClass* cls = acrxFindClass("QelLoadCalcConfig");
  ASSERT_NE(cls, nullptr);
  EXPECT_STREQ(cls->dxfName(), "QEL_M_LC_CONFIG");
  EXPECT_STREQ(cls->parentName(), "AcDbObject");
  EXPECT_EQ(cls->dwgVersion(), 25);
  EXPECT_EQ(cls->proxyFlags(), 1);
  EXPECT_STREQ(cls->appName(), "\"缺乏解释器凯沃负荷计算全局设置不可编辑\"");
}

TEST_F(LoadCalcConfig, a_new_drawing_gets_its_object_on_demand_and_loses_it_on_delete) {
  EXPECT_EQ(QelLoadCalcConfig::GetDwgConfig(AcDb::kForRead, false), nullptr);
  QelLoadCalcConfig* c = QelLoadCalcConfig::GetDwgConfig(AcDb::kForRead, true);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->GetOriCorrectCoeSouth(), -0.15);
  EXPECT_EQ(c->GetGroundSoilK(), 0.47);
  // Open for read, the setters refuse.
  c->SetGroundSoilK(0.9);
  EXPECT_EQ(c->GetGroundSoilK(), 0.47);
  c->close();

  QelLoadCalcConfig* w = QelLoadCalcConfig::GetDwgConfig(AcDb::kForWrite, false, db);
  ASSERT_NE(w, nullptr);
  w->SetGroundSoilK(0.9);
  w->close();
  QelLoadCalcConfig* again = QelLoadCalcConfig::GetDwgConfig(AcDb::kForRead, true);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetGroundSoilK(), 0.9); // the same object, not a new one
  again->close();

  QelLoadCalcConfig::DelDwgConfig();
  EXPECT_EQ(QelLoadCalcConfig::GetDwgConfig(AcDb::kForRead, false), nullptr);
}

TEST_F(LoadCalcConfig, without_a_document_there_is_no_object) {
  acDocManager->closeAll();
  EXPECT_EQ(QelLoadCalcConfig::GetDwgConfig(AcDb::kForRead, true), nullptr);
  QelLoadCalcConfig::DelDwgConfig(); // nothing to do, no crash
}

// The filer positioned after the host object's own fields.
size_t HostFieldsSize() {
  AcDbObject bare;
  AcDbDeepCloneFiler b;
  bare.dwgOutFields(&b);
  return b.tell();
}

TEST_F(LoadCalcConfig, dwg_filing_of_versions_one_to_three) {
  QelLoadCalcConfig src;
  src.SetSiloTemp(12.5);
  src.SetOriCorrectCoeSouthwest(-0.2);
  src.SetPersonUnit(QelLoadCalcConfig::kTotal);
  src.SetAreaType(static_cast<QelLoadCalcConfig::AreaType>(1));
  src.SetHeatLoadType(static_cast<QelLoadCalcConfig::HeatLoadType>(2));
  src.SetExpandStorey(1);
  src.SetGroundSoilK(0.6);
  AcDbDeepCloneFiler f;
  ASSERT_EQ(src.dwgOutFields(&f), Acad::eOk);
  f.seek(0, AcDb::kSeekFromStart);
  QelLoadCalcConfig back;
  ASSERT_EQ(back.dwgInFields(&f), Acad::eOk);
  EXPECT_EQ(Doubles(back), Doubles(src));
  EXPECT_EQ(back.GetPersonUnit(), QelLoadCalcConfig::kTotal);
  EXPECT_EQ(back.GetAreaType(), 1);
  EXPECT_EQ(back.GetHeatLoadType(), 2);
  EXPECT_EQ(back.GetExpandStorey(), 1);
  EXPECT_EQ(back.GetCalcHideArea(), 0);
  EXPECT_EQ(back.GetGroundSoilK(), 0.6);

  // Older files written by hand: version 1 ends after the area type, version 2 after the switches.
  for (int version : {1, 2}) {
    SCOPED_TRACE(version);
    AcDbObject bare;
    AcDbDeepCloneFiler old;
    bare.dwgOutFields(&old);
    old.writeUInt8(static_cast<Adesk::UInt8>(version));
    for (int i = 0; i < 10; ++i)
      old.writeDouble(1.0 + i);
    for (int i = 0; i < 7; ++i)
      old.writeUInt8(static_cast<Adesk::UInt8>(i % 3));
    old.writeUInt8(1); // area type
    if (version == 2) {
      old.writeUInt8(3); // heat-load type
      old.writeBool(true);
      old.writeBool(true);
    }
    old.seek(0, AcDb::kSeekFromStart);
    QelLoadCalcConfig read;
    ASSERT_EQ(read.dwgInFields(&old), Acad::eOk);
    EXPECT_EQ(read.GetSiloTemp(), 1.0);
    EXPECT_EQ(read.GetOriCorrectCoeSouthwest(), 10.0);
    EXPECT_EQ(read.GetEquipHeatUnit(), 0);
    EXPECT_EQ(read.GetPersonUnit(), 1);
    EXPECT_EQ(read.GetOtherHeatLoadUnit(), 0);
    EXPECT_EQ(read.GetAreaType(), 1);
    EXPECT_EQ(read.GetHeatLoadType(), version == 2 ? 3 : 0);
    EXPECT_EQ(read.GetExpandStorey(), version == 2 ? 1 : 0);
    EXPECT_EQ(read.GetCalcHideArea(), version == 2 ? 1 : 0);
    EXPECT_EQ(read.GetGroundSoilK(), 0.47); // not in versions 1 and 2
  }

  // A newer version stays a proxy.
  AcDbDeepCloneFiler newer;
  src.dwgOutFields(&newer);
  newer.seek(static_cast<long>(HostFieldsSize()), AcDb::kSeekFromStart);
  newer.writeUInt8(4);
  newer.seek(0, AcDb::kSeekFromStart);
  QelLoadCalcConfig proxy;
  EXPECT_EQ(proxy.dwgInFields(&newer), Acad::eMakeMeProxy);
}

std::vector<AcDbResValue> LoadCalcConfigDxfOut(const AcDbObject& obj) {
  AcDbDxfFiler w;
  EXPECT_EQ(obj.dxfOutFields(&w), Acad::eOk);
  return w.takeItems();
}

// The index of the first item of that code at or after `from`; items.size() when there is none.
size_t FindCode(const std::vector<AcDbResValue>& items, int code, size_t from = 0) {
  for (size_t i = from; i < items.size(); ++i)
    if (items[i].code() == code)
      return i;
  return items.size();
}

TEST_F(LoadCalcConfig, dxf_round_trip_keeps_the_two_switches_apart) {
  QelLoadCalcConfig src;
  src.SetExpandStorey(1);
  src.SetCalcHideArea(0);
  src.SetOriCorrectCoeNorthwest(0.07);
  src.SetLightHeatUnit(QelLoadCalcConfig::kTotal);
  src.SetGroundSoilK(0.55);
  std::vector<AcDbResValue> items = LoadCalcConfigDxfOut(src);
  const size_t marker = FindCode(items, 100);
  ASSERT_LT(marker, items.size());
  EXPECT_EQ(items[marker].textValue(), "QelLoadCalcConfig");
  // The order after the marker: version, the ten doubles, seven units, area and heat-load types,
  // the switches, the soil K.
  std::vector<int> codes;
  for (size_t i = marker + 1; i < items.size(); ++i)
    codes.push_back(items[i].code());
  const std::vector<int> want = {280, 140, 141, 142, 143, 144, 145, 146, 147, 148, 149, 281, 282, 283, 284,
                                 285, 286, 287, 288, 289, 170, 171, 150};
  EXPECT_EQ(codes, want);
  EXPECT_EQ(items[FindCode(items, 170)].intValue(), 1);
  EXPECT_EQ(items[FindCode(items, 171)].intValue(), 0);

  QelLoadCalcConfig back;
  back.SetCalcHideArea(1); // overwritten by the file's 0
  AcDbDxfFiler r(items);
  ASSERT_EQ(back.dxfInFields(&r), Acad::eOk);
  EXPECT_EQ(back.GetExpandStorey(), 1);
  EXPECT_EQ(back.GetCalcHideArea(), 0);
  EXPECT_EQ(Doubles(back), Doubles(src));
  EXPECT_EQ(back.GetLightHeatUnit(), QelLoadCalcConfig::kTotal);
  EXPECT_EQ(back.GetGroundSoilK(), 0.55);
}

TEST_F(LoadCalcConfig, dxf_reading_stops_at_a_foreign_group_and_reports_its_errors) {
  QelLoadCalcConfig src;
  src.SetPersonUnit(QelLoadCalcConfig::kTotal);
  src.SetGroundSoilK(0.8);
  std::vector<AcDbResValue> items = LoadCalcConfigDxfOut(src);
  // A foreign group right after the ten doubles: the units and the soil K keep their values.
  std::vector<AcDbResValue> foreign = items;
  const size_t afterDoubles = FindCode(foreign, 149) + 1;
  foreign.insert(foreign.begin() + static_cast<long>(afterDoubles), AcDbResValue::integer(90, 7));
  QelLoadCalcConfig back;
  AcDbDxfFiler r(foreign);
  ASSERT_EQ(back.dxfInFields(&r), Acad::eOk);
  EXPECT_EQ(back.GetOriCorrectCoeSouthwest(), -0.1);
  EXPECT_EQ(back.GetPersonUnit(), QelLoadCalcConfig::kPerPerson);
  EXPECT_EQ(back.GetGroundSoilK(), 0.47);

  // No version item: status 50 with the message.
  std::vector<AcDbResValue> noVersion = items;
  noVersion.erase(noVersion.begin() + static_cast<long>(FindCode(noVersion, 280)));
  QelLoadCalcConfig a;
  AcDbDxfFiler r1(noVersion);
  EXPECT_EQ(a.dxfInFields(&r1), Acad::eInvalidDxfCode);
  EXPECT_EQ(static_cast<int>(Acad::eInvalidDxfCode), 50);

  // A newer version: a proxy.
  std::vector<AcDbResValue> newer = items;
  newer[FindCode(newer, 280)] = AcDbResValue::integer(280, 4);
  QelLoadCalcConfig b;
  AcDbDxfFiler r2(newer);
  EXPECT_EQ(b.dxfInFields(&r2), Acad::eMakeMeProxy);

  // Without the subclass marker: a bad sequence.
  std::vector<AcDbResValue> noMarker = items;
  noMarker.erase(noMarker.begin() + static_cast<long>(FindCode(noMarker, 100)));
  QelLoadCalcConfig c;
  AcDbDxfFiler r3(noMarker);
  EXPECT_EQ(c.dxfInFields(&r3), Acad::eBadDxfSequence);
}

TEST_F(LoadCalcConfig, a_newer_versions_object_is_kept_through_lookup_and_saving) {
  QelLoadCalcConfig* c = QelLoadCalcConfig::GetDwgConfig(AcDb::kForWrite, true, db);
  ASSERT_NE(c, nullptr);
  c->SetSiloTemp(16.0);
  c->close();
  std::string text, error;
  ASSERT_EQ(DwxFile::write(*db, text, error), Acad::eOk) << error;
  const size_t obj = text.find("class=\"QelLoadCalcConfig\"");
  ASSERT_NE(obj, std::string::npos);
  const std::string version = "c=\"280\" t=\"int16\" v=\"3\"";
  const size_t at = text.find(version, obj);
  ASSERT_NE(at, std::string::npos);
  std::string newer = text;
  newer.replace(at, version.size(), "c=\"280\" t=\"int16\" v=\"4\"");

  AcDbDatabase back(false);
  ASSERT_EQ(DwxFile::read(newer, "newer.dwx", back, error), Acad::eOk) << error;
  // The entry is the newer version's proxy: no object is answered, none replaces it.
  EXPECT_EQ(QelLoadCalcConfig::GetDwgConfig(AcDb::kForRead, true, &back), nullptr);
  EXPECT_EQ(QelLoadCalcConfig::GetDwgConfig(AcDb::kForWrite, true, &back), nullptr);
  AcDbDictionary* nod = nullptr;
  ASSERT_EQ(back.getNamedObjectsDictionary(nod, AcDb::kForRead), Acad::eOk);
  AcDbObject* entry = nullptr;
  ASSERT_EQ(nod->getAt("QEL_LOADCALC_CONFIG", entry, AcDb::kForRead), Acad::eOk);
  nod->close();
  EXPECT_NE(AcDbProxyObject::cast(entry), nullptr);
  entry->close();

  std::string again;
  ASSERT_EQ(DwxFile::write(back, again, error), Acad::eOk) << error;
  auto element = [](const std::string& t) {
    const size_t from = t.find("<object class=\"QelLoadCalcConfig\"");
    return from == std::string::npos ? std::string() : t.substr(from, t.find("</object>", from) - from);
  };
  EXPECT_FALSE(element(newer).empty());
  EXPECT_EQ(element(again), element(newer));
}

} // namespace
