// EdProgressMeter.h - the status bar's progress meter.
//
// A long run shows its progress: the meter has a label and a range, and its position moves within
// it (positions above the end are accepted as they are). The host has no status bar to draw, so
// once a meter has lasted a second it writes a progress line to standard error ("<label> 40%") at
// every tenth of its range; standard output - the command line - stays the same however fast the
// machine is.
//
// A long step (opening or saving a drawing, measuring the building) shows one meter over all its
// parts with EdProgressScope. Meters its parts start meanwhile stand over the scope's for as long
// as they run (the scope's comes back when they end), and however short each of them is, the user
// never waits long without a line: once the scope has lasted a second, a line is written whenever
// two seconds passed since the last one and a meter moves.
//
// The environment variable VESK_PROGRESS_AFTER_MS sets how long a meter or scope runs before its
// lines start (milliseconds; 0: from its start, for a script that counts them).
#pragma once

#include <chrono>
#include <string>

// Starts the meter. Returns 0.
int acedSetStatusBarProgressMeter(const char* label, int minPos, int maxPos);
// Moves it. Returns 0, or -1 when no meter runs.
int acedSetStatusBarProgressMeterPos(int pos);
// Ends the meter (a scope's meter is ended by its scope only).
void acedRestoreStatusBar();

// The meter's state (tests).
struct EdProgressState {
  bool running = false;
  std::string label;
  int minPos = 0;
  int maxPos = 0;
  int pos = 0;
  int updates = 0; // position changes since the start
};
const EdProgressState& EdProgress();
// Progress lines written since the program started (tests).
int EdProgressLines();

// The meter of one long step made of parts that may show meters of their own. A scope started
// while another meter runs stands over it and gives it back when it ends.
class EdProgressScope {
public:
  EdProgressScope(const char* label, int maxPos);
  ~EdProgressScope();
  EdProgressScope(const EdProgressScope&) = delete;
  EdProgressScope& operator=(const EdProgressScope&) = delete;

  // Moves the scope's meter (while a part's meter stands over it, the scope's takes the position
  // when it comes back).
  void Move(int pos);

private:
  size_t m_level; // the number of meters under this scope's
};

// The clock the meter reads (tests put one of their own; null puts the steady clock back).
using EdProgressClock = std::chrono::steady_clock::time_point (*)();
EdProgressClock EdSetProgressClock(EdProgressClock clock);
