// WorkSetGen.cpp - writes the installation's default working set "sys\qel_workset.ws_" and the
// reference constructions "sys\RefStructs.wsx" from the starter library tables of "StrucLib\".
//
//   WorkSetGen <installation folder>
//
// Both files carry the starter library after the group upkeep (so every group the suite expects is
// there, each with its first construction as the group's template); the default working set holds
// the program's defaults for everything else, project settings included. A starter window whose row
// of the library's source (sys/src/Constructions.csv) names a glass gets a window make-up of that
// glass: its visible transmittance and shading coefficient are the glass's (the make-up has no
// frame share), its K stays the construction's. Existing files are replaced whole.
#include "base/AppPaths.h"
#include "library/TMatStruct.h"
#include "library/tool/SourceCsv.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CWinStructTrans.h"
#include "settings/TWorkSet.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The window make-ups of the starter windows that name a glass; false with a message when the
// source cannot be read or names a construction or glass that does not exist.
bool AddWindowMakeUps(TWorkSet& ws, const std::string& csv) {
  std::vector<SourceRow> rows;
  std::string error;
  if (!ReadSourceCsv(csv, rows, error) || !SourceHasColumns(rows, csv, {"id", "glass"}, error)) {
    std::fprintf(stderr, "WorkSetGen: %s\n", error.c_str());
    return false;
  }
  for (const SourceRow& r : rows) {
    const std::string& glass = r.at("glass");
    if (glass.empty())
      continue;
    const std::string where = csv + ": line " + r.at("#line");
    TMatStruct* st = ws.m_structLib.FindStructByID(r.at("id"));
    if (!st || !st->ParentNameIsWindow()) {
      std::fprintf(stderr, "WorkSetGen: %s: no window construction %s in the starter library\n", where.c_str(),
                   r.at("id").c_str());
      return false;
    }
    auto* make = new CWinStructTrans(st->GetId(), 1.0);
    if (!make->SetWinMat(glass)) {
      delete make;
      std::fprintf(stderr, "WorkSetGen: %s: \"%s\" is not a glass of the window make-up's table\n", where.c_str(),
                   glass.c_str());
      return false;
    }
    // The window's values are its glass's: no frame share.
    make->m_dFrameAreaRatio = 0.0;
    ws.m_winStructTrans.Append(make);
  }
  return true;
}

} // namespace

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
  if (!AddWindowMakeUps(ws, std::string(argv[1]) + "/sys/src/Constructions.csv"))
    return 1;
  const std::string ws_ = g_sAppRoot + "sys\\qel_workset.ws_";
  const std::string wsx = g_sAppRoot + "sys\\RefStructs.wsx";
  if (!ws.SaveWsFile(ws_, 0) || !ws.SaveWsxFile(wsx)) {
    std::fprintf(stderr, "WorkSetGen: cannot write %s or %s\n", ws_.c_str(), wsx.c_str());
    return 1;
  }
  return 0;
}
