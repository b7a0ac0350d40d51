// CNewLinearThermalItem.h - a node of a node-table group; all its fields are its base's.
#pragma once

#include "library/CNewLinearThermalData.h"

class CNewLinearThermalItem : public CNewLinearThermalData {
public:
  using CNewLinearThermalData::CNewLinearThermalData;
  CNewLinearThermalItem() = default;
};
