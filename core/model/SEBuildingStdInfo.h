// SEBuildingStdInfo.h - a building as the standard's orientation and finish corrections see it.
#pragma once

#include "model/SEBuilding.h"

#include "settings/SStdBuildingInfo.h"

// Answers from the building's north and its mean solar absorptances; the building must outlive it.
class SEBuildingStdInfo final : public SStdBuildingInfo {
public:
  explicit SEBuildingStdInfo(SEBuilding& building) : m_building(building) {}
  double GetNorthAngle() const override { return m_building.GetNorthAngle(); }
  double GetMeanExWallAbsorbCo(int orient) const override {
    return m_building.GetMeanExWallAbsorbCo(static_cast<Vesk::OrientType>(orient));
  }
  double GetMeanExWallAbsorbCoNoModi(int orient) const override {
    return m_building.GetMeanExWallAbsorbCoNoModi(static_cast<Vesk::OrientType>(orient));
  }
  double GetMeanRoofAbsorbCoNoModi() const override { return m_building.GetMeanRoofAbsorbCoNoModi(); }

private:
  SEBuilding& m_building;
};
