// SCalMeanValueLT.cpp - the coefficient methods of linear thermal bridges: the mean K of walls or
// roofs scaled by the standard's coefficient instead of adding the bridges one by one.
//
// The coefficients come from the standard's correction-coefficient file of linear thermal bridges
// (groups keyed by insulation type, items "普通窗" for walls with ordinary windows and "凸窗" for
// walls with bay windows, each a table over K read by linear interpolation). A missing table,
// group or item leaves the coefficient 1.0: the mean is then returned unscaled.
#include "model/SCalMeanValue.h"

#include "model/ModelContext.h"
#include "model/SEBuilding.h"
#include "model/Skylights.h"
#include "model/SEMainEnclosure.h"

#include "library/CLinearThermalLib.h"
#include "library/CompareFloat.h"
#include "library/ThermalTol.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include <cmath>
#include <memory>

namespace {

constexpr const char* kPlainWin = "普通窗";
constexpr const char* kBayWin = "凸窗";
// Bay windows count in the table method from this share of the external window area.
constexpr double kBayShareTable = 0.30;
// A skylight area (m²) at or below this is none.
constexpr double kNoSkylightArea = 1e-5;

// The coefficient table's group for the current working set's insulation type; null when the
// table, the working set or the group is missing.
const CLinearThermalGroup* CoefficientGroup(const CLinearThermalLib& lib) {
  TWorkSet* ws = GetCurWorkSetPtr();
  if (!ws)
    return nullptr;
  return lib.FindGroup(static_cast<CLinearThermalType::HeatType>(ws->m_linearThermalSet.GetHeatType()));
}

std::unique_ptr<CLinearThermalLib> LoadCoefficients() {
  auto lib = std::make_unique<CLinearThermalLib>();
  if (!lib->LoadFrom(CLinearThermalLib::kCorrectionCoefficients, nullptr))
    return nullptr;
  return lib;
}

// The wall kinds the scale method scales: exterior, partition, stair and dwelling, underground,
// joint, balcony-partition and gable walls.
bool IsScaledWallKind(int kind) {
  switch (kind) {
  case SEEnclosure::kExtWall:
  case SEEnclosure::kInnerWall:
  case SEEnclosure::kPartyWall:
  case SEEnclosure::kUndergroundWall:
  case SEEnclosure::kExpansionJointWall:
  case SEEnclosure::kSeismicJointWall:
  case SEEnclosure::kBalconyAdjWall:
  case SEEnclosure::kGableWall: return true;
  default: return false;
  }
}

// The share of bay-window area in the building's external window area (its attribute "凸窗外窗比");
// 0 without a building or when the building does not know it.
double BayWinShare(SEBuilding* b) {
  double share = 0.0;
  return b && b->CalAttrib("凸窗外窗比", share) == 1 ? share : 0.0;
}

// The building's skylight area (m²): its windows facing up less the dormers' windows, which are no
// skylights; 0 without a building.
double BuildingSkylightArea(SEBuilding* b) { return b ? SkylightArea(*b) : 0.0; }

} // namespace

bool GetTMScaleLTMethodCoefVal(double& cPlain, double& cBay, SEBuilding* building) {
  cPlain = 1.0;
  cBay = 1.0;
  const double limit = GetExtWallKLimit(building);
  if (std::isnan(limit))
    return false;
  const std::unique_ptr<CLinearThermalLib> lib = LoadCoefficients();
  const CLinearThermalGroup* group = lib ? CoefficientGroup(*lib) : nullptr;
  if (!group)
    return false;
  const CLinearThermalItem* plain = group->FindItem(kPlainWin);
  const CLinearThermalItem* bay = group->FindItem(kBayWin);
  if (plain)
    cPlain = plain->FindItem_InsertVal(limit);
  if (bay)
    cBay = bay->FindItem_InsertVal(limit);
  return plain && bay;
}

bool GetTMBJScaleLTMethodCoefVal(double& c, bool bay, double x) {
  c = 1.0;
  const std::unique_ptr<CLinearThermalLib> lib = LoadCoefficients();
  const CLinearThermalGroup* group = lib ? CoefficientGroup(*lib) : nullptr;
  const CLinearThermalItem* item = group ? group->FindItem(bay ? kBayWin : kPlainWin) : nullptr;
  if (!item)
    return false;
  c = item->FindItem_InsertVal(x);
  return true;
}

bool SCalMeanValue::BayWinShareCounts(double share) { return CompareFullValue(share, kBayShareTable) >= 0; }

bool SCalMeanValue::BayWinShareCounts(double share, double ratio, int cmpMode) {
  const int cmp = CompareFullValue(share, ratio);
  return cmpMode == 1 ? cmp >= 0 : cmp > 0;
}

double SCalMeanValue::RoofLTFactor(double skylightArea) { return skylightArea <= kNoSkylightArea ? 1.1 : 1.2; }

double SCalMeanValue::CalMeanValueScaleLTK(double& totalWeight) const {
  totalWeight = 0.0;
  double cPlain = 1.0, cBay = 1.0;
  if (Length() > 0)
    GetTMScaleLTMethodCoefVal(cPlain, cBay, FirstBuilding());
  double sum = 0.0;
  for (const DListNode<SCalItem>* n = m_head; n; n = n->next) {
    const SCalItem* item = n->data;
    if (!item)
      continue;
    const double w = GetMultiplier(*item) * item->m_dWeight;
    const double k = item->GetValue(SCalItem::kValK);
    double factor = k;
    SEEnclosure* e = item->m_pElement;
    if (e && IsScaledWallKind(e->GetEnclosureType()) &&
        (e->IsExterior() || e->GetEnclosureType2() == SEEnclosure::kBalconyAdjWall)) {
      const auto* main = dynamic_cast<const SEMainEnclosure*>(e);
      if (e->HasFeature(SEEnclosure::kHasBayWindow))
        factor = cBay * k;
      else if (main && main->GetOpenings().Length() > 0)
        factor = cPlain * k;
    }
    sum += w * factor;
    totalWeight += w;
  }
  return totalWeight >= kTolWeight ? sum / totalWeight : 0.0;
}

double SCalMeanValue::CalMeanValueBJScaleLTK(double& totalWeight) const {
  const double k = CalMeanValue(totalWeight);
  if (totalWeight < kTolWeight)
    return 0.0;
  double c = 1.0;
  return GetTMBJScaleLTMethodCoefVal(c, BayWinShareCounts(BayWinShare(FirstBuilding())), k) ? c * k : k;
}

double SCalMeanValue::CalMeanValueBJScaleLTKRoof(double& totalWeight) const {
  const double k = CalMeanValue(totalWeight);
  if (totalWeight < kTolWeight)
    return 0.0;
  return RoofLTFactor(BuildingSkylightArea(FirstBuilding())) * k;
}

double SCalMeanValue::CalMeanValueTolScaleLTK(double& totalWeight) const {
  const double k = CalMeanValue(totalWeight);
  if (totalWeight < kTolWeight)
    return 0.0;
  const CVesStdSetting& std = CVesStdSetting::g_stdSet;
  SEBuilding* building = FirstBuilding();
  const bool bay = BayWinShareCounts(BayWinShare(building), std.GetLTBayWinRatio(), std.GetLTCmpMode());
  const double at = std.GetLTTabMode() != 0 ? k : GetExtWallKLimit(building);
  if (std::isnan(at))
    return k;
  double c = 1.0;
  return GetTMBJScaleLTMethodCoefVal(c, bay, at) ? c * k : k;
}
