// DatabaseHelpersTest.cpp - extended data, result-buffer chains, ids and selection sets, groups and
// dictionary records on a small drawing, every container closed afterwards, and all of it read back
// after the drawing is saved and opened again.
#include "app/DatabaseHelpers.h"

#include "core/app/AppTestUtil.h"

#include "draftkernel/DrawingSpace.h"

#include "cad/AcDbDatabase.h"
#include "cad/AcDbDictionary.h"
#include "cad/AcDbGroup.h"
#include "cad/AcDbLine.h"
#include "cad/AcDbRegAppTable.h"
#include "cad/AcDbXrecord.h"
#include "cad/AcGePoint3d.h"
#include "cad/AcutResbuf.h"
#include "cad/EdSelection.h"

#include "base/AdsOut.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr const char* kApp = "QEL_VESK_XDATA";

// The texts of a chain of text items (code 1), in order.
std::vector<std::string> ChainTexts(const resbuf* rb) {
  std::vector<std::string> texts;
  for (; rb; rb = rb->rbnext)
    texts.push_back(rb->restype == 1 && rb->resval.rstring ? rb->resval.rstring : "?");
  return texts;
}

// True when nobody holds the object open: it opens for write (erased objects too).
bool IsClosed(AcDbObjectId id) {
  AcDbObject* obj = nullptr;
  if (acdbOpenAcDbObject(obj, id, AcDb::kForWrite, true) != Acad::eOk)
    return false;
  obj->close();
  return true;
}

bool IsRegistered(AcDbDatabase& db, const char* app) {
  AcDbRegAppTable* table = nullptr;
  if (db.getRegAppTable(table, AcDb::kForRead) != Acad::eOk)
    return false;
  const bool has = table->has(app);
  table->close();
  return has;
}

class DrawingHelpers : public ::testing::Test {
protected:
  void SetUp() override {
    for (int i = 0; i < 3; ++i)
      ids[i] = AddToModelSpace(new AcDbLine(AcGePoint3d(0, i * 100.0, 0), AcGePoint3d(1000, i * 100.0, 0)), 1, &db);
  }
  void TearDown() override { EXPECT_EQ(m_printed.Text(), "") << "the helpers print nothing"; }
  // Every object of the drawing is closed.
  void ExpectAllClosed() {
    for (AcDbObjectId id : db.objectIds(true))
      EXPECT_TRUE(IsClosed(id)) << id.className() << " left open";
  }
  void Erase(AcDbObjectId id) {
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForWrite), Acad::eOk);
    obj->erase();
    obj->close();
  }
  void SetRawXData(AcDbObjectId id, resbuf* chain) {
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(obj->setXData(chain), Acad::eOk);
    obj->close();
    acutRelRb(chain);
  }
  // Puts a free-standing object into a dictionary under the key and closes both.
  void AddEntry(AcDbObjectId dictId, const char* key, AcDbObject* entry) {
    AcDbDictionary* dict = nullptr;
    ASSERT_EQ(acdbOpenObject(dict, dictId, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(dict->setAt(key, entry), Acad::eOk);
    entry->close();
    dict->close();
  }
  std::string EntryClass(AcDbObjectId dictId, const char* key) {
    AcDbDictionary* dict = nullptr;
    if (acdbOpenObject(dict, dictId, AcDb::kForRead) != Acad::eOk)
      return "";
    AcDbObjectId id;
    dict->getAt(key, id);
    dict->close();
    return id.className();
  }
  std::string Text(AcDbObjectId id) {
    std::string value;
    qelGetXdata(id, kApp, value);
    return value;
  }

  AcDbDatabase db;
  CWorkingDatabaseScope working{&db};
  AcDbObjectId ids[3];
  AdsOutCapture m_printed;
};

TEST_F(DrawingHelpers, xdata_round_trip_by_id_and_on_an_open_object) {
  EXPECT_TRUE(qelSetXdata(ids[0], kApp, "外墙A", true));
  std::string value = "old";
  EXPECT_TRUE(qelGetXdata(ids[0], kApp, value));
  EXPECT_EQ(value, "外墙A");
  EXPECT_TRUE(qelGetXdata(ids[0], "qel_vesk_xdata", value)) << "application names fold ASCII case";

  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(obj, ids[1], AcDb::kForWrite), Acad::eOk);
  EXPECT_TRUE(qelSetXdata(obj, kApp, "K=0.45", false)); // registered above
  EXPECT_TRUE(qelGetXdata(obj, kApp, value));
  EXPECT_EQ(value, "K=0.45");
  obj->close();

  // Written data is exactly {1001 name, 1000 text}.
  ASSERT_EQ(acdbOpenAcDbObject(obj, ids[0], AcDb::kForRead), Acad::eOk);
  resbuf* data = obj->xData(kApp);
  obj->close();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->restype, 1001);
  ASSERT_NE(data->rbnext, nullptr);
  EXPECT_EQ(data->rbnext->restype, 1000);
  EXPECT_EQ(data->rbnext->rbnext, nullptr);
  acutRelRb(data);

  EXPECT_TRUE(qelClearXdata(ids[0], kApp));
  EXPECT_FALSE(qelGetXdata(ids[0], kApp, value));
  EXPECT_EQ(value, "");
  EXPECT_EQ(Text(ids[1]), "K=0.45") << "clearing one object leaves the others";
  ExpectAllClosed();
}

