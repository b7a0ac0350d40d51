// IddSchemas.cpp - loading the simulation input schemas and writing their documentation.
#include "app/IddSchemas.h"

#include "app/CurWorkSet.h"

#include "settings/TWorkSet.h"
#include "simulation/CPrDoc.h"
#include "simulation/CPrMgr.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/FileIO.h"
#include "base/StrFormat.h"

#include <cstdint>
#include <filesystem>
#include <system_error>

namespace {

bool ReportsSchemaFailures() {
  const TWorkSet* ws = GetCurWorkSet();
  return ws && ws->DoDoeCalcToltalEnergy();
}

// The user's cache of a schema of this installation: one per installation folder, so that the
// cache of one installation never serves another ("SYSTEM_IDD-<hash of the folder>.PrMgr"); empty
// without a cache folder.
std::string UserCacheOf(const char* schema, const std::string& cacheFolder) {
  if (cacheFolder.empty())
    return {};
  std::uint64_t hash = 1469598103934665603ull; // FNV-1a, 64 bits
  for (unsigned char c : ResolvePath(g_sAppRoot)) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return cacheFolder + StrFormat("%s-%016llx.PrMgr", schema, static_cast<unsigned long long>(hash));
}

// The pages' folder in the user's cache (the temporary folder without one).
std::string SchemaPagesFolder() {
  const std::string cache = GetUserCacheFolder();
  return (cache.empty() ? GetTempFolder() : cache) + "html/";
}

} // namespace

void LoadIddSchemas() {
  CPrDoc::g_sPath = g_sAppRoot + "sys\\";
  // Nothing is written into the installation at start (it may not be writable): the caches the
  // loads refresh are the user's own. One of the installation's, where there is one, serves too.
  // Without a folder of the user's for them, they are not refreshed.
  const std::string cache = GetUserCacheFolder();
  const bool refresh = !cache.empty();
  if (!g_SystemPrMgr.LoadFromXml(g_sAppRoot + "sys\\SYSTEM_IDD.xml", true, UserCacheOf("SYSTEM_IDD", cache), refresh) &&
      ReportsSchemaFailures())
    adsout << "\n 未能加载系统配置模板!";
  if (!g_PlantPrMgr.LoadFromXml(g_sAppRoot + "sys\\PLANT_IDD.xml", true, UserCacheOf("PLANT_IDD", cache), refresh) &&
      ReportsSchemaFailures())
    adsout << "\n 未能加载机房配置模板!";
  // Help finds the pages BSWY wrote in the user's cache, else those the installation ships.
  for (CPrMgr* schema : {&g_SystemPrMgr, &g_PlantPrMgr})
    schema->SetHtmlFolder(SchemaPagesFolder());
}

void UnloadIddSchemas() {
  for (CPrMgr* schema : {&g_SystemPrMgr, &g_PlantPrMgr}) {
    schema->Clear();
    schema->SetFileName({});
    schema->SetHtmlFolder({});
  }
  CPrDoc::g_sPath.clear();
}

void WriteIddSchemaHtmlCmd() {
  // The pages go into the user's cache (the installation stays unchanged at run time), with a copy
  // of the installation's style sheet beside them for their "../support/qel.css" link.
  const std::string folder = SchemaPagesFolder();
  std::error_code ec;
  std::filesystem::create_directories(folder + "support/", ec);
  std::string css;
  if (ReadFileBytes(ResolvePath("sys\\html\\support\\qel.css"), css))
    WriteFileAtomic(folder + "support/qel.css", css);
  for (CPrMgr* schema : {&g_SystemPrMgr, &g_PlantPrMgr}) {
    schema->SetHtmlFolder(folder);
    schema->WriteSubHtml();
  }
  adsout << "\n说明页写在：" << folder;
}
