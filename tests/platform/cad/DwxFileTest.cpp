// DwxFileTest.cpp - drawing files: whole drawings round-trip exactly, unknown classes survive as
// proxies, and damaged files fail with an error naming the object while the target stays intact.
#include "DbTestUtil.h"
#include "TestRecord.h"
#include "base/FileIO.h"
#include "base/StrFormat.h"
#include "base/XmlParse.h"
#include "cad/AcDb2dPolyline.h"
#include "cad/AcDb3dSolid.h"
#include "cad/AcDbArc.h"
#include "cad/AcDbAttribute.h"
#include "cad/AcDbBlockReference.h"
#include "cad/AcDbCircle.h"
#include "cad/AcDbFace.h"
#include "cad/AcDbGroup.h"
#include "cad/AcDbHatch.h"
#include "cad/AcDbLine.h"
#include "cad/AcDbMText.h"
#include "cad/AcDbPoint.h"
#include "cad/AcDbPolyFaceMesh.h"
#include "cad/AcDbPolyline.h"
#include "cad/AcDbProxyEntity.h"
#include "cad/AcDbProxyObject.h"
#include "cad/AcDbRegion.h"
#include "cad/AcDbText.h"
#include "cad/AcDbTextStyleTable.h"
#include "cad/AcDbXline.h"
#include "cad/AcDbXrecord.h"
#include "cad/AcutResbuf.h"
#include "cad/DbCopy.h"
#include "cad/DwxFile.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdlib>

namespace {

std::string Read(const std::string& path) {
  std::string bytes;
  ReadFileBytes(path, bytes);
  return bytes;
}

// Blanks at both ends, a line feed, a tab and markup characters must come back unchanged.
constexpr const char* kAwkwardText = "  两行\n第二\t行 <&\"'> ";

void SetXData(AcDbObjectId id, resbuf* rb) {
  AcDbObject* obj = nullptr;
  acdbOpenAcDbObject(obj, id, AcDb::kForWrite);
  EXPECT_EQ(obj->setXData(rb), Acad::eOk);
  obj->close();
  acutRelRb(rb);
}

AcDbObjectId ExtensionDictionaryOf(AcDbObjectId id) {
  AcDbObject* obj = nullptr;
  acdbOpenAcDbObject(obj, id, AcDb::kForWrite);
  if (obj->extensionDictionary().isNull())
    obj->createExtensionDictionary();
  const AcDbObjectId xdict = obj->extensionDictionary();
  obj->close();
  return xdict;
}

AcDbXrecord* MakeXrecord(resbuf* rb) {
  auto* x = new AcDbXrecord();
  x->setFromRbChain(rb);
  acutRelRb(rb);
  return x;
}

// A drawing with every entity kind, extended data, extension dictionaries, extended records, nested
// dictionaries, a group, a custom object and system variables.
void BuildFullDrawing(AcDbDatabase& db) {
  RegisterTestRecord();
  AddLayer(db, "建筑-墙", 1);
  const AcDbObjectId roof = AddLayer(db, "ROOF", 4);
  AcDbLayerTableRecord* rec = nullptr;
  acdbOpenObject(rec, roof, AcDb::kForWrite);
  rec->setIsFrozen(true);
  rec->setIsLocked(true);
  rec->setIsOff(true);
  rec->close();
  acdbRegApp("QEL_VESK_XDATA", &db);
  acdbRegApp("VESK_FACE_USAGE", &db);
  ScopedWorkingDatabase working(&db);

  auto* pl = new AcDbPolyline();
  pl->addVertexAt(0, AcGePoint2d(0, 0));
  pl->addVertexAt(1, AcGePoint2d(6000, 0), -0.25);
  pl->addVertexAt(2, AcGePoint2d(6000, 4000), 0, 10, 20);
  pl->setClosed(true);
  pl->setElevation(3000.5);
  pl->setLayer("建筑-墙");
  pl->setColorIndex(3);
  const AcDbObjectId plId = AddToModelSpace(db, pl);
  SetXData(plId, acutBuildList(1001, "VESK_FACE_USAGE", 1071, 7, 1001, "QEL_VESK_XDATA", 1000, "外窗 C1",
                               1040, 0.1, 1070, -3, 0));
  const AcDbObjectId xdict = ExtensionDictionaryOf(plId);
  PutInDictionary(xdict, "VESK_WALL_ORIENTATION", MakeXrecord(acutBuildList(280, 1, 301, "南", 0)));
  PutInDictionary(xdict, "SPACES", MakeXrecord(acutBuildList(301, kAwkwardText, 0)));
  auto* record = new TestRecord();
  record->m_id = 123456;
  record->m_name = "墙体";
  record->m_ref = plId;
  PutInDictionary(xdict, "TestRecord", record);

  AddToModelSpace(db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 2, 3)));
  AddToModelSpace(db, new AcDbPoint(AcGePoint3d(7, 8, 9)));
  AddToModelSpace(db, new AcDbCircle(AcGePoint3d(5, 5, 0), AcGeVector3d(0, 0, 1), 2.5));
  AddToModelSpace(db, new AcDbArc(AcGePoint3d(1, 1, 0), AcGeVector3d(0, 0, 1), 3, 0.5, 2.0));
  auto* xl = new AcDbXline();
  xl->setUnitDir(AcGeVector3d(1, 1, 0));
  AddToModelSpace(db, xl);
  AddToModelSpace(db, new AcDbFace(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 1),
                                   AcGePoint3d(0, 1, 1), true, false, true, false));
  auto* mesh = new AcDbPolyFaceMesh();
  for (auto p : {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(10, 10, 0), AcGePoint3d(0, 10, 5)})
    mesh->appendVertex(new AcDbPolyFaceMeshVertex(p));
  mesh->appendFaceRecord(new AcDbFaceRecord(1, 2, 3, 0, true, true, false, true));
  mesh->appendFaceRecord(new AcDbFaceRecord(1, 3, 4, 0));
  mesh->setLayer("ROOF");
  AddToModelSpace(db, mesh);
  AddToModelSpace(db, new AcDbText(AcGePoint3d(1, 1, 0), "房间 101", db.textstyle(), 350, 0.3));
  auto* mt = new AcDbMText();
  mt->setContents("第一行\\P第二行 \"引号\" <&>");
  mt->setAttachment(5);
  AddToModelSpace(db, mt);
  auto* region = new AcDbRegion();
  region->appendLoop({AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), AcGePoint3d(4, 4, 0), AcGePoint3d(0, 4, 0)});
  region->appendLoop({AcGePoint3d(1, 1, 0), AcGePoint3d(1, 2, 0), AcGePoint3d(2, 2, 0), AcGePoint3d(2, 1, 0)});
  AddToModelSpace(db, region);
  auto* solid = new AcDb3dSolid();
  solid->createBox(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 2, 3));
  AddToModelSpace(db, solid);
  auto* old = new AcDb2dPolyline();
  old->appendVertex(new AcDb2dVertex(AcGePoint3d(0, 0, 0), 0.5));
  old->appendVertex(new AcDb2dVertex(AcGePoint3d(3, 4, 0)));
  AddToModelSpace(db, old);
  auto* hatch = new AcDbHatch();
  hatch->setPattern("ANSI31");
  hatch->appendLoop({AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 0)});
  AddToModelSpace(db, hatch);

  // A block with one line, inserted twice.
  AcDbBlockTable* bt = nullptr;
  db.getBlockTable(bt, AcDb::kForWrite);
  auto* block = new AcDbBlockTableRecord();
  block->setName("*U");
  AcDbObjectId blockId;
  bt->add(blockId, block);
  auto* inBlock = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0));
  block->appendAcDbEntity(inBlock);
  inBlock->close();
  block->close();
  bt->close();
  auto* ref = new AcDbBlockReference(AcGePoint3d(50, 50, 0), blockId);
  ref->setRotation(1.0);
  ref->setScaleFactors(AcGePoint3d(2, 2, 2));
  const AcDbObjectId refId = AddToModelSpace(db, ref);
  // The insertion carries an attribute.
  AcDbBlockReference* openRef = nullptr;
  acdbOpenObject(openRef, refId, AcDb::kForWrite);
  auto* attr = new AcDbAttribute(AcGePoint3d(50, 80, 0), "卧室 A-1", "房间");
  AcDbObjectId attrId;
  if (openRef->appendAttribute(attrId, attr) == Acad::eOk)
    attr->close();
  else
    delete attr;
  openRef->close();

  // Nested dictionaries in the named-object dictionary, and a group.
  auto* sub = new AcDbDictionary();
  const AcDbObjectId subId = PutInDictionary(db.namedObjectsDictionaryId(), "QEL_SETTINGS", sub);
  auto* subsub = new AcDbDictionary();
  const AcDbObjectId subsubId = PutInDictionary(subId, "LEVEL2", subsub);
  PutInDictionary(subsubId, "OSTREVA_STRUCTLIB_XREC",
                  MakeXrecord(acutBuildList(301, "1", 301, "", 301, "3", 330, &plId, 0)));
  auto* group = new AcDbGroup("两个实体");
  const AcDbObjectId groupId = PutInDictionary(db.groupDictionaryId(), "G", group);
  AcDbGroup* g = nullptr;
  acdbOpenObject(g, groupId, AcDb::kForWrite);
  g->append(refId);
  g->append(plId);
  g->close();

  db.setSysVar("OSMODE", AcDbResValue::integer(RTSHORT, 33));
  db.setSysVar("CLAYER", AcDbResValue::text(RTSTR, "建筑-墙"));
}

