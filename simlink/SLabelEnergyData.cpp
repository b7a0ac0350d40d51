// SLabelEnergyData.cpp - the label figures as result types.
#include "simlink/SLabelEnergyData.h"

#include "app/CurWorkSet.h"
#include "model/SEnergySimulator.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

namespace {

constexpr double kMinArea = 0.001; // m²: a smaller area divides nothing

} // namespace

void SLabelEnergyData::Reset() {
  for (double& v : value)
    v = 0.0;
  value[kArea] = 1.0;
}

void SLabelEnergyData::ApplyTo(SSimResults& results, int kind) const {
  const double a = value[kArea];
  if (!(a > kMinArea))
    return;
  const double m = kind == SEnergySimulator::kBase ? CVesStdSetting::g_stdSet.GetEnergySavingRate() : 1.0;
  auto v = [&](int i) { return value[i] / a * m; };
  auto set = [&](SSimRes::Type type, double x) {
    if (results.Has(type))
      results.SetValue(type, x);
  };
  set(SSimRes::E_Ac_He_Li, v(kCooling) + v(kHeating) + v(kLighting));
  set(SSimRes::E_Ac_He_Li_TJ, v(kCooling) + v(kHeating) + v(kLighting));
  set(SSimRes::E_Ac_Li, v(kCooling) + v(kLighting));
  set(SSimRes::E_He_Li, v(kLighting) + v(kHeating));
  set(SSimRes::E_Ac, v(kCooling));
  for (int i = 0; i < 6; ++i)
    set(static_cast<SSimRes::Type>(SSimRes::E_Ac_Source + i), v(kCoolSource + i));
  set(SSimRes::E_Q_c_max, value[kPlantCoolMax] / a);
  set(SSimRes::E_Q_h_max, value[kPlantHeatMax] / a);
  set(SSimRes::E_Bud_c_max, value[kBuildingCoolMax] / a);
  set(SSimRes::E_Bud_h_max, value[kBuildingHeatMax] / a);
  set(SSimRes::E_C_C, v(kCooling2));
  set(SSimRes::E_C_H, v(kHeating2));
  set(SSimRes::E_C, v(kCooling2) + v(kHeating2));
  set(SSimRes::E_Ac_He, (value[kCooling] + value[kHeating]) / a * m);
  set(SSimRes::E_He, v(kHeating));
  for (int i = 0; i < 3; ++i)
    set(static_cast<SSimRes::Type>(SSimRes::E_He_Source + i), v(kHeatSource + i));
  // Lighting is left out when the label calculation's dialog switched it off for the project.
  const TWorkSet* ws = GetCurWorkSet();
  const bool noLighting = veskSet.GetNXJS_UseDialog() && ws && ws->m_dornOptions.CalcOpt.LE == 0;
  if (!noLighting)
    set(SSimRes::E_Li, v(kLighting));
  set(SSimRes::Area, a);
}
