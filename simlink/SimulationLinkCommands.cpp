// SimulationLinkCommands.cpp - ModWinK, Doe2GJ and AddWea.
#include "simlink/SimulationLinkCommands.h"

#include "simlink/Doe2Switches.h"

#include "library/XWeatherLib.h"

#include "ui/FileDia.h"
#include "ui/HostFrame.h"

#include "base/AdsOut.h"
#include "base/FindFiles.h"

#include <string>
#include <vector>

void CmdModWinK() {
  g_bDoe2KCorrection = !g_bDoe2KCorrection;
  adsout << (g_bDoe2KCorrection ? " 修正K" : " 不修正K");
}

void CmdDoe2GJ() {
  g_bDoe2Improved = !g_bDoe2Improved;
  adsout << (g_bDoe2Improved ? "\n 当前模式：改进" : "\n 当前模式：未改进");
}

void CmdAddWea() {
  std::string library;
  if (GetFileDia(library, 1, "wea", "wea file") != kFileDiaConfirmed)
    return;
  std::string folder = GetFolderDia(acedGetAcadFrame(), "Input .bin file folder");
  if (folder.empty())
    return;
  std::vector<std::string> files;
  FindFiles(folder, "*.bin", files);
  XWeatherLib lib(library, XASLibMan::kOpenReadWrite);
  if (lib.fail() || files.empty())
    return;
  // A folder dialog answers the folder without its last separator: the file name is joined with one.
  if (folder.back() != '/' && folder.back() != '\\')
    folder += '/';
  for (const std::string& name : files)
    lib.Append(folder + name); // a file the library refuses is skipped
}
