// CPrEnclose.cpp - the orientation of the enclosure record.
#include "records/CPrEnclose.h"

#include "records/QelPrEnclose.h"

namespace {
constexpr const char* kOrientKey = "VESK_WALL_ORIENTATION";
}

const char* CPrEnclose::OrientToStr(int orient) {
  switch (orient) {
  case -1:
    return "自动确定";
  case 0:
    return "东";
  case 1:
    return "南";
  case 2:
    return "西";
  default:
    return "北";
  }
}

int CPrEnclose::StrToOrient(const std::string& text) {
  if (text.empty() || text == "自动确定")
    return -1;
  if (text == "东")
    return 0;
  if (text == "南")
    return 1;
  if (text == "西")
    return 2;
  return 3;
}

void tagPrEnclose::_GetDataFrom(const AcDbEntity* entity) {
  std::string text;
  if (CPrBase::GetRefValue(entity, kOrientKey, text))
    m_iOrient = CPrEnclose::StrToOrient(text);
}

void tagPrEnclose::_SetDataTo(AcDbEntity* entity) const {
  CPrBase::SetRefValue(entity, kOrientKey, CPrEnclose::OrientToStr(m_iOrient));
}

void CPrEnclose::ClearData() {
  CPrThermoObject::ClearData();
  tagPrEnclose::ClearData();
}

void CPrEnclose::GetDataFrom(const AcDbEntity* entity) {
  CPrThermoObject::GetDataFrom(entity);
  tagPrEnclose::_GetDataFrom(entity);
}

void CPrEnclose::SetDataTo(AcDbEntity* entity) const {
  CPrThermoObject::SetDataTo(entity);
  tagPrEnclose::_SetDataTo(entity);
}

int CPrEnclose::GetOrient(const AcDbEntity* entity) {
  if (!g_iOldVer) {
    int orient = -1;
    QelPrEnclose::ReadField(entity, [&](const QelPrEnclose& o) { orient = o.m_iOrient; });
    return orient;
  }
  tagPrEnclose data;
  data._GetDataFrom(entity);
  return data.m_iOrient;
}

void CPrEnclose::SetOrient(AcDbEntity* entity, int orient) {
  if (!g_iOldVer) {
    QelPrEnclose::WriteField(entity, [&](QelPrEnclose& o) { o.m_iOrient = orient; });
    return;
  }
  tagPrEnclose data;
  data._GetDataFrom(entity);
  data.m_iOrient = orient;
  data._SetDataTo(entity);
}
