// DemandLoad.h - registration of a plug-in for loading on demand, and the library's custom flags.
//
// The host of this suite loads its plug-ins from its load list ("sys\plugins.lst"), so nothing is
// registered with any system: the calls are recorded, so that a plug-in's start-up can be checked,
// and have no other effect.
#pragma once

#include "cad/AcRxEntry.h"

#include <string>
#include <vector>

struct ArxCommandTable;

// The library's custom flags; bit 8 asks plug-ins not to register for loading on demand. 0 here.
int GetCustomFlag();

// Records the group of a plug-in (module handle `module`) as registered for loading on demand.
void InitDLRegistry(void* module, const char* group);
// Records the commands `table` (`count` entries) of `group` as loaded on demand.
void UpdateDLRegistry(const char* group, const ArxCommandTable* table, int count);

// What was recorded: one "group" line per InitDLRegistry and one "group:COMMAND" per command of
// UpdateDLRegistry, in call order; and clearing the record (tests).
std::vector<std::string> DemandLoadRecord();
void ClearDemandLoadRecord();
