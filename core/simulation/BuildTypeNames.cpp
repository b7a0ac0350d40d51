// BuildTypeNames.cpp - the display names of the comparison's buildings.
#include "simulation/BuildTypeNames.h"

#include "settings/CVesStdSetting.h"
#include "settings/DornOptionQueries.h"

#include "draftkernel/SGlobalSetting.h"

namespace {

// The product kind of the energy-efficiency label.
constexpr int kLabelProduct = 3;
// The evaluation method that compares with the base building.
constexpr int kBaseBuildingMethod = 2;

bool IsLabelProduct() { return archSet.GetProductKind() == kLabelProduct; }

} // namespace

const char* GetRefBuildTypeName() {
  if (IsLabelProduct())
    return "比对建筑";
  return CVesStdSetting::g_stdSet.GetEvalMethod() == kBaseBuildingMethod ? "基础建筑" : "参照建筑";
}

const char* GetRefBuildTypeName3(int bBase) {
  if (IsLabelProduct())
    return "比对建筑";
  return bBase ? "基础建筑" : "参照建筑";
}

const char* GetRefBuildTypeName2() { return GetRefBuildTypeName3(0); }

const char* GetDesignBuildTypeName2() {
  return IsLabelProduct() && GetDornCalGoal() == 0 ? "标识建筑" : "设计建筑";
}

const char* GetEnergyRatioName2() { return IsLabelProduct() ? "比对节能率" : "参照节能率"; }
