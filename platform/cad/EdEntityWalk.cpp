// EdEntityWalk.cpp - the entity after an entity.
#include "cad/EdEntityWalk.h"

#include "cad/AcDbBlockReference.h"
#include "cad/AcDbBlockTableRecord.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbEntity.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<AcDbObjectId> BlockEntities(AcDbObjectId block) {
  std::vector<AcDbObjectId> ids;
  AcDbBlockTableRecord* rec = nullptr;
  if (acdbOpenObject(rec, block, AcDb::kForRead) == Acad::eOk) {
    ids = rec->entityIds(false);
    rec->close();
  }
  return ids;
}

std::vector<AcDbObjectId> Attributes(AcDbObjectId insert) {
  std::vector<AcDbObjectId> ids;
  AcDbBlockReference* ref = nullptr;
  if (acdbOpenObject(ref, insert, AcDb::kForRead) == Acad::eOk) {
    ids = ref->attributeIds(false);
    ref->close();
  }
  return ids;
}

// The entity after `id` in `ids`; null at the end or when `id` is not there.
AcDbObjectId After(const std::vector<AcDbObjectId>& ids, AcDbObjectId id) {
  const auto at = std::find(ids.begin(), ids.end(), id);
  return at == ids.end() || at + 1 == ids.end() ? AcDbObjectId() : *(at + 1);
}

int Give(AcDbObjectId id, ads_name next) {
  if (id.isNull())
    return RTERROR;
  return acdbGetAdsName(next, id) == Acad::eOk ? RTNORM : RTERROR;
}

} // namespace

int acdbEntNext(const ads_name entity, ads_name next) {
  if (next == nullptr)
    return RTERROR;
  if (entity == nullptr || entity[0] == 0) {
    AcDbDatabase* db = acdbWorkingDatabase();
    if (db == nullptr)
      return RTERROR;
    const std::vector<AcDbObjectId> ids = BlockEntities(db->modelSpaceId());
    return Give(ids.empty() ? AcDbObjectId() : ids.front(), next);
  }
  AcDbObjectId id;
  if (acdbGetObjectId(id, entity) != Acad::eOk)
    return RTERROR;
  AcDbEntity* ent = nullptr;
  if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk)
    return RTERROR;
  const AcDbObjectId owner = ent->ownerId();
  const bool isInsert = AcDbBlockReference::cast(ent) != nullptr;
  ent->close();
  if (isInsert) {
    const std::vector<AcDbObjectId> attributes = Attributes(id);
    if (!attributes.empty())
      return Give(attributes.front(), next);
  }
  AcDbBlockReference* ref = nullptr;
  if (acdbOpenObject(ref, owner, AcDb::kForRead) == Acad::eOk) {
    // An attribute: the next one of its insertion, or after the last the entity after the insertion.
    const std::vector<AcDbObjectId> attributes = ref->attributeIds(false);
    const AcDbObjectId block = ref->ownerId();
    ref->close();
    const AcDbObjectId following = After(attributes, id);
    if (!following.isNull())
      return Give(following, next);
    return Give(After(BlockEntities(block), owner), next);
  }
  return Give(After(BlockEntities(owner), id), next);
}
