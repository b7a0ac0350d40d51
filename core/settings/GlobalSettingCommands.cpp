// GlobalSettingCommands.cpp - the command handlers on the global settings.
#include "settings/GlobalSettingCommands.h"

#include "settings/CEGlobalSetting.h"

#include "base/AdsOut.h"

namespace {
const char* OnOffText(bool on) { return on ? "开启" : "关闭"; }
} // namespace

void ESetCmd() { veskSet.InitGlobal(); }

void ExpDebugInfoCmd() {
  veskSet.SetExpDebugInfo(!veskSet.GetExpDebugInfo());
  adsout << "\n 输出调试信息：" << OnOffText(veskSet.GetExpDebugInfo());
}

void NXJSDiaCmd() {
  veskSet.SetNXJS_UseDialog(!veskSet.GetNXJS_UseDialog());
  adsout << "\n 能效计算启用对话框：" << OnOffText(veskSet.GetNXJS_UseDialog());
}
