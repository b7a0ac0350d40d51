// AcDbGroup.cpp - entity groups.
#include "cad/AcDbGroup.h"

#include "cad/AcDbDictionary.h"
#include "cad/AcDbDwgFiler.h"
#include "cad/AcDbDxfFiler.h"
#include "cad/AcDbEntity.h"
#include "cad/AcDbObjectStub.h"
#include "cad/DbDxfReader.h"

#include <algorithm>

VESK_DB_DEFINE_MEMBERS(AcDbGroup, AcDbObject, "GROUP")

AcDbGroup::AcDbGroup() = default;
AcDbGroup::AcDbGroup(const char* description, bool selectable)
    : m_description(description ? description : ""), m_selectable(selectable) {}
AcDbGroup::~AcDbGroup() = default;

Acad::ErrorStatus AcDbGroup::setDescription(const char* text) {
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_description = text ? text : "";
  return Acad::eOk;
}

Acad::ErrorStatus AcDbGroup::setSelectable(bool selectable) {
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_selectable = selectable;
  return Acad::eOk;
}

std::string AcDbGroup::name() const {
  std::string key;
  AcDbDictionary* dict = nullptr;
  if (acdbOpenObject(dict, ownerId(), AcDb::kForRead) == Acad::eOk) {
    dict->nameAt(objectId(), key);
    dict->close();
  }
  return key;
}

Acad::ErrorStatus AcDbGroup::append(AcDbObjectId id) {
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (id.isNull())
    return Acad::eNullObjectId;
  if (!id.isValid() || (database() && id.database() != database()))
    return Acad::eWrongDatabase;
  if (!id.stub()->object->isKindOf(AcDbEntity::desc()))
    return Acad::eWrongObjectType;
  if (has(id))
    return Acad::eAlreadyInDb;
  m_ids.push_back(id);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbGroup::append(const AcDbObjectIdArray& ids) {
  for (const AcDbObjectId& id : ids) {
    const Acad::ErrorStatus es = append(id);
    if (es != Acad::eOk)
      return es;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbGroup::remove(AcDbObjectId id) {
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  auto it = std::find(m_ids.begin(), m_ids.end(), id);
  if (it == m_ids.end())
    return Acad::eKeyNotFound;
  m_ids.erase(it);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbGroup::clear() {
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_ids.clear();
  return Acad::eOk;
}

bool AcDbGroup::has(AcDbObjectId id) const { return std::find(m_ids.begin(), m_ids.end(), id) != m_ids.end(); }

int AcDbGroup::allEntityIds(AcDbObjectIdArray& ids) const {
  int n = 0;
  for (const AcDbObjectId& id : m_ids)
    if (id.isValid() && !id.isErased()) {
      ids.append(id);
      ++n;
    }
  return n;
}

int AcDbGroup::numEntities() const {
  AcDbObjectIdArray ids;
  return allEntityIds(ids);
}

Acad::ErrorStatus AcDbGroup::dwgOutFields(AcDbDwgFiler* filer) const {
  AcDbObject::dwgOutFields(filer);
  filer->writeString(m_description);
  filer->writeBool(m_unnamed);
  filer->writeBool(m_selectable);
  filer->writeUInt32(static_cast<Adesk::UInt32>(m_ids.size()));
  for (const AcDbObjectId& id : m_ids)
    filer->writeHardPointerId(id);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbGroup::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->readString(m_description);
  filer->readBool(&m_unnamed);
  filer->readBool(&m_selectable);
  Adesk::UInt32 n = 0;
  filer->readUInt32(&n);
  std::vector<AcDbObjectId> ids;
  for (Adesk::UInt32 i = 0; i < n && filer->filerStatus() == Acad::eOk; ++i) {
    AcDbObjectId id;
    filer->readHardPointerId(&id);
    ids.push_back(id);
  }
  if (filer->filerStatus() == Acad::eOk)
    m_ids = std::move(ids);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbGroup::dxfOutFields(AcDbDxfFiler* filer) const {
  AcDbObject::dxfOutFields(filer);
  filer->writeSubclassMarker("AcDbGroup");
  filer->writeString(300, m_description);
  filer->writeInt16(70, m_unnamed ? 1 : 0);
  filer->writeInt16(71, m_selectable ? 1 : 0);
  for (const AcDbObjectId& id : m_ids)
    if (id.isValid() && !id.isErased())
      filer->writeObjectId(AcDb::kDxfHardPointerId, id);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbGroup::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  DbDxfReader r(filer);
  if (!r.marker("AcDbGroup"))
    return filer->filerStatus();
  Adesk::Int16 unnamed = 0, selectable = 1;
  r.opt(300, m_description);
  r.opt(70, unnamed);
  r.opt(71, selectable);
  std::vector<AcDbObjectId> ids;
  AcDbObjectId id;
  while (r.opt(AcDb::kDxfHardPointerId, id))
    if (!id.isNull())
      ids.push_back(id);
  m_unnamed = unnamed != 0;
  m_selectable = selectable != 0;
  m_ids = std::move(ids);
  return r.status();
}
