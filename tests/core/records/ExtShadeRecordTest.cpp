// ExtShadeRecordTest.cpp - the external-shading record and its three parts: defaults and the
// all-zero tests, the coefficient setters, and every store the record has (the window entity's
// extended data, keys and opening xrecord item, also through a drawing file; DWG; DXF with a
// stream written by hand; XML; archive), with their reading errors.
#include "records/COpeningXrecData.h"
#include "records/CPrExtShadeData.h"

#include "core/records/RecordTestUtil.h"
#include "support/ScopedGlobals.h"

#include "base/AdsOut.h"
#include "base/CArchive.h"
#include "base/CFileException.h"
#include "base/CMemFile.h"
#include "cad/AcDbDeepCloneFiler.h"
#include "cad/AcDbDxfFiler.h"
#include "cad/AcDbHandle.h"
#include "cad/DwxFile.h"
#include "draftkernel/CMarkup.h"
#include "draftkernel/TDbOpening.h"
#include "settings/CVesStdSetting.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A record with a value other than its default in every field.
CPrExtShadeData Sample() {
  CPrExtShadeData r;
  r.Type = SEExtShading::kShutter;
  r.Name = "南向百叶_2";
  r.Acti = 1;
  r.Slab.Ah = 650.5;
  r.Slab.Eh = 120;
  r.Slab.Av = 300;
  r.Slab.Ev = 50;
  r.Slab.Dh = 400;
  r.Slab.nStar = 0.35;
  r.Slab.BalcShad = 1;
  r.Shutter.Type = 1;
  r.Shutter.Extrude = 150;
  r.Shutter.Spacing = 250;
  r.Shutter.Droop = 80;
  r.Shutter.InitDist = 30;
  r.Shutter.iCount = 3;
  r.UserInput.SummerSC = 0.45;
  r.UserInput.WinterSC = 0.7;
  r.UserInput.IfAllCover = 1;
  r.UserInput.Transparency = 0.2;
  r.UserInput.Desc = "可调百叶";
  r.UserInput.ManuInfo = "某厂";
  return r;
}

// Which fields a store carries.
struct Carried {
  bool balcShad = true, ifAllCover = true, transparency = true;
};

void ExpectSame(const CPrExtShadeData& a, const CPrExtShadeData& b, Carried c = {}) {
  EXPECT_EQ(a.Type, b.Type);
  EXPECT_EQ(a.Name, b.Name);
  EXPECT_EQ(a.Acti, b.Acti);
  EXPECT_EQ(a.Slab.Ah, b.Slab.Ah);
  EXPECT_EQ(a.Slab.Eh, b.Slab.Eh);
  EXPECT_EQ(a.Slab.Av, b.Slab.Av);
  EXPECT_EQ(a.Slab.Ev, b.Slab.Ev);
  EXPECT_EQ(a.Slab.Dh, b.Slab.Dh);
  EXPECT_EQ(a.Slab.nStar, b.Slab.nStar);
  EXPECT_EQ(a.Slab.BalcShad, c.balcShad ? b.Slab.BalcShad : 0);
  EXPECT_EQ(a.Shutter.Type, b.Shutter.Type);
  EXPECT_EQ(a.Shutter.Extrude, b.Shutter.Extrude);
  EXPECT_EQ(a.Shutter.Spacing, b.Shutter.Spacing);
  EXPECT_EQ(a.Shutter.Droop, b.Shutter.Droop);
  EXPECT_EQ(a.Shutter.InitDist, b.Shutter.InitDist);
  EXPECT_EQ(a.Shutter.iCount, b.Shutter.iCount);
  EXPECT_EQ(a.UserInput.SummerSC, b.UserInput.SummerSC);
  EXPECT_EQ(a.UserInput.WinterSC, b.UserInput.WinterSC);
  EXPECT_EQ(a.UserInput.IfAllCover, c.ifAllCover ? b.UserInput.IfAllCover : 0);
  EXPECT_EQ(a.UserInput.Transparency, c.transparency ? b.UserInput.Transparency : 0.0);
  EXPECT_EQ(a.UserInput.Desc, b.UserInput.Desc);
  EXPECT_EQ(a.UserInput.ManuInfo, b.UserInput.ManuInfo);
}