TEST(DwxFile, FullDrawingSavesAndLoadsBackIdentical) {
  AcDbDatabase db;
  BuildFullDrawing(db);
  const std::string first = TempDrawingPath("full.dwx");
  ASSERT_EQ(db.saveAs(first.c_str()), Acad::eOk) << db.lastError();

  AcDbDatabase loaded(false);
  ASSERT_EQ(loaded.readDwgFile(first.c_str()), Acad::eOk) << loaded.lastError();
  const std::string second = TempDrawingPath("full2.dwx");
  ASSERT_EQ(loaded.saveAs(second.c_str()), Acad::eOk) << loaded.lastError();
  EXPECT_EQ(Read(first), Read(second));

  // Spot checks that the content is really there, not only written the same way twice.
  const std::string text = Read(first);
  EXPECT_NE(text.find("外窗 C1"), std::string::npos);
  EXPECT_NE(text.find("卧室 A-1"), std::string::npos);
  EXPECT_NE(text.find("class=\"TestRecord\""), std::string::npos);
  EXPECT_NE(text.find("class=\"AcDbPoint\""), std::string::npos);
  AcDbResValue clayer;
  loaded.getSysVar("CLAYER", clayer);
  EXPECT_EQ(clayer.textValue(), "建筑-墙");
}

