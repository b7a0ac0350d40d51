// CWinRatioRoomReport.h - section "WinRatioRoom": the window-to-wall ratio of every room with
// external openings per orientation, listed storey by storey (all rooms or the failing ones, as the
// item's LIST says), with the check; with LIST 0 the check as three lines of text.
#pragma once

#include "report/CEnergyReport.h"

#include "rules/items/CRWinRatioDat.h"

#include <string>
#include <vector>

class CRWinRatioRoomItem;

class CWinRatioRoomReport {
public:
  struct SRoom {
    std::string code;
    bool pass = true;
    std::vector<CRWinRatioDat> rows;
  };
  struct SStorey {
    int index = 0;
    std::vector<SRoom> rooms;
  };

  explicit CWinRatioRoomReport(CEnergyReport* report) : m_pReport(report) {}
  virtual ~CWinRatioRoomReport() = default;

  int Write(CRWinRatioRoomItem& item, CConclusionRowList& rows, int level);
  // Gathers the rooms; the item's status (1 when no room was judged).
  int Collect(CRWinRatioRoomItem& item);

  std::vector<SStorey> m_storeys;
  bool m_bPass = true;       // no room failed
  int m_status = 0;          // merged room statuses; 0 while no room is judged
  std::string m_sConclusion;

private:
  CEnergyReport* m_pReport; // not owned
};
