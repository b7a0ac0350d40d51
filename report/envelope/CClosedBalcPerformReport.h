// CClosedBalcPerformReport.h - section "ClosedBalcPerform": the enclosed balconies. The item's child
// items first (the constructions of the partition and of the balcony's own envelope, its windows and
// the balcony window-to-wall ratio table), then the summary of the listed balconies with their check
// items, calculated values, limits and results, the check trailer and the conclusion row.
//
// A result the check could not decide reads "未知结论" (never a pass); a calculated value that reads
// zero is "无" (the balcony has no such element).
#pragma once

#include "report/CEnergyReport.h"

#include <vector>

class CBalcPrFrmOriData;
class CReportItem;

class CClosedBalcPerformReport {
public:
  explicit CClosedBalcPerformReport(CEnergyReport* report) : m_pReport(report) {}
  CClosedBalcPerformReport(const CClosedBalcPerformReport&) = delete;
  CClosedBalcPerformReport& operator=(const CClosedBalcPerformReport&) = delete;
  virtual ~CClosedBalcPerformReport() = default;

  // Returns the item's status (0 without balconies).
  int Write(CReportItem& item, CConclusionRowList& rows, int level);

  // The records to list for the listing mode (negative: all; 0: the failing ones; n: at most n,
  // failing first), ordered by balcony code.
  static std::vector<const CBalcPrFrmOriData*> ChooseListed(std::vector<const CBalcPrFrmOriData*> all, int mode);

private:
  void WriteChildren(CReportItem& item, int level, bool extWall, bool extWin, bool extRatio,
                     const std::vector<const CBalcPrFrmOriData*>& records);
  void WriteRatioTable(const std::vector<const CBalcPrFrmOriData*>& records);
  int WriteSummary(CReportItem& item, CConclusionRowList& rows, const std::vector<const CBalcPrFrmOriData*>& listed);

  CEnergyReport* m_pReport; // not owned
};
