// LayerCatalog.cpp - the construction library editor's plug-in entry: its command group
// "LayerCatalog", its LISP functions, the module state and unload.
//
// The group's table holds its ten commands in their order; a command joins the host once its
// handler is part of the program (AddCommand skips an entry without one). The LISP functions keep
// their codes 0 to 3; a function is defined once its body is part of the program.
#include "module/LayerCatalogModule.h"
#include "module/LibFolders.h"

#include "browsers/CDlgHtml.h"
#include "browsers/CTmpMatLibDlg.h"
#include "grids/TLibGrid.h"

#include "app/CurWorkSet.h"
#include "library/TMaterial.h"
#include "settings/TWorkSet.h"

#include "draftkernel/AddCommand.h"
#include "draftkernel/TDbConfig.h"

#include "cad/AcEdCommandStack.h"
#include "cad/AcRxDynamicLinker.h"
#include "cad/AcRxEntry.h"
#include "cad/AcutResbuf.h"
#include "cad/AdsCodes.h"
#include "cad/EdLisp.h"

#include "base/AdsOut.h"
#include "base/Text.h"

#include <vector>

std::string g_sStructLibDir;
std::string g_sMatLibDir;
TMatLib g_MatLib;
bool g_bEditLib = false;
CJudgeUsedMatLibCls* g_pJudgeUsedMatLib = nullptr;

namespace {

constexpr const char* kGroup = "LayerCatalog";

// The command group in its order: constructions of the reference building, the project's
// constructions, the construction and material libraries (twice each), renumbering of materials,
// the library update (checked and forced) and the editing switch.
const ArxCommandTable g_commands[] = {
    {"CZGZ", CmdRefWorkSheet, 0},  {"GCGZ", CmdWorkSheet, 0},        {"GZK", CmdStructLib, 0},  {"CLK", CmdMatLib, 0},
    {"XGZK", CmdStructLib, 0},  {"XCLK", CmdMatLib, 0},     {"ModiCLKCode", CmdModiCLKCode, 0},
    {"GXGZ", CmdUpdateStructLib, 0},  {"GXGZ2", CmdUpdateStructLibForced, 0},       {"EditLib", CmdEditLib, 0},
};
constexpr int kCommandCount = static_cast<int>(sizeof(g_commands) / sizeof(g_commands[0]));
static_assert(kCommandCount == 10);

struct SLispFunc {
  const char* name;
  void (*func)();
};
// The position is the function code given to the host.
const SLispFunc g_lispFuncs[] = {
    {"GetMatFromLib", LispGetMatFromLib},
    {"GetMatFromWorkMat", LispGetMatFromWorkMat},
    {"GetMatFromCurMatLib", LispGetMatFromCurMatLib},
    {"DoWorkStructLibActivePage", LispDoWorkStructLibActivePage},
};
constexpr int kLispCount = static_cast<int>(sizeof(g_lispFuncs) / sizeof(g_lispFuncs[0]));
static_assert(kLispCount == 4);

void Unload() {
  if (AcEdCommandStack* stack = acedRegCmds())
    stack->removeGroup(kGroup);
  delete g_pJudgeUsedMatLib;
  g_pJudgeUsedMatLib = nullptr;
  SaveLastCurLib();
  CloseHelpPage();
  // A notice left open would outlive the code that handles it.
  CloseLibNotice();
}

} // namespace

void EnsureJudgeUsedMatLib() {
  if (g_pJudgeUsedMatLib)
    return;
  g_pJudgeUsedMatLib = new CJudgeUsedMatLibCls;
  g_pJudgeUsedMatLib->Load();
}

bool SetDwgConfigMode(std::int16_t value, AcDbDatabase* db) {
  // Opened for writing, the record holds its document's write lock until it is closed, also when
  // the call comes from outside a command.
  std::unique_ptr<TDbConfig> config = GetDwgGlobal(db, 1);
  if (!config)
    return false;
  config->SetMode(value);
  return config->close();
}

