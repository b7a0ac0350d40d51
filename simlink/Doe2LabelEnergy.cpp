// Doe2LabelEnergy.cpp - the label calculations from the hourly loads of a DOE-2 run.
//
// In label mode the plant energy is not simulated: the hourly loads of every air-conditioning
// system are read from the run's report, summed into a plant cooling and a plant heating series,
// their hours sorted into four load-rate bins, and the energy of each bin divided by an efficiency
// (of the standard, or of the project's own plant). The bins and largest loads found are written
// back into the plant parameters of the active drawing's working set, also when the engine works
// on a copy of it.
#include "simlink/Doe2LabelEnergy.h"

#include "simlink/CDoe2.h"
#include "simlink/CSysHourlyRes.h"
#include "simlink/Doe2PlantEnergy.h"

#include "app/CurWorkSet.h"
#include "model/CEnergyERes_Dwelling.h"
#include "model/CWorkSetAcSystems.h"
#include "model/SEBuilding.h"
#include "records/CEELightData.h"
#include "records/CPrRoomType.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/DornOptionQueries.h"
#include "settings/TWorkSet.h"

#include "draftkernel/SGlobalSetting.h"
#include "base/AdsOut.h"
#include "ui/MessageBoxService.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

using L = SLabelEnergyData;

constexpr int kBins = SHourlySeries::kBins;
constexpr double kMin = 0.0001;
constexpr double kCapacityMargin = 0.01;
constexpr double kNetworkEfficiency = 0.92;
constexpr double kCoalEnergy = 8.14;
constexpr double kDwellingCoal = 0.36;
constexpr double kDwellingMunicipal = 2.695968; // 0.92 × 8.14 × 0.36
constexpr double kHeElec = 2.9304;
constexpr double kLowCop = 1.0001;
constexpr double kMinMagnitude = 0.001;
constexpr int kUnitAcProductKind = 3;

