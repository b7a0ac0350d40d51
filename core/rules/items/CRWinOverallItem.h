// CRWinOverallItem.h - the building's window check by orientation ("WinOverall"): one row for south,
// east, west, north and the building mean, gathering the K, SC (or weighted SC, shown "SD") and SHGC
// of the orientation against the limits the rule file states as "限值-" attributes; optionally for
// the space with the worst window-to-wall ratio of the orientation.
#pragma once

#include "rules/items/CWinReportItem.h"

#include "VeskOrient.h"

#include <string>
#include <vector>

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
  Vesk::CheckStatus DoValidate(CRItemCheckList& rows, SEBuilding* building) override;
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

  // A dormer's window: counted with the roof in the areas and ratios, but an upright external window
  // of the facade it faces, judged against that facade's limits in a row of its own
  // ("<item>\老虎窗\<label>(<orientation>)"), whatever the mean of that facade's windows; in an item
  // that limits no facade but only the windows' mean ("外窗K-平均" ...), against the mean's limits.
  struct SDormerWin {
    std::string label;                               // its label ("LHC1"), "老虎窗<n>" without one
    Vesk::OrientType facing = Vesk::kOrientUndetermined; // the facade it faces
    double area = 0.0;                               // m²
    bool hasFigures = false;                         // its construction is in the library
    double k = 0.0;                                  // W/(m²·K)
    double sc = 1.0;                                 // shading coefficient of its construction
  };
  // The dormers' windows of the last evaluation, storey by storey.
  const std::vector<SDormerWin>& GetDormerWins() const { return m_dormerWins; }
  // The title of a dormer window's row.
  std::string DormerRowTitle(const SDormerWin& w) const;

private:
  // The figure of a dormer's window that the attribute `prefix` (of an orientation) takes: false
  // when the window has none (no construction).
  static bool DormerFigure(const SDormerWin& w, const std::string& prefix, double& value);

  int m_iCheckMode = 0; // for the report writer
  int m_iSetFlag = 0;
  std::vector<SDormerWin> m_dormerWins;
};