void SaveLastCurLib() {
  std::string dir = g_sMatLibDir;
  while (!dir.empty() && (dir.back() == '\\' || dir.back() == '/'))
    dir.pop_back();
  if (dir.empty())
    return;
  const std::vector<std::string> parts = Split(Replaced(dir, "/", "\\"), "\\", false);
  std::string relative;
  for (size_t i = parts.size(); i-- > 0;) {
    if (EqualsNoCase(parts[i], "newStructLib")) {
      SetLastCurLib(relative);
      return;
    }
    relative = relative.empty() ? parts[i] : parts[i] + "\\" + relative;
  }
}

resbuf* BuildMatList(const TMaterial& mat) {
  return acutBuildList(RTSTR, mat.GetId(), RTSTR, mat.GetName(), RTREAL, mat.GetConductivity(), RTSTR,
                       mat.GetHatch(), RTREAL, mat.GetInfiltrate(), RTREAL, mat.GetHeatStoreCoef(), RTREAL,
                       mat.GetDensity(), RTREAL, mat.GetSpecificHeat(), RTSTR, mat.GetRemark(), 0);
}

bool OpenCurMatLib(const std::string& folder) {
  const std::string path = folder + "MATERIAL.DBF";
  const bool opened = g_MatLib.OpenMatLib(path);
  TLibGrid::SetLibNames({path});
  return opened;
}

bool OpenWorkMatLib(TWorkSet& ws, const std::string& folder, const std::string& folder2) {
  const std::string path = folder + "MATERIAL.DBF";
  if (!ws.m_matLib.OpenMatLib(path))
    return false;
  std::vector<std::string> paths = {path};
  if (folder2 != folder) {
    const std::string path2 = folder2 + "MATERIAL.DBF";
    if (!ws.m_matLib.TItemGroup::OpenMatLib(path2, false, 1))
      return false;
    paths.push_back(path2);
  }
  TLibGrid::SetLibNames(paths);
  return true;
}

bool SaveCurMatLib(const std::string& folder) {
  if (folder.empty())
    return false;
  const std::string path = folder + "MATERIAL.DBF";
  // TMatLib::Save skips a library without items; a library emptied in the grid must still reach
  // its table, every row of which is then marked deleted.
  if (g_MatLib.GetLength() == 0) {
    if (!g_MatLib.TItemGroup::Save(path, true))
      return false;
    g_MatLib.SetFilePath(path);
    return true;
  }
  return g_MatLib.Save(path, true);
}

void CmdEditLib() {
  g_bEditLib = !g_bEditLib;
  adsout << "\n 编辑构造库材料库：" << (g_bEditLib ? "开启" : "关闭");
}

void LispGetMatFromCurMatLib() {
  const resbuf* args = acedGetArgs();
  if (!args || args->restype != RTSTR || !args->resval.rstring)
    return;
  const std::vector<std::string> parts = Split(args->resval.rstring, "#");
  TWorkSet* ws = GetCurWorkSet();
  if (parts.size() != 2 || !ws)
    return;
  const TMaterial* found = nullptr;
  ws->m_matLib.ForEachMat([&](TMaterial* mat) {
    if (mat->GetId() == parts[0] && mat->GetName() == parts[1])
      found = mat;
    return found != nullptr;
  });
  if (!found)
    return;
  resbuf* list = BuildMatList(*found);
  acedRetList(list);
  acutRelRb(list);
}

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
  case AcRx::kInitAppMsg:
    acrxDynamicLinker->unlockApplication(appId);
    acrxDynamicLinker->registerAppMDIAware(appId);
    AddCommand(kGroup, g_commands, kCommandCount, 0);
    break;
  case AcRx::kUnloadAppMsg:
    Unload();
    break;
  case AcRx::kLoadDwgMsg:
    for (int i = 0; i < kLispCount; ++i)
      if (g_lispFuncs[i].func)
        acedDefun(g_lispFuncs[i].name, i);
    break;
  case AcRx::kInvkSubrMsg: {
    const int code = acedGetFunCode();
    if (code >= 0 && code < kLispCount && g_lispFuncs[code].func)
      g_lispFuncs[code].func();
    break;
  }
  default:
    break;
  }
  return AcRx::kRetOK;
}
