// EnergyAnalysisCmds.h - the energy commands: the performance comparison of the design building
// against its comparison building run from the command line ("NHFX", "NHFX2", "WHNH"), the
// energy-efficiency calculation in label mode ("NHJS") and its result window ("NXJG").
//
// Each command builds its own model and working-set copy, finds the trade-off item of the
// standard's performance rule file and lets it compute the energies through the engine registry;
// limits, energies and saving rates go to the command line. Every switch a command sets is put back
// when it ends, however it ends.
#pragma once

class CReportRule;
class CRTradeOffItem;
class SEBuilding;

// The running analysis covers both building kinds (initially false).
extern bool g_bRunBothKinds;

// Command handlers.
void EnergyRunCmd();     // "NHFX"
void EnergyEvalCmd();    // "NHFX2"
void EnergyRunYearCmd(); // "WHNH"
void EnergyEffCalcCmd(); // "NHJS"
void EnergyResultCmd();  // "NXJG"

// The analysis: building area and standard checked (message boxes), the buildings asked, the
// coating resistances left out for the command; then the evaluation alone (bEvalOnly) or the runs.
void EnergyAnalysisCmd(bool bEvalOnly);
// The same in label mode, the buildings chosen in the energy calculation dialog when the global
// setting asks for it.
void EnergyEfficiencyCmd(bool bEvalOnly);
// Kind 0 both passes (design first), 1 the design pass, 2 the comparison pass.
void RunEnergyAnalysisByKind(int kind);
// One pass: model, the standard's pre-check, the limit engine for kind 12, else the trade-off item.
// False when the pass stopped before its run (no model, the pre-check, no trade-off item).
bool RunEnergyAnalysis(bool bComparison);
// The pass's heading, evaluation, limits or saving rates on the command line; false when the
// evaluation failed.
bool RunTradeOffBuilding(bool bComparison, CRTradeOffItem* item, SEBuilding* building);
// The dwelling heating figures of label mode with their saving rates (stored in the dwelling record).
void PrintDwellingHeatResult(CRTradeOffItem* item, SEBuilding* building, double heat, double source);
// The stored heat and cold consumption (type 156) of the design and the reference run; false without
// an engine. A figure without a stored value stays as it was.
bool LoadDesignRefEC(SEBuilding* building, double& design, double& comparison);
// The first engine delivering the limit (type 20) run on the building and reported; false (with the
// no-engine line) without one, or when the run fails.
bool RunLimitEngine(SEBuilding* building);
// False exactly when the standard's prescriptive rules, loaded into `rule`, are not satisfied by the
// building; true also when they cannot be loaded.
bool CanRunEnergyCalc(SEBuilding* building, CReportRule* rule);
// "NHFX2": the model, the trade-off item, then EvalTradeOffAttribs.
void EvalTradeOffCmd(int kind);
// The design building's evaluation (kinds 0, 1) and the comparison building's on a copy (0, 2).
void EvalTradeOffAttribs(int kind, CRTradeOffItem* item, SEBuilding* building);
// Writes the result page of the standard's template and opens the result window on it; the command
// fails, after the reason, when there is no template or the page cannot be written.
void ShowTradeOffResult(SEBuilding* building, CRTradeOffItem* item);
