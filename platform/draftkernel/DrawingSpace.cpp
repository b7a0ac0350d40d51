// DrawingSpace.cpp - adding entities and blocks, finding entities by DXF name.
#include "draftkernel/DrawingSpace.h"

#include "base/Text.h"
#include "cad/AcDbBlockTable.h"
#include "cad/AcDbBlockTableRecord.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbEntity.h"

namespace {
AcDbDatabase* Db(AcDbDatabase* db) { return db != nullptr ? db : acdbWorkingDatabase(); }
} // namespace

AcDbObjectId AddToModelSpace(AcDbEntity* ent, int close, AcDbDatabase* db) {
  db = Db(db);
  AcDbObjectId id;
  if (db == nullptr || ent == nullptr || ent->isDatabaseResident())
    return id;
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk)
    return id;
  if (ms->appendAcDbEntity(id, ent) == Acad::eOk) {
    if (close == 1)
      ent->close();
  } else {
    id = AcDbObjectId();
  }
  ms->close();
  return id;
}

AcDbObjectId AddToCurrentSpace(AcDbEntity* ent, int close, AcDbDatabase* db) { return AddToModelSpace(ent, close, db); }

AcDbObjectId AddBlock(AcDbBlockTableRecord* rec, int close, AcDbDatabase* db) {
  db = Db(db);
  AcDbObjectId id;
  if (db == nullptr || rec == nullptr || rec->isDatabaseResident())
    return id;
  AcDbBlockTable* bt = nullptr;
  if (db->getBlockTable(bt, AcDb::kForWrite) != Acad::eOk)
    return id;
  if (bt->add(id, rec) == Acad::eOk) {
    if (close == 1)
      rec->close();
  } else {
    id = AcDbObjectId();
  }
  bt->close();
  return id;
}

int GetEntByDxf(const char* dxfName, std::vector<AcDbObjectId>& ids, int flag, AcDbDatabase* db) {
  ids.clear();
  db = Db(db);
  if (db == nullptr || dxfName == nullptr)
    return 0;
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk)
    return 0;
  const std::vector<AcDbObjectId> all = ms->entityIds(flag == 1);
  ms->close();
  for (AcDbObjectId id : all) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead, flag == 1) != Acad::eOk)
      continue;
    if (EqualsNoCase(ent->isA()->dxfName(), dxfName))
      ids.push_back(id);
    ent->close();
  }
  return static_cast<int>(ids.size());
}

bool GetEntityFromDatabase(std::vector<AcDbObjectId>& ids, AcDbDatabase* db) {
  ids.clear();
  db = Db(db);
  if (db == nullptr)
    return false;
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk)
    return false;
  ids = ms->entityIds(false);
  ms->close();
  return true;
}
