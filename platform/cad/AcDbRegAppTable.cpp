// AcDbRegAppTable.cpp - the registered application table.
#include "cad/AcDbRegAppTable.h"

VESK_DB_DEFINE_MEMBERS(AcDbRegAppTable, AcDbSymbolTable, "TABLE")

AcDbRegAppTable::AcDbRegAppTable() = default;
AcDbRegAppTable::~AcDbRegAppTable() = default;

Acad::ErrorStatus AcDbRegAppTable::getAt(const char* name, AcDbRegAppTableRecord*& rec, AcDb::OpenMode mode,
                                  bool openErasedRecord) const {
  rec = nullptr;
  AcDbObjectId id;
  const Acad::ErrorStatus es = AcDbSymbolTable::getAt(name, id, openErasedRecord);
  return es != Acad::eOk ? es : acdbOpenObject(rec, id, mode, openErasedRecord);
}
