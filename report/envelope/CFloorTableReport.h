// CFloorTableReport.h - section "FloorTable": the natural storeys with their heights against the
// storey-height limit of the item.
#pragma once

#include "report/CEnergyReport.h"

class CReportItem;

class CFloorTableReport {
public:
  explicit CFloorTableReport(CEnergyReport* report) : m_pReport(report) {}
  virtual ~CFloorTableReport() = default;
  // The level is not used.
  int Write(CReportItem& item, CConclusionRowList& rows, int level);

private:
  CEnergyReport* m_pReport; // not owned
};