TEST_F(DrawingHelpers, xdata_readers_and_writers_refuse_what_holds_no_text) {
  acdbRegApp(kApp, &db);
  std::string value = "old";
  // Data for the application but no text item.
  SetRawXData(ids[0], acutBuildList(1001, kApp, 1070, 5, 0));
  EXPECT_FALSE(qelGetXdata(ids[0], kApp, value));
  EXPECT_EQ(value, "");
  // An empty text is stored, and reads as nothing.
  EXPECT_TRUE(qelSetXdata(ids[1], kApp, "", false));
  value = "old";
  EXPECT_FALSE(qelGetXdata(ids[1], kApp, value));
  EXPECT_EQ(value, "");
  // A name never registered, with the flag clear: refused, nothing written.
  EXPECT_FALSE(qelSetXdata(ids[2], "NEVER_REGISTERED", "x", false));
  EXPECT_FALSE(IsRegistered(db, "NEVER_REGISTERED"));
  EXPECT_FALSE(qelGetXdata(ids[2], "NEVER_REGISTERED", value));
  EXPECT_FALSE(qelClearXdata(ids[2], "NEVER_REGISTERED"));
  // Null objects and null names.
  EXPECT_FALSE(qelGetXdata(static_cast<const AcDbObject*>(nullptr), kApp, value));
  EXPECT_FALSE(qelSetXdata(static_cast<AcDbObject*>(nullptr), kApp, "x", true));
  EXPECT_FALSE(qelSetXdata(ids[2], nullptr, "x", true));
  EXPECT_FALSE(qelGetXdata(ids[2], nullptr, value));
  // An id that does not open leaves the reader's output as it was.
  Erase(ids[2]);
  for (AcDbObjectId bad : {AcDbObjectId(), ids[2]}) {
    value = "kept";
    EXPECT_FALSE(qelGetXdata(bad, kApp, value));
    EXPECT_EQ(value, "kept");
    EXPECT_FALSE(qelSetXdata(bad, kApp, "x", true));
    EXPECT_FALSE(qelClearXdata(bad, kApp));
  }
  ExpectAllClosed();
}

