// CShapeCoefReport.h - section "ShapeCoef": external surface area, volume and shape coefficient of
// the building, optionally its shape, and the check.
#pragma once

#include "report/CEnergyReport.h"

class CReportItem;

class CShapeCoefReport {
public:
  explicit CShapeCoefReport(CEnergyReport* report) : m_pReport(report) {}
  virtual ~CShapeCoefReport() = default;
  // The level is not used: the section has no heading of its own.
  int Write(CReportItem& item, CConclusionRowList& rows, int level);

private:
  CEnergyReport* m_pReport; // not owned
};
