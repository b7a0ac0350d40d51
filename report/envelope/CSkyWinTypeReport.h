// CSkyWinTypeReport.h - section "SkyWinType": the skylight constructions with their K and shading
// coefficient (or solar heat gain coefficient), the building's skylight values, optional checks per
// construction and the check trailer; or the check as text.
#pragma once

#include "report/CEnergyReport.h"

#include <string>

class CReportItem;

class CSkyWinTypeReport {
public:
  explicit CSkyWinTypeReport(CEnergyReport* report) : m_pReport(report) {}
  virtual ~CSkyWinTypeReport() = default;
  // The table (LIST 1) or the text form; with a requirement the conclusion row (-3 for a failure
  // that may be traded off). The item status.
  int Write(CReportItem& item, CConclusionRowList& rows, int level);
  // The calculation book's table "天窗表": the skylight constructions of the library group "天窗" the
  // building uses with their areas, the skylight values, roof area and ratio, and the conclusion (the
  // "SkyRatio" check merged in); the item's NoneInfo in place of the table without skylights. With a
  // requirement the conclusion row and the name-map entry "天窗". The status.
  int WriteToTemplate(CReportItem& item, CConclusionRowList& rows);

  // "天窗K", "天窗SC", "天窗SHGC": the item's attribute (value and precision) when declared, else the
  // building's figure of that key at precision 2.
  void ReadSkyValues(const CReportItem& item);

  int m_nKPrec = 2, m_nScPrec = 2, m_nShgcPrec = 2;
  double m_dK = 0.0, m_dSc = 0.0, m_dShgc = 0.0;

private:
  // The status and conclusion text of the item's check: the only result row's text when there is
  // exactly one, else the status text.
  int Evaluate(CReportItem& item, std::string& conclusion);
  int WriteTable(CReportItem& item, std::string& conclusion);

  CEnergyReport* m_pReport; // not owned
};
