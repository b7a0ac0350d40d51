// AcDbTextStyleTable.h - the text style table of a drawing.
#pragma once

#include "cad/AcDbTextStyleTableRecord.h"
#include "cad/AcDbSymbolTable.h"

class AcDbTextStyleTable : public AcDbSymbolTable {
public:
  ACRX_DECLARE_MEMBERS(AcDbTextStyleTable);
  AcDbTextStyleTable();
  ~AcDbTextStyleTable() override;
  using AcDbSymbolTable::getAt;
  Acad::ErrorStatus getAt(const char* name, AcDbTextStyleTableRecord*& rec, AcDb::OpenMode mode,
                          bool openErasedRecord = false) const;
  AcRxClass* recordClass() const override { return AcDbTextStyleTableRecord::desc(); }
};