// ---- Parts ----

TEST(ExtShadeParts, all_zero_tests_and_defaults) {
  struct SlabCase {
    const char* what;
    double ah, eh, av, ev, dh, n;
    bool all0;
  } const slabs[] = {
      {"all 0.005", 0.005, 0.005, 0.005, 0.005, 0.005, 0.005, true},
      {"one at 0.02", 0.005, 0.005, 0.02, 0.005, 0.005, 0.005, false},
      {"exactly 0.01", 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, true},
      {"not a number", kNaN, 0, 0, 0, 0, 0, true},
      {"negative", -600, 0, 0, 0, 0, 0, true},
  };
  for (const SlabCase& c : slabs) {
    SCOPED_TRACE(c.what);
    CPrSlabShading s;
    s.Ah = c.ah, s.Eh = c.eh, s.Av = c.av, s.Ev = c.ev, s.Dh = c.dh, s.nStar = c.n;
    s.BalcShad = 1;
    EXPECT_EQ(s.IsAll0(), c.all0);
    s.SetDefaultIfAll0();
    if (c.all0) {
      EXPECT_EQ(s.Ah, 500.0);
      EXPECT_EQ(s.Av, 0.0);
      EXPECT_EQ(s.BalcShad, 0);
    } else {
      EXPECT_EQ(s.Av, c.av); // all values kept
      EXPECT_EQ(s.Ah, c.ah);
      EXPECT_EQ(s.BalcShad, 1);
    }
  }
  struct ShutterCase {
    const char* what;
    double extrude, spacing, droop, init;
    bool all0;
  } const shutters[] = {
      {"all zero", 0, 0, 0, 0, true}, {"spacing set", 0, 300, 0, 0, false}, {"init set", 0, 0, 0, 0.5, false}};
  for (const ShutterCase& c : shutters) {
    SCOPED_TRACE(c.what);
    CPrShutterShading s;
    s.Extrude = c.extrude, s.Spacing = c.spacing, s.Droop = c.droop, s.InitDist = c.init;
    s.iCount = 7;
    EXPECT_EQ(s.IsAll0(), c.all0);
    s.SetDefaultIfAll0();
    EXPECT_EQ(s.iCount, c.all0 ? -1 : 7);
    EXPECT_EQ(s.Spacing, c.all0 ? 400.0 : c.spacing);
  }
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet);
  struct UserCase {
    const char* what;
    double summer, winter;
    int cover, coverFlag;
    const char* desc;
    double transparency;
    bool all0;
  } const users[] = {
      {"defaults", 1.0, 1.0, 0, 0, "", 0.0, true},
      {"summer 0.8", 0.8, 1.0, 0, 0, "", 0.0, false},
      {"winter 0.9", 1.0, 0.9, 0, 0, "", 0.0, false},
      {"above one", 1.2, 1.5, 0, 0, "", 0.0, true},
      {"a description", 1.0, 1.0, 0, 0, "说明", 0.0, false},
      {"transparent", 1.0, 1.0, 0, 0, "", 0.1, false},
      {"covering, flag clear", 1.0, 1.0, 1, 0, "", 0.0, true},
      {"covering, flag set", 1.0, 1.0, 1, 1, "", 0.0, false},
      {"not a number", kNaN, kNaN, 0, 0, "", kNaN, true},
  };
  for (const UserCase& c : users) {
    SCOPED_TRACE(c.what);
    CVesStdSetting::g_stdSet.SetOtherExtFlag2(1, c.coverFlag);
    CPrUserInputShading u;
    u.SummerSC = c.summer, u.WinterSC = c.winter, u.IfAllCover = c.cover, u.Desc = c.desc;
    u.Transparency = c.transparency;
    EXPECT_EQ(u.IsAll0(), c.all0);
  }
}

