// CBEPUDataAttrib.cpp - the energy attributes of the rule language and the regional energy rules of
// Yunnan (lighting, domestic hot water, lifts, escalators, pumps and fans).
//
// The attributes read the stored end-use records of the design and the reference building; the
// base building's figures are twice the reference building's. Every division by a building area
// or a reference value of about 0 leaves the attribute unanswered, so that the rules never read an
// infinite or made-up figure; so does a result file that cannot be read.
#include "model/CBEPUData.h"

#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"

#include "records/CPrRoomType.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CDornParaOther.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>

namespace {

// Areas (m²) and reference energies at or below this are taken as none: no index, no saving rate.
constexpr double kTolDivisor = 0.000001;
// Annual operating hours of the area method of lighting and of a light guide, and a light guide's
// saving as a 150 W lamp over those hours (W·h).
constexpr int kLightHours = 3650;
constexpr std::int64_t kLightGuideWh = 547500;
// Hot water: the heated water's temperature (°C), and the water's specific heat 4.2 kJ/(kg·K) over
// 365 days a year in kWh (4.2 × 365 / 3600).
constexpr double kHotWaterTemp = 60.0;
constexpr double kHotWaterKWhFactor = 0.42583333333333334;

bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// The stem of `name` before `suffix` when it ends with it.
bool StemOf(std::string_view name, std::string_view suffix, std::string_view& stem) {
  if (!EndsWith(name, suffix))
    return false;
  stem = name.substr(0, name.size() - suffix.size());
  return true;
}

// A name of the form STEM + TAG + "Design" or STEM + TAG + "Ref": its stem and which building it asks
// for; false for any other name.
bool DesignOrRefStem(std::string_view name, std::string_view tag, std::string_view& stem, bool& design) {
  const std::string designSuffix = std::string(tag) + "Design", refSuffix = std::string(tag) + "Ref";
  if (StemOf(name, designSuffix, stem))
    design = true;
  else if (StemOf(name, refSuffix, stem))
    design = false;
  else
    return false;
  return true;
}

// Which building a name's suffix asks for.
enum class EBud { Design, Ref, Base };

bool LoadRecord(bool base, CBEPUData& record) {
  record = CBEPUData(base);
  return record.LoadFromFile();
}

// value ÷ divisor when the divisor is above the tolerance.
bool Divide(double v, double divisor, double& out) {
  if (!(divisor > kTolDivisor) || !std::isfinite(divisor))
    return false;
  out = v / divisor;
  return true;
}

// (1 − design ÷ reference) × 100, percent.
bool SavingRate(double design, double reference, double& out) {
  if (!(reference > kTolDivisor) || !std::isfinite(reference))
    return false;
  out = (1.0 - design / reference) * 100.0;
  return true;
}

// The working set of the building and its building area (m²); false without either.
bool BuildingWorkSet(SEBuilding* building, TWorkSet*& ws, double& area) {
  ws = building ? building->GetWorkSet() : nullptr;
  if (!ws)
    return false;
  area = ws->m_curEnvSetting.GetBuildingArea(building);
  return std::isfinite(area);
}

CDornParaOther* ParaOtherOf(SEBuilding& building) {
  TWorkSet* ws = building.GetWorkSet();
  return ws ? &ws->m_dornOptions.ParaOther : nullptr;
}

// The hot-water coefficients of the electric water heater by its energy-efficiency grade: the
// inherent consumption coefficient k1 and the output rate k2; the reference building's are 1.0 and
// 0.5.
double HotWaterK1(bool design, int grade) {
  if (!design)
    return 1.0;
  switch (grade) {
  case 1: return 0.6;
  case 2: return 0.7;
  case 3: return 0.8;
  case 4: return 0.9;
  default: return 1.0;
  }
}

double HotWaterK2(bool design, int grade) {
  if (!design)
    return 0.5;
  switch (grade) {
  case 1: return 0.7;
  case 2: return 0.6;
  case 3:
  case 4: return 0.55;
  default: return 0.5;
  }
}

// Hours a year in which lighting is fully (all) and partly needed in daylight zones 1 to 5, by the
// building type of the room type.
struct SDayLightHours {
  const char* bldgTypes[2];
  float all[5];
  float part[5];
};

constexpr SDayLightHours kDayLightHours[] = {
    {{"居住建筑", "宾馆建筑"}, {3358, 3249, 3139, 3030, 2665}, {621, 657, 767, 803, 949}},
    {{"办公建筑", "公建通用"}, {2250, 2225, 2150, 2075, 1825}, {0, 25, 100, 175, 425}},
    {{"商场建筑", nullptr}, {3024, 2990, 2890, 2789, 2453}, {0, 34, 134, 235, 571}},
};

const SDayLightHours* DayLightRow(const CPrRoomType* roomType) {
  if (!roomType)
    return nullptr;
  const std::string type = roomType->GetBldgType();
  for (const SDayLightHours& row : kDayLightHours)
    for (const char* name : row.bldgTypes)
      if (name && type == name)
        return &row;
  return nullptr;
}

// Walks every space of every storey.
void ForEachSpace(SEBuilding& building, const std::function<void(const SESpace&)>& visit) {
  XList<SEStorey>& storeys = building.GetStoreys();
  for (int i = 0; i < storeys.Length(); ++i) {
    XList<SESpace>& spaces = storeys[i].GetSpaces();
    for (int j = 0; j < spaces.Length(); ++j)
      visit(spaces[j]);
  }
}

// The lighting energy of the regional rule for the attributes: as CalcLightEnergyYunNan, but false
// when the rule takes lighting from a stored record that cannot be read (the rule itself counts it
// as 0).
bool LightEnergyForAttrib(bool design, double area, SEBuilding& building, double& out) {
  if (veskSet.IsYunNanLightUseDoe2()) {
    CBEPUData record;
    if (!LoadRecord(!design, record))
      return false;
  }
  out = CBEPUData::CalcLightEnergyYunNan(design, area, building);
  return true;
}

} // namespace

