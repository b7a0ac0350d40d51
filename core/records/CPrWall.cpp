// CPrWall.cpp - reading and writing the wall data part.
#include "records/CPrWall.h"

#include "records/CWallXrecData.h"
#include "records/CloseBalcData.h"
#include "records/QelPrWall.h"

#include "cad/AcDbEntity.h"

namespace {
constexpr const char* kGirderHeight1 = "VESK_WALL_GIRDERHEIGHT";
constexpr const char* kGirderHeight2 = "VESK_WALL_GIRDERHEIGHT2";
constexpr const char* kGirderId2 = "VESK_WALL_GIRDERID2";
constexpr const char* kGirderAntiFire1 = "VESK_WALL_GIRDERANTIFIREID1";
constexpr const char* kGirderAntiFire2 = "VESK_WALL_GIRDERANTIFIREID2";
constexpr const char* kAntiFire = "VESK_WALL_ANTIFIREID";
constexpr const char* kLTRoof = "VESK_WALL_LTROOF";
constexpr const char* kLTFloor = "VESK_WALL_LTFLOOR";
constexpr const char* kLTOuterFloor = "VESK_WALL_LTOUTERFLOOR";
constexpr const char* kBalcExtWall = "VESK_WALL_BALCEXTWALL";
constexpr long kUnderground = 4;
} // namespace

void tagPrWall::ClearData() {
  m_bIsUnHeatingCloseBalcony = false;
  m_dGirderHeight1 = 200.0;
  m_dUnderGroundAreaScale = 0.0;
  m_lBorderType = 0;
  m_lGirderStructID1 = -1;
  m_dGirderHeight2 = 120.0;
  m_lGirderStructID2 = -1;
  m_lGirderAntiFireStructID1 = -1;
  m_lGirderAntiFireStructID2 = -1;
  m_lAntiFireStructID = -1;
  m_sLTRoof.clear();
  m_sLTFloor.clear();
  m_sLTOuterFloor.clear();
  m_iIsBalcExtWall = 0;
}

void tagPrWall::_GetDataFrom(const AcDbEntity* entity) {
  GetHaveCloseBalcData(entity, m_bIsUnHeatingCloseBalcony);
  CPrBase::GetRefValue(entity, kGirderHeight1, m_dGirderHeight1);
  CPrBase::GetRefValue(entity, kGirderHeight2, m_dGirderHeight2);
  CPrBase::GetRefValue(entity, kGirderId2, m_lGirderStructID2);
  CPrBase::GetRefValue(entity, kGirderAntiFire1, m_lGirderAntiFireStructID1);
  CPrBase::GetRefValue(entity, kGirderAntiFire2, m_lGirderAntiFireStructID2);
  CPrBase::GetRefValue(entity, kAntiFire, m_lAntiFireStructID);
  CPrBase::GetRefValue(entity, kLTRoof, m_sLTRoof);
  CPrBase::GetRefValue(entity, kLTFloor, m_sLTFloor);
  CPrBase::GetRefValue(entity, kLTOuterFloor, m_sLTOuterFloor);
  CPrBase::GetRefValue(entity, kBalcExtWall, m_iIsBalcExtWall);
  CWallXrecData xrec(-1, -1, 0.0);
  if (xrec.GetFrom(entity)) {
    m_lBorderType = xrec.m_lBorderType;
    m_lGirderStructID1 = xrec.m_lGirderStructID1;
    m_dUnderGroundAreaScale = xrec.m_lBorderType == kUnderground ? 1.0 : xrec.m_dUnderGroundAreaScale;
  }
}

void tagPrWall::_SetDataTo(AcDbEntity* entity) const {
  CPrBase::SetRefValue(entity, kGirderHeight1, m_dGirderHeight1);
  CPrBase::SetRefValue(entity, kGirderHeight2, m_dGirderHeight2);
  CPrBase::SetRefValue(entity, kGirderId2, static_cast<int>(m_lGirderStructID2));
  CPrBase::SetRefValue(entity, kGirderAntiFire1, static_cast<int>(m_lGirderAntiFireStructID1));
  CPrBase::SetRefValue(entity, kGirderAntiFire2, static_cast<int>(m_lGirderAntiFireStructID2));
  CPrBase::SetRefValue(entity, kAntiFire, static_cast<int>(m_lAntiFireStructID));
  CPrBase::SetRefValue(entity, kLTRoof, m_sLTRoof);
  CPrBase::SetRefValue(entity, kLTFloor, m_sLTFloor);
  CPrBase::SetRefValue(entity, kLTOuterFloor, m_sLTOuterFloor);
  CPrBase::SetRefValue(entity, kBalcExtWall, m_iIsBalcExtWall);
  CWallXrecData found(-1, -1, 0.0);
  found.GetFrom(entity);
  const bool shareOk = found.m_lBorderType != kUnderground && m_dUnderGroundAreaScale >= 0.0 &&
                       m_dUnderGroundAreaScale <= 1.0;
  CWallXrecData(m_lBorderType, m_lGirderStructID1, shareOk ? m_dUnderGroundAreaScale : 0.0).SetTo(entity);
}

void CPrWall::ClearData() {
  CPrEnclose::ClearData();
  tagPrWall::ClearData();
}

void CPrWall::GetDataFrom(const AcDbEntity* entity) {
  CPrEnclose::GetDataFrom(entity);
  tagPrWall::_GetDataFrom(entity);
}

void CPrWall::SetDataTo(AcDbEntity* entity) const {
  CPrEnclose::SetDataTo(entity);
  tagPrWall::_SetDataTo(entity);
}

long CPrWall::GetBorderType(const AcDbEntity* entity) {
  if (!g_iOldVer) {
    long kind = 0;
    QelPrWall::ReadField(entity, [&](const QelPrWall& o) { kind = o.m_lBorderType; });
    return kind;
  }
  tagPrWall data;
  data._GetDataFrom(entity);
  return data.m_lBorderType;
}

int CPrWall::GetIsBalcExtWall(const AcDbEntity* entity) {
  if (!g_iOldVer)
    return 0;
  tagPrWall data;
  data._GetDataFrom(entity);
  return data.m_iIsBalcExtWall;
}
