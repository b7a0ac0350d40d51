// WorkSheetCommands.cpp - the project construction sheet on a copy of the current working set:
// "GCGZ", "CZGZ" (the reference building's constructions, whatever is done there dropped), the LISP
// functions "DoWorkStructLibActivePage" (the sheet on a named page) and "GetMatFromWorkMat" (a
// project material chosen in the sheet).
#include "module/LayerCatalogModule.h"

#include "browsers/CDlgHtml.h"
#include "project/CWorkSheet.h"

#include "app/CurWorkSet.h"
#include "library/TMaterial.h"
#include "model/SEBuilding.h"
#include "rules/framework/CReportRule.h"
#include "rules/items/CRTradeOffItem.h"
#include "settings/TWorkSet.h"
#include "simulation/BuildTypeNames.h"
#include "simulation/ModelBuilders.h"
#include "simulation/SimSetupFuncs.h"

#include "base/AdsOut.h"
#include "base/AdsOutWatch.h"

#include "cad/AcutResbuf.h"
#include "cad/AdsCodes.h"
#include "cad/EdCommandLine.h"
#include "cad/EdLisp.h"

#include "ui/HostFrame.h"

bool ShowWorkSheet(CWnd* parent, const char* pageName) {
  if (!AutoUpdateStructLib(false))
    return false;
  TWorkSet* current = GetCurWorkSet();
  if (!current)
    return false;
  TWorkSet copy(*current);
  bool ok = false;
  {
    CWorkSheet sheet(&copy, "工程构造", parent, "WorkStructLibDlgPos");
    sheet.SetPageToActivate(pageName ? pageName : "");
    sheet.SetCheckForUpdate(true);
    ok = sheet.DoModal() == IDOK;
  }
  if (ok)
    *current = copy;
  CloseHelpPage();
  return ok;
}

void CmdWorkSheet() { ShowWorkSheet(acedGetAcadFrame(), nullptr); }

void ShowRefWorkSheet(SEBuilding& reference) {
  TWorkSet* ws = reference.GetWorkSet();
  if (!ws)
    return;
  ws->PurgeStructsAndMats(reference);
  TWorkSet copy(*ws);
  CWorkSheet sheet(&copy, std::string(GetRefBuildTypeName2()) + "工程构造", acedGetAcadFrame());
  sheet.DoModal(); // whatever was done there goes with the copy
}

void CmdRefWorkSheet() {
  SEBuilding building;
  TWorkSet ws;
  if (!InitBuilding(building, ws, false))
    return;
  CReportRule rule;
  CRTradeOffItem* item = nullptr;
  if (!GetTradeOffItem(rule, item) || !item) {
    // The standard has no trade-off (it has said so): there is no reference building to show.
    EdSetCommandFailed();
    return;
  }
  // Stored results, no report: the reference run's plant settings are never copied back.
  item->m_bUseStoredResults = true;
  item->m_bReportResults = false;
  const AdsOutWatch watch;
  bool shown = false;
  const auto show = [&shown](SEBuilding& reference) {
    shown = true;
    ShowRefWorkSheet(reference);
  };
  if (!item->EvaluateRefAttrib(building, false, false, show)) {
    if (!watch.Said())
      adsout << "\n计算或语法发生错误!";
    EdSetCommandFailed();
  } else if (!shown) {
    // The standard judges the design by its limits alone: no building of its own is made.
    const std::string name = GetRefBuildTypeName2();
    adsout << "\n标准的权衡判断按限值进行，没有" << name << "，无" << name << "工程构造可显示。";
    EdSetCommandFailed();
  }
}

void LispDoWorkStructLibActivePage() {
  const resbuf* args = acedGetArgs();
  const char* page = args && args->restype == RTSTR ? args->resval.rstring : nullptr;
  ShowWorkSheet(nullptr, page);
  acedRetNil();
}

void LispGetMatFromWorkMat() {
  const resbuf* args = acedGetArgs();
  TWorkSet* current = GetCurWorkSet();
  if (!current) {
    acedRetNil();
    return;
  }
  const std::string id = args && args->restype == RTSTR && args->resval.rstring ? args->resval.rstring : "";
  TWorkSet copy(*current);
  bool ok = false;
  TMaterial chosen;
  {
    CWorkSheet sheet(&copy, "工程构造", acedGetAcadFrame());
    sheet.SetSelectionMode(true, id);
    ok = sheet.DoModal() == IDOK;
    if (ok)
      chosen = sheet.GetChosenMaterial();
  }
  CloseHelpPage();
  if (!ok) {
    acedRetNil();
    return;
  }
  *current = copy;
  resbuf* list = BuildMatList(chosen);
  acedRetList(list);
  acutRelRb(list);
}
