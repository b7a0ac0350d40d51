// SEBuildingQuantities.cpp - the building's areas, heights, storey counts, weight class and
// building-use type areas, summed over the storeys with their counts.
#include "model/SEBuilding.h"

#include "model/ModelSetupSettings.h"
#include "model/SCalMeanValue.h"
#include "model/SEStorey.h"

#include "settings/CCurEnvSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include <cmath>

namespace {

// Weight classes (kg/m² of building area): heavier than 730 is class 0, 150 and up class 1.
constexpr double kHeavyLimit = 730.0;
constexpr double kMediumLimit = 150.0;
// A project building area below this (m²) is not entered: the model's own is used.
constexpr double kNoProjectArea = 0.001;
constexpr double kNoArea = 1e-6;
// A building-use type counts as present above this area (m²).
constexpr double kUseTypePresent = 0.0001;

// Σ f(storey) × count over the storeys that pass the filter.
template <class Pass, class F>
double SumStoreys(const XList<SEStorey>& storeys, Pass pass, F f) {
  double sum = 0.0;
  for (int i = 0; i < storeys.Length(); ++i) {
    const SEStorey& s = storeys[i];
    if (pass(s))
      sum += f(s) * s.GetStoreyCount();
  }
  return sum;
}

bool AnyStorey(const SEStorey&) { return true; }
bool AboveGround(const SEStorey& s) { return s.GetStoreyIndex() > 0; }
bool UnderGround(const SEStorey& s) { return s.GetStoreyIndex() < 0; }

} // namespace

double SEBuilding::CalBuildingArea() const {
  return SumStoreys(m_storeys, AnyStorey, [](const SEStorey& s) { return s.CalBuildingArea(); });
}

double SEBuilding::CalBudAreaAboveGround() const {
  return SumStoreys(m_storeys, AboveGround, [](const SEStorey& s) { return s.CalBuildingArea(); });
}

double SEBuilding::CalBudAreaUnderGround() const {
  return SumStoreys(m_storeys, UnderGround, [](const SEStorey& s) { return s.CalBuildingArea(); });
}

void SEBuilding::CalBudArea(double& above, double& under) const {
  above = 0.0;
  under = 0.0;
  for (int i = 0; i < m_storeys.Length(); ++i) {
    const SEStorey& s = m_storeys[i];
    const double a = s.CalBuildingArea() * s.GetStoreyCount();
    (s.GetStoreyIndex() >= 1 ? above : under) += a; // a storey never numbered (0) goes below
  }
}

double SEBuilding::CalSideArea() const {
  return SumStoreys(m_storeys, AnyStorey, [](const SEStorey& s) { return s.CalSideArea(); });
}

std::optional<double> SEBuilding::CalExtFloorArea(std::string* reason) const {
  double sum = 0.0;
  const SEStorey* prev = nullptr;
  for (int i = 0; i < m_storeys.Length(); ++i) {
    const SEStorey& s = m_storeys[i];
    const std::optional<double> a = s.CalExtFloorArea(prev, reason);
    if (!a)
      return std::nullopt; // a storey's part unknown: the sum is no figure
    sum += *a * s.GetStoreyCount();
    prev = &s;
  }
  return sum;
}

double SEBuilding::SumVolumeOfSpaces() const {
  return SumStoreys(m_storeys, AboveGround, [](const SEStorey& s) { return s.SumVolumeOfSpaces(); });
}

double SEBuilding::CalHeightUnderGround() const {
  return SumStoreys(m_storeys, UnderGround, [](const SEStorey& s) { return s.GetHeight(); });
}

int SEBuilding::CalNumStoreyAboveGround() const {
  int n = 0;
  for (int i = 0; i < m_storeys.Length(); ++i) {
    const SEStorey& s = m_storeys[i];
    if (!g_iCountLowStorey && s.GetHeight() < g_dLowStoreyMaxH)
      continue;
    if (IsRoofStorey(i))
      break;
    if (s.GetStoreyIndex() > 0)
      n += s.GetStoreyCount();
  }
  return n;
}

