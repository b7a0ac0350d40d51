// ProjectStdLink.h - what the project settings, the construction extra data and the window make-up
// read of the applied energy standard, the global settings and the current working set.
//
// The project records sit beside the standard and below the working set; these few queries are
// the whole of what they need of them, answered here in one place. The same file answers the
// construction library's questions (library/LibraryServices.h) about the standard's surface
// resistances and switches, the global settings and the current project.
#pragma once

#include <string>
#include <vector>

class CCurEnvSetting;
class CQxcsItemEx;
class CWinStructTrans;

// What the working set and the modules above the settings install when they start (empty: the
// answer of an installation without an open drawing, written beside each). The last two are
// installed from the start with the outdoor climate table and the solar provider registry
// (CurEnvSettingStorage.h); tests may replace them.
struct SCurProjectHooks {
  // The current working set's project settings; null when no working set is current (empty: null).
  CCurEnvSetting* (*curEnvSetting)() = nullptr;
  // The current working set's window make-up of a construction id; null when it has none.
  const CWinStructTrans* (*winStructTrans)(long id) = nullptr;
  // Tells the solar radiation providers that the project city changed (empty: nothing to tell).
  void (*onCityChanged)() = nullptr;
  // Overlays the outdoor climate table's row of `city` on `record`; false when the table has no
  // row for it (empty: no table).
  bool (*overlayOutWea)(const std::string& city, CQxcsItemEx& record) = nullptr;
};
extern SCurProjectHooks g_CurProject;

// The current project settings, or null when no working set is current.
CCurEnvSetting* GetCurEnvSettingPtr();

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
