// EnergyAnalysisCmds.cpp - the energy commands and their passes.
#include "simulation/EnergyAnalysisCmds.h"

#include "simulation/BuildTypeNames.h"
#include "simulation/CDlgEnergyCalc.h"
#include "simulation/CEnergyResultPage.h"
#include "simulation/EnergyResultWindows.h"
#include "simulation/ModelBuilders.h"
#include "simulation/SimSetupFuncs.h"

#include "foundation/SVeskUtil.h"
#include "model/CEnergyERes_Dwelling.h"
#include "model/SEBuilding.h"
#include "model/SEnSimulators.h"
#include "model/SEnergySimulator.h"
#include "rules/framework/CReportRule.h"
#include "rules/items/CRTradeOffItem.h"
#include "settings/CAutoClearRouExtR.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/DornOptionQueries.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "cad/EdCommandLine.h"

#include "base/AdsOut.h"
#include "base/AdsOutWatch.h"
#include "base/StrFormat.h"
#include "draftkernel/XStringList.h"
#include "ui/MessageBoxService.h"

#include <memory>
#include <string>

// Set for the length of a run by RunEnergyAnalysisByKind and read by RunEnergyAnalysis, which
// changes how the comparison pass builds its model and holds the label-mode result window back
// until the second pass.
bool g_bRunBothKinds = false;