TEST_F(DrawingHelpers, xdata_on_an_id_array_reports_any_refusal_and_still_writes_the_others) {
  Erase(ids[1]);
  AcDbObjectIdArray all;
  for (AcDbObjectId id : ids)
    all.append(id);
  // Not registered before: the array registers the name once, before the first object.
  EXPECT_FALSE(qelSetXdata(all, kApp, "外窗", true)) << "the erased object refused the data";
  EXPECT_EQ(Text(ids[0]), "外窗");
  EXPECT_EQ(Text(ids[2]), "外窗");

  AcDbObjectIdArray live;
  live.append(ids[0]);
  live.append(ids[2]);
  EXPECT_TRUE(qelSetXdata(live, kApp, "屋顶", false));
  EXPECT_EQ(Text(ids[2]), "屋顶");
  AcDbObjectIdArray withNull = live;
  withNull.append(AcDbObjectId());
  EXPECT_FALSE(qelSetXdata(withNull, kApp, "x", false));

  // An empty array changes nothing and succeeds; with the flag it still registers the name.
  EXPECT_TRUE(qelSetXdata(AcDbObjectIdArray(), "QEL_VESK_XDATA2", "x", false));
  EXPECT_FALSE(IsRegistered(db, "QEL_VESK_XDATA2"));
  EXPECT_TRUE(qelSetXdata(AcDbObjectIdArray(), "QEL_VESK_XDATA2", "x", true));
  EXPECT_TRUE(IsRegistered(db, "QEL_VESK_XDATA2"));
  ExpectAllClosed();
}

TEST(ResbufHelpers, link_add_and_read_text_chains) {
  resbuf* head = nullptr;
  EXPECT_EQ(LinkResbuf(head, nullptr), nullptr);
  EXPECT_EQ(AddToResbuf("外墙", head), 1);
  EXPECT_EQ(AddToResbuf("", head), 1);
  resbuf* tail = nullptr;
  AddToResbuf("b", tail);
  AddToResbuf("c", tail);
  EXPECT_EQ(LinkResbuf(head, tail), head);
  EXPECT_EQ(ChainTexts(head), (std::vector<std::string>{"外墙", "", "b", "c"}));
  resbuf* before = head;
  EXPECT_EQ(LinkResbuf(head, nullptr), before) << "a null chain changes nothing";

  // A chain that is already part of the head's would close a loop: left as it is.
  EXPECT_EQ(LinkResbuf(head, tail), head);
  EXPECT_EQ(LinkResbuf(head, head), head);
  EXPECT_EQ(ChainTexts(head).size(), 4u);

  resbuf* empty = nullptr;
  resbuf* single = acutBuildList(1, "x", 0);
  EXPECT_EQ(LinkResbuf(empty, single), single) << "a null head takes the chain";
  EXPECT_EQ(empty, single);

  std::string out = "old";
  EXPECT_EQ(GetFromResbuf(out, head), 1);
  EXPECT_EQ(out, "外墙");
  EXPECT_EQ(GetFromResbuf(out, head->rbnext->rbnext), 1) << "only the given item";
  EXPECT_EQ(out, "b");
  resbuf* number = acutBuildList(RTLONG, 5L, 0);
  EXPECT_EQ(GetFromResbuf(out, number), 0);
  EXPECT_EQ(out, "");
  out = "old";
  EXPECT_EQ(GetFromResbuf(out, nullptr), 0);
  EXPECT_EQ(out, "");
  acutRelRb(number);
  acutRelRb(single);
  acutRelRb(head);
}

