// AcDbRegAppTableRecord.cpp - registered application names (the name is all they hold).
#include "cad/AcDbRegAppTableRecord.h"

VESK_DB_DEFINE_MEMBERS(AcDbRegAppTableRecord, AcDbSymbolTableRecord, "APPID")

AcDbRegAppTableRecord::AcDbRegAppTableRecord() = default;
AcDbRegAppTableRecord::~AcDbRegAppTableRecord() = default;
