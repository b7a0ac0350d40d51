// CPrWall.cpp - reading and writing the wall data part.
#include "records/CPrWall.h"

#include "records/CWallXrecData.h"
#include "records/CloseBalcData.h"
#include "records/QelPrWall.h"
#include "records/RecordsContext.h"

#include "foundation/EnclosureDftStruct.h"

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

// One field of the entity's wall data part, from the store in use.
template <class T>
T ReadField(const AcDbEntity* entity, T tagPrWall::*field) {
  if (!CPrBase::g_iOldVer) {
    T value = tagPrWall().*field;
    QelPrWall::ReadField(entity, [&](const QelPrWall& o) { value = o.*field; });
    return value;
  }
  tagPrWall data;
  data._GetDataFrom(entity);
  return data.*field;
}

// Changes fields of the entity's wall data part in the store in use.
template <class F>
void WriteFields(AcDbEntity* entity, F change) {
  if (!CPrBase::g_iOldVer) {
    QelPrWall::WriteField(entity, [&](QelPrWall& o) { change(static_cast<tagPrWall&>(o)); });
    return;
  }
  tagPrWall data;
  data._GetDataFrom(entity);
  change(data);
  data._SetDataTo(entity);
}

template <class T>
void WriteField(AcDbEntity* entity, T tagPrWall::*field, const T& value) {
  WriteFields(entity, [&](tagPrWall& d) { d.*field = value; });
}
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

double tagPrWall::GetGirderHeight() const {
  double height = 0.0;
  if (m_lGirderStructID1 > 0)
    height += m_dGirderHeight1;
  if (m_lGirderStructID2 > 0)
    height += m_dGirderHeight2;
  return height;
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

double CPrWall::GetGirderHeight1(const AcDbEntity* e) { return ReadField(e, &tagPrWall::m_dGirderHeight1); }
void CPrWall::SetGirderHeight1(AcDbEntity* e, const double& h) { WriteField(e, &tagPrWall::m_dGirderHeight1, h); }
double CPrWall::GetGirderHeight2(const AcDbEntity* e) { return ReadField(e, &tagPrWall::m_dGirderHeight2); }
void CPrWall::SetGirderHeight2(AcDbEntity* e, const double& h) { WriteField(e, &tagPrWall::m_dGirderHeight2, h); }
double CPrWall::GetUnderGroundAreaScale(const AcDbEntity* e) {
  return ReadField(e, &tagPrWall::m_dUnderGroundAreaScale);
}
void CPrWall::SetUnderGroundAreaScale(AcDbEntity* e, const double& share) {
  WriteField(e, &tagPrWall::m_dUnderGroundAreaScale, share);
}
long CPrWall::GetBorderType(const AcDbEntity* e) { return ReadField(e, &tagPrWall::m_lBorderType); }
void CPrWall::SetBorderType(AcDbEntity* e, long kind) { WriteField(e, &tagPrWall::m_lBorderType, kind); }
long CPrWall::GetGirderStructID1(const AcDbEntity* e) { return ReadField(e, &tagPrWall::m_lGirderStructID1); }
void CPrWall::SetGirderStructID1(AcDbEntity* e, long id) { WriteField(e, &tagPrWall::m_lGirderStructID1, id); }

long CPrWall::GetGirderStructID2(const AcDbEntity* e) {
  const long id = ReadField(e, &tagPrWall::m_lGirderStructID2);
  if (g_iOldVer && id < 0 && RecordsIsAnHuiStd())
    return GetEnclosureDftStructId("热桥板");
  return id;
}
void CPrWall::SetGirderStructID2(AcDbEntity* e, long id) { WriteField(e, &tagPrWall::m_lGirderStructID2, id); }
long CPrWall::GetGirderAntiFireStructID1(const AcDbEntity* e) {
  return ReadField(e, &tagPrWall::m_lGirderAntiFireStructID1);
}
void CPrWall::SetGirderAntiFireStructID1(AcDbEntity* e, long id) {
  WriteField(e, &tagPrWall::m_lGirderAntiFireStructID1, id);
}
long CPrWall::GetGirderAntiFireStructID2(const AcDbEntity* e) {
  return ReadField(e, &tagPrWall::m_lGirderAntiFireStructID2);
}
void CPrWall::SetGirderAntiFireStructID2(AcDbEntity* e, long id) {
  WriteField(e, &tagPrWall::m_lGirderAntiFireStructID2, id);
}
long CPrWall::GetAntiFireStructID(const AcDbEntity* e) { return ReadField(e, &tagPrWall::m_lAntiFireStructID); }
void CPrWall::SetAntiFireStructID(AcDbEntity* e, long id) { WriteField(e, &tagPrWall::m_lAntiFireStructID, id); }
std::string CPrWall::GetLTRoof(const AcDbEntity* e) { return ReadField(e, &tagPrWall::m_sLTRoof); }
void CPrWall::SetLTRoof(AcDbEntity* e, const std::string& t) { WriteField(e, &tagPrWall::m_sLTRoof, t); }
std::string CPrWall::GetLTFloor(const AcDbEntity* e) { return ReadField(e, &tagPrWall::m_sLTFloor); }
void CPrWall::SetLTFloor(AcDbEntity* e, const std::string& t) { WriteField(e, &tagPrWall::m_sLTFloor, t); }
std::string CPrWall::GetLTOuterFloor(const AcDbEntity* e) { return ReadField(e, &tagPrWall::m_sLTOuterFloor); }
void CPrWall::SetLTOuterFloor(AcDbEntity* e, const std::string& t) { WriteField(e, &tagPrWall::m_sLTOuterFloor, t); }

int CPrWall::GetIsBalcExtWall(const AcDbEntity* e) {
  return g_iOldVer ? ReadField(e, &tagPrWall::m_iIsBalcExtWall) : 0;
}
void CPrWall::SetIsBalcExtWall(AcDbEntity* e, int on) { WriteField(e, &tagPrWall::m_iIsBalcExtWall, on); }

void CPrWall::SetGirderData1(AcDbEntity* e, long id, double height) {
  WriteFields(e, [&](tagPrWall& d) {
    d.m_lGirderStructID1 = id;
    d.m_dGirderHeight1 = height;
  });
}

bool CPrWall::GetIsUnHeatingCloseBalcony(const AcDbEntity* e) {
  return ReadField(e, &tagPrWall::m_bIsUnHeatingCloseBalcony);
}