TEST(ExtShadeParts, net_spacing_and_coefficient_setters) {
  struct {
    double spacing, droop, net;
  } const nets[] = {{400, 200, 200}, {250, 80, 170}, {200, 300, 0}, {300, 300, 0}};
  for (const auto& c : nets) {
    CPrShutterShading s;
    s.Spacing = c.spacing;
    s.Droop = c.droop;
    EXPECT_DOUBLE_EQ(s.CalcNetSpacing(), c.net) << c.spacing << " " << c.droop;
  }
  struct {
    double value;
    bool taken;
  } const scs[] = {{0.5, true}, {1.0004, true}, {1.0006, false}, {-0.0004, true}, {-0.0006, false}, {kNaN, false}};
  for (const auto& c : scs) {
    SUserInputShading u;
    u.SummerSC = u.WinterSC = 0.3;
    EXPECT_EQ(u.SetSummerSC(c.value), c.taken) << c.value;
    EXPECT_EQ(u.SetWinterSC(c.value), c.taken) << c.value;
    if (c.taken) {
      EXPECT_EQ(u.SummerSC, c.value);
    } else {
      EXPECT_EQ(u.SummerSC, 0.3);
      EXPECT_EQ(u.WinterSC, 0.3);
    }
  }
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet);
  SUserInputShading u;
  u.SummerSC = 0.6;
  u.WinterSC = 0.8;
  EXPECT_DOUBLE_EQ(u.GetAvgSC(), 0.7);
  CVesStdSetting::g_stdSet.SetOtherFlag(0x4000, 1); // the standard counts no winter shading
  EXPECT_EQ(u.GetWinterSC(), 1.0);
  EXPECT_DOUBLE_EQ(u.GetAvgSC(), 0.8);
}

TEST(ExtShadeRecord, constructors_clear_and_comparisons) {
  const CPrExtShadeData plain;
  EXPECT_EQ(plain.Type, SEExtShading::kNone);
  EXPECT_EQ(plain.Name, "");
  EXPECT_EQ(plain.Acti, 0);
  EXPECT_EQ(plain.UserInput.SummerSC, 1.0);
  EXPECT_EQ(plain.Slab.BalcShad, 0);
  CPrExtShadeData zeros(SEExtShading::kSlab, "平板");
  EXPECT_EQ(zeros.Slab.Ah, 500.0);
  CPrExtShadeData rec = Sample();
  rec.ClearData();
  EXPECT_EQ(rec.Type, SEExtShading::kShutter); // kind, name and movable flag kept
  EXPECT_EQ(rec.Name, "南向百叶_2");
  EXPECT_EQ(rec.Acti, 1);
  EXPECT_EQ(rec.Slab.Ah, 500.0);
  EXPECT_EQ(rec.Shutter.iCount, -1);
  EXPECT_EQ(rec.UserInput.Desc, "");

  const CPrExtShadeData sample = Sample();
  SEExtShading device;
  device.m_dGlsDistExt = 99;
  sample.CopyTo(device);
  EXPECT_EQ(device.GetShadingType(), SEExtShading::kShutter);
  EXPECT_EQ(device.Shutter.Extrude, 150);
  EXPECT_EQ(device.UserInput.Desc, "可调百叶");
  EXPECT_EQ(device.Name, "南向百叶_2");
  EXPECT_EQ(device.Acti, 1);
  CPrExtShadeData copy(sample);
  ExpectSame(copy, sample);
  CPrExtShadeData assigned;
  assigned = sample;
  ExpectSame(assigned, sample);

  CPrExtShadeData a(0, "甲"), b(0, "乙"), a2(2, "甲");
  EXPECT_TRUE(a == a2); // by name only
  EXPECT_FALSE(a == b);
  EXPECT_EQ(CPrExtShadeData::Compare(&a, &a2), 0);
  // In code page 936 甲 (BC D7) sorts before 乙 (D2 D2).
  EXPECT_TRUE(b > a);
  EXPECT_LT(CPrExtShadeData::Compare(&a, &b), 0);
  EXPECT_EQ(CPrExtShadeData::CompareByName(&b, "乙"), 0);

  std::unique_ptr<CObject> made(CRuntimeClass::FromName("CPrExtShadeData")->CreateObject());
  ASSERT_NE(dynamic_cast<CPrExtShadeData*>(made.get()), nullptr);
  EXPECT_EQ(made->GetRuntimeClass()->m_wSchema, 1u);
}

// ---- The window entity ----