std::string Number(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// Record i of the list, null when the list is shorter.
template <class List> auto Record(const List& list, int i) -> decltype(&list[0]) {
  return i < list.Length() ? &list[i] : nullptr;
}

// The capacity of bin i: the record's own, or its share of the peak when it has none.
double BinCapacity(double capacity, int i, double peak) { return capacity < kMin ? (i + 1) * 0.25 * peak : capacity; }

// Σ E_i / COP_i over the chillers' bins (method 1: capacity or its substitute over the power).
double ChillerEnergy(const SHourlySeries& cool, const CDornColdPara& para) {
  double sum = 0.0;
  for (int i = 0; i < kBins; ++i) {
    const CDornColdLoadPara* r = Record(para.LoadParas, i);
    if (!r || !(r->ChillUnitE > kMin))
      continue;
    const double cop = BinCapacity(r->ColdCapacity, i, cool.Peak) / r->ChillUnitE;
    if (cop > kMin)
      sum += cool.BinEnergy[i] / cop;
  }
  return sum;
}

// Σ N_i × power_i over the bins with a record.
template <class List, class F> double HoursTimesPower(const SHourlySeries& s, const List& list, F power) {
  double sum = 0.0;
  for (int i = 0; i < kBins; ++i)
    if (const auto* r = Record(list, i))
      sum += s.BinHours[i] * power(*r);
  return sum;
}

// A pump power of the water-pump records; one that is not given adds nothing.
double GivenPower(double power) { return power < 0 ? 0.0 : power; }

// The first boiler's efficiency as a fraction; 1.0 without a boiler.
double FirstBoilerEfficiency(const CDornHeatProvider& provider) {
  return provider.BoilerList.Length() > 0 ? provider.BoilerList[0].Efficiency * 0.01 : 1.0;
}

// Heat-pump bins: Σ E_i / COP_i, COP_i = capacity (or its substitute) / power_i(record).
template <class F> double HeatPumpEnergy(const SHourlySeries& heat, const CDornHeatPara& para, F power) {
  double sum = 0.0;
  for (int i = 0; i < kBins; ++i) {
    const CDornHeatLoadPara* r = Record(para.LoadParas, i);
    if (!r || !(power(*r) > kMin))
      continue;
    const double cop = BinCapacity(r->HeatCapacity, i, heat.Peak) / power(*r);
    if (cop > kMin)
      sum += heat.BinEnergy[i] / cop;
  }
  return sum;
}

// The bins of the series into a list of exactly four load-rate records.
template <class List, class Set> void WriteBins(List& list, const SHourlySeries& s, Set set) {
  if (list.Length() != kBins)
    return;
  for (int i = 0; i < kBins; ++i)
    set(*list[i], s.BinEnergy[i], s.BinHours[i]);
}

void WriteColdBins(DList<CDornColdLoadPara>& list, const SHourlySeries& cool) {
  WriteBins(list, cool, [](CDornColdLoadPara& r, double e, int n) {
    r.Energy = e;
    r.NumOfHours = n;
  });
}

template <class Record> void WriteHeatBins(DList<Record>& list, const SHourlySeries& heat) {
  WriteBins(list, heat, [](Record& r, double e, int n) {
    r.Energy = e;
    r.Hour = n;
  });
}

// The heating bins into the water-pump (boilers) or heat-pump list by the heat type.
void WriteHeatBinsByType(CDornHeatPara& para, bool reference, const SHourlySeries& heat) {
  const int type = para.HeatProvider.HeatTypeVal;
  if (type == CDornHeatProvider::Boilers)
    WriteHeatBins(reference ? para.WaterPumpLoadParasRef : para.WaterPumpLoadParas, heat);
  else if (type == CDornHeatProvider::HeatPumpUnits)
    WriteHeatBins(reference ? para.LoadParasRef : para.LoadParas, heat);
}

// The bins and largest loads into the active working set's plant parameters.
void WriteBack(bool design, double pc, double ph, const SHourlySeries& cool, const SHourlySeries& heat) {
  TWorkSet* ws = GetCurWorkSet();
  if (!ws)
    return;
  CDornColdPara& cold = ws->m_dornOptions.ColdPara;
  CDornHeatPara& hot = ws->m_dornOptions.HeatPara;
  if (design) {
    cold.maxL = pc;
    WriteColdBins(cold.LoadParas, cool);
    hot.MaxLoad = ph;
    WriteHeatBinsByType(hot, false, heat);
  } else {
    cold.maxLRef = pc;
    cold.SetRefLoadParaFrmDes();
    WriteColdBins(cold.LoadParasRef, cool);
    hot.Reserved = ph; // the reference building's largest heating load
    hot.SetRefLoadParaFrmDes();
    WriteHeatBinsByType(hot, true, heat);
  }
}

void DebugBins(const char* head, const SHourlySeries& s) {
  adsout << head;
  for (const int n : s.BinHours)
    adsout << n << " ";
}

void DebugLabel(const SHourlySeries& cool, const SHourlySeries& heat) {
  if (!veskSet.GetExpDebugInfo())
    return;
  DebugBins("\n 冷负荷分别在0~25%、25~50%、50~75%、75~100%下的时间(h):", cool);
  DebugBins("\n 热负荷分别在0~25%、25~50%、50~75%、75~100%下的时间(h):", heat);
}

const SEAcSystemList* SystemsOf(TWorkSet* ws) { return ws ? CWorkSetAcSystems::Of(ws) : nullptr; }

bool IdealSystems() { return veskSet.GetNXJS_AllUseSumSystem(); }

} // namespace

// ---- Plant steps ----