TEST(DwxFile, LoadedObjectsKeepTheirHandlesAndReferences) {
  AcDbDatabase db;
  BuildFullDrawing(db);
  const std::string path = TempDrawingPath("refs.dwx");
  ASSERT_EQ(db.saveAs(path.c_str()), Acad::eOk);
  AcDbDatabase loaded(false);
  ASSERT_EQ(loaded.readDwgFile(path.c_str()), Acad::eOk) << loaded.lastError();

  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, loaded.modelSpaceId(), AcDb::kForRead), Acad::eOk);
  const AcDbObjectId plId = ms->entityIds().front();
  ms->close();
  AcDbPolyline* pl = nullptr;
  ASSERT_EQ(acdbOpenObject(pl, plId, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(pl->numVerts(), 3u);
  EXPECT_EQ(pl->layer(), "建筑-墙");
  EXPECT_EQ(pl->elevation(), 3000.5);
  const AcDbObjectId xdict = pl->extensionDictionary();
  pl->close();

  AcDbDictionary* dict = nullptr;
  ASSERT_EQ(acdbOpenObject(dict, xdict, AcDb::kForRead), Acad::eOk);
  AcDbObject* obj = nullptr;
  ASSERT_EQ(dict->getAt("SPACES", obj, AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(AcDbXrecord::cast(obj)->items().size(), 1u);
  EXPECT_EQ(AcDbXrecord::cast(obj)->items()[0].textValue(), kAwkwardText);
  obj->close();
  ASSERT_EQ(dict->getAt("TestRecord", obj, AcDb::kForRead), Acad::eOk);
  dict->close();
  auto* record = TestRecord::cast(obj);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->m_id, 123456);
  EXPECT_EQ(record->m_ref, plId) << "an id field resolves to the loaded object";
  record->close();
}

// A drawing with TestRecord saved, then read while the class is not registered.
TEST(DwxFile, UnknownClassIsKeptAsAProxyThatWritesBackWhatItRead) {
  AcDbDatabase db;
  BuildFullDrawing(db);
  const std::string original = TempDrawingPath("proxy.dwx");
  ASSERT_EQ(db.saveAs(original.c_str()), Acad::eOk);

  deleteAcRxClass(TestRecord::desc());
  TestRecord::gpDesc = nullptr;
  AcDbDatabase loaded(false);
  ASSERT_EQ(loaded.readDwgFile(original.c_str()), Acad::eOk) << loaded.lastError();
  int proxies = 0;
  for (const AcDbObjectId& id : loaded.objectIds()) {
    AcDbObject* obj = nullptr;
    acdbOpenAcDbObject(obj, id, AcDb::kForRead);
    if (auto* p = AcDbProxyObject::cast(obj)) {
      ++proxies;
      EXPECT_STREQ(p->originalClassName(), "TestRecord");
      EXPECT_STREQ(p->originalDxfName(), "TEST_RECORD");
      EXPECT_EQ(p->proxyFlags(), 1);
    }
    obj->close();
  }
  EXPECT_EQ(proxies, 1);
  const std::string again = TempDrawingPath("proxy2.dwx");
  ASSERT_EQ(loaded.saveAs(again.c_str()), Acad::eOk);
  EXPECT_EQ(Read(original), Read(again));

  // With the class registered again, the proxy's data read back into a real object.
  RegisterTestRecord();
  AcDbDatabase third(false);
  ASSERT_EQ(third.readDwgFile(again.c_str()), Acad::eOk) << third.lastError();
  const std::string last = TempDrawingPath("proxy3.dwx");
  third.saveAs(last.c_str());
  EXPECT_EQ(Read(original), Read(last));
}

TEST(DwxFile, NewerVersionOfARegisteredClassBecomesAProxy) {
  RegisterTestRecord();
  const char* text = R"(<?xml version="1.0" encoding="UTF-8"?>
<dwx version="1">
 <object class="AcDbDictionary" handle="C" role="nod">
  <object class="TestRecord" handle="D" key="K">
   <i c="100" v="TestRecord"/><i c="280" v="9"/><i c="90" v="1"/><i c="999" v="future field"/>
  </object>
 </object>
</dwx>
)";
  const std::string path = TempDrawingPath("newer.dwx");
  WriteFileAtomic(path, text);
  AcDbDatabase db(false);
  ASSERT_EQ(db.readDwgFile(path.c_str()), Acad::eOk) << db.lastError();
  AcDbDictionary* nod = nullptr;
  db.getNamedObjectsDictionary(nod, AcDb::kForRead);
  AcDbObject* obj = nullptr;
  ASSERT_EQ(nod->getAt("K", obj, AcDb::kForRead), Acad::eOk);
  nod->close();
  auto* proxy = AcDbProxyObject::cast(obj);
  ASSERT_NE(proxy, nullptr);
  EXPECT_EQ(proxy->rawItems().size(), 4u);
  obj->close();
}

struct CorruptCase {
  const char* name;
  const char* body;       // the objects of the file
  const char* mustName;   // what the error must mention
};

class DwxCorrupt : public ::testing::TestWithParam<CorruptCase> {};

TEST_P(DwxCorrupt, FailsWithAClearErrorAndLeavesTheTargetAsItWas) {
  const CorruptCase& c = GetParam();
  const std::string text = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dwx version=\"1\">\n") +
                           " <object class=\"AcDbBlockTable\" handle=\"1\">\n"
                           "  <object class=\"AcDbBlockTableRecord\" handle=\"2\"><i c=\"2\" v=\"*Model_Space\"/>\n" +
                           c.body + "  </object>\n </object>\n</dwx>\n";
  const std::string path = TempDrawingPath(std::string("corrupt-") + c.name + ".dwx");
  ASSERT_TRUE(WriteFileAtomic(path, text));

  AcDbDatabase db;
  const AcDbObjectId line = AddToModelSpace(db, new AcDbLine());
  const std::size_t before = db.objectIds().size();
  EXPECT_NE(db.readDwgFile(path.c_str()), Acad::eOk);
  EXPECT_NE(db.lastError().find(path), std::string::npos) << db.lastError();
  EXPECT_NE(db.lastError().find(c.mustName), std::string::npos) << db.lastError();
  EXPECT_EQ(db.objectIds().size(), before) << "nothing half-built";
  EXPECT_TRUE(line.isValid());
  EXPECT_TRUE(db.fileName().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, DwxCorrupt,
    ::testing::Values(
        CorruptCase{"bad_xml", "<object class=\"AcDbLine\" handle=\"10\">\n", "XML格式错误"},
        CorruptCase{"unknown_handle",
                    "<object class=\"AcDbGroup\" handle=\"10\"><i c=\"100\" v=\"AcDbGroup\"/><i c=\"340\" v=\"99\"/></object>\n",
                    "object 10 (AcDbGroup): group code 340: unknown handle reference 99"},
        CorruptCase{"wrong_value_type",
                    "<object class=\"AcDbLine\" handle=\"10\"><i c=\"100\" v=\"AcDbEntity\"/><i c=\"100\" v=\"AcDbLine\"/>"
                    "<i c=\"10\" v=\"1 x 0\"/></object>\n",
                    "object 10 (AcDbLine): group code 10: \"1 x 0\" is not a point"},
        CorruptCase{"integer_out_of_range",
                    "<object class=\"AcDbLine\" handle=\"10\"><i c=\"100\" v=\"AcDbEntity\"/><i c=\"62\" v=\"70000\"/></object>\n",
                    "object 10 (AcDbLine)"},
        CorruptCase{"duplicate_handle",
                    "<object class=\"AcDbLine\" handle=\"2\"><i c=\"100\" v=\"AcDbEntity\"/></object>\n",
                    "the handle is used twice"},
        CorruptCase{"missing_marker", "<object class=\"AcDbCircle\" handle=\"10\"><i c=\"40\" v=\"1\"/></object>\n",
                    "object 10 (AcDbCircle): eBadDxfSequence"},
        CorruptCase{"unexpected_code",
                    "<object class=\"AcDbLine\" handle=\"10\"><i c=\"100\" v=\"AcDbEntity\"/><i c=\"100\" v=\"AcDbLine\"/>"
                    "<i c=\"40\" v=\"1\"/></object>\n",
                    "object 10 (AcDbLine): unexpected group code 40"},
        CorruptCase{"bad_radius",
                    "<object class=\"AcDbCircle\" handle=\"10\"><i c=\"100\" v=\"AcDbEntity\"/><i c=\"100\" v=\"AcDbCircle\"/>"
                    "<i c=\"40\" v=\"-1\"/></object>\n",
                    "object 10 (AcDbCircle)"},
        CorruptCase{"unknown_block",
                    "<object class=\"AcDbBlockReference\" handle=\"10\"><i c=\"100\" v=\"AcDbEntity\"/>"
                    "<i c=\"100\" v=\"AcDbBlockReference\"/><i c=\"2\" v=\"NOPE\"/></object>\n",
                    "unknown block \"NOPE\""},
        CorruptCase{"non_entity_in_block", "<object class=\"AcDbXrecord\" handle=\"10\"><i c=\"100\" v=\"AcDbXrecord\"/></object>\n",
                    "object 10 (AcDbXrecord): only entities belong to a block"},
        CorruptCase{"line_under_an_insertion",
                    "<object class=\"AcDbBlockReference\" handle=\"10\"><i c=\"100\" v=\"AcDbEntity\"/>"
                    "<i c=\"100\" v=\"AcDbBlockReference\"/><i c=\"2\" v=\"*Model_Space\"/>"
                    "<object class=\"AcDbLine\" handle=\"11\"><i c=\"100\" v=\"AcDbEntity\"/><i c=\"100\" v=\"AcDbLine\"/>"
                    "</object></object>\n",
                    "object 11 (AcDbLine): only attributes belong to a block insertion"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DwxFile, MissingFileAndWrongRootAreErrors) {
  AcDbDatabase db;
  EXPECT_EQ(db.readDwgFile(TempDrawingPath("does-not-exist.dwx").c_str()), Acad::eFileNotFound);
  const std::string path = TempDrawingPath("root.dwx");
  WriteFileAtomic(path, "<?xml version=\"1.0\"?><drawing/>");
  EXPECT_EQ(db.readDwgFile(path.c_str()), Acad::eBadDwgFile);
  WriteFileAtomic(path, "<?xml version=\"1.0\"?><dwx version=\"2\"/>");
  EXPECT_EQ(db.readDwgFile(path.c_str()), Acad::eInvalidDwgVersion);
}

TEST(DwxFile, MinimalHandWrittenFileGetsTheDefaults) {
  const char* text = R"(<?xml version="1.0" encoding="UTF-8"?>
<dwx version="1">
 <object class="AcDbBlockTable" handle="1">
  <object class="AcDbBlockTableRecord" handle="2">
   <i c="2" v="*Model_Space"/>
   <object class="AcDbCircle" handle="20">
    <i c="100" v="AcDbEntity"/><i c="8" v="窗"/>
    <i c="100" v="AcDbCircle"/><i c="10" v="100 200"/><i c="40" v="50"/>
    <xdata app="VESK_FACE_USAGE"><i c="1071" v="2"/></xdata>
   </object>
  </object>
 </object>
</dwx>
)";
  const std::string path = TempDrawingPath("minimal.dwx");
  WriteFileAtomic(path, text);
  AcDbDatabase db(false);
  ASSERT_EQ(db.readDwgFile(path.c_str()), Acad::eOk) << db.lastError();
  AcDbCircle* c = nullptr;
  AcDbObjectId id;
  ASSERT_EQ(db.getAcDbObjectId(id, false, AcDbHandle("20")), Acad::eOk);
  ASSERT_EQ(acdbOpenObject(c, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(c->radius(), 50);
  EXPECT_EQ(c->center(), AcGePoint3d(100, 200, 0));
  EXPECT_EQ(c->layer(), "窗") << "a layer named by an entity is created";
  resbuf* rb = c->xData("VESK_FACE_USAGE");
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(rb->rbnext->resval.rlong, 2);
  acutRelRb(rb);
  c->close();
  AcDbLayerTable* lt = nullptr;
  db.getLayerTable(lt, AcDb::kForRead);
  EXPECT_TRUE(lt->has("0"));
  lt->close();
  EXPECT_FALSE(db.groupDictionaryId().isNull());
  AcDbResValue v;
  db.getSysVar("DWGNAME", v);
  EXPECT_EQ(v.textValue(), "minimal.dwx");
}

TEST(DwxFile, WrittenFilesAreWellFormedForAnIndependentParser) {
  AcDbDatabase db;
  BuildFullDrawing(db);
  const std::string path = TempDrawingPath("xmllint.dwx");
  ASSERT_EQ(db.saveAs(path.c_str()), Acad::eOk);
  if (std::system("command -v xmllint >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "xmllint is not installed";
  EXPECT_EQ(std::system(("xmllint --noout '" + path + "'").c_str()), 0);
}

// A drawing is printed an object at a time as it is saved; the file is what the parser's own printer
// prints of the whole tree (the oracle: TiXmlPrinter over the file parsed back), byte for byte: the
// nesting, the indents, objects without items that own others, dictionaries and extension
// dictionaries.
TEST(DwxFile, TheFileIsWhatTheParsersPrinterPrintsOfItsTree) {
  AcDbDatabase db;
  BuildFullDrawing(db);
  // An object whose only content is the objects it owns: a dictionary without entries of its own
  // items, holding one.
  auto* outer = new AcDbDictionary();
  const AcDbObjectId outerId = PutInDictionary(db.namedObjectsDictionaryId(), "OUTER", outer);
  PutInDictionary(outerId, "INNER", new AcDbDictionary());
  const std::string path = TempDrawingPath("printed.dwx");
  ASSERT_EQ(db.saveAs(path.c_str()), Acad::eOk) << db.lastError();
  const std::string text = Read(path);
  TiXmlDocument doc;
  std::string error;
  ASSERT_TRUE(ParseXml(doc, text, path, error)) << error;
  TiXmlPrinter printer;
  printer.SetIndent(" ");
  doc.Accept(&printer);
  EXPECT_EQ(printer.Str(), text);
  EXPECT_NE(text.find("key=\"INNER\""), std::string::npos);

  // A proxy's kept record with a comment and a CDATA section over two lines, three levels deep:
  // printed as the parser's printer nests them.
  const char* kept = R"(<?xml version="1.0" encoding="UTF-8"?>
<dwx version="1">
 <class name="QelKept" parent="AcDbEntity" dxfname="QEL_KEPT" app="x" proxyflags="1" version="25" maint="0"/>
 <object class="AcDbBlockTable" handle="1">
  <object class="AcDbBlockTableRecord" handle="2"><i c="2" v="*Model_Space"/>
   <object class="QelKept" handle="30">
    <i c="100" v="AcDbEntity"/><i c="8" v="0"/>
    <dwg><!-- one
two --><t><![CDATA[a
b]]></t></dwg>
   </object>
  </object>
 </object>
</dwx>
)";
  const std::string keptPath = TempDrawingPath("kept.dwx");
  WriteFileAtomic(keptPath, kept);
  AcDbDatabase withKept(false);
  ASSERT_EQ(withKept.readDwgFile(keptPath.c_str()), Acad::eOk) << withKept.lastError();
  const std::string keptOut = TempDrawingPath("kept2.dwx");
  ASSERT_EQ(withKept.saveAs(keptOut.c_str()), Acad::eOk) << withKept.lastError();
  const std::string keptText = Read(keptOut);
  TiXmlDocument keptDoc;
  ASSERT_TRUE(ParseXml(keptDoc, keptText, keptOut, error)) << error;
  TiXmlPrinter keptPrinter;
  keptPrinter.SetIndent(" ");
  keptDoc.Accept(&keptPrinter);
  EXPECT_EQ(keptPrinter.Str(), keptText);
  EXPECT_NE(keptText.find("<![CDATA[a\nb]]>"), std::string::npos);
}

TEST(DwxFile, SaveIsWholeOrNothing) {
  AcDbDatabase db;
  const std::string path = TempDrawingPath("keep.dwx");
  ASSERT_EQ(db.saveAs(path.c_str()), Acad::eOk);
  const std::string before = Read(path);
  EXPECT_NE(db.saveAs((TempDrawingPath("no-such-folder") + "/x.dwx").c_str()), Acad::eOk);
  EXPECT_EQ(Read(path), before);
  EXPECT_EQ(db.fileName(), path) << "a failed save keeps the old file name";
}

TEST(DwxFile, InsertCopiesEntitiesWithTheirLayersAndData) {
  AcDbDatabase side;
  BuildFullDrawing(side);
  AcDbDatabase target;
  AddLayer(target, "建筑-墙", 9); // an existing layer keeps its own settings
  const AcGeMatrix3d move = [] {
    AcGeMatrix3d m;
    m.entry[0][3] = 1000;
    return m;
  }();
  ASSERT_EQ(target.insert(move, &side), Acad::eOk);
  AcDbBlockTableRecord* ms = nullptr;
  acdbOpenObject(ms, target.modelSpaceId(), AcDb::kForRead);
  const auto ids = ms->entityIds();
  ms->close();
  ASSERT_EQ(ids.size(), 15u); // the full drawing's entities, its point included
  AcDbPolyline* pl = nullptr;
  ASSERT_EQ(acdbOpenObject(pl, ids.front(), AcDb::kForRead), Acad::eOk);
  AcGePoint3d p;
  pl->getPointAt(0, p);
  EXPECT_DOUBLE_EQ(p.x, 1000);
  EXPECT_EQ(pl->layer(), "建筑-墙");
  resbuf* rb = pl->xData("QEL_VESK_XDATA");
  ASSERT_NE(rb, nullptr);
  EXPECT_STREQ(rb->rbnext->resval.rstring, "外窗 C1");
  acutRelRb(rb);
  EXPECT_FALSE(pl->extensionDictionary().isNull());
  pl->close();
  AcDbLayerTable* lt = nullptr;
  target.getLayerTable(lt, AcDb::kForRead);
  AcDbLayerTableRecord* wall = nullptr;
  lt->getAt("建筑-墙", wall, AcDb::kForRead);
  EXPECT_EQ(wall->colorIndex(), 9);
  wall->close();
  EXPECT_TRUE(lt->has("ROOF"));
  lt->close();
}

// A block of the database and its entities: the block's name, and per entity its class and layer,
// with the name of the block a reference refers to.
struct SBlockContent {
  std::string name;
  std::vector<std::string> entities;
  std::vector<AcDbObjectId> referred;
};
SBlockContent ContentOf(AcDbObjectId blockId) {
  SBlockContent c;
  AcDbBlockTableRecord* block = nullptr;
  if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk)
    return c;
  c.name = block->name();
  const auto ids = block->entityIds();
  block->close();
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk)
      continue;
    c.entities.push_back(std::string(ent->isA()->name()) + "@" + ent->layer());
    if (const auto* ref = AcDbBlockReference::cast(ent))
      c.referred.push_back(ref->blockTableRecord());
    ent->close();
  }
  return c;
}

// A new block of the database with the given entities; its id.
AcDbObjectId AddBlockOf(AcDbDatabase& db, const char* name, std::vector<AcDbEntity*> entities) {
  AcDbBlockTable* bt = nullptr;
  db.getBlockTable(bt, AcDb::kForWrite);
  auto* block = new AcDbBlockTableRecord();
  block->setName(name);
  AcDbObjectId id;
  bt->add(id, block);
  bt->close();
  for (AcDbEntity* e : entities) {
    block->appendAcDbEntity(e);
    e->close();
  }
  block->close();
  return id;
}

std::string DrawingText(const AcDbDatabase& db) {
  std::string text, error;
  EXPECT_EQ(DwxFile::write(db, text, error), Acad::eOk) << error;
  return text;
}

TEST(DwxFile, ACopyHasTheSameObjectsAndWhatIsDoneToItLeavesTheSourceAsItWas) {
  AcDbDatabase source;
  BuildFullDrawing(source);
  const std::string path = TempDrawingPath("copied.dwx");
  ASSERT_EQ(source.saveAs(path.c_str()), Acad::eOk);
  const std::string before = DrawingText(source);
  AcDbDatabase copy(false);
  std::string error;
  ASSERT_EQ(DbReadCopy(copy, source, error), Acad::eOk) << error;
  EXPECT_EQ(DrawingText(copy), before) << "the same objects under the same handles";
  EXPECT_EQ(copy.fileName(), path);
  AddLayer(copy, "建筑-地面", 1);
  AddBlockOf(copy, "*U", {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))});
  EXPECT_NE(DrawingText(copy), before);
  EXPECT_EQ(DrawingText(source), before) << "the source's objects and next handle as they were";
  EXPECT_EQ(DbReadCopy(copy, copy, error), Acad::eInvalidInput);
}