TEST_F(DrawingHelpers, ids_arrays_and_selection_sets) {
  EXPECT_FALSE(IsIdValid(AcDbObjectId()));
  EXPECT_TRUE(IsIdValid(ids[0]));
  Erase(ids[0]);
  EXPECT_FALSE(IsIdValid(ids[0]));
  AcDbObjectId gone;
  {
    AcDbDatabase other;
    gone = AddToModelSpace(new AcDbLine(), 1, &other);
    EXPECT_TRUE(IsIdValid(gone));
  }
  EXPECT_FALSE(IsIdValid(gone)) << "its drawing is gone";

  AcArray<AcGePoint3d> points = {AcGePoint3d(1, 2, 3)};
  AcArray<int> ints = {1, 2};
  AcArray<double> reals = {0.5};
  AcDbObjectIdArray idArray = {ids[1]};
  EmptyArray(points);
  EmptyArray(ints);
  EmptyArray(reals);
  EmptyArray(idArray);
  EmptyArray(idArray);
  EXPECT_TRUE(points.isEmpty() && ints.isEmpty() && reals.isEmpty() && idArray.isEmpty());

  ads_name e2 = {0, 0}, e1 = {0, 0}, ss = {0, 0};
  ASSERT_EQ(acdbGetAdsName(e2, ids[2]), Acad::eOk);
  ASSERT_EQ(acdbGetAdsName(e1, ids[1]), Acad::eOk);
  ASSERT_EQ(acedSSAdd(e2, nullptr, ss), RTNORM);
  ASSERT_EQ(acedSSAdd(e1, ss, ss), RTNORM);
  AcDbObjectIdArray fromSet = {ids[0]};
  GetIdArrFromSS(fromSet, ss);
  ASSERT_EQ(fromSet.length(), 2);
  EXPECT_EQ(fromSet[0], ids[2]) << "in the set's order";
  EXPECT_EQ(fromSet[1], ids[1]);
  acedSSFree(ss);
  GetIdArrFromSS(fromSet, ss);
  EXPECT_TRUE(fromSet.isEmpty()) << "a freed set is unknown";
  const ads_name unknown = {987654321, 0};
  fromSet.append(ids[1]);
  GetIdArrFromSS(fromSet, unknown);
  EXPECT_TRUE(fromSet.isEmpty());
  GetIdArrFromSS(fromSet, nullptr);
  EXPECT_TRUE(fromSet.isEmpty());
}

TEST_F(DrawingHelpers, groups_are_made_refused_read_and_deleted) {
  // An empty group.
  EXPECT_TRUE(AddGroupToDwg(AcDbObjectIdArray(), "空组"));
  AcDbObjectId groupId;
  ASSERT_TRUE(GetGroupId(groupId, "空组"));
  AcDbObjectIdArray members = {ids[0]};
  EXPECT_TRUE(GetIdArrFromGroupId(members, groupId));
  EXPECT_TRUE(members.isEmpty());

  // A group of entities in order; an erased entity is passed over.
  Erase(ids[1]);
  AcDbObjectIdArray wanted = {ids[2], ids[1], ids[0]};
  EXPECT_TRUE(AddGroupToDwg(wanted, "G1"));
  ASSERT_TRUE(GetGroupId(groupId, "G1"));
  ASSERT_TRUE(GetIdArrFromGroupId(members, groupId));
  ASSERT_EQ(members.length(), 2);
  EXPECT_EQ(members[0], ids[2]);
  EXPECT_EQ(members[1], ids[0]);

  // A taken name is refused and the group stays as it was.
  EXPECT_FALSE(AddGroupToDwg(AcDbObjectIdArray{ids[0]}, "g1")) << "group names fold ASCII case";
  AcDbObjectId again;
  ASSERT_TRUE(GetGroupId(again, "G1"));
  EXPECT_EQ(again, groupId);
  GetIdArrFromGroupId(members, groupId);
  EXPECT_EQ(members.length(), 2);

  // Something that is no group.
  members = {ids[0]};
  EXPECT_FALSE(GetIdArrFromGroupId(members, ids[2]));
  EXPECT_TRUE(members.isEmpty());
  EXPECT_FALSE(GetIdArrFromGroupId(members, AcDbObjectId()));

  // Deleting keeps the entities.
  EXPECT_TRUE(DeleteGroup("G1"));
  EXPECT_FALSE(GetGroupId(again, "G1"));
  EXPECT_TRUE(IsIdValid(ids[0]));
  EXPECT_TRUE(IsIdValid(ids[2]));
  EXPECT_FALSE(IsIdValid(groupId));
  EXPECT_FALSE(DeleteGroup("G1"));
  EXPECT_FALSE(DeleteGroup("不存在"));
  EXPECT_TRUE(AddGroupToDwg(AcDbObjectIdArray{ids[0]}, "G1")) << "the name is free again";
  EXPECT_FALSE(AddGroupToDwg(AcDbObjectIdArray(), nullptr));
  EXPECT_FALSE(AddGroupToDwg(AcDbObjectIdArray(), ""));
  ExpectAllClosed();
}