void CalcCoolingPlantEnergy(SLabelEnergyData& data, const SHourlySeries& cool, const CDornColdPara& para) {
  double* v = data.value;
  if (para.NoCentCool) {
    v[L::kCooling] = v[L::kCoolUnit];
    return;
  }
  const bool allAirSource = para.IsAllAirSourceHeatPump() != 0;
  if (CVesStdSetting::g_stdSet.GetDesignBudPumpCalcMethod() == 1) {
    v[L::kCoolSource] = ChillerEnergy(cool, para);
    if (!allAirSource)
      v[L::kCoolWaterPump] = HoursTimesPower(cool, para.LoadParas, [](const CDornColdLoadPara& r) { return r.CoolPumpE; });
    v[L::kChilledWaterPump] =
        HoursTimesPower(cool, para.LoadParas, [](const CDornColdLoadPara& r) { return r.FreezePumpE; });
    if (!allAirSource)
      v[L::kCoolTower] = HoursTimesPower(cool, para.LoadParas, [](const CDornColdLoadPara& r) { return r.CoolTowerE; });
    v[L::kCooling] = v[L::kCoolWaterPump] + v[L::kCoolSource] + v[L::kChilledWaterPump] + v[L::kCoolTower] + v[L::kCoolUnit];
    return;
  }
  // Ratio method: E_i / (capacity_i / power_i) over the bins whose ratio is above the threshold.
  auto byRatio = [&](auto power) {
    double sum = 0.0;
    for (int i = 0; i < kBins; ++i) {
      const CDornColdLoadPara* r = Record(para.LoadParas, i);
      if (!r)
        continue;
      const double x = power(*r);
      if (!(x > kMin))
        continue;
      const double ratio = r->ColdCapacity / x;
      if (ratio > kMin)
        sum += cool.BinEnergy[i] / ratio;
    }
    return sum;
  };
  v[L::kCoolSource] = byRatio([](const CDornColdLoadPara& r) { return r.ChillUnitE; });
  if (!allAirSource)
    v[L::kCoolWaterPump] = byRatio([](const CDornColdLoadPara& r) { return r.CoolPumpE; });
  v[L::kChilledWaterPump] = byRatio([](const CDornColdLoadPara& r) { return r.FreezePumpE; });
  if (!allAirSource)
    v[L::kCoolTower] = byRatio([](const CDornColdLoadPara& r) { return r.CoolTowerE; });
  v[L::kCooling] =
      byRatio([](const CDornColdLoadPara& r) { return r.ChillUnitE + r.CoolPumpE + r.FreezePumpE + r.CoolTowerE; }) +
      v[L::kCoolUnit];
}

void CalcCoolingPlantEnergyTJ(SLabelEnergyData& data, const SHourlySeries& cool, const CDornColdPara& para) {
  double* v = data.value;
  if (para.NoCentCool) {
    v[L::kCooling] = v[L::kCoolUnit];
    return;
  }
  v[L::kCoolSource] = ChillerEnergy(cool, para);
  v[L::kCoolWaterPump] = 0.0;
  v[L::kCoolTower] = 0.0;
  double hours = HoursTimesPower(cool, para.LoadParas, [](const CDornColdLoadPara& r) { return r.OpenCount; });
  double count = 0.0;
  for (int i = 0; i < kBins; ++i)
    if (const CDornColdLoadPara* r = Record(para.LoadParas, i))
      count += r->OpenCount;
  if (count >= 1)
    hours /= count;
  v[L::kChilledWaterPump] = cool.Peak * para.CoWaterPumpEHR * hours;
  v[L::kCooling] = v[L::kCoolWaterPump] + v[L::kCoolSource] + v[L::kChilledWaterPump] + v[L::kCoolUnit];
}

bool CalcBoilerEnergy(SLabelEnergyData& data, const SHourlySeries& heat, const CDornHeatPara& para) {
  const double eta = FirstBoilerEfficiency(para.HeatProvider);
  const double r = para.HeatProvider.GetGenerateElectCoalConsumeRatio();
  const double divisor = eta * kNetworkEfficiency * kCoalEnergy * r;
  if (!(divisor > 0)) {
    adsout << "\n锅炉效率或发电煤耗比为零，无法计算采暖能耗。";
    return false;
  }
  data.value[L::kHeatSource] = heat.Total() / divisor;
  return true;
}

void CalcBoilerPumpEnergy(SLabelEnergyData& data, const SHourlySeries& heat, const CDornHeatPara& para) {
  data.value[L::kHotWaterPump] = HoursTimesPower(heat, para.WaterPumpLoadParas, [](const CDornWaterPumpLoadPara& r) {
    return GivenPower(r.WaterPumpE);
  });
}

bool CDoe2::CalcHeatingPlantEnergy(SLabelEnergyData& data, const SHourlySeries& heat, const CDornHeatPara& para) {
  double* v = data.value;
  switch (para.HeatProvider.HeatTypeVal) {
  case CDornHeatProvider::Boilers:
    if (!CalcBoilerEnergy(data, heat, para))
      return false;
    CalcBoilerPumpEnergy(data, heat, para);
    v[L::kHeating] = v[L::kHotWaterPump] + v[L::kHeatSource] + v[L::kHeatUnit];
    break;
  case CDornHeatProvider::MunicipalHeat:
    if (!CalcMunicipalHeatEnergy(data, heat, para))
      return false;
    v[L::kHeating] += v[L::kHeatUnit];
    break;
  case CDornHeatProvider::HeatPumpUnits:
    v[L::kHeatSource] = HeatPumpEnergy(heat, para, [](const CDornHeatLoadPara& r) { return r.UnitE; });
    v[L::kHotWaterPump] = HoursTimesPower(heat, para.LoadParas, [](const CDornHeatLoadPara& r) { return r.PumpE; });
    v[L::kHeating] = v[L::kHotWaterPump] + v[L::kHeatSource] + v[L::kHeatUnit];
    break;
  default:
    v[L::kHeating] += v[L::kHeatUnit];
    break;
  }
  return true;
}

