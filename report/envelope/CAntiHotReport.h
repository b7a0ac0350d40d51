// CAntiHotReport.h - section "AntiHot": the summer heat-insulation check of roofs and external walls,
// one row per construction and orientation with the greatest inner surface temperature in summer
// (°C) against the limit (the summer maximum outdoor temperature of the city, GB 50176), the check
// trailer and the item's row of the conclusion table; and the same rows in the ready-made table
// "隔热验算表" of the Guangdong calculation book.
//
// A temperature the model cannot give (no city, no construction data) reads "－" and its verdict
// "未知结论": the row is never counted as passing.
#pragma once

#include "report/CEnergyReport.h"

class CReportItem;

class CAntiHotReport {
public:
  explicit CAntiHotReport(CEnergyReport* report) : m_pReport(report) {}
  CAntiHotReport(const CAntiHotReport&) = delete;
  CAntiHotReport& operator=(const CAntiHotReport&) = delete;
  virtual ~CAntiHotReport() = default;

  // The table at the end of the document; returns the item's status (0 when no row needed the check).
  int Write(CReportItem& item, CConclusionRowList& rows);
  // The template table at the bookmark "隔热验算表"; the conclusion goes into the report's name map
  // under "隔热验算". Returns the status.
  int WriteToTemplate(CReportItem& item, CConclusionRowList& rows);

private:
  CEnergyReport* m_pReport; // not owned
};