int SEBuilding::CalNumStoreyUnderGround() const {
  int n = 0;
  for (int i = 0; i < m_storeys.Length(); ++i)
    if (m_storeys[i].GetStoreyIndex() < 0)
      n += m_storeys[i].GetStoreyCount();
  return n;
}

double SEBuilding::CalProAddVolume() const {
  return SumStoreys(m_storeys, AboveGround, [](const SEStorey& s) { return s.CalProAddVolume(); });
}

double SEBuilding::CalProAddSurfArea() const {
  return SumStoreys(m_storeys, AnyStorey, [](const SEStorey& s) { return s.CalProAddSurfArea(); });
}

double SEBuilding::CalAirControlArea(bool airControlled) const {
  return SumStoreys(m_storeys, AnyStorey, [&](const SEStorey& s) { return s.CalAirControlArea(airControlled); });
}

double SEBuilding::CalcWeight() const {
  return SumStoreys(m_storeys, AnyStorey, [](const SEStorey& s) { return s.CalcWeight(); });
}

double SEBuilding::CalcWeightPerArea() const {
  const double w = CalcWeight();
  const CCurEnvSetting* env = m_pWorkSet ? &m_pWorkSet->m_curEnvSetting : GetCurEnvSettingPtr();
  double area = env ? env->GetBuildingArea(this) : 0.0;
  if (!(area >= kNoProjectArea))
    area = CalBuildingArea();
  return area > kNoArea ? w / area : 0.0;
}

int SEBuilding::CalcWeightType() const {
  const double w = CalcWeightPerArea();
  if (w > kHeavyLimit)
    return 0;
  return w >= kMediumLimit ? 1 : 2;
}

int SEBuilding::GetAutoWeightType() const {
  const CCurEnvSetting* env = m_pWorkSet ? &m_pWorkSet->m_curEnvSetting : GetCurEnvSettingPtr();
  const int t = env ? env->GetBldgWeightType() : 3;
  return t == 3 ? CalcWeightType() : t; // 3: automatic
}

void SEBuilding::CalBldEachUseTypeArea(std::vector<double>& out) const {
  out.assign(CVesStdSetting::g_stdSet.GetBldUseTyNameArr().size(), 0.0);
  for (int i = 0; i < m_storeys.Length(); ++i) {
    const SEStorey& s = m_storeys[i];
    std::vector<double> one;
    if (!s.CalBldEachUseTypeArea(one) || one.size() != out.size())
      continue;
    for (size_t k = 0; k < out.size(); ++k)
      out[k] += s.GetStoreyCount() * one[k];
  }
}

int SEBuilding::CalBldUseTypeMaxVal() const {
  std::vector<double> areas;
  CalBldEachUseTypeArea(areas);
  int best = 0;
  for (size_t k = 1; k < areas.size(); ++k)
    if (areas[k] > areas[best])
      best = static_cast<int>(k); // strictly larger: the first of equal largest stays
  return best;
}

double SEBuilding::CalBldUseTypeAreaVal(int i) const {
  std::vector<double> areas;
  CalBldEachUseTypeArea(areas);
  return i >= 0 && i < static_cast<int>(areas.size()) ? areas[i] : 0.0;
}

bool SEBuilding::IfMoreBldUseType() const {
  std::vector<double> areas;
  CalBldEachUseTypeArea(areas);
  int n = 0;
  for (double a : areas)
    if (a > kUseTypePresent)
      ++n;
  return n >= 2;
}

double SEBuilding::CalcSideGroundArea(bool flag) const {
  SCalMeanValue acc;
  GetEnclosureK(acc, static_cast<Vesk::OrientType>(-1), SEEnclosure::kPerimeterGround, flag);
  return acc.CalTotalWeight();
}

double SEBuilding::CalcInsideGroundArea(bool flag) const {
  SCalMeanValue acc;
  GetEnclosureK(acc, static_cast<Vesk::OrientType>(-1), SEEnclosure::kGroundFloor, flag);
  return acc.CalTotalWeight();
}

double SEBuilding::CalcGroundArea(bool flag) const {
  if (m_iBotInsulate)
    return 0.0;
  return CalcSideGroundArea(flag) + CalcInsideGroundArea(flag);
}
