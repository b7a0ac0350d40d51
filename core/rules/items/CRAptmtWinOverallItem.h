// CRAptmtWinOverallItem.h - the dwelling window heat-transfer and shading check ("AptmtWinOverall"):
// a head row, then each nested orientation item ("SubOriAptmtWinOverall") with its dwelling types.
// By default (OTHERFLAG 4) the dwelling rows appear only in the report's check list.
#pragma once

#include "rules/items/CAptmtWinKDat.h"
#include "rules/items/CWinReportItem.h"

class CRAptmtWinOverallItem : public CWinReportItem {
  DECLARE_DYNAMIC(CRAptmtWinOverallItem)

public:
  CRAptmtWinOverallItem();
  ~CRAptmtWinOverallItem() override = default;

  // "LIST", "NUMBER", "MaxNUMBER" (integers) besides the base's; false for a value of another kind.
  bool InitAttribsFromStatement() override;
  // The base's evaluation (the nested items' included) in the no-bay-window scope.
  bool EvaluateAttrib(SEBuilding& building) override;
  Vesk::CheckStatus Validate(CRItemCheckList& rows, SEBuilding* building) override;
  using CReportItem::Validate;
  // The first nested item is a "SubOriSpcExtWinSCz" item.
  virtual bool SubItmIsSubOriSpcExtWinSCz() const;

  // One list per nested orientation item with the dwellings NUMBER and MaxNUMBER show; onlyFailing
  // stays true only when every orientation shows failing dwellings alone. The number of dwellings.
  int GetSpaceWinKDat(XList<COriAptmtWinKDat>& out, bool& onlyFailing);

  int GetList() const { return m_iList; }
  int GetNumber() const { return m_iNumber; }
  int GetMaxNumber() const { return m_iMaxNumber; }

private:
  int m_iList = 1;
  int m_iNumber = 0;
  int m_iMaxNumber = 0;
};
