// CRptOpenList.h - the rows of the report's window table of one orientation with their area-weighted
// means.
//
// The means are set by the window statistics (CWinScStat::CalAreaKSC); until then they hold the
// defaults below. Areas in m², K in W/(m²·K).
#pragma once

#include "rules/items/CRptOpen.h"

#include "foundation/XIntList.h"
#include "foundation/XList.h"

class CRptOpenList : public XList<CRptOpen> {
public:
  CRptOpenList() : XList<CRptOpen>(1) {}

  // Appends the construction of each row unless `ids` holds it already.
  void GetStructIds(XIntList& ids) const;

  double m_dTotalArea = 0.0;       // Σ count × area
  double m_dSCw = 1.0;             // mean SCw
  double m_dComplexSc = 1.0;       // mean composite SC
  double m_dSHGC = 1.0;            // 0.87 × mean composite SC
  double m_dK = 0.0;               // mean K
  double m_dReserve = 0.0;         // kept for the report (the statistics do not set it)
  double m_dComplexScSummer = 1.0; // mean summer composite SC
  double m_dComplexScWinter = 1.0; // mean winter composite SC
  double m_dScExtSum = 1.0;        // mean summer external SC
  int m_nPrec = 2;                 // decimals of the means when shown
};
