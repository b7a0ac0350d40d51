// ProgressMeter.h - the progress meter of long runs, and calls of other modules' LISP functions
// through the host.
//
// One meter shows in two places: the host's status bar and the progress bar of the 3D view module,
// which that module drives through the LISP functions "SetKorDlgBar" (title, range),
// "SetKorDlgBarPos" (position) and "RestoreKorDlgBar" that it registers. A caller in any deliverable
// starts the meter once, moves it any number of times and ends it. Functions called by name that
// are not there (the module is not loaded) or fail change nothing and report nothing; a result a
// function hands back is freed unread. Calls run on the host's user-interface thread only.
#pragma once

#include <string>

class CWnd;

// Starts the status-bar meter with the title and the range 0 .. end, then the 3D view's bar. The
// start is not used (callers pass 0); a second start before ResetProgPos restarts the meter.
void SetProgPosMeter(const std::string& title, int start, int end);
// Moves both to the position, passed on unchanged (also above the range).
void SetProgPos(int pos);
// Ends the status-bar meter (also when none was started) and the 3D view's bar.
void ResetProgPos();

// Calls the LISP function "newLCBuilding" (which no module of the suite defines) without arguments.
void CreateLCBuilding();
// Asks the 3D view module to redraw its model view ("RefreshModelView").
void korRefreshModelView();

// Brings a window above every other ordinary window, leaving it shown and not topmost: it is put
// into the topmost band and back, without moving or sizing it. A null window is ignored.
void BringWndToTop(CWnd* wnd);
// BringWndToTop of the host's main frame.
void BringAcadFrameToTop();