TEST(DwxFile, InsertedBlocksAndDrawingsReferToTheCopiesOfTheirAnonymousBlocks) {
  // The source: an anonymous block of a line, and a block "OUTER" of a circle on layer ROOF and a
  // reference to the anonymous block. The target has an anonymous block of its own (a point).
  AcDbDatabase source;
  AddLayer(source, "ROOF", 4);
  const AcDbObjectId inner = AddBlockOf(source, "*U", {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0))});
  auto* circle = new AcDbCircle(AcGePoint3d(5, 5, 0), AcGeVector3d(0, 0, 1), 2.5);
  circle->setLayer("ROOF");
  const AcDbObjectId outer = AddBlockOf(source, "OUTER", {circle, new AcDbBlockReference(AcGePoint3d(1, 2, 0), inner)});
  AddToModelSpace(source, new AcDbBlockReference(AcGePoint3d(0, 0, 0), inner));
  const std::string sourceBefore = DrawingText(source);

  const auto targetWithAnAnonymousBlock = [](AcDbDatabase& target) {
    return AddBlockOf(target, "*U", {new AcDbPoint(AcGePoint3d(7, 8, 9))});
  };
  const std::vector<std::string> line = {"AcDbLine@0"}, point = {"AcDbPoint@0"};

  AcDbDatabase target;
  const AcDbObjectId own = targetWithAnAnonymousBlock(target);
  AcDbObjectId copied;
  ASSERT_EQ(DbInsertBlock(target, copied, "*U", source, outer), Acad::eOk);
  const SBlockContent c = ContentOf(copied);
  EXPECT_EQ(c.name.rfind("*U", 0), 0u) << c.name;
  EXPECT_EQ(c.entities, (std::vector<std::string>{"AcDbCircle@ROOF", "AcDbBlockReference@0"}));
  ASSERT_EQ(c.referred.size(), 1u);
  EXPECT_NE(c.referred[0], own);
  EXPECT_EQ(c.referred[0].database(), &target);
  EXPECT_EQ(ContentOf(c.referred[0]).entities, line) << "the copy of the source's anonymous block";
  EXPECT_EQ(ContentOf(own).entities, point) << "the target's own block is left alone";
  AcDbLayerTable* lt = nullptr;
  target.getLayerTable(lt, AcDb::kForRead);
  AcDbLayerTableRecord* roof = nullptr;
  ASSERT_EQ(lt->getAt("ROOF", roof, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(roof->colorIndex(), 4);
  roof->close();
  lt->close();
  EXPECT_EQ(DrawingText(source), sourceBefore);

  // Refused: a name the target has, an empty one, a block of another database or no block.
  AcDbObjectId none;
  EXPECT_EQ(DbInsertBlock(target, none, "OTHER", source, own), Acad::eInvalidInput);
  EXPECT_EQ(DbInsertBlock(target, none, "", source, outer), Acad::eInvalidInput);
  EXPECT_EQ(DbInsertBlock(target, none, "*U", target, own), Acad::eInvalidInput);
  AcDbBlockTableRecord* innerRec = nullptr;
  ASSERT_EQ(acdbOpenObject(innerRec, inner, AcDb::kForRead), Acad::eOk);
  const AcDbObjectId lineId = innerRec->entityIds().front();
  innerRec->close();
  EXPECT_EQ(DbInsertBlock(target, none, "*U", source, lineId), Acad::eInvalidInput);
  AddBlockOf(target, "OUTER", {});
  EXPECT_EQ(DbInsertBlock(target, none, "OUTER", source, outer), Acad::eDuplicateRecordName);
  EXPECT_TRUE(none.isNull());

  // Inserting the whole drawing: its reference in model space refers to the copy of its block.
  AcDbDatabase drawing;
  const AcDbObjectId drawingOwn = targetWithAnAnonymousBlock(drawing);
  ASSERT_EQ(drawing.insert(AcGeMatrix3d(), &source), Acad::eOk);
  const SBlockContent model = ContentOf(drawing.modelSpaceId());
  ASSERT_EQ(model.referred.size(), 1u);
  EXPECT_NE(model.referred[0], drawingOwn);
  EXPECT_EQ(ContentOf(model.referred[0]).entities, line);
}

} // namespace

