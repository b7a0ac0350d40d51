// TestPlugA.cpp - a plug-in built only for tests: a command group, LISP functions, and a record of
// the host's messages on the command line ("[A<message>]").
#include "cad/AcEdCommandStack.h"
#include "cad/AcRxDynamicLinker.h"
#include "cad/EdLisp.h"
#include "cad/EdPrompts.h"

#include "draftkernel/AddCommand.h"

#include "base/AdsOut.h"

#include <stdexcept>

namespace {

void CmdHello() { adsout << "\nhello from A"; }

// Asks a count with a default, as the suite's default-value prompts do.
void CmdAsk() {
  static int count = 3;
  adsout << "\n数量<" << count << ">:";
  acedInitGet(RSG_NONEG);
  const int rc = acedGetInt("", &count);
  adsout << "\nA got " << rc << " " << count;
}

void CmdFail() { throw std::runtime_error("A refuses"); }

const ArxCommandTable g_commands[] = {
    {"TPAHELLO", CmdHello, 0},
    {"TPAASK", CmdAsk, 0},
    {"TPAFAIL", CmdFail, 1},
};

} // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId) {
  adsout << "[A" << static_cast<int>(msg) << "]";
  switch (msg) {
  case AcRx::kInitAppMsg:
    acrxDynamicLinker->unlockApplication(appId);
    acrxDynamicLinker->registerAppMDIAware(appId);
    AddCommand("TestPlugA", g_commands, 3, 0);
    break;
  case AcRx::kUnloadAppMsg:
    acedRegCmds()->removeGroup("TestPlugA");
    break;
  case AcRx::kLoadDwgMsg:
    acedDefun("tpa-sum", 0);
    acedDefun("tpa-nil", 1);
    break;
  case AcRx::kInvkSubrMsg:
    adsout << "[A fn " << acedGetFunCode() << "]";
    break;
  default:
    break;
  }
  return AcRx::kRetOK;
}
