// CCheckingMoistureCondensationReport.h - section "CheckingMoistureCondensation": the internal
// condensation check of constructions during the heating period (GB 50176-93, 6.1.1 and 6.2): the
// climate parameters with the vapour pressures Pi and Pe, then per construction that needs the check
// its layers with thermal and vapour resistances, the intermediate results and the verdict
// Ho,i ≥ required Ho,i.
//
// Units: temperatures °C, pressures Pa, thermal resistance m²·K/W, vapour resistance m²·h·Pa/g (the
// layer's δ/μ with δ in m and μ in g/(m·h·kPa) as the library stores it, × 1000). A figure the model
// cannot give (no vapour-pressure table) reads "－" and the construction's verdict "未知结论".
#pragma once

#include "report/CEnergyReport.h"

class CReportItem;

class CCheckingMoistureCondensationReport {
public:
  explicit CCheckingMoistureCondensationReport(CEnergyReport* report) : m_pReport(report) {}
  CCheckingMoistureCondensationReport(const CCheckingMoistureCondensationReport&) = delete;
  CCheckingMoistureCondensationReport& operator=(const CCheckingMoistureCondensationReport&) = delete;
  virtual ~CCheckingMoistureCondensationReport() = default;

  // Nothing at all when the item's validation yields no finding. Returns the item's status.
  virtual int Write(CReportItem& item, CConclusionRowList& rows, int level);

private:
  CEnergyReport* m_pReport; // not owned
};