class ExtShadeOnEntity : public RecordDrawing {
protected:
  AcDbObjectId Window() {
    auto* o = new TDbOpening;
    o->SetKind(TDbOpening::kWindow);
    return AddToModelSpace(o, 1, db);
  }
  static void PlantXData(AcDbObjectId id, const char* app, std::vector<AcDbResValue> items) {
    WithWrite(id, [&](AcDbEntity* e) {
      acdbRegApp(app, e->database());
      ASSERT_EQ(e->setXDataItems(app, std::move(items)), Acad::eOk);
    });
  }
};

TEST_F(ExtShadeOnEntity, a_window_without_data_and_the_kind_from_the_xrecord) {
  const AcDbObjectId id = Window();
  for (int kind : {0, 1}) {
    SCOPED_TRACE(kind);
    if (kind == 1)
      WithWrite(id, [](AcDbEntity* e) {
        COpeningXrecData x;
        x.m_iShadingType = 1;
        x.SetTo(e);
      });
    WithRead(id, [&](AcDbEntity* e) {
      CPrExtShadeData r = Sample();
      r.GetDataFrom(e);
      EXPECT_EQ(r.Type, kind);
      EXPECT_EQ(r.Name, "");
      EXPECT_EQ(r.Acti, 0);
      EXPECT_EQ(r.Slab.Ah, kind == 0 ? 0.0 : 500.0);
      EXPECT_EQ(r.Slab.nStar, 0.0);
      EXPECT_EQ(r.Slab.BalcShad, 0);
      EXPECT_EQ(r.Shutter.Extrude, 200.0);
      EXPECT_EQ(r.Shutter.Spacing, 400.0);
      EXPECT_EQ(r.Shutter.Droop, 200.0);
      EXPECT_EQ(r.Shutter.InitDist, 0.0);
      EXPECT_EQ(r.Shutter.iCount, -1);
      EXPECT_EQ(r.UserInput.SummerSC, 1.0);
      EXPECT_EQ(r.UserInput.WinterSC, 1.0);
    });
  }
  // An xrecord that does not read leaves the kind as it was.
  PlantXrecord(id, "OSTREVA_OPENING_XREC", RBList(301, "0.5", 70, 2));
  WithRead(id, [](AcDbEntity* e) {
    CPrExtShadeData r;
    r.Type = SEExtShading::kUserInput;
    r.GetDataFrom(e);
    EXPECT_EQ(r.Type, SEExtShading::kUserInput);
  });
}

TEST_F(ExtShadeOnEntity, entity_round_trip_keys_item_four_and_a_drawing_file) {
  const AcDbObjectId id = Window();
  WithWrite(id, [](AcDbEntity* e) {
    COpeningXrecData x;
    x.m_sGapLen = "7.5"; // another record's item survives
    x.SetTo(e);
    Sample().SetDataTo(e);
  });
  auto check = [](AcDbEntity* e) {
    CPrExtShadeData r;
    r.GetDataFrom(e);
    ExpectSame(r, Sample());
    EXPECT_EQ(CPrExtShadeData::GetName(e), "南向百叶_2");
    EXPECT_EQ(CPrExtShadeData::IsActivity(e), 1);
    COpeningXrecData x;
    ASSERT_TRUE(x.GetFrom(e));
    EXPECT_EQ(x.m_iShadingType, 2);
    EXPECT_EQ(x.m_sGapLen, "7.5");
    // The extended data items in the documented order.
    std::vector<AcDbResValue> items;
    resbuf* chain = e->xData("QEL_VESK_XDATA3");
    ASSERT_TRUE(AcDbResValue::fromChain(chain, items));
    acutRelRb(chain);
    std::vector<int> codes;
    for (const AcDbResValue& v : items)
      codes.push_back(v.code());
    EXPECT_EQ(codes, (std::vector<int>{1001, 1040, 1040, 1000, 1000, 1071, 1040}));
  };
  WithRead(id, check);
  std::string text, error;
  ASSERT_EQ(DwxFile::write(*db, text, error), Acad::eOk) << error;
  AcDbDatabase back(false);
  ASSERT_EQ(DwxFile::read(text, "shade.dwx", back, error), Acad::eOk) << error;
  AcDbObjectId backId;
  ASSERT_EQ(back.getAcDbObjectId(backId, false, id.handle()), Acad::eOk);
  WithRead(backId, check);
}

