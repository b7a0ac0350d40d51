// CRWinOverallItem.h - the building's window check by orientation ("WinOverall"): one row for south,
// east, west, north and the building mean, gathering the K, SC (or weighted SC, shown "SD") and SHGC
// of the orientation against the limits the rule file states as "限值-" attributes; optionally for
// the space with the worst window-to-wall ratio of the orientation.
#pragma once

#include "rules/items/CWinReportItem.h"

#include "VeskOrient.h"

class CRWinOverallItem : public CWinReportItem {
  DECLARE_DYNAMIC(CRWinOverallItem)

public:
  enum ESetFlag : int {
    kRowsForUnavailable = 1 // a row also for attributes the building has no value for (state 5)
  };

  CRWinOverallItem() = default;
  ~CRWinOverallItem() override = default;

  // "CHECK" and "SetFlag" (integers) besides the base's.
  bool InitAttribsFromStatement() override;
  // The base's evaluation in the no-bay-window scope, then CopyLimits. False when the base's is.
  bool EvaluateAttrib(SEBuilding& building) override;
  Vesk::CheckStatus Validate(CRItemCheckList& rows, SEBuilding* building) override;
  using CReportItem::Validate;

  // Every window value attribute ("外窗K-南向" ... "外窗SHGC-平均") that has a "限值-" attribute with a
  // value takes that value as its limit and the comparison "≤".
  void CopyLimits();

  bool HasSetFlag(ESetFlag flag) const { return (m_iSetFlag & flag) != 0; }
  // Whether a failure facing `o` may be offset by the performance trade-off: the attribute
  // "可否性能权衡-<orientation>向" when there is one and o is not -1, else the item's own answer.
  bool IfCanTradeOffOri(Vesk::OrientType o) const;

  int GetCheckMode() const { return m_iCheckMode; }
  int GetSetFlag() const { return m_iSetFlag; }

private:
  int m_iCheckMode = 0; // for the report writer
  int m_iSetFlag = 0;
};
