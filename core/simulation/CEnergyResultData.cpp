// CEnergyResultData.cpp - loading the stored results of both buildings and the lookups of the
// result page.
#include "simulation/CEnergyResultData.h"

#include "simulation/BuildTypeNames.h"

#include "foundation/SVeskUtil.h"
#include "model/SEBuilding.h"
#include "model/SEnSimulators.h"
#include "model/SEnergySimulator.h"
#include "rules/items/CRTradeOffItem.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace {

// Areas (m²) at or below this give no "总" figure and no peak load × area.
constexpr double kMinArea = 0.000001;
// Saving-rate figures below this count as not computed; so does a base ratio below it.
constexpr double kMinFigure = 0.001;
// The energy kind of the dwellings' heating energy, which has no comparison building of its own.
constexpr int kDwellingHeatKind = 33;
// The energy kind that judges the heating and cooling indices apart (its two figures are kinds 14
// and 15).
constexpr int kHeatCoolIndexKind = 13;
constexpr int kHeatIndexKind = 14;
constexpr int kCoolIndexKind = 15;

std::string TypeName(SSimRes::Type type) {
  std::string name;
  GetTypeChsStr(type, name);
  return name;
}

bool IsPeakLoadType(SSimRes::Type type) {
  return type == SSimRes::E_Q_c_max || type == SSimRes::E_Q_h_max || type == SSimRes::E_Bud_c_max ||
         type == SSimRes::E_Bud_h_max;
}

std::string TwoDecimals(double v) { return StrFormatC("%.2f", v); }

std::string Percent(double rate) { return StrFormatC("%.2f%%", rate * 100.0); }


} // namespace

bool GetEnergyBaseRatio(double& ratio) {
  const double r = CVesStdSetting::g_stdSet.GetEnergySavingRate();
  if (!(r >= kMinFigure))
    return false;
  ratio = r;
  return true;
}

CEnergyResultData::CEnergyResultData(SEBuilding* building, CRTradeOffItem* item)
    : m_pBuilding(building), m_pItem(item) {
  TWorkSet* ws = GetCurWorkSetPtr();
  if (ws) {
    const int kind = ws->GetAutoEnType();
    const std::string tool = veskSet.IsTARN() ? ws->m_dornOptions.CalcOpt.GetCalTool() : ws->GetCalTool();
    SSimResTypeSet req;
    const bool knownKind = SEnSimulators::GetEnSimReqRes(kind, req);
    m_pSim = g_EnSimulators.AutoGetEnSim(kind, tool.c_str(), true);
    // The registry reports a kind no engine delivers; a kind that requires nothing is told here.
    if (!m_pSim && !knownKind)
      adsout << "\n 没有加载合适的能耗分析引擎.";
  } else {
    adsout << "\n 没有加载合适的能耗分析引擎.";
  }

  if (m_pSim) {
    const SSimResults reset = m_pSim->m_Results;
    {
      CEngineBuildingScope scope(*m_pSim);
      m_pSim->SetBuilding(building);
      m_pSim->m_iBldgKind = SEnergySimulator::kDesign;
      if (m_pSim->LoadResult())
        m_pSim->m_Results.GetAllRes(m_designTypes, m_designValues);
      else
        adsout << std::string("无") + GetDesignBuildTypeName2() + "计算结果，请先进行能效计算";
    }
    {
      CEngineBuildingScope scope(*m_pSim);
      m_pSim->m_Results = reset; // the types to read again, all 0
      m_pSim->SetBuilding(building);
      if (!m_pSim->AutoSetRefBldgType())
        m_pSim->m_iBldgKind = SEnergySimulator::kReference;
      if (m_pSim->LoadResult())
        m_pSim->m_Results.GetAllRes(m_refTypes, m_refValues);
      else if (!ws || ws->GetEnType() != kDwellingHeatKind)
        adsout << std::string("无") + GetRefBuildTypeName2() + "计算结果，请先进行能效计算";
    }
  }

  if (m_pItem && m_pBuilding)
    m_pItem->EvaluateAttrib(*m_pBuilding);
}

double CEnergyResultData::Area() const {
  const CCurEnvSetting* env = GetCurEnvSettingPtr();
  return env ? env->GetBuildingArea(m_pBuilding) : std::nan("");
}

bool CEnergyResultData::Lookup(const std::vector<SSimRes::Type>& types, const std::vector<double>& values,
                               const char* key, bool peakLoadsByArea, double& value) const {
  if (!key)
    return false;
  const std::size_t n = std::min(types.size(), values.size());
  std::optional<double> area;
  auto areaValue = [&] {
    if (!area)
      area = Area();
    return *area;
  };
  for (std::size_t i = 0; i < n; ++i) {
    const std::string name = TypeName(types[i]);
    if (name.empty())
      continue;
    if (name == key) {
      double v = values[i];
      if (peakLoadsByArea && IsPeakLoadType(types[i]) && areaValue() > kMinArea)
        v *= areaValue();
      value = v;
      return true;
    }
    if ("总" + name == key && areaValue() > kMinArea) {
      value = values[i] * areaValue();
      return true;
    }
  }
  return false;
}

bool CEnergyResultData::GetDesignValue(const char* key, double& value) const {
  return Lookup(m_designTypes, m_designValues, key, true, value);
}

bool CEnergyResultData::GetRefValue(const char* key, double& value) const {
  return Lookup(m_refTypes, m_refValues, key, false, value);
}

