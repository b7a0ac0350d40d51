// AcDbBlockTable.h - the block table: model space, paper space and named and anonymous blocks.
#pragma once

#include "cad/AcDbBlockTableRecord.h"
#include "cad/AcDbSymbolTable.h"

// Names of the layout blocks.
constexpr const char* ACDB_MODEL_SPACE = "*Model_Space";
constexpr const char* ACDB_PAPER_SPACE = "*Paper_Space";

class AcDbBlockTable : public AcDbSymbolTable {
public:
  ACRX_DECLARE_MEMBERS(AcDbBlockTable);
  AcDbBlockTable();
  ~AcDbBlockTable() override;
  using AcDbSymbolTable::getAt;
  Acad::ErrorStatus getAt(const char* name, AcDbBlockTableRecord*& rec, AcDb::OpenMode mode,
                          bool openErasedRecord = false) const;
  AcRxClass* recordClass() const override { return AcDbBlockTableRecord::desc(); }

protected:
  // A record named "*U" (any case) gets the next free anonymous name "*U<n>".
  Acad::ErrorStatus prepareNewRecord(AcDbSymbolTableRecord* rec) override;
};
