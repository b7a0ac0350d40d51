// SEnergySimulator.h - the frame of every energy calculation engine: the data of one run, the run
// protocol, the defaults the standard and the project impose, and the result file of the project.
//
// An engine is a subclass with one static instance in its plug-in, registered in g_EnSimulators
// (SEnSimulators.h) while the module is loaded. A run borrows the building model (not owned) and
// the building's working set; the caller sets the building kind, air changes, efficiencies and
// parameters anew before each run, and the results land in m_Results and in the project's result
// file ("<project>[_REF|_BASE][_Summer|_Winter][_q1.._q3].esr" in the working-set folder), where
// they stay from one command to the next.
#pragma once

#include "model/SSimResults.h"

#include <memory>
#include <string>

class CCurEnvSetting;
class SEBuilding;
class TWorkSet;

// What a run takes from the performance trade-off check item. The item lives with the rule sets
// above the model and implements this; engines that need more of it may cast to the item itself.
class IEnTradeOffParams {
public:
  virtual ~IEnTradeOffParams() = default;
  // The item's six calculation parameters, in order (indoor temperature °C, mean outdoor
  // temperature of the heating period °C, heating days, heat index limit W/m², coal index limit
  // kg/m², air density); the engines give them meaning.
  virtual void GetEngineCoefs(double coefs[6]) const = 0;
  // The item's air change, 1/h.
  virtual double GetEngineAirChange() const = 0;
  // The base-building record of the item (its reference-building child): its air change (1/h),
  // heating efficiency and cooling EER; false, values untouched, when the item has none.
  virtual bool GetBaseBudRecord(double& airChange, double& heatEER, double& coolEER) const = 0;
};

// The number of the shading-by-simulation run in progress (1 to 3; 0 when none). The shading
// commands set it for their run and put 0 back; it names the result files apart.
extern int g_nMNZY_state;
// Whether ReportResult prints the results (on at load). Code computing auxiliary values from stored
// results turns it off for that time.
extern bool g_bReportResult;

class SEnergySimulator {
public:
  static constexpr int kModCoefCount = 6;
  // Building kinds of the comparison (m_iBldgKind).
  enum { kDesign = 0, kReference = 1, kBase = 2 };

  SEnergySimulator() = default;
  // Copies every field: the results deeply, the building as a pointer.
  SEnergySimulator(const SEnergySimulator&) = default;
  SEnergySimulator& operator=(const SEnergySimulator&) = default;
  virtual ~SEnergySimulator() = default;

  // ---- What an engine provides ----
  // Copies the item's six calculation parameters (null: nothing changes). An override calls this
  // and may take more of the item.
  virtual void GetModCoefsFrom(const IEnTradeOffParams* item);
  // Adds every result type the engine can deliver to the (empty) set; asked also of engines that
  // have no building.
  virtual void InsertRes(SSimResTypeSet& types) = 0;
  // A constant key naming the engine in lookups and settings ("DOE2.1E", "ECF", "QHeat" ...).
  virtual const char* GetKey() = 0;
  // A constant description for users; the key by default.
  virtual const char* GetDesc() { return GetKey(); }
  // Prepares the run from the building and the fields below; false stops the run, said why (_Go).
  virtual bool Prepare() = 0;
  // Performs the calculation; false stops the run.
  virtual bool Run() = 0;
  // Reads or computes the results and stores them with SetResult, only for the types present in
  // m_Results; false reports a failure.
  virtual bool Evaluate() = 0;
  // True when the engine needs a first pass on a copy of the building (summer) before the pass on
  // the building itself (winter).
  virtual bool NeedRun2() { return false; }
  // Prints the dump of the results when g_bReportResult is on; true.
  virtual bool ReportResult();

  // ---- Building and settings ----
  void SetBuilding(SEBuilding* building) { m_pBuilding = building; }
  SEBuilding* GetBuilding() const { return m_pBuilding; }
  // The building's working set; null without a building or working set.
  TWorkSet* GetWorkSet() const;
  // The project settings of that working set; null without one.
  CCurEnvSetting* GetEnvSetting() const;
  void SetResult(const SSimRes::Type& type, const double& value) { m_Results.SetValue(type, value); }

  // ---- Defaults of the standard and the project ----
  // AutoAddResults(false), AutoSetAirShanges(), AutoSetEER().
  void AutoSet();
  // The project's result types, all 0, and the area last (below; empty without a working set).
  void AutoAddResults(bool bIndex);
  // Both air changes by the project: public 0; residential 1.0, or 1.5 in Shenzhen or for the base
  // building. Nothing changes without a working set.
  void AutoSetAirShanges();
  // The above; then for a residential project with an item: the item's base-building record's air
  // change when bldgType is the base building and the item has one, else the item's air change.
  void AutoSetAirShanges(int bldgType, const IEnTradeOffParams* item);
  // The efficiencies by climate region, the standard's values and the label-mode plant (below).
  void AutoSetEER();
  // The above; then, for the base building with an item holding a base-building record, the
  // record's heating efficiency and cooling EER.
  void AutoSetEER(int bldgType, const IEnTradeOffParams* item);
  // The building kind from the standard's evaluation method: 0 false (nothing changes), 1 the
  // reference, 2 the base building, other methods true without change.
  bool AutoSetRefBldgType();

