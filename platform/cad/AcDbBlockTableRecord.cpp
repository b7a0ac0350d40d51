// AcDbBlockTableRecord.cpp - blocks and their entities.
#include "cad/AcDbBlockTableRecord.h"

#include "base/Text.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbDwgFiler.h"
#include "cad/AcDbDxfFiler.h"
#include "cad/AcDbEntity.h"
#include "cad/AcDbObjectStub.h"
#include "cad/DbDxfReader.h"

VESK_DB_DEFINE_MEMBERS(AcDbBlockTableRecord, AcDbSymbolTableRecord, "BLOCK_RECORD")

AcDbBlockTableRecord::AcDbBlockTableRecord() = default;
AcDbBlockTableRecord::~AcDbBlockTableRecord() = default;

bool AcDbBlockTableRecord::isAnonymous() const { return StartsWithNoCase(name(), "*U"); }

bool AcDbBlockTableRecord::isLayout() const {
  return EqualsNoCase(name(), "*Model_Space") || StartsWithNoCase(name(), "*Paper_Space");
}

Acad::ErrorStatus AcDbBlockTableRecord::setOrigin(const AcGePoint3d& p) {
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_origin = p;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbEntity* entity) {
  AcDbObjectId id;
  return appendAcDbEntity(id, entity);
}

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbObjectId& id, AcDbEntity* entity) {
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (entity == nullptr)
    return Acad::eNullObjectPointer;
  if (entity->isDatabaseResident())
    return Acad::eAlreadyInDb;
  AcDbDatabase* db = database();
  if (db == nullptr)
    return Acad::eNotInDatabase;
  const Acad::ErrorStatus es = db->addAcDbObject(id, entity);
  if (es != Acad::eOk)
    return es;
  entity->m_ownerId = objectId();
  m_positions[id] = m_entities.size();
  m_entities.push_back(id);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::attachEntity(AcDbObjectId id) {
  if (!id.isValid() || !id.stub()->object->isKindOf(AcDbEntity::desc()))
    return Acad::eWrongObjectType;
  id.stub()->object->m_ownerId = objectId();
  m_positions[id] = m_entities.size();
  m_entities.push_back(id);
  if (AcDbDatabase* db = database())
    db->noteChanged(id.stub());
  return Acad::eOk;
}

std::vector<AcDbObjectId> AcDbBlockTableRecord::entityIds(bool includeErased) const {
  std::vector<AcDbObjectId> out;
  for (const AcDbObjectId& e : m_entities)
    if (e.isValid() && (includeErased || !e.isErased()))
      out.push_back(e);
  return out;
}

AcDbObjectId AcDbBlockTableRecord::entityAfter(AcDbObjectId id) const {
  std::size_t at = 0;
  if (!id.isNull()) {
    const auto found = m_positions.find(id);
    if (found == m_positions.end())
      return AcDbObjectId();
    at = found->second + 1;
  }
  for (; at < m_entities.size(); ++at)
    if (m_entities[at].isValid() && !m_entities[at].isErased())
      return m_entities[at];
  return AcDbObjectId();
}

void AcDbBlockTableRecord::ownedObjectIds(std::vector<AcDbObjectId>& ids) const {
  ids.insert(ids.end(), m_entities.begin(), m_entities.end());
}

Acad::ErrorStatus AcDbBlockTableRecord::newIterator(AcDbBlockTableRecordIterator*& it, bool atBeginning,
                                                    bool skipDeleted) const {
  it = new AcDbBlockTableRecordIterator(entityIds(!skipDeleted), atBeginning);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntity(AcDbEntity*& ent, AcDb::OpenMode mode,
                                                          bool openErased) const {
  ent = nullptr;
  if (done())
    return Acad::eOutOfRange;
  return acdbOpenObject(ent, m_ids[m_pos], mode, openErased);
}

Acad::ErrorStatus AcDbBlockTableRecord::dwgOutFields(AcDbDwgFiler* filer) const {
  AcDbSymbolTableRecord::dwgOutFields(filer);
  filer->writePoint3d(m_origin);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbBlockTableRecord::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgInFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->readPoint3d(&m_origin);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbBlockTableRecord::dxfOutFields(AcDbDxfFiler* filer) const {
  AcDbSymbolTableRecord::dxfOutFields(filer);
  return filer->writePoint3d(AcDb::kDxfXCoord, m_origin);
}

Acad::ErrorStatus AcDbBlockTableRecord::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  DbDxfReader r(filer);
  r.opt(AcDb::kDxfXCoord, m_origin);
  return r.status();
}
