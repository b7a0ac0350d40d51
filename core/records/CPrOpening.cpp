// CPrOpening.cpp - reading and writing the opening data part.
#include "records/CPrOpening.h"

#include "records/COpeningXrecData.h"
#include "records/QelPrOpening.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"

namespace {
constexpr const char* kLintelHeight = "VESK_OPENING_LINTELHEIGHT";
constexpr const char* kLintelOverWidth = "VESK_OPENING_LINTELOVERWIDTH";
constexpr const char* kLTSide = "VESK_OPENING_LTSIDE";
constexpr const char* kLTUp = "VESK_OPENING_LTUP";
constexpr const char* kLTDown = "VESK_OPENING_LTDOWN";

template <class F>
void ChangeOpening(AcDbEntity* entity, F change) {
  ChangeRecord<QelPrOpening, tagPrOpening>(entity, change);
}

tagPrOpening ReadOpening(const AcDbEntity* entity) { return ReadRecord<QelPrOpening, tagPrOpening>(entity); }
} // namespace

void tagPrOpening::ClearData() {
  m_dLintelHeight = 50.0;
  m_dLintelOverWidth = 200.0;
  m_lLintelStructID = -1;
  m_sLTSideType.clear();
  m_sLTUpType.clear();
  m_sLTDownType.clear();
}

void tagPrOpening::_GetDataFrom(const AcDbEntity* entity) {
  COpeningXrecData xrec;
  if (xrec.GetFrom(entity))
    m_lLintelStructID = StoredStructId(xrec.m_sLintelID, m_lLintelStructID);
  CPrBase::GetRefValue(entity, kLintelHeight, m_dLintelHeight);
  CPrBase::GetRefValue(entity, kLintelOverWidth, m_dLintelOverWidth);
  CPrBase::GetRefValue(entity, kLTSide, m_sLTSideType);
  CPrBase::GetRefValue(entity, kLTUp, m_sLTUpType);
  CPrBase::GetRefValue(entity, kLTDown, m_sLTDownType);
}

void tagPrOpening::_SetDataTo(AcDbEntity* entity) const {
  COpeningXrecData xrec;
  xrec.GetFrom(entity); // keeps the items of the other records
  xrec.m_sLintelID = StrFormat("%ld", m_lLintelStructID);
  xrec.SetTo(entity);
  CPrBase::SetRefValue(entity, kLintelHeight, m_dLintelHeight);
  CPrBase::SetRefValue(entity, kLintelOverWidth, m_dLintelOverWidth);
  CPrBase::SetRefValue(entity, kLTSide, m_sLTSideType);
  CPrBase::SetRefValue(entity, kLTUp, m_sLTUpType);
  CPrBase::SetRefValue(entity, kLTDown, m_sLTDownType);
}

void CPrOpening::ClearData() {
  CPrEnclose::ClearData();
  tagPrOpening::ClearData();
}

void CPrOpening::GetDataFrom(const AcDbEntity* entity) {
  CPrEnclose::GetDataFrom(entity);
  tagPrOpening::_GetDataFrom(entity);
}

void CPrOpening::SetDataTo(AcDbEntity* entity) const {
  CPrEnclose::SetDataTo(entity);
  tagPrOpening::_SetDataTo(entity);
}

double CPrOpening::GetLintelHeight(const AcDbEntity* entity) { return ReadOpening(entity).m_dLintelHeight; }
void CPrOpening::SetLinteHeight(AcDbEntity* entity, const double& height) {
  ChangeOpening(entity, [&](tagPrOpening& d) { d.m_dLintelHeight = height; });
}
double CPrOpening::GetLintelOverWidth(const AcDbEntity* entity) { return ReadOpening(entity).m_dLintelOverWidth; }
void CPrOpening::SetLinteOverWidth(AcDbEntity* entity, const double& width) {
  ChangeOpening(entity, [&](tagPrOpening& d) { d.m_dLintelOverWidth = width; });
}
long CPrOpening::GetLintelStructID(const AcDbEntity* entity) { return ReadOpening(entity).m_lLintelStructID; }
void CPrOpening::SetLinteStructID(AcDbEntity* entity, long id) {
  ChangeOpening(entity, [&](tagPrOpening& d) { d.m_lLintelStructID = id; });
}
void CPrOpening::SetLinteData(AcDbEntity* entity, long id, double height, double overWidth) {
  ChangeOpening(entity, [&](tagPrOpening& d) {
    d.m_lLintelStructID = id;
    d.m_dLintelHeight = height;
    d.m_dLintelOverWidth = overWidth;
  });
}
std::string CPrOpening::GetLTSideType(const AcDbEntity* entity) { return ReadOpening(entity).m_sLTSideType; }
void CPrOpening::SetLTSideType(AcDbEntity* entity, const char* name) {
  ChangeOpening(entity, [&](tagPrOpening& d) { d.m_sLTSideType = name ? name : ""; });
}
std::string CPrOpening::GetLTUpType(const AcDbEntity* entity) { return ReadOpening(entity).m_sLTUpType; }
void CPrOpening::SetLTUpType(AcDbEntity* entity, const char* name) {
  ChangeOpening(entity, [&](tagPrOpening& d) { d.m_sLTUpType = name ? name : ""; });
}
std::string CPrOpening::GetLTDownType(const AcDbEntity* entity) { return ReadOpening(entity).m_sLTDownType; }
void CPrOpening::SetLTDownType(AcDbEntity* entity, const char* name) {
  ChangeOpening(entity, [&](tagPrOpening& d) { d.m_sLTDownType = name ? name : ""; });
}
