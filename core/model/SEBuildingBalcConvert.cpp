// SEBuildingBalcConvert.cpp - every storey's enclosed balconies turned into spaces with walls.
#include "model/SEBuilding.h"

#include "model/SEStorey.h"

void SEBuilding::TurnBalc2SpaceWalls() {
  for (int i = 0; i < m_storeys.Length(); ++i)
    m_storeys[i].TurnBalc2SpaceWalls();
  DropCachedList();
}
