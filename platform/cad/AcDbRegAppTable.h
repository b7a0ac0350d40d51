// AcDbRegAppTable.h - the registered application table of a drawing.
#pragma once

#include "cad/AcDbRegAppTableRecord.h"
#include "cad/AcDbSymbolTable.h"

class AcDbRegAppTable : public AcDbSymbolTable {
public:
  ACRX_DECLARE_MEMBERS(AcDbRegAppTable);
  AcDbRegAppTable();
  ~AcDbRegAppTable() override;
  using AcDbSymbolTable::getAt;
  Acad::ErrorStatus getAt(const char* name, AcDbRegAppTableRecord*& rec, AcDb::OpenMode mode,
                          bool openErasedRecord = false) const;
  AcRxClass* recordClass() const override { return AcDbRegAppTableRecord::desc(); }
};
