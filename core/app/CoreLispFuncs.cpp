// CoreLispFuncs.cpp - EnergyModel's LISP function table and its dispatch.
#include "app/CoreLispFuncs.h"

#include "foundation/CAutoSysVar.h"
#include "rules/util/RuleUtilCommands.h"

#include "draftkernel/XPushUndo.h"

#include "cad/AdsCodes.h"
#include "cad/EdLisp.h"

#include "base/AdsOut.h"

const SCoreLispFunc g_CoreLispFuncs[kCoreLispFuncCount] = {
    {"G_ApartmentLayerMode", GApartmentLayerMode},
    {"S_ApartmentLayerMode", SApartmentLayerMode},
};

int RegisterLispFunctions() {
  for (int i = 0; i < kCoreLispFuncCount; ++i)
    acedDefun(g_CoreLispFuncs[i].name, i);
  return RTNORM;
}

int InvokeLispFunction() { return DispatchLispFunction(g_CoreLispFuncs, kCoreLispFuncCount, acedGetFunCode()); }

int DispatchLispFunction(const SCoreLispFunc* table, int count, int code) {
  // Echo and blips off while the function runs; the guards put both back on every way out.
  CAutoSysVar echo("CMDECHO", 0);
  CAutoSysVar blips("BLIPMODE", 0);
  if (!table || code < 0 || code >= count)
    return RTERROR;
  const SCoreLispFunc& func = table[code];
  const bool commandForm = func.name && func.name[0] != '\0' && func.name[1] == ':';
  if (!commandForm) {
    func.handler();
    return RTNORM;
  }
  {
    XPushUndo undo;
    try {
      func.handler();
    } catch (...) {
      // A command-form function ends like a command the user cancels: its changes stay in the
      // undo group, the caller receives nothing.
    }
  }
  acedRetVoid();
  return RTNORM;
}
