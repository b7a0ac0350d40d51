// CAuditStatusBar.h - the progress meter of a long check, in the status bar and/or the 3D view's bar.
//
// The mode flags choose where the meter shows: bit 0 (1) the host's status bar, bit 1 (2) the 3D
// view module's bar (KorDlgBar.h, driven by name; nothing happens when that module is not loaded).
// Other bits have no effect; flags 0 show nothing. The meter starts with the object, moves with
// SetPos and ends with the object.
#pragma once

#include <string>

class CAuditStatusBar {
public:
  // Starts the meter with the title and the range 0 .. range.
  CAuditStatusBar(const std::string& title, long range, int flags);
  virtual ~CAuditStatusBar();
  CAuditStatusBar(const CAuditStatusBar&) = delete;
  CAuditStatusBar& operator=(const CAuditStatusBar&) = delete;

  // Moves the meter (a position above the range is passed on as it is).
  void SetPos(long pos);
  // Moves the meter only when the position has gone on by a hundredth of the range (at least 1)
  // since it last moved: for a loop of many short steps, each of which a move would slow.
  void StepTo(long pos);
  int GetFlags() const { return m_flags; }

  static constexpr int kStatusBar = 1;
  static constexpr int kDialogBar = 2;

private:
  int m_flags;
  long m_stride = 1; // a hundredth of the range, at least 1
  long m_next = 0;   // the position StepTo moves the meter at next
};
