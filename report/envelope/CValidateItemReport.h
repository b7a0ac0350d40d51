// CValidateItemReport.h - section "ValidateItem": the item's own validation as a small table of basis,
// requirement and conclusion (the first finding), its remark text and a conclusion row.
#pragma once

#include "report/CEnergyReport.h"

class CReportItem;

class CValidateItemReport {
public:
  explicit CValidateItemReport(CEnergyReport* report) : m_report(report) {}
  virtual ~CValidateItemReport() = default;
  virtual void Write(CReportItem& item, CConclusionRowList& rows);

private:
  CEnergyReport* m_report; // not owned
};