  // ---- Run ----
  // The run protocol: one pass, or two when NeedRun2 (a summer pass on a copy of the building with
  // a temporary working set made current, then a winter pass on the building itself); the
  // caller's building and current working set are put back on every path. The result of the last
  // pass run. With bGetResult, a type asked for in m_Results that no pass set leaves m_Results and
  // is listed in m_NotComputed: it was not computed, which is not 0. A failed run leaves m_Results
  // as it was before.
  bool Go(bool bGetResult);
  // One pass: Prepare, Run and, with bGetResult, Evaluate; a failed step's reason is said once.
  bool _Go(bool bGetResult);
  // The one or two figures of an energy kind: for kinds 13 and 16 the heat index (qH) and the
  // cooling index (qR), which their two limits judge; for the others the lowest required type (HLI
  // and CLI left out). False when the kind requires nothing or the first type is not in m_Results;
  // the second is read (written) only when present.
  bool GetRes(int energyType, double& first, double& second) const;
  bool SetRes(int energyType, double& first, double& second);

private:
  // The passes of Go.
  bool Run2(bool bGetResult);

public:
  // ---- Result file ----
  // The run name: the project name (with its suffix), "_REF"/"_BASE" by building kind,
  // "_Summer"/"_Winter" by run phase, \ / : * ? " < > | replaced by '-', then "_q1".."_q3" during a
  // shading-by-simulation run. Empty without a working set.
  std::string GetProjectName() const;
  // The working-set folder (ending with its separator); empty without building or working set.
  std::string GetProjectPath() const;
  // Folder + run name + ".esr"; empty without a working set.
  std::string GetResultFile() const;
  // Writes the result file: the figures the file holds where it holds readable ones, less the types
  // this run was asked for and did not compute, then this run's figures over them. Only computed
  // figures are written: a type no engine delivered has no element (it is "not computed", never 0).
  // Written whole or not at all; false (and `error` says why) when the file could not be written,
  // the old file then unchanged.
  bool SaveResult(std::string* error = nullptr) const;
  // Reads the values of the types present in m_Results from the result file; a type the file does
  // not hold leaves m_Results (it was not computed). False, m_Results untouched, when the file is
  // missing or damaged (no XML, no "Root", a value that is no number), with the reason in `error`.
  bool LoadResult(std::string* error = nullptr);

  // Appends the text dump of the results (the command-line report of a run).
  void DumpResult(std::string& text) const;

  // ---- The data of one run, in order ----
  int m_iBldgKind = kDesign;  // which building of the comparison: 0 design, 1 reference, 2 base
  double m_dAirChange = 0.0;  // air changes per hour; the frame sets both to one value
  double m_dAirChange2 = 0.0;
  bool m_bEERSet = false;     // the efficiencies below were set for this run
  double m_dHeatEER = 1.0;    // efficiency (COP) of the heat source
  double m_dCoolEER = 1.0;    // energy-efficiency ratio of the cooling source
  int m_iRunPhase = 0;        // 0 single pass; 1 first, 2 second pass of a two-pass run
  double m_dModCoefs[kModCoefCount] = {16.0, -1000.0, -1.0, 0.0, 0.0, 0.0};
  SSimResults m_Results;      // the results of the run, by type
  SSimResTypeSet m_NotComputed; // types the last evaluation was asked for and did not compute
  SEBuilding* m_pBuilding = nullptr; // not owned
};

// Gives a building a private copy of its working set for the time of one engine run, so that what
// the run changes in it (plant, systems, energy kind) stays out of the project's; the building gets
// its own working set back when the scope ends, however it ends. A building without a working set
// gets none.
class CEnRunWorkSetCopy {
public:
  explicit CEnRunWorkSetCopy(SEBuilding& building);
  ~CEnRunWorkSetCopy();
  CEnRunWorkSetCopy(const CEnRunWorkSetCopy&) = delete;
  CEnRunWorkSetCopy& operator=(const CEnRunWorkSetCopy&) = delete;

  // The private copy; null when the building had no working set.
  TWorkSet* Copy() const { return m_copy.get(); }

private:
  SEBuilding& m_building;
  TWorkSet* m_own;
  std::unique_ptr<TWorkSet> m_copy;
};

// Puts an engine's building and building kind back when the scope ends: the engines are
// process-wide, and a run on a building that goes away (a copy, a page's model) must not leave it
// behind in one.
class CEngineBuildingScope {
public:
  explicit CEngineBuildingScope(SEnergySimulator& sim)
      : m_sim(sim), m_building(sim.GetBuilding()), m_kind(sim.m_iBldgKind) {}
  ~CEngineBuildingScope() {
    m_sim.SetBuilding(m_building);
    m_sim.m_iBldgKind = m_kind;
  }
  CEngineBuildingScope(const CEngineBuildingScope&) = delete;
  CEngineBuildingScope& operator=(const CEngineBuildingScope&) = delete;

private:
  SEnergySimulator& m_sim;
  SEBuilding* m_building;
  int m_kind;
};
