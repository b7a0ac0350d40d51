// SettingsHooks.cpp - the hook through which the settings reach the current working set.
#include "settings/SettingsHooks.h"

CurWorkSetInfoFn g_pfnCurWorkSetInfo = nullptr;

bool GetCurWorkSetInfo(SCurWorkSetInfo& info) {
  info = SCurWorkSetInfo();
  return g_pfnCurWorkSetInfo != nullptr && g_pfnCurWorkSetInfo(info);
}
