// AcDbObject.cpp - open state, erasure, extended data and extension dictionaries of objects.
#include "cad/AcDbObject.h"

#include "base/Text.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbDictionary.h"
#include "cad/AcDbObjectStub.h"
#include "cad/AcDbRegAppTable.h"
#include "cad/AcutResbuf.h"

#include <climits>

VESK_DB_DEFINE_MEMBERS(AcDbObject, AcRxObject, "")

AcDbObject::AcDbObject() = default;
AcDbObject::~AcDbObject() {
  // Deleting a resident object is a caller's fault; its id then names nothing (ePermanentlyErased)
  // instead of freed memory.
  if (DbIsLiveStub(m_id.stub()) && m_id.stub()->object == this)
    m_id.stub()->object = nullptr;
}

AcDbHandle AcDbObject::getAcDbHandle() const { return m_id.handle(); }

AcDbDatabase* AcDbObject::database() const { return m_id.database(); }

const char* AcDbObject::fileClassName() const { return isA() ? isA()->name() : "AcDbObject"; }

void AcDbObject::ownedObjectIds(std::vector<AcDbObjectId>&) const {}

Acad::ErrorStatus AcDbObject::setOwnerId(AcDbObjectId owner) {
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (owner == m_id && !owner.isNull())
    return Acad::eSelfReference;
  m_ownerId = owner;
  return Acad::eOk;
}

bool AcDbObject::isReadEnabled() const { return !isDatabaseResident() || m_readers > 0 || m_writer; }

bool AcDbObject::isWriteEnabled() const { return !isDatabaseResident() || m_writer; }

