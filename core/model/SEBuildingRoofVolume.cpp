// SEBuildingRoofVolume.cpp - the building's roof area, volume and external surface.
#include "model/SEBuilding.h"

#include "model/SEStorey.h"

std::optional<double> SEBuilding::CalRoofSurfArea(std::string* reason) const {
  double a = 0.0;
  for (int i = 0; i < m_storeys.Length(); ++i) {
    const std::optional<double> roof = m_storeys[i].CalRoofArea(reason);
    if (!roof)
      return std::nullopt; // a storey's roof unknown: the sum is no figure
    a += *roof * m_storeys[i].GetStoreyCount();
  }
  return a;
}

double SEBuilding::CalVolumeAboveGround() const {
  double v = 0.0;
  for (int i = 0; i < m_storeys.Length(); ++i)
    if (m_storeys[i].GetStoreyIndex() >= 1)
      v += m_storeys[i].CalBuildingVolume() * m_storeys[i].GetStoreyCount();
  return v;
}

bool SEBuilding::IsVolumeKnown() const {
  for (int i = 0; i < m_storeys.Length(); ++i)
    if (m_storeys[i].GetStoreyIndex() >= 1 && m_storeys[i].GetVolumeWay() == SEStorey::EVolumeWay::kUnknown)
      return false;
  return true;
}

std::optional<double> SEBuilding::CalExtSurfArea() const {
  const std::optional<double> floors = CalExtFloorArea(), roofs = CalRoofSurfArea();
  if (!floors || !roofs)
    return std::nullopt;
  return CalProAddSurfArea() + *floors + *roofs + CalSideArea();
}

double SEBuilding::CalVolume() const { return CalVolumeAboveGround() + CalProAddVolume(); }