namespace {

constexpr const char* kNoEngine = "\n 没有加载合适的能耗分析引擎.";
// Appended directly to a building name, so the callers write the line break before the name
// themselves.
constexpr const char* kCalcError = "计算或语法发生错误!";
// The standard's extension flag asking for the prescriptive check before an energy calculation.
constexpr int kCheckBeforeEnergyFlag = 512;
// Energy kinds: 12 the limit method, 23 the whole energy of Yunnan, 33 dwelling heating.
constexpr int kLimitKind = 12;
constexpr int kYunnanKind = 23;
constexpr int kDwellingHeatKind = 33;
// The stored heat and cold consumption of a run.
constexpr SSimRes::Type kHeatColdConsumption = static_cast<SSimRes::Type>(156);

// Puts a value back when the scope ends.
template <class T>
class CRestore {
public:
  // Saves the value without changing it; the two-argument form saves first and then sets the new
  // one. The referenced variable must outlive this object, because the destructor writes to it.
  explicit CRestore(T& ref) : m_ref(ref), m_saved(ref) {}
  CRestore(T& ref, const T& now) : m_ref(ref), m_saved(ref) { m_ref = now; }
  ~CRestore() { m_ref = m_saved; }
  CRestore(const CRestore&) = delete;
  CRestore& operator=(const CRestore&) = delete;

private:
  T& m_ref;
  T m_saved;
};

// Clears g_bRunDesignAndRef when the command ends, however it ends.
class CRunDesignAndRefEnd {
public:
  // Has to be spelled out: declaring the copy constructor, even as deleted, suppresses the
  // implicit default one. It leaves the flag alone, since the flag is set later, while the command
  // asks for the buildings.
  CRunDesignAndRefEnd() = default;
  // Writes false rather than an earlier value, unlike CRestore.
  ~CRunDesignAndRefEnd() { g_bRunDesignAndRef = false; }
  CRunDesignAndRefEnd(const CRunDesignAndRefEnd&) = delete;
  CRunDesignAndRefEnd& operator=(const CRunDesignAndRefEnd&) = delete;
};

// Puts an engine's building and building kind back: the engines are process-wide and must not keep
// a building of a command.
class CEngineUse {
public:
  // Must be created before the command sets its own building or kind, or it would save those. The
  // engine's m_Results are not covered; LoadDesignRefEC keeps them itself.
  explicit CEngineUse(SEnergySimulator& sim) : m_sim(sim), m_building(sim.GetBuilding()), m_kind(sim.m_iBldgKind) {}
  ~CEngineUse() {
    m_sim.SetBuilding(m_building);
    m_sim.m_iBldgKind = m_kind;
  }
  CEngineUse(const CEngineUse&) = delete;
  CEngineUse& operator=(const CEngineUse&) = delete;

private:
  SEnergySimulator& m_sim;
  SEBuilding* m_building;
  int m_kind;
};

// The item's figures put back when the scope ends.
class CItemFigures {
public:
  // The four figures are read in the order SetFigures takes them: Ed1, Er1, Ed2, Er2.
  explicit CItemFigures(CRTradeOffItem& item)
      : m_item(item), m_ed1(item.GetEd1()), m_er1(item.GetEr1()), m_ed2(item.GetEd2()), m_er2(item.GetEr2()) {}
  ~CItemFigures() { m_item.SetFigures(m_ed1, m_er1, m_ed2, m_er2); }
  CItemFigures(const CItemFigures&) = delete;
  CItemFigures& operator=(const CItemFigures&) = delete;

private:
  CRTradeOffItem& m_item;
  double m_ed1, m_er1, m_ed2, m_er2;
};

// The item's switches for a computation (use stored results, report), put back afterwards.
class CItemSwitches {
public:
  // Both switches are set as the members are built and put back when they are destroyed, so the
  // object has to live as long as the evaluation it is meant for.
  CItemSwitches(CRTradeOffItem& item, bool useStored, bool report)
      : m_stored(item.m_bUseStoredResults, useStored), m_report(item.m_bReportResults, report) {}

private:
  CRestore<bool> m_stored;
  CRestore<bool> m_report;
};

// The building area and the performance rule file the analysis needs; false after the message box.
bool CanStartAnalysis() {
  // A missing environment setting gets the same message as a missing area. Anything below 0.001
  // counts as zero, so rounding residue does not pass as a building.
  const CCurEnvSetting* env = GetCurEnvSettingPtr();
  if (!env || env->GetBuildingArea(nullptr) < 0.001) {
    AfxMessageBox("建筑面积为零，请先用[数据提取]命令计算体形系数，\n并确定保存。", MB_OK | MB_ICONERROR);
    EdSetCommandFailed();
    return false;
  }
  if (CVesStdSetting::g_stdSet.GetPerfRuleFile().empty()) {
    AfxMessageBox("请先用【工程设置】命令选择标准!", MB_OK | MB_ICONERROR);
    EdSetCommandFailed();
    return false;
  }
  return true;
}

// The energy kind of the building's working set (in label mode that of its label options).
int BuildingEnKind(const SEBuilding& building) {
  // A building without a working set yields 0, which matches none of the special kinds tested
  // here.
  const TWorkSet* ws = building.GetWorkSet();
  if (!ws)
    return 0;
  return veskSet.IsTARN() ? ws->m_dornOptions.CalcOpt.GetEnKind() : ws->GetEnType();
}

// The rate is a fraction: 0.65 prints as 65%. The %g format keeps six significant digits, so
// 0.12345678 prints as 12.3457%.
void PrintRate(const char* text, double rate) { adsout << text << StrFormat("%g", rate * 100) << "%" << "\n"; }

std::string RefRateText() { return std::string("相对于") + GetRefBuildTypeName2() + "的节能率: "; }

// Loads a rule file into `rule`, made current for the load; the rule set current before stays so.
bool LoadRuleInto(CReportRule& rule, bool performance) {
  // Saved first and put back whether or not the load worked, so a failed load leaves the caller's
  // rule set current.
  CReportRule* const previous = CReportRule::g_pCurRule;
  CReportRule::g_pCurRule = &rule;
  const bool ok = InitReportRule(performance);
  CReportRule::g_pCurRule = previous;
  return ok;
}

} // namespace

// ---- Handlers ----

void EnergyRunCmd() { EnergyAnalysisCmd(false); }

void EnergyEvalCmd() { EnergyAnalysisCmd(true); }

