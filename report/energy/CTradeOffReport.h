// CTradeOffReport.h - the trade-off section of the compliance report: the section object with the
// report it belongs to and, built once on demand, the reference building and its working set, which
// the building result sections (CBudResultWriter) read.
//
// Write is a stand-in until the section's own pieces are part of the program: it writes the
// trade-off item's check rows as the rule engine gives them (without a stored calculation they read
// "未计算", undetermined) and one conclusion row with the item's status. It never computes or fills
// an energy figure.
#pragma once

#include "report/CEnergyReport.h"

#include <memory>

class CReportItem;
class CRTradeOffItem;
class SEBuilding;
class TWorkSet;

class CTradeOffReport {
public:
  explicit CTradeOffReport(CEnergyReport& report);
  // Frees the reference building before its working set.
  virtual ~CTradeOffReport();
  void Write(CReportItem& item, CConclusionRowList& rows, int depth);

  // Builds the reference building and its working set from the report's design building once; true
  // when the reference building exists after the call (a failed derivation leaves neither).
  bool EnsureRefBuilding(CRTradeOffItem& item);

  CEnergyReport& GetReport() const { return m_report; }
  SEBuilding* GetRefBuilding() const { return m_refBuilding.get(); }
  TWorkSet* GetRefWorkSet() const { return m_refWorkSet.get(); }

private:
  CEnergyReport& m_report;
  std::unique_ptr<TWorkSet> m_refWorkSet;   // declared first: destroyed after the building
  std::unique_ptr<SEBuilding> m_refBuilding;
};
