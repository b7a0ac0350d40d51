// CSkyRatioReport.h - sections "SkyRatio" (skylight area against roof area, room by room and for the
// whole building) and "SkyAtriumRatio" (transparent part of the atrium roof against the atrium area).
#pragma once

#include "report/CEnergyReport.h"

class CReportItem;

class CSkyRatioReport {
public:
  explicit CSkyRatioReport(CEnergyReport* report) : m_pReport(report) {}
  virtual ~CSkyRatioReport() = default;
  // "SkyRatio": the room table, the whole-building row and the check. Returns the item status.
  int Write(CReportItem& item, CConclusionRowList& rows, int level);
  // "SkyAtriumRatio": one row of the atrium's transparent area against its area. Returns the status.
  int WriteAtriumRatio(CReportItem& item, CConclusionRowList& rows, int level);

private:
  CEnergyReport* m_pReport; // not owned
};
