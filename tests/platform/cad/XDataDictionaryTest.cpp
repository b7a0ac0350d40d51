// XDataDictionaryTest.cpp - extended data per application, dictionaries, extension dictionaries,
// extended records and groups.
#include "DbTestUtil.h"
#include "cad/AcDbGroup.h"
#include "cad/AcDbLine.h"
#include "cad/AcDbRegAppTable.h"
#include "cad/AcDbXrecord.h"
#include "cad/AcutResbuf.h"

#include <gtest/gtest.h>

namespace {

std::string FirstText(const resbuf* rb, int code) {
  for (; rb; rb = rb->rbnext)
    if (rb->restype == code)
      return rb->resval.rstring;
  return "";
}

class XDataTest : public ::testing::Test {
protected:
  void SetUp() override {
    id = AddToModelSpace(db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    acdbRegApp("QEL_VESK_XDATA", &db);
    acdbRegApp("VESK_FACE_USAGE", &db);
  }
  Acad::ErrorStatus set(resbuf* rb) {
    AcDbObject* obj = nullptr;
    acdbOpenAcDbObject(obj, id, AcDb::kForWrite);
    const Acad::ErrorStatus es = obj->setXData(rb);
    obj->close();
    acutRelRb(rb);
    return es;
  }
  resbuf* get(const char* app) {
    AcDbObject* obj = nullptr;
    acdbOpenAcDbObject(obj, id, AcDb::kForRead);
    resbuf* rb = obj->xData(app);
    obj->close();
    return rb;
  }
  AcDbDatabase db;
  AcDbObjectId id;
};

TEST_F(XDataTest, SettingOneApplicationLeavesTheOthers) {
  ASSERT_EQ(set(acutBuildList(1001, "QEL_VESK_XDATA", 1000, "a", 0)), Acad::eOk);
  ASSERT_EQ(set(acutBuildList(1001, "VESK_FACE_USAGE", 1071, 7, 0)), Acad::eOk);
  ASSERT_EQ(set(acutBuildList(1001, "QEL_VESK_XDATA", 1000, "b", 1040, 2.5, 0)), Acad::eOk);
  resbuf* rb = get("qel_vesk_xdata");
  EXPECT_EQ(FirstText(rb, 1000), "b") << "application names compare without case";
  acutRelRb(rb);
  rb = get("VESK_FACE_USAGE");
  ASSERT_NE(rb, nullptr);
  ASSERT_NE(rb->rbnext, nullptr);
  EXPECT_EQ(rb->rbnext->resval.rlong, 7);
  acutRelRb(rb);
  rb = get(nullptr);
  int apps = 0;
  for (resbuf* p = rb; p; p = p->rbnext)
    apps += p->restype == 1001;
  EXPECT_EQ(apps, 2);
  acutRelRb(rb);
}

TEST_F(XDataTest, TheApplicationItemAloneClearsItsData) {
  set(acutBuildList(1001, "QEL_VESK_XDATA", 1000, "a", 0));
  ASSERT_EQ(set(acutBuildList(1001, "QEL_VESK_XDATA", 0)), Acad::eOk);
  EXPECT_EQ(get("QEL_VESK_XDATA"), nullptr);
}

TEST_F(XDataTest, RefusedChainsChangeNothing) {
  set(acutBuildList(1001, "QEL_VESK_XDATA", 1000, "kept", 0));
  struct Case {
    const char* what;
    resbuf* chain;
    Acad::ErrorStatus expected;
  } cases[] = {
      {"unregistered application", acutBuildList(1001, "NOT_REGISTERED", 1000, "x", 0), Acad::eRegappIdNotFound},
      {"no application item first", acutBuildList(1000, "x", 0), Acad::eInvalidResBuf},
      {"a code that is not extended data", acutBuildList(1001, "QEL_VESK_XDATA", 40, 1.0, 0), Acad::eInvalidResBuf},
      {"second application unregistered",
       acutBuildList(1001, "QEL_VESK_XDATA", 1000, "y", 1001, "NOPE", 1000, "z", 0), Acad::eRegappIdNotFound},
  };
  for (auto& c : cases) {
    EXPECT_EQ(set(c.chain), c.expected) << c.what;
    resbuf* rb = get("QEL_VESK_XDATA");
    EXPECT_EQ(FirstText(rb, 1000), "kept") << c.what;
    acutRelRb(rb);
  }
}

TEST(Dictionary, KeysIgnoreAsciiCaseAndReplacingErasesTheOldEntry) {
  AcDbDatabase db;
  AcDbDictionary* nod = nullptr;
  ASSERT_EQ(db.getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
  auto* first = new AcDbXrecord();
  AcDbObjectId firstId, secondId, found;
  ASSERT_EQ(nod->setAt("QEL_LOADCALC_CONFIG", first, firstId), Acad::eOk);
  first->close();
  auto* second = new AcDbXrecord();
  ASSERT_EQ(nod->setAt("qel_loadcalc_config", second, secondId), Acad::eOk);
  second->close();
  EXPECT_EQ(nod->getAt("Qel_LoadCalc_Config", found), Acad::eOk);
  EXPECT_EQ(found, secondId);
  EXPECT_TRUE(firstId.isErased()) << "the replaced entry is erased";
  EXPECT_EQ(nod->numEntries(), 2) << "GROUPS and the one record";
  AcDbXrecord refused;
  EXPECT_EQ(nod->setAt("", &refused), Acad::eInvalidKey);
  EXPECT_FALSE(refused.isDatabaseResident());
  nod->close();
}

TEST(Dictionary, RemoveGivesUpOwnershipWithoutErasing) {
  AcDbDatabase db;
  const AcDbObjectId rec = PutInDictionary(db.namedObjectsDictionaryId(), "K", new AcDbXrecord());
  AcDbDictionary* nod = nullptr;
  db.getNamedObjectsDictionary(nod, AcDb::kForWrite);
  EXPECT_EQ(nod->remove("k"), Acad::eOk);
  EXPECT_EQ(nod->remove("k"), Acad::eKeyNotFound);
  nod->close();
  EXPECT_FALSE(rec.isErased());
  AcDbObject* obj = nullptr;
  acdbOpenAcDbObject(obj, rec, AcDb::kForRead);
  EXPECT_TRUE(obj->ownerId().isNull());
  obj->close();
}

TEST(Dictionary, ErasingAnEntityErasesItsExtensionDictionaryAndRecords) {
  AcDbDatabase db;
  const AcDbObjectId line = AddToModelSpace(db, new AcDbLine());
  AcDbObject* obj = nullptr;
  acdbOpenAcDbObject(obj, line, AcDb::kForWrite);
  ASSERT_EQ(obj->createExtensionDictionary(), Acad::eOk);
  EXPECT_EQ(obj->createExtensionDictionary(), Acad::eAlreadyInDb);
  const AcDbObjectId xdict = obj->extensionDictionary();
  obj->close();
  auto* xrec = new AcDbXrecord();
  resbuf* rb = acutBuildList(280, 1, 301, "东", 0);
  xrec->setFromRbChain(rb);
  acutRelRb(rb);
  const AcDbObjectId recId = PutInDictionary(xdict, "VESK_WALL_ORIENTATION", xrec);

  acdbOpenAcDbObject(obj, line, AcDb::kForWrite);
  obj->erase();
  obj->close();
  EXPECT_TRUE(xdict.isErased());
  EXPECT_TRUE(recId.isErased());
  acdbOpenAcDbObject(obj, line, AcDb::kForWrite, true);
  obj->erase(false);
  obj->close();
  EXPECT_FALSE(recId.isErased()) << "unerasing brings the owned objects back";

  AcDbXrecord* x = nullptr;
  ASSERT_EQ(acdbOpenObject(x, recId, AcDb::kForRead), Acad::eOk);
  resbuf* chain = nullptr;
  x->rbChain(&chain);
  x->close();
  ASSERT_NE(chain, nullptr);
  EXPECT_EQ(chain->restype, 280);
  EXPECT_STREQ(chain->rbnext->resval.rstring, "东");
  acutRelRb(chain);
}

TEST(Xrecord, RefusesExtendedDataCodes) {
  AcDbXrecord x;
  resbuf* rb = acutBuildList(1000, "x", 0);
  EXPECT_EQ(x.setFromRbChain(rb), Acad::eInvalidResBuf);
  acutRelRb(rb);
  EXPECT_TRUE(x.items().empty());
}

TEST(SymbolTables, NamesAreUniqueWithoutCaseAndValid) {
  AcDbDatabase db;
  AddLayer(db, "建筑-墙", 1);
  AcDbLayerTable* lt = nullptr;
  db.getLayerTable(lt, AcDb::kForWrite);
  for (const char* name : {"建筑-墙", "0"}) {
    auto* dup = new AcDbLayerTableRecord();
    dup->setName(name);
    EXPECT_EQ(lt->add(dup), Acad::eDuplicateRecordName) << name;
    delete dup;
  }
  auto* bad = new AcDbLayerTableRecord();
  EXPECT_EQ(bad->setName("A|B"), Acad::eInvalidSymbolTableName);
  EXPECT_EQ(lt->add(bad), Acad::eInvalidSymbolTableName) << "a record without a name";
  delete bad;
  EXPECT_TRUE(lt->has("建筑-墙"));
  lt->close();
}

TEST(SymbolTables, AnonymousBlocksAreNumbered) {
  AcDbDatabase db;
  AcDbBlockTable* bt = nullptr;
  db.getBlockTable(bt, AcDb::kForWrite);
  std::vector<std::string> names;
  for (int i = 0; i < 2; ++i) {
    auto* rec = new AcDbBlockTableRecord();
    rec->setName("*U");
    ASSERT_EQ(bt->add(rec), Acad::eOk);
    names.push_back(rec->name());
    EXPECT_TRUE(rec->isAnonymous());
    rec->close();
  }
  bt->close();
  EXPECT_EQ(names, (std::vector<std::string>{"*U1", "*U2"}));
}

TEST(SymbolTables, EntityLayerMustExist) {
  AcDbDatabase db;
  AddLayer(db, "WALL", 3);
  AcDbLine line;
  ScopedWorkingDatabase working(&db);
  EXPECT_EQ(line.setLayer("wall"), Acad::eOk);
  EXPECT_EQ(line.layer(), "WALL");
  EXPECT_EQ(line.setLayer("NO_SUCH_LAYER"), Acad::eKeyNotFound);
  EXPECT_EQ(line.layer(), "WALL");
}

TEST(Groups, HoldEntitiesInOrderAndRefuseOtherObjects) {
  AcDbDatabase db;
  const AcDbObjectId a = AddToModelSpace(db, new AcDbLine());
  const AcDbObjectId b = AddToModelSpace(db, new AcDbLine());
  auto* group = new AcDbGroup("walls");
  const AcDbObjectId groupId = PutInDictionary(db.groupDictionaryId(), "G1", group);
  AcDbGroup* g = nullptr;
  ASSERT_EQ(acdbOpenObject(g, groupId, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(g->append(b), Acad::eOk);
  EXPECT_EQ(g->append(a), Acad::eOk);
  EXPECT_EQ(g->append(a), Acad::eAlreadyInDb);
  EXPECT_EQ(g->append(db.namedObjectsDictionaryId()), Acad::eWrongObjectType);
  AcDbObjectIdArray ids;
  EXPECT_EQ(g->allEntityIds(ids), 2);
  EXPECT_EQ(ids[0], b);
  EXPECT_EQ(g->name(), "G1");
  g->close();
}

TEST(SystemVariables, FileNamesFollowTheDrawingAndCannotBeSet) {
  AcDbDatabase db;
  AcDbResValue v;
  db.getSysVar("DWGTITLED", v);
  EXPECT_EQ(v.intValue(), 0);
  db.setFileName("/proj/楼/plan.dwx");
  db.getSysVar("dwgname", v);
  EXPECT_EQ(v.textValue(), "plan.dwx");
  db.getSysVar("DWGPREFIX", v);
  EXPECT_EQ(v.textValue(), "/proj/楼/");
  db.getSysVar("DWGTITLED", v);
  EXPECT_EQ(v.intValue(), 1);
  EXPECT_EQ(db.setSysVar("DWGNAME", AcDbResValue::text(RTSTR, "x")), Acad::eNotApplicable);
  EXPECT_EQ(db.setSysVar("OSMODE", AcDbResValue::text(RTSTR, "x")), Acad::eInvalidInput);
  EXPECT_EQ(db.setSysVar("NOSUCHVAR", AcDbResValue::integer(RTSHORT, 1)), Acad::eKeyNotFound);
  EXPECT_EQ(db.setSysVar("CLAYER", AcDbResValue::text(RTSTR, "NOPE")), Acad::eKeyNotFound);
}

TEST(SystemVariables, HostFunctionsUseTheWorkingDrawing) {
  AcDbDatabase db;
  ScopedWorkingDatabase working(&db);
  resbuf rb;
  rb.restype = RTSHORT;
  rb.resval.rint = 0;
  EXPECT_EQ(acedSetVar("CMDECHO", &rb), RTNORM);
  resbuf out;
  ASSERT_EQ(acedGetVar("CMDECHO", &out), RTNORM);
  EXPECT_EQ(out.restype, RTSHORT);
  EXPECT_EQ(out.resval.rint, 0);
  ASSERT_EQ(acedGetVar("CLAYER", &out), RTNORM);
  EXPECT_STREQ(out.resval.rstring, "0");
  acdbFree(out.resval.rstring);
  EXPECT_EQ(acedGetVar("NOSUCHVAR", &out), RTERROR);
  acdbSetWorkingDatabase(nullptr);
  EXPECT_EQ(acedGetVar("CMDECHO", &out), RTERROR) << "no working drawing";
}

} // namespace