bool CEnergyResultData::GetBaseValue(const char* key, double& value) const {
  double ratio = 0.0;
  if (!GetEnergyBaseRatio(ratio))
    return false;
  // A "总" figure is the reference value ÷ the ratio × area, as the plain value is.
  double v = 0.0;
  if (!GetRefValue(key, v))
    return false;
  value = v / ratio;
  return true;
}

bool CEnergyResultData::GetDesignValueText(const char* key, std::string& text) const {
  double v = 0.0;
  if (!GetDesignValue(key, v))
    return false;
  text = TwoDecimals(v);
  return true;
}

bool CEnergyResultData::GetRefValueText(const char* key, std::string& text) const {
  double v = 0.0;
  if (!GetRefValue(key, v))
    return false;
  text = TwoDecimals(v);
  return true;
}

bool CEnergyResultData::GetBaseValueText(const char* key, std::string& text) const {
  double v = 0.0;
  if (!GetBaseValue(key, v))
    return false;
  text = TwoDecimals(v);
  return true;
}

bool CEnergyResultData::GetValue(const char* key, double& value, int kind) const {
  if (!key)
    return false;
  const TWorkSet* ws = m_pBuilding && m_pBuilding->GetWorkSet() ? m_pBuilding->GetWorkSet() : GetCurWorkSetPtr();
  const int energyKind = ws ? ws->GetEnType() : 0;
  if (m_pItem && energyKind == kHeatCoolIndexKind) {
    if (std::strcmp(key, SVeskUtil::GetECKindStr(kHeatIndexKind)) == 0) {
      value = kind == kDesign ? m_pItem->GetEd1() : m_pItem->GetEr1();
      return true;
    }
    if (std::strcmp(key, SVeskUtil::GetECKindStr(kCoolIndexKind)) == 0) {
      value = kind == kDesign ? m_pItem->GetEd2() : m_pItem->GetEr2();
      return true;
    }
  }
  if (m_pItem && std::strcmp(key, SVeskUtil::GetECKindStr(energyKind)) == 0) {
    if (kind == kDesign) {
      value = m_pItem->GetEd1();
      return true;
    }
    if (kind == kReference) {
      value = m_pItem->GetEr1();
      return true;
    }
    double ratio = 0.0;
    if (!GetEnergyBaseRatio(ratio))
      return false;
    value = m_pItem->GetEr1() / ratio;
    return true;
  }
  if (kind == kReference)
    return GetRefValue(key, value);
  if (kind == kBase)
    return GetBaseValue(key, value);
  return GetDesignValue(key, value);
}

bool CEnergyResultData::GetPlantCapacityText(const char* key, std::string& text) const {
  const TWorkSet* ws = GetCurWorkSetPtr();
  if (!ws || !key)
    return false;
  if (std::strcmp(key, "中央冷源容量") == 0) {
    const CDornColdPara& cold = ws->m_dornOptions.ColdPara;
    if (cold.NoCentCool == 0)
      text = TwoDecimals(cold.GetChillUnitTotalCoolCapacity());
    return true;
  }
  if (std::strcmp(key, "中央热源容量") == 0) {
    const CDornHeatPara& heat = ws->m_dornOptions.HeatPara;
    switch (heat.HeatProvider.HeatTypeVal) {
    case CDornHeatProvider::HeatPumpUnits: text = TwoDecimals(heat.GetChillUnitTotalHeatCapacity()); break;
    case CDornHeatProvider::Boilers: text = TwoDecimals(heat.GetBoilerTotalHeatCapacity()); break;
    default: break;
    }
    return true;
  }
  return false;
}

std::string CEnergyResultData::GetAttribText(const char* key) const {
  if (!key)
    return "－";
  if (std::strcmp(key, "标准名称") == 0)
    return CVesStdSetting::g_stdSet.GetStdName();
  std::string name = key;
  for (const char* dash : {"—", "_", "－"})
    ReplaceAll(name, dash, "-");
  double value = 0.0;
  int decimals = 2;
  if (!m_pBuilding || m_pBuilding->CalAttrib(name, value, decimals) != 1 || !std::isfinite(value))
    return "－";
  return StrFormatC("%.*f", std::max(decimals, 0), value);
}

bool CEnergyResultData::GetSavingRateText(const char* key, std::string& text, bool& ok) const {
  static const std::string_view kPrefix = "节能率";
  if (!key || !StartsWithNoCase(key, kPrefix))
    return false;
  const std::string_view k(key);
  const bool ref = EqualsNoCase(k, "节能率Ref");
  if (ref || EqualsNoCase(k, kPrefix) || EqualsNoCase(k, "节能率Base")) {
    // Without the trade-off item there is no rate: the page shows "-", not a made-up 0.
    double rate = 0.0;
    ok = m_pItem && (ref ? m_pItem->GetEnSavingRate_Ref(rate) : m_pItem->GetEnSavingRate_Base(rate));
    if (ok)
      text = Percent(rate);
    return true;
  }
  const bool base = StartsWithNoCase(k, "节能率B");
  const std::string name(k.substr(base ? std::string_view("节能率B").size() : kPrefix.size()));
  double design = 0.0, other = 0.0;
  if (!GetValue(name.c_str(), design, kDesign) || !GetValue(name.c_str(), other, base ? kBase : kReference))
    return false;
  if (design < kMinFigure || other < kMinFigure)
    return false;
  text = Percent(1.0 - design / other);
  return true;
}
