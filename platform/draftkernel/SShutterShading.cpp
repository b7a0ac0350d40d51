// SShutterShading.cpp - the louver's equivalent overhang and net spacing.
#include "draftkernel/SShutterShading.h"

void SShutterShading::GetParas(double& projection, double& netSpacing, double& baffle) const {
  projection = InitDist >= kMinInitDist ? InitDist : Extrude;
  netSpacing = Droop > Spacing ? 0.0 : Spacing - Droop;
  baffle = Droop;
}
