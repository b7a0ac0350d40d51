// SESlabShading.h - the slab (overhang) shading device as the building model holds it: the
// architecture library's slab parameters and the balcony flag.
#pragma once

#include "draftkernel/SSlabShading.h"

struct SESlabShading : SSlabShading {
  int BalcShad = 0; // not 0: the overhang is formed by a balcony
};
