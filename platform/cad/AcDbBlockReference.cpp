// AcDbBlockReference.cpp - block insertions.
#include "cad/AcDbBlockReference.h"

#include "cad/AcDbAttribute.h"
#include "cad/AcDbBlockTable.h"
#include "cad/AcDbBlockTableRecord.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbDwgFiler.h"
#include "cad/AcDbDxfFiler.h"
#include "cad/AcDbObjectStub.h"
#include "cad/DbDxfReader.h"
#include "cad/DbXform.h"

#include <cmath>

VESK_DB_DEFINE_MEMBERS(AcDbBlockReference, AcDbEntity, "INSERT")

AcDbBlockReference::AcDbBlockReference() = default;
AcDbBlockReference::AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId block)
    : m_block(block), m_pos(position) {}
AcDbBlockReference::~AcDbBlockReference() = default;

Acad::ErrorStatus AcDbBlockReference::setBlockTableRecord(AcDbObjectId block) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_block = block;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbBlockReference::setPosition(const AcGePoint3d& p) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_pos = p;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbBlockReference::setScaleFactors(const AcGePoint3d& s) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (s.x == 0.0 || s.y == 0.0 || s.z == 0.0)
    return Acad::eInvalidInput;
  m_scale = s;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbBlockReference::setRotation(double angle) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_rotation = angle;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbBlockReference::setNormal(const AcGeVector3d& n) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  return DbSetNormal(m_normal, n);
}

AcGeMatrix3d AcDbBlockReference::blockTransform() const {
  AcGePoint3d base;
  AcDbBlockTableRecord* rec = nullptr;
  if (acdbOpenObject(rec, m_block, AcDb::kForRead) == Acad::eOk) {
    base = rec->origin();
    rec->close();
  }
  // position (world) <- ECS of the normal <- rotation <- scale <- move base point to origin.
  const AcGePoint3d ecsPos = DbWorldToEcs(m_normal, m_pos);
  AcGeMatrix3d m = DbTranslation(-base.x, -base.y, -base.z);
  m = DbMatrixProduct(DbScaling(m_scale.x, m_scale.y, m_scale.z), m);
  m = DbMatrixProduct(DbRotationZ(m_rotation), m);
  m = DbMatrixProduct(DbTranslation(ecsPos.x, ecsPos.y, ecsPos.z), m);
  return DbMatrixProduct(DbEcsToWorld(m_normal), m);
}

Acad::ErrorStatus AcDbBlockReference::appendAttribute(AcDbObjectId& id, AcDbAttribute* attribute) {
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (attribute == nullptr)
    return Acad::eNullObjectPointer;
  if (attribute->isDatabaseResident())
    return Acad::eAlreadyInDb;
  AcDbDatabase* db = database();
  if (db == nullptr)
    return Acad::eNotInDatabase;
  const Acad::ErrorStatus es = db->addAcDbObject(id, attribute);
  if (es != Acad::eOk)
    return es;
  attribute->setOwnerId(objectId());
  m_attributes.push_back(id);
  return Acad::eOk;
}

std::vector<AcDbObjectId> AcDbBlockReference::attributeIds(bool includeErased) const {
  std::vector<AcDbObjectId> out;
  for (const AcDbObjectId& a : m_attributes)
    if (a.isValid() && (includeErased || !a.isErased()))
      out.push_back(a);
  return out;
}

void AcDbBlockReference::ownedObjectIds(std::vector<AcDbObjectId>& ids) const {
  ids.insert(ids.end(), m_attributes.begin(), m_attributes.end());
}

