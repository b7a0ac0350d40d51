// AcDbLayerTable.h - the layer table of a drawing.
#pragma once

#include "cad/AcDbLayerTableRecord.h"
#include "cad/AcDbSymbolTable.h"

class AcDbLayerTable : public AcDbSymbolTable {
public:
  ACRX_DECLARE_MEMBERS(AcDbLayerTable);
  AcDbLayerTable();
  ~AcDbLayerTable() override;
  using AcDbSymbolTable::getAt;
  Acad::ErrorStatus getAt(const char* name, AcDbLayerTableRecord*& rec, AcDb::OpenMode mode,
                          bool openErasedRecord = false) const;
  AcRxClass* recordClass() const override { return AcDbLayerTableRecord::desc(); }
};