// ---- Regional rules ----

double CBEPUData::_CalcLightEnergyYunNan(bool bDesign, double /*area*/, SEBuilding& building) {
  double sum = 0.0;
  ForEachSpace(building, [&](const SESpace& space) {
    if (const CPrRoomType* rt = space.GetRoomType())
      sum += rt->GetLightPowerPerArea(!bDesign) * space.GetAxisAreaM2() * kLightHours;
  });
  return sum * 0.001;
}

double CBEPUData::_CalcLightEnergyYunNan2(bool bDesign, double /*area*/, SEBuilding& /*building*/) {
  CBEPUData record;
  return LoadRecord(!bDesign, record) ? record.AreaLights : 0.0;
}

double CBEPUData::CalcLightEnergyInduced(SEBuilding& building) {
  const CDornParaOther* p = ParaOtherOf(building);
  return p ? static_cast<double>(p->NumOfLIH * kLightGuideWh) * 0.001 : 0.0;
}

double CBEPUData::CalcLightEnergyPhotovoltaic(SEBuilding& building) {
  const CDornParaOther* p = ParaOtherOf(building);
  return p ? p->PhotPowerGen : 0.0;
}

double CBEPUData::CalcLightEnergyYunNan(bool bDesign, double area, SEBuilding& building) {
  const double light = veskSet.IsYunNanLightUseDoe2() ? _CalcLightEnergyYunNan2(bDesign, area, building)
                                                      : _CalcLightEnergyYunNan(bDesign, area, building);
  if (!bDesign)
    return light;
  return light - CalcLightEnergyInduced(building) - CalcLightEnergyPhotovoltaic(building);
}

double CBEPUData::CalcLightEnergyYunNan2(bool bDesign, double area, SEBuilding& building) const {
  const double light =
      veskSet.IsYunNanLightUseDoe2() ? AreaLights : _CalcLightEnergyYunNan(bDesign, area, building);
  if (!bDesign)
    return light;
  return light - CalcLightEnergyInduced(building) - CalcLightEnergyPhotovoltaic(building);
}

float CBEPUData::GetDayLightNumOfHoursAll(int zone, const CPrRoomType* roomType) {
  if (zone < 1 || zone > 5)
    return 0.0f;
  const SDayLightHours* row = DayLightRow(roomType);
  return row ? row->all[zone - 1] : 0.0f;
}

float CBEPUData::GetDayLightNumOfHoursPart(int zone, const CPrRoomType* roomType) {
  if (zone < 1 || zone > 5)
    return 0.0f;
  const SDayLightHours* row = DayLightRow(roomType);
  return row ? row->part[zone - 1] : 0.0f;
}

double CBEPUData::CalcLightEnergyYunNanDayLight(bool bDesign, SEBuilding& building) {
  const CDornParaOther* p = ParaOtherOf(building);
  const int zone = p ? p->DayLightRegion : 1;
  double sum = 0.0;
  ForEachSpace(building, [&](const SESpace& space) {
    const CPrRoomType* rt = space.GetRoomType();
    if (!rt)
      return;
    const double hours = GetDayLightNumOfHoursAll(zone, rt) + 0.5 * GetDayLightNumOfHoursPart(zone, rt);
    sum += rt->GetLightPowerPerArea(!bDesign) * space.GetAxisAreaM2() * hours;
  });
  return sum * 0.001;
}

