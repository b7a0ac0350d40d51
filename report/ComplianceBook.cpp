// ComplianceBook.cpp - the plug-in's entry point: its command group "ComplianceBook" and its three
// LISP functions; on unload the temporary files of its runs and imports go.
#include "report/CEnergyCheckDlg.h"
#include "report/CEnergyReport.h"
#include "report/COpenAreaCheckDlg.h"
#include "report/CRptOutSettings.h"
#include "report/ReportCommands.h"
#include "forms/CAuditPackage.h"
#include "forms/ReviewFormCommands.h"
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

const ArxCommandTable g_commands[] = {
    {"GDBG", CmdGDBG, 0},   {"XNBG", CmdXNBG, 0},     {"JNBG", CmdJNBG, 0}, {"BSBG", CmdBSBG, 0},
    {"JNJC", CmdJNJC, 0},   {"BSB", CmdBSB, 0},       {"BSBB", CmdBSBB, 0}, {"DCST", CmdDCST, 0},
    {"DCSTXML", CmdDCSTXML, 0}, {"DRST", CmdDRST, 2097152}, {"KQMJ", CmdKQMJ, 0},
};
constexpr int kCommandCount = static_cast<int>(sizeof(g_commands) / sizeof(g_commands[0]));

const char* const g_lispFuncs[] = {"ImpAudit", "ExptUsedMatToWord", "ExportUsedStructToWord"};

void InvokeLisp() {
  const int code = acedGetFunCode();
  if (code < 0 || code > 2)
    return;
  // The two table functions write into the caller's document and return nothing to LISP.
  if (code == 0) {
    LispImpAudit();
    return;
  }
  if (code == 1)
    ExptUsedMatToWord(acedGetArgs());
  else
    ExportUsedStructToWord(acedGetArgs());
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
    CleanTempFiles();
    break;
  case AcRx::kLoadDwgMsg:
    for (int i = 0; i < 3; ++i)
      acedDefun(g_lispFuncs[i], i);
    break;
  case AcRx::kInvkSubrMsg:
    InvokeLisp();
    break;
  default:
    break;
  }
  return AcRx::kRetOK;
}
