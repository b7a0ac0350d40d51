// DatabaseHelpers.cpp - extended data, result-buffer chains, ids, groups and dictionary records.
#include "app/DatabaseHelpers.h"

#include "cad/AcDbOpened.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbDictionary.h"
#include "cad/AcDbGroup.h"
#include "cad/AcDbObject.h"
#include "cad/AcDbXrecord.h"
#include "cad/AcGePoint3d.h"
#include "cad/AcutResbuf.h"
#include "cad/EdSelection.h"

#include <cstdint>

namespace {

// The extended data chain {1001 app, 1000 value}; null when the name is null.
resbuf* TextXData(const char* appName, const std::string& value) {
  if (appName == nullptr)
    return nullptr;
  return acutBuildList(AcDb::kDxfRegAppName, appName, AcDb::kDxfXdAsciiString, value.c_str(), 0);
}

bool SetTextXData(AcDbObject* obj, const char* appName, const std::string& value) {
  resbuf* chain = TextXData(appName, value);
  if (chain == nullptr)
    return false;
  const bool ok = obj->setXData(chain) == Acad::eOk;
  acutRelRb(chain);
  return ok;
}

void RegisterApp(const char* appName, AcDbDatabase* db) {
  if (appName != nullptr)
    acdbRegApp(appName, db); // null db: the working drawing
}

AcDbDatabase* OrWorking(AcDbDatabase* db) { return db != nullptr ? db : acdbWorkingDatabase(); }

} // namespace

bool qelGetXdata(const AcDbObject* obj, const char* appName, std::string& value) {
  value.clear();
  if (obj == nullptr || appName == nullptr)
    return false;
  resbuf* data = obj->xData(appName);
  for (const resbuf* rb = data; rb; rb = rb->rbnext) {
    if (rb->restype == AcDb::kDxfXdAsciiString) {
      value = rb->resval.rstring ? rb->resval.rstring : "";
      break;
    }
  }
  acutRelRb(data);
  return !value.empty();
}

bool qelGetXdata(AcDbObjectId id, const char* appName, std::string& value) {
  AcDbObject* obj = nullptr;
  if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk)
    return false;
  AcDbOpened<AcDbObject> guard(obj);
  return qelGetXdata(obj, appName, value);
}

bool qelSetXdata(AcDbObject* obj, const char* appName, const std::string& value, bool regApp) {
  if (obj == nullptr)
    return false;
  if (regApp)
    RegisterApp(appName, obj->database());
  return SetTextXData(obj, appName, value);
}

bool qelSetXdata(AcDbObjectId id, const char* appName, const std::string& value, bool regApp) {
  if (regApp)
    RegisterApp(appName, id.database());
  AcDbObject* obj = nullptr;
  if (acdbOpenObject(obj, id, AcDb::kForWrite) != Acad::eOk)
    return false;
  AcDbOpened<AcDbObject> guard(obj);
  return SetTextXData(obj, appName, value);
}

bool qelSetXdata(const AcDbObjectIdArray& ids, const char* appName, const std::string& value, bool regApp) {
  if (regApp) {
    AcDbDatabase* db = nullptr;
    for (int i = 0; i < ids.length() && db == nullptr; ++i)
      db = ids[i].database();
    RegisterApp(appName, db);
  }
  bool all = true;
  for (int i = 0; i < ids.length(); ++i)
    all = qelSetXdata(ids[i], appName, value, false) && all;
  return all;
}

bool qelClearXdata(AcDbObjectId id, const char* appName) {
  if (appName == nullptr)
    return false;
  AcDbObject* obj = nullptr;
  if (acdbOpenObject(obj, id, AcDb::kForWrite) != Acad::eOk)
    return false;
  AcDbOpened<AcDbObject> guard(obj);
  resbuf* chain = acutBuildList(AcDb::kDxfRegAppName, appName, 0);
  const bool ok = chain != nullptr && obj->setXData(chain) == Acad::eOk;
  acutRelRb(chain);
  return ok;
}

