// CustomClassTest.cpp - class registration, kind tests, and the binary and DXF filers.
#include "DbTestUtil.h"
#include "TestRecord.h"
#include "cad/AcDbDeepCloneFiler.h"
#include "cad/AcDbLine.h"
#include "cad/AcDbPolyline.h"
#include "cad/AcDbProxyObject.h"
#include "cad/AcutResbuf.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(CustomClass, RegistrationRecordsTheClassAndBuildsTheHierarchy) {
  RegisterTestRecord();
  AcRxClass* cls = acrxFindClass("TestRecord");
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls, TestRecord::desc());
  EXPECT_STREQ(cls->dxfName(), "TEST_RECORD");
  EXPECT_STREQ(cls->appName(), "\"测试应用\"") << "the application text keeps the quotes it was written with";
  EXPECT_EQ(cls->dwgVersion(), 25);
  EXPECT_EQ(cls->proxyFlags(), 1);
  EXPECT_EQ(cls->myParent(), AcDbObject::desc());
  EXPECT_EQ(acrxFindClassByDxfName("TEST_RECORD"), cls);
  TestRecord::rxInit();
  EXPECT_EQ(acrxFindClass("TestRecord"), cls) << "a second initialisation changes nothing";
}

TEST(CustomClass, KindTestsFollowTheParents) {
  RegisterTestRecord();
  TestRecord rec;
  AcDbPolyline pl;
  EXPECT_TRUE(rec.isKindOf(AcDbObject::desc()));
  EXPECT_FALSE(rec.isKindOf(AcDbEntity::desc()));
  EXPECT_TRUE(pl.isKindOf(AcDbCurve::desc()));
  EXPECT_TRUE(pl.isKindOf(AcDbEntity::desc()));
  EXPECT_EQ(TestRecord::cast(&rec), &rec);
  EXPECT_EQ(TestRecord::cast(&pl), nullptr);
  EXPECT_EQ(AcDbCurve::cast(&pl), &pl);
  EXPECT_EQ(AcDbLine::cast(nullptr), nullptr);
  EXPECT_STREQ(pl.isA()->name(), "AcDbPolyline");
  EXPECT_STREQ(pl.isA()->dxfName(), "LWPOLYLINE");
}

TEST(CustomClass, DeletedClassIsNoLongerFoundAndCanComeBack) {
  RegisterTestRecord();
  deleteAcRxClass(TestRecord::desc());
  EXPECT_EQ(acrxFindClass("TestRecord"), nullptr);
  TestRecord::gpDesc = nullptr; // the plug-in's module forgets it with the descriptor
  RegisterTestRecord();
  EXPECT_NE(acrxFindClass("TestRecord"), nullptr);
}

TEST(DeepCloneFiler, CopiesAnObjectsFieldsIntoAnother) {
  RegisterTestRecord();
  TestRecord src, dst;
  src.m_id = 40000; // above 32767: ids must not pass through 16 bits
  src.m_value = 0.1;
  src.m_name = "外墙";
  AcDbDeepCloneFiler filer;
  ASSERT_EQ(src.dwgOutFields(&filer), Acad::eOk);
  filer.seek(0, AcDb::kSeekFromStart);
  ASSERT_EQ(dst.dwgInFields(&filer), Acad::eOk);
  EXPECT_EQ(dst.m_id, 40000);
  EXPECT_EQ(dst.m_value, 0.1);
  EXPECT_EQ(dst.m_name, "外墙");
}

TEST(DeepCloneFiler, ReadsAreTypedAndStopAtTheEnd) {
  AcDbDeepCloneFiler f;
  f.writeInt32(7);
  f.writeString("a");
  f.seek(0, AcDb::kSeekFromStart);
  double d = 99;
  EXPECT_EQ(f.readDouble(&d), Acad::eFilerError) << "an int32 read as a double";
  EXPECT_EQ(d, 99) << "a failed read leaves its target";
  Adesk::Int32 i = 0;
  EXPECT_EQ(f.readInt32(&i), Acad::eFilerError) << "the status stays failed";
  f.resetFilerStatus();
  EXPECT_EQ(f.readInt32(&i), Acad::eOk);
  EXPECT_EQ(i, 7);
  char* s = nullptr;
  EXPECT_EQ(f.readString(&s), Acad::eOk);
  EXPECT_STREQ(s, "a");
  acdbFree(s);
  EXPECT_EQ(f.readInt32(&i), Acad::eEndOfFile);
}

