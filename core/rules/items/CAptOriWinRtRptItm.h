// CAptOriWinRtRptItm.h - the window-to-wall ratio of each dwelling type by orientation
// ("ApartmentOriWinRatio"): per orientation, the dwelling's rooms' window area over their envelope
// area there, held against the maximum "户型窗墙比-<o>" and an optional minimum
// "最小限值-户型窗墙比-<o>"; one row per orientation and below it one row per dwelling type.
#pragma once

#include "rules/framework/CReportItem.h"
#include "rules/items/COriLstAptmtWinRtDat.h"

#include "draftkernel/XStringList.h"

#include <string>

class CAptOriWinRtRptItm : public CReportItem {
  DECLARE_DYNAMIC(CAptOriWinRtRptItm)

public:
  CAptOriWinRtRptItm();
  ~CAptOriWinRtRptItm() override = default;

  // "LIST", "NUMBER", "MaxNUMBER" (integers) and "FILTER_OUT" (a text) besides the base's; false for
  // a value of another kind (the field keeps its value).
  bool InitAttribsFromStatement() override;
  // The base's evaluation, the filter list, the "限值-" maxima, then the dwelling lists. The base's
  // result.
  bool EvaluateAttrib(SEBuilding& building) override;
  // 0 without rows when REQ is 0; otherwise a head row and the orientation rows.
  Vesk::CheckStatus DoValidate(CRItemCheckList& rows, SEBuilding* building) override;
  using CReportItem::Validate;

  // The dwelling lists; with none at all (and the energy-label mode off) the running check is asked
  // to stop and the user is told that the item found no dwelling.
  virtual void StatData(SEBuilding& building);
  // Lists south, north, east, west, each with its dwelling types in storey order (a type once, from
  // its first dwelling with that name); orientations without dwellings are not kept.
  virtual void StatData2(SEBuilding& building);
  virtual Vesk::CheckStatus ValidateSpace(CRItemCheckList& rows);

  // The orientation row and its dwelling rows; 0 without rows for an empty list.
  Vesk::CheckStatus ValidateOriSpc(const COriLstAptmtWinRtDat& list, CRItemCheckList& rows);
  // The lists to show (shallow copies borrowing the entries), largest ratio first: NUMBER 0 only
  // failing orientations with their failing dwellings, a positive NUMBER also complying
  // orientations with their NUMBER largest ratios, a negative one everything; a positive maxNumber
  // caps each list. The number of entries put out.
  int GetExpSpaceDat(XList<COriLstAptmtWinRtDat>& out, int number, int maxNumber) const;
  int GetExpSpaceDat(XList<COriLstAptmtWinRtDat>& out) const { return GetExpSpaceDat(out, m_iNumber, m_iMaxNumber); }

  // PREC of "户型窗墙比-<o>" (2 without the attribute) and its LIMIT (0 without).
  int GetSpcWinRatioPrec_East() const { return Prec("东向"); }
  int GetSpcWinRatioPrec_South() const { return Prec("南向"); }
  int GetSpcWinRatioPrec_West() const { return Prec("西向"); }
  int GetSpcWinRatioPrec_North() const { return Prec("北向"); }
  int GetSpcWinRatioPrec_Avg() const { return Prec("平均"); }
  double GetSpcWinRatioLimit_East() const { return Limit("东向"); }
  double GetSpcWinRatioLimit_South() const { return Limit("南向"); }
  double GetSpcWinRatioLimit_West() const { return Limit("西向"); }
  double GetSpcWinRatioLimit_North() const { return Limit("北向"); }
  double GetSpcWinRatioLimit_Avg() const { return Limit("平均"); }
  // A given "限值-户型窗墙比-<o>" becomes the "≤" limit of "户型窗墙比-<o>".
  void SetOriWinRatioLmtVal();

  void InitFilterOutLst();
  bool FilterOut(const char* name) const;
  bool ListAll() const { return m_iNumber < 0; }
  bool ListOnlyFail() const { return m_iNumber >= 0; }

  int GetList() const { return m_iList; }
  int GetNumber() const { return m_iNumber; }
  int GetMaxNumber() const { return m_iMaxNumber; }
  const XList<COriLstAptmtWinRtDat>& GetOriLists() const { return m_oriLsts; }

protected:
  int Prec(const char* orient) const;
  double Limit(const char* orient) const;

  int m_iList = 1;
  int m_iMaxNumber = 0;
  int m_iNumber = 0;
  std::string m_sFilterOut;
  XStringList m_filterList;
  XList<COriLstAptmtWinRtDat> m_oriLsts;
};
