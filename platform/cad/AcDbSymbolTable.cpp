// AcDbSymbolTable.cpp - records by name.
#include "cad/AcDbSymbolTable.h"

#include "base/Text.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbObjectStub.h"

VESK_DB_DEFINE_ABSTRACT_MEMBERS(AcDbSymbolTable, AcDbObject)

AcDbSymbolTable::AcDbSymbolTable() = default;
AcDbSymbolTable::~AcDbSymbolTable() = default;

static const AcDbSymbolTableRecord* Record(AcDbObjectId id) {
  return id.isValid() ? static_cast<const AcDbSymbolTableRecord*>(id.stub()->object) : nullptr;
}

Acad::ErrorStatus AcDbSymbolTable::getAt(const char* name, AcDbObjectId& id, bool getErasedRecord) const {
  if (name == nullptr)
    return Acad::eInvalidInput;
  for (const AcDbObjectId& r : m_records) {
    const AcDbSymbolTableRecord* rec = Record(r);
    if (rec && (getErasedRecord || !rec->isErased()) && EqualsNoCase(rec->name(), name)) {
      id = r;
      return Acad::eOk;
    }
  }
  return Acad::eKeyNotFound;
}

Acad::ErrorStatus AcDbSymbolTable::getAt(const char* name, AcDbSymbolTableRecord*& rec, AcDb::OpenMode mode,
                                         bool openErasedRecord) const {
  rec = nullptr;
  AcDbObjectId id;
  const Acad::ErrorStatus es = getAt(name, id, openErasedRecord);
  return es != Acad::eOk ? es : acdbOpenObject(rec, id, mode, openErasedRecord);
}

bool AcDbSymbolTable::has(const char* name) const {
  AcDbObjectId id;
  return getAt(name, id) == Acad::eOk;
}

bool AcDbSymbolTable::has(AcDbObjectId id) const {
  for (const AcDbObjectId& r : m_records)
    if (r == id)
      return !id.isErased();
  return false;
}

Acad::ErrorStatus AcDbSymbolTable::add(AcDbSymbolTableRecord* rec) {
  AcDbObjectId id;
  return add(id, rec);
}

Acad::ErrorStatus AcDbSymbolTable::add(AcDbObjectId& id, AcDbSymbolTableRecord* rec) {
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (rec == nullptr)
    return Acad::eNullObjectPointer;
  if (rec->isDatabaseResident())
    return Acad::eAlreadyInDb;
  if (!rec->isKindOf(recordClass()))
    return Acad::eWrongObjectType;
  const Acad::ErrorStatus prep = prepareNewRecord(rec);
  if (prep != Acad::eOk)
    return prep;
  if (!AcDbSymbolTableRecord::isValidName(rec->name().c_str()))
    return Acad::eInvalidSymbolTableName;
  if (has(rec->name().c_str()))
    return Acad::eDuplicateRecordName;
  AcDbDatabase* db = database();
  if (db == nullptr)
    return Acad::eNotInDatabase;
  const Acad::ErrorStatus es = db->addAcDbObject(id, rec);
  if (es != Acad::eOk)
    return es;
  rec->m_ownerId = objectId();
  m_records.push_back(id);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTable::attachRecord(AcDbObjectId id) {
  if (!id.isValid() || !id.stub()->object->isKindOf(recordClass()))
    return Acad::eWrongObjectType;
  const auto* rec = Record(id);
  if (has(rec->name().c_str()))
    return Acad::eDuplicateRecordName;
  id.stub()->object->m_ownerId = objectId();
  m_records.push_back(id);
  return Acad::eOk;
}

std::vector<AcDbObjectId> AcDbSymbolTable::recordIds(bool includeErased) const {
  std::vector<AcDbObjectId> out;
  for (const AcDbObjectId& r : m_records)
    if (r.isValid() && (includeErased || !r.isErased()))
      out.push_back(r);
  return out;
}

void AcDbSymbolTable::ownedObjectIds(std::vector<AcDbObjectId>& ids) const {
  ids.insert(ids.end(), m_records.begin(), m_records.end());
}

Acad::ErrorStatus AcDbSymbolTable::newIterator(AcDbSymbolTableIterator*& it, bool atBeginning, bool skipDeleted) const {
  it = new AcDbSymbolTableIterator(recordIds(!skipDeleted), atBeginning);
  return Acad::eOk;
}
