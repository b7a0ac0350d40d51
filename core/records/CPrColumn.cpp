// CPrColumn.cpp - reading and writing the column record.
#include "records/CPrColumn.h"

#include "records/CPrRoom.h"
#include "records/StructIdXrec.h"

namespace {
constexpr const char* kAntiFireXrec = "OSTREVA_ANTIFIRESTRUCTLIB_XREC";
constexpr const char* kLTTee = "VESK_COLUMN_LTTEE";
constexpr const char* kLTCorner = "VESK_COLUMN_LTCORNER";
} // namespace

void CPrColumn::ClearData() {
  m_lAntiFireStructID = -1;
  m_sLTTee.clear();
  m_sLTCorner.clear();
  CPrThermoObject::ClearData();
}

void CPrColumn::_GetAntiFireDataFrom(const AcDbEntity* entity) {
  m_lAntiFireStructID = GetStructIDFromXrec(entity, kAntiFireXrec);
  if (m_lAntiFireStructID >= 0 && !TestStructIdValid(m_lAntiFireStructID, GetGroupKey(entity)))
    m_lAntiFireStructID = -1;
}

void CPrColumn::_SetAntiFireDataFrom(AcDbEntity* entity) const {
  SetStructIDToXrec(entity, kAntiFireXrec, m_lAntiFireStructID);
}

void CPrColumn::GetDataFrom(const AcDbEntity* entity) {
  GetRefValue(entity, kLTTee, m_sLTTee);
  GetRefValue(entity, kLTCorner, m_sLTCorner);
  _GetAntiFireDataFrom(entity);
  CPrThermoObject::GetDataFrom(entity);
}

void CPrColumn::SetDataTo(AcDbEntity* entity) const {
  SetRefValue(entity, kLTTee, m_sLTTee);
  SetRefValue(entity, kLTCorner, m_sLTCorner);
  _SetAntiFireDataFrom(entity);
  CPrThermoObject::SetDataTo(entity);
}

std::string CPrColumn::GetLTCornerType(const AcDbEntity* entity) {
  CPrColumn data;
  data.GetDataFrom(entity);
  return data.m_sLTCorner;
}

std::string CPrColumn::GetLTTeeType(const AcDbEntity* entity) {
  CPrColumn data;
  data.GetDataFrom(entity);
  return data.m_sLTTee;
}

void CPrColumn::SetLTCornerType(AcDbEntity* entity, const std::string& type) { SetRefValue(entity, kLTCorner, type); }

void CPrColumn::SetLTTeeType(AcDbEntity* entity, const std::string& type) { SetRefValue(entity, kLTTee, type); }
