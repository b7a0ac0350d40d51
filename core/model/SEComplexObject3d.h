// SEComplexObject3d.h - a 3D shading obstacle of the building or of a storey (data part; the model-object operations complete it).
#pragma once

#include "model/SEObject.h"

class CPtrMap;
class SEStorey;

class SEComplexObject3d : public SEObject {
public:
  SEComplexObject3d() = default;
  SEComplexObject3d(const SEComplexObject3d&) = default;
  SEComplexObject3d& operator=(const SEComplexObject3d&) = default;

  SEObject* Clone() const override { return new SEComplexObject3d(*this); }
};
