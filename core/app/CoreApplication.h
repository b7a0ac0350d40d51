// CoreApplication.h - EnergyModel as a plug-in of the host: its entry point, start-up, unload and
// the command group "ENERGYMODEL".
//
// The table gathers the commands whose handlers exist so far, each subsystem handing its entries
// over (as GetGlobalSettingCommands does); the application shell's own start-up steps join here as
// they are built.
#pragma once

#include <vector>

struct ArxCommandTable;

// The command group of EnergyModel.
inline constexpr const char* kCoreCommandGroup = "ENERGYMODEL";

// Every entry of EnergyModel's command table, in table order.
const std::vector<ArxCommandTable>& GetCoreCommands();

// Start-up on the host's initialisation message: registers the command group.
void InitCoreApplication();
// Unload: removes the command group again.
void UnloadCoreApplication();