TEST_F(ExtShadeOnEntity, extended_data_that_stops_early_leaves_the_rest_at_defaults) {
  const AcDbObjectId id = Window();
  WithWrite(id, [](AcDbEntity* e) {
    COpeningXrecData x;
    x.m_iShadingType = 1;
    x.SetTo(e);
  });
  PlantXData(id, "QEL_VESK_XDATA",
             {AcDbResValue::real(1040, 700), AcDbResValue::real(1040, 60), AcDbResValue::text(1000, "x"),
              AcDbResValue::real(1040, 300)});
  PlantXData(id, "QEL_VESK_XDATA2", {AcDbResValue::integer(1070, 1, AcDbResValue::kInt16), AcDbResValue::real(1040, 90)});
  WithRead(id, [](AcDbEntity* e) {
    CPrExtShadeData r = Sample(); // nothing of the earlier values stays
    r.GetDataFrom(e);
    EXPECT_EQ(r.Slab.Ah, 700.0);
    EXPECT_EQ(r.Slab.Eh, 60.0);
    EXPECT_EQ(r.Slab.Av, 0.0); // after the text item
    EXPECT_EQ(r.Slab.BalcShad, 0);
    EXPECT_EQ(r.Shutter.Type, 1);
    EXPECT_EQ(r.Shutter.Extrude, 90.0);
    EXPECT_EQ(r.Shutter.Spacing, 400.0);
    EXPECT_EQ(r.Shutter.iCount, -1);
    EXPECT_EQ(r.UserInput.Desc, "");
  });
}

// A 16-bit item that would wrap is refused for the whole part, with the entity's handle.
TEST_F(ExtShadeOnEntity, a_sixteen_bit_value_out_of_range_is_refused) {
  const AcDbObjectId id = Window();
  WithWrite(id, [](AcDbEntity* e) { Sample().SetDataTo(e); });
  CPrExtShadeData wide = Sample();
  wide.Shutter.iCount = 40000;
  wide.Shutter.Extrude = 999;
  wide.Slab.Ah = 800;
  AdsOutCapture out;
  std::string handle;
  WithWrite(id, [&](AcDbEntity* e) {
    handle = e->objectId().handle().ascii();
    wide.SetDataTo(e);
  });
  EXPECT_NE(out.Text().find(handle), std::string::npos) << out.Text();
  EXPECT_NE(out.Text().find("40000"), std::string::npos) << out.Text();
  WithRead(id, [](AcDbEntity* e) {
    CPrExtShadeData r;
    r.GetDataFrom(e);
    EXPECT_EQ(r.Shutter.iCount, 3); // the old louver kept whole
    EXPECT_EQ(r.Shutter.Extrude, 150.0);
    EXPECT_EQ(r.Slab.Ah, 800.0); // the other parts written
  });
}

// ---- DWG and DXF ----

std::vector<AcDbResValue> DxfOut(const CPrExtShadeData& r) {
  AcDbDxfFiler w;
  EXPECT_EQ(r.dxfOutFields(&w), Acad::eOk);
  return w.takeItems();
}

TEST(ExtShadeFiling, dwg_round_trip_and_a_newer_version) {
  const CPrExtShadeData sample = Sample();
  AcDbDeepCloneFiler f;
  ASSERT_EQ(sample.dwgOutFields(&f), Acad::eOk);
  f.seek(0, AcDb::kSeekFromStart);
  CPrExtShadeData back;
  ASSERT_EQ(back.dwgInFields(&f), Acad::eOk);
  ExpectSame(back, sample);
  // Field order: version, name, kind, the slab's six doubles and 16-bit flag, the louver's byte.
  f.seek(0, AcDb::kSeekFromStart);
  Adesk::UInt8 version = 0, kind = 0, type = 0;
  std::string name;
  double d = 0;
  Adesk::Int16 balc = 0;
  f.readUInt8(&version);
  f.readString(name);
  f.readUInt8(&kind);
  for (int i = 0; i < 6; ++i)
    f.readDouble(&d);
  f.readInt16(&balc);
  f.readUInt8(&type);
  EXPECT_EQ(version, 2);
  EXPECT_EQ(name, "南向百叶_2");
  EXPECT_EQ(kind, 2);
  EXPECT_EQ(d, 0.35);
  EXPECT_EQ(balc, 1);
  EXPECT_EQ(type, 1);
  f.seek(0, AcDb::kSeekFromStart);
  f.writeUInt8(3);
  f.seek(0, AcDb::kSeekFromStart);
  CPrExtShadeData newer;
  EXPECT_EQ(newer.dwgInFields(&f), Acad::eMakeMeProxy);
  EXPECT_EQ(newer.Name, ""); // nothing read
}