TEST_F(DrawingHelpers, group_and_record_helpers_without_a_working_drawing_fail) {
  CWorkingDatabaseScope none(nullptr);
  AcDbObjectId id;
  resbuf* out = reinterpret_cast<resbuf*>(1);
  EXPECT_FALSE(GetGroupId(id, "G"));
  EXPECT_FALSE(AddGroupToDwg(AcDbObjectIdArray(), "G"));
  EXPECT_FALSE(DeleteGroup("G"));
  EXPECT_EQ(GetNamedDictSelfDictXrecord("D", "K", out), 0);
  EXPECT_EQ(out, nullptr);
  resbuf* chain = acutBuildList(1, "x", 0);
  EXPECT_EQ(SetNamedDictSelfDictXrecordNew("D", "K", chain), 0);
  acutRelRb(chain);
}

TEST_F(DrawingHelpers, records_are_written_once_per_key_and_read_back) {
  resbuf* out = reinterpret_cast<resbuf*>(1);
  EXPECT_EQ(GetNamedDictSelfDictXrecord("OSTREVA_DICT", "KEY", out), 0) << "no dictionary";
  EXPECT_EQ(out, nullptr);

  resbuf* first = acutBuildList(1, "外墙", 70, 3, 0);
  EXPECT_EQ(SetNamedDictSelfDictXrecordNew("OSTREVA_DICT", "KEY", first), 1);
  out = reinterpret_cast<resbuf*>(1);
  EXPECT_EQ(GetNamedDictSelfDictXrecord("OSTREVA_DICT", "OTHER", out), 0) << "dictionary without the key";
  EXPECT_EQ(out, nullptr);

  resbuf* second = acutBuildList(1, "屋顶", 0);
  EXPECT_EQ(SetNamedDictSelfDictXrecordNew("OSTREVA_DICT", "KEY", second), 1);
  ASSERT_EQ(GetNamedDictSelfDictXrecord("OSTREVA_DICT", "KEY", out), 1);
  EXPECT_EQ(ChainTexts(out), std::vector<std::string>{"屋顶"}) << "the new chain replaced the old";
  acutRelRb(out);

  AcDbDictionary* nod = nullptr;
  ASSERT_EQ(db.getNamedObjectsDictionary(nod, AcDb::kForRead), Acad::eOk);
  AcDbObjectId subId;
  ASSERT_EQ(nod->getAt("OSTREVA_DICT", subId), Acad::eOk);
  nod->close();
  AcDbDictionary* sub = nullptr;
  ASSERT_EQ(acdbOpenObject(sub, subId, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(sub->numEntries(), 1) << "one record, never a second";
  sub->close();

  // A chain the record refuses (extended-data codes) changes nothing and leaves no new record.
  resbuf* refused = acutBuildList(1000, "x", 0);
  EXPECT_EQ(SetNamedDictSelfDictXrecordNew("OSTREVA_DICT", "KEY", refused), 0);
  EXPECT_EQ(SetNamedDictSelfDictXrecordNew("OSTREVA_DICT", "NEW", refused), 0);
  ASSERT_EQ(GetNamedDictSelfDictXrecord("OSTREVA_DICT", "KEY", out), 1);
  EXPECT_EQ(ChainTexts(out), std::vector<std::string>{"屋顶"});
  acutRelRb(out);
  EXPECT_EQ(GetNamedDictSelfDictXrecord("OSTREVA_DICT", "NEW", out), 0);

  // Entries of another class are neither read nor replaced.
  AddEntry(db.namedObjectsDictionaryId(), "NOT_A_DICT", new AcDbXrecord());
  AddEntry(subId, "NOT_A_RECORD", new AcDbDictionary());
  EXPECT_EQ(SetNamedDictSelfDictXrecordNew("NOT_A_DICT", "K", second), 0);
  EXPECT_EQ(GetNamedDictSelfDictXrecord("NOT_A_DICT", "K", out), 0);
  EXPECT_EQ(SetNamedDictSelfDictXrecordNew("OSTREVA_DICT", "NOT_A_RECORD", second), 0);
  EXPECT_EQ(GetNamedDictSelfDictXrecord("OSTREVA_DICT", "NOT_A_RECORD", out), 0);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(EntryClass(db.namedObjectsDictionaryId(), "NOT_A_DICT"), std::string("AcDbXrecord"));
  EXPECT_EQ(EntryClass(subId, "NOT_A_RECORD"), std::string("AcDbDictionary"));
  ASSERT_TRUE(AddGroupToDwg(AcDbObjectIdArray{ids[0]}, "G"));
  EXPECT_EQ(GetNamedDictSelfDictXrecord("GROUPS", "G", out), 0) << "a group is no record";

  // A null chain makes an empty record.
  EXPECT_EQ(SetNamedDictSelfDictXrecordNew("OSTREVA_DICT", "EMPTY", nullptr), 1);
  out = reinterpret_cast<resbuf*>(1);
  EXPECT_EQ(GetNamedDictSelfDictXrecord("OSTREVA_DICT", "EMPTY", out), 1);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(GetNamedDictSelfDictXrecord(nullptr, "K", out), 0);
  EXPECT_EQ(SetNamedDictSelfDictXrecordNew("D", nullptr, second), 0);
  acutRelRb(first);
  acutRelRb(second);
  acutRelRb(refused);
  ExpectAllClosed();
}

TEST_F(DrawingHelpers, records_go_to_the_drawing_given) {
  AcDbDatabase other;
  resbuf* chain = acutBuildList(1, "别处", 0);
  EXPECT_EQ(SetNamedDictSelfDictXrecordNew("D", "K", chain, &other), 1);
  resbuf* out = nullptr;
  EXPECT_EQ(GetNamedDictSelfDictXrecord("D", "K", out), 0) << "not in the working drawing";
  ASSERT_EQ(GetNamedDictSelfDictXrecord("D", "K", out, &other), 1);
  EXPECT_EQ(ChainTexts(out), std::vector<std::string>{"别处"});
  acutRelRb(out);
  acutRelRb(chain);
}

TEST_F(DrawingHelpers, everything_written_survives_a_save_and_reopen) {
  ASSERT_TRUE(qelSetXdata(ids[0], kApp, "外墙A", true));
  ASSERT_TRUE(AddGroupToDwg(AcDbObjectIdArray{ids[2], ids[0]}, "组一"));
  resbuf* chain = acutBuildList(1, "第一", 1, "second", 0);
  ASSERT_EQ(SetNamedDictSelfDictXrecordNew("OSTREVA_DICT", "KEY", chain), 1);
  acutRelRb(chain);

  CScratchFolder folder;
  const std::string path = folder.Path() + "helpers.dwx";
  ASSERT_EQ(db.saveAs(path.c_str()), Acad::eOk) << db.lastError();
  AcDbDatabase loaded(false);
  ASSERT_EQ(loaded.readDwgFile(path.c_str()), Acad::eOk) << loaded.lastError();
  CWorkingDatabaseScope scope(&loaded);

  AcDbObjectId again[3];
  for (int i = 0; i < 3; ++i)
    ASSERT_EQ(loaded.getAcDbObjectId(again[i], false, ids[i].handle()), Acad::eOk);
  std::string value;
  EXPECT_TRUE(qelGetXdata(again[0], kApp, value));
  EXPECT_EQ(value, "外墙A");
  EXPECT_TRUE(IsRegistered(loaded, kApp));

  AcDbObjectId groupId;
  ASSERT_TRUE(GetGroupId(groupId, "组一"));
  AcDbObjectIdArray members;
  ASSERT_TRUE(GetIdArrFromGroupId(members, groupId));
  ASSERT_EQ(members.length(), 2);
  EXPECT_EQ(members[0], again[2]);
  EXPECT_EQ(members[1], again[0]);

  resbuf* out = nullptr;
  ASSERT_EQ(GetNamedDictSelfDictXrecord("OSTREVA_DICT", "KEY", out), 1);
  EXPECT_EQ(ChainTexts(out), (std::vector<std::string>{"第一", "second"}));
  acutRelRb(out);

  // Deleting the group in the reopened drawing keeps its entities there too.
  EXPECT_TRUE(DeleteGroup("组一"));
  EXPECT_TRUE(IsIdValid(again[0]));
}

} // namespace
