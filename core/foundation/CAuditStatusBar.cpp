// CAuditStatusBar.cpp - the progress meter of a long check.
#include "foundation/CAuditStatusBar.h"

#include "foundation/KorDlgBar.h"

#include "cad/EdProgressMeter.h"

#include <algorithm>
#include <climits>

namespace {
// The status bar counts in int; a longer range or position is held at its end.
int StatusBarValue(long v) { return static_cast<int>(std::clamp<long>(v, INT_MIN, INT_MAX)); }
} // namespace

CAuditStatusBar::CAuditStatusBar(const std::string& title, long range, int flags)
    : m_flags(flags), m_stride(std::max(1L, range / 100)) {
  if (m_flags & kDialogBar)
    KorDlgBarStart(title, range);
  if (m_flags & kStatusBar)
    acedSetStatusBarProgressMeter(title.c_str(), 0, StatusBarValue(range));
}

CAuditStatusBar::~CAuditStatusBar() {
  if (m_flags & kDialogBar)
    KorDlgBarRestore();
  if (m_flags & kStatusBar)
    acedRestoreStatusBar();
}

void CAuditStatusBar::SetPos(long pos) {
  if (m_flags & kDialogBar)
    KorDlgBarPos(pos);
  if (m_flags & kStatusBar)
    acedSetStatusBarProgressMeterPos(StatusBarValue(pos));
}

void CAuditStatusBar::StepTo(long pos) {
  if (pos < m_next)
    return;
  SetPos(pos);
  m_next = pos + m_stride;
}
