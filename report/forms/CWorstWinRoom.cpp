// CWorstWinRoom.cpp - the worst room for the window-to-floor ratio.
#include "forms/CWorstWinRoom.h"

#include "model/SEBuilding.h"

CWorstWinRoom::CWorstWinRoom(SEBuilding& building, bool mainOnly) {
  building.CalMinWinRatio2Ground(m_pRoom, m_dWin, m_dFloor, m_dRatio, mainOnly ? 1u : 0u);
}
