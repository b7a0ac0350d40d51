// ComplianceBook.cpp - the plug-in's entry point: its command group "ComplianceBook", its three LISP
// functions, and the stand-ins of the commands whose handlers are not part of the program yet.
#include "report/CEnergyCheckDlg.h"
#include "report/CEnergyReport.h"
#include "report/COpenAreaCheckDlg.h"
#include "report/CRptOutSettings.h"
#include "report/ReportCommands.h"
#include "energy/EvalReportCommand.h"
#include "envelope/ConstructionLisp.h"

#include "cad/AcEdCommandStack.h"
#include "cad/AcRxDynamicLinker.h"
#include "cad/AdsCodes.h"
#include "cad/EdCommandLine.h"
#include "cad/EdLisp.h"

#include "draftkernel/AddCommand.h"

#include "base/AdsOut.h"
#include "base/FileIO.h"
#include "base/FindFiles.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr const char* kGroup = "ComplianceBook";

// A command or LISP function whose handler is not there yet: one line naming it and what it waits
// for; a command fails (cadhost ends with status 1).
void Pending(const std::string& name, const char* what) {
  adsout << "\n命令 " << name << " 尚不可用：" << what << "。";
}

void PendingCommand(const char* what) {
  Pending(EdCurrentCommand(), what);
  EdSetCommandFailed();
}

void CmdBSB() { PendingCommand("报审表尚未提供"); }
void CmdBSBB() { PendingCommand("能效标识报审表尚未提供"); }
void CmdDCST() { PendingCommand("审图数据包的导出尚未提供"); }
void CmdDCSTXML() { PendingCommand("审图数据包的导出尚未提供"); }
void CmdDRST() { PendingCommand("审图数据包的导入尚未提供"); }

const ArxCommandTable g_commands[] = {
    {"GDBG", CmdGDBG, 0},   {"XNBG", CmdXNBG, 0},     {"JNBG", CmdJNBG, 0}, {"BSBG", CmdBSBG, 0},
    {"JNJC", CmdJNJC, 0},   {"BSB", CmdBSB, 0},       {"BSBB", CmdBSBB, 0}, {"DCST", CmdDCST, 0},
    {"DCSTXML", CmdDCSTXML, 0}, {"DRST", CmdDRST, 2097152}, {"KQMJ", CmdKQMJ, 0},
};
constexpr int kCommandCount = static_cast<int>(sizeof(g_commands) / sizeof(g_commands[0]));

struct SLispFunc {
  const char* name;
  const char* pending;
};
const SLispFunc g_lispFuncs[] = {
    {"ImpAudit", "审图数据包的导入尚未提供"},
    {"ExptUsedMatToWord", nullptr},
    {"ExportUsedStructToWord", nullptr},
};

void InvokeLisp() {
  const int code = acedGetFunCode();
  if (code < 0 || code > 2)
    return;
  // The two table functions write into the caller's document and return nothing to LISP.
  if (code == 1)
    ExptUsedMatToWord(acedGetArgs());
  else if (code == 2)
    ExportUsedStructToWord(acedGetArgs());
  else
    Pending(g_lispFuncs[code].name, g_lispFuncs[code].pending);
  acedRetNil();
}

// The titled template copies the report made in the temporary folder.
void RemoveTemporaryFiles() {
  const std::string folder = GetTempFolder();
  std::vector<std::string> names;
  if (!FindFiles(folder, std::string(kTemplateCopyPrefix) + "*", names))
    return;
  for (const std::string& n : names)
    std::remove((folder + n).c_str());
}

} // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
  case AcRx::kInitAppMsg:
    acrxDynamicLinker->unlockApplication(appId);
    acrxDynamicLinker->registerAppMDIAware(appId);
    AddCommand(kGroup, g_commands, kCommandCount, 0);
    AttachRptOutDocReactor();
    break;
  case AcRx::kUnloadAppMsg:
    if (AcEdCommandStack* stack = acedRegCmds())
      stack->removeGroup(kGroup);
    DetachRptOutDocReactor();
    RemoveTemporaryFiles();
    break;
  case AcRx::kLoadDwgMsg:
    for (int i = 0; i < 3; ++i)
      acedDefun(g_lispFuncs[i].name, i);
    break;
  case AcRx::kInvkSubrMsg:
    InvokeLisp();
    break;
  default:
    break;
  }
  return AcRx::kRetOK;
}
