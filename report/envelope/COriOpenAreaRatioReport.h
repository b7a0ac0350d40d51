// COriOpenAreaRatioReport.h - two sections in the layout of the window-to-wall ratio table, without
// heading and without window table: "OriOpenAreaRatio" (openable area against window area per
// orientation) and "GrdFloor1GlsWinRatio" (area of windows without insulating glazing against the
// window area of the first storey, or of the whole building per facade). Areas in m².
#pragma once

#include "report/CEnergyReport.h"

#include "rules/items/CRWinRatioDat.h"

#include <string>
#include <vector>

class CReportItem;

class COriOpenAreaRatioReport {
public:
  explicit COriOpenAreaRatioReport(CEnergyReport* report) : m_pReport(report) {}
  virtual ~COriOpenAreaRatioReport() = default;
  int Write(CReportItem& item, CConclusionRowList& rows, int level);
  // One row per attribute with display settings, in attribute order; returns how many.
  int CollectRows(const CReportItem& item);

  std::vector<CRWinRatioDat> m_rows; // m_dValue2 unused; window area, openable area in m_dEnvelopArea
  int m_iReq = 0;

private:
  CEnergyReport* m_pReport; // not owned
};

class CGrdFloor1GlsWinRatioReport {
public:
  explicit CGrdFloor1GlsWinRatioReport(CEnergyReport* report) : m_pReport(report) {}
  virtual ~CGrdFloor1GlsWinRatioReport() = default;
  int Write(CReportItem& item, CConclusionRowList& rows, int level);
  // One row per declared key of the item's mode; returns how many.
  int CollectRows(const CReportItem& item, int mode);

  std::vector<CRWinRatioDat> m_rows; // non-insulating area in m_dValue2
  int m_iReq = 0;

private:
  CEnergyReport* m_pReport; // not owned
};
