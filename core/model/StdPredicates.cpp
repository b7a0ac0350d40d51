// StdPredicates.cpp - the standard predicates.
#include "model/StdPredicates.h"

#include "settings/CCurEnvSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"

#include "model/SEFloor.h"
#include "model/SESpace.h"
#include "model/SEWall.h"

#include "settings/CEGlobalSetting.h"
#include "settings/CStdSubPath.h"
#include "settings/TWorkSet.h"

#include "base/AppPaths.h"
#include "base/FileIO.h"
#include "draftkernel/SGlobalSetting.h"

#include "CQxcsItem.h"
#include "CSunRadDataCityName.h"
#include "CSunRadDataMap.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <unistd.h>

int IsAnHuiStd() {
  const CCurEnvSetting* env = GetCurEnvSettingPtr();
  return env != nullptr && env->GetCity().find("安徽") != std::string::npos ? 1 : 0;
}

namespace {
bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }
} // namespace

bool IfShowActiveBldEnclSeriesPro(const CVesStdSetting& std) {
  const std::string name = std.GetStdName();
  return Has(name, "江苏") && (Has(name, "2013") || Has(name, "2014")) && (Has(name, "居住") || Has(name, "居建"));
}

bool IfShowActiveBldEnclSeriesPro() { return IfShowActiveBldEnclSeriesPro(CVesStdSetting::g_stdSet); }

int IsPublic2015GB_LMTmp() {
  const std::string name = CVesStdSetting::g_stdSet.GetStdName();
  return Has(name, "2015") && (Has(name, "公共建筑") || Has(name, "公建")) ? 1 : 0;
}

int IsJiangSuPub2010() { return 0; }

// ---- further standard tests, paths and texts ----

namespace {

constexpr int kGuangDongTemplate = 1;

bool CityHas(const char* part) {
  const CCurEnvSetting* env = GetCurEnvSettingPtr();
  return env != nullptr && Has(env->GetCity(), part);
}

} // namespace

int IsGuangDongStd() { return CVesStdSetting::g_stdSet.GetReportTemplateMode() == kGuangDongTemplate ? 1 : 0; }

int IsShangHaiStd() { return CityHas("上海") ? 1 : 0; }

int IsShenZhenStd() {
  if (!CityHas("深圳"))
    return 0;
  const std::string name = EnergyStdName();
  return Has(name, "深圳居建2005") || Has(name, "深圳公建细则（SZJG 29—2009）") || Has(name, "深圳公建2007") ? 1 : 0;
}

bool IfShowXZSunEgModePro(const CVesStdSetting& std) {
  const std::string name = std.GetStdName();
  return Has(name, "西藏") && Has(name, "2007") && (Has(name, "居住") || Has(name, "居建"));
}

bool IfTopStoreyExtWall(const SEWall& wall) {
  SESpace* space = wall.GetLeftSpace() ? wall.GetLeftSpace() : wall.GetRightSpace();
  if (!space || space->GetCeilings().Length() == 0)
    return false;
  const SEFloor* above = space->GetCeilings()[0];
  if (!above)
    return false;
  const SESpace* up = above->GetRightSpace();
  const SESpace* down = above->GetLeftSpace();
  return (up == space && down == nullptr) || (down == space && up == nullptr);
}

std::string g_sStdNameForSubPath;

std::string GetCurStdNameForSubPath() {
  return !g_sStdNameForSubPath.empty() ? g_sStdNameForSubPath : EnergyStdName();
}

void CareOtherFileStdSubPath(std::string& path, const char* fileName, int useSte) {
  CareStdSubPath(path, GetCurStdNameForSubPath(), useSte, fileName);
}

namespace {

// Makes the folder and its parents; false when it cannot be made (the caller returns the path anyway).
bool MakeFolder(const std::string& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return !ec && std::filesystem::is_directory(folder, ec);
}

} // namespace

std::string qelGetBmpPath(bool& usedTemp) {
  std::string folder;
  if (const TWorkSet* ws = GetCurWorkSetPtr())
    folder = ws->GetFilePath();
  if (folder.empty()) {
    folder = GetTempFolder();
    usedTemp = true;
  } else if (folder.back() != '/' && folder.back() != '\\') {
    folder += '/';
  }
  const std::string pic = ResolvePath(folder + "pic/");
  MakeFolder(pic);
  return pic;
}

std::string qelGetAppTmpPath(bool create) {
  // Never the installation: it stays unchanged at run time (it may be read-only, and shared).
  return GetAppTempFolder(create);
}

std::string DivideLongStr(const std::string& text, int maxLen, const std::string& sep) {
  if (maxLen < 3 || sep.empty() || static_cast<int>(text.size()) <= maxLen)
    return text;
  const size_t len = sep.size();
  const size_t limit = static_cast<size_t>(maxLen);
  size_t pos = 0;      // end of the previous separator; 0 before the first
  bool before = false; // a separator came before the current one
  for (size_t i = text.find(sep); i != std::string::npos; i = text.find(sep, i + len)) {
    if (i + len < limit) {
      pos = i + len;
      before = true;
      continue;
    }
    // Cut after the previous separator when it lies nearer the limit; never at 0 (that would
    // repeat the same text forever): without a previous one, cut after this one.
    const long long over = static_cast<long long>(i) - maxLen;
    const long long under = static_cast<long long>(pos + len) - maxLen;
    const size_t cut = (std::llabs(over) > std::llabs(under) && before) ? pos : i + len;
    return text.substr(0, cut) + "\n" + DivideLongStr(text.substr(cut), maxLen, sep);
  }
  return text;
}

void EnsureSunRadDataCity() {
  if (!g_pSunRadCity)
    return;
  if (g_pSunRadCity->IsCityNameValid() && !g_pSunRadCity->CityName().empty())
    return;
  TWorkSet* ws = GetCurWorkSetPtr();
  if (!ws)
    return;
  CQxcsItem& record = ws->GetQXCS();
  std::string city = record.m_sCity;
  GetRadMap().GetDataCity(record.m_sProvince, city);
  g_pSunRadCity->SetCityName(city);
  g_pSunRadCity->SetCityNameValid(true);
}