bool CDoe2::CalcHeatingPlantEnergyTJ(SLabelEnergyData& data, const SHourlySeries& heat, const CDornHeatPara& para) {
  double* v = data.value;
  switch (para.HeatProvider.HeatTypeVal) {
  case CDornHeatProvider::Boilers: {
    if (!CalcBoilerEnergy(data, heat, para))
      return false;
    double hours =
        HoursTimesPower(heat, para.WaterPumpLoadParas, [](const CDornWaterPumpLoadPara& r) { return r.Count; });
    double count = 0.0;
    for (int i = 0; i < kBins; ++i)
      if (const CDornWaterPumpLoadPara* r = Record(para.WaterPumpLoadParas, i))
        count += r->Count;
    if (count >= 1)
      hours /= count;
    v[L::kHotWaterPump] = heat.Peak * para.HeWaterPumpEHR * hours;
    v[L::kHeating] = v[L::kHotWaterPump] + v[L::kHeatSource] + v[L::kHeatUnit];
    break;
  }
  case CDornHeatProvider::MunicipalHeat:
    if (!CalcMunicipalHeatEnergy(data, heat, para))
      return false;
    v[L::kHeating] += v[L::kHeatUnit];
    break;
  case CDornHeatProvider::HeatPumpUnits:
    v[L::kHeatSource] = HeatPumpEnergy(heat, para, [](const CDornHeatLoadPara& r) { return r.UnitE + r.PumpE; });
    v[L::kHotWaterPump] = 0.0;
    v[L::kHeating] = v[L::kHeatSource] + v[L::kHeatUnit];
    break;
  default:
    v[L::kHeating] += v[L::kHeatUnit];
    break;
  }
  return true;
}

// ---- Series ----

bool CDoe2::ReadPlantSeries(SLabelEnergyData& data, SHourlySeries& cool, SHourlySeries& heat, double& budCoolMax,
                            double& budHeatMax) {
  const SEAcSystemList* systems = SystemsOf(GetWorkSet());
  auto res = std::make_unique<CSysHourlyRes>(systems);
  if (!res->ReadSsa(m_strReportFile) || !res->ReadHourly(m_strReportFile))
    return false;
  res->ApplyAcSystems(systems);
  double* v = data.value;
  if (IdealSystems()) {
    res->SumBuildingSeries();
    res->AddToPlant(cool, heat);
    res->UpdatePeaks();
    res->UpdateBins();
    v[L::kCoolUnit] = res->SumCoolElecHourly();
    v[L::kHeatUnit] = res->SumHeatElecHourly();
    v[L::kCooling2] = res->SumCoolTotalHourly();
    v[L::kHeating2] = res->SumHeatTotalHourly();
  } else {
    v[L::kCoolUnit] = res->SumCoolElec();
    v[L::kHeatUnit] = res->SumHeatElec();
    v[L::kCooling2] = res->SumCoolEnergy();
    v[L::kHeating2] = res->SumHeatEnergy();
    if (!ReadBudSysHourly(m_strReportFile, cool, heat))
      return false;
  }
  cool.UpdatePeak();
  heat.UpdatePeak();
  budCoolMax = res->BuildingCool.Peak;
  budHeatMax = res->BuildingHeat.Peak;
  if (archSet.GetProductKind() == kUnitAcProductKind)
    res->SaveUnitAcResults(systems, m_iBldgKind);
  return true;
}

// ---- Paths ----