void EnergyRunYearCmd() {
  const int idealSystems = veskSet.IsDOE_SUM_SYSTEM();
  const int allYear = veskSet.IsDOE_RUN_YEAL_ALL();
  // A local guard, so both settings return to their old values on the early return below as well
  // as after the analysis.
  struct CPutBack {
    int ideal, year;
    ~CPutBack() {
      veskSet.SetDOE_SUM_SYSTEM(ideal);
      veskSet.SetDOE_RUN_YEAL_ALL(year);
    }
  } putBack{idealSystems, allYear};
  // Already switched on while GetCalcOptForSch asks for the schedule option, and still on during
  // the analysis.
  veskSet.SetDOE_SUM_SYSTEM(1);
  int opt = 1;
  if (!GetCalcOptForSch(opt))
    return;
  veskSet.SetDOE_RUN_YEAL_ALL(opt);
  EnergyAnalysisCmd(false);
}

void EnergyEffCalcCmd() {
  struct CPutBack {
    int tarn;
    ~CPutBack() { veskSet.SetTARN(tarn); }
  } putBack{veskSet.IsTARN()};
  // Label mode has to be on before the call: RunEnergyAnalysis reads it to skip the prescriptive
  // check and to open the result window, and BuildingEnKind to choose where the energy kind comes
  // from.
  veskSet.SetTARN(1);
  EnergyEfficiencyCmd(false);
}

// Starts no calculation pass of its own; it builds the model, finds the trade-off item and goes
// straight to the result page.
void EnergyResultCmd() {
  SEBuilding building;
  TWorkSet ws;
  if (!InitBuilding(building, ws))
    return;
  // Prepares the label options of the current working set, not of the local copy `ws`, before the
  // page is filled. Without a current working set the step is skipped.
  if (TWorkSet* cur = GetCurWorkSetPtr()) {
    cur->m_dornOptions.CalcOpt.AutoInit();
    cur->m_dornOptions.CalcOpt.SetWorkSet();
  }
  // The item is looked up in this scope's rule set, so the scope stays open until the result has
  // been shown.
  const CReportRuleScope scope;
  CRTradeOffItem* item = nullptr;
  if (GetTradeOffItem(*scope.Get(), item))
    ShowTradeOffResult(&building, item);
}

// ---- Commands ----

void EnergyAnalysisCmd(bool bEvalOnly) {
  if (!CanStartAnalysis())
    return;
  // Declared before the question about the buildings, so that g_bRunDesignAndRef is cleared even
  // when the user cancels there.
  const CRunDesignAndRefEnd end;
  int kind = 0;
  if (!GetClacBldgType(kind))
    return;
  ShowRouExtRWarning();
  // Lives to the end of the function and so covers the whole evaluation or run; the warning comes
  // before it takes effect.
  const CAutoClearRouExtR coatingsOut(true);
  if (bEvalOnly)
    EvalTradeOffCmd(kind);
  else
    RunEnergyAnalysisByKind(kind);
}

// Takes the same path as EnergyAnalysisCmd from the choice of buildings on, but without the
// coating warning and the CAutoClearRouExtR guard.
void EnergyEfficiencyCmd(bool bEvalOnly) {
  if (!CanStartAnalysis())
    return;
  const CRunDesignAndRefEnd end;
  int kind = 0;
  if (veskSet.GetNXJS_UseDialog()) {
    CDlgEnergyCalc dlg(nullptr);
    if (dlg.DoModal() != IDOK)
      return;
    const TWorkSet* ws = GetCurWorkSetPtr();
    // The dialog's choice is read back from the current working set after OK. Without a working
    // set the kind is 0, which means both buildings.
    kind = ws ? ws->m_dornOptions.CalcOpt.GetBuildingType() : 0;
    // The dialog path sets the flag here itself. RunTradeOffBuilding needs it to print saving
    // rates after the comparison pass.
    g_bRunDesignAndRef = kind == 0;
  } else if (!GetClacBldgType(kind)) {
    return;
  }
  if (bEvalOnly)
    EvalTradeOffCmd(kind);
  else
    RunEnergyAnalysisByKind(kind);
}

