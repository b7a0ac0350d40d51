// EdProgressMeter.h - the status bar's progress meter.
//
// A long run shows its progress: the meter has a label and a range, and its position moves within
// it (positions above the end are accepted as they are). The host has no status bar to draw, so
// once a run has lasted a second the meter writes a progress line to standard error at every tenth
// of the range, keeping standard output - the command line - the same however fast the machine is.
#pragma once

#include <string>

// Starts the meter. Returns 0.
int acedSetStatusBarProgressMeter(const char* label, int minPos, int maxPos);
// Moves it. Returns 0, or -1 when no meter runs.
int acedSetStatusBarProgressMeterPos(int pos);
// Ends the meter.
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
