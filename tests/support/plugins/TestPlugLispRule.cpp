// TestPlugLispRule.cpp - a plug-in built only for tests: LISP functions dispatched through
// EnergyModel's LISP dispatch with a table of its own, so that a test calls them through the host
// as a user's LISP would and sees the dispatch's rules.
//
//   "TLR-PLAIN"   writes "[plain echo=<CMDECHO> blip=<BLIPMODE> undo=<depth>]" and returns 1;
//   "TLR-THROW"   throws (an ordinary handler: the exception passes on to the host);
//   "T:LRCOLON"   sets the result 7, writes "[colon undo=<depth>]" and throws (the ':' form);
//   "TLR-BADCODE" is defined with a code outside the table.
#include "app/CoreLispFuncs.h"

#include "foundation/CAutoSysVar.h"

#include "cad/AcRxDynamicLinker.h"
#include "cad/EdHostCommands.h"
#include "cad/EdLisp.h"

#include "base/AdsOut.h"

#include <stdexcept>

namespace {

int Var(const char* name) {
  int v = -1;
  GetIntSysVar(name, v);
  return v;
}

int Plain() {
  adsout << "[plain echo=" << Var("CMDECHO") << " blip=" << Var("BLIPMODE") << " undo=" << EdUndoLog().depth << "]";
  acedRetInt(1);
  return 1;
}
int Throw() { throw std::runtime_error("tlr refuses"); }
int Colon() {
  acedRetInt(7);
  adsout << "[colon undo=" << EdUndoLog().depth << "]";
  throw std::runtime_error("colon refuses");
}

const SCoreLispFunc kTable[] = {{"TLR-PLAIN", Plain}, {"TLR-THROW", Throw}, {"T:LRCOLON", Colon}};
constexpr int kCount = 3;

} // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
  case AcRx::kInitAppMsg:
    acrxDynamicLinker->unlockApplication(appId);
    acrxDynamicLinker->registerAppMDIAware(appId);
    break;
  case AcRx::kLoadDwgMsg:
    for (int i = 0; i < kCount; ++i)
      acedDefun(kTable[i].name, i);
    acedDefun("TLR-BADCODE", kCount);
    break;
  case AcRx::kInvkSubrMsg: {
    const int rc = DispatchLispFunction(kTable, kCount, acedGetFunCode());
    adsout << "[rc=" << rc << "]";
    break;
  }
  default:
    break;
  }
  return AcRx::kRetOK;
}
