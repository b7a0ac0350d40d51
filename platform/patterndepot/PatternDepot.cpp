// PatternDepot.cpp - the hatch-pattern manager's plug-in: the LISP function "I_PatMan" takes the
// current pattern name and answers the chosen one.
//
// The pattern is asked at a text prompt; Enter keeps the current pattern, which is answered again.
// A cancelled prompt answers nil (the caller keeps its pattern).
#include "cad/AcRxDynamicLinker.h"
#include "cad/AcRxEntry.h"
#include "cad/AcutResbuf.h"
#include "cad/AdsCodes.h"
#include "cad/EdLisp.h"
#include "cad/EdPrompts.h"

#include "base/StrFormat.h"

#include <string>

namespace {

void PatMan() {
  const resbuf* args = acedGetArgs();
  std::string current;
  if (args && args->restype == RTSTR && args->resval.rstring)
    current = args->resval.rstring;
  std::string answer;
  const int rc = acedGetString(1, StrFormat("\n填充图案名称 <%s>: ", current).c_str(), answer);
  if (rc == RTNONE || (rc == RTNORM && answer.empty()))
    answer = current;
  else if (rc != RTNORM)
    return;
  acedRetStr(answer.c_str());
}

} // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
  case AcRx::kInitAppMsg:
    acrxDynamicLinker->unlockApplication(appId);
    acrxDynamicLinker->registerAppMDIAware(appId);
    break;
  case AcRx::kLoadDwgMsg:
    acedDefun("I_PatMan", 0);
    break;
  case AcRx::kInvkSubrMsg:
    if (acedGetFunCode() == 0)
      PatMan();
    break;
  default:
    break;
  }
  return AcRx::kRetOK;
}
