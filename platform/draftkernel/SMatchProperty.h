// SMatchProperty.h - the library's match-properties protocol object: the target takes the host
// properties (layer, colour) of the source and, when both are library entities, the library's
// properties (drawing scale, extended properties).
#pragma once

#include "cad/AcDbMatchProperties.h"

class SMatchProperty : public AcDbMatchProperties {
public:
  void copyProperties(AcDbEntity* source, AcDbEntity* target, unsigned int flags) const override;
};
