// ProjectStdLink.h - what the project settings, the construction extra data and the window make-up
// read of the applied energy standard and the global settings.
//
// These few queries are the whole of what the project records need of the standard and the global
// settings, answered here in one place; the current project itself comes through the settings'
// context (settings/SettingsContext.h).
#pragma once

#include <string>
#include <vector>

// ---- The applied standard ----
// The standard's added resistances (附加热阻) for walls (kind 0) or roofs (any other kind): the
// value texts in file order, empty when it gives none.
std::vector<std::string> StdAddR(int kind);
// Corrects a solar absorptance in place by the standard's method; false when it has none.
bool StdModiSolAbsorbCoe(double& rho);
// Whether the standard's extension flags hold `bits`.
bool StdHasOtherExtFlag(int bits);

// ---- The global settings ----
// Results go to separate files, and the energy-efficiency label mode is on.
bool GlobalSeparateResFile();
bool GlobalIsLabelMode();
