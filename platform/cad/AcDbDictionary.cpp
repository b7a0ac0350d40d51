// AcDbDictionary.cpp - keyed ownership of objects.
#include "cad/AcDbDictionary.h"

#include "base/Text.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbDwgFiler.h"
#include "cad/AcDbDxfFiler.h"
#include "cad/AcDbObjectStub.h"

VESK_DB_DEFINE_MEMBERS(AcDbDictionary, AcDbObject, "DICTIONARY")

bool AcDbDictionary::KeyLess::operator()(const std::string& a, const std::string& b) const {
  return CompareNoCase(a, b) < 0;
}

AcDbDictionary::AcDbDictionary() = default;
AcDbDictionary::~AcDbDictionary() = default;

static bool IsLive(AcDbObjectId id) { return id.isValid() && !id.isErased(); }

Acad::ErrorStatus AcDbDictionary::getAt(const char* key, AcDbObjectId& id) const {
  if (key == nullptr)
    return Acad::eInvalidKey;
  auto it = m_entries.find(key);
  if (it == m_entries.end() || !IsLive(it->second))
    return Acad::eKeyNotFound;
  id = it->second;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::getAt(const char* key, AcDbObject*& obj, AcDb::OpenMode mode) const {
  obj = nullptr;
  AcDbObjectId id;
  const Acad::ErrorStatus es = getAt(key, id);
  return es != Acad::eOk ? es : acdbOpenAcDbObject(obj, id, mode);
}

Acad::ErrorStatus AcDbDictionary::nameAt(AcDbObjectId id, std::string& key) const {
  for (const auto& [k, v] : m_entries)
    if (v == id && IsLive(v)) {
      key = k;
      return Acad::eOk;
    }
  return Acad::eKeyNotFound;
}

bool AcDbDictionary::has(const char* key) const {
  AcDbObjectId id;
  return getAt(key, id) == Acad::eOk;
}

bool AcDbDictionary::has(AcDbObjectId id) const {
  std::string key;
  return nameAt(id, key) == Acad::eOk;
}

int AcDbDictionary::numEntries() const { return static_cast<int>(entries().size()); }

std::vector<std::pair<std::string, AcDbObjectId>> AcDbDictionary::entries() const {
  std::vector<std::pair<std::string, AcDbObjectId>> out;
  for (const auto& [k, v] : m_entries)
    if (IsLive(v))
      out.emplace_back(k, v);
  return out;
}

void AcDbDictionary::ownedObjectIds(std::vector<AcDbObjectId>& ids) const {
  for (const auto& [k, v] : m_entries)
    ids.push_back(v);
}

Acad::ErrorStatus AcDbDictionary::setAt(const char* key, AcDbObject* value) {
  AcDbObjectId id;
  return setAt(key, value, id);
}

Acad::ErrorStatus AcDbDictionary::setAt(const char* key, AcDbObject* value, AcDbObjectId& id) {
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (key == nullptr || *key == '\0')
    return Acad::eInvalidKey;
  if (value == nullptr)
    return Acad::eNullObjectPointer;
  AcDbDatabase* db = database();
  if (db == nullptr)
    return Acad::eNotInDatabase;
  if (value == this)
    return Acad::eSelfReference;
  if (value->isDatabaseResident()) {
    if (value->database() != db)
      return Acad::eWrongDatabase;
    if (!value->ownerId().isNull() && value->ownerId() != objectId())
      return Acad::eAlreadyInDb;
  } else {
    const Acad::ErrorStatus es = db->addAcDbObject(id, value);
    if (es != Acad::eOk)
      return es;
  }
  auto it = m_entries.find(key);
  if (it != m_entries.end()) {
    AcDbObjectId old = it->second;
    m_entries.erase(it);
    if (old != value->objectId() && old.isValid()) {
      AcDbObject* o = old.stub()->object;
      if (!o->isErased())
        o->setErasedTree(true);
      o->m_ownerId.setNull();
    }
  }
  m_entries.emplace(key, value->objectId());
  value->m_ownerId = objectId();
  id = value->objectId();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::attachEntry(const std::string& key, AcDbObjectId id) {
  if (key.empty())
    return Acad::eInvalidKey;
  if (m_entries.count(key))
    return Acad::eDuplicateKey;
  m_entries.emplace(key, id);
  if (id.isValid())
    id.stub()->object->m_ownerId = objectId();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::remove(const char* key) {
  AcDbObjectId id;
  return remove(key, id);
}

Acad::ErrorStatus AcDbDictionary::remove(const char* key, AcDbObjectId& id) {
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (key == nullptr)
    return Acad::eInvalidKey;
  auto it = m_entries.find(key);
  if (it == m_entries.end() || !IsLive(it->second))
    return Acad::eKeyNotFound;
  id = it->second;
  m_entries.erase(it);
  if (id.isValid() && id.stub()->object->m_ownerId == objectId())
    id.stub()->object->m_ownerId.setNull();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::remove(AcDbObjectId id) {
  std::string key;
  const Acad::ErrorStatus es = nameAt(id, key);
  return es != Acad::eOk ? es : remove(key.c_str());
}

Acad::ErrorStatus AcDbDictionary::setName(const char* oldKey, const char* newKey) {
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (newKey == nullptr || *newKey == '\0')
    return Acad::eInvalidKey;
  AcDbObjectId id;
  Acad::ErrorStatus es = getAt(oldKey, id);
  if (es != Acad::eOk)
    return es;
  if (!EqualsNoCase(oldKey, newKey) && has(newKey))
    return Acad::eDuplicateKey;
  m_entries.erase(oldKey);
  m_entries.erase(newKey); // an erased entry under the new key goes
  m_entries.emplace(newKey, id);
  return Acad::eOk;
}

AcDbDictionaryIterator* AcDbDictionary::newIterator() const { return new AcDbDictionaryIterator(entries()); }

// A dictionary's entries travel with the drawing file's structure and are not filed here. The
// DWG form (used for copies) files the key/id pairs.
Acad::ErrorStatus AcDbDictionary::dwgOutFields(AcDbDwgFiler* filer) const {
  AcDbObject::dwgOutFields(filer);
  const auto live = entries();
  filer->writeUInt32(static_cast<Adesk::UInt32>(live.size()));
  for (const auto& [k, v] : live) {
    filer->writeString(k);
    filer->writeSoftOwnershipId(v);
  }
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbDictionary::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
  if (es != Acad::eOk)
    return es;
  Adesk::UInt32 n = 0;
  if (filer->readUInt32(&n) != Acad::eOk)
    return filer->filerStatus();
  std::map<std::string, AcDbObjectId, KeyLess> entries;
  for (Adesk::UInt32 i = 0; i < n; ++i) {
    std::string k;
    AcDbObjectId v;
    filer->readString(k);
    if (filer->readSoftOwnershipId(&v) != Acad::eOk)
      return filer->filerStatus();
    entries[k] = v;
  }
  m_entries = std::move(entries);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbDictionary::dxfOutFields(AcDbDxfFiler* filer) const {
  AcDbObject::dxfOutFields(filer);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbDictionary::dxfInFields(AcDbDxfFiler* filer) { return AcDbObject::dxfInFields(filer); }
