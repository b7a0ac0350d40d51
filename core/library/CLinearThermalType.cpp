// CLinearThermalType.cpp - the names and properties of the linear thermal bridge types.
#include "library/CLinearThermalType.h"

#include "library/CNewLTType.h"
#include "settings/SettingsContext.h"

#include "base/Text.h"

namespace {

struct STypeNames {
  const char* key;
  const char* chs;
};

// In type order; JGJ 26-2010 display names.
constexpr STypeNames kTypes[CLinearThermalType::TypeCount] = {
    {"Wall2Roof", "外墙－屋顶"},
    {"Wall2WindowSide", "外墙－窗左右口"},
    {"Wall2WindowUp", "外墙－窗上口"},
    {"Wall2WindowBottom", "外墙－窗下口"},
    {"Wall2BayWindowUp", "外墙－凸窗上口"},
    {"Wall2BayWindowBottom", "外墙－凸窗下口"},
    {"Wall2BalconyUnenclosed", "外墙－非封闭阳台"},
    {"Wall2BalconyClosed", "外墙－封闭阳台"},
    {"WallConer90", "外墙－凸墙角"},
    {"WallConer270", "外墙－凹墙角"},
    {"Wall2Floor", "外墙－楼板"},
    {"Wall2OutFloor", "外墙－挑空楼板"},
    {"WallTee", "外墙－内隔墙"},
    {"Wall2Cantilever", "外墙－挑台"},
};

constexpr const char* kHeatNames[CLinearThermalType::HeatTypeCount] = {"外保温", "内保温", "夹心保温"};

// The thermal method of the working set under which bridges take their ψ from the node table.
constexpr int kNodeTableMethod = 5;

bool IsType(int type) { return type >= 0 && type < CLinearThermalType::TypeCount; }

} // namespace

std::string CLinearThermalType::GetTypeStr() const { return IsType(m_type) ? kTypes[m_type].key : ""; }

bool CLinearThermalType::SetByTypeStr(std::string_view text) {
  for (int t = 0; t < TypeCount; ++t) {
    if (EqualsNoCase(text, kTypes[t].key)) {
      m_type = t;
      return true;
    }
  }
  for (int h = 0; h < HeatTypeCount; ++h) {
    if (EqualsNoCase(text, kHeatNames[h])) {
      m_type = kHeatTypeBase + h;
      return true;
    }
  }
  return false;
}

std::string CLinearThermalType::GetTypeChsStr_JGJ26_2010() const { return IsType(m_type) ? kTypes[m_type].chs : ""; }

std::string CLinearThermalType::GetTypeChsStr() const {
  SCurWorkSetInfo info;
  if (GetCurWorkSetInfo(info) && info.iThermalMethod == kNodeTableMethod)
    return CNewLTType::GetTypeChsStr(TurnLTType(m_type));
  return GetTypeChsStr_JGJ26_2010();
}

std::string CLinearThermalType::GetHeatTypeChsStr(int heatType) {
  return heatType >= 0 && heatType < HeatTypeCount ? kHeatNames[heatType] : "";
}

int CLinearThermalType::GetHeatTypeFromChsStr(std::string_view text) {
  if (text == kHeatNames[HeatInside])
    return HeatInside;
  if (text == kHeatNames[HeatSandwich])
    return HeatSandwich;
  return HeatOutside;
}

bool CLinearThermalType::IsDivideType() const {
  return m_type == WallConer90 || m_type == WallConer270 || m_type == Wall2Floor || m_type == WallTee;
}

bool CLinearThermalType::IsWallCorner() const { return m_type == WallConer90 || m_type == WallConer270; }

bool CLinearThermalType::CanMultiply() const { return m_type != Wall2Roof && m_type != Wall2OutFloor; }
