// EngineDouble.cpp - the test engine, the trade-off parameters double and the test project.
#include "core/model/EngineDouble.h"

#include "core/CoreTestContext.h"

#include "model/SEnSimulators.h"
#include "settings/SettingsContext.h"

#include "base/AdsOut.h"
#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

// ---- CEngineDouble ----

CEngineDouble::CEngineDouble(std::string key, std::string desc) : m_key(std::move(key)), m_desc(std::move(desc)) {}

// Register hands the registry a raw pointer to this object, so it must be taken out before the
// object dies.
CEngineDouble::~CEngineDouble() { g_EnSimulators.Remove(this); }

void CEngineDouble::Register() { g_EnSimulators.Insert(this); }

void CEngineDouble::Unregister() { g_EnSimulators.Remove(this); }

// Adds types only, without figures: Evaluate stores nothing for them until SetFigure gives a
// value.
void CEngineDouble::DeliverEnergyKind(int energyType) {
  SSimResTypeSet req;
  SEnSimulators::GetEnSimReqRes(energyType, req);
  for (SSimRes::Type t : req)
    delivers.insert(t);
}

// A second call for the same type replaces its value.
void CEngineDouble::SetFigure(SSimRes::Type type, double value) {
  delivers.insert(type);
  figures[type] = value;
}

void CEngineDouble::InsertRes(SSimResTypeSet& types) {
  for (SSimRes::Type t : delivers)
    types.insert(t);
}

bool CEngineDouble::Prepare() {
  SEngineDoubleRun run;
  run.bldgKind = m_iBldgKind;
  run.runPhase = m_iRunPhase;
  run.airChange = m_dAirChange;
  run.airChange2 = m_dAirChange2;
  run.eerSet = m_bEERSet;
  run.heatEER = m_dHeatEER;
  run.coolEER = m_dCoolEER;
  for (int i = 0; i < kModCoefCount; ++i)
    run.modCoefs[i] = m_dModCoefs[i];
  run.building = m_pBuilding;
  run.workSet = GetWorkSet();
  run.curWorkSet = GetCurWorkSetPtr();
  // Recorded before the failure check, so a Prepare told to fail still leaves its entry in runs.
  runs.push_back(run);
  return !Failed(failPrepare);
}

// True means the step fails, so callers negate it. With failPhase 1, a set flag gives false in
// phase 0 and true in phase 1.
bool CEngineDouble::Failed(bool flag) const {
  if (!Fails(flag))
    return false;
  adsout << failureText;
  return true;
}

bool CEngineDouble::Run() { return !Failed(failRun); }

bool CEngineDouble::Evaluate() {
  // Counted before the failure check, so failed evaluations count too.
  ++evaluateCount;
  if (Failed(failEvaluate))
    return false;
  for (const auto& [type, value] : figures)
    if (m_Results.Has(type))
      SetResult(type, value);
  return true;
}

// ---- CTradeOffParamsDouble ----

void CTradeOffParamsDouble::GetEngineCoefs(double out[6]) const {
  for (int i = 0; i < SEnergySimulator::kModCoefCount; ++i)
    out[i] = coefs[i];
}

// On false the three outputs keep the caller's values.
bool CTradeOffParamsDouble::GetBaseBudRecord(double& air, double& heat, double& cool) const {
  if (!hasBaseRecord)
    return false;
  air = baseAirChange;
  heat = baseHeatEER;
  cool = baseCoolEER;
  return true;
}

// ---- CEngineTestProject ----

CEngineTestProject::CEngineTestProject(const char* projectName) {
  // mkdtemp overwrites the six X's in place, hence a writable string rather than a literal.
  std::string pattern = GetTempFolder() + "engine-XXXXXX";
  if (!mkdtemp(pattern.data()))
    ADD_FAILURE() << "cannot make a temporary folder under " << GetTempFolder();
  m_folder = pattern + "/";
  m_ws.SetPath(m_folder.c_str());
  Env().SetPrjName(projectName);
  m_building.SetWorkSet(&m_ws);
  TestSettings().workSet = &m_ws;
  TestSettings().env = &m_ws.m_curEnvSetting;
  // Captures nothing and looks up the working set at call time, so it answers for whichever one is
  // current then.
  TestSettings().workSetInfo = [](SCurWorkSetInfo& info) {
    TWorkSet* ws = TestSettings().workSet;
    if (!ws)
      return false;
    ws->FillCurWorkSetInfo(info);
    return true;
  };
}

CEngineTestProject::~CEngineTestProject() {
  // Clears the shared settings only while they still point here; a project created later keeps its
  // own.
  if (TestSettings().workSet == &m_ws) {
    TestSettings().workSet = nullptr;
    TestSettings().env = nullptr;
    TestSettings().workSetInfo = nullptr;
  }
  m_building.SetWorkSet(nullptr);
  std::error_code ec;
  // The error_code overload reports failure without throwing, which matters in a destructor.
  std::filesystem::remove_all(m_folder, ec);
}

void CEngineTestProject::SetProject(int projectType, int region, int subRegion) {
  static const char* const kRegions[] = {"", "严寒", "寒冷", "夏热冬冷", "夏热冬暖", "温和"};
  static const char* const kSubRegions[] = {"", "A区", "B区", "北区", "南区"};
  Env().SetProjectType(projectType);
  CQxcsItemEx& city = Env().GetMemberQXCS();
  // The index picks the name: region 2 with subRegion 1 gives "寒冷" and "A区". Zero or an
  // out-of-range index gives empty text.
  city.m_sText[CQxcsItem::T_REGION] = region >= 0 && region <= 5 ? kRegions[region] : "";
  city.m_sText[CQxcsItem::T_SUB_REGION] = subRegion >= 0 && subRegion <= 4 ? kSubRegions[subRegion] : "";
}