bool CDoe2::CalcStdPlantEnergy(SLabelEnergyData& data) {
  auto cool = std::make_unique<SHourlySeries>();
  auto heat = std::make_unique<SHourlySeries>();
  {
    const SEAcSystemList* systems = SystemsOf(GetWorkSet());
    auto res = std::make_unique<CSysHourlyRes>(systems);
    if (!res->ReadSsa(m_strReportFile))
      return false;
    if (IdealSystems()) {
      if (!res->ReadHourly(m_strReportFile))
        return false;
      res->ApplyAcSystems(systems);
      res->AddToPlant(*cool, *heat);
      res->UpdatePeaks();
      res->UpdateBins();
      data.value[L::kCooling2] = res->SumCoolTotalHourly();
      data.value[L::kHeating2] = res->SumHeatTotalHourly();
    } else {
      data.value[L::kCooling2] = res->SumCoolEnergy();
      data.value[L::kHeating2] = res->SumHeatEnergy();
      if (!ReadBudSysHourly(m_strReportFile, *cool, *heat))
        return false;
    }
    cool->UpdatePeak();
    cool->UpdateBins();
    heat->UpdatePeak();
    heat->UpdateBins();
  }
  if (IsPublicBuilding()) {
    if (!CalcCentralPlantEnergy(data, *cool, *heat))
      return false;
  } else
    CalcUnitaryEnergy(data);
  data.value[L::kPlantCoolMax] = cool->Peak;
  data.value[L::kPlantHeatMax] = heat->Peak;
  DebugLabel(*cool, *heat);
  return true;
}

bool CDoe2::CalcProjectPlantEnergy(SLabelEnergyData& data) {
  TWorkSet* ws = GetWorkSet();
  const CDornColdPara cold = ws ? ws->m_dornOptions.ColdPara : CDornColdPara();
  const CDornHeatPara hot = ws ? ws->m_dornOptions.HeatPara : CDornHeatPara();
  auto cool = std::make_unique<SHourlySeries>();
  auto heat = std::make_unique<SHourlySeries>();
  double bc = 0.0, bh = 0.0;
  if (!ReadPlantSeries(data, *cool, *heat, bc, bh))
    return false;
  const double pc = cool->Peak;
  const double ph = heat->Peak;

  // With the capacity basis the bins are load rates of the installed capacity.
  if (CVesStdSetting::g_stdSet.GetPercentSel() == 1) {
    const double k = cold.GetChillUnitTotalCoolCapacity();
    if (k > kMin) {
      if (k < pc + kCapacityMargin)
        AfxMessageBox("冷水机组额定制冷量不能满足要求，额定制冷量:" + Number(k) + "kW, 最大冷负荷:" + Number(pc) + "kW",
                      MB_OK);
      cool->Peak = k;
    }
    const double q = hot.GetChillUnitTotalHeatCapacity();
    if (q > kMin && hot.HeatProvider.HeatTypeVal == CDornHeatProvider::HeatPumpUnits) {
      if (q < ph + kCapacityMargin)
        AfxMessageBox("热泵机组额定制热量不能满足要求，额定制热量:" + Number(q) + "kW, 最大热负荷:" + Number(ph) + "kW",
                      MB_OK);
      heat->Peak = q;
    }
  }
  cool->UpdateBins();
  heat->UpdateBins();
  if (!CalcHeatingPlantEnergy(data, *heat, hot))
    return false;
  CalcCoolingPlantEnergy(data, *cool, cold);
  WriteBack(m_iBldgKind == kDesign, pc, ph, *cool, *heat);
  data.value[L::kPlantCoolMax] = pc;
  data.value[L::kPlantHeatMax] = ph;
  data.value[L::kBuildingCoolMax] = bc;
  data.value[L::kBuildingHeatMax] = bh;
  DebugLabel(*cool, *heat);
  return true;
}

bool CDoe2::CalcProjectPlantEnergyTJ(SLabelEnergyData& data) {
  TWorkSet* ws = GetWorkSet();
  const CDornColdPara cold = ws ? ws->m_dornOptions.ColdPara : CDornColdPara();
  const CDornHeatPara hot = ws ? ws->m_dornOptions.HeatPara : CDornHeatPara();
  auto cool = std::make_unique<SHourlySeries>();
  auto heat = std::make_unique<SHourlySeries>();
  double bc = 0.0, bh = 0.0;
  if (!ReadPlantSeries(data, *cool, *heat, bc, bh))
    return false;
  data.value[L::kPlantCoolMax] = cool->Peak;
  data.value[L::kPlantHeatMax] = heat->Peak;
  data.value[L::kBuildingCoolMax] = bc;
  data.value[L::kBuildingHeatMax] = bh;
  cool->UpdateBins();
  heat->UpdateBins();
  if (!CalcHeatingPlantEnergyTJ(data, *heat, hot))
    return false;
  CalcCoolingPlantEnergyTJ(data, *cool, cold);
  WriteBack(true, cool->Peak, heat->Peak, *cool, *heat);
  return true;
}

