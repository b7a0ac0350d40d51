// CSpaceWinRatioItm.h - the room window-to-wall ratio check ("SpaceWinRatio"): every room judged in
// its main orientation only, its window area over its wall area in that orientation, against the
// upper and the optional lower limit of the orientation. One head row, one row per orientation and,
// below it, the listed rooms; the report takes the same lists through GetExpSpaceDat.
//
// The dwelling window-ratio item derives from this class and replaces StatData, ValidateSpace and
// GetValidationItm.
#pragma once

#include "rules/framework/CReportItem.h"
#include "rules/items/CSpaceWinRatioDat.h"

#include "draftkernel/XStringList.h"
#include "foundation/XList.h"

#include <string>

class CSpaceWinRatioItm : public CReportItem {
  DECLARE_DYNAMIC(CSpaceWinRatioItm)

public:
  CSpaceWinRatioItm() = default;
  ~CSpaceWinRatioItm() override = default;

  // "LIST", "NUMBER", "MaxNUMBER" (integers) and "FILTER_OUT" (text) besides the base's; false for a
  // value of another kind (the field keeps its value).
  bool InitAttribsFromStatement() override;
  // The base's evaluation, the filter list, the limits copied from the "限值-" attributes, then
  // StatData. The base's result.
  bool EvaluateAttrib(SEBuilding& building) override;
  // 0 and no row when the item is not required; otherwise the head row and ValidateSpace's rows.
  Vesk::CheckStatus DoValidate(CRItemCheckList& rows, SEBuilding* building) override;
  using CReportItem::Validate;

  // The orientation and room rows under the head row; their combined status.
  virtual Vesk::CheckStatus ValidateSpace(CRItemCheckList& rows);
  // The item whose "房间窗墙比-" attributes give precisions and limits: this one.
  virtual const CReportItem& GetValidationItm() const { return *this; }
  // Rebuilds the orientation records (south, north, east, west), each room in its main orientation.
  virtual void StatData(SEBuilding& building);

  // FILTER_OUT split at "," and "，".
  void InitFilterOutLst();
  // True when the filter list is empty or one of its entries occurs in `name`.
  bool FilterOut(const char* name) const;
  bool ListAll() const { return m_iNumber < 0; }
  bool ListOnlyFail() const { return m_iNumber >= 0; }
  // For east, west, south, north and the mean: a "限值-房间窗墙比-" attribute with a given value
  // becomes the LIMIT of its "房间窗墙比-" attribute, compared "≤".
  void SetOriWinRatioLmtVal();

  // PREC of "房间窗墙比-<orientation>" (2 when missing) and its LIMIT (0.0 when missing).
  int GetSpcWinRatioPrec_East() const;
  int GetSpcWinRatioPrec_South() const;
  int GetSpcWinRatioPrec_West() const;
  int GetSpcWinRatioPrec_North() const;
  int GetSpcWinRatioPrec_Avg() const;
  double GetSpcWinRatioLimit_East() const;
  double GetSpcWinRatioLimit_South() const;
  double GetSpcWinRatioLimit_West() const;
  double GetSpcWinRatioLimit_North() const;
  double GetSpcWinRatioLimit_Avg() const;

  // The lists the report shows: copies of the orientation records whose lists borrow the room
  // records (destroy them before the item's next evaluation). `number` 0 lists the failing
  // orientations with their failing rooms, a positive one also the complying orientations with
  // that many largest ratios, a negative one everything; a positive `maxNumber` caps every list at
  // its largest ratios. Each list in room-code order. The number of room records in `out`.
  int GetExpSpaceDat(XList<COriSpaceWinRatioDat>& out, int number, int maxNumber) const;
  int GetExpSpaceDat(XList<COriSpaceWinRatioDat>& out) const { return GetExpSpaceDat(out, m_iNumber, m_iMaxNumber); }
  // The orientation row of R and its room rows; 0 and no row when R has no rooms.
  Vesk::CheckStatus ValidateOriSpc(const COriSpaceWinRatioDat& r, CRItemCheckList& rows) const;

  const XList<COriSpaceWinRatioDat>& GetOriRecords() const { return m_oriRecords; }
  int GetList() const { return m_iList; }
  int GetNumber() const { return m_iNumber; }
  int GetMaxNumber() const { return m_iMaxNumber; }
  const std::string& GetFilterOutText() const { return m_sFilterOut; }

protected:
  int GetPrecOf(const char* orient) const;
  double GetLimitOf(const char* orient) const;
  // The orientation row's status for a record: satisfied, or a failure the trade-off may offset.
  Vesk::CheckStatus OriStatus(bool ok) const;

  int m_iList = 1;       // for the report
  int m_iMaxNumber = 0;  // positive: at most this many rooms per orientation are listed
  int m_iNumber = 0;     // which orientations and rooms are listed (GetExpSpaceDat)
  std::string m_sFilterOut;
  XStringList m_filterOut;
  XList<COriSpaceWinRatioDat> m_oriRecords{1};
};
