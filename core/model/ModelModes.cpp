// ModelModes.cpp - the process-wide counting switches of the model, 0 at load.
#include "model/ModelModes.h"

int g_nClosedBalcMode = 0;
int g_nCalWinMode = 0;
int g_iBayWinAreaMode = 0;
int g_iBaySideWinMode = 0;
int g_nBayWinSelfMode = 0;
int g_iBayWinMode = 0;
int g_iBaySlabMode = 0;
int g_nDepartWallMode = 0;
int g_nCalUnHeatSpcTopFlrMode = 0;
int g_iStairMode = 0;
int g_iAddExtWinKMode = 0;
int g_iSpcAreaMode = 0;
int g_nSideBayWinOriMode = 0;
int g_iBalcExtWallMode = 0;
int g_iSkipBalcWallArea = 0;

namespace {
int* const kModes[] = {&g_nClosedBalcMode, &g_nCalWinMode,     &g_iBayWinAreaMode,  &g_iBaySideWinMode,
                       &g_nBayWinSelfMode, &g_iBayWinMode,     &g_iBaySlabMode,     &g_nDepartWallMode,
                       &g_nCalUnHeatSpcTopFlrMode, &g_iStairMode, &g_iAddExtWinKMode, &g_iSpcAreaMode,
                       &g_nSideBayWinOriMode, &g_iBalcExtWallMode, &g_iSkipBalcWallArea};
} // namespace

void ResetModelModes() {
  for (int* m : kModes)
    *m = 0;
}

bool ModelModesAtRest() {
  for (const int* m : kModes)
    if (*m != 0)
      return false;
  return true;
}
