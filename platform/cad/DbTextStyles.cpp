// DbTextStyles.cpp - text styles by name.
#include "cad/DbTextStyles.h"

#include "cad/AcDbDatabase.h"
#include "cad/AcDbTextStyleTable.h"

std::string DbTextStyleName(AcDbObjectId style) {
  AcDbTextStyleTableRecord* rec = nullptr;
  std::string name;
  if (acdbOpenObject(rec, style, AcDb::kForRead, true) == Acad::eOk) {
    name = rec->name();
    rec->close();
  }
  return name;
}

AcDbObjectId DbTextStyleByName(AcDbDatabase* db, const std::string& name) {
  if (db == nullptr)
    return AcDbObjectId();
  AcDbTextStyleTable* table = nullptr;
  AcDbObjectId id;
  if (!name.empty() && db->getTextStyleTable(table, AcDb::kForRead) == Acad::eOk) {
    table->getAt(name.c_str(), id);
    table->close();
  }
  return id.isNull() ? db->textstyle() : id;
}
