// CWinRatioReportSZ.h - the window-wall ratio table of the Shenzhen book: window, wall and envelope
// areas of the four orientations and of the whole building, each orientation's ratio against its
// limit, and the ratios the window checks and the trade-off section read afterwards.
#pragma once

#include "city/SZVerdict.h"

class CEnergyReportSZ;

class CWinRatioReportSZ {
public:
  explicit CWinRatioReportSZ(CEnergyReportSZ* report) : m_pReport(report) {}
  virtual ~CWinRatioReportSZ() = default;
  CWinRatioReportSZ(const CWinRatioReportSZ&) = delete;
  CWinRatioReportSZ& operator=(const CWinRatioReportSZ&) = delete;

  // Fills "窗墙面积比计算表" (when the template has it), writes the four conclusions, ANDs the
  // verdict into the prescriptive verdict and stores the design ratios and the reference ratios
  // (the smaller of ratio and limit). Returns the section's verdict.
  SZVerdict Run();

protected:
  // The envelope area and the window area (m²) of orientation `orient` (0 to 3, or -1 for all).
  virtual void Areas(int orient, double& envelope, double& window) const;

  CEnergyReportSZ* m_pReport; // not owned
};
