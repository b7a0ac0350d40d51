// WallBridgeTreatment.cpp - the structural thermal bridges of the external walls' mean K.
#include "rules/means/WallBridgeTreatment.h"

#include "rules/framework/CReportRule.h"
#include "rules/items/CRConstructionItem.h"
#include "rules/items/GetStructDatByKey.h"

#include "model/SCalItem.h"
#include "model/SCalMeanValue.h"
#include "model/SEBuilding.h"

#include "library/CLinearThermalLib.h"
#include "library/CLinearThermalType.h"
#include "library/ThermalTol.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "draftkernel/Ftoa.h"
#include "foundation/DStack.h"
#include "library/CompareFloat.h"
#include "library/TMatStruct.h"

#include <cmath>
#include <functional>

namespace {

constexpr const char* kPlainWin = "普通窗";
constexpr const char* kBayWin = "凸窗";
// The coefficient methods of linear thermal bridges ("系数法线性热桥"): the model scales the walls'
// mean by the standard's coefficient itself.
constexpr int kCoefficientMethods[] = {4, 6, 7};
// A row of the table stands for a K limit when they agree to this (W/(m²·K)); the limits are printed
// with two decimals.
constexpr double kLimitMatch = 1e-6;
// The decimals of φ (Table B.0.1 gives one) and of the mean K in the treatment's words, as the
// checks and every page print the walls' mean K.
constexpr int kPhiDecimals = 1;
constexpr int kKmDecimals = 2;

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

// The group key and the limit attribute of the external walls' construction check.
constexpr const char* kWallGroup = "外墙";
constexpr const char* kWallLimitKey = "限值-外墙K";
// The item a standard may give its wall limit in alone.
constexpr const char* kWallLimitItem = "外墙限值";

// The item of the rule that holds the walls' limit of the table: the limit item, else the
// construction check of the walls' mean K.
CReportItem* WallLimitItem(CReportRule& rule) {
  if (CReportItem* item = rule.GetItemByChsKey(kWallLimitItem))
    return item;
  for (int i = 0; i < rule.m_items.Length(); ++i)
    if (auto* c = dynamic_cast<CRConstructionItem*>(&rule.m_items[i]);
        c && c->GetCheckMode() == 0 && c->WorkingKey() == kWallGroup && c->FindAttribByKey(kWallLimitKey))
      return c;
  return nullptr;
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

namespace {

// The treatment, the wall limit asked of `limitOf` only where φ is wanted (entered bridges and the
// coefficient methods need none, and the limit costs a reading of the rule file).
SWallBridgeTreatment TreatWallBridgesAt(SEBuilding& building, const SCalMeanValue& walls, double modelK,
                                        const std::function<std::optional<double>()>& limitOf) {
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
    const std::optional<double> limitK = limitOf();
    t.limitK = limitK;
    if (!limitK)
      why = "外墙K限值未知";
    else
      phi = WallPlaneFactor(heatType, t.bayWindows, *limitK, why);
    if (phi) {
      t.kind = SWallBridgeTreatment::kSimplified;
      t.phi = *phi;
      t.meanK = *phi * modelK;
      t.modelK = modelK;
      t.column = CLinearThermalType::GetHeatTypeChsStr(heatType) + "墙体、" + (t.bayWindows ? kBayWin : kPlainWin);
      t.note = WallTreatmentNote(t, WallMeanKFigure(t, kKmDecimals));
    } else {
      t.kind = SWallBridgeTreatment::kNoFactor;
      t.note = "热桥：未输入线性热桥，且无修正系数φ(" + why + ")，平均传热系数未知";
    }
  }
  return t;
}

} // namespace

SWallBridgeTreatment TreatWallBridges(SEBuilding& building, const SCalMeanValue& walls, double modelK,
                                      std::optional<double> limitK) {
  return TreatWallBridgesAt(building, walls, modelK, [limitK] { return limitK; });
}

SWallBridgeTreatment TreatWallBridges(SEBuilding& building, const SCalMeanValue& walls, double modelK) {
  return TreatWallBridgesAt(building, walls, modelK, [&building] { return WallTableLimitK(building); });
}

std::optional<double> WallTableLimitK(SEBuilding& building) {
  CReportRuleScope scope;
  if (!InitReportRule(false))
    return std::nullopt;
  CReportItem* item = WallLimitItem(*scope.Get());
  if (!item)
    return std::nullopt;
  // The limit follows figures of the model (the sub-zone, the storeys): the item computes its
  // attributes from the building, then its own rules.
  item->EvaluateAttrib(building);
  const CRItemAttrib* limit = item->FindAttribByKey(kWallLimitKey);
  if (!limit || !limit->HasValue() || !std::isfinite(limit->m_dValue))
    return std::nullopt;
  return limit->m_dValue;
}

std::optional<SWallBridgeTreatment> TreatBuildingWalls(SEBuilding& building, Vesk::OrientType o) {
  if (!WallBridgeTreatmentApplies())
    return std::nullopt;
  SCalMeanValue items;
  DStack<TMatStruct> used;
  GetStructDatByKey(&building, kWallGroup, items, used, o, false);
  double area = 0.0;
  double modelK = items.CalMeanValue(area);
  if (area > 0.0)
    modelK += items.GetLinearThermalHeat() / area; // the model's mean holds the entered bridges
  double k = 0.0;
  // All orientations: the figure the wall check reads.
  if (o == Vesk::kOrientUndetermined && building.CalAttrib("外墙K", k) == 1 && std::isfinite(k))
    modelK = k;
  if (items.Length() == 0 || !(area > 0.0) || !(modelK > 0.0) || !std::isfinite(modelK))
    return std::nullopt;
  return TreatWallBridges(building, items, modelK);
}

std::string WallTreatmentNote(const SWallBridgeTreatment& t, const std::string& meanK) {
  if (t.kind != SWallBridgeTreatment::kSimplified)
    return t.note;
  // The factors as printed multiply to the Km printed beside them (1.4×0.251 beside Km 0.351, never
  // 1.4×0.25, which is 0.35).
  const std::string phiText = ftoa(t.phi, kPhiDecimals);
  double phiPrinted = t.phi;
  ParseDouble(phiText, phiPrinted);
  const std::string kText = ftoaFactor(t.modelK, kKmDecimals, phiPrinted, meanK);
  return StrFormat("热桥：未输入线性热桥，按简化修正Km=φ·K=%s×%s(%s)", phiText.c_str(), kText.c_str(), t.column.c_str());
}

std::string WallMeanKFigure(const SWallBridgeTreatment& t, int decimals) {
  if (!t.meanK)
    return "－";
  const bool above = t.limitK && CompareFullValue(*t.meanK, *t.limitK) > 0;
  return ftoaAgainstLimit(*t.meanK, t.limitK.value_or(*t.meanK), decimals, above);
}
