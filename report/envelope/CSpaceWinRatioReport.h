// CSpaceWinRatioReport.h - the sections that list rooms or dwelling types by orientation with their
// window-to-wall ratio against the orientation's limit or admissible range: "SpaceWinRatio" (rooms,
// CSpaceWinRatioReport) and "ApartmentOriWinRatio" (dwelling types, CApartmentOriWinRatioReport).
// Both write the check, a note on what was listed and the external-window table, with the space-area
// mode 1 while they run (back to its old value on every way out). Areas in m².
#pragma once

#include "report/CEnergyReport.h"

#include <string>
#include <vector>

class CAptOriWinRtRptItm;
class CReportItem;
class CSpaceWinRatioItm;

// One orientation group of the table: its rows share the precision; `lower` is used only when it is
// below the row's upper limit.
struct SRatioRangeGroup {
  struct SRow {
    std::string label;
    double win = 0.0, facade = 0.0, ratio = 0.0;
    double upper = 0.0;
  };
  std::string name;
  int prec = 2;
  double lower = 9999.0;
  std::vector<SRow> rows;
};

// The note under the table by the item's NUMBER and MaxNUMBER; empty for a negative NUMBER.
std::string WinRatioListNote(int number, int maxNumber);

// Whether a ratio lies within its limit, or within (lower, upper) when lower is below upper, compared
// at `prec` decimals; the limit text ("0.35" or "(0.20,0.35)").
bool JudgeRatioRange(double ratio, double lower, double upper, int prec, std::string& limitText);

class CSpaceWinRatioReport {
public:
  explicit CSpaceWinRatioReport(CEnergyReport* report) : m_pReport(report) {}
  virtual ~CSpaceWinRatioReport() = default;
  int Write(CSpaceWinRatioItm& item, CConclusionRowList& rows, int level);

private:
  CEnergyReport* m_pReport; // not owned
  bool m_bPass = false;
};

class CApartmentOriWinRatioReport {
public:
  explicit CApartmentOriWinRatioReport(CEnergyReport* report) : m_pReport(report) {}
  virtual ~CApartmentOriWinRatioReport() = default;
  int Write(CAptOriWinRtRptItm& item, CConclusionRowList& rows, int level);

private:
  CEnergyReport* m_pReport; // not owned
  bool m_bPass = false;
  std::string m_sText;
};

// The table of `groups` ("朝  向", `codeHeader`, window and facade areas, ratio, and with a
// requirement the limit and verdict) with the check trailer, then the note; false when no row
// was listed (nothing written).
bool WriteRatioRangeTable(CEnergyReport& report, CReportItem& item, const std::vector<SRatioRangeGroup>& groups,
                          const std::string& codeHeader, const std::string& conclusion, int status, bool tabContent);