namespace {

std::string DocExample() {
  std::string doc;
  if (!ReadFileBytes(std::string(VESK_SOURCE_DIR) + "/docs/dwx-format.md", doc))
    return "";
  const auto begin = doc.find("```xml\n");
  const auto end = doc.find("```", begin + 7);
  return begin == std::string::npos ? "" : doc.substr(begin + 7, end - begin - 7);
}

TEST(DwxFile, TheDocumentedExampleLoadsAndItsUnknownClassIsAProxy) {
  const std::string example = DocExample();
  ASSERT_FALSE(example.empty()) << "docs/dwx-format.md has no xml example";
  const std::string path = TempDrawingPath("doc-example.dwx");
  WriteFileAtomic(path, example);
  AcDbDatabase db(false);
  ASSERT_EQ(db.readDwgFile(path.c_str()), Acad::eOk) << db.lastError();
  AcDbDictionary* nod = nullptr;
  db.getNamedObjectsDictionary(nod, AcDb::kForRead);
  AcDbObject* obj = nullptr;
  ASSERT_EQ(nod->getAt("QEL_LOADCALC_CONFIG", obj, AcDb::kForWrite), Acad::eOk);
  nod->close();
  auto* proxy = AcDbProxyObject::cast(obj);
  ASSERT_NE(proxy, nullptr);
  EXPECT_EQ(proxy->proxyFlags(), 0) << "the file gives no class record";
  EXPECT_EQ(proxy->erase(), Acad::eNotApplicable) << "a proxy whose class does not allow it is not erased";
  obj->close();
  AcDbResValue clayer;
  db.getSysVar("CLAYER", clayer);
  EXPECT_EQ(clayer.textValue(), "建筑-墙");
}

TEST(DwxFile, UnknownEntityClassIsAProxyEntityKeepingItsLayer) {
  const char* text = R"(<?xml version="1.0" encoding="UTF-8"?>
<dwx version="1">
 <class name="QelWallLike" parent="AcDbEntity" dxfname="QEL_WALL_LIKE" app="x" proxyflags="1" version="25" maint="0"/>
 <object class="AcDbBlockTable" handle="1">
  <object class="AcDbBlockTableRecord" handle="2"><i c="2" v="*Model_Space"/>
   <object class="QelWallLike" handle="30">
    <i c="100" v="AcDbEntity"/><i c="8" v="建筑-墙"/><i c="62" v="256"/>
    <i c="100" v="QelWallLike"/><i c="75" v="2"/><i c="10" v="0 0 0"/><i c="11" v="5000 0 0"/>
   </object>
  </object>
 </object>
</dwx>
)";
  const std::string path = TempDrawingPath("proxy-entity.dwx");
  WriteFileAtomic(path, text);
  AcDbDatabase db(false);
  ASSERT_EQ(db.readDwgFile(path.c_str()), Acad::eOk) << db.lastError();
  AcDbObjectId id;
  db.getAcDbObjectId(id, false, AcDbHandle("30"));
  AcDbEntity* ent = nullptr;
  ASSERT_EQ(acdbOpenObject(ent, id, AcDb::kForWrite), Acad::eOk);
  auto* proxy = AcDbProxyEntity::cast(ent);
  ASSERT_NE(proxy, nullptr);
  EXPECT_EQ(ent->layer(), "建筑-墙");
  EXPECT_EQ(proxy->rawItems().size(), 4u);
  EXPECT_EQ(ent->erase(), Acad::eOk) << "proxy flags 1 allow erasing";
  ent->erase(false);
  ent->close();
  const std::string out = TempDrawingPath("proxy-entity2.dwx");
  ASSERT_EQ(db.saveAs(out.c_str()), Acad::eOk);
  AcDbDatabase again(false);
  ASSERT_EQ(again.readDwgFile(out.c_str()), Acad::eOk) << again.lastError();
  const std::string out2 = TempDrawingPath("proxy-entity3.dwx");
  again.saveAs(out2.c_str());
  EXPECT_EQ(Read(out), Read(out2));
  EXPECT_NE(Read(out).find("<i c=\"75\" v=\"2\" />"), std::string::npos);
}

} // namespace