TEST(ExtShadeFiling, dxf_round_trip_order_and_a_hand_written_stream) {
  const CPrExtShadeData sample = Sample();
  const std::vector<AcDbResValue> items = DxfOut(sample);
  std::vector<int> codes;
  for (const AcDbResValue& v : items)
    codes.push_back(v.code());
  EXPECT_EQ(codes, (std::vector<int>{100, 280, 300, 280, 281, 100, 160, 161, 162, 163, 164, 165, 171, 100, 320, 181,
                                     182, 183, 184, 135, 100, 181, 182, 300, 301, 1071}));
  EXPECT_EQ(items[19].type(), AcDbResValue::kReal); // the blade count as a double
  EXPECT_EQ(items[19].realValue(), 3.0);
  AcDbDxfFiler r(items);
  CPrExtShadeData back;
  ASSERT_EQ(back.dxfInFields(&r), Acad::eOk);
  ExpectSame(back, sample, Carried{true, true, false}); // no transparency in DXF
  EXPECT_TRUE(r.atEOF());

  // Written by hand in the documented order, name before kind.
  const std::vector<AcDbResValue> hand = {
      AcDbResValue::text(100, "CPrExtShadeData"), AcDbResValue::integer(280, 2, AcDbResValue::kInt16),
      AcDbResValue::text(300, "手写"), AcDbResValue::integer(280, 1, AcDbResValue::kInt16),
      AcDbResValue::integer(281, 1, AcDbResValue::kInt16), AcDbResValue::text(100, "CPrSlabShading"),
      AcDbResValue::real(160, 900), AcDbResValue::real(164, 150), AcDbResValue::integer(171, 1, AcDbResValue::kInt16),
      AcDbResValue::text(100, "CPrShutterShading"), AcDbResValue::real(135, 3), AcDbResValue::real(182, 320),
      AcDbResValue::text(100, "CPrUserInputShading"), AcDbResValue::real(181, 0.4), AcDbResValue::text(301, "厂"),
      AcDbResValue::integer(70, 5, AcDbResValue::kInt16)};
  AcDbDxfFiler h(hand);
  CPrExtShadeData read;
  ASSERT_EQ(read.dxfInFields(&h), Acad::eOk);
  EXPECT_EQ(read.Name, "手写");
  EXPECT_EQ(read.Type, SEExtShading::kSlab);
  EXPECT_EQ(read.Acti, 1);
  EXPECT_EQ(read.Slab.Ah, 900.0);
  EXPECT_EQ(read.Slab.Dh, 150.0);
  EXPECT_EQ(read.Slab.BalcShad, 1);
  EXPECT_EQ(read.Shutter.iCount, 3);
  EXPECT_EQ(read.Shutter.Spacing, 320.0);
  EXPECT_EQ(read.UserInput.SummerSC, 0.4);
  EXPECT_EQ(read.UserInput.ManuInfo, "厂");
  EXPECT_EQ(h.remaining(), 1u); // the foreign item is left for the next reader
}

