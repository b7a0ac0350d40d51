// CMaxWinRatioReport.h - section "MaxWinRatio": the room with the building's largest window-to-wall
// ratio, its orientation and the item's verdict, as text.
//
// CWinRatioDepartReport.h writes "WinRatioDepart", the dwelling ratios.
#pragma once

#include "report/CEnergyReport.h"

class CReportItem;

class CMaxWinRatioReport {
public:
  explicit CMaxWinRatioReport(CEnergyReport* report) : m_report(report) {}
  virtual ~CMaxWinRatioReport() = default;
  int Write(CReportItem& item, CConclusionRowList& rows);

private:
  CEnergyReport* m_report; // not owned
  int m_passed = 1;
};