namespace {

TEST(DwxFile, ErasedObjectsAreNotSavedAndTheirHandlesNotReused) {
  AcDbDatabase db;
  const AcDbObjectId gone = AddToModelSpace(db, new AcDbLine());
  AcDbObject* obj = nullptr;
  acdbOpenAcDbObject(obj, gone, AcDb::kForWrite);
  obj->erase();
  obj->close();
  const std::string path = TempDrawingPath("erased.dwx");
  ASSERT_EQ(db.saveAs(path.c_str()), Acad::eOk);
  EXPECT_EQ(Read(path).find("class=\"AcDbLine\""), std::string::npos);
  AcDbDatabase back(false);
  ASSERT_EQ(back.readDwgFile(path.c_str()), Acad::eOk);
  const AcDbObjectId fresh = AddToModelSpace(back, new AcDbLine());
  EXPECT_LT(gone.handle(), fresh.handle());
}

// Damaged copies of a real drawing: every read either succeeds or fails cleanly (the sanitizer
// build checks that nothing reads out of bounds or leaks).
TEST(DwxFile, MutatedFilesNeverCrashTheReader) {
  AcDbDatabase db;
  BuildFullDrawing(db);
  std::string text, writeError;
  ASSERT_EQ(DwxFile::write(db, text, writeError), Acad::eOk) << writeError;
  const std::string good = text;
  unsigned seed = 12345;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
  const char replacements[] = {'<', '>', '"', '0', 'F', ' ', '-', '.', 'x', '\0'};
  int failures = 0;
  for (int round = 0; round < 150; ++round) {
    std::string bad = good;
    for (int k = 0; k < 3; ++k)
      bad[next() % bad.size()] = replacements[next() % sizeof replacements];
    AcDbDatabase target(false);
    std::string error;
    if (DwxFile::read(bad, "fuzz.dwx", target, error) != Acad::eOk) {
      ++failures;
      EXPECT_FALSE(error.empty());
    }
  }
  EXPECT_GT(failures, 0);
}

// The reproducer of a crash: objects nested 50,000 deep (about 380 KB) overflowed the stack of the
// recursive XML parse. Such a file is refused before parsing, naming the file and the line.
TEST(DwxFile, DrawingsNestedDeeperThanTheLimitAreRefusedBeforeParsing) {
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dwx version=\"1\">\n";
  for (int i = 0; i < 50000; ++i)
    text += StrFormat("<object class=\"AcDbDictionary\" handle=\"%X\" key=\"k\">\n", 0x100 + i);
  for (int i = 0; i < 50000; ++i)
    text += "</object>";
  text += "</dwx>\n";
  const std::string path = TempDrawingPath("deep.dwx");
  ASSERT_TRUE(WriteFileAtomic(path, text));

  AcDbDatabase db;
  const AcDbObjectId line = AddToModelSpace(db, new AcDbLine());
  const std::size_t before = db.objectIds().size();
  EXPECT_NE(db.readDwgFile(path.c_str()), Acad::eOk);
  // Line 1 the declaration, line 2 the root (level 1), then one object per line: the first object
  // past the limit, on level kXmlMaxDepth + 1, starts on line kXmlMaxDepth + 2.
  EXPECT_EQ(db.lastError(), StrFormat("%s：第%d行：元素嵌套超过%d层", path, kXmlMaxDepth + 2, kXmlMaxDepth));
  EXPECT_EQ(db.objectIds().size(), before);
  EXPECT_TRUE(line.isValid());
}

// Owned objects nested as deep as a file may hold them round-trip; one level more is not written,
// as the file could not be opened again.
TEST(DwxFile, DrawingNestedToTheLimitRoundTripsAndOneLevelMoreIsNotSaved) {
  AcDbDatabase db;
  // Root, named-object dictionary, then the nested dictionaries (an empty one writes no items).
  const int nested = kXmlMaxDepth - 2;
  AcDbObjectId dict = db.namedObjectsDictionaryId();
  for (int i = 0; i < nested; ++i)
    dict = PutInDictionary(dict, "k", new AcDbDictionary());
  std::string text, error;
  ASSERT_EQ(DwxFile::write(db, text, error), Acad::eOk) << error;
  EXPECT_EQ(XmlNestingDepth(text, kXmlMaxDepth), kXmlMaxDepth);
  AcDbDatabase back(false);
  ASSERT_EQ(DwxFile::read(text, "limit.dwx", back, error), Acad::eOk) << error;
  std::string again;
  ASSERT_EQ(DwxFile::write(back, again, error), Acad::eOk) << error;
  EXPECT_EQ(again, text);

  const AcDbObjectId deepest = PutInDictionary(dict, "k", new AcDbDictionary());
  const std::string path = TempDrawingPath("too-deep.dwx");
  ASSERT_TRUE(WriteFileAtomic(path, "old"));
  EXPECT_NE(db.saveAs(path.c_str()), Acad::eOk);
  EXPECT_NE(db.lastError().find("object " + deepest.handle().ascii()), std::string::npos) << db.lastError();
  EXPECT_NE(db.lastError().find("nest deeper"), std::string::npos) << db.lastError();
  EXPECT_EQ(Read(path), "old");
}

} // namespace

