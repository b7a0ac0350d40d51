// WorkSetGen.cpp - writes the installation's default working set "sys\qel_workset.ws_" and the
// reference constructions "sys\RefStructs.wsx" from the starter library tables of "StrucLib\".
//
//   WorkSetGen <installation folder>
//
// Both files carry the starter library after the group upkeep (so every group the suite expects is
// there, each with its first construction as the group's template); the default working set holds
// the program's defaults for everything else, project settings included. Existing files are
// replaced whole.
#include "base/AppPaths.h"
#include "settings/CEGlobalSetting.h"
#include "settings/TWorkSet.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: WorkSetGen <installation folder>\n");
    return 2;
  }
  SetAppRoot(argv[1]);
  veskSet.InitGlobal();
  TWorkSet ws;
  if (!ws.OpenDbfs(TWorkSet::GetDbfsDir())) {
    std::fprintf(stderr, "WorkSetGen: cannot read %sMATERIAL.DBF and STRUCTURE.DBF\n", TWorkSet::GetDbfsDir().c_str());
    return 1;
  }
  ws.UpdWorkset();
  ws.SetupMaterialPt();
  const std::string ws_ = g_sAppRoot + "sys\\qel_workset.ws_";
  const std::string wsx = g_sAppRoot + "sys\\RefStructs.wsx";
  if (!ws.SaveWsFile(ws_, 0) || !ws.SaveWsxFile(wsx)) {
    std::fprintf(stderr, "WorkSetGen: cannot write %s or %s\n", ws_.c_str(), wsx.c_str());
    return 1;
  }
  return 0;
}
