// CVisTransmitReport.h - section "VisTransmit": the visible transmittance of the least favourable
// window of each facade against its limit, in the plain form or (public buildings under the 2015
// standard) the facade form. A failure is never turned into a trade-off status here.
#pragma once

#include "report/CEnergyReport.h"

class CReportItem;

class CVisTransmitReport {
public:
  explicit CVisTransmitReport(CEnergyReport* report) : m_pReport(report) {}
  virtual ~CVisTransmitReport() = default;
  // `facadeForm` adds the "立面" column. Returns the item status (0 without REQ).
  int Write(CReportItem& item, CConclusionRowList& rows, int level, bool facadeForm);

private:
  CEnergyReport* m_pReport; // not owned
};
