// WorkSheetCommands.cpp - the project construction sheet on a copy of the current working set:
// "GCGZ", the LISP functions "DoWorkStructLibActivePage" (the sheet on a named page) and
// "GetMatFromWorkMat" (a project material chosen in the sheet).
#include "module/LayerCatalogModule.h"

#include "browsers/CDlgHtml.h"
#include "project/CWorkSheet.h"

#include "app/CurWorkSet.h"
#include "library/TMaterial.h"
#include "settings/TWorkSet.h"

#include "cad/AcutResbuf.h"
#include "cad/AdsCodes.h"
#include "cad/EdLisp.h"

#include "ui/HostFrame.h"

bool ShowWorkSheet(CWnd* parent, const char* pageName) {
  AutoUpdateStructLib(false);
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
