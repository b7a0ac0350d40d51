// CPrBalcony.cpp - reading and writing the balcony record.
#include "records/CPrBalcony.h"

#include "records/StructIdXrec.h"

namespace {
constexpr const char* kAOFlagXrec = "OST_BALC_AOFLAG";
constexpr const char* kWinXrec = "OST_BALCSTRUCTLIB_XREC";
constexpr const char* kFloor = "VESK_BALC_FLOOR_ID";
constexpr const char* kTopTopRoof = "VESK_BALC_TOPTOPROOF_ID";
constexpr const char* kOneBottomFloor = "VESK_BALC_ONEBOTTOMFLOOR_ID";
} // namespace

void CPrBalcony::ClearData() {
  m_iAOFlag = 0;
  m_lWinStructID = -1;
  m_lFloorStructID = -1;
  m_lTopTopRoofStructID = -1;
  m_lOneBottomFloorStructID = -1;
  CPrThermoObject::ClearData();
}

void CPrBalcony::_GetBalconyDataFrom(const AcDbEntity* entity) {
  m_lWinStructID = GetStructIDFromXrec(entity, kWinXrec);
  const long flag = GetStructIDFromXrec(entity, kAOFlagXrec);
  m_iAOFlag = flag == -1 ? 0 : static_cast<int>(flag);
  GetRefValue(entity, kFloor, m_lFloorStructID);
  GetRefValue(entity, kTopTopRoof, m_lTopTopRoofStructID);
  GetRefValue(entity, kOneBottomFloor, m_lOneBottomFloorStructID);
}

void CPrBalcony::_SetBalconyDataFrom(AcDbEntity* entity) const {
  SetStructIDToXrec(entity, kWinXrec, m_lWinStructID);
  SetStructIDToXrec(entity, kAOFlagXrec, m_iAOFlag);
  SetRefValue(entity, kFloor, static_cast<int>(m_lFloorStructID));
  SetRefValue(entity, kTopTopRoof, static_cast<int>(m_lTopTopRoofStructID));
  SetRefValue(entity, kOneBottomFloor, static_cast<int>(m_lOneBottomFloorStructID));
}

void CPrBalcony::GetDataFrom(const AcDbEntity* entity) {
  _GetBalconyDataFrom(entity);
  CPrThermoObject::GetDataFrom(entity);
}

void CPrBalcony::SetDataTo(AcDbEntity* entity) const {
  _SetBalconyDataFrom(entity);
  CPrThermoObject::SetDataTo(entity);
}