TEST(DeepCloneFiler, NewerVersionAsksForAProxy) {
  AcDbDeepCloneFiler f;
  f.writeUInt8(TestRecord::kVersion + 1);
  f.seek(0, AcDb::kSeekFromStart);
  TestRecord rec;
  EXPECT_EQ(rec.dwgInFields(&f), Acad::eMakeMeProxy);
}

TEST(DeepCloneFiler, PolylineCopyKeepsEveryVertex) {
  AcDbPolyline src;
  src.addVertexAt(0, AcGePoint2d(0, 0), 0.5, 1, 2);
  src.addVertexAt(1, AcGePoint2d(10, 0));
  src.setClosed(true);
  src.setElevation(3000);
  AcDbPolyline dst;
  AcDbDeepCloneFiler f;
  src.dwgOutFields(&f);
  f.seek(0, AcDb::kSeekFromStart);
  ASSERT_EQ(dst.dwgInFields(&f), Acad::eOk);
  ASSERT_EQ(dst.numVerts(), 2u);
  double bulge = 0, sw = 0, ew = 0;
  dst.getBulgeAt(0, bulge);
  dst.getWidthsAt(0, sw, ew);
  EXPECT_EQ(bulge, 0.5);
  EXPECT_EQ(ew, 2);
  EXPECT_TRUE(dst.isClosed());
  EXPECT_EQ(dst.elevation(), 3000);
}

TEST(DxfFiler, PushBackReturnsTheLastItemOnce) {
  AcDbDxfFiler f(std::vector<AcDbResValue>{AcDbResValue::integer(90, 1), AcDbResValue::integer(91, 2)});
  resbuf rb;
  ASSERT_EQ(f.readItem(&rb), Acad::eOk);
  EXPECT_EQ(f.pushBackItem(), Acad::eOk);
  EXPECT_EQ(f.pushBackItem(), Acad::eInvalidInput) << "only the last item goes back";
  ASSERT_EQ(f.readItem(&rb), Acad::eOk);
  EXPECT_EQ(rb.restype, 90);
  ASSERT_EQ(f.readItem(&rb), Acad::eOk);
  EXPECT_EQ(f.readItem(&rb), Acad::eEndOfFile);
  EXPECT_EQ(f.filerStatus(), Acad::eOk) << "the end of the data is not an error";
}

TEST(DxfFiler, CustomRecordRoundTripsAndReportsBadSequences) {
  RegisterTestRecord();
  TestRecord src;
  src.m_id = 70000;
  src.m_name = "名称";
  AcDbDxfFiler out;
  src.dxfOutFields(&out);
  // Read back with the items shuffled after the version: any order is accepted.
  auto items = out.takeItems();
  std::swap(items[2], items[4]);
  TestRecord back;
  AcDbDxfFiler in(items);
  EXPECT_EQ(back.dxfInFields(&in), Acad::eOk);
  EXPECT_EQ(back.m_id, 70000);
  EXPECT_EQ(back.m_name, "名称");

  AcDbDxfFiler noMarker(std::vector<AcDbResValue>{AcDbResValue::integer(280, 2)});
  EXPECT_EQ(back.dxfInFields(&noMarker), Acad::eBadDxfSequence);

  AcDbDxfFiler noVersion(
      std::vector<AcDbResValue>{AcDbResValue::text(100, "TestRecord"), AcDbResValue::integer(90, 5)});
  EXPECT_EQ(back.dxfInFields(&noVersion), Acad::eInvalidDxfCode);
  EXPECT_EQ(noVersion.errorMessage(), "\nError: expected group code 280 (version)");

  AcDbDxfFiler newer(
      std::vector<AcDbResValue>{AcDbResValue::text(100, "TestRecord"), AcDbResValue::integer(280, 3)});
  EXPECT_EQ(back.dxfInFields(&newer), Acad::eMakeMeProxy);
}

} // namespace

namespace {

TEST(Filers, LongFieldsFileAsThirtyTwoBits) {
  long id = 40000, back = 0;
  AcDbDeepCloneFiler f;
  f.writeInt32(id);
  f.seek(0, AcDb::kSeekFromStart);
  EXPECT_EQ(f.readInt32(&back), Acad::eOk);
  EXPECT_EQ(back, 40000);
  AcDbDxfFiler d;
  d.writeItem(90, id);
  EXPECT_EQ(d.items()[0].type(), AcDbResValue::kInt32);
}

} // namespace
