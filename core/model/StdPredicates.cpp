// StdPredicates.cpp - the standard predicates.
#include "model/StdPredicates.h"

#include "settings/CCurEnvSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"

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
