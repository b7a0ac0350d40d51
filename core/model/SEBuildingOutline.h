// SEBuildingOutline.h - the outline of a neighbouring building found in the site frame (data part; the model-object operations complete it).
#pragma once

#include "model/SEObject.h"

class CPtrMap;
class SEStorey;

class SEBuildingOutline : public SEObject {
public:
  SEBuildingOutline() = default;
  SEBuildingOutline(const SEBuildingOutline&) = default;
  SEBuildingOutline& operator=(const SEBuildingOutline&) = default;

  SEObject* Clone() const override { return new SEBuildingOutline(*this); }
};
