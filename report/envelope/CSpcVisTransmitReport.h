// CSpcVisTransmitReport.h - section "SpcVisTransmit": the visible transmittance of the least
// favourable window of each room against the limit of its window-to-floor ratio: the least favourable
// room alone when every room passes, else the failing rooms up to the item's NUMBER. A failure is
// never turned into a trade-off status here.
#pragma once

#include "report/CEnergyReport.h"

class CReportItem;

class CSpcVisTransmitReport {
public:
  explicit CSpcVisTransmitReport(CEnergyReport* report) : m_pReport(report) {}
  virtual ~CSpcVisTransmitReport() = default;
  // The table, and with a requirement the trailer and the conclusion row. The item status.
  int Write(CReportItem& item, CConclusionRowList& rows, int level);

private:
  CEnergyReport* m_pReport; // not owned
};
