// TestPlugB.cpp - a second plug-in built only for tests. It stays locked (it never unlocks itself)
// and leaves its command group behind on unload, so the host's clean-up can be seen.
#include "cad/AcRxDynamicLinker.h"
#include "cad/EdLisp.h"

#include "draftkernel/AddCommand.h"

#include "cad/AcutResbuf.h"

#include "base/AdsOut.h"

namespace {

void CmdHello() { adsout << "\nhello from B"; }

// Calls the other plug-in's functions by name through the host and reports what came back.
void CmdCall() {
  resbuf* args = acutBuildList(RTSTR, "tpa-sum", RTLONG, 40L, RTSHORT, 2, 0);
  resbuf* result = nullptr;
  const int rc = acedInvoke(args, &result);
  acutRelRb(args);
  adsout << "\nsum " << rc;
  if (result && result->restype == RTLONG)
    adsout << " = " << result->resval.rlong;
  acutRelRb(result);

  args = acutBuildList(RTSTR, "tpa-nil", 0);
  result = nullptr;
  int status = acedInvoke(args, &result);
  adsout << "\nnil " << status << (result ? " something" : " nothing");
  acutRelRb(args);
  acutRelRb(result);

  args = acutBuildList(RTSTR, "IsLoadForYear", 0);
  result = nullptr;
  status = acedInvoke(args, &result);
  adsout << "\nmissing " << status << (result ? " something" : " nothing");
  acutRelRb(args);
}

const ArxCommandTable g_commands[] = {{"TPBHELLO", CmdHello, 0}, {"TPBCALL", CmdCall, 0}};

} // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void*) {
  adsout << "[B" << static_cast<int>(msg) << "]";
  if (msg == AcRx::kInitAppMsg)
    AddCommand("TestPlugB", g_commands, 2, 0);
  else if (msg == AcRx::kLoadDwgMsg)
    acedDefun("C:TPBLISP", 0);
  else if (msg == AcRx::kInvkSubrMsg)
    adsout << "\nB runs its LISP command";
  return AcRx::kRetOK;
}
