// CoreStateCheck.cpp - the core test program fails a test that leaves a global of the model changed.
//
// The tests of the core share the model's process-wide state: the installation-wide switches
// (veskSet), the applied standard (g_stdSet), the environment-shading settings (g_ExtShadeSet), the
// working sets of open drawings, the calculation switches of the library, the outdoor climate
// table, the foundation's context, the current rule set, the report's flags and the simulation
// input schemas. Each test is compared with the state it started in; a difference fails that test,
// naming what changed, and is undone so that the next test starts clean, whatever order the tests
// run in.
#include "core/GlobalSettingsGuard.h"

#include "app/CDocWorkSetMap.h"
#include "app/CurWorkSet.h"

#include "foundation/CDoPMJTCls.h"
#include "foundation/FoundationContext.h"
#include "foundation/XmlTextOutput.h"
#include "library/TThermalParams.h"
#include "model/CEnergyERes_Dwelling.h"
#include "model/ModelModes.h"
#include "model/SEnSimulators.h"
#include "model/SEnergySimulator.h"
#include "model/SELinearThermal.h"
#include "model/SEBuilding.h"
#include "rules/framework/CBaseItmChkGrid.h"
#include "rules/framework/CReportRule.h"
#include "settings/CEGlobalSetting.h"
#include "settings/COutWeaData.h"
#include "settings/CVesStdSetting.h"
#include "settings/SEExtShadeSetting.h"
#include "simulation/CExtShadeBySim.h"
#include "simulation/CPrDoc.h"
#include "simulation/CPrMgr.h"
#include "simulation/EnergyAnalysisCmds.h"
#include "simulation/EnergyResultWindows.h"
#include "simulation/SimSetupFuncs.h"

#include "draftkernel/TDbSlab.h"
#include "draftkernel/TDbSpace.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// The lines of `after` that differ from the same line of `before` (both have the same lines).
std::string ChangedLines(const std::string& before, const std::string& after) {
  std::istringstream b(before), a(after);
  std::string lb, la, changed;
  while (std::getline(b, lb) && std::getline(a, la))
    if (lb != la)
      changed += " " + la + " (was " + lb + ")";
  return changed;
}

