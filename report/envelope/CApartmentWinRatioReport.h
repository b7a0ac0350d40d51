// CApartmentWinRatioReport.h - section "ApartmentWinRatio": the rooms of each dwelling type with
// their window-to-wall ratio against the limit of their orientation, the dwelling type's verdict,
// the check and the external-window table. In the energy-label mode a plain table of the ratios by
// orientation instead, without verdict. The space-area mode is 1 while it runs.
#pragma once

#include "report/CEnergyReport.h"

class CApartmentWinRatioItm;
class CReportItem;

class CApartmentWinRatioReport {
public:
  explicit CApartmentWinRatioReport(CEnergyReport* report) : m_pReport(report) {}
  virtual ~CApartmentWinRatioReport() = default;
  int Write(CApartmentWinRatioItm& item, CConclusionRowList& rows, int level);

private:
  // The energy-label table; nothing without a ratio key.
  void WriteLabelTable(CReportItem& item, int level);
  // The dwelling table; false when no row was to be listed (nothing written).
  bool WriteDwellingTable(CApartmentWinRatioItm& item, const std::string& conclusion, int status);

  CEnergyReport* m_pReport; // not owned
  bool m_bPass = false;
};
