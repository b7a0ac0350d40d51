// CIfHasBayWinReport.h - section "IfHasBayWin": per orientation whether the facade has bay windows,
// with the item's requirement and result, and the check trailer.
#pragma once

#include "report/CEnergyReport.h"

class CReportItem;

class CIfHasBayWinReport {
public:
  explicit CIfHasBayWinReport(CEnergyReport* report) : m_pReport(report) {}
  virtual ~CIfHasBayWinReport() = default;
  // Nothing (and no conclusion row) when the check yields no result. Returns the item status.
  int Write(CReportItem& item, CConclusionRowList& rows, int level);

private:
  CEnergyReport* m_pReport; // not owned
};
