// IddSchemas.cpp - loading the simulation input schemas and writing their documentation.
#include "app/IddSchemas.h"

#include "app/CurWorkSet.h"

#include "settings/TWorkSet.h"
#include "simulation/CPrDoc.h"
#include "simulation/CPrMgr.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"

namespace {

bool ReportsSchemaFailures() {
  const TWorkSet* ws = GetCurWorkSet();
  return ws && ws->DoDoeCalcToltalEnergy();
}

} // namespace

void LoadIddSchemas() {
  CPrDoc::g_sPath = g_sAppRoot + "sys\\";
  if (!g_SystemPrMgr.LoadFromXml(g_sAppRoot + "sys\\SYSTEM_IDD.xml", true) && ReportsSchemaFailures())
    adsout << "\n 未能加载系统配置模板!";
  if (!g_PlantPrMgr.LoadFromXml(g_sAppRoot + "sys\\PLANT_IDD.xml", true) && ReportsSchemaFailures())
    adsout << "\n 未能加载机房配置模板!";
}

void UnloadIddSchemas() {
  for (CPrMgr* schema : {&g_SystemPrMgr, &g_PlantPrMgr}) {
    schema->Clear();
    schema->SetFileName({});
  }
  CPrDoc::g_sPath.clear();
}

void WriteIddSchemaHtmlCmd() {
  g_SystemPrMgr.WriteSubHtml();
  g_PlantPrMgr.WriteSubHtml();
}
