// WallBridgeTreatment.cpp - the structural thermal bridges of the external walls' mean K.
#include "rules/means/WallBridgeTreatment.h"

#include "model/SCalItem.h"
#include "model/SCalMeanValue.h"
#include "model/SEBuilding.h"

#include "library/CLinearThermalLib.h"
#include "library/CLinearThermalType.h"
#include "library/ThermalTol.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "base/StrFormat.h"

#include <cmath>

namespace {

constexpr const char* kPlainWin = "普通窗";
constexpr const char* kBayWin = "凸窗";
// The coefficient methods of linear thermal bridges ("系数法线性热桥"): the model scales the walls'
// mean by the standard's coefficient itself.
constexpr int kCoefficientMethods[] = {4, 6, 7};
// A row of the table stands for a K limit when they agree to this (W/(m²·K)); the limits are printed
// with two decimals.
constexpr double kLimitMatch = 1e-6;

const TWorkSet* WorkSetOf(const SEBuilding& building) {
  return building.GetWorkSet() ? building.GetWorkSet() : GetCurWorkSetPtr();
}

// As the model decides it for the walls' mean K (SEBuilding::CalMeanExtWallKD).
bool CoefficientMethod(const TWorkSet* ws) {
  if (!ws || ws->m_curEnvSetting.GetConsiderRQ())
    return false;
  for (int m : kCoefficientMethods)
    if (ws->GetThermalMethod() == m)
      return true;
  return false;
}

bool HasBayWindows(SEBuilding& building) {
  double has = 0.0;
  return building.CalAttrib("有凸窗", has) == 1 && has > 0.5;
}

} // namespace

bool WallBridgeTreatmentApplies() { return !CVesStdSetting::g_stdSet.GetLTCoefFileName().empty(); }

std::optional<double> WallPlaneFactor(int heatType, bool bayWindows, double limitK, std::string& why) {
  why.clear();
  CLinearThermalLib lib;
  if (!lib.LoadFrom(CLinearThermalLib::kCorrectionCoefficients, nullptr)) {
    why = lib.GetError();
    return std::nullopt;
  }
  const std::string insulation = CLinearThermalType::GetHeatTypeChsStr(heatType);
  const CLinearThermalGroup* group = lib.FindGroup(static_cast<CLinearThermalType::HeatType>(heatType));
  const char* window = bayWindows ? kBayWin : kPlainWin;
  const CLinearThermalItem* item = group ? group->FindItem(window) : nullptr;
  if (!item) {
    why = StrFormat("修正系数表没有%s墙体、%s的修正系数", insulation.empty() ? "该保温形式" : insulation.c_str(), window);
    return std::nullopt;
  }
  for (int i = 0; i < item->GetRows().Length(); ++i)
    if (std::fabs(item->GetRows()[i].GetThick() - limitK) <= kLimitMatch)
      return item->GetRows()[i].GetTran();
  why = StrFormat("修正系数表没有外墙K限值%.2f的行", limitK);
  return std::nullopt;
}

SWallBridgeTreatment TreatWallBridges(SEBuilding& building, const SCalMeanValue& walls, double modelK,
                                      std::optional<double> limitK) {
  SWallBridgeTreatment t;
  const TWorkSet* ws = WorkSetOf(building);
  t.bridgeHeat = walls.GetLinearThermalHeat();
  bool parts = false;
  for (int i = 0; i < walls.Length(); ++i)
    parts = parts || walls[i].IsGirderOrColu();
  if (CoefficientMethod(ws)) {
    t.kind = SWallBridgeTreatment::kCoefficientMethod;
    t.meanK = modelK;
    t.note = "热桥：系数法线性热桥";
  } else if (t.bridgeHeat > kTolThermalZero) {
    t.kind = SWallBridgeTreatment::kEnteredBridges;
    t.meanK = modelK;
    t.note = StrFormat("热桥：含输入的线性热桥(ΣψL=%.2fW/K)", t.bridgeHeat);
  } else if (parts) {
    t.kind = SWallBridgeTreatment::kWeightedParts;
    t.meanK = modelK;
    t.note = "热桥：梁柱热桥按面积加权计入";
  } else {
    t.bayWindows = HasBayWindows(building);
    const int heatType = ws ? ws->m_linearThermalSet.GetHeatType() : CLinearThermalType::HeatOutside;
    std::string why;
    std::optional<double> phi;
    if (!limitK)
      why = "外墙K限值未知";
    else
      phi = WallPlaneFactor(heatType, t.bayWindows, *limitK, why);
    if (phi) {
      t.kind = SWallBridgeTreatment::kSimplified;
      t.phi = *phi;
      t.meanK = *phi * modelK;
      t.note = StrFormat("热桥：未输入线性热桥，按简化修正Km=φ·K=%.1f×%.2f(%s墙体、%s)", t.phi, modelK,
                         CLinearThermalType::GetHeatTypeChsStr(heatType).c_str(), t.bayWindows ? kBayWin : kPlainWin);
    } else {
      t.kind = SWallBridgeTreatment::kNoFactor;
      t.note = "热桥：未输入线性热桥，且无修正系数φ(" + why + ")，平均传热系数未知";
    }
  }
  return t;
}
