// CommandModel.cpp - building the model for a command, and its failure.
#include "model/CommandModel.h"

#include "model/SEBuilding.h"

#include "base/AdsOut.h"
#include "cad/EdCommandLine.h"

bool SetupCommandModel(SEBuilding& building, int mode, bool useShade) {
  // A large drawing takes a while: the set-up shows a meter over its steps (SEBuilding::SetupModel).
  const bool built = building.SetupModel(mode, useShade);
  if (built)
    return true;
  ReportModelError();
  return false;
}

void ReportModelError() {
  adsout << "\n模型错误!";
  // Outside a command (a library call, a test) there is nothing to mark.
  if (!EdCurrentCommand().empty())
    EdSetCommandFailed();
}