Acad::ErrorStatus AcDbObject::close() {
  if (!isDatabaseResident())
    return Acad::eOk;
  if (m_writer) {
    const Acad::ErrorStatus es = subClose();
    m_writer = false;
    if (AcDbDatabase* db = database()) {
      if (db->m_dbmod < INT_MAX)
        ++db->m_dbmod; // one change of the drawing
      db->noteChanged(m_id.stub());
    }
    return es;
  }
  if (m_readers > 0)
    --m_readers;
  else if (m_notify)
    m_notify = false;
  else
    return Acad::eNotOpenForRead;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::upgradeOpen() {
  if (!isDatabaseResident() || m_writer)
    return Acad::eWasOpenForWrite;
  if (m_readers == 0)
    return Acad::eNotOpenForRead;
  if (m_readers > 1)
    return Acad::eHadMultipleReaders;
  m_readers = 0;
  m_writer = true;
  if (AcDbDatabase* db = database())
    db->noteChanged(m_id.stub());
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::downgradeOpen() {
  if (!isDatabaseResident() || !m_writer)
    return Acad::eNotOpenForWrite;
  m_writer = false;
  m_readers = 1;
  return Acad::eOk;
}

void AcDbObject::setErasedTree(bool erasing) {
  m_erased = erasing;
  std::vector<AcDbObjectId> owned;
  ownedObjectIds(owned);
  if (!m_xdict.isNull())
    owned.push_back(m_xdict);
  for (const AcDbObjectId& id : owned)
    if (id.isValid()) {
      AcDbObject* child = id.stub()->object;
      if (child->m_ownerId == m_id)
        child->setErasedTree(erasing);
    }
}

Acad::ErrorStatus AcDbObject::erase(bool erasing) {
  if (!isDatabaseResident())
    return Acad::eNotInDatabase;
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (erasing == m_erased)
    return erasing ? Acad::eWasErased : Acad::eWasNotErased;
  const Acad::ErrorStatus es = subErase(erasing);
  if (es != Acad::eOk)
    return es;
  setErasedTree(erasing);
  return Acad::eOk;
}

resbuf* AcDbObject::xData(const char* regappName) const {
  std::vector<AcDbResValue> items;
  for (const auto& [app, values] : m_xdata) {
    if (regappName != nullptr && !EqualsNoCase(app, regappName))
      continue;
    items.push_back(AcDbResValue::text(AcDb::kDxfRegAppName, app));
    items.insert(items.end(), values.begin(), values.end());
  }
  return AcDbResValue::toChain(items);
}

// Item codes allowed in extended data after the application name.
static bool IsXDataItemCode(int code) {
  return (code >= 1000 && code <= 1005 && code != 1001) || (code >= 1010 && code <= 1013) ||
         (code >= 1040 && code <= 1042) || code == 1070 || code == 1071;
}

Acad::ErrorStatus AcDbObject::setXDataItems(const std::string& app, std::vector<AcDbResValue> items) {
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (app.empty())
    return Acad::eInvalidInput;
  for (const auto& v : items)
    if (!IsXDataItemCode(v.code()))
      return Acad::eInvalidResBuf;
  if (AcDbDatabase* db = database()) {
    AcDbRegAppTable* table = nullptr;
    if (db->getRegAppTable(table, AcDb::kForRead) != Acad::eOk)
      return Acad::eRegappIdNotFound;
    const bool known = table->has(app.c_str());
    table->close();
    if (!known)
      return Acad::eRegappIdNotFound;
  }
  for (auto it = m_xdata.begin(); it != m_xdata.end(); ++it)
    if (EqualsNoCase(it->first, app)) {
      if (items.empty())
        m_xdata.erase(it);
      else
        it->second = std::move(items);
      return Acad::eOk;
    }
  if (!items.empty())
    m_xdata.emplace_back(app, std::move(items));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::setXData(const resbuf* xdata) {
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  std::vector<AcDbResValue> items;
  if (xdata == nullptr || !AcDbResValue::fromChain(xdata, items))
    return Acad::eInvalidResBuf;
  if (items.empty() || items.front().code() != AcDb::kDxfRegAppName)
    return Acad::eInvalidResBuf;
  // Check the whole chain before changing anything.
  std::vector<std::pair<std::string, std::vector<AcDbResValue>>> groups;
  for (auto& v : items) {
    if (v.code() == AcDb::kDxfRegAppName) {
      if (v.textValue().empty())
        return Acad::eInvalidResBuf;
      groups.emplace_back(v.textValue(), std::vector<AcDbResValue>());
    } else if (!IsXDataItemCode(v.code())) {
      return Acad::eInvalidResBuf;
    } else {
      groups.back().second.push_back(std::move(v));
    }
  }
  if (AcDbDatabase* db = database()) {
    AcDbRegAppTable* table = nullptr;
    if (db->getRegAppTable(table, AcDb::kForRead) != Acad::eOk)
      return Acad::eRegappIdNotFound;
    bool known = true;
    for (const auto& g : groups)
      known = known && table->has(g.first.c_str());
    table->close();
    if (!known)
      return Acad::eRegappIdNotFound;
  }
  for (auto& g : groups) {
    const Acad::ErrorStatus es = setXDataItems(g.first, std::move(g.second));
    if (es != Acad::eOk)
      return es;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::createExtensionDictionary() {
  if (!isDatabaseResident())
    return Acad::eNotInDatabase;
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (!m_xdict.isNull() && m_xdict.isValid() && !m_xdict.isErased())
    return Acad::eAlreadyInDb;
  auto* dict = new AcDbDictionary();
  AcDbObjectId id;
  const Acad::ErrorStatus es = database()->addAcDbObject(id, dict);
  if (es != Acad::eOk) {
    delete dict;
    return es;
  }
  dict->setOwnerId(m_id);
  dict->close();
  m_xdict = id;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::releaseExtensionDictionary() {
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (m_xdict.isNull())
    return Acad::eKeyNotFound;
  AcDbDictionary* dict = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(dict, m_xdict, AcDb::kForWrite);
  if (es != Acad::eOk)
    return es;
  if (dict->numEntries() != 0) {
    dict->close();
    return Acad::eObjectIsReferenced;
  }
  dict->erase();
  dict->close();
  m_xdict.setNull();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::dwgInFields(AcDbDwgFiler*) { return Acad::eOk; }
Acad::ErrorStatus AcDbObject::dwgOutFields(AcDbDwgFiler*) const { return Acad::eOk; }
Acad::ErrorStatus AcDbObject::dxfInFields(AcDbDxfFiler*) { return Acad::eOk; }
Acad::ErrorStatus AcDbObject::dxfOutFields(AcDbDxfFiler*) const { return Acad::eOk; }

Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased) {
  obj = nullptr;
  if (id.isNull())
    return Acad::eNullObjectId;
  AcDbDatabase* db = id.database();
  if (db == nullptr)
    return Acad::ePermanentlyErased;
  return db->openObject(obj, id, mode, openErased);
}

Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& id, const ads_name name) {
  id = AcDbObjectId::fromToken(name[0]);
  return id.isNull() ? Acad::eInvalidInput : Acad::eOk;
}

Acad::ErrorStatus acdbGetAdsName(ads_name name, AcDbObjectId id) {
  name[0] = id.asToken();
  name[1] = 0;
  return id.isValid() ? Acad::eOk : Acad::eInvalidInput;
}
