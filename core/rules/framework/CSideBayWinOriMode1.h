// CSideBayWinOriMode1.h - the side bay-window orientation mode for the computation of one check item.
//
// An item whose OTHERFLAG has bit value 16 counts the side windows of bay windows in the orientation
// of the wall the bay stands on while it computes; the mode is process-wide (g_nSideBayWinOriMode),
// so the guard switches it on for its scope and puts the old value back on every way out. An item
// without the bit leaves the mode as it finds it.
#pragma once

#include "rules/framework/CReportItem.h"

#include "model/ModelModes.h"

#include <optional>

class CSideBayWinOriMode1 {
public:
  explicit CSideBayWinOriMode1(const CReportItem& item) {
    if (item.HasOtherFlag(CReportItem::kSideBayWinOriMode))
      m_guard.emplace(g_nSideBayWinOriMode, 1);
  }
  CSideBayWinOriMode1(const CSideBayWinOriMode1&) = delete;
  CSideBayWinOriMode1& operator=(const CSideBayWinOriMode1&) = delete;
  // True when this guard switched the mode on (the item has the bit).
  bool IsActive() const { return m_guard.has_value(); }

private:
  std::optional<CModelModeGuard<>> m_guard;
};
