// UpdateCommands.cpp - "GXGZ" and "GXGZ2": the construction library update, checked and forced.
#include "module/LayerCatalogModule.h"

#include "update/StructLibUpdater.h"

#include "settings/CEGlobalSetting.h"

#include "base/AdsOut.h"
#include "ui/CTemporaryResourceOverride.h"

namespace {

void RunUpdate(bool force) {
  CTemporaryResourceOverride resources;
  SStructLibUpdateEnv env = MakeStructLibUpdateEnv();
  if (RunStructLibUpdateCommand(env, veskSet.GetUpdateMethod(), force))
    adsout << "\n 更新完成!";
}

} // namespace

void CmdUpdateStructLib() { RunUpdate(false); }
void CmdUpdateStructLibForced() { RunUpdate(true); }

void AutoUpdateStructLib(bool force) {
  if (veskSet.GetUpdateMethod() != 1)
    return;
  CTemporaryResourceOverride resources;
  SStructLibUpdateEnv env = MakeStructLibUpdateEnv();
  UpdateStructLib(env, true, force);
}
