// CWinReportItem.h - the base of the building window checks with the rule-file setting "NoBayWin",
// and the scope in which those items compute and validate.
//
// "NoBayWin" -1 leaves the applied standard's bay-window-glass switch as the standard file sets it;
// 0 clears it and any other value sets it while the item computes or validates (with the switch set
// the building's window means leave bay windows out). The switch is process-wide, so the scope puts
// the old value back on every way out.
#pragma once

#include "rules/framework/CReportItem.h"
#include "rules/framework/CSideBayWinOriMode1.h"

#include "model/ModelModes.h"

#include <optional>

class CWinReportItem : public CReportItem {
  DECLARE_DYNAMIC(CWinReportItem)

public:
  CWinReportItem() = default;
  ~CWinReportItem() override = default;

  // "NoBayWin" (an integer) besides the base's; false for another kind of value (the mode kept).
  bool InitAttribsFromStatement() override;

  int GetNoBayWinMode() const { return m_iNoBayWin; }
  // 1 when the item declares a window SHGC ("外窗SHGC" or one of its orientations), else 0: the
  // report then shows SHGC columns instead of SC ones.
  int IfHasSHGCItem() const;

protected:
  int m_iNoBayWin = -1;
};

// For one evaluation or validation of a window item: the bay-window-glass switch from the item's
// "NoBayWin" mode, and the item's side bay-window orientation mode. Both are restored at the end.
class CNoBayWinScope {
public:
  explicit CNoBayWinScope(const CWinReportItem& item);
  CNoBayWinScope(const CNoBayWinScope&) = delete;
  CNoBayWinScope& operator=(const CNoBayWinScope&) = delete;

private:
  std::optional<CModelModeGuard<bool>> m_glass;
  CSideBayWinOriMode1 m_sideBay;
};