// Kind 0 runs design and then comparison, and stops if the design pass returns false. With kind 1
// a false result changes nothing, as the second condition does not hold anyway. Kind 2 goes
// straight to the comparison pass.
void RunEnergyAnalysisByKind(int kind) {
  const CRestore<bool> both(g_bRunBothKinds, kind == 0);
  // Both passes: the comparison pass follows a design pass that got as far as its run, and what the
  // design pass said on its way (the model, the standard) is not said again.
  if ((kind == 0 || kind == 1) && !RunEnergyAnalysis(false) && kind == 0)
    return;
  if (kind == 0 || kind == 2) {
    // For kind 0 the message switch becomes false during the second pass; for kind 2 it keeps its
    // current value, as no design pass has spoken before.
    const CRestore<bool> quiet(g_bTradeOffMsg, g_bTradeOffMsg && kind != 0);
    RunEnergyAnalysis(true);
  }
}

bool RunEnergyAnalysis(bool bComparison) {
  SEBuilding building;
  TWorkSet ws;
  // The last argument is false in just one case: the comparison pass of a run over both buildings.
  // A comparison pass on its own still gets true.
  if (!InitBuilding(building, ws, !bComparison, !(bComparison && g_bRunBothKinds)))
    return false;
  if (CVesStdSetting::g_stdSet.HasOtherExtFlag(kCheckBeforeEnergyFlag)) {
    adsout << "\n 检查是否可以进行能耗计算...";
    if (!veskSet.IsTARN()) {
      // A scope of its own for the check: CanRunEnergyCalc loads the prescriptive rules into it,
      // while the trade-off item further down is looked up in a separate scope. Label mode skips
      // the check.
      const CReportRuleScope scope;
      if (!CanRunEnergyCalc(&building, scope.Get())) {
        AfxMessageBox("不可进行能耗计算，请用【节能检查】命令查看原因！", MB_OK | MB_ICONERROR);
        EdSetCommandFailed();
        return false;
      }
    }
  }
  // The limit method needs no trade-off item, so it branches off before the lookup. A failed
  // engine run marks the command as failed but still returns true, because the pass did get as far
  // as its run.
  const TWorkSet* cur = GetCurWorkSetPtr();
  if (cur && cur->GetAutoEnType() == kLimitKind) {
    if (!RunLimitEngine(&building))
      EdSetCommandFailed();
    return true;
  }
  const CReportRuleScope scope;
  CRTradeOffItem* item = nullptr;
  if (!GetTradeOffItem(*scope.Get(), item))
    return false;
  // Forces a fresh calculation with its report; the two switches are reversed below before the
  // result page is filled from what this run stored.
  item->m_bUseStoredResults = false;
  item->m_bReportResults = true;
  if (!RunTradeOffBuilding(bComparison, item, &building)) {
    EdSetCommandFailed();
    return true; // the run of this building failed; the other building's run is its own
  }
  if (!veskSet.IsTARN())
    return true;
  if (g_bRunBothKinds && !bComparison)
    return true; // the result window follows the comparison pass
  item->m_bUseStoredResults = true;
  item->m_bReportResults = false;
  ShowTradeOffResult(&building, item);
  return true;
}

bool CanRunEnergyCalc(SEBuilding* building, CReportRule* rule) {
  // A missing or unloadable rule set does not block the calculation: the answer is then true.
  if (!rule || !LoadRuleInto(*rule, false))
    return true;
  CReportRule* const previous = CReportRule::g_pCurRule;
  // Stays current through Validate as well as Evaluate, and is put back only after both.
  CReportRule::g_pCurRule = rule; // items look up their rule set while they evaluate
  if (building)
    rule->Evaluate(*building);
  // Only the status -1 refuses the calculation; any other status lets it go ahead.
  const Vesk::CheckStatus status = rule->Validate(building);
  CReportRule::g_pCurRule = previous;
  return status != -1;
}

