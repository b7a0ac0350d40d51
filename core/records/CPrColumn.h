// CPrColumn.h - the column record: the fire-barrier construction of a column and the linear
// thermal-bridge types used where it meets walls, on top of the thermal-object record.
//
// The fire-barrier id lives in the id xrecord "OSTREVA_ANTIFIRESTRUCTLIB_XREC" (StructIdXrec.h), the
// two types in the keys "VESK_COLUMN_LTTEE" and "VESK_COLUMN_LTCORNER".
#pragma once

#include "records/CPrThermoObject.h"

#include <string>

class CPrColumn : public CPrThermoObject {
public:
  CPrColumn() { ClearData(); }
  CPrColumn(const CPrColumn&) = default;
  CPrColumn& operator=(const CPrColumn&) = default;

  void ClearData() override;
  // The tee and corner types, the fire-barrier id (-1 when the working set's library does not know
  // it in the column's group), then the thermal-object part.
  void GetDataFrom(const AcDbEntity* entity) override;
  void SetDataTo(AcDbEntity* entity) const override;

  void _GetAntiFireDataFrom(const AcDbEntity* entity);
  void _SetAntiFireDataFrom(AcDbEntity* entity) const;

  // The two types. A setter writes its own key only: writing the whole record back would store the
  // ids as read, and an id the current library does not know reads -1, which removes it.
  static std::string GetLTCornerType(const AcDbEntity* entity);
  static std::string GetLTTeeType(const AcDbEntity* entity);
  static void SetLTCornerType(AcDbEntity* entity, const std::string& type);
  static void SetLTTeeType(AcDbEntity* entity, const std::string& type);

  long m_lAntiFireStructID; // -1 none
  std::string m_sLTTee;     // thermal-bridge type at a wall tee
  std::string m_sLTCorner;  // thermal-bridge type at a wall corner
};
