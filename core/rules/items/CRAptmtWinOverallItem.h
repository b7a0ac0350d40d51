// CRAptmtWinOverallItem.h - the dwelling window heat-transfer and shading check ("AptmtWinOverall"):
// a head row, then each nested orientation item ("SubOriAptmtWinOverall") with its dwelling types.
// By default (OTHERFLAG 4) the dwelling rows appear only in the report's check list.
#pragma once

#include "rules/items/CAptmtWinKDat.h"
#include "rules/items/CRSpcWinOverallItem.h"

class CRAptmtWinOverallItem : public CRSpcWinGroupItem {
  DECLARE_DYNAMIC(CRAptmtWinOverallItem)

public:
  CRAptmtWinOverallItem() = default;
  ~CRAptmtWinOverallItem() override = default;

  // The first nested item is a "SubOriSpcExtWinSCz" item.
  virtual bool SubItmIsSubOriSpcExtWinSCz() const;

  // One list per nested orientation item with the dwellings NUMBER and MaxNUMBER show; onlyFailing
  // stays true only when every orientation shows failing dwellings alone. The number of dwellings.
  int GetSpaceWinKDat(XList<COriAptmtWinKDat>& out, bool& onlyFailing);

protected:
  // The nested dwelling orientation items ("SubOriAptmtWinOverall").
  Vesk::CheckStatus ValidateSub(CReportItem& child, CRItemCheckList& rows, int listing) override;
};
