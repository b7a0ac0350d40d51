// EnergyResultWindows.cpp - closing the energy runs' windows; the browser-patch check.
#include "simulation/EnergyResultWindows.h"

void CloseEnergyResultDlg() {}

void CloseEnergyPromptDlg() {}

bool IsUsingIE_KB2962872_2014_7_8(int /*warn*/) { return false; }
