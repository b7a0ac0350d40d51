// SEFloorKD.cpp - the envelope areas of floors and roofs for the window-to-envelope ratios.
#include "model/SEFloor.h"

double SEFloor::CalEnvelopArea(int o) const { return EnvelopAreaFacing(o); }

double SEFloor::CalEnvelopArea2(int o) const { return WithoutMinorBayParts(CalEnvelopArea(o)); }