resbuf* LinkResbuf(resbuf*& head, resbuf* chain) {
  if (chain == nullptr)
    return head;
  if (head == nullptr) {
    head = chain;
    return head;
  }
  // Linking a chain that shares items with the head's would close a loop: such a chain is left
  // as it is. It shares items exactly when it reaches the head's last item.
  resbuf* last = head;
  while (last->rbnext != nullptr)
    last = last->rbnext;
  for (const resbuf* rb = chain; rb; rb = rb->rbnext)
    if (rb == last)
      return head;
  last->rbnext = chain;
  return head;
}

int AddToResbuf(const std::string& text, resbuf*& head) {
  LinkResbuf(head, acutBuildList(AcDb::kDxfText, text.c_str(), 0));
  return 1;
}

int GetFromResbuf(std::string& out, const resbuf* item) {
  out.clear();
  if (item == nullptr || item->restype != AcDb::kDxfText)
    return 0;
  out = item->resval.rstring ? item->resval.rstring : "";
  return 1;
}

void EmptyArray(AcArray<AcGePoint3d>& items) { items.removeAll(); }
void EmptyArray(AcArray<int>& items) { items.removeAll(); }
void EmptyArray(AcDbObjectIdArray& items) { items.removeAll(); }
void EmptyArray(AcArray<double>& items) { items.removeAll(); }

void GetIdArrFromSS(AcDbObjectIdArray& ids, const ads_name ss) {
  ids.removeAll();
  std::int32_t length = 0;
  if (ss == nullptr || acedSSLength(ss, &length) != RTNORM)
    return;
  for (std::int32_t i = 0; i < length; ++i) {
    ads_name ent = {0, 0};
    AcDbObjectId id;
    if (acedSSName(ss, i, ent) == RTNORM && acdbGetObjectId(id, ent) == Acad::eOk)
      ids.append(id);
  }
}

bool GetIdArrFromGroupId(AcDbObjectIdArray& ids, AcDbObjectId groupId) {
  ids.removeAll();
  AcDbGroup* group = nullptr;
  if (acdbOpenObject(group, groupId, AcDb::kForRead) != Acad::eOk)
    return false;
  AcDbOpened<AcDbGroup> guard(group);
  group->allEntityIds(ids);
  return true;
}

bool GetGroupId(AcDbObjectId& id, const char* name) {
  AcDbDatabase* db = acdbWorkingDatabase();
  AcDbDictionary* groups = nullptr;
  if (name == nullptr || db == nullptr || db->getGroupDictionary(groups, AcDb::kForRead) != Acad::eOk)
    return false;
  AcDbOpened<AcDbDictionary> guard(groups);
  AcDbObjectId found;
  if (groups->getAt(name, found) != Acad::eOk)
    return false;
  id = found;
  return true;
}

bool AddGroupToDwg(const AcDbObjectIdArray& ids, const char* name) {
  AcDbDatabase* db = acdbWorkingDatabase();
  AcDbDictionary* groups = nullptr;
  if (name == nullptr || db == nullptr || db->getGroupDictionary(groups, AcDb::kForWrite) != Acad::eOk)
    return false;
  AcDbOpened<AcDbDictionary> dictGuard(groups);
  if (groups->has(name))
    return false;
  auto* group = new AcDbGroup();
  AcDbObjectId groupId;
  if (groups->setAt(name, group, groupId) != Acad::eOk) {
    delete group; // not taken by the drawing: still ours
    return false;
  }
  dictGuard.reset();
  AcDbOpened<AcDbGroup> groupGuard(group); // the dictionary left it open for write
  for (int i = 0; i < ids.length(); ++i)
    group->append(ids[i]);
  return true;
}

