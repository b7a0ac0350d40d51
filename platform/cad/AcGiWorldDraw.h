// AcGiWorldDraw.h - the draw context of an entity's drawing that is the same in every view.
#pragma once

#include "cad/AcGiCommonDraw.h"

class AcGiWorldDraw : public AcGiCommonDraw {
public:
  AcGiGeometry& geometry() { return rawGeometry(); }
};
