// OutdoorTableFuzzer.cpp - the outdoor climate table of a standard (text, code page 936): any text is
// read into rows, malformed lines skipped, and every row can be found and classified.
#include "FuzzSupport.h"

#include "settings/COutWeaData.h"

#include "base/Cp936.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietCommandLine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  COutWeaData table;
  table.ReadText(Utf8FromCp936(fuzz::Text(data, size)));
  for (int i = 0; i < table.Length(); ++i) {
    const COutWeaItm& row = *table[i];
    row.RgnTypeToStr();
    fuzz::Require(table.FindWeaDataByCityName(row.m_sCityName) != nullptr, "a row is found by its city", row.m_sCityName);
    fuzz::Require(table.FindWeaDataByCityCode(row.m_sCityCode) != nullptr, "a row is found by its code", row.m_sCityCode);
  }
  return 0;
}
