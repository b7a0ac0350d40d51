// SEShutterShading.h - the louver (shutter) shading device as the building model holds it: the
// architecture library's louver parameters.
#pragma once

#include "draftkernel/SShutterShading.h"

struct SEShutterShading : SShutterShading {};
