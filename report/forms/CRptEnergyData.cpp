// CRptEnergyData.cpp - the run object of the review forms: construction, results and lookups.
#include "forms/CRptEnergyData.h"

#include "draftkernel/Ftoa.h"

#include "foundation/SVeskUtil.h"
#include "model/SEBuilding.h"
#include "model/SEnSimulators.h"
#include "model/SEnergySimulator.h"
#include "rules/framework/CRItemAttrib.h"
#include "rules/framework/CReportItem.h"
#include "rules/framework/CReportRule.h"
#include "rules/items/CRRefBuildingItem.h"
#include "rules/items/CRTradeOffItem.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "base/SaidOnce.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include <cmath>

namespace {

constexpr double kMinDivisor = 1e-6;
constexpr double kMinArea = 1e-6;

} // namespace

bool GetBaseDivisor(double& divisor) {
  const double rate = CVesStdSetting::g_stdSet.GetEnergySavingRate();
  if (!(rate > kMinDivisor) || !std::isfinite(rate)) return false;
  divisor = rate;
  return true;
}

CRptEnergyData::CRptEnergyData(SEBuilding* building, CReportRule* rule) : m_pBuilding(building), m_pRule(rule) {
  m_pWorkSet = building ? building->GetWorkSet() : nullptr;
  m_pEnvSetting = m_pWorkSet ? &m_pWorkSet->m_curEnvSetting : nullptr;
  if (rule) {
    for (int i = 0; i < rule->m_items.Length(); ++i) {
      CReportItem& item = rule->m_items[i];
      if (item.GetEnKey() == "TradeOff")
        if (auto* tradeOff = dynamic_cast<CRTradeOffItem*>(&item)) m_pTradeOffItem = tradeOff;
    }
  }
  if (m_pTradeOffItem) {
    m_pTradeOffItem->GetRefBudPtr();
    m_pRefItem = m_pTradeOffItem->GetRefBudItem();
  }
  const ELoadFailure design = LoadResults(false, m_designTypes, m_designValues);
  // The comparison set comes from the same engine: without one, asking again would only repeat
  // the message.
  const ELoadFailure comparison = design == ELoadFailure::kNoKind || design == ELoadFailure::kNoEngine
                                       ? design
                                       : LoadResults(true, m_refTypes, m_refValues);
  // One message for both sets, ended so that the next progress line starts a line of its own (the
  // registry's message of a missing engine leaves its line open).
  const ELoadFailure failure = design != ELoadFailure::kNone ? design : comparison;
  if (failure == ELoadFailure::kNone)
    return;
  // Another part of the command may have said it already: then nothing is added.
  const char* message = failure == ELoadFailure::kNoKind      ? kNoEngineMessage
                        : failure == ELoadFailure::kNoResults ? kNoResultMessage
                                                              : "";
  if (!*message || SayOnce(message))
    adsout << "\n";
}

CRptEnergyData::~CRptEnergyData() {
  m_pRefBuilding.reset();
  m_pRefWorkSet.reset();
  m_pDoc.reset();
}

void CRptEnergyData::SetDoc(CAuditDoc* doc) {
  m_pDoc.reset(doc);
  if (doc) doc->m_pOwner = this;
}

CRptEnergyData::ELoadFailure CRptEnergyData::LoadResults(bool comparison, std::vector<SSimRes::Type>& types,
                                                         std::vector<double>& values) {
  types.clear();
  values.clear();
  const int enType = m_pWorkSet ? m_pWorkSet->GetAutoEnType() : 0;
  SSimResTypeSet required;
  // A kind that asks for no results has no engine either.
  if (!m_pWorkSet || !SEnSimulators::GetEnSimReqRes(enType, required))
    return ELoadFailure::kNoKind;
  const std::string tool = m_pWorkSet->GetCalTool();
  SEnergySimulator* sim = g_EnSimulators.AutoGetEnSim(enType, tool.c_str(), true);
  if (!sim)
    return ELoadFailure::kNoEngine;
  m_pEngine = sim;
  // The engine is the process's: it gets its building and kind back when this is done.
  CEngineBuildingScope scope(*sim);
  sim->SetBuilding(m_pBuilding);
  if (comparison) {
    sim->m_iBldgKind = SEnergySimulator::kReference;
    if (!sim->AutoSetRefBldgType()) sim->m_iBldgKind = SEnergySimulator::kReference;
  } else {
    sim->m_iBldgKind = SEnergySimulator::kDesign;
  }
  // Without stored results the engine holds zeros or an earlier run's figures: none are results.
  if (!sim->LoadResult())
    return ELoadFailure::kNoResults;
  sim->m_Results.GetAllRes(types, values);
  return ELoadFailure::kNone;
}