TEST(ExtShadeFiling, dxf_reading_errors) {
  const std::vector<AcDbResValue> items = DxfOut(Sample());
  {
    std::vector<AcDbResValue> noMarker(items.begin() + 1, items.end());
    AcDbDxfFiler r(noMarker);
    CPrExtShadeData back;
    EXPECT_EQ(back.dxfInFields(&r), Acad::eBadDxfSequence);
  }
  {
    std::vector<AcDbResValue> noVersion = items;
    noVersion.erase(noVersion.begin() + 1);
    AcDbDxfFiler r(noVersion);
    CPrExtShadeData back;
    EXPECT_EQ(back.dxfInFields(&r), Acad::eInvalidDxfCode);
    EXPECT_EQ(r.errorMessage(), "\nError: expected group code 280 (version)");
    EXPECT_EQ(back.Name, "");
  }
  {
    std::vector<AcDbResValue> newer = items;
    newer[1] = AcDbResValue::integer(280, 3, AcDbResValue::kInt16);
    AcDbDxfFiler r(newer);
    CPrExtShadeData back;
    EXPECT_EQ(back.dxfInFields(&r), Acad::eMakeMeProxy);
  }
  {
    // The slab part without its marker stays unread; the parts after it still read.
    std::vector<AcDbResValue> noSlabMarker = items;
    noSlabMarker.erase(noSlabMarker.begin() + 5);
    AcDbDxfFiler r(noSlabMarker);
    CPrExtShadeData back;
    back.Slab.Ah = 11;
    EXPECT_EQ(back.dxfInFields(&r), Acad::eOk);
    EXPECT_EQ(back.Name, "南向百叶_2");
    EXPECT_EQ(back.Slab.Ah, 11.0);
    CPrSlabShading slab;
    AcDbDxfFiler alone(std::vector<AcDbResValue>(items.begin() + 6, items.end()));
    EXPECT_EQ(slab.dxfInFields(&alone), Acad::eBadDxfSequence);
  }
}

// ---- XML and archive ----

TEST(ExtShadeFiling, xml_round_trip_and_missing_children) {
  CMarkup xml;
  xml.AddElem("ExtShade");
  xml.IntoElem();
  Sample().SaveTo(xml);
  const std::string doc = xml.GetDoc();
  EXPECT_NE(doc.find("<nStar>0.35</nStar>"), std::string::npos) << doc;
  EXPECT_NE(doc.find("<iCount>3</iCount>"), std::string::npos);
  CMarkup in(doc);
  ASSERT_TRUE(in.FindElem("ExtShade"));
  in.IntoElem();
  CPrExtShadeData back;
  back.LoadFrom(in);
  ExpectSame(back, Sample());

  CMarkup partial("<ExtShade><Name>甲</Name><Slab><Eh>30</Eh></Slab><UserInput><WinterSC>0.6</WinterSC>"
                  "</UserInput></ExtShade>");
  ASSERT_TRUE(partial.FindElem("ExtShade"));
  partial.IntoElem();
  CPrExtShadeData some = Sample();
  some.LoadFrom(partial);
  EXPECT_EQ(some.Name, "甲");
  EXPECT_EQ(some.Type, SEExtShading::kShutter); // missing children leave their fields
  EXPECT_EQ(some.Slab.Ah, 650.5);
  EXPECT_EQ(some.Slab.Eh, 30.0);
  EXPECT_EQ(some.Shutter.iCount, 3);
  EXPECT_EQ(some.UserInput.WinterSC, 0.6);
  EXPECT_EQ(some.UserInput.SummerSC, 0.45);
}

TEST(ExtShadeFiling, archive_round_trip_and_another_version) {
  CMemFile mem;
  {
    CArchive ar(&mem, CArchive::store);
    CPrExtShadeData sample = Sample();
    sample.Serialize(ar);
    ar << 4711;
  }
  CMemFile in(mem.Data());
  {
    CArchive ar(&in, CArchive::load);
    CPrExtShadeData back;
    back.Serialize(ar);
    // The balcony flag, the covering flag and the transparency are not archived.
    ExpectSame(back, Sample(), Carried{false, false, false});
    int after = 0;
    ar >> after;
    EXPECT_EQ(after, 4711);
  }
  std::string other = mem.Data();
  other[0] = 3;
  CMemFile bad(other);
  CArchive ar(&bad, CArchive::load);
  CPrExtShadeData back;
  try {
    back.Serialize(ar);
    ADD_FAILURE() << "no exception";
  } catch (const CFileException& e) {
    EXPECT_EQ(e.m_cause, CFileException::none);
    EXPECT_EQ(e.m_lOsError, -1);
    EXPECT_EQ(e.m_strFileName, "");
  }
  EXPECT_EQ(back.Name, ""); // nothing more read
  EXPECT_EQ(ar.GetRemaining(), other.size() - 1);
}

} // namespace