bool DeleteGroup(const char* name) {
  AcDbDatabase* db = acdbWorkingDatabase();
  AcDbDictionary* groups = nullptr;
  if (name == nullptr || db == nullptr || db->getGroupDictionary(groups, AcDb::kForWrite) != Acad::eOk)
    return false;
  AcDbOpened<AcDbDictionary> dictGuard(groups);
  AcDbObject* obj = nullptr;
  if (groups->getAt(name, obj, AcDb::kForWrite) != Acad::eOk)
    return false;
  AcDbOpened<AcDbObject> groupGuard(obj);
  AcDbGroup* group = AcDbGroup::cast(obj);
  if (group == nullptr)
    return false; // another kind of entry under that name: left alone
  // The entry goes before the group is erased: the dictionary no longer finds an erased entry, so
  // removing it afterwards would report a removal that did happen as a failure.
  if (groups->remove(name) != Acad::eOk)
    return false;
  group->clear();
  group->erase();
  return true;
}

int GetNamedDictSelfDictXrecord(const char* dictName, const char* key, resbuf*& out, AcDbDatabase* db) {
  out = nullptr;
  db = OrWorking(db);
  if (dictName == nullptr || key == nullptr || db == nullptr)
    return 0;
  AcDbDictionary* nod = nullptr;
  if (db->getNamedObjectsDictionary(nod, AcDb::kForRead) != Acad::eOk)
    return 0;
  AcDbOpened<AcDbDictionary> nodGuard(nod);
  AcDbObjectId subId;
  if (nod->getAt(dictName, subId) != Acad::eOk)
    return 0;
  AcDbDictionary* sub = nullptr;
  if (acdbOpenObject(sub, subId, AcDb::kForRead) != Acad::eOk)
    return 0;
  AcDbOpened<AcDbDictionary> subGuard(sub);
  nodGuard.reset();
  AcDbObjectId recId;
  if (sub->getAt(key, recId) != Acad::eOk)
    return 0;
  AcDbXrecord* rec = nullptr;
  if (acdbOpenObject(rec, recId, AcDb::kForRead) != Acad::eOk)
    return 0;
  AcDbOpened<AcDbXrecord> recGuard(rec);
  subGuard.reset();
  resbuf* chain = nullptr;
  if (rec->rbChain(&chain) != Acad::eOk) {
    acutRelRb(chain);
    return 0;
  }
  out = chain;
  return 1;
}

int SetNamedDictSelfDictXrecordNew(const char* dictName, const char* key, const resbuf* chain, AcDbDatabase* db) {
  db = OrWorking(db);
  if (dictName == nullptr || key == nullptr || db == nullptr)
    return 0;
  AcDbDictionary* nod = nullptr;
  if (db->getNamedObjectsDictionary(nod, AcDb::kForWrite) != Acad::eOk)
    return 0;
  AcDbOpened<AcDbDictionary> nodGuard(nod);
  AcDbDictionary* sub = nullptr;
  if (nod->has(dictName)) {
    AcDbObjectId subId;
    nod->getAt(dictName, subId);
    if (acdbOpenObject(sub, subId, AcDb::kForWrite) != Acad::eOk)
      return 0;
  } else {
    sub = new AcDbDictionary();
    if (nod->setAt(dictName, sub) != Acad::eOk) {
      delete sub;
      return 0;
    }
  }
  AcDbOpened<AcDbDictionary> subGuard(sub);
  nodGuard.reset();
  AcDbXrecord* rec = nullptr;
  bool made = false;
  if (sub->has(key)) {
    AcDbObjectId recId;
    sub->getAt(key, recId);
    if (acdbOpenObject(rec, recId, AcDb::kForWrite) != Acad::eOk)
      return 0;
  } else {
    rec = new AcDbXrecord();
    if (sub->setAt(key, rec) != Acad::eOk) {
      delete rec;
      return 0;
    }
    made = true;
  }
  AcDbOpened<AcDbXrecord> recGuard(rec);
  subGuard.reset();
  if (rec->setFromRbChain(chain) != Acad::eOk) {
    if (made)
      rec->erase(); // a record made only to hold a refused chain goes again
    return 0;
  }
  return 1;
}