// ---- The three calculations ----

namespace {

// Index 3: the lighting energy of the building's room types. A room type without its lighting
// gain or schedule has no energy, and a sum leaving it out would pass for the building's: false,
// the room types named on the command line and nothing set.
bool AddLighting(SEBuilding* building, SLabelEnergyData& data, bool design) {
  XList<CEELightData> list(1);
  CEELightData::GetLightDatas(building, list, design);
  double sum = 0.0;
  std::string unknown;
  for (int i = 0; i < list.Length(); ++i) {
    const CEELightData& d = list[i];
    if (!d.m_bKnown) {
      unknown += (unknown.empty() ? "" : "、") + (d.m_pRoomType ? d.m_pRoomType->GetName() : std::string("？"));
      continue;
    }
    sum += d.m_dEnergyPerArea * d.m_dArea;
  }
  if (!unknown.empty()) {
    adsout << "\n房间类型“" << unknown << "”没有照明得热或照明作息，无法计算照明能耗。";
    return false;
  }
  data.value[L::kLighting] = sum;
  return true;
}

} // namespace

bool CDoe2::CalcLabelEnergy(SLabelEnergyData& data, bool design) {
  if (!AddLighting(GetBuilding(), data, design))
    return false;
  const bool project = design ? IsDesBudAcSysFromStd() == 0 : IsRefBudAcSysFromDesigned() != 0;
  if (!(project ? CalcProjectPlantEnergy(data) : CalcStdPlantEnergy(data)))
    return false;
  const CCurEnvSetting* env = GetEnvSetting();
  const double area = env ? env->GetBuildingArea(GetBuilding()) : 0.0;
  if (area > 0)
    data.value[L::kArea] = area;
  return true;
}

bool CDoe2::CalcLabelEnergyTJ(SLabelEnergyData& data, bool design) {
  if (!design)
    return false;
  if (!AddLighting(GetBuilding(), data, design))
    return false;
  if (!CalcProjectPlantEnergyTJ(data))
    return false;
  const CCurEnvSetting* env = GetEnvSetting();
  const double area = env ? env->GetBuildingArea(GetBuilding()) : 0.0;
  if (area > 0)
    data.value[L::kArea] = area;
  return true;
}

