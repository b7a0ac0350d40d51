// EngineDouble.h - an energy engine for tests, and the project folder its result files go to.
//
// CEngineDouble is registered with g_EnSimulators as an engine plug-in does when its module loads
// (Register) and taken out as at unload (Unregister, and always by its destructor). It delivers the
// result types a test gives it with the figures the test sets, records what each run was handed
// (building kind, run phase, coefficients, air changes, efficiencies, building and working sets)
// and can be told to fail at any step of a run. CEngineTestProject is a working set whose folder is
// a fresh temporary one (removed at the end) with a project name, so the engine's result files are
// the test's own; it answers the settings' context as the current working set while it lives.
#pragma once

#include "model/SEnergySimulator.h"
#include "model/SEBuilding.h"
#include "settings/TWorkSet.h"

#include <map>
#include <string>
#include <vector>

// What one pass of a run was handed.
struct SEngineDoubleRun {
  int bldgKind = 0;
  int runPhase = 0;
  double airChange = 0.0, airChange2 = 0.0;
  bool eerSet = false;
  double heatEER = 0.0, coolEER = 0.0;
  double modCoefs[SEnergySimulator::kModCoefCount] = {};
  SEBuilding* building = nullptr;
  TWorkSet* workSet = nullptr;    // the building's
  TWorkSet* curWorkSet = nullptr; // the current one during the pass
};

class CEngineDouble : public SEnergySimulator {
public:
  explicit CEngineDouble(std::string key = "TestEngine", std::string desc = "");
  ~CEngineDouble() override;
  CEngineDouble(const CEngineDouble&) = delete;
  CEngineDouble& operator=(const CEngineDouble&) = delete;

  void Register();   // g_EnSimulators.Insert(this)
  void Unregister(); // g_EnSimulators.Remove(this)

  // Delivers the result types the energy kind requires (added to those it delivers already).
  void DeliverEnergyKind(int energyType);
  // Delivers the type, and Evaluate stores `value` for it (when m_Results holds the type).
  void SetFigure(SSimRes::Type type, double value);

  // ---- SEnergySimulator ----
  void InsertRes(SSimResTypeSet& types) override;
  const char* GetKey() override { return m_key.c_str(); }
  const char* GetDesc() override { return m_desc.empty() ? GetKey() : m_desc.c_str(); }
  bool Prepare() override;
  bool Run() override;
  bool Evaluate() override;
  bool NeedRun2() override { return needRun2; }

  // ---- Set by the test ----
  SSimResTypeSet delivers;                  // what InsertRes adds
  std::map<SSimRes::Type, double> figures;  // what Evaluate stores
  bool needRun2 = false;
  // Fail that step; failPhase limits the failure to one run phase (-1: every phase).
  bool failPrepare = false, failRun = false, failEvaluate = false;
  int failPhase = -1;
  // What a failing step says on the command line (nothing when empty).
  std::string failureText;

  // ---- Recorded ----
  std::vector<SEngineDoubleRun> runs; // one per Prepare
  int evaluateCount = 0;

private:
  bool Fails(bool flag) const { return flag && (failPhase < 0 || failPhase == m_iRunPhase); }
  // Fails (saying failureText) when the flag says so.
  bool Failed(bool flag) const;

  std::string m_key;
  std::string m_desc;
};

// The trade-off item as an engine run sees it.
class CTradeOffParamsDouble : public IEnTradeOffParams {
public:
  double coefs[SEnergySimulator::kModCoefCount] = {18.0, -2.5, 120.0, 14.65, 0.0, 1.29};
  double airChange = 0.8;
  bool hasBaseRecord = false;
  double baseAirChange = 1.5, baseHeatEER = 1.0, baseCoolEER = 2.2;

  void GetEngineCoefs(double out[6]) const override;
  double GetEngineAirChange() const override { return airChange; }
  bool GetBaseBudRecord(double& air, double& heat, double& cool) const override;
};

// A working set in a temporary folder of its own, current for the settings' context while it lives.
class CEngineTestProject {
public:
  explicit CEngineTestProject(const char* projectName = "Test");
  ~CEngineTestProject();
  CEngineTestProject(const CEngineTestProject&) = delete;
  CEngineTestProject& operator=(const CEngineTestProject&) = delete;

  // The folder, ending with '/'.
  const std::string& Folder() const { return m_folder; }
  TWorkSet& WorkSet() { return m_ws; }
  CCurEnvSetting& Env() { return m_ws.m_curEnvSetting; }
  // A building linked to the working set.
  SEBuilding& Building() { return m_building; }
  // The residential (1) or public (2) project in the climate region and sub-region given.
  void SetProject(int projectType, int region, int subRegion = 0);

private:
  std::string m_folder;
  TWorkSet m_ws;
  SEBuilding m_building;
};
