// AcDbLayerTable.cpp - the layer table.
#include "cad/AcDbLayerTable.h"

VESK_DB_DEFINE_MEMBERS(AcDbLayerTable, AcDbSymbolTable, "TABLE")

AcDbLayerTable::AcDbLayerTable() = default;
AcDbLayerTable::~AcDbLayerTable() = default;

Acad::ErrorStatus AcDbLayerTable::getAt(const char* name, AcDbLayerTableRecord*& rec, AcDb::OpenMode mode,
                                  bool openErasedRecord) const {
  rec = nullptr;
  AcDbObjectId id;
  const Acad::ErrorStatus es = AcDbSymbolTable::getAt(name, id, openErasedRecord);
  return es != Acad::eOk ? es : acdbOpenObject(rec, id, mode, openErasedRecord);
}
