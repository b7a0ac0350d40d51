// TestRad.cpp - writes the Guizhou solar radiation table back in the program's own form.
#include "TestRad.h"

#ifdef VESK_PROVINCE_GUIZHOU
#include "CSunRadFile_Prov.h"

#include "base/AppPaths.h"

bool TestRad() {
  CSunRadFile_Prov file;
  if (!file.Load(g_sAppRoot + "sys\\SunRadGZ.ini"))
    return false;
  return file.Save(g_sAppRoot + "sys\\SunRadGZ2.ini");
}
#endif
