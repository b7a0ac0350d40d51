// SEBuildingFrames.cpp - storeys of the building made from the floor table; the shape coefficient.
#include "model/SEBuilding.h"

#include "model/SEFloorSetting.h"

#include "draftkernel/FloorTable.h"

#include <cmath>

namespace {

// A volume this close to 0 (length units³) has no meaningful shape coefficient.
constexpr double kNoVolume = 0.0001;

template <class Row> SEStorey* AddStoreyFrom(SEBuilding& building, const Row& row) {
  SEStorey* storey = NewStorey(&building);
  if (!storey) // the factory made nothing
    return nullptr;
  storey->SetBuilding(&building);
  storey->InitFrom(row);
  building.GetStoreys().Append(storey);
  return storey;
}

} // namespace

SEStorey* SEBuilding::AddStorey(const SEFloorSetting& setting, double elevation) {
  SEStorey* storey = ::NewStorey(this);
  if (!storey)
    return nullptr;
  storey->SetBuilding(this);
  storey->InitFrom(setting, elevation);
  m_storeys.Append(storey);
  return storey;
}

SEStorey* SEBuilding::AddStorey(const XFloorData& row) { return AddStoreyFrom(*this, row); }

SEStorey* SEBuilding::AddStorey(const SFloorData3& row) { return AddStoreyFrom(*this, row); }

double ShapeCoefficient(double volume, double exposedSurface) {
  if (!(std::fabs(volume) > kNoVolume))
    return 0.0;
  return exposedSurface / volume;
}

std::optional<double> SEBuilding::CalShapeCoef() const {
  const std::optional<double> surface = CalExtSurfArea();
  if (!surface)
    return std::nullopt;
  return ShapeCoefficient(CalVolume(), *surface);
}
