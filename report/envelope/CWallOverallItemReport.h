// CWallOverallItemReport.h - section "WallOverallItem": one row per wall value under test (K, R or D
// per orientation and their average) with its value, requirement and result, and the check trailer.
#pragma once

#include "report/CEnergyReport.h"

class CReportItem;

class CWallOverallItemReport {
public:
  explicit CWallOverallItemReport(CEnergyReport* report) : m_pReport(report) {}
  virtual ~CWallOverallItemReport() = default;
  // Returns the item status.
  int Write(CReportItem& item, CConclusionRowList& rows, int level);

private:
  CEnergyReport* m_pReport; // not owned
};
