// CSubOriAptmtWinOverallItem.h - the window heat transfer or shading of each dwelling type in one
// orientation ("SubOriAptmtWinOverall", nested in "AptmtWinOverall"). The orientation comes from the
// item's name; the quantity (window K, K without the windows toward unheated balconies, bay-window
// K of three kinds, SC with SCg, summer SC with winter SC) from the attributes the rule file declares.
// Each dwelling type is computed through the building model and judged by the validation table.
#pragma once

#include "rules/items/CAptmtWinKDat.h"
#include "rules/items/CSubOriWinItemBase.h"

#include <string>

class CSubOriAptmtWinOverallItem : public CSubOriWinItemBase {
  DECLARE_DYNAMIC(CSubOriAptmtWinOverallItem)

public:
  CSubOriAptmtWinOverallItem();
  ~CSubOriAptmtWinOverallItem() override = default;

  // The base's evaluation, then one result per dwelling type with windows in the orientation, sorted
  // by ratio. The results of an earlier evaluation are dropped first. False when the base's is, or
  // when the item's name holds no orientation (no results then).
  bool EvaluateAttrib(SEBuilding& building) override;
  Vesk::CheckStatus DoValidate(CRItemCheckList& rows, SEBuilding* building) override;
  using CReportItem::Validate;
  // The orientation row and the dwelling rows the listing asks for (below -1: none; 0: failing ones;
  // a positive number: failing ones of a failing orientation, else that many; negative: all).
  virtual Vesk::CheckStatus Validate(CRItemCheckList& rows, int listing);

  // The dwelling's "户型…" attributes from the model, then the validation table; a failure the
  // trade-off may offset when the item allows that.
  Vesk::CheckStatus Validate_Apartment(SEApartment& dwelling);
  // The combined status of the results, from 0.
  Vesk::CheckStatus GetChkStatus() const;
  // Copies of the results to show (see Validate(rows, listing); maxNumber caps them when positive);
  // onlyFailing tells whether only failing ones were taken. GetChkStatus().
  Vesk::CheckStatus GetExpSpcDat(XList<CAptmtWinKDat>& out, bool& onlyFailing, int number, int maxNumber) const;

  const std::string& GetName1() const { return m_sName1; }
  const std::string& GetName2() const { return m_sName2; }
  const XList<CAptmtWinKDat>& GetResults() const { return m_results; }

private:
  std::string m_sName1;
  std::string m_sName2;
  XList<CAptmtWinKDat> m_results;
};