double CBEPUData::CalcHotWaterEnergyYunNan(bool bDesign, double area, SEBuilding& building) {
  const CDornParaOther* p = ParaOtherOf(building);
  if (!p)
    return 0.0;
  const double persons = p->nAreaPerPerson > 0.0001 ? area / p->nAreaPerPerson : 0.0;
  const double volume = p->nHeatWaterRation * persons;
  const double t0 = p->GetInitialWaterTemp();
  const int grade = p->nHeatWaterElecEnergyCoLevel;
  const double k1 = HotWaterK1(bDesign, grade);
  const double k2 = HotWaterK2(bDesign, grade);
  const double s = bDesign ? p->GetSolarEnergyAssuranceRatio() : 0.0;
  const double c = bDesign ? p->GetConversionRateOfSoalrEnergy() : 1.0;
  return c * (1.0 - s) * (kHotWaterTemp - t0) * k2 * k1 * volume * kHotWaterKWhFactor;
}

double CBEPUData::CalcPowerEnergyYunNan(bool bDesign, double /*area*/, SEBuilding& building) {
  const CDornParaOther* p = ParaOtherOf(building);
  return p ? p->GetPowerEnergy(bDesign) : 0.0;
}

double CBEPUData::GetTotalEnergyYunNan(bool bDesign, double area, SEBuilding& building) const {
  // The reference building counts heating, cooling and lighting twice.
  const double k = bDesign ? 1.0 : 2.0;
  return k * (SpaceHeat + SpaceHeat2 + SpaceCool) + k * CalcLightEnergyYunNan2(bDesign, area, building) +
         CalcHotWaterEnergyYunNan(bDesign, area, building) + CalcPowerEnergyYunNan(bDesign, area, building);
}

// ---- Attributes ----

bool CBEPUData::CalcAttr(const char* name, double& value, int& /*decimals*/) {
  if (!name)
    return false;
  std::string_view stem;
  bool design = true;
  if (!DesignOrRefStem(name, "-", stem, design))
    return false;
  static const struct {
    const char* stem;
    double (*get)(const CBEPUData&);
  } kStems[] = {
      {"AreaLights", [](const CBEPUData& r) { return r.AreaLights; }},
      {"MiscEquipmt", [](const CBEPUData& r) { return r.MiscEquipmt; }},
      {"SpaceHeat", [](const CBEPUData& r) { return r.SpaceHeat; }},
      {"SpaceHeat2", [](const CBEPUData& r) { return r.SpaceHeat2; }},
      {"SpaceCool", [](const CBEPUData& r) { return r.SpaceCool; }},
      {"PumpMisc", [](const CBEPUData& r) { return r.PumpMisc; }},
      {"VentFans", [](const CBEPUData& r) { return r.VentFans; }},
      {"Total", [](const CBEPUData& r) { return r.GetTotalEnergy(); }},
  };
  for (const auto& s : kStems) {
    if (stem != s.stem)
      continue;
    CBEPUData record;
    if (!LoadRecord(!design, record))
      return false;
    value = s.get(record);
    return true;
  }
  return false;
}

