// EdEntityWalk.cpp - the entity after an entity.
#include "cad/EdEntityWalk.h"

#include "cad/AcDbBlockReference.h"
#include "cad/AcDbBlockTableRecord.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbEntity.h"

#include <algorithm>
#include <vector>

namespace {

// The entity after `id` (null for the first) in `block`.
AcDbObjectId InBlockAfter(AcDbObjectId block, AcDbObjectId id) {
  AcDbObjectId next;
  AcDbBlockTableRecord* rec = nullptr;
  if (acdbOpenObject(rec, block, AcDb::kForRead) == Acad::eOk) {
    next = rec->entityAfter(id);
    rec->close();
  }
  return next;
}

// The first attribute of `ids` after `id` (null for the first) that is not erased.
AcDbObjectId AttributeAfter(const std::vector<AcDbObjectId>& ids, AcDbObjectId id) {
  auto at = ids.begin();
  if (!id.isNull()) {
    at = std::find(ids.begin(), ids.end(), id);
    if (at == ids.end())
      return AcDbObjectId();
    ++at;
  }
  for (; at != ids.end(); ++at)
    if (!at->isErased())
      return *at;
  return AcDbObjectId();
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
    return Give(InBlockAfter(db->modelSpaceId(), AcDbObjectId()), next);
  }
  AcDbObjectId id;
  if (acdbGetObjectId(id, entity) != Acad::eOk)
    return RTERROR;
  // An erased entity still has its place: the walk goes on from there.
  AcDbEntity* ent = nullptr;
  if (acdbOpenObject(ent, id, AcDb::kForRead, true) != Acad::eOk)
    return RTERROR;
  const AcDbObjectId owner = ent->ownerId();
  ent->close();
  AcDbBlockReference* ref = nullptr;
  if (acdbOpenObject(ref, id, AcDb::kForRead, true) == Acad::eOk) {
    const AcDbObjectId first = AttributeAfter(ref->attributeIds(true), AcDbObjectId());
    ref->close();
    if (!first.isNull())
      return Give(first, next);
  } else if (acdbOpenObject(ref, owner, AcDb::kForRead, true) == Acad::eOk) {
    // An attribute: the next one of its insertion, or after the last the entity after the insertion.
    const AcDbObjectId following = AttributeAfter(ref->attributeIds(true), id);
    const AcDbObjectId block = ref->ownerId();
    ref->close();
    if (!following.isNull())
      return Give(following, next);
    return Give(InBlockAfter(block, owner), next);
  }
  return Give(InBlockAfter(owner, id), next);
}
