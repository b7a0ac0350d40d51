// UpdateCommands.cpp - "GXGZ" and "GXGZ2": the construction library update, checked and forced.
#include "module/LayerCatalogModule.h"

#include "update/StructLibUpdater.h"

#include "settings/CEGlobalSetting.h"

#include "cad/EdCommandLine.h"

#include "base/AdsOut.h"
#include "ui/CTemporaryResourceOverride.h"

namespace {

// "更新完成!" only when the library is current after the pass; a pass that failed (its reason was
// told) fails the command.
void RunUpdate(bool force) {
  CTemporaryResourceOverride resources;
  SStructLibUpdateEnv env = MakeStructLibUpdateEnv();
  switch (RunStructLibUpdateCommand(env, veskSet.GetUpdateMethod(), force)) {
  case EStructLibUpdate::kUpdated:
  case EStructLibUpdate::kCurrent:
    adsout << "\n 更新完成!";
    break;
  case EStructLibUpdate::kFailed:
    EdSetCommandFailed();
    break;
  case EStructLibUpdate::kDeclined:
  case EStructLibUpdate::kHandedOver:
    break;
  }
}

} // namespace

void CmdUpdateStructLib() { RunUpdate(false); }
void CmdUpdateStructLibForced() { RunUpdate(true); }

bool AutoUpdateStructLib(bool force) {
  CTemporaryResourceOverride resources;
  SStructLibUpdateEnv env = MakeStructLibUpdateEnv();
  if (!RecoverStructLibBeforeOpening(env))
    return false;
  if (veskSet.GetUpdateMethod() == 1)
    UpdateStructLib(env, true, force);
  return true;
}

bool RecoverStructLibForCommand() {
  CTemporaryResourceOverride resources;
  SStructLibUpdateEnv env = MakeStructLibUpdateEnv();
  return RecoverStructLibBeforeOpening(env);
}
