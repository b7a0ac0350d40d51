// CWindowSealReport.h - sections "WindowSeal" and "CurtainSeal": the least air-tight grade of the
// external windows (or curtain walls) per storey range against the standard's requirement. The rule
// item is a group whose children are the air-tightness checks (CRSealItem), one per storey range.
#pragma once

#include "report/CEnergyReport.h"

#include <string>

class CReportItem;
class CRSealItem;

// What one storey range shows: status, conclusion text and grade text ("－" without a result).
struct SSealRangeResult {
  int status = 0;
  std::string conclusion = "－";
  std::string grade = "－";
};

class CWindowSealReport {
public:
  explicit CWindowSealReport(CEnergyReport* report) : m_pReport(report) {}
  virtual ~CWindowSealReport() = default;
  // The table of the ranges and the conclusion row. Returns the item status.
  int Write(CReportItem& item, CConclusionRowList& rows, int level);
  // The calculation book's table "外窗气密性表": the ranges of the window item from column 2, of the
  // curtain-wall item (Chinese name with "幕墙气密性") from column 3; with a requirement the
  // conclusion row and the name-map entry "外窗气密性" / "幕墙气密性". The item status.
  int WriteToTemplate(CReportItem& item, CConclusionRowList& rows);
  // The calculation book's 9- and 10-storey bookmarks of "WindowSeal": the first two ranges' grades
  // and conclusions; the conclusion row and "外窗气密性" as above. The item status.
  int WriteToBookmarks(CReportItem& item, CConclusionRowList& rows);

  // The check of one range: its status, conclusion text ("满足" read "适宜" at REQ 1) and grade text
  // "%d级  %s", followed by each kind judged with its own grade when the range judged doors to an
  // open balcony (or curtain walls) with its windows. A range without result rows judges nothing
  // (status 0, neutral in the merge): "无" when it requires a grade and holds no windows, "－" when it
  // requires nothing.
  static SSealRangeResult CheckRange(CRSealItem& range, SEBuilding* building);
  // The status of the ranges merged (0 neutral, -2 before -1 before -3 before 1) and the largest REQ of
  // the item and its ranges.
  static int ItemStatus(CReportItem& item, SEBuilding* building, int& requirement);
  // The item's conclusion text for its merged status: as the item's check row reads ("无" for a
  // building without windows, "不需要" for an item that requires nothing), else the status word.
  static std::string ItemText(CReportItem& item, SEBuilding* building, int status, int requirement);

private:
  CEnergyReport* m_pReport; // not owned
};
