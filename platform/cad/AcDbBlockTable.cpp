// AcDbBlockTable.cpp - blocks by name, anonymous names.
#include "cad/AcDbBlockTable.h"

#include "base/Text.h"

#include <string>

VESK_DB_DEFINE_MEMBERS(AcDbBlockTable, AcDbSymbolTable, "TABLE")

AcDbBlockTable::AcDbBlockTable() = default;
AcDbBlockTable::~AcDbBlockTable() = default;

Acad::ErrorStatus AcDbBlockTable::getAt(const char* name, AcDbBlockTableRecord*& rec, AcDb::OpenMode mode,
                                        bool openErasedRecord) const {
  rec = nullptr;
  AcDbObjectId id;
  const Acad::ErrorStatus es = AcDbSymbolTable::getAt(name, id, openErasedRecord);
  return es != Acad::eOk ? es : acdbOpenObject(rec, id, mode, openErasedRecord);
}

Acad::ErrorStatus AcDbBlockTable::prepareNewRecord(AcDbSymbolTableRecord* rec) {
  if (!EqualsNoCase(rec->name(), "*U"))
    return Acad::eOk;
  AcDbObjectId id;
  std::string name;
  int n = 1;
  do
    name = "*U" + std::to_string(n++);
  while (AcDbSymbolTable::getAt(name.c_str(), id, true) == Acad::eOk);
  return rec->setName(name.c_str());
}