bool CBEPUData::CalcAttrPlus(SEBuilding* building, const char* name, double& value, int& decimals) {
  if (!name)
    return false;
  std::string_view stem;
  EBud bud = EBud::Design;
  if (StemOf(name, "Design", stem))
    bud = EBud::Design;
  else if (StemOf(name, "Ref", stem))
    bud = EBud::Ref;
  else if (StemOf(name, "Base", stem))
    bud = EBud::Base;
  else
    return false;
  if (CalcAttrYunNan(building, name, value, decimals))
    return true;

  const TWorkSet* ws = GetCurWorkSetPtr();
  const double area = ws ? ws->m_curEnvSetting.GetBuildingArea(building) : 0.0;
  if (!std::isfinite(area))
    return false;

  // Heat-source, cold-source and both energies of a stored record.
  enum class ESource { Cold, Heat, Both };
  auto energy = [](const CBEPUData& r, ESource s) {
    switch (s) {
    case ESource::Cold: return r.SpaceCool;
    case ESource::Heat: return r.SpaceHeat + r.SpaceHeat2;
    case ESource::Both: break;
    }
    return r.SpaceHeat + r.SpaceHeat2 + r.SpaceCool;
  };
  static const struct {
    const char* stem;
    ESource source;
    bool index;
  } kSources[] = {
      {"冷源能耗", ESource::Cold, false}, {"冷源能耗指标", ESource::Cold, true},
      {"热源能耗", ESource::Heat, false}, {"热源能耗指标", ESource::Heat, true},
      {"冷热源能耗", ESource::Both, false}, {"冷热源能耗指标", ESource::Both, true},
  };
  // The base building's figures are twice the reference building's.
  const double factor = bud == EBud::Base ? 2.0 : 1.0;
  const bool designRecord = bud == EBud::Design;
  for (const auto& s : kSources) {
    if (stem != s.stem)
      continue;
    if (s.index && !ws)
      return false;
    CBEPUData record;
    if (!LoadRecord(!designRecord, record))
      return false;
    double v = energy(record, s.source) * factor;
    if (s.index && !Divide(v, area, v))
      return false;
    value = v;
    return true;
  }

  // The standard's additional intensities (per m²) over the building area.
  static const struct {
    const char* stem;
    float TPlusEnergy::*intensity;
  } kPlus[] = {
      {"照明能耗", &TPlusEnergy::m_fLight},
      {"动力能耗", &TPlusEnergy::m_fPower},
      {"生活热水能耗", &TPlusEnergy::m_fHotWater},
      {"设备能耗", &TPlusEnergy::m_fEquip},
  };
  for (const auto& p : kPlus) {
    if (stem != p.stem || bud == EBud::Base)
      continue;
    value = CVesStdSetting::g_stdSet.GetPlusEnergy(bud == EBud::Design).*p.intensity * area;
    return true;
  }

  if (stem == "总能耗") {
    CBEPUData record;
    if (!LoadRecord(!designRecord, record))
      return false;
    value = record.GetTotalEnergyWithPlusEnergy(designRecord, area) * factor;
    return true;
  }
  if (stem == "冷热源节能率" && bud != EBud::Design) {
    CBEPUData design, reference;
    if (!LoadRecord(false, design) || !LoadRecord(true, reference))
      return false;
    return SavingRate(energy(design, ESource::Both), energy(reference, ESource::Both) * factor, value);
  }
  return false;
}

bool CBEPUData::CalcAttrYunNan(SEBuilding* building, const char* name, double& value, int& decimals) {
  if (!name)
    return false;
  const std::string_view n(name);
  if (!EndsWith(n, "-Design") && !EndsWith(n, "-Ref") && !EndsWith(n, "-L-Base"))
    return false;
  if (CalcAttrYunNan_HotWater(building, name, value, decimals) || CalcAttrYunNan_Light(building, name, value, decimals) ||
      CalcAttrYunNan_Power(building, name, value, decimals))
    return true;

  TWorkSet* ws = nullptr;
  double area = 0.0;
  if (!BuildingWorkSet(building, ws, area))
    return false;
  auto total = [&](bool design, double& out) {
    CBEPUData record;
    if (!LoadRecord(!design, record))
      return false;
    out = record.GetTotalEnergyYunNan(design, area, *building);
    return true;
  };
  double v = 0.0;
  if (n == "总能耗-Design" || n == "总能耗-Ref") {
    if (!total(n == "总能耗-Design", v))
      return false;
    value = v;
    return true;
  }
  if (n == "总能耗指标-Design" || n == "总能耗指标-Ref") {
    if (!total(n == "总能耗指标-Design", v) || !Divide(v, area, v))
      return false;
    value = v;
    return true;
  }
  if (n == "节能率-Ref") {
    double design = 0.0, reference = 0.0;
    if (!total(true, design) || !total(false, reference) || !SavingRate(design, reference, v))
      return false;
    value = v;
    return true;
  }
  return false;
}