class CCoreStateCheck final : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    m_settings = GlobalSettingsText();
    m_stdFactURL = veskSet.GetStdFactURL();
    m_doe2Calcing = veskSet.IsDOE2Calcing();
    m_std = CVesStdSetting::g_stdSet;
    m_calcInsAttrib = g_iCalcInsAttrib;
    m_insulateHaiNan = g_iK_Insulate_HaiNan;
    m_outWeaRows = COutWeaData::gs_OutWea.Length();
    m_foundation = g_FoundationContext.Provider();
    m_reportStep = g_pDoPMJT;
    m_curRule = CReportRule::g_pCurRule;
    m_dlgRptChkList = g_iDlgRptChkList;
    m_breakRepTest = g_bBreakRepTest;
    m_lowStoreyMaxH = g_dLowStoreyMaxH;
    m_spaceUsage = GetSpaceUsagePtr();
    m_engines = g_EnSimulators.size();
    m_extShade = g_ExtShadeSet;
    m_schemas = SchemasText();
    m_expXmlUtf8 = g_bExpTinyXmlAsUTF8;
  }

  // Runs before the result printer (end events go to the listeners in reverse order), so a
  // failure added here is reported with the test.
  void OnTestEnd(const ::testing::TestInfo&) override {
    const std::string settings = GlobalSettingsText();
    if (settings != m_settings) {
      ADD_FAILURE() << "the test left the global settings (veskSet) changed:" << ChangedLines(m_settings, settings);
      ResetGlobalSettings(m_stdFactURL, m_doe2Calcing);
    }
    if (!(CVesStdSetting::g_stdSet == m_std)) {
      ADD_FAILURE() << "the test left the applied standard (CVesStdSetting::g_stdSet) changed";
      CVesStdSetting::g_stdSet = m_std;
    }
    if (g_iCalcInsAttrib != m_calcInsAttrib || g_iK_Insulate_HaiNan != m_insulateHaiNan) {
      ADD_FAILURE() << "the test left g_iCalcInsAttrib or g_iK_Insulate_HaiNan changed";
      g_iCalcInsAttrib = m_calcInsAttrib;
      g_iK_Insulate_HaiNan = m_insulateHaiNan;
    }
    if (COutWeaData::gs_OutWea.Length() != m_outWeaRows) {
      ADD_FAILURE() << "the test left rows in the outdoor climate table (COutWeaData::gs_OutWea)";
      if (m_outWeaRows == 0)
        COutWeaData::gs_OutWea.Init(nullptr);
    }
    if (g_FoundationContext.Provider() != m_foundation) {
      ADD_FAILURE() << "the test left another provider of the foundation's context installed";
      g_FoundationContext.Install(m_foundation);
    }
    if (g_DocWorkSets.Count() != 0 || GetCurWorkSet() != nullptr) {
      ADD_FAILURE() << "the test left working sets registered or one current (g_DocWorkSets)";
      g_DocWorkSets.FreeAllWorkSets();
    }
    if (g_pDoPMJT != m_reportStep) {
      ADD_FAILURE() << "the test left the report step (g_pDoPMJT) changed";
      g_pDoPMJT = m_reportStep;
    }
    if (CReportRule::g_pCurRule != m_curRule) {
      ADD_FAILURE() << "the test left another rule set current (CReportRule::g_pCurRule)";
      CReportRule::g_pCurRule = m_curRule;
    }
    if (g_iDlgRptChkList != m_dlgRptChkList || g_bBreakRepTest != m_breakRepTest) {
      ADD_FAILURE() << "the test left g_iDlgRptChkList or g_bBreakRepTest changed";
      g_iDlgRptChkList = m_dlgRptChkList;
      g_bBreakRepTest = m_breakRepTest;
    }
    if (!CBaseItmChkGrid::g_idObject.isNull() || !CBaseItmChkGrid::g_idObjectXY.isNull()) {
      ADD_FAILURE() << "the test left the result grid's highlight ids set (CBaseItmChkGrid::EraseOld)";
      CBaseItmChkGrid::g_idObject.setNull(); // its drawing may be closed already: forget, do not erase
      CBaseItmChkGrid::g_idObjectXY.setNull();
    }
    if (!ModelModesAtRest()) {
      ADD_FAILURE() << "the test left a counting switch of the model (ModelModes.h) set";
      ResetModelModes();
    }
    if (g_nLinearThermalSearch != 1) {
      ADD_FAILURE() << "the test left the linear thermal bridge search (g_nLinearThermalSearch) off";
      g_nLinearThermalSearch = 1;
    }
    if (g_bSlabThickPolyline != 0) {
      ADD_FAILURE() << "the test left the slab outline switch (g_bSlabThickPolyline) on";
      g_bSlabThickPolyline = 0;
    }
    if (g_dLowStoreyMaxH != m_lowStoreyMaxH) {
      ADD_FAILURE() << "the test left the low-storey limit (g_dLowStoreyMaxH) changed";
      g_dLowStoreyMaxH = m_lowStoreyMaxH;
    }
    if (GetSpaceUsagePtr() != m_spaceUsage) {
      ADD_FAILURE() << "the test left the architecture library's space-usage callback changed";
      SetSpaceUsagePtr(m_spaceUsage);
    }
    if (!(g_ExtShadeSet == m_extShade)) {
      ADD_FAILURE() << "the test left the environment-shading settings (g_ExtShadeSet) changed";
      g_ExtShadeSet = m_extShade;
    }
    if (g_EnSimulators.size() != m_engines)
      ADD_FAILURE() << "the test left engines registered in g_EnSimulators (or removed some)";
    if (g_nMNZY_state != 0 || !g_bReportResult) {
      ADD_FAILURE() << "the test left g_nMNZY_state or g_bReportResult changed";
      g_nMNZY_state = 0;
      g_bReportResult = true;
    }
    if (!g_bCanSelDesignAndRef || g_bRunDesignAndRef || !g_bTradeOffMsg || g_bRunBothKinds) {
      ADD_FAILURE() << "the test left a switch of the energy commands changed (g_bCanSelDesignAndRef, "
                       "g_bRunDesignAndRef, g_bTradeOffMsg, g_bRunBothKinds)";
      g_bCanSelDesignAndRef = true;
      g_bRunDesignAndRef = false;
      g_bTradeOffMsg = true;
      g_bRunBothKinds = false;
    }
    for (int run = 1; run <= 3; ++run)
      if (!(g_ExtShadeSimOption[run - 1] == DefaultExtShadeSimOption(run))) {
        ADD_FAILURE() << "the test left the options of shading run " << run << " (g_ExtShadeSimOption) changed";
        g_ExtShadeSimOption[run - 1] = DefaultExtShadeSimOption(run);
      }
    if (!DwellingResultsAtRest()) {
      ADD_FAILURE() << "the test left the dwelling heating results (g_EnergyRes_Dwelling) filled";
      g_EnergyRes_Dwelling.Reset();
    }
    if (g_bExpTinyXmlAsUTF8 != m_expXmlUtf8) {
      ADD_FAILURE() << "the test left the XML export's encoding switch (g_bExpTinyXmlAsUTF8) changed";
      g_bExpTinyXmlAsUTF8 = m_expXmlUtf8;
    }
    if (g_pEnergyResultDlg || g_pEnergyPromptDlg) {
      ADD_FAILURE() << "the test left an energy result window or warning open (g_pEnergyResultDlg, "
                       "g_pEnergyPromptDlg)";
      CloseEnergyResultDlg();
      CloseEnergyPromptDlg();
    }
    if (SchemasText() != m_schemas) {
      ADD_FAILURE() << "the test left the simulation input schemas (g_SystemPrMgr, g_PlantPrMgr) or their "
                       "folder (CPrDoc::g_sPath) changed";
      for (CPrMgr* schema : {&g_SystemPrMgr, &g_PlantPrMgr}) {
        schema->Clear();
        schema->SetFileName({});
      }
      CPrDoc::g_sPath.clear();
    }
  }

  std::string m_settings;
  std::string m_stdFactURL;
  int m_doe2Calcing = 0;
  CVesStdSetting m_std;
  int m_calcInsAttrib = 0;
  int m_insulateHaiNan = 0;
  int m_outWeaRows = 0;
  IFoundationContext* m_foundation = nullptr;
  CDoPMJTCls* m_reportStep = nullptr;
  CReportRule* m_curRule = nullptr;
  int m_dlgRptChkList = 0;
  bool m_breakRepTest = false;
  double m_lowStoreyMaxH = 0.0;
  PFN_SPACE_USAGE m_spaceUsage = nullptr;
  size_t m_engines = 0;
  SEExtShadeSetting m_extShade;
  std::string m_schemas;
  bool m_expXmlUtf8 = false;

  // What the start-up fills: each schema's name, counts and file, and the schemas' folder.
  static std::string SchemasText() {
    std::string text = CPrDoc::g_sPath;
    for (const CPrMgr* schema : {&g_SystemPrMgr, &g_PlantPrMgr})
      text += "|" + schema->GetName() + "|" + std::to_string(schema->GetUnitCount()) + "|" +
              std::to_string(schema->GetObjectClassCount()) + "|" + std::to_string(schema->GetDefindedCKCs().size()) +
              "|" + schema->GetFileName();
    return text;
  }

  static bool DwellingResultsAtRest() {
    const CEnergyERes_Dwelling& r = g_EnergyRes_Dwelling;
    return !r.RefBudERes() && r.ToXml() == CEnergyERes_Dwelling().ToXml() && r.m_dUnitMaxHeatLoad == 0 &&
           r.m_dECHeat == 0 && r.m_dBudMaxHeatLoad == 0;
  }
};

const bool s_registered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new CCoreStateCheck);
  return true;
}();

} // namespace