Acad::ErrorStatus AcDbBlockReference::attachAttribute(AcDbObjectId id) {
  if (!id.isValid() || !AcDbAttribute::cast(id.stub()->object))
    return Acad::eWrongObjectType;
  m_attributes.push_back(id);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::transformBy(const AcGeMatrix3d& xform) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  // The attributes go along: all of them open first, so that one that cannot be moved leaves the
  // insertion and the others where they are.
  std::vector<AcDbAttribute*> attributes;
  Acad::ErrorStatus es = Acad::eOk;
  for (const AcDbObjectId& a : attributeIds()) {
    AcDbAttribute* attribute = nullptr;
    es = acdbOpenObject(attribute, a, AcDb::kForWrite);
    if (es != Acad::eOk)
      break;
    attributes.push_back(attribute);
  }
  for (AcDbAttribute* attribute : attributes) {
    if (es == Acad::eOk)
      es = attribute->transformBy(xform);
    attribute->close();
  }
  if (es != Acad::eOk)
    return es;
  const AcGeVector3d xAxis =
      DbXformVector(xform, DbXformVector(DbEcsToWorld(m_normal), AcGeVector3d(std::cos(m_rotation), std::sin(m_rotation), 0)));
  const double s = DbXformScale(xform);
  m_pos = DbXformPoint(xform, m_pos);
  m_normal = DbNormalized(DbXformVector(xform, m_normal));
  m_scale = AcGePoint3d(m_scale.x * s, m_scale.y * s, m_scale.z * s);
  const AcGePoint3d local = DbWorldToEcs(m_normal, AcGePoint3d(xAxis.x, xAxis.y, xAxis.z));
  m_rotation = std::atan2(local.y, local.x);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::explode(AcDbVoidPtrArray& entitySet) const {
  AcDbBlockTableRecord* rec = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(rec, m_block, AcDb::kForRead);
  if (es != Acad::eOk)
    return es;
  const std::vector<AcDbObjectId> ids = rec->entityIds();
  rec->close();
  const AcGeMatrix3d m = blockTransform();
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk)
      continue;
    AcDbEntity* copy = ent->cloneEntity();
    ent->close();
    if (copy == nullptr)
      continue;
    copy->transformBy(m);
    entitySet.append(copy);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::getGeomExtents(AcDbExtents& extents) const {
  AcDbVoidPtrArray parts;
  if (explode(parts) != Acad::eOk)
    return Acad::eInvalidExtents;
  extents = AcDbExtents();
  bool any = false;
  for (void* p : parts) {
    auto* e = static_cast<AcDbEntity*>(p);
    AcDbExtents ext;
    if (e->getGeomExtents(ext) == Acad::eOk) {
      extents.addExt(ext);
      any = true;
    }
    delete e;
  }
  return any ? Acad::eOk : Acad::eInvalidExtents;
}

Acad::ErrorStatus AcDbBlockReference::dwgOutFields(AcDbDwgFiler* filer) const {
  AcDbEntity::dwgOutFields(filer);
  filer->writeHardPointerId(m_block);
  filer->writePoint3d(m_pos);
  filer->writePoint3d(m_scale);
  filer->writeDouble(m_rotation);
  filer->writeVector3d(m_normal);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbBlockReference::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->readHardPointerId(&m_block);
  filer->readPoint3d(&m_pos);
  filer->readPoint3d(&m_scale);
  filer->readDouble(&m_rotation);
  filer->readVector3d(&m_normal);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbBlockReference::dxfOutFields(AcDbDxfFiler* filer) const {
  AcDbEntity::dxfOutFields(filer);
  filer->writeSubclassMarker("AcDbBlockReference");
  std::string name;
  AcDbBlockTableRecord* rec = nullptr;
  if (acdbOpenObject(rec, m_block, AcDb::kForRead) == Acad::eOk) {
    name = rec->name();
    rec->close();
  }
  filer->writeString(2, name);
  filer->writePoint3d(10, m_pos);
  filer->writeDouble(41, m_scale.x);
  filer->writeDouble(42, m_scale.y);
  filer->writeDouble(43, m_scale.z);
  filer->writeDouble(50, m_rotation);
  return filer->writeVector3d(210, m_normal);
}

Acad::ErrorStatus AcDbBlockReference::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  DbDxfReader r(filer);
  if (!r.marker("AcDbBlockReference"))
    return filer->filerStatus();
  std::string name;
  r.opt(2, name);
  r.opt(10, m_pos);
  r.opt(41, m_scale.x);
  r.opt(42, m_scale.y);
  r.opt(43, m_scale.z);
  r.opt(50, m_rotation);
  r.opt(210, m_normal);
  if (r.status() != Acad::eOk)
    return r.status();
  if (m_scale.x == 0.0 || m_scale.y == 0.0 || m_scale.z == 0.0)
    return filer->setError(Acad::eInvalidInput, "a scale factor is 0");
  m_block.setNull();
  if (AcDbDatabase* db = filer->database()) {
    AcDbBlockTable* bt = nullptr;
    if (db->getBlockTable(bt, AcDb::kForRead) == Acad::eOk) {
      bt->AcDbSymbolTable::getAt(name.c_str(), m_block);
      bt->close();
    }
    if (m_block.isNull())
      return filer->setError(Acad::eKeyNotFound, "unknown block \"%s\"", name.c_str());
  }
  return Acad::eOk;
}
