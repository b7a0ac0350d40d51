// AcDbTextStyleTable.cpp - the text style table.
#include "cad/AcDbTextStyleTable.h"

VESK_DB_DEFINE_MEMBERS(AcDbTextStyleTable, AcDbSymbolTable, "TABLE")

AcDbTextStyleTable::AcDbTextStyleTable() = default;
AcDbTextStyleTable::~AcDbTextStyleTable() = default;

Acad::ErrorStatus AcDbTextStyleTable::getAt(const char* name, AcDbTextStyleTableRecord*& rec, AcDb::OpenMode mode,
                                  bool openErasedRecord) const {
  rec = nullptr;
  AcDbObjectId id;
  const Acad::ErrorStatus es = AcDbSymbolTable::getAt(name, id, openErasedRecord);
  return es != Acad::eOk ? es : acdbOpenObject(rec, id, mode, openErasedRecord);
}
