// GlobalSettingCommands.h - the command handlers on the global settings: "ESet", "ExpDebugInfo", "NXJSDia".
#pragma once

struct ArxCommandTable;

// "ESet": reads the two settings files again into veskSet; prints nothing.
void ESetCmd();
// "ExpDebugInfo": switches the export of debug information and says which way on the command line.
void ExpDebugInfoCmd();
// "NXJSDia": switches the dialog of the label energy calculation and says which way.
void NXJSDiaCmd();

// The three entries {name, handler, flags 0} for EnergyModel's command table, and their count.
const ArxCommandTable* GetGlobalSettingCommands(int& count);
