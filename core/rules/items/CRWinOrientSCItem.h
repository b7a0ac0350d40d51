// CRWinOrientSCItem.h - the window shading check of the item base ("WinOrientSC", "WinPerformance"):
// the generic check in the no-bay-window scope, its value the mean window SC, and on request the
// calculation parameters (external-wall K and D, window-to-wall ratios, window K) as rows below it.
#pragma once

#include "rules/items/CWinReportItem.h"

class CRWinOrientSCItem : public CWinReportItem {
  DECLARE_DYNAMIC(CRWinOrientSCItem)

public:
  CRWinOrientSCItem() = default;
  ~CRWinOrientSCItem() override = default;

  // "LIST", "CHECK", "SEASON", "TYPEMODE", "LISTCALCPARA" (integers) besides the base's.
  bool InitAttribsFromStatement() override;
  // The base's evaluation in the no-bay-window scope.
  bool EvaluateAttrib(SEBuilding& building) override;
  Vesk::CheckStatus DoValidate(CRItemCheckList& rows, SEBuilding* building) override;
  using CReportItem::Validate;

  int GetListMode() const { return m_iListMode; }
  int GetCheckMode() const { return m_iCheckMode; }
  int GetSeason() const { return m_iSeason; }
  // The window calculation mode the dwelling window items nested below read.
  int GetTypeMode() const { return m_iTypeMode; }
  int GetListCalcPara() const { return m_iListCalcPara; }

private:
  int m_iListMode = 1;     // for the report writer
  int m_iCheckMode = 0;    // non-zero: the per-orientation check, which does not exist
  int m_iSeason = 0;       // for the report writer
  int m_iTypeMode = -1;    // for the report writer and the dwelling window items
  int m_iListCalcPara = 0; // 1: rows of the calculation parameters
};
