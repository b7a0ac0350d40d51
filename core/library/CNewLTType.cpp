// CNewLTType.cpp - names of the node-table bridge types and the conversions of bridge types.
#include "library/CNewLTType.h"

#include "library/CLinearThermalType.h"

#include "base/Text.h"

namespace {

struct SNodeTypeNames {
  const char* key;
  const char* chs;
  const char* head;
};

constexpr SNodeTypeNames kNodeTypes[CNewLTType::TypeCount] = {
    {"Wall2Roof", "外墙－屋顶", "外墙－屋顶"},
    {"Wall2Floor", "外墙－楼板", "外墙－楼板"},
    {"Wall2OutFloor", "外墙－挑空楼板", "外墙－挑空楼板"},
    {"WallConer90", "外墙－外墙", "外墙－外墙"},
    {"WallTee", "外墙－内墙", "外墙－内墙"},
    {"Wall2WindowSide", "门窗左右口", "门窗左右"},
    {"Wall2WindowUp", "门窗上口", "门窗上口"},
    {"Wall2WindowBottom", "窗下口", "门窗下口"},
};

bool IsNodeType(int type) { return type >= 0 && type < CNewLTType::TypeCount; }

} // namespace

std::string CNewLTType::GetTypeStr(int type) { return IsNodeType(type) ? kNodeTypes[type].key : ""; }
std::string CNewLTType::GetTypeChsStr(int type) { return IsNodeType(type) ? kNodeTypes[type].chs : ""; }
std::string CNewLTType::GetHeadStr(int type) { return IsNodeType(type) ? kNodeTypes[type].head : ""; }

CNewLTType::NLTType CNewLTType::GetByTypeStr(std::string_view name) {
  for (int t = 0; t < TypeCount; ++t)
    if (EqualsNoCase(name, kNodeTypes[t].key))
      return static_cast<NLTType>(t);
  return Unknown;
}

CNewLTType::NLTType CNewLTType::GetByTypeChsStr(std::string_view headName) {
  for (int t = 0; t < TypeCount; ++t)
    if (EqualsNoCase(headName, kNodeTypes[t].head))
      return static_cast<NLTType>(t);
  return Unknown;
}

CNewLTType::NLTType TurnLTType(int libraryType) {
  using L = CLinearThermalType;
  using N = CNewLTType;
  switch (libraryType) {
  case L::Wall2Roof: return N::Wall2Roof;
  case L::Wall2WindowSide: return N::Wall2WindowSide;
  case L::Wall2WindowUp: return N::Wall2WindowUp;
  case L::Wall2WindowBottom: return N::Wall2WindowBottom;
  case L::WallConer90:
  case L::WallConer270: return N::WallConer90;
  case L::Wall2Floor: return N::Wall2Floor;
  case L::Wall2OutFloor: return N::Wall2OutFloor;
  case L::WallTee: return N::WallTee;
  default: return static_cast<N::NLTType>(libraryType);
  }
}

int TurnLTType(CNewLTType::NLTType nodeType) {
  using L = CLinearThermalType;
  using N = CNewLTType;
  switch (nodeType) {
  case N::Wall2Roof: return L::Wall2Roof;
  case N::Wall2Floor: return L::Wall2Floor;
  case N::Wall2OutFloor: return L::Wall2OutFloor;
  case N::WallConer90: return L::WallConer90;
  case N::WallTee: return L::WallTee;
  case N::Wall2WindowSide: return L::Wall2WindowSide;
  case N::Wall2WindowUp: return L::Wall2WindowUp;
  case N::Wall2WindowBottom: return L::Wall2WindowBottom;
  default: return static_cast<int>(nodeType);
  }
}
