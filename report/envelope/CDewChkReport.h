// CDewChkReport.h - section "DewChk": the inner surface of the envelope constructions against the dew
// point of the indoor air under the winter design conditions of the project's city (GB 50176). The
// design conditions, then per construction of the check its layer table with the resistance line, the
// dew point, the surface temperature and the verdict, and the item's conclusion row.
//
// An entry without a verdict (no climate record, no resistance) reads "未知结论" and its row -2; it is
// never counted as a failure nor as a pass.
#pragma once

#include "report/CEnergyReport.h"

#include <string>

class CReportItem;

class CDewChkReport {
public:
  explicit CDewChkReport(CEnergyReport* report) : m_pReport(report) {}
  CDewChkReport(const CDewChkReport&) = delete;
  CDewChkReport& operator=(const CDewChkReport&) = delete;
  virtual ~CDewChkReport() = default;

  // Returns the item's status.
  int Write(CReportItem& item, CConclusionRowList& rows, int level);

  bool m_bPass = true;
  std::string m_sText;

private:
  CEnergyReport* m_pReport; // not owned
};
