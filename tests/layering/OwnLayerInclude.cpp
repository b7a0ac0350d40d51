// OwnLayerInclude.cpp - a foundation file that includes the foundation's headers: it compiles.
#include "foundation/DList.h"
#include "foundation/TrueAzimuth.h"

double ProbeOwnLayer() { return TrueAzimuth(0.0); }
