// DbTestUtil.h - small helpers that build drawing content for the database tests.
#pragma once

#include "cad/AcDbBlockTable.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbDictionary.h"
#include "cad/AcDbEntity.h"
#include "cad/AcDbLayerTable.h"
#include "cad/DbCopy.h"

#include <string>

// Appends an entity to the model space of db and closes it; returns its id.
inline AcDbObjectId AddToModelSpace(AcDbDatabase& db, AcDbEntity* ent) {
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite) != Acad::eOk)
    return AcDbObjectId();
  AcDbObjectId id;
  if (ms->appendAcDbEntity(id, ent) == Acad::eOk)
    ent->close();
  ms->close();
  return id;
}

// Adds a layer with a colour; returns its id.
inline AcDbObjectId AddLayer(AcDbDatabase& db, const char* name, int color = 7) {
  AcDbLayerTable* lt = nullptr;
  db.getLayerTable(lt, AcDb::kForWrite);
  auto* rec = new AcDbLayerTableRecord();
  rec->setName(name);
  rec->setColorIndex(color);
  AcDbObjectId id;
  if (lt->add(id, rec) == Acad::eOk)
    rec->close();
  else
    delete rec;
  lt->close();
  return id;
}

// Puts an object into a dictionary (opened for write) under key and closes the object.
inline AcDbObjectId PutInDictionary(AcDbObjectId dictId, const char* key, AcDbObject* obj) {
  AcDbDictionary* dict = nullptr;
  if (acdbOpenObject(dict, dictId, AcDb::kForWrite) != Acad::eOk)
    return AcDbObjectId();
  AcDbObjectId id;
  if (dict->setAt(key, obj, id) == Acad::eOk)
    obj->close();
  dict->close();
  return id;
}

// A file path in a fresh temporary folder of the test program (removed when the program ends).
std::string TempDrawingPath(const std::string& name);

// Makes a database the working one for the scope; the previous one comes back, so the working
// database never points at a drawing that a test has destroyed.
using ScopedWorkingDatabase = DbWorkingDatabaseScope;
