// CTradeOffReport.h - the trade-off section of the compliance report.
//
// The energy figures of the trade-off come from the energy calculation, which is not part of the
// program yet. Until it is, the section writes the trade-off item's own check rows as the rule engine
// gives them (without a stored calculation they read "未计算", undetermined) and one conclusion row
// with the item's status. It never computes or fills an energy figure.
#pragma once

#include "report/CEnergyReport.h"

class CReportItem;

class CTradeOffReport {
public:
  explicit CTradeOffReport(CEnergyReport& report) : m_report(report) {}
  void Write(CReportItem& item, CConclusionRowList& rows, int depth);

private:
  CEnergyReport& m_report;
};
