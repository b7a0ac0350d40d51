// EnergyResultWindows.h - the modeless windows of the energy runs and the check for browser
// patches that break their HTML result view.
//
// The energy runs that open these windows are not part of the program yet, so no window is ever
// open; the functions keep the application shell's start-up and unload complete.
#pragma once

// Destroys the modeless energy-result window when it is open (never, so far).
void CloseEnergyResultDlg();
// Destroys the modeless energy prompt window when it is open (never, so far).
void CloseEnergyPromptDlg();
// Whether one of the browser patches that crash the HTML result view is installed, warning once
// when `warn` is non-zero. This platform has no such browser component: always false, no warning.
bool IsUsingIE_KB2962872_2014_7_8(int warn);
