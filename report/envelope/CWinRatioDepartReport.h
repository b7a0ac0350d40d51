// CWinRatioDepartReport.h - section "WinRatioDepart": dwelling by dwelling (the rooms one
// air-conditioning system serves), the rooms' window-to-wall ratios in descending order; the first
// room of each dwelling may exceed the limit, every further room is judged against it.
#pragma once

#include "report/CEnergyReport.h"

#include "rules/items/CRWinRatioDat.h"

#include <string>
#include <vector>

class CRWinRatioDepartItem;

class CWinRatioDepartReport {
public:
  explicit CWinRatioDepartReport(CEnergyReport* report) : m_report(report) {}
  virtual ~CWinRatioDepartReport() = default;

  int Write(CRWinRatioDepartItem& item, CConclusionRowList& rows);
  // The widths (points) and headers of the table; returns the column count, 5.
  static int AddColumns(std::vector<double>& widths, std::vector<std::string>& header);
  void WriteTable(CRWinRatioDepartItem& item, const std::string& text);

  CRWinRatioDat_Bud m_dwellings;

private:
  CEnergyReport* m_report; // not owned
  int m_passed = 0;
  int m_status = 0;
};
