// CStairWinKReport.h - section "StairWinK": the heat-transfer coefficient of the windows of each
// staircase against its limit, listed by the item's NUMBER, with the check trailer and a note on what
// was listed.
#pragma once

#include "report/CEnergyReport.h"

class CReportItem;

class CStairWinKReport {
public:
  explicit CStairWinKReport(CEnergyReport* report) : m_pReport(report) {}
  virtual ~CStairWinKReport() = default;
  // The item's NoneInfo line only (no conclusion row) when the check is not needed; else the table
  // (LIST non-zero) or the text form, and with a requirement the conclusion row. The item status.
  int Write(CReportItem& item, CConclusionRowList& rows, int level);

private:
  void WriteTable(CReportItem& item, const std::string& conclusion, int status);

  CEnergyReport* m_pReport; // not owned
  bool m_bPass = false;
};