bool RunLimitEngine(SEBuilding* building) {
  SSimResTypeSet limit;
  limit.insert(SSimRes::Limit);
  SEnergySimulator* sim = g_EnSimulators.GetEnSim(limit, nullptr);
  if (!sim) {
    adsout << kNoEngine;
    return false;
  }
  // Has to stand before the kind and building are overwritten; it also puts them back when Go
  // fails.
  const CEngineUse use(*sim);
  sim->m_iBldgKind = SEnergySimulator::kDesign;
  sim->SetBuilding(building);
  // Leaves the limit as the single entry in the engine's results, starting at 0, so nothing from
  // an earlier run is reported.
  sim->m_Results.clear();
  sim->m_Results.SetValue(SSimRes::Limit, 0.0);
  if (!sim->Go(true))
    return false;
  sim->ReportResult();
  return true;
}

// The design pass prints limits and returns from the first block; the comparison pass prints
// saving rates, which need the design figures as well. A missing limit or rate is not a failure:
// false means missing arguments or a failed evaluation.
bool RunTradeOffBuilding(bool bComparison, CRTradeOffItem* item, SEBuilding* building) {
  if (!item || !building)
    return false;
  if (!bComparison) {
    const char* design = GetDesignBuildTypeName2();
    adsout << "\n\n●" << design << "：\n";
    // Notes whether the evaluation prints anything itself. The general error line appears only
    // when it stayed silent, so a specific reason is not followed by a vague one.
    const AdsOutWatch watch;
    if (!item->EvaluateDesignAttrib(*building)) {
      if (!watch.Said())
        adsout << "\n" << design << kCalcError;
      return false;
    }
    double heat = 0.0, cool = 0.0;
    if (!item->GetLimitValue(*building, heat, cool))
      return true;
    const TWorkSet* ws = building->GetWorkSet();
    const int energyType = ws ? ws->GetAutoEnType() : 0;
    // For dwelling heating in label mode the two values are not limits: they are passed on as the
    // total heating energy and the heat source's share of it.
    if (veskSet.IsTARN() && energyType == kDwellingHeatKind) {
      PrintDwellingHeatResult(item, building, heat, cool);
      return true;
    }
    // A second value below 0.001 means there is a single limit, printed under a name chosen by
    // energy type. With 20 and 15 both limits appear on one line; with 20 and 0 only 20 does.
    if (cool >= 0.001) {
      adsout << "采暖能耗限值: " << StrFormat("%g", heat) << "\t空调能耗限值: " << StrFormat("%g", cool) << "\n";
    } else {
      const char* name = energyType == 8   ? "耗冷量指标"
                         : energyType == 9 ? "耗热量指标"
                                           : SVeskUtil::GetECKindStr(energyType);
      adsout << name << "限值: " << StrFormat("%g", heat) << "\n";
    }
    return true;
  }

  const char* comparison = GetRefBuildTypeName();
  adsout << "\n\n●" << comparison << "：\n";
  const AdsOutWatch watch;
  if (!item->EvaluateRefAttrib(*building, false, true)) {
    if (!watch.Said())
      adsout << "\n" << comparison << kCalcError;
    return false;
  }
  const TWorkSet* ws = building->GetWorkSet();
  // A saving rate compares two buildings, so a comparison pass run alone ends here successfully.
  if (!g_bRunDesignAndRef || !ws || !ws->DoDoeCalcToltalEnergy())
    return true;
  const int goal = GetDornCalGoal();
  // The saving rate from the stored design results and the comparison figures just computed.
  auto storedRate = [&](bool againstRef, double& rate) {
    // Turns stored results on and leaves the report switch at its present value. Both guards last
    // until the rate has been worked out, and then the item is back in its calculating state.
    const CItemSwitches switches(*item, true, item->m_bReportResults);
    const CRestore<bool> quiet(g_bReportResult, false);
    item->EvaluateDesignAttrib(*building);
    return againstRef ? item->GetEnSavingRate_Ref(rate) : item->GetEnSavingRate_Base(rate);
  };
  // Goals 1 and 2 skip the rate against the base building. For the Yunnan kind this line takes its
  // rate from GetEnSavingRate_Ref, and the check below then ends the pass so that no second rate
  // follows.
  if (goal != 1 && goal != 2) {
    double rate = 0.0;
    if (storedRate(BuildingEnKind(*building) == kYunnanKind, rate))
      PrintRate("相对于基础建筑的节能率: ", rate);
  }
  if (ws->GetEnType() == kYunnanKind)
    return true;
  double rate = 0.0;
  // Goal 2 compares the stored heat and cold consumption of both runs instead of the item's own
  // figures. These replace the first pair for the one rate, and CItemFigures puts the old pair
  // back.
  if (goal == 2) {
    double design = 0.0, reference = 0.0;
    LoadDesignRefEC(building, design, reference);
    const CItemFigures keep(*item);
    item->SetFigures(design, reference, item->GetEd2(), item->GetEr2());
    if (item->GetEnSavingRate_Ref(rate))
      PrintRate(RefRateText().c_str(), rate);
  } else if (storedRate(true, rate)) {
    PrintRate(RefRateText().c_str(), rate);
  }
  return true;
}

