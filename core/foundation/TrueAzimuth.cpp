// TrueAzimuth.cpp - drawing angles against the north of the current project.
#include "foundation/TrueAzimuth.h"

#include "draftkernel/StdAngle.h"
#include "foundation/FoundationContext.h"

#include <limits>
#include <numbers>

double TrueAzimuth(double angle) {
  constexpr double halfPi = std::numbers::pi / 2.0;
  const IFoundationContext* context = g_FoundationContext.Get("the project's north");
  if (!context)
    return std::numeric_limits<double>::quiet_NaN();
  const double north = context->ProjectNorth().value_or(halfPi);
  return AsStdAngle(angle - (north - halfPi));
}
