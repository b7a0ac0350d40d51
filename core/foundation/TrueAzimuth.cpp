// TrueAzimuth.cpp - drawing angles against the north of the current project.
#include "foundation/TrueAzimuth.h"

#include "draftkernel/StdAngle.h"
#include "settings/CCurEnvSetting.h"
#include "settings/ProjectStdLink.h"

#include <numbers>

double TrueAzimuth(double angle) {
  constexpr double halfPi = std::numbers::pi / 2.0;
  const CCurEnvSetting* env = GetCurEnvSettingPtr();
  const double north = env ? env->GetAngle() : halfPi;
  return AsStdAngle(angle - (north - halfPi));
}
