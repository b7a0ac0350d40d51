// SVeskGlbSet.cpp - reading the module's global settings.
#include "project/SVeskGlbSet.h"

#include "library/IniKeyAccess.h"

#include "base/AppPaths.h"
#include "base/NumberText.h"

#include <cstdlib>
#include <string>

SVeskGlbSet g_VeskGlbSet;

void SVeskGlbSet::InitGlobal() {
  std::string text;
  ReadFromIni((g_sAppRoot + "Sys\\vesk.ini").c_str(), "房间类型", "公用新类型", text);
  // A whole number read whole ("1x" is none); 0 for none.
  int type = 0;
  m_nPublicNewType = ParseWholeInt(text.substr(0, 255), type) ? type : 0;
}
