// Doe2PlantEnergy.cpp - central, unitary and municipal-heat plant energy from the hourly loads.
#include "simlink/Doe2PlantEnergy.h"

#include "simlink/CDoe2.h"
#include "simlink/SHourlySeries.h"

#include "app/CurWorkSet.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CDornHeatPara.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"

namespace {

using L = SLabelEnergyData;

constexpr double kChilledPumpFactor = 0.0241;
constexpr double kCoolingPumpFactor = 0.0214;
constexpr double kPlantNetworkEfficiency = 0.92;
constexpr double kPlantCoalEnergy = 8.14;
constexpr double kCoalPerElectricity = 0.36;
constexpr double kBoilerHeElect = 2.93;
constexpr double kMunicipalFactor = 7.4888; // 0.92 × 8.14
constexpr double kDefaultUnitCoolEer = 2.7;
constexpr double kDefaultUnitHeatEer = 1.9;
constexpr double kMinValue = 0.0001;

constexpr double kMiddleClassFrom = 528.0;  // kW
constexpr double kLargeClassFrom = 1163.0;  // kW

int CapacityClass(double peak) { return peak < kMiddleClassFrom ? 0 : peak < kLargeClassFrom ? 1 : 2; }

} // namespace

std::array<double, 4> GetChillerBinCop(double coolPeak) {
  static constexpr std::array<double, 4> kCops[] = {
      {4.26, 4.77, 4.21, 4.11},
      {4.23, 5.12, 4.65, 4.28},
      {4.35, 5.41, 5.03, 4.62},
  };
  return kCops[CapacityClass(coolPeak)];
}

double GetChillerFullLoadCop(double coolPeak) {
  static constexpr double kCops[] = {4.1, 4.3, 4.6};
  return kCops[CapacityClass(coolPeak)];
}

bool CalcMunicipalHeatEnergy(SLabelEnergyData& data, const SHourlySeries& heat, const CDornHeatPara& para) {
  const double total = heat.Total();
  const double r = para.HeatProvider.GetGenerateElectCoalConsumeRatio();
  if (!(r > 0)) {
    adsout << "\n发电煤耗比为零，无法计算采暖能耗。";
    return false;
  }
  data.value[L::kHeatSource] = total / (r * kMunicipalFactor);
  data.value[L::kHotWaterPump] = total * para.HeatProvider.Municipal.EER;
  data.value[L::kHeating] = data.value[L::kHeatSource] + data.value[L::kHotWaterPump];
  return true;
}

bool CDoe2::CalcCentralPlantEnergy(SLabelEnergyData& data, const SHourlySeries& cool, const SHourlySeries& heat) {
  const bool design = m_iBldgKind == kDesign;
  TWorkSet* active = GetCurWorkSet();
  TWorkSet* engine = GetWorkSet();

  // Cooling side.
  const double p = cool.Peak;
  const std::array<double, 4> cop = GetChillerBinCop(p);
  double hours = 0.0;
  double chillers = 0.0;
  for (int i = 0; i < 4; ++i) {
    chillers += cool.BinEnergy[i] / cop[i];
    hours += cool.BinHours[i];
  }
  const double chilledPump = hours * p * kChilledPumpFactor;
  const double coolingPump = (1.0 / GetChillerFullLoadCop(p) + 1.0) * p * kCoolingPumpFactor * hours;
  data.value[L::kCoolSource] = chillers;
  data.value[L::kChilledWaterPump] = chilledPump;
  data.value[L::kCoolWaterPump] = coolingPump;
  data.value[L::kCooling] = chilledPump + chillers + coolingPump;
  if (active) {
    CDornChillUnitRef& unit =
        design ? active->m_dornOptions.ColdPara.DesChilUnit : active->m_dornOptions.ColdPara.RefChilUnit;
    unit.CoolCapacity = p;
    for (int i = 0; i < 4; ++i) {
      unit.RefCop[i] = cop[i];
      unit.RefLoad[i] = cool.BinEnergy[i];
      unit.RefLoadE[i] = cool.BinEnergy[i] / cop[i];
    }
    const double pumpE[CDornChillUnitRef::kPumps] = {coolingPump, chilledPump};
    const double pumpEer[CDornChillUnitRef::kPumps] = {kCoolingPumpFactor, kChilledPumpFactor};
    for (int k = 0; k < CDornChillUnitRef::kPumps; ++k) {
      CDornColdPumpRef& pump = unit.Pumps[k];
      for (int i = 0; i < 4; ++i)
        pump.RefColdPumpHours[i] = cool.BinHours[i];
      pump.RefMaxLoad = p;
      pump.RefColdPumpE = pumpE[k];
      pump.RefColdPumpEER = pumpEer[k];
    }
  }

  // Heating side.
  if (!engine)
    return true;
  const double q = heat.Peak;
  const double total = heat.Total();
  double heatHours = 0.0;
  for (const int n : heat.BinHours)
    heatHours += n;
  const double eta = engine->m_dornOptions.HeatPara.HeatProvider.GetLimitOfBoilerEff(q * 0.001);
  const double divisor = eta * kPlantNetworkEfficiency * kPlantCoalEnergy * kCoalPerElectricity;
  // A heating load without a boiler efficiency has no heat-source energy: no figure, not 0.
  if (total > 0 && !(divisor > 0)) {
    adsout << "\n锅炉效率未知，无法计算热源能耗。";
    return false;
  }
  const double boiler = divisor > 0 ? total / divisor : 0.0;
  const double ehr = engine->GetRefBudEHR();
  const double pump = ehr * q * heatHours;
  data.value[L::kHeatSource] = boiler;
  data.value[L::kHotWaterPump] = pump;
  data.value[L::kHeating] = pump + boiler;
  if (active) {
    CDornHeatProvider& provider = active->m_dornOptions.HeatPara.HeatProvider;
    CDornBoilerRef& record = design ? provider.BoilerDes : provider.BoilerRef;
    record.Capacity = q * 0.001;
    record.Efficiency = eta;
    record.Count = 1;
    record.HeTransEffiRef = kPlantNetworkEfficiency;
    record.HeatLoadRef = total;
    record.HeElectRef = kBoilerHeElect;
    record.dERef = boiler;
    for (int i = 0; i < 4; ++i) {
      record.PumpRef.RefCount[i] = 1;
      record.PumpRef.RefHours[i] = heat.BinHours[i];
    }
    record.PumpRef.EHRRef = ehr;
    record.PumpRef.MaxHeRef = q;
    record.PumpRef.HeElectRef = pump;
  }
  return true;
}

void CDoe2::CalcUnitaryEnergy(SLabelEnergyData& data) {
  const CVesStdSetting& std = CVesStdSetting::g_stdSet;
  const double c = std.GetCoolEER() >= kMinValue ? std.GetCoolEER() : kDefaultUnitCoolEer;
  data.value[L::kCoolUnit] = data.value[L::kCooling2] / c;
  data.value[L::kCooling] = data.value[L::kCoolUnit];
  const CCurEnvSetting* env = GetEnvSetting();
  const int region = env ? static_cast<int>(env->GetRegionType()) : 0;
  if (region != 3 && region != 4)
    return;
  const double h = std.GetHeatEER() >= kMinValue ? std.GetHeatEER() : kDefaultUnitHeatEer;
  data.value[L::kHeatUnit] = data.value[L::kHeating2] / h;
  data.value[L::kHeating] = data.value[L::kHeatUnit];
}
