// TestPlugB.cpp - a second plug-in built only for tests. It stays locked (it never unlocks itself)
// and leaves its command group behind on unload, so the host's clean-up can be seen.
#include "cad/AcRxDynamicLinker.h"
#include "cad/EdLisp.h"

#include "draftkernel/AddCommand.h"

#include "base/AdsOut.h"

namespace {

void CmdHello() { adsout << "\nhello from B"; }

const ArxCommandTable g_commands[] = {{"TPBHELLO", CmdHello, 0}};

} // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void*) {
  adsout << "[B" << static_cast<int>(msg) << "]";
  if (msg == AcRx::kInitAppMsg)
    AddCommand("TestPlugB", g_commands, 1, 0);
  else if (msg == AcRx::kLoadDwgMsg)
    acedDefun("C:TPBLISP", 0);
  else if (msg == AcRx::kInvkSubrMsg)
    adsout << "\nB runs its LISP command";
  return AcRx::kRetOK;
}