bool CRptEnergyData::EnsureRefBuilding(CRTradeOffItem* item) {
  if (m_pRefBuilding) return true;
  if (!item || !m_pBuilding) return false;
  auto workSet = std::make_unique<TWorkSet>();
  auto building = std::make_unique<SEBuilding>();
  if (!item->InstallRefBud(*m_pBuilding, *building, *workSet)) return false;
  m_pRefWorkSet = std::move(workSet);
  m_pRefBuilding = std::move(building);
  return true;
}

bool CRptEnergyData::TradeOffEnergyValue(const std::string& name, int which, double& value, bool& have) const {
  have = true;
  if (!m_pTradeOffItem) return false;
  const int enType = m_pWorkSet ? m_pWorkSet->GetEnType() : 0;
  if (enType == 13) {
    if (EqualsNoCase(name, SVeskUtil::GetECKindStr(14))) {
      value = which == 0 ? m_pTradeOffItem->GetEd1() : m_pTradeOffItem->GetEr1();
      return true;
    }
    if (EqualsNoCase(name, SVeskUtil::GetECKindStr(15))) {
      value = which == 0 ? m_pTradeOffItem->GetEd2() : m_pTradeOffItem->GetEr2();
      return true;
    }
  }
  if (!EqualsNoCase(name, SVeskUtil::GetECKindStr(enType))) return false;
  if (which == 1) {
    value = m_pTradeOffItem->GetEr1();
  } else if (which == 2) {
    double divisor = 0.0;
    have = GetBaseDivisor(divisor);
    if (have) value = m_pTradeOffItem->GetEr1() / divisor;
  } else {
    value = m_pTradeOffItem->GetEd1();
  }
  return true;
}

bool CRptEnergyData::GetEnergyValue(const std::string& name, int which, double& value) {
  bool have = true;
  if (TradeOffEnergyValue(name, which, value, have)) return have;
  if (which == 0) return FindDesignResult(name, value);
  if (which == 1) return FindRefResult(name, value);
  return FindBaseResult(name, value);
}

bool CRptEnergyData::FindResult(const std::vector<SSimRes::Type>& types, const std::vector<double>& values,
                                const std::string& name, double divisor, double& value) const {
  for (size_t i = 0; i < types.size() && i < values.size(); ++i) {
    std::string chs;
    if (!GetTypeChsStr(types[i], chs)) continue;
    const double v = values[i] / divisor;
    if (name == chs) {
      value = v;
      return true;
    }
    if (name == "总" + chs) {
      // The building area is asked only for a total (it may take the model to work it out).
      const double area = m_pEnvSetting && m_pBuilding ? m_pEnvSetting->GetBuildingArea(m_pBuilding) : 0.0;
      if (area > kMinArea) {
        value = v * area;
        return true;
      }
    }
  }
  return false;
}

bool CRptEnergyData::FindDesignResult(const std::string& name, double& value) const {
  return FindResult(m_designTypes, m_designValues, name, 1.0, value);
}

bool CRptEnergyData::FindRefResult(const std::string& name, double& value) const {
  return FindResult(m_refTypes, m_refValues, name, 1.0, value);
}

bool CRptEnergyData::FindBaseResult(const std::string& name, double& value) const {
  double divisor = 0.0;
  if (!GetBaseDivisor(divisor)) return false;
  return FindResult(m_refTypes, m_refValues, name, divisor, value);
}

bool CRptEnergyData::FormatRefResult(const std::string& name, std::string& text) const {
  double value = 0.0;
  if (!FindRefResult(name, value)) return false;
  text = ftoa(value, 2);
  return true;
}

bool CRptEnergyData::FormatBaseResult(const std::string& name, std::string& text) const {
  double value = 0.0;
  if (!FindBaseResult(name, value)) return false;
  text = ftoa(value, 2);
  return true;
}

bool CRptEnergyData::FormatDesignResultByType(int type, std::string& text) const {
  for (size_t i = 0; i < m_designTypes.size() && i < m_designValues.size(); ++i)
    if (static_cast<int>(m_designTypes[i]) == type) {
      text = ftoa(m_designValues[i], 2);
      return true;
    }
  return false;
}

bool CRptEnergyData::GetRuleAttrValue(const std::string& key, std::string& text) const {
  if (!m_pRule) return false;
  const CRItemAttrib* attrib = m_pRule->Find1stAttribByKey(key.c_str());
  if (!attrib) return false;
  attrib->GetValueStr(text);
  return true;
}

bool CRptEnergyData::GetItemConclusion(const std::string& chsKey, bool& passed) const {
  if (!m_pRule) return false;
  CReportItem* item = m_pRule->GetItemByChsKey(chsKey.c_str());
  if (!item) return false;
  const int status = item->Validate(m_pBuilding);
  if (status == -1 || status == -2) return false;
  passed = status == 1;
  return true;
}