// Extended data on a layer names its application before the file's application table is read: the
// drawing still loads, with one record per application name.
TEST(DwxFile, ExtendedDataOnALayerLoadsBackWithItsApplication) {
  AcDbDatabase db;
  ASSERT_TRUE(acdbRegApp("LAYER_APP", &db));
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(db.getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
  auto* rec = new AcDbLayerTableRecord;
  rec->setName("FACES");
  AcDbObjectId layerId;
  ASSERT_EQ(layers->add(layerId, rec), Acad::eOk);
  rec->close();
  layers->close();
  SetXData(layerId, acutBuildList(1001, "LAYER_APP", 1071, 5L, 0));
  std::string text, error;
  ASSERT_EQ(DwxFile::write(db, text, error), Acad::eOk) << error;
  AcDbDatabase back(false);
  ASSERT_EQ(DwxFile::read(text, "layer-xdata.dwx", back, error), Acad::eOk) << error;
  AcDbObjectId backLayer;
  ASSERT_EQ(back.getAcDbObjectId(backLayer, false, layerId.handle()), Acad::eOk);
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(obj, backLayer, AcDb::kForRead), Acad::eOk);
  resbuf* rb = obj->xData("LAYER_APP");
  obj->close();
  ASSERT_NE(rb, nullptr);
  ASSERT_NE(rb->rbnext, nullptr);
  EXPECT_EQ(rb->rbnext->resval.rlong, 5);
  acutRelRb(rb);
  std::string again;
  ASSERT_EQ(DwxFile::write(back, again, error), Acad::eOk) << error;
  EXPECT_EQ(again, text);
}

