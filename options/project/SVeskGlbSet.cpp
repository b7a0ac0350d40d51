// SVeskGlbSet.cpp - reading the module's global settings.
#include "project/SVeskGlbSet.h"

#include "library/IniKeyAccess.h"

#include "base/AppPaths.h"

#include <cstdlib>
#include <string>

SVeskGlbSet g_VeskGlbSet;

void SVeskGlbSet::InitGlobal() {
  std::string text;
  ReadFromIni((g_sAppRoot + "Sys\\vesk.ini").c_str(), "房间类型", "公用新类型", text);
  // A 256-character buffer read as a wide integer: the leading number, 0 for none.
  m_nPublicNewType = std::atoi(text.substr(0, 255).c_str());
}