bool CDoe2::CalcDwellingHeating(CEnergyERes_Dwelling& res, bool design) {
  const CCurEnvSetting* env = GetEnvSetting();
  const double area = env ? env->GetBuildingArea(GetBuilding()) : 0.0;
  if (std::fabs(area) < kMinMagnitude)
    return false;
  if (!design) {
    if (area > 0)
      res.m_dArea = area;
    return true;
  }
  TWorkSet* active = GetCurWorkSet();
  if (!active) {
    adsout << "\n住宅采暖能耗：没有当前工作集，无法取得采暖参数。";
    return false;
  }
  const CDornHeatPara& para = active->m_dornOptions.HeatPara;
  const CDornHeatProvider provider = para.HeatProvider;
  const int type = provider.HeatTypeVal;

  auto heat = std::make_unique<SHourlySeries>();
  double plantPeak = 0.0, budPeak = 0.0;
  {
    auto cool = std::make_unique<SHourlySeries>();
    const SEAcSystemList* systems = SystemsOf(GetWorkSet());
    auto hourly = std::make_unique<CSysHourlyRes>(systems);
    if (!hourly->ReadSsa(m_strReportFile) || !hourly->ReadHourly(m_strReportFile))
      return false;
    hourly->ApplyAcSystems(systems);
    if (IdealSystems()) {
      hourly->SumBuildingSeries();
      hourly->AddToPlant(*cool, *heat);
      hourly->UpdatePeaks();
      hourly->UpdateBins();
      heat->UpdatePeak();
      res.m_dAcUnit = hourly->SumHeatElecHourly() / area;
    } else {
      hourly->UpdatePeaks();
      hourly->UpdateBins();
      res.m_dAcUnit = hourly->SumHeatElec() / area;
      if (!ReadBudSysHourly(m_strReportFile, *cool, *heat))
        return false;
      heat->UpdatePeak();
    }
    if (archSet.GetProductKind() == kUnitAcProductKind)
      hourly->SaveUnitAcResults(systems, m_iBldgKind);
    plantPeak = heat->Peak;
    budPeak = hourly->BuildingHeat.Peak;
  }

  if (CVesStdSetting::g_stdSet.GetPercentSel() == 1) {
    const double q = para.GetChillUnitTotalHeatCapacity();
    if (q > kMin && type == CDornHeatProvider::HeatPumpUnits) {
      if (q < plantPeak + kCapacityMargin)
        AfxMessageBox("热泵机组额定制热量不能满足要求，额定制热量:" + Number(q) + "kW, 最大热负荷:" + Number(plantPeak) +
                          "kW",
                      MB_OK);
      heat->Peak = q;
    }
  }
  heat->UpdateBins();
  const double total = heat->Total();

  switch (type) {
  case CDornHeatProvider::Boilers: {
    const double eta = FirstBoilerEfficiency(provider);
    res.m_dN1 = eta;
    res.m_dHeLoad = total / area;
    res.m_dN2 = kNetworkEfficiency;
    res.m_dHeElec = kHeElec;
    const double divisor = eta * kNetworkEfficiency * kCoalEnergy * kDwellingCoal;
    res.m_dBoiler = divisor > 0 ? total / divisor / area : 0.0;
    res.m_dCirWaterPump = HoursTimesPower(*heat, para.WaterPumpLoadParas, [](const CDornWaterPumpLoadPara& r) {
                            return GivenPower(r.WaterPumpE);
                          }) /
                          area;
    res.m_dHeDwelling = res.m_dCirWaterPump + res.m_dBoiler + res.m_dAcUnit;
    break;
  }
  case CDornHeatProvider::MunicipalHeat: {
    const double eer = provider.Municipal.EER;
    res.m_dN1 = 1.0;
    res.m_dHeLoad = total / area;
    res.m_dN2 = kNetworkEfficiency;
    res.m_dHeElec = kHeElec;
    res.m_dEHR = eer;
    res.m_dBoiler = total / kDwellingMunicipal / area;
    res.m_dCirWaterPump = eer * total / area;
    res.m_dHeDwelling = res.m_dCirWaterPump + res.m_dBoiler + res.m_dAcUnit;
    break;
  }
  case CDornHeatProvider::HeatPumpUnits: {
    double units = 0.0;
    double pumps = 0.0;
    if (para.LoadParas.Length() == kBins) {
      for (int i = 0; i < kBins; ++i) {
        const CDornHeatLoadPara& r = para.LoadParas[i];
        const double load = (i + 1) * 0.25 * heat->Peak;
        const double cop = r.GetCOP(load);
        if (cop < kLowCop) {
          char rate[16];
          std::snprintf(rate, sizeof rate, "%.0f%%", (i + 1) * 25.0);
          adsout << "\n警告:" << rate << "负荷率的制热系数(" << cop << ")小于1，请检查正确性。";
        }
        if (std::fabs(cop) >= kMinMagnitude)
          units += heat->BinEnergy[i] / cop;
        pumps += heat->BinHours[i] * r.PumpE;
      }
    }
    res.m_dHePumpUnit = units / area;
    res.m_dCirWaterPump = pumps / area;
    res.m_dHeDwelling = res.m_dCirWaterPump + res.m_dHePumpUnit + res.m_dAcUnit;
    break;
  }
  case CDornHeatProvider::NoCentralHeat:
    res.m_dHeDwelling = res.m_dAcUnit;
    break;
  default:
    break;
  }
  if (type != CDornHeatProvider::MunicipalHeat)
    WriteHeatBinsByType(active->m_dornOptions.HeatPara, false, *heat);

  res.m_dUnitMaxHeatLoad = plantPeak;
  res.m_dECHeat = total / area;
  res.m_dBudMaxHeatLoad = budPeak;
  if (veskSet.GetExpDebugInfo()) {
    DebugBins("\n热负荷分别在0~25%、25~50%、50~75%、75~100%下的时间(h):", *heat);
    adsout << "\n最大热负荷:" << heat->Peak << "\n";
  }
  if (area > 0)
    res.m_dArea = area;
  return true;
}
