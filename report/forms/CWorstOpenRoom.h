// CWorstOpenRoom.h - the room the review forms report for the openable area: the room with the
// smallest openable-to-floor ratio when that ratio is below 0.8 (to two decimals), else the room with
// the smallest openable-to-opening ratio, with its figures.
#pragma once

class SEBuilding;
class SESpace;

class CWorstOpenRoom {
public:
  CWorstOpenRoom(SEBuilding& building, bool mainOnly);
  // The room of the smallest openable-to-floor ratio when it exists and that ratio is below 0.8 by its
  // full value (0.796 is); else the room of the smallest openable-to-opening ratio.
  static SESpace* Choose(SESpace* minToFloor, double toFloorRatio, SESpace* minToHole);

  SEBuilding& m_building;
  SESpace* m_pMinToFloor = nullptr; // smallest openable-to-floor ratio
  double m_dMinToFloorOpen = 0.0, m_dMinToFloorFloor = 0.0, m_dMinToFloorRatio = 0.0;
  SESpace* m_pMinToHole = nullptr; // smallest openable-to-opening ratio
  double m_dMinToHoleOpen = 0.0, m_dMinToHoleHole = 0.0, m_dMinToHoleRatio = 0.0;
  // The chosen room and its figures.
  SESpace* m_pRoom = nullptr;
  double m_dOpen = 0.0, m_dFloor = 0.0, m_dOpenToFloor = 0.0, m_dHole = 0.0, m_dOpenToHole = 0.0;
};