bool LoadDesignRefEC(SEBuilding* building, double& design, double& comparison) {
  const TWorkSet* ws = building ? building->GetWorkSet() : nullptr;
  if (!ws)
    return false;
  SEnergySimulator* sim = g_EnSimulators.AutoGetEnSim(ws->GetAutoEnType(), ws->GetCalTool().c_str(), true);
  if (!sim)
    return false;
  const CEngineUse use(*sim);
  sim->SetBuilding(building);
  // Copied because CEngineUse does not cover results, and the loop below overwrites them while
  // loading both kinds.
  const SSimResults kept = sim->m_Results;
  for (int kind : {SEnergySimulator::kDesign, SEnergySimulator::kReference}) {
    sim->m_iBldgKind = kind;
    sim->m_Results.SetValue(kHeatColdConsumption, 0.0);
    if (sim->LoadResult() && sim->m_Results.Has(kHeatColdConsumption))
      (kind == SEnergySimulator::kDesign ? design : comparison) = sim->m_Results.GetResult(kHeatColdConsumption);
  }
  sim->m_Results = kept;
  // True says that an engine was found, not that either figure was loaded, so callers should
  // initialise both, as RunTradeOffBuilding does with 0.
  return true;
}

void PrintDwellingHeatResult(CRTradeOffItem* item, SEBuilding* building, double heat, double source) {
  if (!item || !building)
    return;
  // A reference to the shared record, not a copy: the rates written below go into it and are then
  // saved to file.
  CEnergyERes_Dwelling& rec = g_EnergyRes_Dwelling;
  const TWorkSet* ws = building->GetWorkSet();
  const double area = ws ? ws->m_curEnvSetting.GetBuildingArea(building) : 0.0;
  std::string params;
  rec.GetParameter(params, true);
  adsout << "\n●" << GetRefBuildTypeName2() << "：" << "\n";
  adsout << "建筑面积(㎡):" << StrFormat("%g", area) << "\n";
  adsout << params << "\n";
  // Taken before the first SetFigures, so both ways out of the function return the item with its
  // original figures.
  const CItemFigures keep(*item);
  double rate = 0.0;
  // For goal 2 the record's own heat figure is set against its reference index. Only the reference
  // rate is printed and stored; the record's base rate is left as it was.
  if (GetDornCalGoal() == 2) {
    item->SetFigures(rec.m_dHeQ, rec.GetRefBudHeatIdx(), item->GetEd2(), item->GetEr2());
    const bool hasRef = item->GetEnSavingRate_Ref(rate);
    if (hasRef)
      PrintRate(RefRateText().c_str(), rate);
    rec.m_dRateRef = hasRef ? rate : 0.0;
    rec.SaveToFile();
    return;
  }
  adsout << "采暖能耗(kWh/㎡)：" << StrFormat("%g", heat) << "\n";
  adsout << "热源(锅炉)能耗(kWh/㎡):" << StrFormat("%g", source) << "\n";
  // The distribution share is what remains of the total after the heat source: 30 in total with 24
  // for the source prints 6.
  adsout << "输配能耗(kWh/㎡):" << StrFormat("%g", heat - source) << "\n";
  // The total goes in as Er1 and the source's share as Ed2, while Ed1 and Er2 stay. Both rates
  // below are worked out from this mixed set.
  item->SetFigures(item->GetEd1(), heat, source, item->GetEr2());
  const bool hasBase = item->GetEnSavingRate_Base(rate);
  if (hasBase) {
    adsout << "\n";
    PrintRate("相对于基础建筑的节能率: ", rate);
  }
  // Stores 0 when no rate could be formed, so that a rate from an earlier run does not stay in the
  // record.
  rec.m_dRateBase = hasBase ? rate : 0.0;
  const bool hasRef = item->GetEnSavingRate_Ref(rate);
  if (hasRef)
    PrintRate(RefRateText().c_str(), rate);
  rec.m_dRateRef = hasRef ? rate : 0.0;
  rec.SaveToFile();
}

