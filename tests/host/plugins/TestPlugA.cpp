// TestPlugA.cpp - a plug-in built only for tests: a command group, LISP functions, and a record of
// the host's messages on the command line ("[A<message>]").
#include "cad/AcEdCommandStack.h"
#include "cad/AcRxDynamicLinker.h"
#include "cad/EdLisp.h"
#include "cad/EdPrompts.h"

#include "draftkernel/AddCommand.h"

#include "cad/AcutResbuf.h"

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

// "tpa-sum": the sum of its integer arguments as one RTLONG; a real argument makes the sum real;
// anything else answers nil.
void LispSum() {
  long sum = 0;
  double real = 0.0;
  bool isReal = false;
  for (const resbuf* rb = acedGetArgs(); rb; rb = rb->rbnext) {
    if (rb->restype == RTLONG)
      sum += rb->resval.rlong;
    else if (rb->restype == RTSHORT)
      sum += rb->resval.rint;
    else if (rb->restype == RTREAL) {
      real += rb->resval.rreal;
      isReal = true;
    } else {
      acedRetNil();
      return;
    }
  }
  if (isReal)
    acedRetReal(real + static_cast<double>(sum));
  else {
    resbuf* rb = acutBuildList(RTLONG, sum, 0);
    acedRetList(rb);
    acutRelRb(rb);
  }
}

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
    if (acedGetFunCode() == 0)
      LispSum();
    else
      acedRetNil();
    break;
  default:
    break;
  }
  return AcRx::kRetOK;
}
