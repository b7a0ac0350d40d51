// DwbBlocks.cpp - block definitions loaded from the kernel's block library.
#include "draftkernel/DwbBlocks.h"

#include "base/AppPaths.h"
#include "cad/AcDbBlockTable.h"
#include "cad/AcDbDatabase.h"

std::string g_sDwbPath = "sys\\dwb\\";

namespace {

AcDbObjectId BlockOf(AcDbDatabase& db, const std::string& name) {
  AcDbObjectId id;
  AcDbBlockTable* table = nullptr;
  if (db.getBlockTable(table, AcDb::kForRead) != Acad::eOk)
    return id;
  if (table->getAt(name.c_str(), id) != Acad::eOk)
    id = AcDbObjectId();
  table->close();
  return id;
}

// The start of both loads: `db` becomes the drawing the block goes to (null: the working drawing)
// and `own` the block of that name it has already (null when none). False, `own` null, when there
// is no drawing or no name to load.
bool FindOwnBlock(AcDbDatabase*& db, const std::string& name, AcDbObjectId& own) {
  own = AcDbObjectId();
  if (!db)
    db = acdbWorkingDatabase();
  if (!db || name.empty())
    return false;
  own = BlockOf(*db, name);
  return true;
}

} // namespace

AcDbObjectId LoadDwbBlock(const std::string& file, const std::string& name, AcDbDatabase* db) {
  AcDbObjectId own;
  if (!FindOwnBlock(db, name, own) || !own.isNull())
    return own;
  AcDbDatabase source(false, true);
  if (!FileExists(file) || source.readDwgFile(file.c_str()) != Acad::eOk)
    return AcDbObjectId();
  AcDbObjectId id;
  if (db->insert(id, name.c_str(), &source) != Acad::eOk)
    return AcDbObjectId();
  return id;
}

AcDbObjectId InitBlock(const std::string& name, AcDbDatabase* db) {
  AcDbObjectId own;
  if (!FindOwnBlock(db, name, own) || !own.isNull())
    return own;
  std::string file;
  if (!ResolveInside(ResolvePath(g_sDwbPath), name + ".dwx", file))
    return AcDbObjectId();
  return LoadDwbBlock(file, name, db);
}
