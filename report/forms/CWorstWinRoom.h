// CWorstWinRoom.h - the room with the smallest window-to-floor ratio, with its window area, floor
// area and ratio.
#pragma once

class SEBuilding;
class SESpace;

class CWorstWinRoom {
public:
  CWorstWinRoom(SEBuilding& building, bool mainOnly);

  SESpace* m_pRoom = nullptr;
  double m_dWin = 0.0, m_dFloor = 0.0, m_dRatio = 0.0;
};
