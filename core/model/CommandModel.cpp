// CommandModel.cpp - building the model for a command, and its failure.
#include "model/CommandModel.h"

#include "model/SEBuilding.h"

#include "base/AdsOut.h"
#include "cad/EdCommandLine.h"
#include "cad/EdProgressMeter.h"

bool SetupCommandModel(SEBuilding& building, int mode, bool useShade) {
  // A large drawing takes a while: the meters of the set-up's parts (the storeys read, the floors
  // cut) show under this one, and a line comes at least every few seconds.
  EdProgressScope progress("正在建立建筑模型", 1);
  const bool built = building.SetupModel(mode, useShade);
  progress.Move(1);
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