void EvalTradeOffCmd(int kind) {
  SEBuilding building;
  TWorkSet ws;
  if (!InitBuilding(building, ws))
    return;
  const CReportRuleScope scope;
  CRTradeOffItem* item = nullptr;
  if (!GetTradeOffItem(*scope.Get(), item))
    return;
  item->m_bUseStoredResults = false;
  item->m_bReportResults = true;
  EvalTradeOffAttribs(kind, item, &building);
}

// Evaluates without the limits and saving rates that RunTradeOffBuilding adds. A design failure
// ends the function, so for kind 0 the comparison building is then not evaluated.
void EvalTradeOffAttribs(int kind, CRTradeOffItem* item, SEBuilding* building) {
  if (!item || !building)
    return;
  if (kind == 0 || kind == 1) {
    const char* design = GetDesignBuildTypeName2();
    adsout << "\n二、" << design << "：\n" << "\n设计建筑：\n";
    const AdsOutWatch watch;
    if (!item->EvaluateDesignAttrib(*building)) {
      if (!watch.Said())
        adsout << "\n" << design << kCalcError;
      EdSetCommandFailed();
      return;
    }
  }
  if (kind == 0 || kind == 2) {
    // The current working set is preferred to the building's own; with neither, the copy stays as
    // constructed. It is declared before the building that points to it and is therefore destroyed
    // after it.
    TWorkSet copy;
    if (const TWorkSet* cur = GetCurWorkSetPtr())
      copy = *cur;
    else if (const TWorkSet* own = building->GetWorkSet())
      copy = *own;
    SEBuilding comparisonBuilding;
    comparisonBuilding.SetWorkSet(&copy);
    building->CopyTo(comparisonBuilding);
    // Set again after CopyTo, so the comparison building ends up on the copy whatever CopyTo does
    // with the working set.
    comparisonBuilding.SetWorkSet(&copy);
    const char* comparison = GetRefBuildTypeName();
    adsout << "\n二、" << comparison << "：\n";
    const AdsOutWatch watch;
    if (!item->EvaluateRefAttrib(comparisonBuilding, false, true)) {
      if (!watch.Said())
        adsout << "\n" << comparison << kCalcError;
      EdSetCommandFailed();
    }
  }
}

void ShowTradeOffResult(SEBuilding* building, CRTradeOffItem* item) {
  if (!building || !item)
    return;
  const bool patched = IsUsingIE_KB2962872_2014_7_8(0);
  {
    // No page to show without the standard's template or when it cannot be written (each has said
    // why): the command has not done its work.
    CEnergyResultPage page(building, item);
    XStringList lines;
    // The order matters: the page is written only once the template has filled the lines, and
    // either failure stops the command before a window opens.
    if (!page.FillTemplate(lines) || !page.WritePage(lines)) {
      EdSetCommandFailed();
      return;
    }
  }
  // The block above has ended, so the page object is already destroyed when the window opens; the
  // window gets only the file's path.
  const std::string path = GetEnergyResultPagePath();
  if (patched)
    ShowEnergyPromptDlg(path.c_str());
  else
    ShowEnergyResultDlg(path.c_str());
}
