// CWorstOpenRoom.cpp - the worst room for the openable area.
#include "forms/CWorstOpenRoom.h"

#include "library/CompareFloat.h"
#include "model/SEBuilding.h"
#include "model/SESpace.h"

SESpace* CWorstOpenRoom::Choose(SESpace* minToFloor, double toFloorRatio, SESpace* minToHole) {
  return minToFloor && CompareFullValue(toFloorRatio, 0.8) < 0 ? minToFloor : minToHole;
}

CWorstOpenRoom::CWorstOpenRoom(SEBuilding& building, bool mainOnly) : m_building(building) {
  const unsigned main = mainOnly ? 1u : 0u;
  building.CalMinOpenRatio2Ground(m_pMinToFloor, m_dMinToFloorOpen, m_dMinToFloorFloor, m_dMinToFloorRatio, main);
  building.CalMinOpenRatio2Hole(m_pMinToHole, m_dMinToHoleOpen, m_dMinToHoleHole, m_dMinToHoleRatio, true, main);
  m_pRoom = Choose(m_pMinToFloor, m_dMinToFloorRatio, m_pMinToHole);
  if (!m_pRoom)
    return;
  m_pRoom->CalOpenRatio2Ground(m_dOpen, m_dFloor, m_dOpenToFloor, 0);
  // The openable area kept is the one over the openings.
  m_pRoom->CalOpenRatio2Hole(m_dOpen, m_dHole, m_dOpenToHole, true, -1);
}
