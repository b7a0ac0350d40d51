// GlobalSettingCommands.cpp - the command handlers on the global settings.
#include "settings/GlobalSettingCommands.h"

#include "settings/CEGlobalSetting.h"

#include "base/AdsOut.h"
#include "draftkernel/AddCommand.h"

namespace {
const char* OnOffText(bool on) {
  return on ? "开启" : "关闭";
}
} // namespace

void ESetCmd() {
  veskSet.InitGlobal();
}

void ExpDebugInfoCmd() {
  veskSet.SetExpDebugInfo(!veskSet.GetExpDebugInfo());
  adsout << "\n 输出调试信息：" << OnOffText(veskSet.GetExpDebugInfo());
}

void NXJSDiaCmd() {
  veskSet.SetNXJS_UseDialog(!veskSet.GetNXJS_UseDialog());
  adsout << "\n 能效计算启用对话框：" << OnOffText(veskSet.GetNXJS_UseDialog());
}

const ArxCommandTable* GetGlobalSettingCommands(int& count) {
  static const ArxCommandTable kCommands[] = {
      {"ESet", ESetCmd, 0},
      {"ExpDebugInfo", ExpDebugInfoCmd, 0},
      {"NXJSDia", NXJSDiaCmd, 0},
  };
  count = static_cast<int>(sizeof(kCommands) / sizeof(kCommands[0]));
  return kCommands;
}
