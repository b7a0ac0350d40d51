// TestPlugBad.cpp - a plug-in built only for tests that registers a command and then refuses to
// initialise; the host must unload it and leave nothing of it registered.
#include "draftkernel/AddCommand.h"

#include "base/AdsOut.h"

namespace {

void CmdNever() { adsout << "\nmust not run"; }

const ArxCommandTable g_commands[] = {{"TPBAD", CmdNever, 0}};

} // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void*) {
  if (msg == AcRx::kInitAppMsg) {
    AddCommand("TestPlugBad", g_commands, 1, 0);
    return AcRx::kRetError;
  }
  return AcRx::kRetOK;
}
