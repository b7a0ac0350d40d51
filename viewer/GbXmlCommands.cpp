// GbXmlCommands.cpp - DCGB and DRGB.
#include "viewer/GbXmlCommands.h"

#include "cad/EdCommandLine.h"

#include "base/AdsOut.h"

void ResetGbXmlExportSettings() {}

void CmdDCGB() {
  adsout << "\n命令 " << EdCurrentCommand() << " 尚不可用：gbXML 导出尚未提供。";
  EdSetCommandFailed();
}

void CmdDRGB() {
  adsout << "\n命令 " << EdCurrentCommand() << " 尚不可用：gbXML 导入尚未提供。";
  EdSetCommandFailed();
}
