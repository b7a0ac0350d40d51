// TestRecord.h - a custom object class for the tests, filed like the suite's records: parent
// first, then a version byte, then its fields; DXF with a subclass marker and group 280 version.
#pragma once

#include "cad/AcDbDwgFiler.h"
#include "cad/AcDbDxfFiler.h"
#include "cad/AcDbObject.h"

#include <string>

class TestRecord : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(TestRecord);
  static constexpr Adesk::UInt8 kVersion = 2;

  TestRecord() = default;
  Adesk::Int32 m_id = -1;
  double m_value = 1.5;
  std::string m_name;
  AcDbObjectId m_ref;

  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* f) const override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* f) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* f) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* f) override;
};

// Registers TestRecord once per test program.
void RegisterTestRecord();