bool CBEPUData::CalcAttrYunNan_HotWater(SEBuilding* building, const char* name, double& value, int& decimals) {
  if (!name)
    return false;
  std::string_view stem;
  bool design = true;
  if (!DesignOrRefStem(name, "-HW-", stem, design))
    return false;
  TWorkSet* ws = nullptr;
  double area = 0.0;
  if (!BuildingWorkSet(building, ws, area))
    return false;
  const CDornParaOther& p = ws->m_dornOptions.ParaOther;
  auto answer = [&value](double v) {
    value = v;
    return true;
  };

  if (stem == "建筑面积")
    return answer(area);
  if (stem == "热水用水定额")
    return answer(p.nHeatWaterRation);
  if (stem == "设计人员密度")
    return answer(p.nAreaPerPerson);
  if (stem == "地面用水初始温度")
    return answer(p.nInitialWaterTemp);
  if (stem == "地下用水初始温度")
    return p.bHasGroundHeatSource ? answer(p.nInitialGourndWaterTemp) : false;
  if (stem == "总能耗")
    return answer(CalcHotWaterEnergyYunNan(design, area, *building));
  if (stem == "总能耗指标") {
    double v = 0.0;
    return Divide(CalcHotWaterEnergyYunNan(design, area, *building), area, v) && answer(v);
  }
  if (design) {
    if (stem == "电热水器能效等级") {
      decimals = 0;
      return answer(p.nHeatWaterElecEnergyCoLevel);
    }
    if (stem == "固有能耗系数")
      return answer(HotWaterK1(true, p.nHeatWaterElecEnergyCoLevel));
    if (stem == "热水输出率")
      return answer(HotWaterK2(true, p.nHeatWaterElecEnergyCoLevel));
    if (stem == "转换率")
      return p.bUseSolarEnergy ? answer(p.nConversionRateOfSoalrEnergy) : false;
    if (stem == "热水保证率")
      return p.bUseSolarEnergy ? answer(p.nSolarEnergyAssuranceRatio) : false;
  } else if (stem == "节能率") {
    double v = 0.0;
    return SavingRate(CalcHotWaterEnergyYunNan(true, area, *building), CalcHotWaterEnergyYunNan(false, area, *building),
                      v) &&
           answer(v);
  }
  return false;
}

bool CBEPUData::CalcAttrYunNan_Power(SEBuilding* building, const char* name, double& value, int& /*decimals*/) {
  if (!name)
    return false;
  std::string_view stem;
  bool design = true;
  if (!DesignOrRefStem(name, "-P-", stem, design))
    return false;
  TWorkSet* ws = nullptr;
  double area = 0.0;
  if (!BuildingWorkSet(building, ws, area))
    return false;
  const CDornParaOther& p = ws->m_dornOptions.ParaOther;
  double v = 0.0;
  if (stem == "总能耗")
    v = CalcPowerEnergyYunNan(design, area, *building);
  else if (stem == "总能耗指标") {
    if (!Divide(CalcPowerEnergyYunNan(design, area, *building), area, v))
      return false;
  } else if (stem == "节能率") {
    if (design || !SavingRate(CalcPowerEnergyYunNan(true, area, *building),
                              CalcPowerEnergyYunNan(false, area, *building), v))
      return false;
  } else if (stem == "曳引式电梯能耗")
    v = p.TraTypeEle.GetEnergy(design);
  else if (stem == "液压式电梯能耗")
    v = p.HydrLift.GetEnergy(design);
  else if (stem == "自动扶梯能耗")
    v = p.Escalator.GetEnergy(design);
  else if (stem == "水泵能耗")
    v = p.Pump.GetEnergy(design);
  else if (stem == "风机能耗")
    v = p.Fan.GetEnergy(design);
  else
    return false;
  value = v;
  return true;
}

bool CBEPUData::CalcAttrYunNan_Light(SEBuilding* building, const char* name, double& value, int& /*decimals*/) {
  if (!name)
    return false;
  std::string_view stem;
  EBud bud = EBud::Design;
  if (StemOf(name, "-L-Design", stem))
    bud = EBud::Design;
  else if (StemOf(name, "-L-Ref", stem))
    bud = EBud::Ref;
  else if (StemOf(name, "-L-Base", stem))
    bud = EBud::Base;
  else
    return false;
  TWorkSet* ws = nullptr;
  double area = 0.0;
  if (!BuildingWorkSet(building, ws, area))
    return false;
  const CDornParaOther& p = ws->m_dornOptions.ParaOther;
  // The lighting energy of a building; the base building's is twice the reference building's.
  auto light = [&](EBud b, double& out) {
    if (!LightEnergyForAttrib(b == EBud::Design, area, *building, out))
      return false;
    if (b == EBud::Base)
      out *= 2.0;
    return true;
  };
  double v = 0.0;
  if (stem == "光气候分区" && bud != EBud::Base)
    v = p.DayLightRegion;
  else if (stem == "光诱导孔数" && bud == EBud::Design)
    v = p.NumOfLIH;
  else if (stem == "光诱导节电量" && bud == EBud::Design)
    v = CalcLightEnergyInduced(*building);
  else if (stem == "光伏发电量" && bud == EBud::Design)
    v = p.PhotPowerGen;
  else if (stem == "总能耗") {
    if (!light(bud, v))
      return false;
  } else if (stem == "总能耗指标") {
    if (!light(bud, v) || !Divide(v, area, v))
      return false;
  } else if (stem == "节能率" && bud != EBud::Design) {
    double design = 0.0, other = 0.0;
    if (!light(EBud::Design, design) || !light(bud, other) || !SavingRate(design, other, v))
      return false;
  } else
    return false;
  value = v;
  return true;
}
