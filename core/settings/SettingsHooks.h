// SettingsHooks.h - what the settings ask of the current drawing's working set, through one hook.
//
// The standard and the global settings answer some queries from the active working set (its energy
// kind, project type, climate region and weather file). The working set is built above this layer,
// so it installs a query function here when a drawing becomes active; without one (no drawing open)
// the queries answer as if no working set existed.
#pragma once

#include <string>

class CQxcsItem;
class TStructLib;

struct SCurWorkSetInfo {
  // Energy kind (Vesk::EnergyType) of the working set; in label mode that of its energy-consumption
  // options.
  int iEnergyKind = 0;
  // Project type of the project settings (1 residential, 2 public building).
  int iProjectType = 0;
  // Climate region of the project settings (Vesk::RegionType; 4 is 夏热冬暖).
  int iClimateRegion = 0;
  // DOE-2 weather file name of the working set, possibly empty.
  std::string sWeaName;
  // The project city's climate record, null when the project names none.
  CQxcsItem* pCity = nullptr;
  // The working set's construction library, null when it has none.
  TStructLib* pStructLib = nullptr;
};

// Fills `info` and answers true when a working set is current; false otherwise.
using CurWorkSetInfoFn = bool (*)(SCurWorkSetInfo& info);
extern CurWorkSetInfoFn g_pfnCurWorkSetInfo;

// The current working set's information, or false when there is none (no hook or no drawing).
bool GetCurWorkSetInfo(SCurWorkSetInfo& info);
