// CRemarkReport.h - section "Remark": the text assignments of the item typed as lines, no verdict.
#pragma once

#include "report/CEnergyReport.h"

class CReportItem;

class CRemarkReport {
public:
  explicit CRemarkReport(CEnergyReport* report) : m_report(report) {}
  virtual ~CRemarkReport() = default;
  void Write(CReportItem& item);

private:
  CEnergyReport* m_report; // not owned
};
