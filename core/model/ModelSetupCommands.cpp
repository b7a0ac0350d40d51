// ModelSetupCommands.cpp - the commands that switch options of the model set-up.
#include "model/ModelSetupCommands.h"

#include "model/ModelSetupSettings.h"

#include "settings/CCurEnvSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "cad/EdCommandLine.h"

void MergeFacesSwitchCmd() {
  g_bMergeFaces = g_bMergeFaces ? 0 : 1;
  adsout << (g_bMergeFaces ? "\n 当前模式：合并面片" : "\n 当前模式：不合并面片");
}

void AllowMixRoofCmd() {
  TWorkSet* ws = GetCurWorkSetPtr();
  if (!ws) {
    adsout << "\n 混合屋顶: 没有当前工作集，请先打开或新建图形!";
    EdSetCommandFailed();
    return;
  }
  CCurEnvSetting& env = ws->m_curEnvSetting;
  const int now = env.GetBitInf(CCurEnvSetting::BI_NO_MIXED_ROOF) ? 0 : 1;
  env.SetBitInf(CCurEnvSetting::BI_NO_MIXED_ROOF, now);
  adsout << "\n 允许混合屋顶：" << (now ? "关闭" : "开启");
}
