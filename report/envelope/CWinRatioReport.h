// CWinRatioReport.h - section "WinRatio": window area, wall area and window-to-wall ratio of the
// south, north, east and west facades and of the whole building against the limits the item's
// attributes carry, the check, and the external-window table. The 2015 national public-building
// standard adds the facade of each orientation; the Guangdong calculation book fills its template.
// An item that judges the ratios per bay (JGJ 26-2018 4.2.3) adds a table of each orientation's
// worst bay: where it is, its window and wall areas, its ratio against the orientation's limit.
//
// The ratio rows are also the layout of the openable-ratio and ground-floor glazing sections
// (COriOpenAreaRatioReport, CGrdFloor1GlsWinRatioReport). Areas in m².
#pragma once

#include "report/CEnergyReport.h"

#include "rules/items/CRWinRatioDat.h"

#include <string>
#include <vector>

class CReportItem;
class CWordTable;

class CWinRatioReport {
public:
  explicit CWinRatioReport(CEnergyReport* report) : m_pReport(report) {}
  virtual ~CWinRatioReport() = default;

  // The table under a heading of the item's title at `level`, the check and the window table.
  // The space-area mode is 1 while it runs and back to its old value on every way out.
  int Write(CReportItem& item, CConclusionRowList& rows, int level);
  // The Guangdong book's table "窗墙面积比计算表"; 0 when there is no row or no table, else 1.
  int WriteToTemplate(CReportItem& item, CConclusionRowList& rows);

  // The ratio rows of the declared keys "窗墙比-南向", "-北向", "-东向", "-西向", "-平均", in that
  // order; returns how many.
  int CollectRows(const CReportItem& item);
  const std::vector<CRWinRatioDat>& GetRows() const { return m_rows; }

  // The status of the item, its requirement and conclusion texts (after CollectRows).
  int m_status = 0;
  std::string m_sRequire;
  std::string m_sConclusion;

private:
  void WritePlain(CReportItem& item, CConclusionRowList& rows, int level, bool facade);
  // The worst bay of each orientation that has bays (none written when the item judges no bay).
  void WriteBayTable(const CReportItem& item);

  CEnergyReport* m_pReport; // not owned
  std::vector<CRWinRatioDat> m_rows;
  int m_iReq = 0;
};

// The limit and result texts of a ratio row judged "ratio ≤ limit" at the row's precision: "不要求"
// for a limit above 1, "无" for a facade of less than 0.1 m²; the row's pass flag. `judge` false
// (an attribute without a limit) leaves the texts "－" and the row passing.
void JudgeRatioRow(CRWinRatioDat& row, bool judge, double limit, double base, int req);

// The item's status over its check rows, and its requirement text with the parameter values.
int RatioItemStatus(CReportItem& item, SEBuilding* building, std::string& requirement);
