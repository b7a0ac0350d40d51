// ProjectStdLink.cpp - what the project records read of the standard and the global settings.
#include "settings/ProjectStdLink.h"

#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"

std::vector<std::string> StdAddR(int kind) {
  const CVesStdSetting& std = CVesStdSetting::g_stdSet;
  return kind == 0 ? std.GetAddRExtWall() : std.GetAddRRoof();
}

bool StdModiSolAbsorbCoe(double& rho) { return CVesStdSetting::g_stdSet.ModiSolAbsorbCoe(rho); }

bool StdHasOtherExtFlag(int bits) { return CVesStdSetting::g_stdSet.HasOtherExtFlag(bits); }

bool GlobalSeparateResFile() { return veskSet.GetSeperateResFile(); }

bool GlobalIsLabelMode() { return veskSet.IsTARN() != 0; }
