// StdPredicates.cpp - the standard predicates.
#include "model/StdPredicates.h"

#include "settings/CCurEnvSetting.h"
#include "settings/SettingsContext.h"

int IsAnHuiStd() {
  const CCurEnvSetting* env = GetCurEnvSettingPtr();
  return env != nullptr && env->GetCity().find("安徽") != std::string::npos ? 1 : 0;
}