namespace {

struct ReadWayCase {
  const char* what;
  std::string text;
  bool byObject; // the object-at-a-time read takes it (the writer's layout and its near kin)
};

std::string Wrapped(const std::string& objects) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dwx version=\"1\">\n" + objects + "</dwx>\n";
}

std::string Written(AcDbDatabase& db) {
  std::string text, error;
  EXPECT_EQ(DwxFile::write(db, text, error), Acad::eOk) << error;
  return text;
}

} // namespace

// The read that takes a drawing an object at a time (so that no tree of the whole file is held)
// must make exactly the drawing the read of the whole tree makes, or leave the file to it.
TEST(DwxFile, ReadingObjectByObjectMakesWhatTheTreeReadMakes) {
  AcDbDatabase full;
  BuildFullDrawing(full);
  const std::string circle = "<object class=\"AcDbCircle\" handle=\"20\"><i c=\"100\" v=\"AcDbEntity\"/>"
                             "<i c=\"100\" v=\"AcDbCircle\"/><i c=\"10\" v=\"100 200\"/><i c=\"40\" v=\"50\"/></object>";
  const std::string ms = "<object class=\"AcDbBlockTable\" handle=\"1\"><object class=\"AcDbBlockTableRecord\" "
                         "handle=\"2\"><i c=\"2\" v=\"*Model_Space\"/>";
  const ReadWayCase cases[] = {
      {"a drawing as the writer writes it", Written(full), true},
      {"a hand-written drawing", Wrapped(ms + circle + "</object></object>\n"), true},
      {"comments, a declaration and character references",
       Wrapped("<!-- 注释 <object> -->\n" + ms + "<!-- -->" + circle +
               "<object class=\"AcDbText\" handle=\"21\"><i c=\"100\" v=\"AcDbEntity\"/><i c=\"100\" v=\"AcDbText\"/>"
               "<i c=\"1\" v=\"&#x623F;&amp;&lt;&quot;\"/></object></object></object>\n"),
       true},
      {"an object of a class nobody registered (a proxy entity)",
       Wrapped(ms + "<object class=\"QelNoSuchThing\" handle=\"30\"><i c=\"100\" v=\"AcDbEntity\"/>"
                    "<i c=\"100\" v=\"QelNoSuchThing\"/><i c=\"90\" v=\"7\"/></object></object></object>\n"),
       true},
      {"an empty object element",
       Wrapped(ms + "</object></object>\n<object class=\"AcDbDictionary\" handle=\"5\" role=\"nod\">"
                    "<object class=\"AcDbDictionary\" handle=\"40\" key=\"EMPTY\"/></object>\n"),
       true},
      {"an object inside extended data (the tree read passes over it)",
       Wrapped(ms + "<object class=\"AcDbPoint\" handle=\"31\"><i c=\"100\" v=\"AcDbEntity\"/>"
                    "<i c=\"100\" v=\"AcDbPoint\"/><xdata app=\"A\"><object class=\"AcDbLine\" handle=\"32\"/>"
                    "</xdata></object></object></object>\n"),
       false},
      {"a second root", Wrapped(ms + "</object></object>\n") + "<dwx version=\"1\"/>", false},
      {"an element of no meaning", Wrapped(ms + "<shape/></object></object>\n"), false},
      {"a damaged value", Wrapped(ms + "<object class=\"AcDbCircle\" handle=\"20\"><i c=\"100\" v=\"AcDbEntity\"/>"
                                       "<i c=\"100\" v=\"AcDbCircle\"/><i c=\"40\" v=\"-1\"/></object></object></object>\n"),
       false},
      {"bad XML (an end tag missing)", Wrapped(ms + "<object class=\"AcDbDictionary\" handle=\"31\"></object></object>\n"),
       false},
  };
  for (const ReadWayCase& c : cases) {
    AcDbDatabase tree(false), byObject(false);
    std::string error;
    const Acad::ErrorStatus treeStatus = DwxFile::readTree(c.text, "case.dwx", tree, error);
    const Acad::ErrorStatus objectStatus = DwxFile::readByObject(c.text, "case.dwx", byObject);
    EXPECT_EQ(objectStatus == Acad::eOk, c.byObject) << c.what;
    if (objectStatus == Acad::eOk) {
      ASSERT_EQ(treeStatus, Acad::eOk) << c.what << ": " << error;
      EXPECT_EQ(Written(byObject), Written(tree)) << c.what;
    }
    // What read makes is the tree read's, by either way.
    AcDbDatabase read(false);
    std::string readError;
    EXPECT_EQ(DwxFile::read(c.text, "case.dwx", read, readError), treeStatus) << c.what;
    EXPECT_EQ(readError, error) << c.what;
    if (treeStatus == Acad::eOk) {
      EXPECT_EQ(Written(read), Written(tree)) << c.what;
    }
  }
}
