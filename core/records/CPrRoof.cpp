// CPrRoof.cpp - border kind, side construction and room number of the roof record.
#include "records/CPrRoof.h"

namespace {
constexpr const char* kBordKey = "VESK_ROOF_BORDTYPE";
constexpr const char* kSpaceCodeKey = "VESK_ROOF_SPACE_CODE";
constexpr const char* kSideStructKey = "VESK_ROOF_SIDE_STRUCT_ID";
constexpr int kTransparent = 3;
} // namespace

void tagPrRoof::ClearData() {
  m_iBordType = 0;
  m_lSideStructID = -1;
  m_sSpaceCode.clear();
}

void tagPrRoof::_GetDataFrom(const AcDbEntity* entity) {
  m_iBordType = 0;
  CPrBase::GetRefValue(entity, kBordKey, m_iBordType);
  if (m_iBordType == 0) {
    const int usage = CPrThermoObject::GetFaceUsageByEntity(entity, true);
    if (usage == CPrThermoObject::kSkylight || usage == CPrThermoObject::kGlassCurtain ||
        usage == CPrThermoObject::kWindow)
      m_iBordType = kTransparent;
  }
  m_sSpaceCode.clear();
  CPrBase::GetRefValue(entity, kSpaceCodeKey, m_sSpaceCode);
  CPrBase::GetRefValue(entity, kSideStructKey, m_lSideStructID);
}

void tagPrRoof::_SetDataTo(AcDbEntity* entity) const {
  CPrBase::SetRefValue(entity, kBordKey, m_iBordType);
  CPrBase::SetRefValue(entity, kSpaceCodeKey, m_sSpaceCode);
  CPrBase::SetRefValue(entity, kSideStructKey, static_cast<int>(m_lSideStructID));
}

void CPrRoof::ClearData() {
  CPrEnclose::ClearData();
  tagPrRoof::ClearData();
}

void CPrRoof::GetDataFrom(const AcDbEntity* entity) {
  CPrEnclose::GetDataFrom(entity);
  tagPrRoof::_GetDataFrom(entity);
}

void CPrRoof::SetDataTo(AcDbEntity* entity) const {
  CPrEnclose::SetDataTo(entity);
  tagPrRoof::_SetDataTo(entity);
}

int CPrRoof::GetBordType(const AcDbEntity* entity) {
  int kind = 0;
  GetRefValue(entity, kBordKey, kind);
  if (kind == 0 && GetFaceUsageByEntity(entity, true) == kSkylight)
    return kTransparent;
  return kind;
}

void CPrRoof::SetBordType(AcDbEntity* entity, int kind) { SetRefValue(entity, kBordKey, kind); }

std::string CPrRoof::GetSpaceCode(const AcDbEntity* entity) {
  std::string code;
  GetRefValue(entity, kSpaceCodeKey, code);
  return code;
}

void CPrRoof::SetSpaceCode(AcDbEntity* entity, const std::string& code) { SetRefValue(entity, kSpaceCodeKey, code); }

long CPrRoof::GetSideRoofStructID(const AcDbEntity* entity) {
  long id = -1;
  GetRefValue(entity, kSideStructKey, id);
  return id;
}

void CPrRoof::SetSideRoofStructID(AcDbEntity* entity, long id) {
  SetRefValue(entity, kSideStructKey, static_cast<int>(id));
}
